#include <QSignalSpy>
#include <QTest>

#include "common/forms/focus_mark.h"
#include "common/forms/rule_grid.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "support/grid_focus.h"
#include "support/grid_mouse.h"
#include "support/test_env.h"
#include "support/user_keys.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace {

// A plain table: column 1 "Y"/"N" enable, columns 2 and 3 visible, 4 and 5
// hidden; 4 data rows.
void setup_plain(TRuleGrid &g)
{
    g.Setup(4, {"Enable", "Name", "Value"}, 2);
    g.Set_Check_Column(1);
}

// Fills row r with "<x>" in column 2, "<x>v" in 3, "<x>h1"/"<x>h2" hidden.
void fill(TRuleGrid &g, int r, const QString &x)
{
    g.Set_Cells(1, r, "N");
    g.Set_Cells(2, r, x);
    g.Set_Cells(3, r, x + "v");
    g.Set_Cells(4, r, x + "h1");
    g.Set_Cells(5, r, x + "h2");
}

QStringList row_cells(const TRuleGrid &g, int r)
{
    QStringList out;
    for (int c = 1; c <= g.Last_Column(); ++c)
        out << g.Cells(c, r);
    return out;
}

QStringList names(const TRuleGrid &g)
{
    QStringList out;
    for (int r = 1; r < g.Row_Count(); ++r)
        out << g.Cells(2, r);
    return out;
}

void check_numbers(const TRuleGrid &g)
{
    for (int r = 1; r < g.Row_Count(); ++r)
        QCOMPARE(g.Cells(0, r), QString::number(r));
}

} // namespace

class TestRuleGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init()
    {
        Row_Clipboard.clear();
        Row_Clipboard_CheckBox.clear();
        Enable_Jump_Field_Tables = false;
        Double_Click_Auto_Size = false;
    }
    void layout();
    void deleteAndInsert_data();
    void deleteAndInsert();
    void copyPaste_data();
    void copyPaste();
    void pasteAcrossTables();
    void checkBoxRows();
    void checkBoxPaste();
    void plainCopyClearsCheckBoxFlags();
    void enterJump_data();
    void enterJump();
    void enterJumpThroughWidget();
    void headerDoubleClick();
    void editorsAndColours();
    void doubleClickAction();
    void unnumberedRowsFollowData();
    void columnHiddenBetweenShown();
    void readOnlyCells_data();
    void readOnlyCells();
    void choicesPerCellAndRow();
    void typingLimitAndSignals();
    void headerHintsAndColours();
    void numberClickSelectsRow();
    void cellDoubleClick();
    void bulkRows();
    void heldChanges();
    void typedListItems_data();
    void typedListItems();
    void tabAmongTypingCells();
    void keysOnCellsWithoutTyping();
    void ctrlTabLeavesTheGrid();
    void focusFirstCell();
    void fittedColumns();
    void userSizedColumns();
    void currentCellShowsTheFocus();
    void openEditorFramed();
};

void TestRuleGrid::layout()
{
    TRuleGrid g;
    setup_plain(g);
    QCOMPARE(g.Row_Count(), 5);
    QCOMPARE(g.Col_Count(), 4);
    QCOMPARE(g.Num_Hidden_Columns(), 2);
    QCOMPARE(g.Last_Column(), 5);
    QCOMPARE(g.columnCount(), 6);
    QVERIFY(!g.isColumnHidden(3));
    QVERIFY(g.isColumnHidden(4) && g.isColumnHidden(5));
    QCOMPARE(g.Cells(2, 0), QString("Name"));
    check_numbers(g);
    if (QTest::currentTestFailed())
        return;
    g.Set_Cells(0, 2, "x"); // the numbers cannot be overwritten
    check_numbers(g);
    QVERIFY(!(g.model()->flags(g.model()->index(0, 0)) & Qt::ItemIsEditable));
}

void TestRuleGrid::deleteAndInsert_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("enables");
    QTest::newRow("delete middle") << "delete" << 2 << QStringList{"A", "C", "D", ""} << QStringList{"N", "N", "N", ""};
    QTest::newRow("delete last") << "delete" << 4 << QStringList{"A", "B", "C", ""} << QStringList{"N", "N", "N", ""};
    QTest::newRow("insert enabled") << "insert+" << 2 << QStringList{"A", "", "B", "C"}
                                    << QStringList{"N", "Y", "N", "N"};
    QTest::newRow("insert disabled") << "insert-" << 1 << QStringList{"", "A", "B", "C"}
                                     << QStringList{"", "N", "N", "N"};
    QTest::newRow("insert last") << "insert+" << 4 << QStringList{"A", "B", "C", ""} << QStringList{"N", "N", "N", "Y"};
}

void TestRuleGrid::deleteAndInsert()
{
    QFETCH(QString, op);
    QFETCH(int, row);
    QFETCH(QStringList, names);
    QFETCH(QStringList, enables);
    TRuleGrid g;
    setup_plain(g);
    const QStringList letters = {"A", "B", "C", "D"};
    for (int r = 1; r <= 4; ++r)
        fill(g, r, letters[r - 1]);
    if (op == "delete")
        Grid_Delete_Row(row, &g);
    else
        Grid_Insert_Row(row, &g, op == "insert+");
    QCOMPARE(::names(g), names);
    QStringList en;
    for (int r = 1; r <= 4; ++r) {
        en << g.Cells(1, r);
        QCOMPARE(g.Is_Checked(1, r), g.Cells(1, r) == "Y");
        // Hidden columns travel with their row, and empty rows are empty.
        const QString x = names[r - 1];
        const QStringList expected =
                x.isEmpty() ? QStringList{en.last(), "", "", "", ""} : QStringList{"N", x, x + "v", x + "h1", x + "h2"};
        QCOMPARE(row_cells(g, r), expected);
    }
    QCOMPARE(en, enables);
    check_numbers(g);
}

void TestRuleGrid::copyPaste_data()
{
    QTest::addColumn<bool>("copied");
    QTest::addColumn<QStringList>("target"); // columns 1..5 of row 4 before the paste
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("pasted");
    const QString ask = Default_Text(1500);
    QTest::newRow("not copied") << false << QStringList{"", "", "", "", ""} << int(Msg_Yes)
                                << QStringList{Default_Text(1502)} << false;
    QTest::newRow("free row") << true << QStringList{"", "", "", "", ""} << int(Msg_No) << QStringList{} << true;
    QTest::newRow("only enable and blanks")
            << true << QStringList{"Y", "  ", "", "", " "} << int(Msg_No) << QStringList{} << true;
    QTest::newRow("used, yes") << true << QStringList{"", "", "x", "", ""} << int(Msg_Yes) << QStringList{ask} << true;
    QTest::newRow("used in hidden column, no")
            << true << QStringList{"", "", "", "", "h"} << int(Msg_No) << QStringList{ask} << false;
}

