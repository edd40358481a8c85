/*
 * Row editing for the rule tables: delete, insert, copy and paste of whole rows, plus the checks
 * for which rows are in use. Each operation has a plain form and a *_CB form for tables whose
 * cells carry their own check boxes. Copy fills the shared Row_Clipboard (and its per-entry
 * check-box flags), and paste reads them back. Delete and insert shift cell contents inside the
 * fixed rows. Row_Table_Rows_After_Blank_Key and Row_Ranges_Text find and describe the rows that a
 * blank key cell would cut off.
 */
#include "common/row_clipboard.h"
#include "common/messages.h"

// Shared by every table, so a row copied in one table can be pasted into another with the same
// column count.
QStringList Row_Clipboard;
QVector<bool> Row_Clipboard_CheckBox;

namespace {

// Row 0 is the header, so only rows 1..Row_Count()-1 can be edited. Every public routine returns
// early for any other row.
bool valid_row(const TRowTable &t, int row) { return row >= 1 && row < t.Row_Count(); }

void clear_row(TRowTable &t, int row)
{
    for (int c = 1; c <= t.Last_Column(); ++c)
        t.Set_Cell_Text(c, row, QString());
}

// Check-box cells are unchecked except the one in column 1, which is checked when `enable` is set.
// The other cells lose their text.
void clear_row_cb(TRowTable &t, int row, bool enable)
{
    for (int c = 1; c <= t.Last_Column(); ++c) {
        if (t.Has_Check_Box(c, row))
            t.Set_Checked(c, row, c == 1 && enable);
        else
            t.Set_Cell_Text(c, row, QString());
    }
}

void move_cell_cb(TRowTable &t, int col, int from, int to)
{
    // The source cell decides what is moved: its checked state when it has a box, its text
    // otherwise.
    if (t.Has_Check_Box(col, from))
        t.Set_Checked(col, to, t.Is_Checked(col, from));
    else
        t.Set_Cell_Text(col, to, t.Cell_Text(col, from));
}

// Steps shared by both pastes: the copy flag and the column count.
bool paste_allowed(const TRowTable &t, bool copied)
{
    // The copy flag is tested before the width, so a table with nothing copied shows that error
    // and not the mismatch.
    if (!copied) {
        Show_Error(Txt_Row_Copy_First);
        return false;
    }
    if (Row_Clipboard.size() != t.Last_Column()) {
        Show_Error(Txt_Row_Copy_Mismatch);
        return false;
    }
    return true;
}

} // namespace

void Row_Table_Delete(TRowTable &t, int row)
{
    if (!valid_row(t, row))
        return;
    // Each row below `row` moves up by one, and the last data row is then emptied. With 5 data
    // rows, deleting row 2 moves rows 3..5 to 2..4 and clears row 5.
    const int last_row = t.Row_Count() - 1;
    for (int r = row; r < last_row; ++r)
        for (int c = 1; c <= t.Last_Column(); ++c)
            t.Set_Cell_Text(c, r, t.Cell_Text(c, r + 1));
    clear_row(t, last_row);
}

void Row_Table_Insert(TRowTable &t, int row, bool enable)
{
    if (!valid_row(t, row))
        return;
    const int last_row = t.Row_Count() - 1;
    // The loop runs from the bottom up, so each row is moved before the row above overwrites it.
    // The last data row's old content is overwritten and not kept.
    for (int r = last_row - 1; r >= row; --r)
        for (int c = 1; c <= t.Last_Column(); ++c)
            t.Set_Cell_Text(c, r + 1, t.Cell_Text(c, r));
    clear_row(t, row);
    // A new enabled row of a plain table gets "Y" in column 1, the data check box's checked text.
    if (enable && t.Last_Column() >= 1)
        t.Set_Cell_Text(1, row, QStringLiteral("Y"));
}

void Row_Table_Copy(TRowTable &t, int row)
{
    if (!valid_row(t, row))
        return;
    Row_Clipboard.clear();
    for (int c = 1; c <= t.Last_Column(); ++c)
        Row_Clipboard << t.Cell_Text(c, row);
    // Flags of an earlier check-box copy must not apply to this row.
    Row_Clipboard_CheckBox = QVector<bool>(Row_Clipboard.size(), false);
}

bool Row_Table_Paste(TRowTable &t, int row, bool copied)
{
    if (!valid_row(t, row) || !paste_allowed(t, copied))
        return false;
    // A row in use is overwritten only after the user agrees. Here blanks-only text counts as
    // empty.
    if (Row_Table_Used(t, row, false) && !Ask_Yes_No(Txt_Row_Used_Overwrite))
        return false;
    for (int c = 1; c <= t.Last_Column(); ++c)
        t.Set_Cell_Text(c, row, Row_Clipboard.at(c - 1));
    return true;
}

