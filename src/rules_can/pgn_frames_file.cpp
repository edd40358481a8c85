/*
 * Defines the four PGN table variants, checks an edited table against a byte budget, and gives
 * TPGN_Frames_File its two views of a loaded file. PGN_Layout turns a variant's attribute list
 * into columns from 1 upward. PGN_Check walks that layout and PGN_Shape hands it to the document,
 * so the editor grid, the checks and the file agree on every column number. Editor_Row fills in
 * the defaults of what an element lacks, for the editor. Rows reads the same table into TPGN_Row
 * values for the image section and refuses the whole file at its first bad row.
 */
#include "rules_can/pgn_frames_file.h"

#include "common/lang_texts.h"
#include "rules_can/can_rule_names.h"

#include <QHash>

namespace {

// Y/N cells are compared against these exactly, so a lower-case "y" in a row being checked does
// not count as "Y".
const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");

} // namespace

// Columns follow Attribute_Names from 1: DP is 1 (the data page drop-down) and PGN is 2 (the key).
// The check columns 4, 7 and 8 are TP, Delete and OnRequest, and the eleven widths cover column 0
// and the ten attributes.
const TPGN_Variant J1939_Receive_Frames = {
        .kind = TPGN_Kind::J1939_Receive,
        .root = CAN_Names::Receive_J1939,
        .version = CAN_Names::J1939_Version,
        .rows = 512,
        .columns = 11,
        .key_column = 2,
        .max_bytes = 1440,
        .data_page_column = 1,
        .check_columns = {4, 7, 8},
        .widths = {40, 65, 85, 95, 113, 65, 55, 75, 75, 65, 120},
        .first_text = 2800,
        .delete_question = 2847,
};

// Priority takes column 1, which moves DP to 2 and PGN to 3. The check columns 6, 7 and 8 are
// On_Request, On_Data_Change and On_Timer.
const TPGN_Variant J1939_Transmit_Frames = {
        .kind = TPGN_Kind::J1939_Transmit,
        .root = CAN_Names::Transmit_J1939,
        .version = CAN_Names::J1939_Version,
        .rows = 512,
        .columns = 11,
        .key_column = 3,
        .max_bytes = 512,
        .data_page_column = 2,
        .check_columns = {6, 7, 8},
        .widths = {40, 50, 65, 85, 95, 60, 55, 80, 60, 70, 115},
        .first_text = 2900,
        .delete_question = 2943,
};

// Eight attributes plus column 0 give 9 columns. PGN is the key at column 1, and 3, 4 and 7 are
// TP, FP and Delete; there is no data page drop-down.
const TPGN_Variant NMEA2000_Receive_Frames = {
        .kind = TPGN_Kind::NMEA2000_Receive,
        .root = CAN_Names::Receive_NMEA_2000,
        .version = CAN_Names::NMEA_Version,
        .rows = 62,
        .columns = 9,
        .key_column = 1,
        .max_bytes = 512,
        .data_page_column = 0,
        .check_columns = {3, 4, 7},
        .widths = {40, 80, 95, 113, 73, 65, 50, 74, 195},
        .first_text = 3000,
        .delete_question = 3043,
};

// The transmit file carries the receive file's root name.
const TPGN_Variant NMEA2000_Transmit_Frames = {
        .kind = TPGN_Kind::NMEA2000_Transmit,
        .root = CAN_Names::Receive_NMEA_2000,
        .version = CAN_Names::NMEA_Version,
        .rows = 62,
        .columns = 11,
        .key_column = 2,
        .max_bytes = 512,
        .data_page_column = 0,
        .check_columns = {4, 6, 7, 8},
        .widths = {40, 50, 75, 95, 75, 60, 55, 80, 64, 75, 116},
        .first_text = 3100,
        .delete_question = 3142,
};