void TestRuleGrid::copyPaste()
{
    QFETCH(bool, copied);
    QFETCH(QStringList, target);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, pasted);
    TRuleGrid g;
    setup_plain(g);
    fill(g, 1, "A");
    g.Set_Cells(1, 1, "Y");
    for (int c = 1; c <= 5; ++c)
        g.Set_Cells(c, 4, target[c - 1]);
    Grid_Copy_Row(&g, 1);
    QCOMPARE(Row_Clipboard, (QStringList{"Y", "A", "Av", "Ah1", "Ah2"}));
    MessageRecorder rec(answer);
    Grid_Paste_Row(&g, 4, copied);
    QCOMPARE(rec.texts(), messages);
    QCOMPARE(row_cells(g, 4), pasted ? row_cells(g, 1) : target);
    QVERIFY(g.Is_Checked(1, 4) == (pasted || target[0] == "Y"));
    // The clipboard survives a paste.
    QCOMPARE(Row_Clipboard.size(), 5);
}

void TestRuleGrid::pasteAcrossTables()
{
    TRuleGrid a;
    setup_plain(a);
    fill(a, 2, "B");
    TRuleGrid same;
    same.Setup(3, {"x", "y", "z", "w"}, 1); // 5 data columns too
    TRuleGrid other;
    other.Setup(3, {"x", "y"}, 2); // 4 data columns
    Grid_Copy_Row(&a, 2);

    MessageRecorder rec;
    Grid_Paste_Row(&same, 3, true);
    QCOMPARE(rec.texts(), QStringList());
    QCOMPARE(row_cells(same, 3), row_cells(a, 2));

    Grid_Paste_Row(&other, 1, true);
    QCOMPARE(rec.texts(), QStringList{Default_Text(1501)});
    QCOMPARE(row_cells(other, 1), (QStringList{"", "", "", ""}));
}

void TestRuleGrid::checkBoxRows()
{
    // A check-box table: column 1 and column 3 are check-box cells, 2 and 4 text.
    TRuleGrid g;
    g.Setup(3, {"On", "Name", "Log"}, 1);
    for (int r = 1; r <= 3; ++r) {
        g.Add_Check_Box(1, r);
        g.Add_Check_Box(3, r);
        g.Set_Cells(2, r, QString("n%1").arg(r));
        g.Set_Cells(4, r, QString("h%1").arg(r));
        g.Set_Cells(3, r, "label"); // the text beside a box stays put
    }
    g.Set_Checked(1, 1, true);
    g.Set_Checked(3, 2, true);

    Grid_Insert_Row_CB(1, &g, true);
    QCOMPARE(names(g), (QStringList{"", "n1", "n2"}));
    QCOMPARE(g.Cells(4, 1), QString());
    QCOMPARE(g.Cells(4, 3), QString("h2"));
    QVERIFY(g.Is_Checked(1, 1) && !g.Is_Checked(3, 1));
    QVERIFY(g.Is_Checked(1, 2) && !g.Is_Checked(3, 2));
    QVERIFY(!g.Is_Checked(1, 3) && g.Is_Checked(3, 3));
    QCOMPARE(g.Cells(3, 1), QString("label"));

    Grid_Delete_Row_CB(1, &g, false);
    QCOMPARE(names(g), (QStringList{"n1", "n2", ""}));
    QVERIFY(g.Is_Checked(1, 1) && g.Is_Checked(3, 2));
    QVERIFY(!g.Is_Checked(1, 3) && !g.Is_Checked(3, 3));
    Grid_Delete_Row_CB(3, &g, true);
    QVERIFY(g.Is_Checked(1, 3));
    check_numbers(g);
}

void TestRuleGrid::checkBoxPaste()
{
    TRuleGrid g;
    g.Setup(3, {"On", "Name", "Log"}, 1);
    for (int r = 1; r <= 3; ++r) {
        g.Add_Check_Box(1, r);
        g.Add_Check_Box(3, r);
    }
    g.Set_Checked(1, 1, true);
    g.Set_Cells(2, 1, "n1");
    g.Set_Cells(4, 1, "h1");
    Grid_Copy_Row_CB(&g, 1);
    QCOMPARE(Row_Clipboard, (QStringList{"Y", "n1", "N", "h1"}));
    QCOMPARE(Row_Clipboard_CheckBox, (QVector<bool>{true, false, true, false}));

    MessageRecorder rec(Msg_No);
    g.Set_Checked(3, 2, true); // boxes do not make a row used
    Grid_Paste_Row_CB(&g, 2, true);
    QCOMPARE(rec.texts(), QStringList());
    QVERIFY(g.Is_Checked(1, 2) && !g.Is_Checked(3, 2));
    QCOMPARE(g.Cells(2, 2), QString("n1"));
    QCOMPARE(g.Cells(4, 2), QString("h1"));

    g.Set_Cells(4, 3, " "); // blanks count as used here
    Grid_Paste_Row_CB(&g, 3, true);
    QCOMPARE(rec.texts(), QStringList{Default_Text(1500)});
    QCOMPARE(g.Cells(2, 3), QString());
    rec.clear();
    Grid_Paste_Row_CB(&g, 3, false);
    QCOMPARE(rec.texts(), QStringList{Default_Text(1502)});
}

void TestRuleGrid::plainCopyClearsCheckBoxFlags()
{
    TRuleGrid cb;
    cb.Setup(2, {"On", "Name"}, 0);
    cb.Add_Check_Box(1, 1);
    cb.Add_Check_Box(1, 2);
    cb.Set_Checked(1, 2, true);
    Grid_Copy_Row_CB(&cb, 1);

    TRuleGrid plain;
    plain.Setup(2, {"Mode", "Name"}, 0);
    plain.Set_Cells(1, 1, "Y"); // plain text "Y" in a text column
    plain.Set_Cells(2, 1, "p");
    Grid_Copy_Row(&plain, 1);
    QCOMPARE(Row_Clipboard_CheckBox, (QVector<bool>{false, false}));

    MessageRecorder rec(Msg_Yes);
    Grid_Paste_Row_CB(&cb, 2, true);
    // The entry goes to the cell's text, the box keeps its state.
    QCOMPARE(cb.Cells(1, 2), QString("Y"));
    QVERIFY(cb.Is_Checked(1, 2));
    QCOMPARE(cb.Cells(2, 2), QString("p"));
}

