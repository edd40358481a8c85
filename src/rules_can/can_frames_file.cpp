/*
 * Describes the receive and transmit CAN frame tables through one variant record each, and serves
 * three views of them: the layout the document reads and writes, the editor's row check, and the
 * typed frames the image section takes. The variant carries the columns that shift between the
 * tables and the text numbers of their messages, so the code below branches only on `transmit` and
 * reads every other difference from it. The document keeps a reference to its variant, and the two
 * globals here meet that by living for the whole program.
 */
#include "rules_can/can_frames_file.h"

#include "common/lang_texts.h"
#include "rules_can/can_rule_names.h"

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

// Example: max_byte 3 gives "None", "0", "1", "2"; the reserve counts the leading "None".
QStringList CAN_Byte_Items(int max_byte)
{
    QStringList out;
    out.reserve(max_byte + 1);
    out << QStringLiteral("None");
    for (int i = 0; i < max_byte; ++i)
        out << QString::number(i);
    return out;
}

// The eight bytes start at v.byte1 with Mnemonic right after them: columns 6..13 and 14 for
// receive, 9..16 and 17 for transmit. The CobID column is the key.
TRule_Table_Layout CAN_Frame_Layout(const TCAN_Frame_Variant &v)
{
    using namespace CAN_Names;
    TRule_Table_Layout l;
    l.key_column = CAN_Col_COBID;
    l.attributes << TRule_Attribute{Enable, CAN_Col_Enable} << TRule_Attribute{COBID, CAN_Col_COBID}
                 << TRule_Attribute{CAN_Type, CAN_Col_Type} << TRule_Attribute{Dim, CAN_Col_Dim};
    if (v.transmit)
        l.attributes << TRule_Attribute{OnChange, 5} << TRule_Attribute{OnCMD, 6} << TRule_Attribute{OnTimer, 7}
                     << TRule_Attribute{Time, 8};
    else
        l.attributes << TRule_Attribute{TimeOut, 5};
    for (int k = 1; k <= 8; ++k)
        l.attributes << TRule_Attribute{Byte(k), v.byte1 + k - 1};
    l.attributes << TRule_Attribute{Mnemonic, v.byte1 + 8};
    return l;
}

namespace {

using CAN_Check::Cell;

TRule_Failure Check_Row(const TCAN_Frame_Variant &v, const QStringList &row, int r, int max_byte)
{
    // Any Type other than the 11-bit text, an empty one included, is checked against the 29-bit
    // range; e.g. CobID 0x800 fails as 11-bit but passes as 29-bit.
    if (Cell(row, CAN_Col_Type).trimmed() == CAN_Names::Type_11_Bits) {
        if (!Rule_In_Range(Cell(row, CAN_Col_COBID), 0, 0x7FF))
            return Rule_Row_Failure(r, v.cobid_11);
    } else if (!Rule_In_Range(Cell(row, CAN_Col_COBID), 0, 0x1FFFFFFF)) {
        return Rule_Row_Failure(r, v.cobid_29);
    }
    if (!Rule_In_Range(Cell(row, CAN_Col_Dim), 1, 8))
        return Rule_Row_Failure(r, v.dimension);
    // Receive rows always have their TimeOut checked; a transmit row's Time is checked only when
    // OnTimer is "Y" in any case.
    const bool timed = !v.transmit || Cell(row, v.on_timer).trimmed().toUpper() == QLatin1String("Y");
    if (timed && !Rule_In_Range(Cell(row, v.timing), 0, CAN_Frame_Max_Time))
        return Rule_Row_Failure(r, v.timing_text);
    const int dim = Rule_Int(Cell(row, CAN_Col_Dim));
    for (int k = 1; k <= dim; ++k) {
        const QString cell = Cell(row, v.byte1 + k - 1);
        const QString trimmed = cell.trimmed();
        if (trimmed.isEmpty() || trimmed == QLatin1String("None"))
            continue;
        // With max_byte 1440 the bound is 0..1439, and the message shows "1439" followed by the
        // or-none text.
        if (!Rule_In_Range(cell, 0, max_byte - 1))
            return Rule_Row_Failure(r, v.byte_texts[k - 1], QString::number(max_byte - 1) + LT(v.or_none));
    }
    return TRule_Failure();
}

} // namespace

