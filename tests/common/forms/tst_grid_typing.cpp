// Typing over a grid cell and the keys that choose the cell typed into:
// a key typed on a text cell, a list or an editable list replaces what the
// cell holds, the blank ticks a cell's box, a click on the current cell
// opens its editor with the text selected (typed text replaces it), F2 and a
// double click edit the text in place, and Home, Ctrl+Home and the other moving
// keys never leave the current cell on the row numbers, where typing goes
// nowhere; Home and End show the row's edge.
#include <QTest>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>

#include "common/forms/rule_grid.h"
#include "support/grid_focus.h"
#include "support/user_keys.h"

namespace {

// A numbered table of 3 rows: a check column, a text, a list, an editable
// list (the MQTT template's kind: one keyword to pick, any text to type) and
// a read-only text.
enum { Col_Enable = 1, Col_Text, Col_List, Col_Template, Col_Computed };

const QString Old_Template = QStringLiteral(R"({"pressure":$VALUE$,"unit":"bar"})");

void setup(TRuleGrid &g)
{
    g.Setup(3, {"Enable", "Dimension", "QoS", "Template", "Length"});
    g.Set_Check_Column(Col_Enable);
    g.Set_Combo_Column(Col_List, {"At most once", "At least once", "Exactly once"});
    g.Set_Combo_Column(Col_Template, {"$VALUE$"}, true);
    g.Set_Read_Only_Column(Col_Computed);
    for (int r = 1; r <= 3; ++r) {
        g.Set_Cells(Col_Enable, r, "Y");
        g.Set_Cells(Col_Text, r, "bar");
        g.Set_Cells(Col_List, r, "Exactly once");
        g.Set_Cells(Col_Template, r, Old_Template);
        g.Set_Cells(Col_Computed, r, "12");
    }
}

// The text of the open cell editor (a line edit or a list's).
QString editor_text()
{
    QWidget *w = QApplication::focusWidget();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *box = qobject_cast<QComboBox *>(w))
        return box->currentText();
    return QStringLiteral("<no editor: %1>").arg(Widget_Name(w));
}

} // namespace

