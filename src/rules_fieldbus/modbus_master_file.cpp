#include "rules_fieldbus/modbus_master_file.h"

#include "common/numbers.h"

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

QStringList Modbus_Read_Types()
{
    return {QStringLiteral("Coil Status"), QStringLiteral("Input Status"), QStringLiteral("Holding Register"),
            QStringLiteral("Input Register")};
}

QStringList Modbus_Write_Types()
{
    return {QStringLiteral("Coil Status"), QStringLiteral("Holding Register")};
}

TRule_Table_Layout Modbus_Read_Layout(const TModbus_Master_Variant &v)
{
    const int o = v.Offset();
    TRule_Table_Layout l;
    l.section = QStringLiteral("Modbus_Read");
    l.key_column = v.Key_Column();
    l.attributes << TRule_Attribute{QStringLiteral("Enable"), 1};
    if (v.tcp)
        l.attributes << TRule_Attribute{QStringLiteral("IP_Address"), 2} << TRule_Attribute{QStringLiteral("Port"), 3};
    l.attributes << TRule_Attribute{QStringLiteral("Slave_ID"), 2 + o} << TRule_Attribute{QStringLiteral("Type"), 3 + o}
                 << TRule_Attribute{QStringLiteral("Address"), 4 + o} << TRule_Attribute{QStringLiteral("NPoint"), 5 + o}
                 << TRule_Attribute{QStringLiteral("PollTime"), 6 + o}
                 << TRule_Attribute{QStringLiteral("MaxError"), 7 + o}
                 << TRule_Attribute{QStringLiteral("Position"), 8 + o} << TRule_Attribute{QStringLiteral("Bit"), 9 + o}
                 << TRule_Attribute{QStringLiteral("Swap"), 10 + o}
                 << TRule_Attribute{QStringLiteral("SwapWord"), 11 + o};
    if (!v.tcp)
        l.attributes << TRule_Attribute{QStringLiteral("Index_Topic"), -1};
    l.attributes << TRule_Attribute{QStringLiteral("Mnemonic"), 13 + o};
    return l;
}

TRule_Table_Layout Modbus_Write_Layout(const TModbus_Master_Variant &v)
{
    const int o = v.Offset();
    TRule_Table_Layout l;
    l.section = QStringLiteral("Modbus_Write");
    l.key_column = v.Key_Column();
    l.attributes << TRule_Attribute{QStringLiteral("Enable"), 1};
    if (v.tcp)
        l.attributes << TRule_Attribute{QStringLiteral("IP_Address"), 2} << TRule_Attribute{QStringLiteral("Port"), 3};
    const char *names[] = {"Slave_ID", "Type",     "Address",  "NPoint", "PollTime", "OnChange",
                           "OnCMD",    "MaxError", "Position", "Bit",    "Swap",     "SwapWord",
                           "Mnemonic"};
    int col = 2 + o;
    for (const char *n : names)
        l.attributes << TRule_Attribute{QString::fromLatin1(n), col++};
    return l;
}

bool Modbus_TCP_Check_IP_Address(const QString &ip_address)
{
    if (ip_address.isEmpty())
        return true;
    QString rest = ip_address;
    QString parts[4];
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
    for (const QString &p : parts) {
        const int v = Str_To_Int_Def(p, -1);
        if (v < 0 || v > 255)
            return true;
    }
    return false;
}

qint64 Modbus_Last_Byte(bool bit_type, int position, int npoint, const QString &start_bit)
{
    if (!bit_type)
        return qint64(position) + 2 * qint64(npoint) - 1;
    const qint64 bits = qint64(npoint) + Str_To_Int_Def(start_bit, 0) - 1;
    return qint64(position) + bits / 8; // truncates toward zero
}

