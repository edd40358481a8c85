// The focus through a wait: a window disables its controls while it waits
// and gets them back; the focus comes back to the control that had it, or
// to the next one after it in the Tab order that can take it.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "common/forms/wait_focus.h"
#include "support/user_keys.h"

class TestWaitFocus : public QObject {
    Q_OBJECT
private slots:
    void focus_comes_back_data()
    {
        QTest::addColumn<QString>("had");          // the control with the focus as the wait begins
        QTest::addColumn<QStringList>("gone");     // controls removed while it waits
        QTest::addColumn<QStringList>("disabled"); // controls still disabled after it
        QTest::addColumn<QString>("back");         // where the focus is after the wait
        QTest::newRow("to the control that had it") << "B" << QStringList() << QStringList() << "B";
        QTest::newRow("it is disabled still: the next") << "B" << QStringList() << QStringList{"B"} << "C";
        QTest::newRow("it is gone: the next") << "B" << QStringList{"B"} << QStringList() << "C";
        QTest::newRow("past the ones after it, round the window") << "C" << QStringList{"D"} << QStringList{"C"} << "A";
        QTest::newRow("one Tab passes by, given by a click") << "D" << QStringList() << QStringList() << "D";
    }
    void focus_comes_back()
    {
        QFETCH(QString, had);
        QFETCH(QStringList, gone);
        QFETCH(QStringList, disabled);
        QFETCH(QString, back);
        QWidget window;
        auto *panel = new QWidget(&window);
        QList<QPushButton *> buttons;
        for (const char *name : {"A", "B", "C", "D"}) {
            auto *b = new QPushButton(QLatin1String(name), panel);
            b->setObjectName(QLatin1String(name));
            b->move(0, 30 * int(buttons.size()));
            buttons << b;
        }
        buttons.last()->setFocusPolicy(Qt::ClickFocus); // D: Tab passes it by
        QVERIFY(Show_Active(&window));
        window.findChild<QWidget *>(had)->setFocus(Qt::MouseFocusReason);
        {
            const TWait_Focus focus(&window);
            panel->setEnabled(false); // the wait: the focus goes
            QCOMPARE(QApplication::focusWidget(), nullptr);
            for (const QString &name : gone)
                delete window.findChild<QWidget *>(name);
            panel->setEnabled(true);
            for (const QString &name : disabled)
                window.findChild<QWidget *>(name)->setEnabled(false);
        }
        QCOMPARE(Widget_Name(QApplication::focusWidget()), back);
    }

    // A window closed while it waits takes no focus back.
    void closed_window_takes_none()
    {
        QWidget window;
        auto *b = new QPushButton(QStringLiteral("B"), &window);
        QVERIFY(Show_Active(&window));
        b->setFocus(Qt::TabFocusReason);
        {
            const TWait_Focus focus(&window);
            b->setEnabled(false);
            window.hide();
            b->setEnabled(true);
        }
        QVERIFY(!b->hasFocus());
        QCOMPARE(window.focusWidget(), nullptr);
    }
};

QTEST_MAIN(TestWaitFocus)
#include "tst_wait_focus.moc"
