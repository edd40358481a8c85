// The address octets of the update dialog and of the live-data connection
// dialog take the same keys: an octet takes at most three digits, and "."
// moves on to the next octet with its text selected, so that what is typed
// next replaces it; "." is never typed.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "livedata/forms/TFLiveViewConnectionOptions.h"
#include "support/test_env.h"
#include "support/user_keys.h"
#include "update/forms/TFBoot.h"

class TestOctetKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir_;

    // The dialog with the address `shown` for its octet edits, not yet shown.
    static std::unique_ptr<TBaseForm> Make_Dialog(const QString &name, const QStringList &shown)
    {
        std::unique_ptr<TBaseForm> d;
        if (name == QLatin1String("FBoot")) {
            auto *boot = new TFBoot();
            boot->Form_Type = 1; // the update over Ethernet, with the address
            Boot_IP_Address = shown.join('.');
            d.reset(boot);
        } else {
            auto *live = new TFLiveViewConnectionOptions();
            live->Ensure_Built();
            const QList<QLineEdit *> edits = {live->E_IP1, live->E_IP2, live->E_IP3, live->E_IP4};
            for (int i = 0; i < 4; ++i)
                edits.at(i)->setText(shown.at(i));
            d.reset(live);
        }
        return d;
    }

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init()
    {
        dir_ = std::make_unique<TempProgramDir>();
        Device_Type = Edition::IOLink_Master; // both dialogs serve it
        ParGen_File.clear();                  // no address proposed from a configuration
    }
    void cleanup()
    {
        Device_Type = 16;
        dir_.reset();
    }

    void typed_address_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("octets");
        QTest::addColumn<int>("focus");        // octet edit with the focus at the end
        QTest::addColumn<QString>("selected"); // its selected text
        struct Case {
            const char *name;
            QStringList shown;
            QString typed;
            QStringList octets;
            int focus;
            QString selected;
        };
        const Case cases[] = {
                {"short over long", {"192", "168", "100", "205"}, "10.1.2.3", {"10", "1", "2", "3"}, 4, ""},
                {"long over short", {"1", "2", "3", "4"}, "192.168.100.205", {"192", "168", "100", "205"}, 4, ""},
                {"fourth digit refused", {"1", "2", "3", "4"}, "1000.20.30.40", {"100", "20", "30", "40"}, 4, ""},
                {"letters refused", {"1", "2", "3", "4"}, "1x0.a0.0.1", {"10", "0", "0", "1"}, 4, ""},
                {"dot in the last octet", {"10", "0", "0", "1"}, "10.0.0.2.7", {"10", "0", "0", "27"}, 4, ""},
                {"two dots pass an octet", {"192", "168", "0", "1"}, "10..5.6", {"10", "168", "5", "6"}, 4, ""},
                {"next octet selected", {"192", "168", "0", "1"}, "172.16.", {"172", "16", "0", "1"}, 3, "0"},
        };
        for (const char *dialog : {"FBoot", "FLiveViewConnectionOptions"})
            for (const Case &c : cases)
                QTest::addRow("%s: %s", dialog, c.name)
                        << QString::fromLatin1(dialog) << c.shown << c.typed << c.octets << c.focus << c.selected;
    }
    void typed_address()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, shown);
        QFETCH(QString, typed);
        std::unique_ptr<TBaseForm> d = Make_Dialog(dialog, shown);
        QVERIFY(Show_Active(d.get())); // the focus in the first octet
        QList<QLineEdit *> edits;
        for (int i = 1; i <= 4; ++i)
            edits << d->findChild<QLineEdit *>(QStringLiteral("E_IP%1").arg(i));
        QCOMPARE(QApplication::focusWidget(), edits.at(0));
        QCOMPARE(edits.at(0)->selectedText(), shown.at(0));

        QTest::keyClicks(nullptr, typed); // to the edit with the focus
        QStringList octets;
        for (QLineEdit *e : edits)
            octets << e->text();
        QTEST(octets, "octets");
        QFETCH(int, focus);
        QCOMPARE(QApplication::focusWidget(), edits.at(focus - 1));
        QTEST(edits.at(focus - 1)->selectedText(), "selected");
    }
};

QTEST_MAIN(TestOctetKeys)
#include "tst_octet_keys.moc"
