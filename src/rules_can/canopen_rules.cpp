/*
 * Builds the section layouts and the editor checks of the three CANopen object files, and runs
 * each check over a file's two tables. Row checks compare cells with fixed ranges and return a
 * TRule_Failure whose text id steps up from a base set per table. The table checks walk the
 * receive or read table first, then the transmit or write one, and return the first failure. The
 * per-row checks stay internal, and the PDO one accepts Dimension only from 1 to 8.
 */
#include "rules_can/canopen_rules.h"

#include "rules_can/can_rule_names.h"

namespace {

// A column past the row's end reads as an empty string, so a short row is checked as if that cell
// were blank.
QString Cell(const QStringList &row, int col) { return col < row.size() ? row.at(col) : QString(); }

// suffix carries the bound shown after the text, as the address check fills it; other failures
// leave it empty.
TRule_Failure Fail(int row, int id, const QString &suffix = QString())
{
    TRule_Failure f;
    f.row = row;
    f.text_id = id;
    f.suffix = suffix;
    return f;
}

// The address check of one byte; the bound follows the text.
bool Address_Fails(const QStringList &row, int col, int nbytes, int r, int id, TRule_Failure &f)
{
    // Valid addresses run from 0 to nbytes - 1; with nbytes 1440 the suffix is 1439.
    if (Rule_In_Range(Cell(row, col), 0, nbytes - 1))
        return false;
    f = Fail(r, id, QString::number(nbytes - 1));
    return true;
}

// Runs `check` over the rows of the walk; the first failure ends it.
template <typename Check> TRule_Failure Walk(const TRule_Rows &rows, const TRule_Table_Layout &layout, Check check)
{
    // Rule_Walk picks the rows; the 0-based index is passed on as the 1-based row number.
    for (int i : Rule_Walk(rows, layout)) {
        const TRule_Failure f = check(rows.at(i), i + 1);
        if (f.failed())
            return f;
    }
    return TRule_Failure();
}

TRule_Table_Layout Layout(const QString &section, const QStringList &attributes)
{
    TRule_Table_Layout l;
    l.section = section;
    l.key_column = 1;
    // Attribute k of the list sits in column k, with the key in column 1. For example,
    // Transmit_PDO gets Send_Time at 11, On_Change at 12 and Mnemonic at 13.
    int col = 1;
    for (const QString &a : attributes)
        l.attributes << TRule_Attribute{a, col++};
    return l;
}

QStringList Addresses(int count)
{
    QStringList out;
    for (int k = 1; k <= count; ++k)
        out << CAN_Names::Address_B(k);
    return out;
}

// Only 1, 2 or 4 bytes pass.
bool Is_NByte(int n) { return n == 1 || n == 2 || n == 4; }

} // namespace

// --- PDO ------------------------------------------------------------------

TRule_Table_Layout PDO_Receive_Layout()
{
    using namespace CAN_Names;
    TRule_Table_Layout l =
            Layout(Receive_PDO, QStringList{COB_ID, Dimension} + Addresses(8) + QStringList{TimeOut, Mnemonic});
    l.section_required = true;
    l.attributes_required = true;
    return l;
}

TRule_Table_Layout PDO_Transmit_Layout()
{
    using namespace CAN_Names;
    TRule_Table_Layout l = Layout(Transmit_PDO, QStringList{COB_ID, Dimension} + Addresses(8)
                                                        + QStringList{Send_Time, On_Change, Mnemonic});
    l.section_required = true;
    l.attributes_required = true;
    return l;
}

namespace {

TRule_Failure PDO_Check_Row(bool transmit, const QStringList &row, int r, int nbytes)
{
    // Text ids run from the COB-ID text: + 1 Dimension, + 1 + k Address
    // Byte k, + 10 the time.
    const int base = transmit ? 2580 : 2569;
    // COB-ID must be 0 to 2047.
    if (!Rule_In_Range(Cell(row, 1), 0, 0x7FF))
        return Fail(r, base);
    // There is no dimension-0 case here: Dimension 0 fails with 2570 (receive) or 2581 (transmit).
    if (!Rule_In_Range(Cell(row, 2), 1, 8))
        return Fail(r, base + 1);
    const int dim = Rule_Int(Cell(row, 2));
    TRule_Failure f;
    // Only the first dim addresses are checked. For example, transmit with dim 2 and a bad
    // Address_B2 fails with 2580 + 1 + 2 = 2583.
    for (int k = 1; k <= dim; ++k)
        if (Address_Fails(row, PDO_Col_Address_B1 + k - 1, nbytes, r, base + 1 + k, f))
            return f;
    const int max_time = transmit ? PDO_Max_Send_Time : PDO_Max_TimeOut;
    // The time failure uses base + 10: 2579 on receive, 2590 on transmit.
    if (!Rule_In_Range(Cell(row, PDO_Col_Time), 0, max_time))
        return Fail(r, base + 10);
    return TRule_Failure();
}

} // namespace

TRule_Failure PDO_Check(const TRule_Rows &receive, const TRule_Rows &transmit, int nbyte_in, int nbyte_out)
{
    // Receive rows are checked against nbyte_in first; a failure there skips the transmit table.
    TRule_Failure f = Walk(receive, PDO_Receive_Layout(), [nbyte_in](const QStringList &row, int r) {
        return PDO_Check_Row(false, row, r, nbyte_in);
    });
    if (f.failed())
        return f;
    return Walk(transmit, PDO_Transmit_Layout(),
                [nbyte_out](const QStringList &row, int r) { return PDO_Check_Row(true, row, r, nbyte_out); });
}