void TestRuleGrid::enterJump_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<QPoint>("from"); // (col, row)
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("keyAfter");
    QTest::newRow("next column") << true << QPoint(1, 2) << QPoint(2, 2) << 0;
    QTest::newRow("last visible column") << true << QPoint(3, 2) << QPoint(1, 3) << 0;
    QTest::newRow("last cell wraps") << true << QPoint(3, 4) << QPoint(1, 1) << 0;
    QTest::newRow("option off") << false << QPoint(1, 2) << QPoint(1, 2) << 13;
}

void TestRuleGrid::enterJump()
{
    QFETCH(bool, option);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, keyAfter);
    TRuleGrid g;
    setup_plain(g);
    Enable_Jump_Field_Tables = option;
    g.Set_Current(from.x(), from.y());
    int key = 13;
    Grid_KeyPress_Jump(&g, key);
    QCOMPARE(key, keyAfter);
    QCOMPARE(QPoint(g.Col(), g.Row()), to);

    key = 'a';
    Grid_KeyPress_Jump(&g, key);
    QCOMPARE(key, int('a'));
    QCOMPARE(QPoint(g.Col(), g.Row()), to);
}

void TestRuleGrid::enterJumpThroughWidget()
{
    TRuleGrid g;
    setup_plain(g);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    Enable_Jump_Field_Tables = true;
    g.Set_Current(3, 4);
    QTest::keyClick(&g, Qt::Key_Return);
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(1, 1));
    QVERIFY(!g.findChild<QLineEdit *>()); // Enter did not start editing
}

void TestRuleGrid::headerDoubleClick()
{
    TRuleGrid g;
    setup_plain(g);
    g.Set_Cells(2, 1, QString(60, 'W'));
    g.setColumnWidth(2, 30);
    const int narrow = g.columnWidth(2);
    Grid_DblClick_AutoSize(&g, 0, 2);
    QCOMPARE(g.columnWidth(2), narrow); // option off
    Double_Click_Auto_Size = true;
    Grid_DblClick_AutoSize(&g, 1, 2);
    QCOMPARE(g.columnWidth(2), narrow); // a data row never resizes
    Grid_DblClick_AutoSize(&g, 0, 2);
    QVERIFY(g.columnWidth(2) > 100);

    // The grid's own double-click events reach the routine.
    g.setColumnWidth(2, 30);
    emit g.doubleClicked(g.model()->index(0, 2));
    QCOMPARE(g.columnWidth(2), narrow);
    emit g.horizontalHeader()->sectionDoubleClicked(2);
    QVERIFY(g.columnWidth(2) > 100);
}

void TestRuleGrid::editorsAndColours()
{
    TRuleGrid g;
    setup_plain(g);
    g.Set_Combo_Column(3, {"Coil", "Register"});
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.Set_Cells(3, 1, "Register");
    g.Set_Current(3, 1);
    g.edit(g.model()->index(0, 3));
    auto *box = g.findChild<QComboBox *>();
    QVERIFY(box);
    QCOMPARE(box->currentText(), QString("Register"));
    box->setCurrentIndex(0);
    g.Set_Current(1, 2); // leaving the cell commits the editor
    QTRY_COMPARE(g.Cells(3, 1), QString("Coil"));

    // A click on a check column's box changes its "Y"/"N" text.
    const QPoint centre = g.visualRect(g.model()->index(1, 1)).center();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(g.Cells(1, 2), QString("Y"));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(g.Cells(1, 2), QString("N"));

    g.Set_Cell_Color(2, 3, QColor(255, 0, 0));
    QCOMPARE(g.Cell_Color(2, 3), QColor(255, 0, 0));
    QCOMPARE(g.Cell_Color(2, 2), QColor());
}

// A column whose double click is the form's action opens no editor on a
// double click; other columns do, and every double click is told.
void TestRuleGrid::doubleClickAction()
{
    TRuleGrid g;
    setup_plain(g);
    g.Set_Double_Click_Action(2);
    QVERIFY(g.Has_Double_Click_Action(2));
    QVERIFY(!g.Has_Double_Click_Action(3));
    QSignalSpy dbl(&g, &TRuleGrid::Cell_Double_Clicked);
    const auto editing = [&g] {
        for (QLineEdit *e : g.findChildren<QLineEdit *>())
            if (e->isVisible())
                return true;
        return false;
    };
    // A double click as a widget gets it: press, release, double click, release.
    const auto dclick = [&g](int col, int row) {
        const QPoint at = g.visualRect(g.model()->index(row - 1, col)).center();
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, at);
    };
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.Set_Current(2, 2);
    dclick(2, 2);
    QCOMPARE(dbl.size(), 1);
    QCOMPARE(dbl.at(0), (QList<QVariant>{2, 2}));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QVERIFY(!editing());
    // Typing still edits the cell.
    QTest::keyClicks(&g, "7");
    QTRY_VERIFY(editing());
    g.Set_Current(1, 1);
    QTRY_COMPARE(g.Cells(2, 2), QString("7"));
    dclick(3, 3);
    QCOMPARE(dbl.size(), 2);
    QTRY_VERIFY(editing());
    // Setup drops the setting.
    setup_plain(g);
    QVERIFY(!g.Has_Double_Click_Action(2));
}

void TestRuleGrid::unnumberedRowsFollowData()
{
    TRuleGrid g;
    g.Setup_Unnumbered(0, {"Enable", "Index", "Name"});
    QVERIFY(!g.Is_Numbered());
    QCOMPARE(g.Row_Count(), 1); // the header only
    QCOMPARE(g.Last_Column(), 2);
    g.Set_Check_Column(0);
    g.Set_Data_Rows(3);
    for (int r = 1; r <= 3; ++r) {
        g.Set_Cells(0, r, r == 2 ? "Y" : "N");
        g.Set_Cells(1, r, QString::number(r));
    }
    QCOMPARE(g.Cells(1, 0), QString("Index"));
    QCOMPARE(g.Cells(1, 2), QString("2")); // column 0 holds data, not numbers
    QVERIFY(g.Is_Checked(0, 2) && !g.Is_Checked(0, 1));
    g.Set_Read_Only(1, 3, true);
    g.Set_Data_Rows(2); // cut: rows that stay keep their cells
    QCOMPARE(g.Row_Count(), 3);
    QCOMPARE(g.Cells(1, 2), QString("2"));
    QCOMPARE(g.Cells(1, 3), QString());
    g.Set_Data_Rows(4); // grown rows are empty and keep no old setting
    QCOMPARE(g.Cells(1, 3), QString());
    QVERIFY(!g.Is_Read_Only(1, 3));
    QCOMPARE(g.Cells(1, 1), QString("1"));
    QCOMPARE(g.model()->rowCount(), 4);
}

