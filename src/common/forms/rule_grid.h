#pragma once
// TRuleGrid: the one grid of the program, for the rule tables and for every
// other table that shows texts in cells (the IO-Link channel editor's panels,
// the live view's tables).
//
// It is a QTableView over a model of its own that keeps texts only; nothing is
// created per cell. A column's texts are stored only once one of its cells is
// not empty, per-cell settings only for the cells that have one, so a table of
// 1024 rows costs next to nothing until it is filled.
//
// Layout
//  - Row 0 is the header (the horizontal header), rows 1..Row_Count()-1 the
//    data rows.
//  - Numbered grids (Setup, the rule tables): column 0 numbers the data rows
//    1, 2, 3 ... and is read-only; the numbers never move (row commands and
//    typing leave them). A click on a number selects the whole row. The row
//    count is fixed by Setup. An editor may show a text of its own in place
//    of a row's number (Set_Number_Text: tables that number only their
//    enabled rows); Reset_Numbers and Setup bring the plain numbers back.
//  - Unnumbered grids (Setup_Unnumbered): every column holds data; the row
//    count follows the data (Set_Data_Rows).
//  - Columns are addressed by their index in the model, hidden ones
//    included. Setup can put hidden columns after the visible ones;
//    Set_Column_Hidden hides any column (the Modbus read table hides its
//    column 12 between shown columns). Rows can be hidden too.
// Cells (column, row) as in Cells(col, row), row 0 being the header:
//  - a "check column" shows a centred check box whose state is the cell text:
//    "Y" checked, "N" not (any other text, "" included, shows unchecked and
//    stays as it is until the user clicks);
//  - a "check-box cell" (Add_Check_Box) has a check state of its own beside
//    its text, for the check-box tables and their _CB row routines;
//  - choice cells edit with a drop-down list: fixed items per column, per
//    cell, or asked per row (lists that depend on the row); editable lists
//    take typed text too;
//  - text cells edit with a line edit, with a typing length limit per column;
//  - read-only per column and per cell (a cell's own setting wins);
//  - background colours per column and per cell (a cell's own colour wins),
//    alignment per column;
//  - header hints: the tooltip over a header cell.
//
// Keyboard (as the platform's grids have it):
//  - A cell "takes typing" when the user may change it: a text cell, a list,
//    or a check box the blank toggles; the numbers (column 0), read-only
//    cells (computed ones) and hidden cells do not.
//  - A key typed in a cell that takes text opens its editor with that key.
//    In a list that takes only its items, what is typed (blanks included)
//    selects the item that begins with it (an item equal to it first, case
//    ignored); a text no item begins with leaves the value as it was. The
//    text is the one the keys produce: a key that produces none (Shift
//    before a capital, Ctrl, Alt, the lock keys) leaves it as it is.
//  - Tab and Shift+Tab, in a cell or in its open editor (which keeps what
//    was typed), go to the next and the previous cell that takes typing in
//    reading order: from the last of a row to the first of the next, from
//    the last row round to row 1 (the Enter jump's way), so the grid keeps
//    them; a grid in which no other cell takes typing lets them go on to
//    the dialog's next control. Ctrl+Tab and Ctrl+Shift+Tab leave the grid
//    for the next and the previous control of the dialog (the focus chain
//    past the grid and its editors). Ctrl+PageDown and Ctrl+PageUp are left
//    to the dialog around the grid (an editor's pages).
//  - A printable key on a cell that takes no typing changes nothing and
//    moves nothing: no keyboard search, where any cell takes typing (a grid
//    that is read-only throughout, a list to pick from, keeps the view's
//    search for a row by its first letters).
//  - A key typed on a text cell or an editable list replaces its text with
//    what is typed; F2 and a double click open the editor on its text, the
//    caret at its end.
//  - The blank ticks the box of a cell that has one: a check column's, and
//    the box a text cell has beside its text (Add_Check_Box) alike; it opens
//    no editor.
//  - The arrows and the page keys move over every data cell; Home and End
//    go to the row's first and last cell that takes typing (with Ctrl, in
//    the first and the last row), and show it with the row's first (last)
//    columns as far as the view holds them: the table scrolls to its left
//    (right) edge. No key makes a row number current.
// Focus_First_Cell puts the input focus on row 1 at its first column that
// takes typed text.
//
// Column widths: a column is made for its header, the longest item of its
// list, its typing length limit (that many wide characters) or, in place of
// the limit, a sample an editor declares (Set_Column_Sample), each as a
// cell shows it; a list that opens on a narrower cell spreads over the next
// cells, a line edit grows as it is typed in. With the width the layout
// gave it (set before the first fitting; the grid's own default width is
// none) this is the column's floor: Fit_Columns never sizes a shown column
// below it. From each Fit_Columns on, a column also wants the widest text
// it holds at that time (the texts loaded into it), but a held text widens
// its column only with width no other column needs: the width the floors
// leave is shared among such columns evenly, so that ordinary texts show
// whole and a text longer than its share is cut short (drawn with an
// ellipsis); the last shown text column, which takes the width left over,
// gets its share last. Where the table's width does not hold the floors,
// the table scrolls sideways. Width beyond the held texts goes to the
// grid's default width of the columns the layout left unsized, then to the
// last shown text column, so that the table fills its width. The user can
// still size each column. With Set_Auto_Fit the grid fits itself whenever
// its width changes, until the user sizes a column; Fit_Columns starts over.
//
// Columns never show their header cut: a grid that does not fit itself
// (no Set_Auto_Fit) widens a column to its header whenever the form or the
// grid gives it a narrower width or a longer header, and at each showing;
// what is wider than its room scrolls sideways, a long cell text is drawn
// with an ellipsis. A width the user gave a column by hand is left as it is.
//
// A width the user gives a column by hand (dragging the edge of its header,
// or the header double click) is the user's: no floor and no fitting
// changes it while the form is open, whatever shows the grid again (a page
// turned, the grid or the column hidden and shown, the window minimized and
// restored). It ends where the form starts the grid over: a new layout
// (Setup, Setup_Unnumbered), Fit_Columns, or a width the form sets on that
// column itself. A form closed and opened again chooses by what its showing
// does: a rule editor fits its tables at each showing, so that its columns
// start from the layout whenever it is opened; a form that lays its grids
// out only once keeps the user's widths for as long as it lives.
//
// Focus: the grid that has the focus (or whose cell editor has it) draws
// its current cell in the solid selection colour; a grid without it draws
// its current cell with a pale tint and an outline, so that in a dialog of
// several grids the one the keys go to stands out. An open cell editor
// (line edit or list) is framed in the focus colour, so that the cell being
// typed into shows even when it is empty. A grid that takes the focus from
// the keyboard or from code (Tab, Shift+Tab, Ctrl+Tab, a shortcut, a page
// turned, a form giving it back after a refusal) shows its current cell:
// one on a hidden row or column gives way to a shown cell of the nearest
// shown row, a grid without one makes its first cell that takes typing
// current, and the cell is scrolled into view. A grid that gets the focus
// back when its window is activated again or a popup (a list, a menu)
// closes keeps its view where the user left it, and a click picks its own
// cell. A current cell nothing selects is selected, so that it is drawn as
// the current cell; in a grid that selects whole rows
// (QAbstractItemView::SelectRows) its whole row is.
//
// Mouse: a click on any cell makes it current, a check box included (the
// click also toggles the box), so that the row buttons and the handlers
// that read the current row act on the row just clicked. A click on the
// current cell, once the time of a double click has passed without one,
// opens its editor with the text all selected, so that what is typed
// replaces it as typing over the cell does; a further click in the open
// editor places the caret. A double click edits in place (see Keyboard).
//
// The user's edits come out as signals (Cell_Edited, Check_Clicked,
// Combo_Changed, Cell_Typing); setting cells from code sends none. A double
// click on a data cell is told by Cell_Double_Clicked; in a column set with
// Set_Double_Click_Action it opens no editor.
//
// The shared events are wired in: a double click on the header runs
// Grid_DblClick_AutoSize, the Enter key runs Grid_KeyPress_Jump. The row
// buttons of an editor call Grid_Delete_Row, Grid_Insert_Row, Grid_Copy_Row,
// Grid_Paste_Row (or their _CB forms for check-box tables).
//
// Setting up a rule table by hand (editors use the frame TRuleEditor,
// common/forms/rule_editor.h, which does this for them):
//
//     auto *grid = new TRuleGrid(this);
//     grid->setObjectName("SG_Rules");
//     grid->Setup(100, {"Enable", "Address", "Type", "Length"}, 1); // 1 hidden column
//     grid->Set_Check_Column(1);
//     grid->Set_Combo_Column(3, {"Coil", "Register"});
//     grid->Set_Cells(2, 1, "40001");
//     connect(Btn_Paste, &QAbstractButton::clicked, this, [this] {
//         Grid_Paste_Row(grid, grid->Row(), copied_);
//     });
//
// A grid whose rows follow the data:
//
//     grid->Setup_Unnumbered(0, {"Enable", "Index", "Name"});
//     grid->Set_Check_Column(0);
//     grid->Set_Data_Rows(n);
//     grid->Set_Read_Only(1, row, true);
//     grid->Set_Combo_Items_By_Row(2, [](int row) { return QStringList{...}; });
#include <QBasicTimer>
#include <QColor>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTableView>
#include <functional>

