/*
 * Holds the four PGN variants, the table checks, and the defaults that a loaded XML file gives to
 * rows lacking an attribute. PGN_Layout numbers each kind's attributes from column 1, and both
 * PGN_Check and PGN_Row_Defaults use fixed column indices that rely on that numbering. Reordering
 * Attribute_Names therefore means changing those indices too. PGN_Apply_File_Defaults loads the
 * file again and runs PGN_Row_Defaults on each row, pairing rows with the root's child elements in
 * order. PGN_Check then checks the rows against a byte budget given by the caller.
 */
#include "rules_can/pgn_rules.h"

#include "common/project_xml.h"

namespace {

// A Y/N cell counts as set only when it equals "Y" exactly.
const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");

} // namespace

// Data page is column 1 and PGN, the key, is column 2; the check columns 4, 7 and 8 are TP, Delete
// and OnRequest. With first_text 2800 and 11 columns, PGN_Error_Row_Text gives 2800 + 13 + 22 =
// 2835.
const TPGN_Variant J1939_Receive_Frames = {
        .kind = TPGN_Kind::J1939_Receive,
        .root = QStringLiteral("Receive_J1939"),
        .version = QStringLiteral("1.001"),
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

// Priority at column 1 moves DP to 2 and PGN to 3, and 6, 7 and 8 are the three sending flags.
const TPGN_Variant J1939_Transmit_Frames = {
        .kind = TPGN_Kind::J1939_Transmit,
        .root = QStringLiteral("Transmit_J1939"),
        .version = QStringLiteral("1.001"),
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

// Nine columns are column 0 and eight attributes. PGN is the key at 1, and TP, FP and Delete are
// at 3, 4 and 7.
const TPGN_Variant NMEA2000_Receive_Frames = {
        .kind = TPGN_Kind::NMEA2000_Receive,
        .root = QStringLiteral("Receive_NMEA_2000"),
        .version = QStringLiteral("1.000"),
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
        .root = QStringLiteral("Receive_NMEA_2000"),
        .version = QStringLiteral("1.000"),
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

// PGN_Layout numbers these names from 1, which is what the fixed indices in PGN_Row_Defaults and
// PGN_Check expect.
QStringList Attribute_Names(TPGN_Kind kind)
{
    switch (kind) {
    case TPGN_Kind::J1939_Receive:
        return {"DP", "PGN", "SA", "TP", "TP_Start", "TP_NByte", "Delete", "OnRequest", "OnReq_Time", "Mnemonic"};
    case TPGN_Kind::J1939_Transmit:
        return {"Priority", "DP", "PGN", "SA", "TP_NByte", "On_Request", "On_Data_Change", "On_Timer", "SendTimer",
                "Mnemonic"};
    case TPGN_Kind::NMEA2000_Receive:
        return {"PGN", "SA", "TP", "FP", "TP_Start", "TP_NByte", "Delete", "Mnemonic"};
    case TPGN_Kind::NMEA2000_Transmit:
        return {"Priority", "PGN", "SA", "FP", "TP_NByte", "On_Request", "On_Data_Change", "On_Timer", "SendTimer",
                "Mnemonic"};
    }
    return {};
}

// A column past the end of a short row reads as an empty cell.
QString Cell(const QStringList &row, int col) { return col < row.size() ? row.at(col) : QString(); }

// Builds a failure that names the 1-based row `row`, with text `id` and an optional suffix.
TRule_Failure Fail(int row, int id, const QString &suffix = QString())
{
    TRule_Failure f;
    f.row = row;
    f.text_id = id;
    f.suffix = suffix;
    return f;
}

TRule_Failure Too_Many_Bytes(int id, int max_bytes)
{
    TRule_Failure f = Fail(0, id, QString::number(max_bytes));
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
    int start;
    int sum;
    int both;
    int single_start;
    int count;
    int single_sum;
};

// Stores the rule's byte count in `bytes` only when it returns no failure. For a single frame,
// Start 3 and N 5 give 5 bytes, while Start 3 and N 6 sum to 9 and fail with t.single_sum. Both
// cells blank take all 8 bytes.
TRule_Failure Check_Part(const QStringList &row, int r, int start_col, int limit, const TPart_Texts &t, int &bytes)
{
    const QString start_cell = Cell(row, start_col);
    const QString count_cell = Cell(row, start_col + 1);
    if (limit > 0) {
        if (!Rule_In_Range(start_cell, 0, limit))
            return Fail(r, t.start);
        const qint64 start = Rule_Int(start_cell);
        const qint64 count = Rule_Int(count_cell);
        if (count < 0 || start + count > limit)
            return Fail(r, t.sum);
        bytes = int(count);
        return TRule_Failure();
    }
    const bool no_start = start_cell.trimmed().isEmpty();
    const bool no_count = count_cell.trimmed().isEmpty();
    if (no_start && no_count) {
        bytes = 8;
        return TRule_Failure();
    }
    if (no_start || no_count)
        return Fail(r, t.both);
    if (!Rule_In_Range(start_cell, 0, 7))
        return Fail(r, t.single_start);
    if (!Rule_In_Range(count_cell, 1, 8))
        return Fail(r, t.count);
    const int count = Rule_Int(count_cell);
    if (Rule_Int(start_cell) + count > 8)
        return Fail(r, t.single_sum);
    bytes = count;
    return TRule_Failure();
}

// These are the exclusive byte ends for the transport protocol and for fast packet.
constexpr int Transport_Limit = 1785;
constexpr int Fast_Packet_Limit = 223;

TRule_Failure Check_J1939_Receive(const QStringList &row, int r, int &bytes)
{
    if (Cell(row, 1).trimmed().isEmpty())
        return Fail(r, 2836);
    if (!Rule_In_Range(Cell(row, 2), 0, 0xFFFF))
        return Fail(r, 2837);
    if (!Rule_In_Range(Cell(row, 3), 0, 239))
        return Fail(r, 2838);
    // TP must be exactly "Y" for a multi-frame part; any other value means a single frame.
    const int limit = Cell(row, 4) == Yes ? Transport_Limit : 0;
    return Check_Part(row, r, 5, limit, limit ? TPart_Texts{2839, 2840, 0, 0, 0, 0}
                                              : TPart_Texts{0, 0, 2841, 2842, 2843, 2844},
                      bytes);
}

TRule_Failure Check_NMEA_Receive(const QStringList &row, int r, int &bytes)
{
    if (!Rule_In_Range(Cell(row, 1), 0, 0x1FFFF))
        return Fail(r, 3032);
    if (!Rule_In_Range(Cell(row, 2), 0, 239))
        return Fail(r, 3033);
    // TP wins over FP when both are "Y".
    if (Cell(row, 3) == Yes)
        return Check_Part(row, r, 5, Transport_Limit, {3034, 3035, 0, 0, 0, 0}, bytes);
    if (Cell(row, 4) == Yes)
        return Check_Part(row, r, 5, Fast_Packet_Limit, {3036, 3037, 0, 0, 0, 0}, bytes);
    return Check_Part(row, r, 5, 0, {0, 0, 3038, 3039, 3040, 3041}, bytes);
}

} // namespace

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

// Pads the row to v.columns so that the fixed indices below stay in range. It then writes a
// default into a cell only when the element lacks that attribute, so a present but empty attribute
// keeps its empty cell.
void PGN_Row_Defaults(const TPGN_Variant &v, const QDomElement &element, QStringList &row)
{
    while (row.size() < v.columns)
        row << QString();
    const auto fill = [&](const QString &attribute, int col, const QString &value) {
        if (!element.hasAttribute(attribute))
            row[col] = value;
    };
    switch (v.kind) {
    case TPGN_Kind::J1939_Receive:
        fill(QStringLiteral("TP"), 4, No);
        fill(QStringLiteral("Delete"), 7, No);
        fill(QStringLiteral("OnRequest"), 8, No);
        fill(QStringLiteral("OnReq_Time"), 9, QStringLiteral("1000"));
        break;
    case TPGN_Kind::J1939_Transmit: {
        // An empty N Bytes cell becomes "8" even when the attribute was present.
        if (row.at(5).isEmpty())
            row[5] = QStringLiteral("8");
        const QString legacy = QStringLiteral("T_Type");
        // T_Type takes precedence over the three flag attributes: all three are reset and at most
        // one is set. The comparison is in upper case, so "on timer" sets On_Timer. Any other text
        // leaves all three "N" and overrides the element's On_* attributes.
        if (element.hasAttribute(legacy)) {
            // The older form: one sending kind in place of the three flags.
            row[6] = row[7] = row[8] = No;
            const QString kind = element.attribute(legacy).toUpper();
            if (kind == QLatin1String("ON DATA CHANGE"))
                row[7] = Yes;
            else if (kind == QLatin1String("ON TIMER"))
                row[8] = Yes;
        } else {
            fill(QStringLiteral("On_Request"), 6, No);
            fill(QStringLiteral("On_Data_Change"), 7, No);
            fill(QStringLiteral("On_Timer"), 8, No);
        }
        break;
    }
    case TPGN_Kind::NMEA2000_Receive:
        fill(QStringLiteral("TP"), 3, No);
        fill(QStringLiteral("FP"), 4, No);
        fill(QStringLiteral("Delete"), 7, No);
        break;
    case TPGN_Kind::NMEA2000_Transmit:
        fill(QStringLiteral("FP"), 4, No);
        fill(QStringLiteral("On_Request"), 6, No);
        fill(QStringLiteral("On_Data_Change"), 7, No);
        fill(QStringLiteral("On_Timer"), 8, No);
        break;
    }
}

// A blank path or a file that fails to load leaves the rows unchanged. Row i is paired with the
// root's i-th child element, of any tag, and pairing stops when either runs out, so extra elements
// or rows are ignored.
void PGN_Apply_File_Defaults(const TPGN_Variant &v, const QString &path, TRule_Rows &rows)
{
    QDomDocument doc;
    if (path.isEmpty() || !Load_Xml_File(path, doc))
        return;
    int i = 0;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull() && i < rows.size();
         e = e.nextSiblingElement(), ++i)
        PGN_Row_Defaults(v, e, rows[i]);
}

// Rule_Walk over the layout ends at the first blank PGN; each row is checked by kind and the first
// failure is returned, numbered from 1. In an NMEA receive table, three single-frame rules with
// blank Start and N add 8 bytes each, for a total of 24.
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
            // The budget is tested as soon as the row's bytes are added and before OnReq_Time, so
            // an overflow is reported first, as a whole-table failure.
            if (total > max_bytes)
                return Too_Many_Bytes(2845, max_bytes);
            // OnReq_Time must be 2..10000000, but only when OnRequest is exactly "Y".
            if (Cell(row, 8) == Yes && !Rule_In_Range(Cell(row, 9), 2, 10000000))
                return Fail(r, 2846);
            break;
        case TPGN_Kind::J1939_Transmit:
            if (!Rule_In_Range(Cell(row, 1), 0, 7))
                return Fail(r, 2936);
            if (Cell(row, 2).trimmed().isEmpty())
                return Fail(r, 2937);
            if (!Rule_In_Range(Cell(row, 3), 0, 0x1FFFF))
                return Fail(r, 2938);
            if (!Rule_In_Range(Cell(row, 4), 0, 255))
                return Fail(r, 2939);
            // A rule takes at least 1 byte and at most the whole budget, which the failure text
            // shows as its suffix.
            if (!Rule_In_Range(Cell(row, 5), 1, max_bytes))
                return Fail(r, 2940, QString::number(max_bytes));
            total += Rule_Int(Cell(row, 5));
            if (total > max_bytes)
                return Too_Many_Bytes(2941, max_bytes);
            if (Cell(row, 8) == Yes && !Rule_In_Range(Cell(row, 9), 1, 65535))
                return Fail(r, 2942);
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
                return Fail(r, 3136);
            if (!Rule_In_Range(Cell(row, 2), 0, 0x1FFFF))
                return Fail(r, 3137);
            if (!Rule_In_Range(Cell(row, 3), 0, 239))
                return Fail(r, 3138);
            // NMEA transmit allows 0 bytes here, unlike J1939 transmit.
            if (!Rule_In_Range(Cell(row, 5), 0, max_bytes))
                return Fail(r, 3139, QString::number(max_bytes));
            total += Rule_Int(Cell(row, 5));
            if (total > max_bytes)
                return Too_Many_Bytes(3140, max_bytes);
            // SendTimer must be 1..65535, and it is checked only for timer rules.
            if (Cell(row, 8) == Yes && !Rule_In_Range(Cell(row, 9), 1, 65535))
                return Fail(r, 3141);
            break;
        }
    }
    return TRule_Failure();
}
