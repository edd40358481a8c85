// A key held down acts once, however the keyboard's repeats come (flagged as
// repeats, or as the X server sends them and Qt reads them apart: a release
// and a press with one time stamp, unflagged), also in a window shown while
// the key is down; a new press acts again. Text keeps its repeats.
#include <QTest>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

#include "app/forms/TFNew_Project.h"
#include "app/forms/TFOpenConf.h"
#include "app/forms/TFSoftOptions.h"
#include "common/forms/rule_grid.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "rules_iiot/forms/TFOPC_UA_Add_Server.h"
#include "rules_iiot/forms/TFTopicTemplate.h"
#include "support/lazy_form.h"
#include "support/test_env.h"
#include "support/user_keys.h"

namespace {

// The text a key types, as the keyboard gives it.
QString Key_Text(Qt::Key key) { return key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"); }

} // namespace

class TestHeldKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Load_Default_Texts();
        SW_Code_Caption = QStringLiteral("QB41X4");
    }
    void init() { dir_ = Start_Dialog_Test(); }
    void cleanup()
    {
        Device_Type = 16;
        dir_.reset();
    }

    // Return, Enter or Space held on a button (a push button, a picture
    // button, a check box) that has the focus presses it once, and Return
    // held on a row of a list to choose from presses OK once; the next press
    // presses it again.
    void held_key_presses_a_button_once_data()
    {
        QTest::addColumn<TLazy_Form>("form");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("button"); // pressed
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("how");
        for (const Key_Repeats how : All_Key_Repeats) {
            const char *const repeats = Key_Repeats_Name(how);
            QTest::addRow("Return on a push button, %s", repeats) << Lazy<TFOpenConf>() << "Btn_Cancel"
                                                                  << "Btn_Cancel" << int(Qt::Key_Return) << int(how);
            QTest::addRow("Space on a push button, %s", repeats) << Lazy<TFOpenConf>() << "Btn_Cancel"
                                                                 << "Btn_Cancel" << int(Qt::Key_Space) << int(how);
            QTest::addRow("Space on a check box, %s", repeats)
                    << Lazy<TFOPC_UA_Add_Server>() << "CB_OPC_UA_Server_Enable"
                    << "CB_OPC_UA_Server_Enable" << int(Qt::Key_Space) << int(how);
        }
        QTest::addRow("Enter on a push button, unflagged")
                << Lazy<TFOpenConf>() << "Btn_Cancel"
                << "Btn_Cancel" << int(Qt::Key_Enter) << int(Key_Repeats::Unflagged);
        QTest::addRow("Return on a picture button, unflagged")
                << Lazy<TFSoftOptions>() << "Btn_Cancel"
                << "Btn_Cancel" << int(Qt::Key_Return) << int(Key_Repeats::Unflagged);
        QTest::addRow("Space on a picture button, unflagged")
                << Lazy<TFSoftOptions>() << "Btn_Cancel"
                << "Btn_Cancel" << int(Qt::Key_Space) << int(Key_Repeats::Unflagged);
        QTest::addRow("Return on a list's row, unflagged")
                << Lazy<TFOpenConf>() << "ListBox1"
                << "Btn_OK" << int(Qt::Key_Return) << int(Key_Repeats::Unflagged);
    }
    void held_key_presses_a_button_once()
    {
        QFETCH(TLazy_Form, form);
        QFETCH(QString, focus);
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, how);
        QVERIFY(QDir(Projects_Path).mkdir(QStringLiteral("Alpha"))); // a row for the list
        std::unique_ptr<TBaseForm> d(form.make());
        QVERIFY(Show_Active(d.get()));
        auto *b = d->findChild<QAbstractButton *>(button);
        QVERIFY(b && b->isVisible() && b->isEnabled());
        b->disconnect(); // the dialog stays open
        auto *f = d->findChild<QWidget *>(focus);
        QVERIFY(f);
        if (auto *list = qobject_cast<QListWidget *>(f))
            list->setCurrentRow(0);
        f->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), f);
        const bool checked = b->isChecked();
        QSignalSpy pressed(b, &QAbstractButton::clicked);
        const auto k = Qt::Key(key);
        const Qt::KeyboardModifiers mods = k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        Held_Key held(k, Key_Text(k), mods);
        QVERIFY(held.Press());
        for (int i = 0; i < 8; ++i)
            QVERIFY(held.Repeat(Key_Repeats(how), i));
        QVERIFY(held.Release());
        QCOMPARE(pressed.size(), 1);
        if (b->isCheckable())
            QCOMPARE(b->isChecked(), !checked);
        QVERIFY(d->isVisible());
        QCOMPARE(QApplication::focusWidget(), f);

        Held_Key again(k, Key_Text(k), mods);
        QVERIFY(again.Press());
        QVERIFY(again.Release());
        QCOMPARE(pressed.size(), 2);
        if (b->isCheckable())
            QCOMPARE(b->isChecked(), checked);
    }

    // A valid name for a new configuration, Return held in the name box or
    // Space on OK: the configuration is made once and the dialog closes;
    // the repeats that follow reach the window behind it, which gets the
    // focus back while the key is still down, and press nothing there (not
    // its focused button); pressed again, the key presses that button.
    void held_key_in_the_window_shown_meanwhile_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("how");
        for (const Key_Repeats how : All_Key_Repeats) {
            QTest::addRow("Return in the name, %s", Key_Repeats_Name(how)) << int(Qt::Key_Return) << int(how);
            QTest::addRow("Space on OK, %s", Key_Repeats_Name(how)) << int(Qt::Key_Space) << int(how);
        }
    }
    void held_key_in_the_window_shown_meanwhile()
    {
        QFETCH(int, key);
        QFETCH(int, how);
        const auto k = Qt::Key(key);
        MessageRecorder messages;
        TFNew_Project d; // the program's style and rules, as the program's start installs them
        QDialog behind;
        behind.resize(300, 200);
        auto *info = new QPushButton(QStringLiteral("Information"), &behind);
        info->setObjectName(QStringLiteral("Btn_Info"));
        info->setAutoDefault(false);
        QVERIFY(Show_Active(&behind));
        info->setFocus(Qt::TabFocusReason);
        QSignalSpy infos(info, &QAbstractButton::clicked);

        QVERIFY(Show_Active(&d));
        User_Types(QStringLiteral("line3"));
        QCOMPARE(d.E_New_Proj->text(), QStringLiteral("line3"));
        if (k == Qt::Key_Space)
            d.Btn_OK->setFocus(Qt::TabFocusReason);
        Held_Key held(k, Key_Text(k));
        QVERIFY(held.Press());
        for (int i = 0; i < 8; ++i) {
            // The window manager gives the focus back to the window behind.
            if (!d.isVisible() && !behind.isActiveWindow())
                QVERIFY(Show_Active(&behind));
            QVERIFY(held.Repeat(Key_Repeats(how), i));
        }
        QVERIFY(held.Release());
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(QDir(Projects_Path + QStringLiteral("/line3")).exists());
        QCOMPARE(messages.texts(), QStringList()); // no "exists already"
        QCOMPARE(infos.size(), 0);

        QVERIFY(Show_Active(&behind));
        QCOMPARE(QApplication::focusWidget(), info);
        Held_Key again(k, Key_Text(k));
        QVERIFY(again.Press());
        QVERIFY(again.Release());
        QCOMPARE(infos.size(), 1);
    }

    // Space held on a grid of a form: on a check cell it ticks the box
    // once; on a text cell it types over the text, and the blanks repeat in
    // the cell's editor.
    void held_space_on_a_grid_data()
    {
        QTest::addColumn<int>("how");
        for (const Key_Repeats how : All_Key_Repeats)
            QTest::addRow("%s", Key_Repeats_Name(how)) << int(how);
    }
    void held_space_on_a_grid()
    {
        QFETCH(int, how);
        TBaseForm form;
        form.resize(400, 150);
        auto *g = new TRuleGrid(&form);
        g->setGeometry(0, 0, 400, 150);
        g->Setup(2, {"Enable", "Name"});
        g->Set_Check_Column(1);
        g->Set_Cells(1, 1, "Y");
        g->Set_Cells(2, 1, "bar");
        QVERIFY(Show_Active(&form));
        g->setFocus(Qt::TabFocusReason);
        g->Set_Current(1, 1);
        QVERIFY(g->Is_Checked(1, 1));
        QVERIFY(User_Holds(Qt::Key_Space, 5, QStringLiteral(" "), Key_Repeats(how)));
        QVERIFY(!g->Is_Checked(1, 1));
        QCOMPARE(QApplication::focusWidget(), g);

        g->Set_Current(2, 1);
        QVERIFY(User_Holds(Qt::Key_Space, 3, QStringLiteral(" "), Key_Repeats(how)));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor && g->isAncestorOf(editor));
        QCOMPARE(editor->text(), QStringLiteral("    "));
    }

    // Text keeps its repeats: a held letter, Backspace or Space in an edit,
    // Return in a text of several lines, an arrow, act at each repeat.
    void text_keeps_its_repeats_data()
    {
        QTest::addColumn<TLazy_Form>("form");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text"); // the key's text
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after"); // "|" the caret
        const auto name = Lazy<TFNew_Project>();
        QTest::newRow("a letter") << name << "E_New_Proj" << int(Qt::Key_A) << "a"
                                  << "x"
                                  << "xaaaa|";
        QTest::newRow("Backspace") << name << "E_New_Proj" << int(Qt::Key_Backspace) << ""
                                   << "abcdef"
                                   << "ab|";
        QTest::newRow("Space in an edit") << name << "E_New_Proj" << int(Qt::Key_Space) << " "
                                          << "x"
                                          << "x    |";
        QTest::newRow("Left") << name << "E_New_Proj" << int(Qt::Key_Left) << ""
                              << "abcdef"
                              << "ab|cdef";
        QTest::newRow("Return in a text of several lines")
                << Lazy<TFTopicTemplate>() << "RE_TopicTemplate" << int(Qt::Key_Return) << "\r"
                << "x"
                << "x\n\n\n\n|";
    }
    void text_keeps_its_repeats()
    {
        QFETCH(TLazy_Form, form);
        QFETCH(QString, edit);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, before);
        QFETCH(QString, after);
        std::unique_ptr<TBaseForm> d(form.make());
        QVERIFY(Show_Active(d.get()));
        auto *line = d->findChild<QLineEdit *>(edit);
        auto *lines = d->findChild<QPlainTextEdit *>(edit);
        QVERIFY(line || lines);
        QWidget *w = line ? static_cast<QWidget *>(line) : lines;
        w->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), w);
        const auto shown = [&] {
            if (line)
                return line->text().insert(line->cursorPosition(), '|');
            return lines->toPlainText().insert(lines->textCursor().position(), '|');
        };
        if (line) {
            line->setText(before);
            line->end(false);
        } else {
            lines->setPlainText(before);
            lines->moveCursor(QTextCursor::End);
        }
        QVERIFY(User_Holds(Qt::Key(key), 3, text, Key_Repeats::Mixed));
        QCOMPARE(shown(), after);
        QVERIFY(d->isVisible());
    }

private:
    std::unique_ptr<TempProgramDir> dir_;
};

QTEST_MAIN(TestHeldKeys)
#include "tst_held_keys.moc"
