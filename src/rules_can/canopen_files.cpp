/*
 * Describes the three CANopen object files as rule tables and reads them in two ways. The layouts
 * list each section's attributes in column order, with column 1 as the key. The row checks compare
 * cells with fixed ranges and report a text id that steps up from a base set per table. PDO_Check,
 * SDO_Client_Check and SDO_Server_Check walk the receive or read table first and then the transmit
 * or write one, and stop at the first failure. TCANopen_File builds its shape from the same
 * layouts; PDOs and SDOs turn every held row into typed fields, and Check_Every_Row applies the
 * row checks to all held rows without the walk.
 */
#include "rules_can/canopen_files.h"

#include "common/lang_texts.h"
#include "rules_can/can_rule_names.h"

#include <algorithm>
#include <limits>

namespace {

using CAN_Check::Cell;

// The address check of one byte; the bound follows the text.
bool Address_Fails(const QStringList &row, int col, int nbytes, int r, int id, TRule_Failure &f)
{
    // A cell passes when it lies in 0 to nbytes - 1. With an exchange array of 1440 bytes the last
    // valid address is 1439, and that number also becomes the failure's suffix.
    if (Rule_In_Range(Cell(row, col), 0, nbytes - 1))
        return false;
    f = Rule_Row_Failure(r, id, QString::number(nbytes - 1));
    return true;
}

// Runs `check` over the rows of the walk; the first failure ends it.
template <typename Check> TRule_Failure Walk(const TRule_Rows &rows, const TRule_Table_Layout &layout, Check check)
{
    // Rule_Walk decides which rows are checked; the check gets the 0-based index turned into the
    // 1-based row number used in messages.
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
    // Column 1 is the key, and attributes take columns 1, 2, ... in list order.
    l.key_column = 1;
    // The list order must therefore match the PDO_Col_* and SDO_*_Col_* constants; in the receive
    // PDO list, for example, Address_B1 lands at column 3 and TimeOut at 11.
    int col = 1;
    for (const QString &a : attributes)
        l.attributes << TRule_Attribute{a, col++};
    return l;
}

QStringList Addresses(int count)
{
    QStringList out;
    // Address_B(1) to Address_B(count) in order, so they fill consecutive columns.
    for (int k = 1; k <= count; ++k)
        out << CAN_Names::Address_B(k);
    return out;
}

// An SDO's N Byte may only be 1, 2 or 4; 3 fails.
bool Is_NByte(int n) { return n == 1 || n == 2 || n == 4; }

// "Dimension must be between 0 and 8" of the receive or transmit table.
int PDO_Dimension_0_To_8_Text(bool transmit) { return transmit ? 2593 : 2592; }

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

TRule_Failure PDO_Check_Row(bool transmit, const QStringList &row, int r, int nbytes, bool dimension_0)
{
    // Text ids run from the COB-ID text: + 1 Dimension, + 1 + k Address
    // Byte k, + 10 the time.
    const int base = transmit ? 2580 : 2569;
    // COB-ID must be an 11-bit value, 0 to 0x7FF (2047).
    if (!Rule_In_Range(Cell(row, 1), 0, 0x7FF))
        return Rule_Row_Failure(r, base);
    // With dimension_0 the range widens to 0 to 8, and a failure uses text 2592 / 2593 instead of
    // base + 1 (2570 / 2581).
    if (!Rule_In_Range(Cell(row, 2), dimension_0 ? 0 : 1, 8))
        return Rule_Row_Failure(r, dimension_0 ? PDO_Dimension_0_To_8_Text(transmit) : base + 1);
    // Read only after the range test, so dim is 0 to 8 here; a dimension of 0 skips every address
    // check.
    const int dim = Rule_Int(Cell(row, 2));
    TRule_Failure f;
    // Only the first dim addresses, from column 3 on, are checked. For example, receive with dim 3
    // and a bad Address_B2 fails with 2569 + 1 + 2 = 2572, and bytes beyond dim are ignored.
    for (int k = 1; k <= dim; ++k)
        if (Address_Fails(row, PDO_Col_Address_B1 + k - 1, nbytes, r, base + 1 + k, f))
            return f;
    // The time column is shared: TimeOut up to 65535 on receive, Send Time up to 100000000 on
    // transmit, both from 0, with failure text base + 10 (2579 / 2590).
    const int max_time = transmit ? PDO_Max_Send_Time : PDO_Max_TimeOut;
    if (!Rule_In_Range(Cell(row, PDO_Col_Time), 0, max_time))
        return Rule_Row_Failure(r, base + 10);
    return TRule_Failure();
}

TRule_Failure PDO_Check(const TRule_Rows &receive, const TRule_Rows &transmit, int nbyte_in, int nbyte_out)
{
    // Receive rows are checked against the input array size and transmit rows against the output
    // one; a receive failure returns before any transmit row is looked at.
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
    // Read table: Device_ID 1, Index 2, SubIndex 3, NByte 4, Poll_Time 5, addresses 6 to 9. The
    // write table puts On_Change at 6 and shifts the addresses to 7 to 10, as
    // SDO_Client_Col_Address_B1 mirrors.
    TRule_Table_Layout l = Layout(SDO_Read, QStringList{Device_ID, Index, SubIndex, NByte, Poll_Time} + Addresses(4)
                                                    + QStringList{Mnemonic});
    l.section_required = true;
    l.attributes_required = true;
    return l;
}

TRule_Table_Layout SDO_Client_Write_Layout()
{
    using namespace CAN_Names;
    TRule_Table_Layout l = Layout(SDO_Write, QStringList{Device_ID, Index, SubIndex, NByte, Poll_Time, On_Change}
                                                     + Addresses(4) + QStringList{Mnemonic});
    l.section_required = true;
    l.attributes_required = true;
    return l;
}

TRule_Failure SDO_Client_Check_Row(bool write, const QStringList &row, int r, int nbytes)
{
    // Text ids run from the ID Device text: + 1 Index, + 2 SubIndex,
    // + 3 N Byte, + 4 Poll Time, + 4 + k Address Byte k.
    const int base = write ? 2670 : 2661;
    // Device id must be 1 to 127, so 0 fails.
    if (!Rule_In_Range(Cell(row, 1), 1, 127))
        return Rule_Row_Failure(r, base);
    if (!Rule_In_Range(Cell(row, 2), 0x1000, 0xFFFF))
        return Rule_Row_Failure(r, base + 1);
    if (!Rule_In_Range(Cell(row, 3), 0, 0xFF))
        return Rule_Row_Failure(r, base + 2);
    // N Byte gets no range test and must be exactly 1, 2 or 4; it then fixes how many address
    // columns are checked.
    const int n = Rule_Int(Cell(row, 4));
    if (!Is_NByte(n))
        return Rule_Row_Failure(r, base + 3);
    // A read request needs a poll time of at least 1, while a write may use 0; both go up to
    // 100000000.
    if (!Rule_In_Range(Cell(row, SDO_Client_Col_Poll_Time), write ? 0 : 1, SDO_Client_Max_Poll_Time))
        return Rule_Row_Failure(r, base + 4);
    const int b1 = SDO_Client_Col_Address_B1(write);
    TRule_Failure f;
    // Addresses start at column 6 (read) or 7 (write). For example, a write with N Byte 2 checks
    // columns 7 and 8 with texts 2675 and 2676.
    for (int k = 1; k <= n; ++k)
        if (Address_Fails(row, b1 + k - 1, nbytes, r, base + 4 + k, f))
            return f;
    return TRule_Failure();
}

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
    // Server rows have no Device_ID or Poll_Time: Index 1, SubIndex 2, NByte 3, addresses 4 to 7,
    // Mnemonic 8.
    TRule_Table_Layout l = Layout(section, QStringList{Index, SubIndex, NByte} + Addresses(4) + QStringList{Mnemonic});
    l.section_required = true;
    return l;
}

} // namespace