void TestRuleGrid::columnHiddenBetweenShown()
{
    // 23 columns without numbers, column 15 hidden between shown columns.
    TRuleGrid g;
    QStringList headers;
    for (int c = 0; c < 23; ++c)
        headers << QString("h%1").arg(c);
    g.Setup_Unnumbered(2, headers);
    g.Set_Column_Hidden(15, true);
    QVERIFY(g.Is_Column_Hidden(15) && !g.Is_Column_Hidden(14) && !g.Is_Column_Hidden(16));
    g.Set_Cells(15, 1, "hidden text");
    QCOMPARE(g.Cells(15, 1), QString("hidden text")); // addressed by its model index
    Enable_Jump_Field_Tables = true;
    g.Set_Current(14, 1);
    int key = 13;
    Grid_KeyPress_Jump(&g, key);
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(16, 1));
    g.Set_Current(22, 2);
    key = 13;
    Grid_KeyPress_Jump(&g, key);
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(0, 1));

    // A numbered table hiding its column 2 of 4: the row routines still move it.
    TRuleGrid t;
    t.Setup(3, {"Enable", "Topic", "Name"});
    t.Set_Check_Column(1);
    t.Set_Column_Hidden(2, true);
    t.Set_Cells(2, 1, "t1");
    t.Set_Cells(3, 1, "n1");
    Grid_Insert_Row(1, &t, true);
    QCOMPARE(row_cells(t, 2), (QStringList{"", "t1", "n1"}));
    Grid_Copy_Row(&t, 2);
    QCOMPARE(Row_Clipboard, (QStringList{"", "t1", "n1"}));
    t.Set_Current(1, 1);
    key = 13;
    Grid_KeyPress_Jump(&t, key);
    QCOMPARE(QPoint(t.Col(), t.Row()), QPoint(3, 1)); // over the hidden column
}

void TestRuleGrid::readOnlyCells_data()
{
    QTest::addColumn<bool>("column"); // column setting
    QTest::addColumn<int>("cell");    // -1 none, 0 editable, 1 read-only
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("column only") << true << -1 << true;
    QTest::newRow("cell opens a read-only column") << true << 0 << false;
    QTest::newRow("cell locks an open column") << false << 1 << true;
    QTest::newRow("nothing set") << false << -1 << false;
}

void TestRuleGrid::readOnlyCells()
{
    QFETCH(bool, column);
    QFETCH(int, cell);
    QFETCH(bool, readOnly);
    TRuleGrid g;
    setup_plain(g);
    g.Set_Read_Only_Column(2, column);
    g.Set_Read_Only_Column(1, column);
    if (cell >= 0) {
        g.Set_Read_Only(2, 2, cell == 1);
        g.Set_Read_Only(1, 2, cell == 1);
    }
    QCOMPARE(g.Is_Read_Only(2, 2), readOnly);
    const QModelIndex text = g.model()->index(1, 2);
    const QModelIndex box = g.model()->index(1, 1);
    QCOMPARE(bool(g.model()->flags(text) & Qt::ItemIsEditable), !readOnly);
    QCOMPARE(bool(g.model()->flags(box) & Qt::ItemIsUserCheckable), !readOnly);
    // The user's edit and click pass only where the cell is editable.
    g.model()->setData(text, "typed", Qt::EditRole);
    QCOMPARE(g.Cells(2, 2), readOnly ? QString() : QString("typed"));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(box).center());
    QCOMPARE(g.Cells(1, 2), readOnly ? QString() : QString("Y"));
    // A column setting drops the cell settings of its column.
    g.Set_Read_Only_Column(2, true);
    QVERIFY(g.Is_Read_Only(2, 2));
    QVERIFY(g.Is_Read_Only(0, 1)); // the numbers
}

void TestRuleGrid::choicesPerCellAndRow()
{
    TRuleGrid g;
    setup_plain(g);
    g.Set_Combo_Items_By_Row(2, [](int row) {
        return QStringList{QString("r%1a").arg(row), QString("r%1b").arg(row)};
    });
    g.Set_Cell_Combo(3, 2, {"x", "y"}, true);
    QCOMPARE(g.Combo_Items(2, 3), (QStringList{"r3a", "r3b"}));
    QCOMPARE(g.Combo_Items(3, 2), (QStringList{"x", "y"}));
    QVERIFY(!g.Has_Combo(3, 1)); // other cells of the column edit as text
    g.Clear_Cell_Combo(3, 2);
    QVERIFY(!g.Has_Combo(3, 2));
    g.Set_Cell_Combo(3, 2, {"x", "y"}, true);

    QSignalSpy changed(&g, &TRuleGrid::Combo_Changed);
    QSignalSpy edited(&g, &TRuleGrid::Cell_Edited);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.Set_Current(2, 3);
    g.edit(g.model()->index(2, 2));
    auto *box = g.findChild<QComboBox *>();
    QVERIFY(box);
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(1), QString("r3b"));
    QVERIFY(!box->isEditable());
    box->setCurrentIndex(1);
    g.Set_Current(1, 1);
    QTRY_COMPARE(g.Cells(2, 3), QString("r3b"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0), (QList<QVariant>{2, 3, 1}));
    QCOMPARE(edited.size(), 1);

    // An editable list takes typed text too.
    g.Set_Current(3, 2);
    g.edit(g.model()->index(1, 3));
    QTRY_VERIFY(g.findChild<QComboBox *>() && g.findChild<QComboBox *>()->isEditable());
    g.findChild<QComboBox *>()->setEditText("free");
    g.Set_Current(1, 1);
    QTRY_COMPARE(g.Cells(3, 2), QString("free"));
    QCOMPARE(changed.last(), (QList<QVariant>{3, 2, -1}));
}