namespace {

// The order of the names is the column order, since PGN_Layout numbers them from 1. The fixed
// column numbers in the checks below depend on this order.
QStringList Attribute_Names(TPGN_Kind kind)
{
    using namespace CAN_Names;
    switch (kind) {
    case TPGN_Kind::J1939_Receive:
        return {DP, PGN, SA, TP, TP_Start, TP_NByte, Delete, OnRequest, OnReq_Time, Mnemonic};
    case TPGN_Kind::J1939_Transmit:
        return {Priority, DP, PGN, SA, TP_NByte, On_Request, On_Data_Change, On_Timer, SendTimer, Mnemonic};
    case TPGN_Kind::NMEA2000_Receive: return {PGN, SA, TP, FP, TP_Start, TP_NByte, Delete, Mnemonic};
    case TPGN_Kind::NMEA2000_Transmit:
        return {Priority, PGN, SA, FP, TP_NByte, On_Request, On_Data_Change, On_Timer, SendTimer, Mnemonic};
    }
    return {};
}

using CAN_Check::Cell;

// Row 0 together with no_row marks a failure of the whole table, shown without a row prefix and
// with the budget as its suffix.
TRule_Failure Too_Many_Bytes(int id, int max_bytes)
{
    TRule_Failure f = Rule_Row_Failure(0, id, QString::number(max_bytes));
    f.no_row = true;
    return f;
}

// Start Byte and N Byte of a rule that takes a part of a received PGN:
// `limit` is the last byte the part may reach (exclusive) with the transport
// protocol or fast packet; a single frame (limit 0) takes 8 bytes when both
// are blank, else a part of its 8 bytes from Start Byte 0..7. `ids` are the
// texts: start out of range, sum out of range, not both given, single-frame
// start, count 1..8, sum above 8.
struct TPart_Texts {
    // A receive check fills only the texts of the branch that Check_Part will take and passes
    // zeros for the other branch.
    int start;
    int sum;
    int both;
    int single_start;
    int count;
    int single_sum;
};

// Reads Start Byte at start_col and N Byte at the next column. On success it stores the rule's
// byte count in `bytes`; on failure `bytes` is left untouched. With limit 1785, start 1780 and
// count 10 sum to 1790 and fail with t.sum. For a single frame, start 5 and count 4 sum to 9,
// above 8, and fail with t.single_sum, while start 2 and count 6 take 6 bytes.
TRule_Failure Check_Part(const QStringList &row, int r, int start_col, int limit, const TPart_Texts &t, int &bytes)
{
    const QString start_cell = Cell(row, start_col);
    const QString count_cell = Cell(row, start_col + 1);
    if (limit > 0) {
        if (!Rule_In_Range(start_cell, 0, limit))
            return Rule_Row_Failure(r, t.start);
        // Only the start is range-checked here; a negative count is refused next, and the sum
        // keeps the part inside the limit.
        const qint64 start = Rule_Int(start_cell);
        const qint64 count = Rule_Int(count_cell);
        if (count < 0 || start + count > limit)
            return Rule_Row_Failure(r, t.sum);
        bytes = int(count);
        return TRule_Failure();
    }
    // A cell counts as blank when it is empty after trimming, so a cell of spaces is not given.
    const bool no_start = start_cell.trimmed().isEmpty();
    const bool no_count = count_cell.trimmed().isEmpty();
    if (no_start && no_count) {
        bytes = 8;
        return TRule_Failure();
    }
    if (no_start || no_count)
        return Rule_Row_Failure(r, t.both);
    if (!Rule_In_Range(start_cell, 0, 7))
        return Rule_Row_Failure(r, t.single_start);
    if (!Rule_In_Range(count_cell, 1, 8))
        return Rule_Row_Failure(r, t.count);
    const int count = Rule_Int(count_cell);
    if (Rule_Int(start_cell) + count > 8)
        return Rule_Row_Failure(r, t.single_sum);
    bytes = count;
    return TRule_Failure();
}

// These are the exclusive ends passed as `limit` for the transport protocol and for fast packet; a
// single frame passes 0 instead.
constexpr int Transport_Limit = 1785;
constexpr int Fast_Packet_Limit = 223;

TRule_Failure Check_J1939_Receive(const QStringList &row, int r, int &bytes)
{
    if (Cell(row, 1).trimmed().isEmpty())
        return Rule_Row_Failure(r, 2836);
    if (!Rule_In_Range(Cell(row, 2), 0, 0xFFFF))
        return Rule_Row_Failure(r, 2837);
    if (!Rule_In_Range(Cell(row, 3), 0, 239))
        return Rule_Row_Failure(r, 2838);
    const int limit = Cell(row, 4) == Yes ? Transport_Limit : 0;
    return Check_Part(row, r, 5, limit,
                      limit ? TPart_Texts{2839, 2840, 0, 0, 0, 0} : TPart_Texts{0, 0, 2841, 2842, 2843, 2844}, bytes);
}

// TP is tested before FP, so a row with both set to "Y" is checked against the transport limit. A
// row with neither is a single frame.
TRule_Failure Check_NMEA_Receive(const QStringList &row, int r, int &bytes)
{
    if (!Rule_In_Range(Cell(row, 1), 0, 0x1FFFF))
        return Rule_Row_Failure(r, 3032);
    if (!Rule_In_Range(Cell(row, 2), 0, 239))
        return Rule_Row_Failure(r, 3033);
    if (Cell(row, 3) == Yes)
        return Check_Part(row, r, 5, Transport_Limit, {3034, 3035, 0, 0, 0, 0}, bytes);
    if (Cell(row, 4) == Yes)
        return Check_Part(row, r, 5, Fast_Packet_Limit, {3036, 3037, 0, 0, 0, 0}, bytes);
    return Check_Part(row, r, 5, 0, {0, 0, 3038, 3039, 3040, 3041}, bytes);
}

} // namespace

