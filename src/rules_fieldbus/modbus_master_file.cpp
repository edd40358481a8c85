/*
 * Checks the read and write rule tables of a Modbus master configuration file and turns them into
 * the image's request entries, for an RTU and a TCP variant that differ in root element, byte
 * count, column numbers and failure message numbers. Layout maps attribute names to columns: Load
 * reads with every extra column, Compose writes without them. Check_Table walks a table either as
 * the editor sees it (rows up to the blank key) or as the image reads it (every row, defaults
 * filled in by Image_View), and Check_Row returns the first field that fails. Image_Rules counts,
 * checks and then converts the taken rows, read table first.
 */
#include "rules_fieldbus/modbus_master_file.h"

#include "common/field_numbers.h"
#include "common/lang_texts.h"
#include "common/numbers.h"

// clang-format off
const TModbus_Master_Variant Modbus_RTU_Master = {
    .tcp = false,
    .root = QStringLiteral("EtherNetIP_to_Modbus"),
    .nbytes = 1500,
    .read_columns = 14,
    .write_columns = 15,
    .error_row = 1668,
    .delete_question = 1688,
    .read = {.slave_id = 1669, .type = 1670, .address = 1671, .npoint = 1672, .poll_time = 1673,
             .poll_time_wm = 1689, .max_error = 1674, .position = 1675, .bit = 1676, .span = 1677, .topic = 1678},
    .write = {.slave_id = 1679, .type = 1680, .address = 1681, .npoint = 1682, .poll_time = 1683,
              .poll_time_wm = 0, .max_error = 1684, .position = 1685, .bit = 1686, .span = 1687, .topic = 0},
};

// The TCP rows carry IP address and port columns. A zero poll_time_wm means a read row in any
// working mode still needs a poll time of at least 1000.
const TModbus_Master_Variant Modbus_TCP_Master = {
    .tcp = true,
    .root = QStringLiteral("PROFINET_Master_to_Modbus_TCP_Master"),
    .nbytes = 1438,
    .read_columns = 16,
    .write_columns = 17,
    .error_row = 1938,
    .delete_question = 1961,
    .read = {.ip_address = 1939, .port = 1940, .slave_id = 1941, .type = 1942, .address = 1943, .npoint = 1944,
             .poll_time = 1999, .poll_time_wm = 0, .max_error = 1946, .position = 1947, .bit = 1948, .span = 1949,
             .topic = 1998},
    .write = {.ip_address = 1950, .port = 1951, .slave_id = 1952, .type = 1953, .address = 1954, .npoint = 1955,
              .poll_time = 1956, .poll_time_wm = 0, .max_error = 1957, .position = 1958, .bit = 1959, .span = 1960,
              .topic = 0},
};
// clang-format on

