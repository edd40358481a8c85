// The update dialog and its boot-mode search from the keyboard: Tab leaves
// the search's list for its rows' Ping buttons, Select and Cancel, forward
// and back; Return in an octet edit of the update dialog presses no button.
#include "boot_search_fixture.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "support/test_env.h"
#include "support/user_keys.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QUdpSocket>
#include <QTest>

#include <memory>
#include <vector>

class TestBootKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<Boot_Search_Setup> setup;

    QTableWidget *grid() { return setup->grid(); }
    QPushButton *search_button(const char *name)
    {
        return setup->search->findChild<QPushButton *>(QLatin1String(name));
    }
    QLineEdit *edit(int i) { return setup->edit(i); }
    QStringList octets() { return {edit(1)->text(), edit(2)->text(), edit(3)->text(), edit(4)->text()}; }
    // An announcement of a converter in boot mode from 127.0.0.<host>.
    [[nodiscard]] bool announce(int host)
    {
        return setup->announce(host, "BOOT_IMXRT MAC=00:1A:2B:3C:4D:5" + QByteArray::number(host));
    }

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { setup = std::make_unique<Boot_Search_Setup>(); }
    void cleanup() { setup.reset(); }

    // The list takes no typing: Tab and Shift+Tab pass on, through the rows'
    // Ping buttons to Select and Cancel and round again, and back the same
    // way; Ctrl+Tab and Ctrl+Shift+Tab leave the list past its rows. The
    // arrows still move the list's row, and Space on Select takes it.
    void search_round_data()
    {
        QTest::addColumn<int>("converters");
        QTest::newRow("none heard yet") << 0;
        QTest::newRow("two heard") << 2;
    }
    void search_round()
    {
        QFETCH(int, converters);
        QVERIFY(Show_Active(setup->search.get()));
        for (int i = 0; i < converters; ++i) {
            QVERIFY(announce(11 + i));
            QTRY_VERIFY_WITH_TIMEOUT(grid()->cellWidget(i, 3), 10000);
        }
        QWidget *const list = grid();
        list->setFocus(Qt::TabFocusReason);
        QList<QWidget *> stops = {list};
        for (int i = 0; i < converters; ++i)
            stops << grid()->cellWidget(i, 3);
        if (converters > 0)
            stops << search_button("Btn_OK"); // enabled once a converter is listed
        stops << search_button("Btn_Cancel");

        for (int i = 1; i <= stops.size(); ++i) {
            User_Tabs(true);
            QCOMPARE(Widget_Name(QApplication::focusWidget()), Widget_Name(stops.at(i % stops.size())));
        }
        for (int i = stops.size() - 1; i >= 0; --i) {
            User_Tabs(false);
            QCOMPARE(Widget_Name(QApplication::focusWidget()), Widget_Name(stops.at(i)));
        }
        User_Tabs(true, true);
        QCOMPARE(QApplication::focusWidget(), converters ? search_button("Btn_OK") : search_button("Btn_Cancel"));
        list->setFocus(Qt::TabFocusReason);
        User_Tabs(false, true);
        QCOMPARE(QApplication::focusWidget(), search_button("Btn_Cancel"));
        QVERIFY(setup->search->isVisible());

        if (converters == 0)
            return;
        list->setFocus(Qt::TabFocusReason);
        User_Presses(Qt::Key_Down);
        QCOMPARE(setup->search->Selected_IP(), QStringLiteral("127.0.0.12"));
        User_Tabs(true, true);
        QCOMPARE(QApplication::focusWidget(), search_button("Btn_OK"));
        User_Presses(Qt::Key_Space);
        QCOMPARE(setup->search->result(), int(QDialog::Accepted));
        QCOMPARE(setup->search->Selected_IP(), QStringLiteral("127.0.0.12"));
    }

    // Return in an octet edit, after an address typed into the octets,
    // presses no button: no search opens, nothing is pinged or started, the
    // address and the focus stay, and no button is drawn as the default one.
    void return_in_an_octet_presses_nothing_data()
    {
        QTest::addColumn<int>("edition");
        QTest::newRow("10000") << 10000;
        QTest::newRow("11000") << 11000;
        QTest::newRow("16, no search button") << 16;
    }
    void return_in_an_octet_presses_nothing()
    {
        QFETCH(int, edition);
        Device_Type = edition;
        int searches = 0;
        QTimer guard; // a search opened by mistake (modal, within the key) is counted and closed
        connect(&guard, &QTimer::timeout, this, [&] {
            if (setup->search->isVisible()) {
                ++searches;
                setup->search->reject();
            }
        });
        guard.start(10);
        QVERIFY(Show_Active(setup->boot.get()));
        QCOMPARE(QApplication::focusWidget(), edit(1));
        std::vector<std::unique_ptr<QSignalSpy>> clicks;
        for (QPushButton *b : setup->boot->findChildren<QPushButton *>())
            clicks.push_back(std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
        User_Types(QStringLiteral("10.0.0.9"));
        QCOMPARE(octets(), QStringList({"10", "0", "0", "9"}));
        for (int i = 4; i >= 1; --i) {
            if (i < 4)
                User_Tabs(false);
            QCOMPARE(QApplication::focusWidget(), edit(i));
            User_Presses(Qt::Key_Return);
            QCOMPARE(searches, 0);
            QCOMPARE(QApplication::focusWidget(), edit(i));
            User_Presses(Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(searches, 0);
            QCOMPARE(QApplication::focusWidget(), edit(i));
        }
        for (const auto &spy : clicks)
            QCOMPARE(spy->count(), 0);
        QVERIFY(setup->boot->isVisible());
        QCOMPARE(octets(), QStringList({"10", "0", "0", "9"}));
        QCOMPARE(setup->pinger.hosts, QStringList());
        for (const QPushButton *b : setup->boot->findChildren<QPushButton *>())
            QVERIFY2(!b->isDefault() && !b->autoDefault(), qPrintable(b->objectName()));
        // The search button, where shown, is Tab's stop after the octets.
        auto *dots = setup->boot->findChild<QPushButton *>(QStringLiteral("Btn_SearchDev"));
        QCOMPARE(dots->isVisible(), edition != 16);
        edit(4)->setFocus(Qt::TabFocusReason);
        User_Tabs(true);
        if (edition != 16) {
            QCOMPARE(QApplication::focusWidget(), dots);
            User_Tabs(true);
        }
        QCOMPARE(Widget_Name(QApplication::focusWidget()), QStringLiteral("CB_Update_Options"));
    }
};

QTEST_MAIN(TestBootKeys)
#include "tst_boot_keys.moc"