// For J1939 receive, DP gets column 1, PGN column 2 (the variant's key_column) and Mnemonic column
// 10. With Ends_Table, the first row whose key is blank ends the table.
TRule_Table_Layout PGN_Layout(const TPGN_Variant &v)
{
    TRule_Table_Layout l;
    l.key_column = v.key_column;
    l.blank_key = TBlank_Key::Ends_Table;
    int col = 1;
    for (const QString &name : Attribute_Names(v.kind))
        l.attributes << TRule_Attribute{name, col++};
    return l;
}

// Checks each row that Rule_Walk yields, by kind, sums the rules' bytes and stops at the first
// failure, so later rows go unchecked. Rows are reported 1-based. The budget comes from the
// caller, not from v.max_bytes. With max_bytes 512 and three transmit rules of 200 bytes, the
// third brings the total to 600 and fails as a whole-table 2941.
TRule_Failure PGN_Check(const TPGN_Variant &v, const TRule_Rows &rows, int max_bytes)
{
    qint64 total = 0;
    for (int i : Rule_Walk(rows, PGN_Layout(v))) {
        const QStringList &row = rows.at(i);
        const int r = i + 1;
        int bytes = 0;
        TRule_Failure f;
        switch (v.kind) {
        case TPGN_Kind::J1939_Receive:
            f = Check_J1939_Receive(row, r, bytes);
            if (f.failed())
                return f;
            total += bytes;
            // The budget is tested as soon as the row is added and before its OnReq_Time, so an
            // over-budget row reports the budget first.
            if (total > max_bytes)
                return Too_Many_Bytes(2845, max_bytes);
            // OnReq_Time is checked only when OnRequest is exactly "Y".
            if (Cell(row, 8) == Yes && !Rule_In_Range(Cell(row, 9), 2, 10000000))
                return Rule_Row_Failure(r, 2846);
            break;
        case TPGN_Kind::J1939_Transmit:
            if (!Rule_In_Range(Cell(row, 1), 0, 7))
                return Rule_Row_Failure(r, 2936);
            if (Cell(row, 2).trimmed().isEmpty())
                return Rule_Row_Failure(r, 2937);
            if (!Rule_In_Range(Cell(row, 3), 0, 0x1FFFF))
                return Rule_Row_Failure(r, 2938);
            if (!Rule_In_Range(Cell(row, 4), 0, 255))
                return Rule_Row_Failure(r, 2939);
            // A J1939 transmit rule takes at least one byte and at most the whole budget, which
            // the failure text carries as its suffix.
            if (!Rule_In_Range(Cell(row, 5), 1, max_bytes))
                return Rule_Row_Failure(r, 2940, QString::number(max_bytes));
            total += Rule_Int(Cell(row, 5));
            if (total > max_bytes)
                return Too_Many_Bytes(2941, max_bytes);
            // SendTimer is checked only when On_Timer is exactly "Y".
            if (Cell(row, 8) == Yes && !Rule_In_Range(Cell(row, 9), 1, 65535))
                return Rule_Row_Failure(r, 2942);
            break;
        case TPGN_Kind::NMEA2000_Receive:
            f = Check_NMEA_Receive(row, r, bytes);
            if (f.failed())
                return f;
            total += bytes;
            if (total > max_bytes)
                return Too_Many_Bytes(3042, max_bytes);
            break;
        case TPGN_Kind::NMEA2000_Transmit:
            if (!Rule_In_Range(Cell(row, 1), 0, 7))
                return Rule_Row_Failure(r, 3136);
            if (!Rule_In_Range(Cell(row, 2), 0, 0x1FFFF))
                return Rule_Row_Failure(r, 3137);
            if (!Rule_In_Range(Cell(row, 3), 0, 239))
                return Rule_Row_Failure(r, 3138);
            // Unlike J1939 transmit, an NMEA transmit rule may take 0 bytes. Column 4 (FP) is not
            // checked here.
            if (!Rule_In_Range(Cell(row, 5), 0, max_bytes))
                return Rule_Row_Failure(r, 3139, QString::number(max_bytes));
            total += Rule_Int(Cell(row, 5));
            if (total > max_bytes)
                return Too_Many_Bytes(3140, max_bytes);
            if (Cell(row, 8) == Yes && !Rule_In_Range(Cell(row, 9), 1, 65535))
                return Rule_Row_Failure(r, 3141);
            break;
        }
    }
    return TRule_Failure();
}

