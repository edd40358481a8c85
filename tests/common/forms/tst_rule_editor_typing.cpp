// The rule editors as a user meets them: typing at once after the showing
// fills row 1 of the table (list cells take typed item names), no key
// reaches a button, Enter and Esc keep their meaning, and the columns show
// their headers and what they are made for. Driven with key and mouse
// events through each editor of the frame, headless; and the form going
// while a cell is typed in.
#include "rule_editor_typing.h"

class TestRuleEditorTyping : public QObject, public Rule_Editor_Typing_Fixture {
    Q_OBJECT

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { dir_ = std::make_unique<Rule_Editor_Configuration>(); }
    void cleanup() { dir_.reset(); }

    void typing_a_row_data() { typed_row_data(); }

    // After the showing the focus is in the first table at row 1, first
    // column that takes typed text. A row typed at once, blanks and Tabs
    // included, fills row 1: list cells take the typed item names. No key
    // reaches a button; Enter leaves the dialog open, Esc cancels it, and no
    // file is written. The columns hold their headers and what they are
    // made for, on every page. Once a button did its work, and at the next
    // showing, the focus is in the table again.
    void typing_a_row()
    {
        QFETCH(int, editor);
        QFETCH(int, first);
        QFETCH(QString, keys);
        QFETCH(Cells, row);
        QFETCH(Cells, fits);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        QVERIFY(f);
        const QString file = *Rule_Editor_Setup_Of(editor).file;
        TRuleGrid *g = f->Grid(0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(first, 1));
        check_widths(g, fits);
        if (QTest::currentTestFailed())
            return;

        {
            Key_Watch watch(f.get());
            for (const QString &text : keys.split(QLatin1Char('|'))) {
                User_Types(text);
                User_Presses(Qt::Key_Tab);
            }
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                QCOMPARE(g->Cells(it.key(), 1), it.value());
            User_Presses(Qt::Key_Return);
            QVERIFY(f->isVisible());
            QCOMPARE(watch.strays, QStringList());
        }
        QVERIFY(f->isVisible());
        QVERIFY(!QFile::exists(file));

        // A button leaves the focus in the table.
        QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        // The second page: its table takes the focus, its columns fit.
        if (f->Table_Count() > 1) {
            QTabBar *tabs = f->PageControl1->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            TRuleGrid *second = f->Grid(1);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(second));
            QCOMPARE(second->Row(), 1);
            check_widths(second, {});
            if (QTest::currentTestFailed())
                return;
        }

        User_Presses(Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QVERIFY(!QFile::exists(file));

        QVERIFY(Show_Active(f.get()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(first, 1));
        QCOMPARE(g->Cells(first, 1), QString()); // the typed row was not kept
    }

    // The program ends while a cell is being typed in (the window closed by
    // the system, the program quit): the form goes with its open cell
    // editor, and what the editor still hands back reaches no part of the
    // form that is already gone.
    void destroyed_while_typing_data() { typed_row_data(); }
    void destroyed_while_typing()
    {
        QFETCH(int, editor);
        QFETCH(QString, keys);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        QVERIFY(f);
        TRuleGrid *g = f->Grid(0);
        User_Types(keys.section(QLatin1Char('|'), 0, 0).left(2));
        QVERIFY(QApplication::focusWidget() != g && g->isAncestorOf(QApplication::focusWidget()));
        f.reset();
        QVERIFY(!QFile::exists(*Rule_Editor_Setup_Of(editor).file));
    }
};

QTEST_MAIN(TestRuleEditorTyping)
#include "tst_rule_editor_typing.moc"