void TestRuleGrid::typingLimitAndSignals()
{
    TRuleGrid g;
    setup_plain(g);
    g.Set_Max_Length(2, 5);
    QSignalSpy typing(&g, &TRuleGrid::Cell_Typing);
    QSignalSpy edited(&g, &TRuleGrid::Cell_Edited);
    QSignalSpy clicked(&g, &TRuleGrid::Check_Clicked);
    g.Set_Cells(2, 1, "code"); // setting from code is not an edit
    g.Set_Checked(1, 1, true);
    QCOMPARE(edited.size(), 0);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.Set_Current(2, 2);
    g.edit(g.model()->index(1, 2));
    QLineEdit *line = nullptr;
    QTRY_VERIFY((line = g.findChild<QLineEdit *>()));
    QCOMPARE(line->maxLength(), 5);
    QTest::keyClicks(line, "1234567");
    QCOMPARE(line->text(), QString("12345"));
    QCOMPARE(typing.size(), 5);
    QCOMPARE(typing.last(), (QList<QVariant>{2, 2, "12345"}));
    g.Set_Current(1, 1);
    QTRY_COMPARE(g.Cells(2, 2), QString("12345"));
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited.at(0), (QList<QVariant>{2, 2}));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(2, 1)).center());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0), (QList<QVariant>{1, 3, true}));
    QCOMPARE(g.Cells(1, 3), QString("Y"));
}

void TestRuleGrid::headerHintsAndColours()
{
    TRuleGrid g;
    setup_plain(g);
    g.Set_Header_Hints({"h1", "h2", "h3"});
    auto hint = [&g](int c) { return g.model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(); };
    QCOMPARE(hint(0), QString());
    QCOMPARE(hint(1), QString("h1"));
    QCOMPARE(hint(3), QString("h3"));
    QCOMPARE(hint(4), QString());
    TRuleGrid u;
    u.Setup_Unnumbered(1, {"a", "b"});
    u.Set_Header_Hints({"first", "second"});
    QCOMPARE(u.Header_Hint(0), QString("first"));

    g.Set_Column_Color(2, QColor(224, 250, 254));
    g.Set_Cell_Color(2, 3, QColor(1, 2, 3));
    auto bg = [&g](int c, int r) {
        return g.model()->data(g.model()->index(r - 1, c), Qt::BackgroundRole).value<QBrush>().color();
    };
    QCOMPARE(bg(2, 1), QColor(224, 250, 254));
    QCOMPARE(bg(2, 3), QColor(1, 2, 3)); // the cell's own colour wins
    QCOMPARE(g.Cell_Color(2, 1), QColor());
    g.Set_Cell_Color(2, 3, QColor());
    QCOMPARE(bg(2, 3), QColor(224, 250, 254));
    g.Set_Column_Alignment(2, Qt::AlignCenter);
    QCOMPARE(g.model()->data(g.model()->index(0, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
}

void TestRuleGrid::numberClickSelectsRow()
{
    TRuleGrid g;
    setup_plain(g);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(2, 0)).center());
    QCOMPARE(g.Row(), 3);
    for (int c = 1; c <= 3; ++c)
        QVERIFY(g.selectionModel()->isSelected(g.model()->index(2, c)));
    QVERIFY(!g.selectionModel()->isSelected(g.model()->index(1, 2)));
}

void TestRuleGrid::cellDoubleClick()
{
    TRuleGrid g;
    g.Setup_Unnumbered(3, {"Vendor", "File"});
    g.Set_Read_Only_Column(0);
    g.Set_Read_Only_Column(1);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QSignalSpy spy(&g, &TRuleGrid::Cell_Double_Clicked);
    // A double click comes after the press of its first click.
    const QPoint at = g.visualRect(g.model()->index(2, 1)).center();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(spy.at(0).at(1).toInt(), 3);
}

void TestRuleGrid::bulkRows()
{
    TRuleGrid g;
    g.Setup(1024, {"Enable", "Name"}, 1);
    g.Set_Check_Column(1);
    g.Fill_Column(1, "Y");
    QCOMPARE(g.Cells(1, 1024), QString("Y"));
    TRule_Rows rows = g.Rows();
    QCOMPARE(rows.size(), 1024);
    QCOMPARE(rows[0], (QStringList{"1", "Y", "", ""}));
    rows[9][2] = "ten";
    rows[9][3] = "hidden";
    rows[10] = QStringList{"x"}; // missing cells empty the row
    g.Set_Rows(rows);
    QCOMPARE(g.Cells(2, 10), QString("ten"));
    QCOMPARE(g.Cells(3, 10), QString("hidden"));
    QCOMPARE(g.Cells(1, 11), QString());
    QCOMPARE(g.Cells(0, 11), QString("11"));
    g.Clear_Cells();
    QCOMPARE(g.Cells(1, 1), QString());
    QCOMPARE(g.Cells(0, 1024), QString("1024"));
    QVERIFY(g.Is_Check_Column(1)); // settings stay
}

// Filling under Hold_Changes: the view hears once, after the last release,
// and the cells hold what was set.
void TestRuleGrid::heldChanges()
{
    TRuleGrid g;
    setup_plain(g);
    QSignalSpy spy(g.model(), &QAbstractItemModel::dataChanged);
    g.Hold_Changes();
    g.Hold_Changes();
    fill(g, 2, "b");
    g.Set_Cell_Color(2, 2, Qt::red);
    g.Set_Read_Only(3, 2, true);
    g.Release_Changes();
    QCOMPARE(spy.count(), 0);
    g.Release_Changes();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toModelIndex(), g.model()->index(0, 0));
    QCOMPARE(spy.at(0).at(1).toModelIndex(), g.model()->index(3, g.columnCount() - 1));
    QCOMPARE(row_cells(g, 2), QStringList({"N", "b", "bv", "bh1", "bh2"}));
    QCOMPARE(g.Cell_Color(2, 2), QColor(Qt::red));
    QVERIFY(g.Is_Read_Only(3, 2));
    // Nothing changed while held: no signal; a release too many does nothing.
    g.Hold_Changes();
    g.Release_Changes();
    g.Release_Changes();
    QCOMPARE(spy.count(), 1);
    g.Set_Cells(2, 1, "a");
    QCOMPARE(spy.count(), 2);
}

