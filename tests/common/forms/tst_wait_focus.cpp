// The focus through a wait: a window disables its controls while it waits
// and gets them back; the focus comes back to the control that had it, or
// to the next one after it in the Tab order that can take it. Meanwhile the
// focus the wait took goes to no control, and the focus the user gives a
// control during the wait stays there.
#include <QApplication>
#include <QLineEdit>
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

    // A window of two panels: "Commands" with the buttons A and B, and
    // "Entries" with the edits E and F, E after B in the Tab order. The
    // wait disables B alone (Qt would give the focus to E), or the whole
    // Commands panel, or the edit F; the user types a digit during the
    // wait, and may click or Tab to a control.
    void focus_through_the_wait_data()
    {
        QTest::addColumn<QString>("had");     // the control with the focus as the wait begins
        QTest::addColumn<QString>("waiting"); // what the wait disables
        QTest::addColumn<QString>("user");    // what the user does during the wait: "" nothing, "click X", "Tab"
        QTest::addColumn<QString>("during");  // where the focus is during the wait, after the user ("" none)
        QTest::addColumn<QString>("back");    // where it is after the wait
        const auto row = [](const char *name, const char *had, const char *waiting, const char *user,
                            const char *during, const char *back) {
            QTest::newRow(name) << QString(had) << QString(waiting) << QString(user) << QString(during)
                                << QString(back);
        };
        row("the button: to no control, then back", "B", "B", "", "", "B");
        row("its panel: to no control, then back", "B", "Commands", "", "", "B");
        row("the user clicks an edit: it stays", "B", "B", "click F", "F", "F");
        row("the user tabs to an edit: it stays", "B", "Commands", "Tab", "E", "E");
        row("not taken: it stays", "A", "F", "", "A", "A");
        row("not taken, the user clicks an edit: it stays", "A", "F", "click E", "E", "E");
    }
    void focus_through_the_wait()
    {
        QFETCH(QString, had);
        QFETCH(QString, waiting);
        QFETCH(QString, user);
        QFETCH(QString, during);
        QFETCH(QString, back);
        QWidget window;
        auto *commands = new QWidget(&window);
        commands->setObjectName(QStringLiteral("Commands"));
        commands->setGeometry(0, 0, 200, 60);
        auto *entries = new QWidget(&window);
        entries->setObjectName(QStringLiteral("Entries"));
        entries->setGeometry(0, 60, 200, 60);
        for (const char *name : {"A", "B"}) {
            auto *b = new QPushButton(QLatin1String(name), commands);
            b->setObjectName(QLatin1String(name));
            b->move(0, name[0] == 'A' ? 0 : 30);
        }
        for (const char *name : {"E", "F"}) {
            auto *e = new QLineEdit(QStringLiteral("10"), entries);
            e->setObjectName(QLatin1String(name));
            e->move(0, name[0] == 'E' ? 0 : 30);
        }
        const auto find = [&](const QString &name) { return window.findChild<QWidget *>(name); };
        QVERIFY(Show_Active(&window));
        find(had)->setFocus(Qt::TabFocusReason);
        QCOMPARE(Widget_Name(QApplication::focusWidget()), had);
        {
            const TWait_Focus focus(&window);
            find(waiting)->setEnabled(false);
            User_Types(QStringLiteral("7")); // meant for the button, if it took it
            QCOMPARE(find(QStringLiteral("E"))->property("text").toString(), QStringLiteral("10"));
            QCOMPARE(find(QStringLiteral("F"))->property("text").toString(), QStringLiteral("10"));
            if (user.startsWith(QLatin1String("click ")))
                QTest::mouseClick(find(user.mid(6)), Qt::LeftButton);
            else if (user == QLatin1String("Tab"))
                User_Tabs(true);
            QCOMPARE(Widget_Name(QApplication::focusWidget()), during.isEmpty() ? QStringLiteral("<none>") : during);
            find(waiting)->setEnabled(true);
        }
        QCOMPARE(Widget_Name(QApplication::focusWidget()), back);
    }

    // A message shown during the wait, the focus taken before it shows or
    // while it shows (the window not the active one): as the message
    // closes, the window gives the focus to no control, and the digit typed
    // then changes no edit; after the wait the focus comes back.
    void message_during_the_wait_data()
    {
        QTest::addColumn<bool>("under_message"); // the wait disables the button while the message shows
        QTest::newRow("taken before the message") << false;
        QTest::newRow("taken while the message shows") << true;
    }
    void message_during_the_wait()
    {
        QFETCH(bool, under_message);
        QWidget window;
        auto *b = new QPushButton(QStringLiteral("B"), &window);
        b->setObjectName(QStringLiteral("B"));
        auto *e = new QLineEdit(&window);
        e->setObjectName(QStringLiteral("E"));
        e->move(0, 30);
        QVERIFY(Show_Active(&window));
        b->setFocus(Qt::TabFocusReason);
        {
            const TWait_Focus focus(&window);
            if (!under_message)
                b->setEnabled(false);
            QWidget message;
            auto *ok = new QPushButton(QStringLiteral("OK"), &message);
            QVERIFY(Show_Active(&message));
            QCOMPARE(QApplication::focusWidget(), ok);
            if (under_message)
                b->setEnabled(false);
            message.hide();
            QVERIFY(Show_Active(&window));
            QCOMPARE(Widget_Name(QApplication::focusWidget()), QStringLiteral("<none>"));
            User_Types(QStringLiteral("7"));
            QCOMPARE(e->text(), QString());
            b->setEnabled(true);
        }
        QCOMPARE(Widget_Name(QApplication::focusWidget()), QStringLiteral("B"));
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
