/*
 * Describes the two CAN frame tables and the rules applied to them. CAN_Frame_Layout maps the file
 * attributes to columns, CAN_Frame_Row_Defaults fills the cells whose attribute a loaded element
 * lacks, and CAN_Frame_Check returns the first failure. The check walks the rows Rule_Walk yields
 * for that layout, skips disabled rows and checks each remaining row in turn, reporting a
 * one-based row number. Texts come from the variant's ids, so the same code serves both tables.
 */
#include "rules_can/can_frame_rules.h"

#include "common/lang_texts.h"
#include "rules_can/can_rule_names.h"

// on_timer 0 is never read for this variant: the defaults return before OnTimer, and the check
// treats every receive row as timed.
const TCAN_Frame_Variant CAN_Receive_Frames = {
        .transmit = false,
        .root = CAN_Names::Receive_Frames,
        .columns = 15,
        .byte1 = 6,
        .timing = 5,
        .on_timer = 0,
        .error_row = 2344,
        .cobid_11 = 2345,
        .cobid_29 = 2346,
        .dimension = 2347,
        .timing_text = 2348,
        .byte_texts = {2349, 2351, 2352, 2353, 2354, 2355, 2356, 2357},
        .or_none = 2350,
        .delete_question = 2358,
};

// The timing and on_timer fields must match the fixed columns 7 and 8 that CAN_Frame_Layout gives
// OnTimer and Time.
const TCAN_Frame_Variant CAN_Transmit_Frames = {
        .transmit = true,
        .root = CAN_Names::Transmit_Frames,
        .columns = 18,
        .byte1 = 9,
        .timing = 8,
        .on_timer = 7,
        .error_row = 2447,
        .cobid_11 = 2448,
        .cobid_29 = 2449,
        .dimension = 2450,
        .timing_text = 2451,
        .byte_texts = {2452, 2454, 2455, 2456, 2457, 2458, 2459, 2460},
        .or_none = 2453,
        .delete_question = 2461,
};

QStringList CAN_Type_Items() { return {CAN_Names::Type_11_Bits, CAN_Names::Type_29_Bits}; }

// For example, max_byte 3 gives "None", "0", "1", "2", and max_byte 0 gives only "None".
QStringList CAN_Byte_Items(int max_byte)
{
    QStringList out;
    out.reserve(max_byte + 1);
    out << QStringLiteral("None");
    for (int i = 0; i < max_byte; ++i)
        out << QString::number(i);
    return out;
}

TRule_Table_Layout CAN_Frame_Layout(const TCAN_Frame_Variant &v)
{
    using namespace CAN_Names;
    TRule_Table_Layout l;
    l.key_column = CAN_Col_COBID;
    l.attributes << TRule_Attribute{Enable, CAN_Col_Enable} << TRule_Attribute{COBID, CAN_Col_COBID}
                 << TRule_Attribute{CAN_Type, CAN_Col_Type} << TRule_Attribute{Dim, CAN_Col_Dim};
    // Column numbers here are fixed rather than read from the variant. Receive puts TimeOut at 5,
    // and transmit puts OnChange, OnCMD, OnTimer and Time at 5 to 8.
    if (v.transmit)
        l.attributes << TRule_Attribute{OnChange, 5} << TRule_Attribute{OnCMD, 6} << TRule_Attribute{OnTimer, 7}
                     << TRule_Attribute{Time, 8};
    else
        l.attributes << TRule_Attribute{TimeOut, 5};
    // Byte k goes in column byte1 + k - 1, and Mnemonic follows Byte8: column 14 for receive, 17
    // for transmit.
    for (int k = 1; k <= 8; ++k)
        l.attributes << TRule_Attribute{Byte(k), v.byte1 + k - 1};
    l.attributes << TRule_Attribute{Mnemonic, v.byte1 + 8};
    return l;
}