TRule_Failure CAN_Frame_Check(const TCAN_Frame_Variant &v, const TRule_Rows &rows, int max_byte)
{
    const TRule_Table_Layout layout = CAN_Frame_Layout(v);
    for (int i : Rule_Walk(rows, layout)) {
        const QStringList &row = rows.at(i);
        // Enable is trimmed and upper-cased here, so " y " enables a row for the check, while
        // Frames takes Enable only as exactly "Y" or missing.
        if (Cell(row, CAN_Col_Enable).trimmed().toUpper() != QLatin1String("Y"))
            continue;
        const TRule_Failure f = Check_Row(v, row, i + 1, max_byte);
        if (f.failed())
            return f;
    }
    return TRule_Failure();
}

// --- the document -------------------------------------------------------------

TCAN_Frames_File::TCAN_Frames_File(const TCAN_Frame_Variant &v)
        : TCAN_Rule_Document({v.root, CAN_Names::Frames_Version, {CAN_Frame_Layout(v)}, {CAN_Frame_Capacity}, {}}),
          v_(v)
{
}

// fill writes only a cell whose attribute the row's element lacked, so values from the file always
// win over these defaults; col < cells.size() keeps the write inside the row.
void TCAN_Frames_File::Editor_Row(int, int row, QStringList &cells) const
{
    const TRule_File_Table &t = tables_.at(0);
    const auto fill = [&](int col, const QString &value) {
        if (!t.Given(row, col) && col < cells.size())
            cells[col] = value;
    };
    const QString yes = QStringLiteral("Y");
    const QString no = QStringLiteral("N");
    fill(CAN_Col_Enable, yes);
    if (!v_.transmit) {
        fill(v_.timing, QStringLiteral("0"));
        return;
    }
    fill(CAN_Col_Type, CAN_Names::Type_11_Bits);
    fill(5, yes); // OnChange
    fill(6, no);  // OnCMD
    fill(v_.on_timer, no);
    // A missing OnTimer was filled with "N" just above, so Time gets its "0" default only when the
    // file itself gives OnTimer "Y".
    if (cells.value(v_.on_timer) == yes)
        fill(v_.timing, QStringLiteral("0"));
}

bool TCAN_Frames_File::Frames(QVector<TCAN_Frame> &frames, QString *error) const
{
    frames.clear();
    const TRule_File_Table &t = tables_.at(0);
    const auto refuse = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Rows past the table's bound make the whole file refused before any row is read; the message
    // names the file and the capacity.
    if (t.surplus > 0)
        return refuse(LT(5151).arg(File_Name(), QString::number(CAN_Frame_Capacity)));
    for (int i = 0; i < t.Count(); ++i) {
        TCAN_Row_Reader r(*this, 0, i);
        // Only "Y" exactly, or no Enable at all, takes the row.
        if (r.Given(CAN_Col_Enable) && r.Text(CAN_Col_Enable) != QLatin1String("Y"))
            continue;
        TCAN_Frame f;
        f.row = r.Row();
        // Loose turns a missing or non-numeric text into the default and fails only a number
        // outside the range; e.g. CobID "abc" gives 0, while 0x20000000 fails the row.
        f.COBID = quint32(r.Loose(CAN_Col_COBID, 0, 0x1FFFFFFF, 0));
        f.Bits_29 = r.Text(CAN_Col_Type).trimmed() == CAN_Names::Type_29_Bits;
        f.Dim = quint8(r.Loose(CAN_Col_Dim, 0, 8, 8));
        if (v_.transmit) {
            f.On_Change = r.Is_Y(5);
            f.On_CMD = r.Is_Y(6);
            f.On_Timer = r.Is_Y(v_.on_timer);
            f.Time = quint32(r.Loose(v_.timing, 0, CAN_U32, 0));
        } else {
            f.TimeOut = quint32(r.Loose(v_.timing, 0, CAN_U32, 0));
        }
        // Only the first Dim positions are read; the rest keep 0xFFFF from TCAN_Frame, and "None"
        // or an empty text also becomes 0xFFFF. Dim 0 leaves all eight at 0xFFFF.
        for (int k = 0; k < f.Dim; ++k)
            f.Position[size_t(k)] = quint16(r.Loose(v_.byte1 + k, 0, CAN_U16, 0xFFFF));
        if (!r.Ok())
            return refuse(r.Error());
        frames << f;
    }
    return true;
}