namespace {

// Message for a file whose taken rows outnumber ModbusM_Table_Entries; it gets the shown file
// name, the count and the limit.
constexpr int Txt_Too_Many_Requests = 4263;

// ---- names of the file -----------------------------------------------------

const QString Read_Section = QStringLiteral("Modbus_Read");
const QString Write_Section = QStringLiteral("Modbus_Write");
// Attribute names as they appear in the file's rows.
const QString A_Enable = QStringLiteral("Enable");
const QString A_IP_Address = QStringLiteral("IP_Address");
const QString A_Port = QStringLiteral("Port");
const QString A_Slave_ID = QStringLiteral("Slave_ID");
const QString A_Type = QStringLiteral("Type");
const QString A_Address = QStringLiteral("Address");
const QString A_NPoint = QStringLiteral("NPoint");
const QString A_PollTime = QStringLiteral("PollTime");
const QString A_OnChange = QStringLiteral("OnChange");
const QString A_OnCMD = QStringLiteral("OnCMD");
const QString A_MaxError = QStringLiteral("MaxError");
const QString A_Position = QStringLiteral("Position");
const QString A_Bit = QStringLiteral("Bit");
const QString A_Swap = QStringLiteral("Swap");
const QString A_SwapWord = QStringLiteral("SwapWord");
const QString A_Mnemonic = QStringLiteral("Mnemonic");
// The extra attributes, in Modbus_Extra order.
const QString A_Extra[Modbus_Extra::Count] = {QStringLiteral("Index_Topic"), QStringLiteral("Float_Conv"),
                                              QStringLiteral("Operation"), QStringLiteral("Endian"),
                                              QStringLiteral("Signed")};

// The tags of the tables in the messages of the image's field checks.
const QString Read_Tag = QStringLiteral("Modbus Read");
const QString Write_Tag = QStringLiteral("Modbus Write");

// The layout as written, with the extra attributes the file of this master
// has in that table when `with_extras` (the document reads them all).
TRule_Table_Layout Layout(const TModbus_Master_Variant &v, bool is_read, bool with_extras)
{
    TRule_Table_Layout l;
    l.section = is_read ? Read_Section : Write_Section;
    l.key_column = v.Key_Column();
    // Enable is always column 1, the cell Taken and Checked_By_Editor read.
    l.attributes << TRule_Attribute{A_Enable, 1};
    // TCP rows put IP address and port ahead of the slave ID, in both tables.
    if (v.tcp)
        l.attributes << TRule_Attribute{A_IP_Address, v.IP_Address()} << TRule_Attribute{A_Port, v.Port()};
    if (is_read) {
        l.attributes << TRule_Attribute{A_Slave_ID, v.R_Slave_ID()} << TRule_Attribute{A_Type, v.R_Type()}
                     << TRule_Attribute{A_Address, v.R_Address()} << TRule_Attribute{A_NPoint, v.R_NPoint()}
                     << TRule_Attribute{A_PollTime, v.R_Poll_Time()} << TRule_Attribute{A_MaxError, v.R_Max_Error()}
                     << TRule_Attribute{A_Position, v.R_Position()} << TRule_Attribute{A_Bit, v.R_Bit()}
                     << TRule_Attribute{A_Swap, v.R_Swap()} << TRule_Attribute{A_SwapWord, v.R_SwapWord()};
        // For RTU the topic index is part of the written read layout, so Compose keeps it; the TCP
        // layout lists no topic attribute.
        if (!v.tcp) // the editor writes the topic index of a read row
            l.attributes << TRule_Attribute{A_Extra[Modbus_Extra::Index_Topic],
                                            v.Extra_Column(true, Modbus_Extra::Index_Topic)};
        l.attributes << TRule_Attribute{A_Mnemonic, v.R_Mnemonic()};
    } else {
        l.attributes << TRule_Attribute{A_Slave_ID, v.W_Slave_ID()} << TRule_Attribute{A_Type, v.W_Type()}
                     << TRule_Attribute{A_Address, v.W_Address()} << TRule_Attribute{A_NPoint, v.W_NPoint()}
                     << TRule_Attribute{A_PollTime, v.W_Poll_Time()} << TRule_Attribute{A_OnChange, v.W_On_Change()}
                     << TRule_Attribute{A_OnCMD, v.W_On_CMD()} << TRule_Attribute{A_MaxError, v.W_Max_Error()}
                     << TRule_Attribute{A_Position, v.W_Position()} << TRule_Attribute{A_Bit, v.W_Bit()}
                     << TRule_Attribute{A_Swap, v.W_Swap()} << TRule_Attribute{A_SwapWord, v.W_SwapWord()}
                     << TRule_Attribute{A_Mnemonic, v.W_Mnemonic()};
    }
    // A column already in the list is not added twice, so the RTU read topic appears once. A
    // negative column (every TCP extra but the read topic) is skipped: a TCP write table gets no
    // extras, and a TCP read table gets only Index_Topic at column 16.
    if (with_extras)
        for (int x = 0; x < Modbus_Extra::Count; ++x) {
            const int col = v.Extra_Column(is_read, x);
            bool listed = false;
            for (const TRule_Attribute &a : std::as_const(l.attributes))
                listed = listed || a.column == col;
            if (col >= 0 && !listed)
                l.attributes << TRule_Attribute{A_Extra[x], col};
        }
    return l;
}

// A negative or past-the-end column reads as empty, so short rows and absent extras need no
// special case.
QString Cell(const QStringList &row, int col) { return col >= 0 && col < row.size() ? row.at(col) : QString(); }

// Not trimmed: " y" is not a yes.
bool Yes_Any_Case(const QStringList &row, int col) { return Cell(row, col).toUpper() == QLatin1String("Y"); }

// The image takes the row: RTU exactly "Y", TCP "Y" trimmed in any case.
bool Taken(const TModbus_Master_Variant &v, const QStringList &row)
{
    const QString e = Cell(row, 1);
    // For TCP " y " is taken; for RTU only the bare "Y" is.
    return v.tcp ? e.trimmed().toUpper() == QLatin1String("Y") : e == QLatin1String("Y");
}

// The editor checks the row (within the table's end).
bool Checked_By_Editor(const TModbus_Master_Variant &v, const QStringList &row)
{
    // In effect RTU rows count when the trimmed cell is "Y", and TCP rows also in lower case,
    // since Taken already covers that.
    return Cell(row, 1).trimmed() == QLatin1String("Y") || Taken(v, row);
}

bool Bit_Type(bool is_read, const QString &type)
{
    // Coil status is a bit type in both tables; input status only in the read table, since it
    // cannot be written.
    const QString kind = type.trimmed().toUpper();
    return kind == QLatin1String("COIL STATUS") || (is_read && kind == QLatin1String("INPUT STATUS"));
}

// The row as the image reads it: the defaults of the values it reads
// leniently, and a TCP address of four parts with each part trimmed.
QStringList Image_View(const TModbus_Master_Variant &v, bool is_read, QStringList row)
{
    if (v.tcp) {
        Default_Int(row, v.Port(), QStringLiteral("502"));
        QStringList parts = Cell(row, v.IP_Address()).split(QLatin1Char('.'));
        // Only an address of exactly four parts has its parts trimmed; any other is left as it is
        // for the address check.
        if (parts.size() == 4) {
            for (QString &p : parts)
                p = p.trimmed();
            // Cell returned text here, so the column exists and the index is in range.
            row[v.IP_Address()] = parts.join(QLatin1Char('.'));
        }
    }
    const QString zero = QStringLiteral("0");
    if (is_read) {
        Default_Int(row, v.R_Position(), zero);
        Default_Int(row, v.R_Bit(), zero);
    } else {
        // A write rule of a register type carries no Start Bit.
        Default_Int(row, v.W_Bit(), zero);
        // Only the TCP image defaults a write row's poll time and maximum error.
        if (v.tcp) {
            Default_Int(row, v.W_Poll_Time(), zero);
            Default_Int(row, v.W_Max_Error(), zero);
        }
    }
    Default_Int(row, v.Extra_Column(is_read, Modbus_Extra::Index_Topic), zero);
    return row;
}

// The checks of one row. `is_read` picks the read table's columns and bounds.
TRule_Failure Check_Row(const TModbus_Master_Variant &v, bool is_read, const QStringList &row, int r, int working_mode,
                        int nbytes, bool topic_shown)
{
    // The failure message numbers of this table's fields.
    const TModbus_Check_Texts &t = is_read ? v.read : v.write;
    if (v.tcp) {
        // The address check returns true when the address fails.
        if (Modbus_TCP_Check_IP_Address(Cell(row, v.IP_Address())))
            return Rule_Row_Failure(r, t.ip_address);
        if (!Rule_In_Range(Cell(row, v.Port()), 0, 65535))
            return Rule_Row_Failure(r, t.port);
    }
    const int slave = is_read ? v.R_Slave_ID() : v.W_Slave_ID();
    const int type_col = is_read ? v.R_Type() : v.W_Type();
    const int address = is_read ? v.R_Address() : v.W_Address();
    const int npoint_col = is_read ? v.R_NPoint() : v.W_NPoint();
    const int poll = is_read ? v.R_Poll_Time() : v.W_Poll_Time();
    const int max_error = is_read ? v.R_Max_Error() : v.W_Max_Error();
    const int position_col = is_read ? v.R_Position() : v.W_Position();
    const int bit_col = is_read ? v.R_Bit() : v.W_Bit();

    // Slave IDs 1 to 247, the Modbus unicast range.
    if (!Rule_In_Range(Cell(row, slave), 1, 247))
        return Rule_Row_Failure(r, t.slave_id);
    const QString type = Cell(row, type_col);
    if (type.isEmpty())
        return Rule_Row_Failure(r, t.type);
    if (!Rule_In_Range(Cell(row, address), 0, 65535))
        return Rule_Row_Failure(r, t.address);
    const bool bit_type = Bit_Type(is_read, type);
    // Read: 2000 bits or 125 registers; write: 1968 coils or 123 registers. The bound is passed
    // into the failure text.
    const int npoint_max = is_read ? (bit_type ? 2000 : 125) : (bit_type ? 1968 : 123);
    if (!Rule_In_Range(Cell(row, npoint_col), 1, npoint_max))
        return Rule_Row_Failure(r, t.npoint, QString::number(npoint_max));
    if (is_read) {
        // A working mode other than 0 lowers the read poll time's minimum to 1 only where the
        // variant has its own message for it (the RTU read table, 1689); write rows accept a poll
        // time of 0.
        if (working_mode != 0 && t.poll_time_wm != 0) {
            if (!Rule_In_Range(Cell(row, poll), 1, Modbus_Max_Poll_Time))
                return Rule_Row_Failure(r, t.poll_time_wm);
        } else if (!Rule_In_Range(Cell(row, poll), 1000, Modbus_Max_Poll_Time)) {
            return Rule_Row_Failure(r, t.poll_time);
        }
    } else if (!Rule_In_Range(Cell(row, poll), 0, Modbus_Max_Poll_Time)) {
        return Rule_Row_Failure(r, t.poll_time);
    }
    if (!Rule_In_Range(Cell(row, max_error), 0, Modbus_Max_Poll_Time))
        return Rule_Row_Failure(r, t.max_error);
    // Position is a byte index into the table's exchange array, so it runs up to nbytes - 1, which
    // the failure text shows.
    if (!Rule_In_Range(Cell(row, position_col), 0, nbytes - 1))
        return Rule_Row_Failure(r, t.position, QString::number(nbytes - 1));
    // A bit type needs its start bit; register types may leave it empty.
    if (bit_type && Cell(row, bit_col).isEmpty())
        return Rule_Row_Failure(r, t.bit);
    // The span is checked only after position and count passed, so both read as numbers here.
    const qint64 last = Modbus_Last_Byte(bit_type, Rule_Int(Cell(row, position_col)), Rule_Int(Cell(row, npoint_col)),
                                         Cell(row, bit_col));
    if (last >= nbytes)
        return Rule_Row_Failure(r, t.span);
    // Only read rows need a topic, and only when the caller shows the topic column.
    if (is_read && topic_shown && Cell(row, v.R_Topic()).trimmed().isEmpty())
        return Rule_Row_Failure(r, t.topic);
    // What the editor leaves open must fit the image's fields.
    const QString &tag = is_read ? Read_Tag : Write_Tag;
    if (!Field_Fits(Cell(row, bit_col), 0, 65535))
        return Field_Range_Failure(v.error_row, r, tag, A_Bit, 0, 65535);
    const int topic_col = v.Extra_Column(is_read, Modbus_Extra::Index_Topic);
    // The topic index may be -1, the "none" that Entry stores as 0xFFFF.
    if (!Field_Fits(Cell(row, topic_col), -1, 65535))
        return Field_Range_Failure(v.error_row, r, tag, A_Extra[Modbus_Extra::Index_Topic], -1, 65535);
    return TRule_Failure();
}

TRule_Failure Check_Table(const TModbus_Master_Variant &v, bool is_read, const TRule_Rows &rows, int working_mode,
                          int nbytes, bool topic_shown, TRule_View view)
{
    // Rule_Walk yields the rows before the first blank key; its count is where the editor's table
    // ends.
    const int table_end = int(Rule_Walk(rows, Layout(v, is_read, false)).size()); // rows before the blank key
    // The image looks at every row, including any past a blank key.
    const int end = view == TRule_View::Editor ? table_end : int(rows.size());
    for (int i = 0; i < end; ++i) {
        const QStringList row = view == TRule_View::Image ? Image_View(v, is_read, rows.at(i)) : rows.at(i);
        const bool checked = view == TRule_View::Image ? Taken(v, row) : Checked_By_Editor(v, row);
        if (!checked)
            continue;
        // Row numbers in failures start at 1.
        const TRule_Failure f = Check_Row(v, is_read, row, i + 1, working_mode, nbytes, topic_shown);
        if (f.failed())
            return f;
    }
    return TRule_Failure();
}

// An unreadable cell counts as 0. A -1 wraps in the cast and becomes 0xFFFF once narrowed to 16
// bits.
quint32 Int(const QStringList &row, int col) { return quint32(Field_Number(Cell(row, col)).value_or(0)); }

// A TCP address a.b.c.d (checked before) as a * 2^24 + b * 2^16 + c * 2^8 + d.
quint32 Address_Value(const QString &text)
{
    quint32 value = 0;
    for (const QString &p : text.split(QLatin1Char('.')))
        value = (value << 8) | quint32(Field_Number(p).value_or(0));
    return value;
}

// One rule the image takes, its row checked in the image's view.
ModbusM_Entry Entry(const TModbus_Master_Variant &v, bool is_read, const QStringList &row)
{
    ModbusM_Entry e;
    const bool write = !is_read;
    if (v.tcp) {
        e.IP_Address = Address_Value(Cell(row, v.IP_Address()));
        e.Port = quint16(Int(row, v.Port()));
    }
    e.Slave_ID = quint8(Int(row, is_read ? v.R_Slave_ID() : v.W_Slave_ID()));
    e.NPoint = quint16(Int(row, is_read ? v.R_NPoint() : v.W_NPoint()));
    e.Address = quint16(Int(row, is_read ? v.R_Address() : v.W_Address()));
    const QString type = Cell(row, is_read ? v.R_Type() : v.W_Type());
    // The function code and byte count both come from the type text and the point count.
    e.Function = ModbusM_Function(write, type, e.NPoint);
    e.Byte_Count = ModbusM_Byte_Count(type, e.NPoint);
    e.PollTime = Int(row, is_read ? v.R_Poll_Time() : v.W_Poll_Time());
    e.MaxError = Int(row, is_read ? v.R_Max_Error() : v.W_Max_Error());
    e.Position = quint16(Int(row, is_read ? v.R_Position() : v.W_Position()));
    e.Bit = quint16(Int(row, is_read ? v.R_Bit() : v.W_Bit()));
    // The topic index -1 (none) is stored as the field's 0xFFFF.
    e.Index_Topic = quint16(Int(row, v.Extra_Column(is_read, Modbus_Extra::Index_Topic)));
    // Write on change; the TCP table takes it as the RTU table does.
    if (write && Yes_Any_Case(row, v.W_On_Change()))
        e.Flags = 1;
    const int swap = is_read ? v.R_Swap() : v.W_Swap();
    // Swap bytes: TCP read rules only exactly "Y", the others in any case.
    if ((v.tcp && is_read) ? Cell(row, swap) == QLatin1String("Y") : Yes_Any_Case(row, swap))
        e.Flags += 4;
    if (Yes_Any_Case(row, is_read ? v.R_SwapWord() : v.W_SwapWord()))
        e.Flags += 8;
    // Conversion flags exist only for RTU: 2 for float, +1 for little endian (only with float), +4
    // for signed; a float, little-endian, signed rule gives 7. The operation is read only for
    // float rules.
    if (!v.tcp) {
        if (Yes_Any_Case(row, v.Extra_Column(is_read, Modbus_Extra::Float_Conv))) {
            e.Conversion = 2;
            e.Operation = ModbusM_Operation_Code(Cell(row, v.Extra_Column(is_read, Modbus_Extra::Operation)));
            if (Cell(row, v.Extra_Column(is_read, Modbus_Extra::Endian)).toUpper() == QLatin1String("LITTLE"))
                e.Conversion += 1;
        }
        if (Yes_Any_Case(row, v.Extra_Column(is_read, Modbus_Extra::Signed)))
            e.Conversion += 4;
    }
    return e;
}

} // namespace