// --- the document -------------------------------------------------------------

namespace {

// The J1939 transmit file may carry T_Type. It is registered as a read-only attribute at column
// v.columns (11), one past the editor's last column 10, so it is kept with the row without a grid
// column of its own.
TCAN_File_Shape PGN_Shape(const TPGN_Variant &v)
{
    TCAN_File_Shape s{v.root, v.version, {PGN_Layout(v)}, {PGN_Held}, {}};
    if (v.kind == TPGN_Kind::J1939_Transmit)
        s.read_only = {{TRule_Attribute(CAN_Names::T_Type, v.columns)}};
    return s;
}

} // namespace

// v_ is a reference, so the variant must outlive the document; the four variants here are globals.
TPGN_Frames_File::TPGN_Frames_File(const TPGN_Variant &v) : TCAN_Rule_Document(PGN_Shape(v)), v_(v) {}

// Works on the cells already read for the row. An attribute the element has, even an empty one,
// keeps its cell, and `fill` writes a default only where the table reports the attribute as not
// given. `col` maps a name to its layout column, or -1 when the kind has no such attribute, and
// `fill` skips that case.
void TPGN_Frames_File::Editor_Row(int, int row, QStringList &cells) const
{
    using namespace CAN_Names;
    const TRule_File_Table &t = tables_.at(0);
    const auto col = [this](const QString &name) {
        for (const TRule_Attribute &a : shape_.layouts.at(0).attributes)
            if (a.name == name)
                return a.column;
        return -1;
    };
    const auto fill = [&](const QString &name, const QString &value) {
        const int c = col(name);
        if (c >= 0 && c < cells.size() && !t.Given(row, c))
            cells[c] = value;
    };
    switch (v_.kind) {
    case TPGN_Kind::J1939_Receive:
        fill(TP, No);
        fill(Delete, No);
        fill(OnRequest, No);
        fill(OnReq_Time, QStringLiteral("1000"));
        break;
    case TPGN_Kind::J1939_Transmit: {
        const int nbyte = col(TP_NByte);
        // An empty N Bytes cell becomes "8" even when the attribute was given, unlike the `fill`
        // defaults.
        if (cells.value(nbyte).isEmpty())
            cells[nbyte] = QStringLiteral("8");
        // T_Type sits at column v_.columns (11), from PGN_Shape's read-only attribute, and is
        // compared in upper case. Only the data-change or timer kind sets a flag to "Y", and any
        // other kind leaves all three "N".
        if (t.Given(row, v_.columns)) {
            // The older form: one sending kind in place of the three flags.
            cells[col(On_Request)] = cells[col(On_Data_Change)] = cells[col(On_Timer)] = No;
            const QString kind = cells.value(v_.columns).toUpper();
            if (kind == T_Type_On_Data_Change)
                cells[col(On_Data_Change)] = Yes;
            else if (kind == T_Type_On_Timer)
                cells[col(On_Timer)] = Yes;
        } else {
            fill(On_Request, No);
            fill(On_Data_Change, No);
            fill(On_Timer, No);
        }
        break;
    }
    case TPGN_Kind::NMEA2000_Receive:
        fill(TP, No);
        fill(FP, No);
        fill(Delete, No);
        break;
    case TPGN_Kind::NMEA2000_Transmit:
        fill(FP, No);
        fill(On_Request, No);
        fill(On_Data_Change, No);
        fill(On_Timer, No);
        break;
    }
}