bool Row_Table_Used(const TRowTable &t, int row, bool check_box_cells, bool trimmed)
{
    for (int c = 1; c <= t.Last_Column(); ++c) {
        // Check-box tables skip cells that carry a box. Plain tables skip whole check columns.
        if (check_box_cells ? t.Has_Check_Box(c, row) : t.Is_Check_Column(c))
            continue;
        const QString text = t.Cell_Text(c, row);
        // Without trimming, a cell holding only blanks makes the row count as used.
        if (!(trimmed ? text.trimmed() : text).isEmpty())
            return true;
    }
    return false;
}

QVector<int> Row_Table_Rows_After_Blank_Key(const TRowTable &t, int key_column, bool check_box_cells, int *blank_row,
                                            const QVector<int> &computed)
{
    // Check boxes of either kind (a check-box table may have check columns
    // too) hold no data of their own; what the editor fills in by itself
    // is no row the user filled.
    const auto filled = [&](int r) {
        for (int c = 1; c <= t.Last_Column(); ++c) {
            if (t.Is_Check_Column(c) || (check_box_cells && t.Has_Check_Box(c, r)) || computed.contains(c))
                continue;
            if (!t.Cell_Text(c, r).trimmed().isEmpty())
                return true;
        }
        return false;
    };
    QVector<int> lost;
    int blank = 0;
    // Until the first blank key is found, rows are only scanned for it. Rows above it are never
    // reported. For example, with key blank at row 4 and text in row 6, the result is {6} with
    // blank_row 4.
    for (int r = 1; r < t.Row_Count(); ++r) {
        if (!blank) {
            if (t.Cell_Text(key_column, r).trimmed().isEmpty())
                blank = r;
        } else if (filled(r)) {
            lost << r;
        }
    }
    if (blank_row)
        *blank_row = blank;
    return lost;
}

QString Row_Ranges_Text(const QVector<int> &rows)
{
    QStringList parts;
    // Runs of consecutive numbers are collapsed. {1,2,3,5} gives "1-3, 5". Only ascending
    // neighbours differing by one join a run.
    for (int i = 0; i < rows.size();) {
        int j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        parts << (j == i ? QString::number(rows[i])
                         : QStringLiteral("%1-%2").arg(QString::number(rows[i]), QString::number(rows[j])));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

void Row_Table_Delete_CB(TRowTable &t, int row, bool enable)
{
    if (!valid_row(t, row))
        return;
    const int last_row = t.Row_Count() - 1;
    for (int r = row; r < last_row; ++r)
        for (int c = 1; c <= t.Last_Column(); ++c)
            move_cell_cb(t, c, r + 1, r);
    clear_row_cb(t, last_row, enable);
}

void Row_Table_Insert_CB(TRowTable &t, int row, bool enable)
{
    if (!valid_row(t, row))
        return;
    const int last_row = t.Row_Count() - 1;
    for (int r = last_row - 1; r >= row; --r)
        for (int c = 1; c <= t.Last_Column(); ++c)
            move_cell_cb(t, c, r, r + 1);
    clear_row_cb(t, row, enable);
}

void Row_Table_Copy_CB(TRowTable &t, int row)
{
    if (!valid_row(t, row))
        return;
    Row_Clipboard.clear();
    Row_Clipboard_CheckBox.clear();
    for (int c = 1; c <= t.Last_Column(); ++c) {
        const bool box = t.Has_Check_Box(c, row);
        // A check-box cell is stored as "Y" or "N", and its flag marks it so that paste restores a
        // check state and not text.
        Row_Clipboard << (box ? (t.Is_Checked(c, row) ? QStringLiteral("Y") : QStringLiteral("N"))
                              : t.Cell_Text(c, row));
        Row_Clipboard_CheckBox << box;
    }
}

bool Row_Table_Paste_CB(TRowTable &t, int row, bool copied)
{
    if (!valid_row(t, row) || !paste_allowed(t, copied))
        return false;
    if (Row_Table_Used(t, row, true, false) && !Ask_Yes_No(Txt_Row_Used_Overwrite))
        return false;
    for (int c = 1; c <= t.Last_Column(); ++c) {
        const QString &entry = Row_Clipboard.at(c - 1);
        // An entry with no flag, or a false flag, is pasted as text.
        const bool from_box = c - 1 < Row_Clipboard_CheckBox.size() && Row_Clipboard_CheckBox.at(c - 1);
        if (from_box)
            t.Set_Checked(c, row, entry == QLatin1String("Y"));
        else
            t.Set_Cell_Text(c, row, entry);
    }
    return true;
}