// --- SDO client -----------------------------------------------------------

TRule_Table_Layout SDO_Client_Read_Layout()
{
    using namespace CAN_Names;
    TRule_Table_Layout l = Layout(SDO_Read, QStringList{Device_ID, Index, SubIndex, NByte, Poll_Time} + Addresses(4)
                                                    + QStringList{Mnemonic});
    l.section_required = true;
    l.attributes_required = true;
    return l;
}

TRule_Table_Layout SDO_Client_Write_Layout()
{
    using namespace CAN_Names;
    // On_Change takes column 6 on write, so the addresses move from 6 to 7 onward.
    TRule_Table_Layout l = Layout(SDO_Write, QStringList{Device_ID, Index, SubIndex, NByte, Poll_Time, On_Change}
                                                     + Addresses(4) + QStringList{Mnemonic});
    l.section_required = true;
    l.attributes_required = true;
    return l;
}

namespace {

TRule_Failure SDO_Client_Check_Row(bool write, const QStringList &row, int r, int nbytes)
{
    // Text ids run from the ID Device text: + 1 Index, + 2 SubIndex,
    // + 3 N Byte, + 4 Poll Time, + 4 + k Address Byte k.
    const int base = write ? 2670 : 2661;
    // Device id must be 1 to 127.
    if (!Rule_In_Range(Cell(row, 1), 1, 127))
        return Fail(r, base);
    if (!Rule_In_Range(Cell(row, 2), 0x1000, 0xFFFF))
        return Fail(r, base + 1);
    if (!Rule_In_Range(Cell(row, 3), 0, 0xFF))
        return Fail(r, base + 2);
    // n fixes how many address columns are checked after the poll time.
    const int n = Rule_Int(Cell(row, 4));
    if (!Is_NByte(n))
        return Fail(r, base + 3);
    // A read needs a poll time of at least 1; a write may use 0.
    if (!Rule_In_Range(Cell(row, SDO_Client_Col_Poll_Time), write ? 0 : 1, SDO_Client_Max_Poll_Time))
        return Fail(r, base + 4);
    const int b1 = SDO_Client_Col_Address_B1(write);
    TRule_Failure f;
    // For example, a read with N Byte 4 checks columns 6 to 9 with texts 2666 to 2669.
    for (int k = 1; k <= n; ++k)
        if (Address_Fails(row, b1 + k - 1, nbytes, r, base + 4 + k, f))
            return f;
    return TRule_Failure();
}

} // namespace

TRule_Failure SDO_Client_Check(const TRule_Rows &read, const TRule_Rows &write, int nbyte_in, int nbyte_out)
{
    TRule_Failure f = Walk(read, SDO_Client_Read_Layout(), [nbyte_in](const QStringList &row, int r) {
        return SDO_Client_Check_Row(false, row, r, nbyte_in);
    });
    if (f.failed())
        return f;
    return Walk(write, SDO_Client_Write_Layout(),
                [nbyte_out](const QStringList &row, int r) { return SDO_Client_Check_Row(true, row, r, nbyte_out); });
}

// --- SDO server -----------------------------------------------------------

namespace {

TRule_Table_Layout SDO_Server_Layout(const QString &section)
{
    using namespace CAN_Names;
    TRule_Table_Layout l = Layout(section, QStringList{Index, SubIndex, NByte} + Addresses(4) + QStringList{Mnemonic});
    // attributes_required is unset, so a server row may lack attributes, and Cell then reads those
    // cells as empty.
    l.section_required = true;
    return l;
}

TRule_Failure SDO_Server_Check_Row(bool write, const QStringList &row, int r, int nbytes)
{
    // Text ids run from the Index text: + 1 SubIndex, + 2 N Byte, + 2 + k
    // Address Byte k.
    const int base = write ? 2758 : 2751;
    // The Index must lie in 0x2000 to 0x5FFF.
    if (!Rule_In_Range(Cell(row, 1), 0x2000, 0x5FFF))
        return Fail(r, base);
    if (!Rule_In_Range(Cell(row, 2), 0, 0xFF))
        return Fail(r, base + 1);
    const int n = Rule_Int(Cell(row, 3));
    if (!Is_NByte(n))
        return Fail(r, base + 2);
    TRule_Failure f;
    // For example, a write with N Byte 1 checks column 4 only, failing with 2758 + 2 + 1 = 2761.
    for (int k = 1; k <= n; ++k)
        if (Address_Fails(row, SDO_Server_Col_Address_B1 + k - 1, nbytes, r, base + 2 + k, f))
            return f;
    return TRule_Failure();
}

} // namespace

TRule_Table_Layout SDO_Server_Read_Layout() { return SDO_Server_Layout(CAN_Names::SDO_Read); }

TRule_Table_Layout SDO_Server_Write_Layout() { return SDO_Server_Layout(CAN_Names::SDO_Write); }

TRule_Failure SDO_Server_Check(const TRule_Rows &read, const TRule_Rows &write, int nbyte_in, int nbyte_out)
{
    // The read table is checked against nbyte_in first; a failure there returns before the write
    // table.
    TRule_Failure f = Walk(read, SDO_Server_Read_Layout(), [nbyte_in](const QStringList &row, int r) {
        return SDO_Server_Check_Row(false, row, r, nbyte_in);
    });
    if (f.failed())
        return f;
    return Walk(write, SDO_Server_Write_Layout(),
                [nbyte_out](const QStringList &row, int r) { return SDO_Server_Check_Row(true, row, r, nbyte_out); });
}