#include "common/row_clipboard.h"
#include "common/rule_file.h"

class TRuleGridModel;

// What columns are made for (TRuleGrid::Set_Column_Sample).
inline const QString Grid_Sample_IPv4 = QStringLiteral("255.255.255.255");

class TRuleGrid : public QTableView, public TRowTable {
    Q_OBJECT
public:
    explicit TRuleGrid(QWidget *parent = nullptr);
    ~TRuleGrid() override;
    using QTableView::edit; // edit(index) stays public beside the override below

    // Lays the grid out anew as a numbered table: `data_rows` numbered rows,
    // the visible columns 1.. with these header texts, then `hidden_columns`
    // hidden columns. Every cell is emptied and every column setting
    // (editors, read-only, colours, hints, hidden columns and rows) dropped.
    void Setup(int data_rows, const QStringList &visible_headers, int hidden_columns = 0);
    // Lays the grid out anew without the numbering column: column c has
    // header c.
    void Setup_Unnumbered(int data_rows, const QStringList &headers);
    bool Is_Numbered() const;
    // First column that holds data: 1 when numbered, else 0.
    int First_Data_Column() const { return Is_Numbered() ? 1 : 0; }

    // Filling many cells: between Hold_Changes and Release_Changes (nested
    // pairs allowed) the view hears of the cells' changes once, at the end.
    void Hold_Changes();
    void Release_Changes();

