#pragma once
// TRuleGrid: the grid of every rule table, a QTableWidget with a fixed
// layout.
//
//  - Row 0 is the header (the horizontal header), rows 1..Row_Count()-1 are
//    the data rows; their number is fixed by Setup.
//  - Column 0 numbers the data rows 1, 2, 3 ... and is read-only; the numbers
//    never move.
//  - Columns 1..Col_Count()-1 are visible, then Num_Hidden_Columns() hidden
//    columns carry data like the visible ones (Last_Column() is the last).
//  - A "check column" shows a check box whose state is the cell text: "Y"
//    checked, "N" not (other texts, "" included, show unchecked and stay as
//    they are until the user clicks).
//  - A "check-box cell" (Add_Check_Box) has a check state of its own beside
//    its text, for the check-box tables.
//  - A "combo column" edits its cells with a combo box of fixed items.
//  - Cells can be coloured.
// Cells are addressed (column, row) as in Cells(col, row), row 0 being the
// header.
//
// The shared events are wired in: a double click on the header runs
// Grid_DblClick_AutoSize, the Enter key runs Grid_KeyPress_Jump. The row
// buttons of an editor call Grid_Delete_Row, Grid_Insert_Row, Grid_Copy_Row,
// Grid_Paste_Row (or their _CB forms for check-box tables).
//
// Setting up a table in an editor:
//
//     auto *grid = new TRuleGrid(this);
//     grid->setObjectName("SG_Rules");
//     grid->setGeometry(8, 60, 780, 400);
//     grid->Setup(100, {"Enable", "Address", "Type", "Length"}, 1); // 1 hidden column
//     grid->Set_Check_Column(1);
//     grid->Set_Combo_Column(3, {"Coil", "Register"});
//     grid->Set_Cells(2, 1, "40001");
//     connect(Btn_Delete, &QAbstractButton::clicked, this, [this] {
//         if (Ask_Yes_No(...)) Grid_Delete_Row(grid->Row(), grid);
//     });
//     connect(Btn_Copy, &QAbstractButton::clicked, this, [this] {
//         Grid_Copy_Row(grid, grid->Row()); copied_ = true; other_copied_ = false;
//     });
//     connect(Btn_Paste, &QAbstractButton::clicked, this, [this] {
//         Grid_Paste_Row(grid, grid->Row(), copied_);
//     });
#include <QColor>
#include <QSet>
#include <QTableWidget>

#include "common/row_clipboard.h"

class TRuleGrid : public QTableWidget, public TRowTable {
    Q_OBJECT
public:
    explicit TRuleGrid(QWidget *parent = nullptr);

    // Lays the grid out anew: `data_rows` numbered rows, the visible columns
    // 1.. with these header texts, then `hidden_columns` hidden columns. All
    // cells are emptied and every column is a plain text column.
    void Setup(int data_rows, const QStringList &visible_headers, int hidden_columns = 0);

    int Col_Count() const { return visible_cols_; } // column 0 and the visible columns
    int Num_Hidden_Columns() const { return hidden_cols_; }
    int Row_Count() const override { return rowCount() + 1; }
    int Last_Column() const override { return visible_cols_ + hidden_cols_ - 1; }

    // Cell text; row 0 is the header, column 0 the row number.
    QString Cells(int col, int row) const;
    void Set_Cells(int col, int row, const QString &text);
    void Set_Header(int col, const QString &text);

    // Current cell (row 1.. for a data row, 0 when none is current).
    int Row() const { return currentRow() + 1; }
    int Col() const { return currentColumn(); }
    void Set_Current(int col, int row);

    void Set_Check_Column(int col);
    bool Is_Check_Column(int col) const override { return check_cols_.contains(col); }
    void Set_Combo_Column(int col, const QStringList &items, bool editable = false);
    void Set_Read_Only_Column(int col, bool read_only = true);

    void Add_Check_Box(int col, int row, bool checked = false);
    void Remove_Check_Box(int col, int row);
    bool Has_Check_Box(int col, int row) const override;
    bool Is_Checked(int col, int row) const override;
    void Set_Checked(int col, int row, bool checked) override;

    void Set_Cell_Color(int col, int row, const QColor &color);
    QColor Cell_Color(int col, int row) const;

    // TRowTable
    QString Cell_Text(int col, int row) const override { return Cells(col, row); }
    void Set_Cell_Text(int col, int row, const QString &text) override { Set_Cells(col, row, text); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTableWidgetItem *cell(int col, int row) const;
    void on_item_changed(QTableWidgetItem *item);

    int visible_cols_ = 1;
    int hidden_cols_ = 0;
    QSet<int> check_cols_;
    bool updating_ = false;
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
// visible column, or to column 1 of the next row (row 1 after the last), and
// sets key to 0 so the grid does not see it. Other keys pass unchanged.
void Grid_KeyPress_Jump(TRuleGrid *grid, int &key);
