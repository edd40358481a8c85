#pragma once
// Row editing of the rule tables and the one row clipboard they all share.
//
// A rule table has a fixed number of rows: row 0 is the header, rows 1..R the
// data rows (R = Row_Count() - 1). Column 0 numbers the rows and is never
// touched here. The data columns are 1..L (L = Last_Column()): the visible
// columns followed by the hidden ones, which are moved, cleared, copied and
// pasted like the visible ones. Delete and insert move cell contents inside
// the fixed rows; they never change the row or column count.
//
// Two kinds of table:
//  - plain tables: an enable flag is a "data check box" column whose state is
//    its cell text, "Y" checked and "N" not; served by the Row_Table_* routines
//    without suffix;
//  - check-box tables: single cells carry a check box with a state of their
//    own besides their text; served by the *_CB routines.
//
// The grid widget (TRuleGrid, common/forms/rule_grid.h) implements TRowTable;
// the editors call the Grid_* wrappers declared there.
#include <QString>
#include <QStringList>
#include <QVector>

class TRowTable {
public:
    virtual ~TRowTable() = default;
    // Header row plus data rows.
    virtual int Row_Count() const = 0;
    // Last data column: visible columns, then hidden columns.
    virtual int Last_Column() const = 0;
    virtual QString Cell_Text(int col, int row) const = 0;
    virtual void Set_Cell_Text(int col, int row, const QString &text) = 0;
    // Plain tables: the column's editor is the "Y"/"N" data check box.
    virtual bool Is_Check_Column(int col) const = 0;
    // Check-box tables: the cell carries a check box of its own.
    virtual bool Has_Check_Box(int col, int row) const = 0;
    virtual bool Is_Checked(int col, int row) const = 0;
    virtual void Set_Checked(int col, int row, bool checked) = 0;
};

// The cells of the last copied row in column order (entry 0 is column 1).
extern QStringList Row_Clipboard;
// One flag per entry: true where the entry came from a check-box cell (then
// "Y" or "N"). A plain copy sets every flag to false.
extern QVector<bool> Row_Clipboard_CheckBox;

// Text ids of the paste messages.
constexpr int Txt_Row_Used_Overwrite = 1500;
constexpr int Txt_Row_Copy_Mismatch = 1501;
constexpr int Txt_Row_Copy_First = 1502;

void Row_Table_Delete(TRowTable &t, int row);
void Row_Table_Insert(TRowTable &t, int row, bool enable);
void Row_Table_Copy(TRowTable &t, int row);
// Shows 1502 when `copied` is false, 1501 when the clipboard does not match
// the table's columns, asks 1500 when the row is in use. Returns true when the
// row was pasted.
bool Row_Table_Paste(TRowTable &t, int row, bool copied);

// The used-row rule: a row is in use when a cell other than its check boxes
// (the check columns of a plain table, the check-box cells of a check-box
// table) holds text; with `trimmed`, text of blanks only does not count.
bool Row_Table_Used(const TRowTable &t, int row, bool check_box_cells, bool trimmed = true);

// Rows a table would lose on saving when its file ends at the first row whose
// `key_column` cell is blank after trimming: the rows below that row with a
// cell the user types that holds text after trimming, in order (empty when
// there is none). Check boxes (of either kind) are not typed, nor are the
// `computed` columns, which the editor fills itself (positions it works
// out, a group it shows). `blank_row` gets the blank row (0: none).
QVector<int> Row_Table_Rows_After_Blank_Key(const TRowTable &t, int key_column, bool check_box_cells,
                                            int *blank_row = nullptr, const QVector<int> &computed = {});

// "2-3, 7": row numbers as ranges.
QString Row_Ranges_Text(const QVector<int> &rows);

void Row_Table_Delete_CB(TRowTable &t, int row, bool enable);
void Row_Table_Insert_CB(TRowTable &t, int row, bool enable);
void Row_Table_Copy_CB(TRowTable &t, int row);
bool Row_Table_Paste_CB(TRowTable &t, int row, bool copied);