    // Changes the number of data rows; the rows that stay keep their cells.
    void Set_Data_Rows(int rows);
    int Data_Rows() const;

    int Col_Count() const { return visible_cols_; } // the columns laid out before Setup's hidden ones
    int Num_Hidden_Columns() const { return hidden_cols_; }
    int columnCount() const; // every column, hidden ones included
    int Row_Count() const override { return Data_Rows() + 1; }
    int Last_Column() const override { return columnCount() - 1; }

    void Set_Column_Hidden(int col, bool hidden);
    bool Is_Column_Hidden(int col) const { return isColumnHidden(col); }
    void Set_Row_Hidden(int row, bool hidden);
    bool Is_Row_Hidden(int row) const { return row >= 1 && isRowHidden(row - 1); }

    // Cell text; row 0 is the header, column 0 of a numbered grid the row number.
    QString Cells(int col, int row) const;
    void Set_Cells(int col, int row, const QString &text);
    void Set_Header(int col, const QString &text);
    // Column 0 of a numbered grid: the text shown in place of a row's number,
    // and the plain numbers back.
    void Set_Number_Text(int row, const QString &text);
    void Reset_Numbers();
    // Every data cell empty (the numbers stay); the settings stay.
    void Clear_Cells();
    // Every data cell of a column gets the same text.
    void Fill_Column(int col, const QString &text);

    // The texts of every data row (see TRule_Rows; entry 0 of a numbered row
    // is its number), and the rows set from such texts: rows beyond the grid
    // are left out, missing cells are emptied.
    TRule_Rows Rows() const;
    void Set_Rows(const TRule_Rows &rows);

    // Current cell (row 1.. for a data row, 0 when none is current).
    int Row() const { return currentIndex().isValid() ? currentIndex().row() + 1 : 0; }
    int Col() const { return currentIndex().isValid() ? currentIndex().column() : -1; }
    void Set_Current(int col, int row);
    // Selects a whole data row and makes it current.
    void Select_Row(int row);

    // Editors.
    void Set_Check_Column(int col);
    bool Is_Check_Column(int col) const override;
    void Set_Combo_Column(int col, const QStringList &items, bool editable = false);
    void Set_Combo_Items_By_Row(int col, std::function<QStringList(int row)> items, bool editable = false);
    void Set_Cell_Combo(int col, int row, const QStringList &items, bool editable = false);
    void Clear_Cell_Combo(int col, int row);
    bool Has_Combo(int col, int row) const;
    // The drop-down items of a cell (empty when it edits as text).
    QStringList Combo_Items(int col, int row) const;
    // A column whose double click is the form's action (a picker dialog, told
    // by Cell_Double_Clicked): clicks do not open the cell's editor, typing
    // (and F2) still do.
    void Set_Double_Click_Action(int col, bool on = true);
    bool Has_Double_Click_Action(int col) const;
    // Typing length limit of a column's text cells and editable lists (0: none).
    void Set_Max_Length(int col, int length);
    int Max_Length(int col) const;
    // The widest text a column is made for ("255.255.255.255"); it stands in
    // for the typing length limit when the column is sized.
    void Set_Column_Sample(int col, const QString &sample);
    QString Column_Sample(int col) const;