int TModbus_Master_Variant::Extra_Column(bool is_read, int extra) const
{
    // An unknown extra has no column.
    if (extra < 0 || extra >= Modbus_Extra::Count)
        return -1;
    if (tcp) // the TCP image reads only the topic index of read rules
        return is_read && extra == Modbus_Extra::Index_Topic ? read_columns : -1;
    // RTU extras follow the table's last column in Modbus_Extra order: the read topic is column
    // 14, and a write rule's Signed is 15 + 4 = 19.
    return (is_read ? read_columns : write_columns) + extra;
}

QStringList Modbus_Read_Types()
{
    return {QStringLiteral("Coil Status"), QStringLiteral("Input Status"), QStringLiteral("Holding Register"),
            QStringLiteral("Input Register")};
}

QStringList Modbus_Write_Types() { return {QStringLiteral("Coil Status"), QStringLiteral("Holding Register")}; }

TRule_Table_Layout Modbus_Read_Layout(const TModbus_Master_Variant &v) { return Layout(v, true, false); }

TRule_Table_Layout Modbus_Write_Layout(const TModbus_Master_Variant &v) { return Layout(v, false, false); }

bool Modbus_TCP_Check_IP_Address(const QString &ip_address)
{
    // True means the address fails, and an empty address fails.
    if (ip_address.isEmpty())
        return true;
    QString rest = ip_address;
    QString parts[4];
    // The first three dots split off three parts and the rest is the fourth; a missing dot leaves
    // its part empty.
    for (int i = 0; i < 3; ++i) {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        if (dot < 0) {
            parts[i] = QString(); // the part the missing dot should close
            continue;
        }
        parts[i] = rest.left(dot);
        rest = rest.mid(dot + 1);
    }
    parts[3] = rest;
    // A part that reads below 0 or above 255 fails, as does one the conversion gives its default
    // -1 for.
    for (const QString &p : parts) {
        const int v = Str_To_Int_Def(p, -1);
        if (v < 0 || v > 255)
            return true;
    }
    return false;
}