void TestRuleGrid::typedListItems_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys"); // "\b": Backspace
    QTest::addColumn<QString>("result");
    QTest::newRow("a letter keeps the first item it begins") << "Analog Input"
                                                             << "A"
                                                             << "Analog Input";
    QTest::newRow("an item with a blank") << ""
                                          << "Binary Input"
                                          << "Binary Input";
    QTest::newRow("case ignored") << ""
                                  << "multi state input"
                                  << "Multi State Input";
    QTest::newRow("the beginning of an item") << "Analog Input"
                                              << "Analog V"
                                              << "Analog Value";
    QTest::newRow("an equal item before a longer one") << ""
                                                       << "Float * 10"
                                                       << "Float * 10";
    QTest::newRow("no item begins with it") << "Binary Input"
                                            << "Analog X"
                                            << "Binary Input";
    QTest::newRow("no item, empty cell") << ""
                                         << "Zed"
                                         << "";
    QTest::newRow("Backspace takes keys back") << ""
                                               << "Bin\b\b\bMul"
                                               << "Multi State Input";
    QTest::newRow("capitals inside") << ""
                                     << "UInt16"
                                     << "UInt16";
    QTest::newRow("capitals, Ctrl and Caps Lock alone") << "Int16"
                                                        << "Multi \x02St\x01\x01"
                                                           "ate V"
                                                        << "Multi State Value";
}

// A list that takes only its items: the typed text picks the item.
void TestRuleGrid::typedListItems()
{
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, result);
    TRuleGrid g;
    setup_plain(g);
    g.Set_Combo_Column(3, {"Analog Input", "Analog Value", "Binary Input", "Multi State Input", "Multi State Value",
                           "Float * 100", "Float * 10", "Int16", "UInt16"});
    g.Set_Cells(3, 2, start);
    QVERIFY(Show_Active(&g));
    g.Set_Current(3, 2);
    g.setFocus();
    // "\b" Backspace, "\x01" Caps Lock, "\x02" Ctrl, each alone.
    for (QChar c : keys) {
        if (c == QLatin1Char('\b'))
            User_Presses(Qt::Key_Backspace);
        else if (c == QChar(1))
            User_Presses(Qt::Key_CapsLock);
        else if (c == QChar(2))
            User_Presses(Qt::Key_Control);
        else
            User_Types(QString(c));
    }
    QVERIFY(g.findChild<QComboBox *>()); // the list opened with the first key
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Return);
    QTRY_VERIFY(!g.findChild<QComboBox *>() || !g.findChild<QComboBox *>()->isVisible());
    QCOMPARE(g.Cells(3, 2), result);
}

namespace {

// Numbered, 4 rows (row 3 hidden): 1 Enable box, 2 text, 3 computed
// (read-only), 4 list, 5 text hidden, 6 text; then a hidden column. Row 2
// has its column 6 read-only.
void setup_typing(TRuleGrid &g)
{
    g.Setup(4, {"Enable", "Name", "Computed", "List", "Hidden", "Note"}, 1);
    g.Set_Check_Column(1);
    g.Set_Read_Only_Column(3);
    g.Set_Combo_Column(4, {"Alpha", "Beta"});
    g.Set_Column_Hidden(5, true);
    g.Set_Row_Hidden(3, true);
    g.Set_Read_Only(6, 2, true);
}

} // namespace

// Tab and Shift+Tab go over the cells that take typing, in reading order
// and round from the last row to row 1: the check box in, the numbers,
// read-only cells, hidden columns and rows out. From an open editor the
// text is kept. A grid in which no other cell takes typing lets Tab go.
void TestRuleGrid::tabAmongTypingCells()
{
    QWidget w;
    TRuleGrid g(&w);
    auto *after = new QLineEdit(&w);
    after->setObjectName("after");
    g.setGeometry(0, 0, 600, 200);
    after->setGeometry(0, 210, 100, 20);
    setup_typing(g);
    QVERIFY(Show_Active(&w));
    g.setFocus();
    const auto at = [&g] { return QPoint(g.Col(), g.Row()); };
    const QList<QPoint> forward{{1, 1}, {2, 1}, {4, 1}, {6, 1}, {1, 2}, {2, 2},
                                {4, 2}, {1, 4}, {2, 4}, {4, 4}, {6, 4}, {1, 1}};
    g.Set_Current(0, 1);
    for (const QPoint &p : forward) {
        User_Presses(Qt::Key_Tab);
        QCOMPARE(at(), p);
    }
    for (int i = forward.size() - 2; i >= 0; --i) {
        User_Presses(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(at(), forward.at(i));
    }
    // From an open editor, Tab and Shift+Tab (both ways a keyboard sends it).
    g.Set_Current(6, 1);
    User_Types("End");
    User_Presses(Qt::Key_Tab);
    QCOMPARE(g.Cells(6, 1), QString("End"));
    QCOMPARE(at(), QPoint(1, 2));
    g.Set_Current(2, 4);
    User_Types("Back");
    User_Presses(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(g.Cells(2, 4), QString("Back"));
    QCOMPARE(at(), QPoint(1, 4));
    QVERIFY(g.hasFocus());
    g.Set_Current(4, 4);
    User_Types("B");
    User_Presses(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(g.Cells(4, 4), QString("Beta"));
    QTRY_COMPARE(at(), QPoint(2, 4));
    User_Presses(Qt::Key_Escape);

    // One cell takes typing: Tab leaves the grid.
    for (int c : {1, 2, 4, 6})
        g.Set_Read_Only_Column(c);
    g.Set_Read_Only(2, 1, false);
    g.Set_Current(2, 1);
    g.setFocus();
    QVERIFY(g.Next_Typing_Cell(g.currentIndex(), true) == g.currentIndex());
    User_Presses(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(after));
}

// A printable key on a cell that takes no typing changes nothing and moves
// nothing; a grid that is read-only throughout (a list to pick from) still
// finds a row by its first letters.
void TestRuleGrid::keysOnCellsWithoutTyping()
{
    TRuleGrid g;
    g.Setup(40, {"Enable", "Name", "Computed"});
    g.Set_Check_Column(1);
    g.Set_Read_Only_Column(3);
    for (int r = 1; r <= 40; ++r) {
        g.Set_Cells(1, r, "N");
        g.Set_Cells(2, r, QString("n%1").arg(r));
        g.Set_Cells(3, r, QString::number(r % 10));
    }
    QVERIFY(Show_Active(&g));
    g.setFocus();
    const TRule_Rows before = g.Rows();
    for (int col : {0, 3}) {
        g.Set_Current(col, 5);
        User_Types("12 x7");
        QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(col, 5));
        QCOMPARE(g.Rows(), before);
        QVERIFY(!g.findChild<QLineEdit *>());
    }
    // The blank on a check box of its own still ticks it.
    g.Set_Current(1, 5);
    User_Types(" ");
    QCOMPARE(g.Cells(1, 5), QString("Y"));

    TRuleGrid pick;
    pick.Setup_Unnumbered(3, {"Vendor"});
    pick.Set_Read_Only_Column(0);
    for (int r = 1; r <= 3; ++r)
        pick.Set_Cells(0, r, QStringList{"Alpha", "Beta", "Gamma"}.at(r - 1));
    QVERIFY(!pick.Any_Cell_Takes_Typing());
    QVERIFY(Show_Active(&pick));
    pick.setFocus();
    pick.Set_Current(0, 1);
    User_Types("g");
    QCOMPARE(pick.Row(), 3);
}

// Ctrl+Tab and Ctrl+Shift+Tab go to the next and the previous control past
// the grid, from the grid or from its open editor (whose text is kept).
void TestRuleGrid::ctrlTabLeavesTheGrid()
{
    QWidget w;
    auto *before = new QLineEdit(&w);
    TRuleGrid g(&w);
    auto *after = new QLineEdit(&w);
    before->setGeometry(0, 0, 100, 20);
    g.setGeometry(0, 30, 600, 200);
    after->setGeometry(0, 240, 100, 20);
    setup_typing(g);
    QVERIFY(Show_Active(&w));
    g.Set_Current(2, 1);
    g.setFocus();
    User_Presses(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(after));
    g.setFocus();
    User_Presses(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(before));
    g.setFocus();
    User_Types("Kept");
    QVERIFY(g.isAncestorOf(QApplication::focusWidget()));
    User_Presses(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(after));
    QCOMPARE(g.Cells(2, 1), QString("Kept"));
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(2, 1));
}

// Row 1 at the first column that takes typed text: not the numbers, not a
// check box, not a read-only or hidden column.
void TestRuleGrid::focusFirstCell()
{
    TRuleGrid g;
    g.Setup(3, {"Enable", "Position", "Hidden", "Name"});
    g.Set_Check_Column(1);
    g.Set_Read_Only_Column(2);
    g.Set_Column_Hidden(3, true);
    QCOMPARE(g.First_Editable_Column(1), 4);
    g.Set_Read_Only(4, 1, true);
    QCOMPARE(g.First_Editable_Column(1), 1); // none takes text: the first shown
    QCOMPARE(g.First_Editable_Column(2), 4);
    g.Set_Read_Only(4, 1, false);
    QVERIFY(Show_Active(&g));
    g.clearFocus();
    g.Set_Current(1, 3);
    g.Focus_First_Cell();
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(4, 1));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&g));
}