TRule_Failure SDO_Server_Check_Row(bool write, const QStringList &row, int r, int nbytes)
{
    // Text ids run from the Index text: + 1 SubIndex, + 2 N Byte, + 2 + k
    // Address Byte k.
    const int base = write ? 2758 : 2751;
    // Server objects must lie in 0x2000 to 0x5FFF.
    if (!Rule_In_Range(Cell(row, 1), 0x2000, 0x5FFF))
        return Rule_Row_Failure(r, base);
    if (!Rule_In_Range(Cell(row, 2), 0, 0xFF))
        return Rule_Row_Failure(r, base + 1);
    const int n = Rule_Int(Cell(row, 3));
    if (!Is_NByte(n))
        return Rule_Row_Failure(r, base + 2);
    TRule_Failure f;
    for (int k = 1; k <= n; ++k)
        if (Address_Fails(row, SDO_Server_Col_Address_B1 + k - 1, nbytes, r, base + 2 + k, f))
            return f;
    return TRule_Failure();
}

TRule_Table_Layout SDO_Server_Read_Layout() { return SDO_Server_Layout(CAN_Names::SDO_Read); }

TRule_Table_Layout SDO_Server_Write_Layout() { return SDO_Server_Layout(CAN_Names::SDO_Write); }

TRule_Failure SDO_Server_Check(const TRule_Rows &read, const TRule_Rows &write, int nbyte_in, int nbyte_out)
{
    TRule_Failure f = Walk(read, SDO_Server_Read_Layout(), [nbyte_in](const QStringList &row, int r) {
        return SDO_Server_Check_Row(false, row, r, nbyte_in);
    });
    if (f.failed())
        return f;
    return Walk(write, SDO_Server_Write_Layout(),
                [nbyte_out](const QStringList &row, int r) { return SDO_Server_Check_Row(true, row, r, nbyte_out); });
}