void CAN_Frame_Row_Defaults(const TCAN_Frame_Variant &v, const QDomElement &element, QStringList &row)
{
    using namespace CAN_Names;
    const auto fill = [&](const QString &attribute, int col, const QString &value) {
        // A cell is filled only when its attribute is absent and the row is long enough, so a
        // short row is never extended.
        if (!element.hasAttribute(attribute) && col < row.size())
            row[col] = value;
    };
    const QString yes = QStringLiteral("Y");
    const QString no = QStringLiteral("N");
    fill(Enable, CAN_Col_Enable, yes);
    if (!v.transmit) {
        fill(TimeOut, v.timing, QStringLiteral("0"));
        return;
    }
    fill(CAN_Type, CAN_Col_Type, Type_11_Bits);
    fill(OnChange, 5, yes);
    fill(OnCMD, 6, no);
    fill(OnTimer, v.on_timer, no);
    // Read after OnTimer's own default. A missing OnTimer therefore becomes "N" and Time stays
    // empty. Only a cell holding exactly "Y", untrimmed and case-sensitive, gets Time "0".
    if (v.on_timer < row.size() && row.at(v.on_timer) == yes)
        fill(Time, v.timing, QStringLiteral("0"));
}

namespace {

// A column past the row's end reads as empty text.
QString Cell(const QStringList &row, int col) { return col < row.size() ? row.at(col) : QString(); }

TRule_Failure Fail(int row, int id, const QString &suffix = QString())
{
    TRule_Failure f;
    f.row = row;
    f.text_id = id;
    f.suffix = suffix;
    return f;
}

TRule_Failure Check_Row(const TCAN_Frame_Variant &v, const QStringList &row, int r, int max_byte)
{
    // Only a Type equal, after trimming, to the 11-bit item limits CobID to 0..0x7FF. A blank or
    // any other Type gets the 29-bit range 0..0x1FFFFFFF.
    if (Cell(row, CAN_Col_Type).trimmed() == CAN_Names::Type_11_Bits) {
        if (!Rule_In_Range(Cell(row, CAN_Col_COBID), 0, 0x7FF))
            return Fail(r, v.cobid_11);
    } else if (!Rule_In_Range(Cell(row, CAN_Col_COBID), 0, 0x1FFFFFFF)) {
        return Fail(r, v.cobid_29);
    }
    if (!Rule_In_Range(Cell(row, CAN_Col_Dim), 1, 8))
        return Fail(r, v.dimension);
    // Receive rows always check TimeOut. Transmit rows check Time only when OnTimer, trimmed and
    // upper-cased, is "Y", so "y" counts here although the defaults need exactly "Y".
    const bool timed = !v.transmit || Cell(row, v.on_timer).trimmed().toUpper() == QLatin1String("Y");
    if (timed && !Rule_In_Range(Cell(row, v.timing), 0, CAN_Frame_Max_Time))
        return Fail(r, v.timing_text);
    // Dimension has already passed the 1..8 check, so the loop reads at most Byte8. Bytes beyond
    // the dimension are not checked.
    const int dim = Rule_Int(Cell(row, CAN_Col_Dim));
    for (int k = 1; k <= dim; ++k) {
        const QString cell = Cell(row, v.byte1 + k - 1);
        const QString trimmed = cell.trimmed();
        // A blank byte cell or "None" means the byte is unused and passes.
        if (trimmed.isEmpty() || trimmed == QLatin1String("None"))
            continue;
        // The bound is max_byte - 1. With CAN_Frame_Max_Byte 1440, cells 0..1439 pass, and a
        // failure's suffix is "1439" followed by the variant's or_none text.
        if (!Rule_In_Range(cell, 0, max_byte - 1))
            return Fail(r, v.byte_texts[k - 1], QString::number(max_byte - 1) + LT(v.or_none));
    }
    return TRule_Failure();
}

} // namespace

TRule_Failure CAN_Frame_Check(const TCAN_Frame_Variant &v, const TRule_Rows &rows, int max_byte)
{
    const TRule_Table_Layout layout = CAN_Frame_Layout(v);
    for (int i : Rule_Walk(rows, layout)) {
        const QStringList &row = rows.at(i);
        if (Cell(row, CAN_Col_Enable).trimmed().toUpper() != QLatin1String("Y"))
            continue;
        // i is the row's index in the list, and i + 1 is the row number the failure reports.
        const TRule_Failure f = Check_Row(v, row, i + 1, max_byte);
        if (f.failed())
            return f;
    }
    return TRule_Failure();
}
