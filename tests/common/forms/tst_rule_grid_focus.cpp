// The shared grid by the mouse and on taking the focus: a click on a check
// box makes its cell current; a grid that takes the focus from the keys or
// the program shows its current cell, on a shown row and in view, one that
// gets it back from its window or a popup keeps the user's view, and a grid
// of whole rows selects the whole row; no column is narrower than its
// header, but a width the user gave a column stays.
#include <QSignalSpy>
#include <QTest>

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/forms/base_form.h"
#include "common/forms/rule_grid.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "support/grid_focus.h"
#include "support/grid_headers.h"
#include "support/grid_mouse.h"
#include "support/test_env.h"
#include "support/user_keys.h"

namespace {

// 30 rows of 12 columns 120 wide: wider and longer than the window.
void setup_wide(TRuleGrid *g)
{
    QStringList headers;
    for (int c = 0; c < 12; ++c)
        headers << QStringLiteral("Column %1").arg(c);
    g->Setup_Unnumbered(30, headers);
    for (int c = 0; c < 12; ++c)
        g->setColumnWidth(c, 120);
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
        QVERIFY(Show_Active(&win.w));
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
        setup_wide(g);
        QVERIFY(Show_Active(&win.w));

        // scrolled away from the current cell
        g->Set_Current(0, 1);
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
        QVERIFY(!Current_Cell_Shown(g).isEmpty());
        win.tab_in();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        VERIFY_CURRENT_CELL_SHOWN(g);
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(0, 1));

        // the current row hidden: the nearest shown row, same column
        g->Set_Current(3, 5);
        g->Set_Row_Hidden(5, true);
        win.tab_in();
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(3, 6));
        VERIFY_CURRENT_CELL_SHOWN(g);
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
        VERIFY_CURRENT_CELL_SHOWN(g);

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

    // The focus leaves the grid and comes back in one of the ways a user
    // meets, the grid scrolled away from its current cell meanwhile: brought
    // by the keys or the program, the grid shows its current cell; given
    // back as its window is activated again or a popup closes, it keeps the
    // view where the user left it.
    void focus_back_and_the_view_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Tab") << "tab" << true;
        QTest::newRow("Shift+Tab") << "backtab" << true;
        QTest::newRow("Ctrl+Tab from a grid") << "ctrl+tab" << true;
        QTest::newRow("the program (a page turned, a refusal)") << "program" << true;
        QTest::newRow("window activated again") << "window" << false;
        QTest::newRow("popup menu closed") << "popup" << false;
    }
    void focus_back_and_the_view()
    {
        QFETCH(QString, how);
        QFETCH(bool, shown);
        // In the focus chain: a list of nothing to type (Tab passes it), the
        // grid, a button.
        Window win;
        TRuleGrid *g = win.grid;
        auto *list = new TRuleGrid(&win.w);
        list->Setup_Unnumbered(0, {"Found"});
        auto *after = new QPushButton(QStringLiteral("After"), &win.w);
        win.w.layout()->addWidget(list);
        win.w.layout()->addWidget(after);
        QWidget::setTabOrder(list, g);
        QWidget::setTabOrder(g, after);
        setup_wide(g);
        QWidget other; // another window of the desktop
        other.resize(200, 100);
        QVERIFY(Show_Active(&win.w));
        g->Set_Current(2, 3);
        g->setFocus(Qt::OtherFocusReason);
        QMenu menu(&win.w);
        menu.addAction(QStringLiteral("Copy"));

        // The focus away.
        if (how == QLatin1String("window")) {
            QVERIFY(Show_Active(&other));
        } else if (how == QLatin1String("popup")) {
            menu.popup(g->mapToGlobal(QPoint(20, 20)));
            QTRY_VERIFY(menu.isVisible());
        } else {
            (how == QLatin1String("backtab") ? static_cast<QWidget *>(after) : list)->setFocus();
        }
        // The user scrolls the grid.
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
        QVERIFY(!Current_Cell_Shown(g).isEmpty());
        const QPoint view(g->horizontalScrollBar()->value(), g->verticalScrollBar()->value());

        // The focus back.
        if (how == QLatin1String("tab") || how == QLatin1String("ctrl+tab"))
            User_Tabs(true, how == QLatin1String("ctrl+tab"));
        else if (how == QLatin1String("backtab"))
            User_Tabs(false);
        else if (how == QLatin1String("program"))
            g->setFocus(Qt::OtherFocusReason);
        else if (how == QLatin1String("window"))
            QVERIFY(Show_Active(&win.w));
        else
            menu.close();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(2, 3));
        if (shown)
            VERIFY_CURRENT_CELL_SHOWN(g);
        else
            QCOMPARE(QPoint(g->horizontalScrollBar()->value(), g->verticalScrollBar()->value()), view);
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
        QVERIFY(Show_Active(&win.w));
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
        Drag_Column_Edge(g, 1, -40);
        QVERIFY(g->columnWidth(1) < g->Header_Width_Need(1));
    }

    // A column the user sized narrower than its header by hand keeps that
    // width whatever shows the grid again while the form keeps it: a page
    // turned, the grid, the window or the column hidden and shown. A width
    // the form sets on that column is the form's again, and its header's
    // floor holds; so does a new layout.
    void user_width_stays_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("page turned") << "page";
        QTest::newRow("grid hidden and shown") << "grid";
        QTest::newRow("window hidden and shown") << "window";
    }
    void user_width_stays()
    {
        QFETCH(QString, how);
        QWidget w;
        auto *pages = new QTabWidget(&w);
        auto *g = new TRuleGrid;
        pages->addTab(g, QStringLiteral("Ports"));
        pages->addTab(new QWidget, QStringLiteral("Events"));
        pages->setGeometry(0, 0, 600, 200);
        w.resize(600, 200);
        g->Setup_Unnumbered(3, {"Channel", "Reset On Invalid Data", "Name"});
        for (int c = 0; c < 3; ++c)
            g->setColumnWidth(c, 60); // below the headers: widened
        QVERIFY(Show_Active(&w));
        const int floor = g->Header_Width_Need(1);
        QCOMPARE(g->columnWidth(1), floor);
        Drag_Column_Edge(g, 1, -(floor / 2));
        const int narrowed = g->columnWidth(1);
        QVERIFY(narrowed < floor);

        if (how == QLatin1String("page")) {
            pages->setCurrentIndex(1);
            pages->setCurrentIndex(0);
        } else {
            QWidget *shown = how == QLatin1String("grid") ? static_cast<QWidget *>(g) : &w;
            shown->hide();
            shown->show();
        }
        QVERIFY(g->isVisible());
        QCOMPARE(g->columnWidth(1), narrowed);
        // Hidden and shown, the column gets it back.
        g->Set_Column_Hidden(1, true);
        g->Set_Column_Hidden(1, false);
        QCOMPARE(g->columnWidth(1), narrowed);

        // The form's width: the floor again.
        g->setColumnWidth(1, narrowed + 1);
        QCOMPARE(g->columnWidth(1), floor);
        Drag_Column_Edge(g, 1, -(floor / 2));
        QVERIFY(g->columnWidth(1) < floor);
        g->Setup_Unnumbered(3, {"Channel", "Reset On Invalid Data", "Name"});
        QVERIFY(g->columnWidth(1) >= floor);
    }
};

QTEST_MAIN(TestRuleGridFocus)
#include "tst_rule_grid_focus.moc"