class TestGridTyping : public QObject {
    Q_OBJECT

private slots:
    // A key typed on the current cell opens its editor with what was typed
    // in place of the cell's text; Return stores it. A list takes the item
    // the keys begin.
    void typing_replaces_the_text_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("text") << int(Col_Text) << "psi"
                              << "psi";
        QTest::newRow("list") << int(Col_List) << "at l"
                              << "At least once";
        QTest::newRow("editable list") << int(Col_Template) << "Z"
                                       << "Z";
        QTest::newRow("editable list, a keyword typed") << int(Col_Template) << "{\"v\":$VALUE$}"
                                                        << "{\"v\":$VALUE$}";
    }
    void typing_replaces_the_text()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TRuleGrid g;
        setup(g);
        g.resize(700, 200);
        QVERIFY(Show_Active(&g));
        g.Set_Current(col, 2);
        const QString before = g.Cells(col, 2);
        User_Types(typed.left(1));
        QVERIFY(g.Shows_Focus());
        QVERIFY(QApplication::focusWidget() != &g); // the editor is open
        if (col != Col_List)
            QCOMPARE(editor_text(), typed.left(1));
        User_Types(typed.mid(1));
        QCOMPARE(g.Cells(col, 2), before); // stored when the editor closes
        User_Presses(Qt::Key_Return);
        QCOMPARE(g.Cells(col, 2), stored);
        QCOMPARE(QApplication::focusWidget(), &g);
        // The next rows keep theirs.
        QCOMPARE(g.Cells(col, 3), before);
    }

    // A grid whose cells open no editor on a key (a list of found devices)
    // keeps the texts when a key is typed.
    void no_editor_where_keys_open_none()
    {
        TRuleGrid g;
        setup(g);
        g.setEditTriggers(QAbstractItemView::NoEditTriggers);
        g.resize(700, 200);
        QVERIFY(Show_Active(&g));
        g.Set_Current(Col_Template, 1);
        User_Types("Z");
        QCOMPARE(QApplication::focusWidget(), &g);
        QCOMPARE(g.Cells(Col_Template, 1), Old_Template);
    }

    // The blank ticks the box of the current cell, a check column's and
    // the one a text cell has beside its text alike, and opens no editor;
    // another key on such a text cell types over its text.
    void blank_ticks_the_box_data()
    {
        QTest::addColumn<int>("col");
        QTest::newRow("check column") << int(Col_Enable);
        QTest::newRow("text cell with a box") << int(Col_Text);
    }
    void blank_ticks_the_box()
    {
        QFETCH(int, col);
        TRuleGrid g;
        setup(g);
        g.Add_Check_Box(Col_Text, 2);
        g.resize(700, 200);
        QVERIFY(Show_Active(&g));
        g.Set_Current(col, 2);
        QSignalSpy clicked(&g, &TRuleGrid::Check_Clicked);
        const bool was = g.Is_Checked(col, 2);
        User_Presses(Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), &g); // no editor
        QCOMPARE(g.Is_Checked(col, 2), !was);
        QCOMPARE(clicked.size(), 1);
        User_Presses(Qt::Key_Space);
        QCOMPARE(g.Is_Checked(col, 2), was);
        QCOMPARE(g.Cells(Col_Text, 2), QStringLiteral("bar"));
        if (col == Col_Text) {
            User_Types("psi");
            User_Presses(Qt::Key_Return);
            QCOMPARE(g.Cells(Col_Text, 2), QStringLiteral("psi"));
            QCOMPARE(g.Is_Checked(col, 2), was);
        }
    }

    // A click on the current cell (once the time of a double click has
    // passed without one) opens its editor on the text all selected, so
    // that what is typed replaces it, as typing over the cell does; a
    // further click in the open editor places the caret where it points.
    // F2 and a double click open it on the text, the caret at its end: what
    // is typed goes on from there. A click on another cell makes it current
    // and opens nothing.
    void clicks_and_f2_open_the_editor_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("how");
        // "x" typed: @ stands for the cell's text, ^ for it with "x" at the
        // caret the click placed.
        QTest::addColumn<QString>("stored");
        const int text = Col_Text, list = Col_Template;
        QTest::newRow("text, click") << text << "click"
                                     << "x";
        QTest::newRow("text, click, click in the editor") << text << "click, click in the editor"
                                                          << "^";
        QTest::newRow("text, F2") << text << "F2"
                                  << "@x";
        QTest::newRow("text, double click") << text << "double click"
                                            << "@x";
        QTest::newRow("text, click on another cell") << text << "click on another cell"
                                                     << "x";
        QTest::newRow("editable list, click") << list << "click"
                                              << "x";
        QTest::newRow("editable list, click, click in the editor") << list << "click, click in the editor"
                                                                   << "^";
        QTest::newRow("editable list, F2") << list << "F2"
                                           << "@x";
        QTest::newRow("editable list, double click") << list << "double click"
                                                     << "@x";
    }
    void clicks_and_f2_open_the_editor()
    {
        QFETCH(int, col);
        QFETCH(QString, how);
        QFETCH(QString, stored);
        TRuleGrid g;
        setup(g);
        g.resize(700, 200);
        QVERIFY(Show_Active(&g));
        g.Set_Current(col, 1);
        const int row = how == QLatin1String("click on another cell") ? 2 : 1;
        const QString before = g.Cells(col, row);
        const QPoint at = g.visualRect(g.model()->index(row - 1, col)).center();
        // As a widget gets them: press, release (double click, release).
        const auto click = [&g, at] {
            QTest::mousePress(g.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, at);
        };
        if (how == QLatin1String("F2")) {
            User_Presses(Qt::Key_F2);
        } else if (how == QLatin1String("double click")) {
            click();
            QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, at);
        } else {
            click();
        }
        if (how == QLatin1String("click on another cell")) {
            QCOMPARE(g.Row(), row);
            QTest::qWait(2 * QApplication::doubleClickInterval());
            QCOMPARE(QApplication::focusWidget(), &g); // no editor
        } else {
            QTRY_VERIFY(QApplication::focusWidget() != &g);
            QCOMPARE(editor_text(), before);
        }
        if (stored == QLatin1String("^")) {
            // Near the left edge of the editor: the caret goes before the
            // first character shown, and what is typed goes in there.
            QWidget *editor = QApplication::focusWidget();
            if (auto *box = qobject_cast<QComboBox *>(editor))
                editor = box->lineEdit();
            auto *line = qobject_cast<QLineEdit *>(editor);
            QVERIFY(line);
            const QPoint left(1, line->height() / 2);
            QTest::mousePress(line, Qt::LeftButton, {}, left);
            QTest::mouseRelease(line, Qt::LeftButton, {}, left);
            QVERIFY(!line->hasSelectedText());
            const int caret = line->cursorPosition();
            QVERIFY2(caret < before.size(), qPrintable(QString::number(caret))); // not at the end
            stored = QString(before).insert(caret, QLatin1Char('x'));
        }
        User_Types("x");
        User_Presses(Qt::Key_Return);
        QCOMPARE(g.Cells(col, row), QString(stored).replace(QLatin1Char('@'), before));
        QCOMPARE(QApplication::focusWidget(), &g);
    }

    // Home and Ctrl+Home go to the first cell of the row (of row 1) that
    // takes typing, End and Ctrl+End to the last; Left stops at the first
    // data column. The row numbers never become current, and what is typed
    // next lands in the cell.
    void home_goes_to_a_typing_cell_data()
    {
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<bool>("check_first"); // the first data column is a check box
        QTest::newRow("numbered, a check box first") << true << true;
        QTest::newRow("numbered, a text first") << true << false;
        QTest::newRow("unnumbered, a text first") << false << false;
    }
    void home_goes_to_a_typing_cell()
    {
        QFETCH(bool, numbered);
        QFETCH(bool, check_first);
        TRuleGrid g;
        const QStringList headers = {"Enable", "Topic", "QoS", "Length"};
        if (numbered)
            g.Setup(3, headers);
        else
            g.Setup_Unnumbered(3, headers);
        const int first = g.First_Data_Column();
        if (check_first)
            g.Set_Check_Column(first);
        else
            g.Set_Read_Only_Column(first); // computed: it takes no typing
        g.Set_Combo_Column(first + 2, {"0", "1", "2"});
        g.Set_Read_Only_Column(first + 3);
        const int first_typing = check_first ? first : first + 1;
        const int last_typing = first + 2;
        g.resize(500, 200);
        QVERIFY(Show_Active(&g));
        g.Set_Current(first + 2, 3);

        User_Presses(Qt::Key_Home);
        QCOMPARE(g.Col(), first_typing);
        QCOMPARE(g.Row(), 3);
        User_Presses(Qt::Key_End);
        QCOMPARE(g.Col(), last_typing);
        QCOMPARE(g.Row(), 3);
        User_Presses(Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(g.Col(), first_typing);
        QCOMPARE(g.Row(), 1);
        User_Presses(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(g.Col(), last_typing);
        QCOMPARE(g.Row(), 3);
        for (int i = 0; i < 5; ++i)
            User_Presses(Qt::Key_Left);
        QCOMPARE(g.Col(), first);
        QCOMPARE(g.Row(), 3);

        // A topic typed after Home is stored.
        g.Set_Current(first + 1, 2);
        User_Presses(Qt::Key_Home);
        if (!check_first) {
            User_Types("plant/t1");
            User_Presses(Qt::Key_Return);
            QCOMPARE(g.Cells(first + 1, 2), QStringLiteral("plant/t1"));
        } else {
            User_Presses(Qt::Key_Space);
            QCOMPARE(g.Cells(first, 2), QStringLiteral("Y"));
        }
    }

    // In a table wider and longer than its view, Home and End show their
    // cell with the row's first (last) columns: after End, Home shows the
    // row's number and name (which take no typing) beside the first cell
    // that takes typing, and the row scrolled away from comes back in view.
    void home_and_end_show_the_row_edge()
    {
        TRuleGrid g;
        QStringList headers = {"Name"};
        for (int c = 1; c <= 10; ++c)
            headers << QStringLiteral("Value %1").arg(c);
        headers << "Length";
        g.Setup(40, headers);
        g.Set_Read_Only_Column(1);                   // the name, computed
        g.Set_Read_Only_Column(int(headers.size())); // the length, computed
        for (int c = 0; c < g.columnCount(); ++c)
            g.setColumnWidth(c, 110);
        g.resize(500, 200);
        QVERIFY(Show_Active(&g));
        QScrollBar *h = g.horizontalScrollBar();
        QScrollBar *v = g.verticalScrollBar();
        g.Set_Current(2, 20);

        User_Presses(Qt::Key_End);
        QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(11, 20));
        VERIFY_CURRENT_CELL_SHOWN(&g);
        QCOMPARE(h->value(), h->maximum()); // the length beside it
        User_Presses(Qt::Key_Home);
        QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(2, 20));
        VERIFY_CURRENT_CELL_SHOWN(&g);
        QCOMPARE(h->value(), h->minimum()); // the number and the name beside it

        // Scrolled away with the bars: Home on the cell it is on shows it.
        h->setValue(h->maximum());
        v->setValue(v->maximum());
        QVERIFY(!Current_Cell_Shown(&g).isEmpty());
        User_Presses(Qt::Key_Home);
        VERIFY_CURRENT_CELL_SHOWN(&g);
        QCOMPARE(h->value(), h->minimum());
        v->setValue(v->minimum());
        User_Presses(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(11, 40));
        VERIFY_CURRENT_CELL_SHOWN(&g);
        QCOMPARE(h->value(), h->maximum());
    }
};

QTEST_MAIN(TestGridTyping)
#include "tst_grid_typing.moc"