// --- the documents ------------------------------------------------------------

namespace {

TCAN_File_Shape CANopen_Shape(TCANopen_Kind kind)
{
    using namespace CAN_Names;
    switch (kind) {
    case TCANopen_Kind::PDO:
        // Each shape pairs the file's layouts (receive or read first) with the row bound of each
        // table, the number Fits reports when a section holds more rows.
        return {PDO_CANopen, CANopen_Version, {PDO_Receive_Layout(), PDO_Transmit_Layout()}, {128, 128}, {}};
    case TCANopen_Kind::SDO_Client:
        return {SDO_Client_CANopen,
                CANopen_Version,
                {SDO_Client_Read_Layout(), SDO_Client_Write_Layout()},
                {256, 256},
                {}};
    // SDO_Server breaks out of the switch, so the final return covers it and any other value.
    case TCANopen_Kind::SDO_Server: break;
    }
    return {SDO_Server_CANopen, CANopen_Version, {SDO_Server_Read_Layout(), SDO_Server_Write_Layout()}, {512, 512}, {}};
}

} // namespace

TCANopen_File::TCANopen_File(TCANopen_Kind kind) : TCAN_Rule_Document(CANopen_Shape(kind)), kind_(kind) {}

int TCANopen_File::Error_Row_Text() const
{
    switch (kind_) {
    case TCANopen_Kind::PDO: return Txt_PDO_Error_Row;
    case TCANopen_Kind::SDO_Client: return Txt_SDO_Client_Error_Row;
    // The server text is the fallback after the switch, as in CANopen_Shape.
    case TCANopen_Kind::SDO_Server: break;
    }
    return Txt_SDO_Server_Error_Row;
}

namespace {

// The rows of a section a reader may take: false (with text 5152) when the
// section has more rows than a document holds.
bool Fits(const TCAN_Rule_Document &doc, int table, QString *error)
{
    // surplus counts rows beyond the document's bound; only zero lets a reader take the table.
    if (doc.Table(table).surplus == 0)
        return true;
    // error may be null. The message names the file, the section and the bound, for example 512
    // for an SDO server table.
    if (error)
        *error = LT(5152).arg(doc.File_Name(), doc.Section_Name(table),
                              QString::number(doc.Shape().bounds.value(table)));
    return false;
}

} // namespace

bool TCANopen_File::PDOs(int table, QVector<TPDO_Row> &rows, QString *error) const
{
    // rows is emptied first; on a false return it keeps the PDOs taken before the failing row.
    rows.clear();
    if (!Fits(*this, table, error))
        return false;
    // Only table 1 counts as transmit.
    const bool transmit = table == 1;
    for (int i = 0; i < Table(table).Count(); ++i) {
        TCAN_Row_Reader r(*this, table, i);
        TPDO_Row p;
        p.row = r.Row();
        // Every Strict read of the row comes before the single r.Ok() test below.
        p.COB_ID = quint32(r.Strict(1, 0, CAN_U32));
        p.Time = quint32(r.Strict(PDO_Col_Time, 0, CAN_U32));
        // Any number, then the bounds of the device's eight positions.
        const qint64 dimension = r.Strict(2, std::numeric_limits<qint32>::min(), CAN_U32);
        // r.Ok() is tested first, so an earlier failure of the row is not replaced; the message is
        // the file name, then the PDO Error row text carrying 2592 / 2593.
        if (r.Ok() && (dimension < 0 || dimension > 8)) {
            const TRule_Failure f = Rule_Row_Failure(p.row, PDO_Dimension_0_To_8_Text(transmit));
            r.Fail(File_Name() + QStringLiteral(": ") + Rule_Failure_Message(Txt_PDO_Error_Row, f));
        }
        // This value is only kept when the row passes; a failed row returns below before it is
        // used.
        p.Dimension = quint8(dimension);
        // Address_B1 is always read, also for a PDO without data bytes.
        for (int k = 0; k < std::max<int>(p.Dimension, 1) && r.Ok(); ++k)
            p.Address[size_t(k)] = quint16(r.Strict(PDO_Col_Address_B1 + k, 0, CAN_U16));
        // On_Change is read only on the transmit table; receive rows keep false.
        p.On_Change = transmit && r.Is_Y(PDO_Col_On_Change);
        if (!r.Ok()) {
            if (error)
                *error = r.Error();
            return false;
        }
        rows << p;
    }
    return true;
}