namespace {

QString Cell(const QStringList &row, int col)
{
    return col < row.size() ? row.at(col) : QString();
}

TRule_Failure Fail(int row, int id, const QString &suffix = QString())
{
    TRule_Failure f;
    f.row = row;
    f.text_id = id;
    f.suffix = suffix;
    return f;
}

bool Enabled(const QStringList &row)
{
    return Cell(row, 1).trimmed() == QLatin1String("Y");
}

// The checks of one row. `is_read` picks the read table's columns and bounds.
TRule_Failure Check_Row(const TModbus_Master_Variant &v, bool is_read, const QStringList &row, int r,
                        int working_mode, int nbytes, bool topic_shown)
{
    const TModbus_Check_Texts &t = is_read ? v.read : v.write;
    if (v.tcp) {
        if (Modbus_TCP_Check_IP_Address(Cell(row, 2)))
            return Fail(r, t.ip_address);
        if (!Rule_In_Range(Cell(row, 3), 0, 65535))
            return Fail(r, t.port);
    }
    const int slave = is_read ? v.R_Slave_ID() : v.W_Slave_ID();
    const int type_col = is_read ? v.R_Type() : v.W_Type();
    const int address = is_read ? v.R_Address() : v.W_Address();
    const int npoint_col = is_read ? v.R_NPoint() : v.W_NPoint();
    const int poll = is_read ? v.R_Poll_Time() : v.W_Poll_Time();
    const int max_error = is_read ? v.R_Max_Error() : v.W_Max_Error();
    const int position_col = is_read ? v.R_Position() : v.W_Position();
    const int bit_col = is_read ? v.R_Bit() : v.W_Bit();

    if (!Rule_In_Range(Cell(row, slave), 1, 247))
        return Fail(r, t.slave_id);
    const QString type = Cell(row, type_col);
    if (type.isEmpty())
        return Fail(r, t.type);
    if (!Rule_In_Range(Cell(row, address), 0, 65535))
        return Fail(r, t.address);
    const QString kind = type.trimmed().toUpper();
    const bool bit_type = kind == QLatin1String("COIL STATUS") || (is_read && kind == QLatin1String("INPUT STATUS"));
    const int npoint_max = is_read ? (bit_type ? 2000 : 125) : (bit_type ? 1968 : 123);
    if (!Rule_In_Range(Cell(row, npoint_col), 1, npoint_max))
        return Fail(r, t.npoint, QString::number(npoint_max));
    if (is_read) {
        if (working_mode != 0 && t.poll_time_wm != 0) {
            if (!Rule_In_Range(Cell(row, poll), 1, Modbus_Max_Poll_Time))
                return Fail(r, t.poll_time_wm);
        } else if (!Rule_In_Range(Cell(row, poll), 1000, Modbus_Max_Poll_Time)) {
            return Fail(r, t.poll_time);
        }
    } else if (!Rule_In_Range(Cell(row, poll), 0, Modbus_Max_Poll_Time)) {
        return Fail(r, t.poll_time);
    }
    if (!Rule_In_Range(Cell(row, max_error), 0, Modbus_Max_Poll_Time))
        return Fail(r, t.max_error);
    if (!Rule_In_Range(Cell(row, position_col), 0, nbytes - 1))
        return Fail(r, t.position, QString::number(nbytes - 1));
    if (bit_type && Cell(row, bit_col).isEmpty())
        return Fail(r, t.bit);
    const qint64 last =
        Modbus_Last_Byte(bit_type, Rule_Int(Cell(row, position_col)), Rule_Int(Cell(row, npoint_col)), Cell(row, bit_col));
    if (last >= nbytes)
        return Fail(r, t.span);
    if (is_read && topic_shown && Cell(row, v.R_Topic()).trimmed().isEmpty())
        return Fail(r, t.topic);
    return TRule_Failure();
}

TRule_Failure Check_Table(const TModbus_Master_Variant &v, bool is_read, const TRule_Rows &rows, int working_mode,
                          int nbytes, bool topic_shown)
{
    const TRule_Table_Layout layout = is_read ? Modbus_Read_Layout(v) : Modbus_Write_Layout(v);
    for (int i : Rule_Walk(rows, layout)) {
        const QStringList &row = rows.at(i);
        if (!Enabled(row))
            continue;
        const TRule_Failure f = Check_Row(v, is_read, row, i + 1, working_mode, nbytes, topic_shown);
        if (f.failed())
            return f;
    }
    return TRule_Failure();
}

} // namespace

TRule_Failure Modbus_Check_Tables(const TModbus_Master_Variant &v, const TRule_Rows &read, const TRule_Rows &write,
                                  int working_mode, int nbyte_in, int nbyte_out, bool topic_shown)
{
    TRule_Failure f = Check_Table(v, true, read, working_mode, nbyte_in, topic_shown);
    if (f.failed())
        return f;
    return Check_Table(v, false, write, working_mode, nbyte_out, false);
}