// Rebuilds `rows` from scratch. On failure, `rows` holds the rows accepted before the refused one.
// Each row is read through a TCAN_Row_Reader, whose error is checked once, after all of the row's
// attributes are read.
bool TPGN_Frames_File::Rows(bool read_sa, QVector<TPGN_Row> &rows, QString *error) const
{
    using namespace CAN_Names;
    rows.clear();
    const TRule_File_Table &t = tables_.at(0);
    // surplus counts rows beyond what a document holds; such a file is refused whole instead of
    // being cut to PGN_Held rows.
    if (t.surplus > 0) {
        if (error)
            *error = LT(5151).arg(File_Name(), QString::number(PGN_Held));
        return false;
    }
    // Columns by attribute name: -1 (never given) for an attribute the
    // table does not have.
    QHash<QString, int> cols;
    // Adding the read-only attributes lets the older T_Type be found by name. read_only.value(0)
    // gives an empty list for the three kinds that have none.
    for (const TRule_Attribute &a : shape_.layouts.at(0).attributes + shape_.read_only.value(0))
        cols.insert(a.name, a.column);
    const auto c = [&cols](const QString &name) { return cols.value(name, -1); };
    const bool transmit = v_.kind == TPGN_Kind::J1939_Transmit || v_.kind == TPGN_Kind::NMEA2000_Transmit;
    for (int i = 0; i < t.Count(); ++i) {
        TCAN_Row_Reader r(*this, 0, i);
        TPGN_Row p;
        p.row = r.Row();
        p.Priority = quint32(r.Loose(c(Priority), 0, 7, 0));
        p.DP = quint32(r.Loose(c(DP), 0, 1, 0));
        p.PGN = quint32(r.Loose(c(PGN), 0, 0x3FFFF, 0));
        // SA is always read for a transmit table, because read_sa concerns receive tables only.
        if (read_sa || transmit)
            p.SA = quint32(r.Loose(c(SA), 0, CAN_U8, 0));
        p.Delete = r.Is_Y(c(Delete));
        p.TP = r.Is_Y(c(TP));
        p.FP = r.Is_Y(c(FP));
        p.Start = quint16(r.Loose(c(TP_Start), 0, CAN_U16, 0));
        p.Bytes = quint16(r.Loose(c(TP_NByte), 0, CAN_U16, 8));
        p.Request = r.Is_Y_Any_Case(c(OnRequest));
        p.Request_Time = quint32(r.Loose(c(OnReq_Time), 0, CAN_U32, 0));
        // c(T_Type) is -1 for the three kinds without it, so only J1939 transmit rows can take
        // this branch, and On_Request then stays false.
        if (r.Given(c(T_Type))) {
            // The older form: one sending kind, the three flags not read.
            const QString kind = r.Text(c(T_Type)).toUpper();
            p.On_Change = kind == T_Type_On_Data_Change;
            p.On_Timer = kind == T_Type_On_Timer;
        } else {
            p.On_Request = r.Is_Y_Any_Case(c(On_Request));
            p.On_Change = r.Is_Y_Any_Case(c(On_Data_Change));
            p.On_Timer = r.Is_Y_Any_Case(c(On_Timer));
        }
        // Send_Timer is read only for timer rules, so a bad SendTimer on a row without On_Timer is
        // not refused.
        if (p.On_Timer)
            p.Send_Timer = quint32(r.Loose(c(SendTimer), 0, CAN_U32, 0));
        if (!r.Ok()) {
            if (error)
                *error = r.Error();
            return false;
        }
        rows << p;
    }
    return true;
}