bool TCANopen_File::SDOs(int table, QVector<TSDO_Row> &rows, QString *error) const
{
    rows.clear();
    if (!Fits(*this, table, error))
        return false;
    // The kind fixes the columns: Index is at 2 after the client's Device_ID, else at 1, and NByte
    // follows SubIndex at index + 2 (4 for a client, 3 for a server).
    const bool client = kind_ == TCANopen_Kind::SDO_Client;
    const bool write = table == 1;
    // Columns of Index and Address_B1; the client's rows start with Device_ID.
    const int index = client ? 2 : 1;
    const int b1 = client ? SDO_Client_Col_Address_B1(write) : SDO_Server_Col_Address_B1;
    for (int i = 0; i < Table(table).Count(); ++i) {
        TCAN_Row_Reader r(*this, table, i);
        TSDO_Row s;
        s.row = r.Row();
        s.Index = quint16(r.Strict(index, 0, CAN_U16));
        s.SubIndex = quint8(r.Strict(index + 1, 0, CAN_U8));
        if (client) {
            s.Device_ID = quint8(r.Strict(1, 0, CAN_U8));
            s.Poll_Time = quint32(r.Strict(SDO_Client_Col_Poll_Time, 0, CAN_U32));
        }
        // NByte is not tested for 1, 2 or 4 here; it only picks the addresses read: 1 reads B1, 2
        // or 3 read B1 and B2, and 4 or more reads all four.
        s.NByte = quint8(r.Strict(index + 2, 0, CAN_U8));
        s.Address[0] = quint16(r.Strict(b1, 0, CAN_U16));
        if (s.NByte >= 2)
            s.Address[1] = quint16(r.Strict(b1 + 1, 0, CAN_U16));
        if (s.NByte >= 4) {
            s.Address[2] = quint16(r.Strict(b1 + 2, 0, CAN_U16));
            s.Address[3] = quint16(r.Strict(b1 + 3, 0, CAN_U16));
        }
        // On_Change exists only in the client write table.
        s.On_Change = client && write && r.Is_Y(SDO_Client_Col_On_Change);
        if (!r.Ok()) {
            if (error)
                *error = r.Error();
            return false;
        }
        rows << s;
    }
    return true;
}

QString TCANopen_File::Check_Every_Row() const
{
    for (int t = 0; t < Table_Count(); ++t) {
        // Table 1 gets the transmit or write checks.
        const bool second = t == 1;
        // Every held row is checked, not only the rows Rule_Walk yields, and rows are numbered
        // from 1.
        for (int i = 0; i < Table(t).Count(); ++i) {
            const QStringList &row = Table(t).rows.at(i);
            TRule_Failure f;
            switch (kind_) {
            // PDOs pass dimension_0, so a Dimension of 0 is accepted; every address is checked
            // against CANopen_NByte, 0 to 1439.
            case TCANopen_Kind::PDO: f = PDO_Check_Row(second, row, i + 1, CANopen_NByte, true); break;
            case TCANopen_Kind::SDO_Client: f = SDO_Client_Check_Row(second, row, i + 1, CANopen_NByte); break;
            case TCANopen_Kind::SDO_Server: f = SDO_Server_Check_Row(second, row, i + 1, CANopen_NByte); break;
            }
            // The first failing row ends the scan.
            if (f.failed())
                return File_Name() + QStringLiteral(": ") + Rule_Failure_Message(Error_Row_Text(), f);
        }
    }
    return QString();
}