qint64 Modbus_Last_Byte(bool bit_type, int position, int npoint, const QString &start_bit)
{
    // Registers take two bytes each: position 10 with 3 registers ends at byte 15.
    if (!bit_type)
        return qint64(position) + 2 * qint64(npoint) - 1;
    // Bits count from the start bit of the first byte: position 10, 20 coils from bit 3 give 22
    // bits past the first, so 10 + 22 / 8 = 12.
    const qint64 bits = qint64(npoint) + Str_To_Int_Def(start_bit, 0) - 1;
    return qint64(position) + bits / 8; // truncates toward zero
}

TRule_Failure Modbus_Check_Tables(const TModbus_Master_Variant &v, const TRule_Rows &read, const TRule_Rows &write,
                                  int working_mode, int nbyte_in, int nbyte_out, bool topic_shown, TRule_View view)
{
    // Read table first, with the input size and the topic check; the write table never checks the
    // topic. The first failure wins.
    TRule_Failure f = Check_Table(v, true, read, working_mode, nbyte_in, topic_shown, view);
    if (f.failed())
        return f;
    return Check_Table(v, false, write, working_mode, nbyte_out, false, view);
}

quint8 ModbusM_Function(bool write, const QString &type, quint16 npoint)
{
    // Upper-cased but not trimmed; an unknown type gives 0. The read codes 1 to 4 are the Modbus
    // reads of coils, discrete inputs, holding registers and input registers.
    const QString t = type.toUpper();
    if (!write) {
        if (t == QLatin1String("COIL STATUS"))
            return 1;
        if (t == QLatin1String("INPUT STATUS"))
            return 2;
        if (t == QLatin1String("HOLDING REGISTER"))
            return 3;
        if (t == QLatin1String("INPUT REGISTER"))
            return 4;
        return 0;
    }
    // One point uses the single writes (5, 6), more the multiple writes (15, 16).
    if (t == QLatin1String("COIL STATUS"))
        return npoint == 1 ? 5 : 15;
    if (t == QLatin1String("HOLDING REGISTER"))
        return npoint == 1 ? 6 : 16;
    return 0;
}

