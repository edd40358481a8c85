// The shared grid by the mouse and on taking the focus: a click on a check
// box makes its cell current; a grid that takes the focus shows its current
// cell, on a shown row and in view, and a grid of whole rows selects the
// whole row; no column is narrower than its header.
#include <QSignalSpy>
#include <QTest>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/forms/base_form.h"
#include "common/forms/rule_grid.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "support/grid_headers.h"
#include "support/test_env.h"
#include "support/user_keys.h"

namespace {

// The current cell lies in the grid's view.
bool current_in_view(const TRuleGrid *g)
{
    const QModelIndex i = g->currentIndex();
    return i.isValid() && g->viewport()->rect().contains(g->visualRect(i).center());
}

// A button, then the grid, in one window: Tab goes from the one to the other.
struct Window {
    QWidget w;
    QPushButton *button = new QPushButton(QStringLiteral("Before"), &w);
    TRuleGrid *grid = new TRuleGrid(&w);
    Window()
    {
        auto *box = new QVBoxLayout(&w);
        box->addWidget(button);
        box->addWidget(grid);
        w.resize(500, 300);
    }
    // The focus to the button, then Tab into the grid.
    void tab_in()
    {
        button->setFocus();
        User_Tabs(true);
    }
};

} // namespace

class TestRuleGridFocus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { Enable_Jump_Field_Tables = false; }

    // A click on a check box makes its cell current, as a click on any
    // other cell does, and ticks the box; in a grid of whole rows its row
    // is selected.
    void check_click_makes_its_cell_current_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("check column") << "column";
        QTest::newRow("check-box cell") << "cell";
        QTest::newRow("check column, whole rows") << "rows";
    }
    void check_click_makes_its_cell_current()
    {
        QFETCH(QString, kind);
        Window win;
        TRuleGrid *g = win.grid;
        g->Setup(4, {"Enable", "Name", "Value"});
        if (kind == QLatin1String("cell")) {
            for (int r = 1; r <= 4; ++r)
                g->Add_Check_Box(1, r);
        } else {
            g->Set_Check_Column(1);
            g->Fill_Column(1, QStringLiteral("N"));
        }
        g->Set_Column_Alignment(1, Qt::AlignCenter);
        if (kind == QLatin1String("rows"))
            g->setSelectionBehavior(QAbstractItemView::SelectRows);
        Show_Active(&win.w);
        g->Set_Current(2, 1);
        QSignalSpy clicked(g, &TRuleGrid::Check_Clicked);
        // A check-box cell draws its box at the left, a check column in the middle.
        const QRect cell = g->visualRect(g->model()->index(2, 1));
        const QPoint box = kind == QLatin1String("cell") ? QPoint(cell.left() + 10, cell.center().y()) : cell.center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, box);
        QCOMPARE(clicked.size(), 1);
        QVERIFY(g->Is_Checked(1, 3));
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(1, 3));
        if (kind == QLatin1String("rows"))
            QVERIFY(g->selectionModel()->isRowSelected(2, QModelIndex()));
        else
            QCOMPARE(g->selectionModel()->selectedIndexes(), QModelIndexList{g->currentIndex()});
        // again on the current cell: the box toggles, nothing moves
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, box);
        QVERIFY(!g->Is_Checked(1, 3));
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(1, 3));
    }

    // Taking the focus from the keyboard or from code shows the current cell:
    // scrolled into view, moved off a hidden row, made where there was none;
    // a grid of whole rows selects the whole row. A click that gives the
    // focus picks its own cell and moves no view.
    void focus_shows_the_current_cell()
    {
        Window win;
        TRuleGrid *g = win.grid;
        QStringList headers;
        for (int c = 0; c < 12; ++c)
            headers << QStringLiteral("Column %1").arg(c);
        g->Setup_Unnumbered(30, headers);
        for (int c = 0; c < 12; ++c)
            g->setColumnWidth(c, 120);
        Show_Active(&win.w);

        // scrolled away from the current cell
        g->Set_Current(0, 1);
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
        QVERIFY(!current_in_view(g));
        win.tab_in();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        QVERIFY(current_in_view(g));
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(0, 1));

        // the current row hidden: the nearest shown row, same column
        g->Set_Current(3, 5);
        g->Set_Row_Hidden(5, true);
        win.tab_in();
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(3, 6));
        QVERIFY(current_in_view(g));
        // the current column hidden: the row's first cell that takes typing
        g->Set_Column_Hidden(3, true);
        win.tab_in();
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(0, 6));
        g->Set_Column_Hidden(3, false);
        g->Set_Row_Hidden(5, false);

        // no current cell (the rows were laid anew): the first one
        g->Set_Data_Rows(0);
        g->Set_Data_Rows(30);
        QVERIFY(!g->currentIndex().isValid());
        win.button->setFocus();
        g->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(0, 1));
        QVERIFY(current_in_view(g));

        // whole rows: the current row selected whole, also where the
        // selection went with the rows
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->Set_Data_Rows(0);
        g->Set_Data_Rows(30);
        win.tab_in();
        QCOMPARE(g->Row(), 1);
        QVERIFY(g->selectionModel()->isRowSelected(0, QModelIndex()));
        QCOMPARE(g->selectionModel()->selectedIndexes().size(), 12);
        g->selectionModel()->select(g->model()->index(3, 4), QItemSelectionModel::ClearAndSelect);
        g->selectionModel()->setCurrentIndex(g->model()->index(3, 4), QItemSelectionModel::NoUpdate);
        win.tab_in();
        QVERIFY(g->selectionModel()->isRowSelected(3, QModelIndex()));
        QCOMPARE(g->selectionModel()->selectedIndexes().size(), 12);

        // a click: its own cell, the view where it was
        g->setSelectionBehavior(QAbstractItemView::SelectItems);
        g->Set_Current(0, 1);
        win.button->setFocus();
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        const int x = g->horizontalScrollBar()->value();
        const QPoint at(g->viewport()->width() / 2, 10);
        const QModelIndex under = g->indexAt(at);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        QCOMPARE(g->currentIndex(), under);
        QCOMPARE(g->horizontalScrollBar()->value(), x);
    }

    // No shown column is narrower than its header: a width set below it, a
    // header made longer, a column shown again; wider widths stay, and a
    // hidden column leaves no room between its neighbours. The user can
    // still size a column narrower.
    void headers_whole()
    {
        Window win;
        TRuleGrid *g = win.grid;
        g->Setup_Unnumbered(3, {"Id", "Access Rights", "Reset On Invalid Data", "Name"});
        g->horizontalHeader()->setFont(Form_Font(11, true));
        const int widths[] = {30, 20, 20, 300};
        for (int c = 0; c < 4; ++c)
            g->setColumnWidth(c, widths[c]);
        g->Set_Column_Hidden(2, true);
        Show_Active(&win.w);
        const auto whole = [g] {
            const QString faults = Header_Faults(g);
            if (!faults.isEmpty())
                qWarning().noquote() << faults;
            return faults.isEmpty();
        };
        QVERIFY(whole());
        QVERIFY(g->columnWidth(1) > 20);
        QCOMPARE(g->columnWidth(3), 300);
        g->Set_Header(0, QStringLiteral("Identifier of the process data"));
        QVERIFY(whole());
        g->Set_Column_Hidden(2, false);
        QVERIFY(whole());
        QVERIFY(g->columnWidth(2) > 20);
        g->setColumnWidth(1, 10);
        QVERIFY(whole());
        // laid out anew while shown
        g->Setup_Unnumbered(3, {"Read Start Bit", "Read Time (ms)"});
        QVERIFY(whole());

        // by hand narrower: the user's choice
        QHeaderView *h = g->horizontalHeader();
        const int edge = h->sectionViewportPosition(1) + h->sectionSize(1) - 1;
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(edge, 5));
        QTest::mouseMove(h->viewport(), QPoint(edge - 40, 5));
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(edge - 40, 5));
        QVERIFY(g->columnWidth(1) < g->Header_Width_Need(1));
    }
};

QTEST_MAIN(TestRuleGridFocus)
#include "tst_rule_grid_focus.moc"