namespace {

int sum_shown(const TRuleGrid &g)
{
    int sum = 0;
    for (int c = 0; c < g.columnCount(); ++c)
        if (!g.isColumnHidden(c))
            sum += g.columnWidth(c);
    return sum;
}

// A grid whose columns are made for a header, a list, a typing limit, a
// sample, a check box and free text laid out 120 wide.
void setup_sized(TRuleGrid &g)
{
    g.Setup(20, {"Enable", "A header longer than its texts", "List", "Limited", "Sample", "Free"}, 1);
    g.Set_Check_Column(1);
    g.Set_Combo_Column(3, {"x", "A longer item of the list"});
    g.Set_Max_Length(4, 12);
    g.Set_Column_Sample(5, Grid_Sample_IPv4);
    g.setColumnWidth(6, 120);
    g.Set_Auto_Fit(true);
}

} // namespace

// The columns hold their headers and what they are made for, the layout's
// width at the least, and fill the table; the spare width goes to the last
// text column. Narrower than that, the table scrolls: no column gives up
// what it holds in any case.
void TestRuleGrid::fittedColumns()
{
    TRuleGrid g;
    setup_sized(g);
    const QFontMetrics fm = g.fontMetrics();
    QCOMPARE(g.Layout_Width(6), 120);
    QCOMPARE(g.Layout_Width(2), 0); // left at the grid's own width
    g.resize(1200, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QCOMPARE(sum_shown(g), g.viewport()->width());
    QVERIFY(g.columnWidth(3) >= fm.horizontalAdvance("A longer item of the list") + 4);
    QVERIFY(g.columnWidth(4) >= fm.horizontalAdvance(QString(12, 'W')) + 4);
    QVERIFY(g.columnWidth(5) >= fm.horizontalAdvance("255.255.255.255") + 4);
    QVERIFY(g.columnWidth(5) < fm.horizontalAdvance(QString(15, 'W'))); // the sample, not a limit
    QVERIFY(g.columnWidth(6) > 120);
    QVERIFY(g.isColumnHidden(7));
    int wide[7], floor[7], floors = 0;
    for (int c = 0; c < 7; ++c) {
        wide[c] = g.columnWidth(c);
        floor[c] = qMax(g.Layout_Width(c), qMax(g.Header_Width_Need(c), g.Content_Width_Need(c)));
        floors += floor[c];
        QVERIFY(wide[c] >= floor[c]);
    }
    QCOMPARE(floor[6], 120);

    // Narrower than the columns hold: every column keeps its floor, the
    // table scrolls.
    g.resize(g.width() - g.viewport()->width() + floors - 60, 300);
    QTRY_VERIFY(g.horizontalScrollBar()->isVisible());
    for (int c = 0; c < 7; ++c)
        QCOMPARE(g.columnWidth(c), floor[c]);
    // Back to the first width: the first widths again.
    g.resize(1200, 300);
    for (int c = 0; c < 7; ++c)
        QTRY_COMPARE(g.columnWidth(c), wide[c]);

    // A text held when the columns are fitted counts as what the column is
    // made for; one set after it counts from the next fitting.
    const QString held = "A text held in the limited column, longer than its limit";
    g.Set_Cells(4, 7, held);
    QCOMPARE(g.columnWidth(4), wide[4]);
    g.Fit_Columns();
    QVERIFY(g.columnWidth(4) >= fm.horizontalAdvance(held) + 4);
    QVERIFY(g.Content_Width_Need(4) >= fm.horizontalAdvance(held) + 4);
    QCOMPARE(sum_shown(g), g.viewport()->width());

    // Held texts that the room does not hold: they share the width the
    // floors leave, the shorter whole first, the last text column's last;
    // the longest is cut short. No other column gives up its floor.
    const QString longest = QString(300, 'x');
    const QString last = "A text of the last column, wider than its layout";
    g.Set_Cells(2, 3, longest);
    g.Set_Cells(6, 5, last);
    g.Fit_Columns();
    QCOMPARE(sum_shown(g), g.viewport()->width());
    QTRY_VERIFY(!g.horizontalScrollBar()->isVisible());
    QVERIFY(g.columnWidth(4) >= fm.horizontalAdvance(held) + 4);
    QVERIFY(g.columnWidth(2) > floor[2]);
    QVERIFY(g.columnWidth(2) < fm.horizontalAdvance(longest));
    QCOMPARE(g.columnWidth(6), floor[6]);
    for (int c : {0, 1, 3, 5})
        QCOMPARE(g.columnWidth(c), floor[c]);
    // With less room, the shares shrink evenly; the floors stay.
    const int room = g.viewport()->width() - floors;
    g.resize(g.width() - room + 80, 300);
    QTRY_COMPARE(sum_shown(g), g.viewport()->width());
    QCOMPARE(g.columnWidth(2) - floor[2], 40);
    QCOMPARE(g.columnWidth(4) - floor[4], 40);
    for (int c : {0, 1, 3, 5, 6})
        QCOMPARE(g.columnWidth(c), floor[c]);

    g.Set_Cells(2, 3, QString());
    g.Set_Cells(4, 7, QString());
    g.Set_Cells(6, 5, QString());
    g.resize(1200, 300);
    g.Fit_Columns();
    for (int c = 0; c < 7; ++c)
        QCOMPARE(g.columnWidth(c), wide[c]);
}

// A column the user sizes keeps its width when the table's width changes;
// Fit_Columns (each showing of an editor) fits them all again.
void TestRuleGrid::userSizedColumns()
{
    TRuleGrid g;
    setup_sized(g);
    g.resize(1000, 300);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const int fitted = g.columnWidth(2);
    Drag_Column_Edge(&g, 2, 50);
    QCOMPARE(g.columnWidth(2), fitted + 50);
    g.resize(1100, 300);
    QTest::qWait(20);
    QCOMPARE(g.columnWidth(2), fitted + 50);
    g.Fit_Columns();
    QCOMPARE(sum_shown(g), g.viewport()->width());
    QCOMPARE(g.columnWidth(2), fitted);
}

// In a window of two grids the current cell of the grid with the focus is
// drawn in the solid selection colour, that of the other one with a pale
// tint of it over the cell's colour and an outline. The drawing follows the
// focus from grid to grid, into a cell editor and out of the grids.
void TestRuleGrid::currentCellShowsTheFocus()
{
    QWidget w;
    auto *a = new TRuleGrid(&w);
    auto *b = new TRuleGrid(&w);
    auto *button = new QPushButton(QStringLiteral("OK"), &w);
    const QColor cream(0xFE, 0xFA, 0xE0);
    for (TRuleGrid *g : {a, b}) {
        g->Setup(3, {"Name", "Value"});
        g->Set_Column_Color(2, cream);
        g->setColumnWidth(1, 100);
        g->setColumnWidth(2, 100);
    }
    a->setGeometry(0, 0, 300, 110);
    b->setGeometry(0, 120, 300, 110);
    button->setGeometry(0, 240, 80, 24);
    w.resize(320, 280);
    QVERIFY(Show_Active(&w));
    a->Set_Current(1, 2); // an empty white cell
    b->Set_Current(2, 2); // an empty cream one
    a->setFocus(Qt::OtherFocusReason);
    const QColor white = a->palette().color(QPalette::Active, QPalette::Base);
    QVERIFY(a->Shows_Focus() && !b->Shows_Focus());
    QTRY_VERIFY(Current_Cell_Solid(a));
    QTRY_VERIFY(Current_Cell_Pale(b, cream));

    // Ctrl+Tab to the other grid.
    QTest::keyClick(a, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(b));
    QTRY_VERIFY(Current_Cell_Solid(b));
    QTRY_VERIFY(Current_Cell_Pale(a, white));

    // Typing opens the cell's editor: the grid keeps the focus.
    QTest::keyClick(b, Qt::Key_X);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && b->isAncestorOf(editor));
    QVERIFY(b->Shows_Focus());
    QVERIFY(Current_Cell_Pale(a, white));
    // Out of the grids: both pale.
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button));
    QCOMPARE(b->Cells(2, 2), QString("x"));
    QTRY_VERIFY(Current_Cell_Pale(b, cream));
    QVERIFY(Current_Cell_Pale(a, white));
    // Back into a grid by Shift+Tab.
    QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(b));
    QTRY_VERIFY(Current_Cell_Solid(b));
    QVERIFY(Current_Cell_Pale(a, white));
}