    // Widths (see above). The least width of a shown column for its header,
    // for what it is made for, and for that and the texts it held at the
    // last Fit_Columns.
    int Header_Width_Need(int col) const;
    int Made_For_Width_Need(int col) const;
    int Content_Width_Need(int col) const;
    // The width the layout gave a column, the least it is fitted to; 0 when
    // the layout left it at the grid's default width.
    int Layout_Width(int col) const;
    void Set_Auto_Fit(bool on);
    bool Auto_Fit() const { return auto_fit_; }
    // Measures the texts the columns hold and fits the columns (see above).
    void Fit_Columns();

    // The first shown column of a data row whose cell takes typed text (a
    // check box does not); the first shown data column when none does.
    int First_Editable_Column(int row) const;
    // Row 1 at its first editable column becomes current and the grid takes
    // the input focus (when its window is shown or becomes active).
    void Focus_First_Cell();
    // The input focus is in the grid or in its open cell editor: the current
    // cell is drawn in the solid selection colour (see Focus above).
    bool Shows_Focus() const;
    // The cell takes typing (see Keyboard above): shown, and the user may
    // change it.
    bool Takes_Typing(const QModelIndex &index) const;
    // The cell Tab (forward) or Shift+Tab goes to from `from` (from before
    // the first cell when `from` is not valid); `from` itself when no other
    // cell takes typing, invalid when none does.
    QModelIndex Next_Typing_Cell(const QModelIndex &from, bool forward) const;
    // Any cell of the grid takes typing.
    bool Any_Cell_Takes_Typing() const;
    void keyboardSearch(const QString &search) override;

    // Read-only per column and per cell; the cell's own setting wins, and a
    // column setting drops the cell settings of that column.
    void Set_Read_Only_Column(int col, bool read_only = true);
    void Set_Read_Only(int col, int row, bool read_only);
    bool Is_Read_Only(int col, int row) const;

    // Check-box cells.
    void Add_Check_Box(int col, int row, bool checked = false);
    void Remove_Check_Box(int col, int row);
    bool Has_Check_Box(int col, int row) const override;
    bool Is_Checked(int col, int row) const override;
    void Set_Checked(int col, int row, bool checked) override;

    // Colours and alignment.
    void Set_Cell_Color(int col, int row, const QColor &color);
    QColor Cell_Color(int col, int row) const; // invalid when the cell has none of its own
    void Set_Column_Color(int col, const QColor &color);
    QColor Column_Color(int col) const;
    void Set_Column_Alignment(int col, Qt::Alignment alignment);

    // Header hints: the tooltip over a header cell. Set_Header_Hints takes the
    // rule tables' hint list: entry c-1 for column c of a numbered grid (the
    // numbers have none), entry c for column c otherwise.
    void Set_Header_Hints(const QStringList &hints);
    void Set_Header_Hint(int col, const QString &hint);
    QString Header_Hint(int col) const;

