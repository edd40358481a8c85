// The dialogs from the keyboard: the button panels' OK and Cancel show the
// focus and are reached by Tab; the topic template's text keeps Tab and lets
// Ctrl+Tab leave; and no dialog button is pressed by a Return the user did
// not aim at it.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "app/forms/forms_registry.h"
#include "common/forms/base_form.h"
#include "common/forms/focus_mark.h"
#include "common/forms/rule_grid.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "params/forms/TFParGen.h"
#include "rules_fieldbus/forms/TFBACnet_Eng_Unit.h"
#include "rules_fieldbus/forms/TFProfinetFileName.h"
#include "rules_iiot/forms/TFOPC_UA_Add_Server.h"
#include "rules_iiot/forms/TFTopicTemplate.h"
#include "support/lazy_form.h"
#include "support/test_env.h"
#include "support/user_keys.h"

class TestDialogKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Load_Default_Texts();
        SW_Code_Caption = QStringLiteral("QB41X4");
    }
    void init()
    {
        dir_ = Start_Dialog_Test();
    }
    void cleanup()
    {
        Device_Type = 16;
        dir_.reset();
    }

    // The panel buttons of the four dialogs that make them alike: Tab
    // reaches OK and Cancel (Shift+Tab goes from Cancel back to OK), and a
    // button with the focus is framed in orange, one without it is not.
    void panel_buttons_show_the_focus_data()
    {
        QTest::addColumn<TLazy_Form>("form");
        QTest::newRow("FProfinetFileName") << Lazy<TFProfinetFileName>();
        QTest::newRow("FBACnet_Eng_Unit") << Lazy<TFBACnet_Eng_Unit>();
        QTest::newRow("FOPC_UA_Add_Server") << Lazy<TFOPC_UA_Add_Server>();
        QTest::newRow("FParGen") << Lazy<TFParGen>();
    }
    void panel_buttons_show_the_focus()
    {
        QFETCH(TLazy_Form, form);
        std::unique_ptr<TBaseForm> d(form.make());
        QVERIFY(Show_Active(d.get()));
        auto *ok = d->findChild<QToolButton *>(QStringLiteral("Btn_OK"));
        auto *cancel = d->findChild<QToolButton *>(QStringLiteral("Btn_Cancel"));
        QVERIFY(ok && cancel);
        const QImage ok_plain = ok->grab().toImage();
        const QImage cancel_plain = cancel->grab().toImage();

        // Tab from where the focus is at the showing reaches OK, then Cancel.
        QVERIFY(QApplication::focusWidget());
        QList<QWidget *> way;
        for (int i = 0; i < 1000 && QApplication::focusWidget() != cancel; ++i) {
            way << QApplication::focusWidget();
            User_Tabs(true);
        }
        way << QApplication::focusWidget();
        QVERIFY(way.contains(ok));
        QCOMPARE(Widget_Name(way.last()), Widget_Name(cancel));
        QCOMPARE(Widget_Name(way.at(way.size() - 2)), Widget_Name(ok));

        for (QToolButton *b : {ok, cancel}) {
            for (int i = 0; i < 1000 && QApplication::focusWidget() != b; ++i)
                User_Tabs(true);
            QCOMPARE(Widget_Name(QApplication::focusWidget()), Widget_Name(b));
            const QImage marked = b->grab().toImage();
            const int mid = marked.height() / 2;
            QCOMPARE(marked.pixelColor(0, mid), Focus_Mark_Color());
            QCOMPARE(marked.pixelColor(1, mid), Focus_Mark_Color());
            QCOMPARE(marked.pixelColor(marked.width() - 1, mid), Focus_Mark_Color());
            const QImage plain = b == ok ? ok_plain : cancel_plain;
            QVERIFY(plain.pixelColor(0, mid) != Focus_Mark_Color());
            QVERIFY(marked != plain);
        }
        // Shift+Tab from Cancel: OK, which takes the mark, Cancel drops it.
        User_Tabs(false);
        QCOMPARE(Widget_Name(QApplication::focusWidget()), Widget_Name(ok));
        QCOMPARE(cancel->grab().toImage(), cancel_plain);
        QCOMPARE(ok->grab().toImage().pixelColor(0, ok->height() / 2), Focus_Mark_Color());
    }

    // The template text keeps Tab (a tab character is typed); Ctrl+Tab and
    // Ctrl+Shift+Tab leave it, the keyword grid likewise, and the buttons
    // pass Tab on: round the dialog forward and back, the text unchanged.
    void topic_template_round_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("keywords");
        QTest::newRow("13, keywords to type over") << 13 << 3;
        QTest::newRow("10000, one empty row") << 10000 << 1;
    }
    void topic_template_round()
    {
        QFETCH(int, edition);
        QFETCH(int, keywords);
        Device_Type = edition;
        TFTopicTemplate d;
        d.TopicTemplate = 1;
        d.Pub_Sub = 0;
        d.Set_Text(QStringLiteral("{\"v\":$VALUE$}"));
        QVERIFY(Show_Active(&d));
        QCOMPARE(d.ASG_Keywords->Data_Rows(), keywords);
        QPlainTextEdit *const text = d.RE_TopicTemplate;
        QCOMPARE(QApplication::focusWidget(), text);
        text->moveCursor(QTextCursor::End);
        User_Tabs(true); // typed
        QCOMPARE(QApplication::focusWidget(), text);
        QCOMPARE(text->toPlainText(), QStringLiteral("{\"v\":$VALUE$}\t"));

        const QList<QWidget *> stops = {text, d.ASG_Keywords, d.Btn_OK, d.Btn_Cancel};
        // Ctrl+Tab where the control keeps Tab, else Tab.
        const auto keeps_tab = [&](const QWidget *w) { return w == text || w == d.ASG_Keywords; };
        for (int i = 1; i <= stops.size(); ++i) {
            User_Tabs(true, keeps_tab(QApplication::focusWidget()));
            QCOMPARE(Widget_Name(QApplication::focusWidget()), Widget_Name(stops.at(i % stops.size())));
        }
        for (int i = stops.size() - 1; i >= 0; --i) {
            // Back into the grid from OK: Shift+Tab; out of it: Ctrl+Shift+Tab.
            User_Tabs(false, keeps_tab(QApplication::focusWidget()));
            QCOMPARE(Widget_Name(QApplication::focusWidget()), Widget_Name(stops.at(i)));
        }
        QCOMPARE(text->toPlainText(), QStringLiteral("{\"v\":$VALUE$}\t"));
        // OK is pressed from the keyboard, and the text goes back.
        User_Tabs(false, true);
        User_Tabs(false);
        QCOMPARE(Widget_Name(QApplication::focusWidget()), Widget_Name(d.Btn_OK));
        User_Presses(Qt::Key_Space);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Text(), QStringLiteral("{\"v\":$VALUE$}\t"));
    }

    // Return presses only a button the user chose: no push button of any
    // form is the default one, nor becomes it when it or its dialog is
    // shown (a dialog's first such button otherwise is, and is framed as
    // if it had the focus).
    void no_button_waits_for_return()
    {
        Create_All_Forms();
        QList<TBaseForm *> forms;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TBaseForm *>(w))
                forms << f;
        QVERIFY(forms.size() >= 40);
        QStringList waiting;
        for (TBaseForm *f : forms) {
            f->Ensure_Built();
            for (const QPushButton *b : f->findChildren<QPushButton *>())
                if (b->autoDefault() || b->isDefault())
                    waiting << f->objectName() + "." + b->objectName();
        }
        // The forms live to the program's end, as the program's own do (the
        // globals that name them are not cleared).
        QCOMPARE(waiting, QStringList());
    }

private:
    std::unique_ptr<TempProgramDir> dir_;
};

QTEST_MAIN(TestDialogKeys)
#include "tst_dialog_keys.moc"