// An open cell editor is framed in the focus colour, a line edit on an
// empty cell as a list (an editable one with one frame): the cell being
// typed into shows.
void TestRuleGrid::openEditorFramed()
{
    QWidget w;
    auto *g = new TRuleGrid(&w);
    g->Setup(3, {"Name", "Value", "Kind", "Template"});
    g->Set_Combo_Column(3, {"Int", "Float"});
    g->Set_Combo_Column(4, {"$VALUE$"}, true);
    g->setGeometry(0, 0, 360, 120);
    w.resize(360, 120);
    QVERIFY(Show_Active(&w));
    const QColor mark = Focus_Mark_Color();
    g->Set_Current(1, 1);
    g->setFocus(Qt::OtherFocusReason);
    for (int col : {2, 3, 4}) {
        // Tab onto the empty cell, F2 opens its editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(col, 1));
        QTest::keyClick(g, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && g->isAncestorOf(editor));
        if (qobject_cast<QComboBox *>(editor->parentWidget()))
            editor = editor->parentWidget(); // the text of an editable list
        QVERIFY(col >= 3 ? bool(qobject_cast<QComboBox *>(editor)) : bool(qobject_cast<QLineEdit *>(editor)));
        QCOMPARE(g->Cells(col, 1), QString());
        const QRect r = editor->rect();
        for (const QPoint &p : {QPoint(0, r.center().y()), QPoint(1, r.center().y()), QPoint(r.center().x(), 0),
                                QPoint(r.right(), r.center().y())})
            QTRY_COMPARE(Shown_Pixel(editor, p), mark);
        QVERIFY(Shown_Pixel(editor, QPoint(4, r.center().y())) != mark); // a frame, not a fill
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
    }
}

QTEST_MAIN(TestRuleGrid)
#include "tst_rule_grid.moc"