quint8 ModbusM_Byte_Count(const QString &type, quint16 npoint)
{
    const QString t = type.toUpper();
    if (t == QLatin1String("COIL STATUS") || t == QLatin1String("INPUT STATUS"))
        return quint8((quint32(npoint) + 7) / 8);
    // Any other type counts as registers of two bytes: 125 registers give 250.
    return quint8(2 * quint8(npoint));
}

quint8 ModbusM_Operation_Code(const QString &text)
{
    // A text's code is its index in this list; comparison is upper-cased, so "x 10" matches.
    // Unknown text gives 0, the same as "NONE".
    static const char *const codes[] = {"NONE",    ": 10",  ": 100", ": 1000", ": 10000", "X 10",    "X 100",  "X 1000",
                                        "X 10000", ": 256", "X 256", ": 0.08", "X 0.08",  ": 0.008", "X 0.008"};
    const QString t = text.toUpper();
    for (int i = 0; i < int(std::size(codes)); ++i)
        if (t == QLatin1String(codes[i]))
            return quint8(i);
    return 0;
}

// ---- the document ---------------------------------------------------------------

TRule_File_Read TModbus_Master_File::Load(const QString &path, int max_rows)
{
    // Both tables are read with every extra column and at most max_rows rows; a table that is
    // missing leaves its rows empty through value().
    QVector<TRule_File_Table> tables;
    const TRule_File_Read r = Read_Rule_File_All(
            path, {{Layout(*v_, true, true), 0, max_rows}, {Layout(*v_, false, true), 0, max_rows}}, tables);
    Read = tables.value(0).rows;
    Write = tables.value(1).rows;
    return r;
}