    // TRowTable
    QString Cell_Text(int col, int row) const override { return Cells(col, row); }
    void Set_Cell_Text(int col, int row, const QString &text) override { Set_Cells(col, row, text); }

signals:
    // The user changed a cell's text: typed text committed, an item chosen, a
    // check box clicked.
    void Cell_Edited(int col, int row);
    void Check_Clicked(int col, int row, bool checked);
    // An item was chosen in a drop-down cell (its index in the cell's items,
    // -1 for typed text).
    void Combo_Changed(int col, int row, int index);
    // A text cell's editor text while it is typed.
    void Cell_Typing(int col, int row, const QString &text);
    void Cell_Clicked(int col, int row);
    // A double click on a data cell (row 1..).
    void Cell_Double_Clicked(int col, int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class TRuleGridModel;
    friend class TRuleGridDelegate;
    void Lay_Out(int data_rows, const QStringList &headers, int hidden_columns, bool numbered);
    void Fit_To(int width);
    int Text_Width_Need(const QString &text) const;
    int Default_Width(int col) const; // the width Setup gives a column
    void Measure_Held_Texts();
    // A click on a check box: the box takes the press, the cell becomes
    // current all the same.
    void Make_Clicked_Cell_Current(const QModelIndex &index, const QMouseEvent *event);
    // Focus taken from the keys or the program: the current cell on a shown
    // row and column, scrolled into view.
    void Show_Current_Cell(Qt::FocusReason reason);
    QModelIndex Nearest_Shown_Cell(const QModelIndex &from) const;
    // The current cell selected when nothing selects it (its row in a grid
    // of rows).
    void Select_Current();
    // How a cell made current is selected: alone, or its whole row in a
    // grid of rows.
    QItemSelectionModel::SelectionFlags Current_Selection() const;
    // What a cell is asked for by Edge_Column.
    enum class Cell_Kind { Shown, Takes_Typing, Takes_Text };
    // The first (or the last) shown data column of a model row whose cell
    // is of that kind; -1 when none is.
    int Edge_Column(int model_row, bool first, Cell_Kind kind) const;
    // Header floors of a grid that does not fit itself; a width the user
    // gave a column stays.
    void Keep_Header_Floor(int col);
    void Keep_Header_Floors();
    // A column's width changed: by the user's hand, by the grid's own
    // fitting, or by the form.
    void Column_Resized(int col, int width);
    bool Has_User_Width(int col) const;
    // Opens the cell's editor on a typed key, which replaces the cell's text.
    bool Edit_By_Typing(const QModelIndex &index, QKeyEvent *key);
    // F2, a double click: the editor opens on the text, the caret at its
    // end.
    bool Edit_In_Place(const QModelIndex &index, EditTrigger trigger, QEvent *event);
    // A click on the current cell: its box takes it, or the editor opens
    // with its text selected (Edit_Selected) when no double click follows.
    bool Edit_After_Click(const QModelIndex &index, QEvent *event);
    // The editor opens on the text all selected (a line edit's and an
    // editable list's alike), so that what is typed replaces it.
    bool Edit_Selected(const QModelIndex &index);
    // Home and End: the current cell in view with the row's first (last)
    // columns.
    void Show_Row_Edge(bool first);
    // The cell a moving key goes to, where the view would go to `to`: Home
    // and End to the row's first and last cell that takes typing, no key to
    // the row numbers.
    QModelIndex Key_Target(const QModelIndex &to, CursorAction action) const;

    TRuleGridModel *model_;
    int visible_cols_ = 1;
    int hidden_cols_ = 0;
    bool auto_fit_ = false;
    bool fitting_ = false;        // the grid sizes its columns itself
    bool user_sized_ = false;     // the user sized a column since the last Fit_Columns
    bool header_pressed_ = false; // a mouse button is down on the header
    bool flooring_ = false;       // a column is widened to its header
    int fitted_width_ = -1;       // the width the columns were last fitted to
    int refits_ = 0;              // fittings again within one, for a scroll bar that came or went
    QVector<int> least_widths_;   // per column, the width laid out before the first fitting (-1: not yet taken)
    QVector<int> held_widths_;    // per column, the width of the widest text held at the last Fit_Columns
    QVector<int> user_widths_;    // per column, the width the user gave it by hand (0: none)
    QBasicTimer click_edit_;      // a second click on the current cell waits for a double click
    QPersistentModelIndex click_edit_cell_;
};

// Row buttons of plain tables (note the argument order).
void Grid_Delete_Row(int row, TRuleGrid *grid);
void Grid_Insert_Row(int row, TRuleGrid *grid, bool enable);
void Grid_Copy_Row(TRuleGrid *grid, int row);
void Grid_Paste_Row(TRuleGrid *grid, int row, bool copied);
// Row buttons of check-box tables.
void Grid_Delete_Row_CB(int row, TRuleGrid *grid, bool enable);
void Grid_Insert_Row_CB(int row, TRuleGrid *grid, bool enable);
void Grid_Copy_Row_CB(TRuleGrid *grid, int row);
void Grid_Paste_Row_CB(TRuleGrid *grid, int row, bool copied);

// With Double_Click_Auto_Size on, a double click on the header (row 0) sizes
// that column to its contents.
void Grid_DblClick_AutoSize(TRuleGrid *grid, int row, int col);
// With Enable_Jump_Field_Tables on and key Enter (13): moves to the next
// shown column, or to the first shown data column of the next shown row (the
// first row after the last), and sets key to 0 so the grid does not see it.
// Other keys pass unchanged.
void Grid_KeyPress_Jump(TRuleGrid *grid, int &key);
