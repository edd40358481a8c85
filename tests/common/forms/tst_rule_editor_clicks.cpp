// The rule editors by the mouse: a click on a row's check box makes that
// cell current as a click on any other cell does, so that the row buttons
// then act on the row just ticked; Move Up and Move Down take the current
// cell along with the row; a column the user narrowed keeps its width while
// the pages turn.
#include <QTest>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include "common/forms/rule_editor.h"
#include "common/lang_texts.h"
#include "rule_editor_kinds.h"
#include "support/grid_focus.h"
#include "support/grid_mouse.h"
#include "support/test_env.h"
#include "support/user_keys.h"

#include <memory>

class TestRuleEditorClicks : public QObject {
    Q_OBJECT

    std::unique_ptr<Rule_Editor_Configuration> dir_;

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { dir_ = std::make_unique<Rule_Editor_Configuration>(); }
    void cleanup() { dir_.reset(); }

    void check_click_then_delete_row_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("check"); // the column of the Enable box
        QTest::addColumn<int>("text");  // a column that takes typed text
        QTest::newRow("Modbus RTU master") << int(Modbus_RTU) << 1 << 13;
        QTest::newRow("CAN receive") << int(CAN_Receive) << 1 << 14;
        QTest::newRow("OPC UA server (check-box table)") << int(OPC_UA_Server) << 1 << 12;
    }
    void check_click_then_delete_row()
    {
        QFETCH(int, editor);
        QFETCH(int, check);
        QFETCH(int, text);
        MessageRecorder rec(Msg_Yes);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        QVERIFY(f);
        TRuleGrid *g = f->Grid(0);
        QVERIFY(g->Is_Check_Column(check));
        for (int r = 1; r <= 3; ++r)
            g->Set_Cells(text, r, QStringLiteral("row %1").arg(r));
        QCOMPARE(g->Row(), 1);
        const bool was = g->Is_Checked(check, 3);
        const QRect box = g->visualRect(g->model()->index(2, check));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, box.center());
        QCOMPARE(g->Is_Checked(check, 3), !was); // the box is ticked as before
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(check, 3));
        QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
        QCOMPARE(rec.texts().size(), 1);
        QCOMPARE(g->Cells(text, 1), QStringLiteral("row 1"));
        QCOMPARE(g->Cells(text, 2), QStringLiteral("row 2"));
        QCOMPARE(g->Cells(text, 3), QString());
    }

    // Move Up and Move Down take the current cell with the moved row, in
    // the column the user was on, so that what is typed next lands in the
    // moved row; a row chosen by its number moves selected whole.
    void move_row_keeps_the_cell_data()
    {
        QTest::addColumn<bool>("up");
        QTest::newRow("Move Up") << true;
        QTest::newRow("Move Down") << false;
    }
    void move_row_keeps_the_cell()
    {
        QFETCH(bool, up);
        std::unique_ptr<TRuleEditor> f = open_editor(EtherCAT_Variables);
        QVERIFY(f);
        auto *e = static_cast<TFEtherCATSlave *>(f.get());
        QPushButton *move = up ? e->Btn_MoveUp : e->Btn_MoveDown;
        TRuleGrid *g = e->ASG_SlaveMaster;
        const int name = 4;
        for (int r = 1; r <= 5; ++r) {
            g->Set_Cells(2, r, QStringLiteral("Int8"));
            g->Set_Cells(name, r, QStringLiteral("Var %1").arg(r));
        }
        Click_Cell(g, name, 3);
        QTest::mouseClick(move, Qt::LeftButton);
        const int to = up ? 2 : 4;
        QCOMPARE(g->Cells(name, to), QStringLiteral("Var 3"));
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(name, to));
        QCOMPARE(g->selectionModel()->selectedIndexes(), QModelIndexList{g->currentIndex()});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        User_Types(QStringLiteral("Pump"));
        User_Presses(Qt::Key_Return);
        QCOMPARE(g->Cells(name, to), QStringLiteral("Pump"));
        QCOMPARE(g->Cells(name, 3), QStringLiteral("Var %1").arg(to));

        Click_Cell(g, 0, to);
        QTest::mouseClick(move, Qt::LeftButton);
        const int again = up ? to - 1 : to + 1;
        QCOMPARE(g->Cells(name, again), QStringLiteral("Pump"));
        QCOMPARE(g->Row(), again);
        QVERIFY(g->selectionModel()->isRowSelected(again - 1, QModelIndex()));
    }

    // A column the user narrowed below its header by hand keeps that width
    // while the pages turn and the table is hidden and shown; the page
    // turned back to shows its current cell where the user scrolled away
    // from it. The next showing of the editor lays the columns out anew.
    void user_width_through_page_turns_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("col");
        QTest::newRow("EtherCAT variables, Length") << int(EtherCAT_Variables) << 3;
        QTest::newRow("Modbus RTU master, Function") << int(Modbus_RTU) << 3;
    }
    void user_width_through_page_turns()
    {
        QFETCH(int, editor);
        QFETCH(int, col);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        QVERIFY(f);
        QVERIFY(f->PageControl1);
        TRuleGrid *g = f->Grid(0);
        const int floor = g->Header_Width_Need(col);
        QVERIFY(g->columnWidth(col) >= floor);
        Drag_Column_Edge(g, col, floor / 2 + 1 - g->columnWidth(col)); // to half its header's need
        const int narrowed = g->columnWidth(col);
        QVERIFY2(narrowed < floor, qPrintable(QStringLiteral("%1 of %2").arg(narrowed).arg(floor)));
        g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
        QVERIFY(!Current_Cell_Shown(g).isEmpty());

        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->Grid(1)));
        User_Presses(Qt::Key_PageUp, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        QCOMPARE(g->columnWidth(col), narrowed);
        VERIFY_CURRENT_CELL_SHOWN(g);
        g->hide();
        g->show();
        QCOMPARE(g->columnWidth(col), narrowed);

        f->hide();
        f->show();
        QVERIFY(g->columnWidth(col) >= floor);
    }
};

QTEST_MAIN(TestRuleEditorClicks)
#include "tst_rule_editor_clicks.moc"