bool TModbus_Master_File::Compose(QByteArray &out, QString *error) const
{
    // The tables are written under the variant's root without the extra columns, apart from the
    // RTU read topic that the layout lists.
    TRule_File_Writer w(v_->root);
    w.Write_Table(Modbus_Read_Layout(*v_), Read);
    w.Write_Table(Modbus_Write_Layout(*v_), Write);
    return w.Finish(Modbus_File_Version, out, error);
}

TRule_Failure TModbus_Master_File::Check(int working_mode, int nbyte_in, int nbyte_out, bool topic_shown) const
{
    // The editor's check, bounded by the caller's byte counts and working mode.
    return Modbus_Check_Tables(*v_, Read, Write, working_mode, nbyte_in, nbyte_out, topic_shown);
}

QString TModbus_Master_File::Image_Rules(const QString &path, QVector<ModbusM_Entry> &out) const
{
    out.clear();
    // The whole count first: a file that does not fit is refused before
    // anything else is looked at.
    int count = 0;
    // Counted from the stored rows in both tables before any check.
    for (const TRule_Rows *rows : {&Read, &Write})
        for (const QStringList &row : *rows)
            if (Taken(*v_, row))
                ++count;
    if (count > ModbusM_Table_Entries)
        return LT(Txt_Too_Many_Requests)
                .arg(Rule_File_Shown(path), QString::number(count), QString::number(ModbusM_Table_Entries));
    // The image's check: working mode 0, both tables bounded by the variant's byte count, no topic
    // requirement.
    const TRule_Failure f = Modbus_Check_Tables(*v_, Read, Write, 0, v_->nbytes, v_->nbytes, false, TRule_View::Image);
    if (f.failed())
        return Rule_File_Refusal(path, v_->error_row, f);
    // Read rules first, then write; each is converted from its image view so the defaults apply to
    // the entry too.
    for (int t = 0; t < 2; ++t)
        for (const QStringList &text : t ? Write : Read) {
            if (!Taken(*v_, text))
                continue;
            out << Entry(*v_, t == 0, Image_View(*v_, t == 0, text));
        }
    return QString();
}
