#include "rules_fieldbus/modbus_section.h"

#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "rules_fieldbus/rule_file_values.h"

#include <QStringList>
#include <QtEndian>

std::array<ModbusM_Entry, ModbusM_Table_Entries> ModbusM_Table;

namespace {

const QString Read_Section = QStringLiteral("Modbus_Read");
const QString Write_Section = QStringLiteral("Modbus_Write");

QString upper(const QDomElement &row, const char *attr) { return row.attribute(QLatin1String(attr)).toUpper(); }

bool yes_any_case(const QDomElement &row, const char *attr) { return upper(row, attr) == QLatin1String("Y"); }

bool is_coil(const QString &t) { return t == QLatin1String("COIL STATUS") || t == QLatin1String("INPUT STATUS"); }

// The slave address of a TCP rule: four parts separated by ".", each
// trimmed and read as an integer, its low byte kept.
quint32 tcp_address(const QDomElement &row, const TRule_Row &where)
{
    const QStringList parts = row.attribute(QStringLiteral("IP_Address")).split(QLatin1Char('.'));
    if (parts.size() != 4)
        Throw_Bad_Value(row, "IP_Address", where, 4262);
    quint32 value = 0;
    for (const QString &p : parts) {
        const QString t = p.trimmed();
        const int a = Str_To_Int_Def(t, 0);
        if (a != Str_To_Int_Def(t, 1))
            Throw_Bad_Value(row, "IP_Address", where, 4262);
        value = (value << 8) | quint8(a);
    }
    return value;
}

// One enabled rule into an entry.
ModbusM_Entry read_rule(const QDomElement &row, bool tcp, bool write, const TRule_Row &where)
{
    ModbusM_Entry e;
    if (tcp) {
        e.IP_Address = tcp_address(row, where);
        e.Port = quint16(Rule_Int_Def(row, "Port", 502));
    }
    e.Slave_ID = quint8(Rule_Int_Strict(row, "Slave_ID", where));
    e.NPoint = quint16(Rule_Int_Strict(row, "NPoint", where));
    e.Address = quint16(Rule_Int_Strict(row, "Address", where));
    const QString type = upper(row, "Type");
    e.Function = ModbusM_Function(write, type, e.NPoint);
    e.Byte_Count = ModbusM_Byte_Count(type, e.NPoint);
    if (tcp && write) {
        e.PollTime = quint32(Rule_Int_Def(row, "PollTime", 0));
        e.MaxError = quint32(Rule_Int_Def(row, "MaxError", 0));
    } else {
        e.PollTime = quint32(Rule_Int_Strict(row, "PollTime", where));
        e.MaxError = quint32(Rule_Int_Strict(row, "MaxError", where));
    }
    if (write) {
        e.Position = quint16(Rule_Int_Strict(row, "Position", where));
        e.Bit = quint16(Rule_Int_Strict(row, "Bit", where));
        // Write on change; the TCP table takes it as the RTU table does.
        e.Flags = yes_any_case(row, "OnChange") ? 1 : 0;
    } else {
        e.Position = quint16(Rule_Int_Def(row, "Position", 0));
        e.Bit = quint16(Rule_Int_Def(row, "Bit", 0));
    }
    if (tcp) {
        // Swap bytes: read rules only exactly "Y", write rules in any case.
        const bool swap =
                write ? yes_any_case(row, "Swap") : row.attribute(QStringLiteral("Swap")) == QLatin1String("Y");
        if (swap)
            e.Flags += 4;
        if (yes_any_case(row, "SwapWord"))
            e.Flags += 8;
        if (!write)
            e.Index_Topic = quint16(Rule_Int_Def(row, "Index_Topic", 0));
    } else {
        if (yes_any_case(row, "Float_Conv")) {
            e.Conversion = 2;
            e.Operation = ModbusM_Operation_Code(row.attribute(QStringLiteral("Operation")));
            if (upper(row, "Endian") == QLatin1String("LITTLE"))
                e.Conversion += 1;
        }
        if (yes_any_case(row, "Signed"))
            e.Conversion += 4;
        if (yes_any_case(row, "Swap"))
            e.Flags += 4;
        if (yes_any_case(row, "SwapWord"))
            e.Flags += 8;
        e.Index_Topic = quint16(Rule_Int_Def(row, "Index_Topic", 0));
    }
    return e;
}

bool enabled(const QDomElement &row, bool tcp)
{
    const QString v = row.attribute(QStringLiteral("Enable"));
    return tcp ? v.trimmed().toUpper() == QLatin1String("Y") : v == QLatin1String("Y");
}

void read_file(const QString &path, bool tcp)
{
    Parameters.Set_U32(Par::ModbusM_Count, 0);
    QDomDocument doc;
    if (!Load_Rule_File(path, doc))
        return;
    const QDomElement root = doc.documentElement();
    const QDomElement sections[2] = {root.firstChildElement(Read_Section), root.firstChildElement(Write_Section)};

    // The whole count first: a file that does not fit is refused before
    // anything is read into the table.
    int count = 0;
    for (const QDomElement &s : sections)
        for (QDomElement r = s.firstChildElement(); !r.isNull(); r = r.nextSiblingElement())
            if (enabled(r, tcp))
                ++count;
    if (count > ModbusM_Table_Entries)
        throw Image_Build_Error(
                LT(4263).arg(Rule_File_Shown(path), QString::number(count), QString::number(ModbusM_Table_Entries)));

    int k = 0;
    for (int w = 0; w < 2; ++w) {
        TRule_Row where{path, w ? Write_Section : Read_Section, 0};
        for (QDomElement r = sections[w].firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
            ++where.row;
            if (!enabled(r, tcp))
                continue;
            ModbusM_Table[k++] = read_rule(r, tcp, w == 1, where);
        }
    }
    Parameters.Set_U32(Par::ModbusM_Count, quint32(k));
}

} // namespace

quint8 ModbusM_Function(bool write, const QString &type, quint16 npoint)
{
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
    if (t == QLatin1String("COIL STATUS"))
        return npoint == 1 ? 5 : 15;
    if (t == QLatin1String("HOLDING REGISTER"))
        return npoint == 1 ? 6 : 16;
    return 0;
}

quint8 ModbusM_Byte_Count(const QString &type, quint16 npoint)
{
    if (is_coil(type.toUpper()))
        return quint8((quint32(npoint) + 7) / 8);
    return quint8(2 * quint8(npoint));
}

quint8 ModbusM_Operation_Code(const QString &text)
{
    static const char *const codes[] = {"NONE",    ": 10",  ": 100", ": 1000", ": 10000", "X 10",    "X 100",  "X 1000",
                                        "X 10000", ": 256", "X 256", ": 0.08", "X 0.08",  ": 0.008", "X 0.008"};
    const QString t = text.toUpper();
    for (int i = 0; i < int(std::size(codes)); ++i)
        if (t == QLatin1String(codes[i]))
            return quint8(i);
    return 0;
}

void Clear_ModbusM_Table() { ModbusM_Table.fill(ModbusM_Entry()); }

void Read_ModbusM_SetAccess() { read_file(ModbusM_SetAccess_File, false); }

void Read_ModbusTCPM_SetAccess() { read_file(ModbusTCPM_SetAccess_File, true); }

quint32 Save_ModbusM_Table(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    const quint64 end = quint64(Offset) + ModbusM_Table_Size;
    if (end > quint64(Max) + 1 || end > quint64(Buffer.size()))
        throw Image_Build_Error(LT(4267).arg(QStringLiteral("Modbus")));
    uchar *p = reinterpret_cast<uchar *>(Buffer.data()) + Offset;
    for (const ModbusM_Entry &e : ModbusM_Table) {
        qToLittleEndian<quint16>(e.Position, p + 0);
        qToLittleEndian<quint16>(e.Bit, p + 2);
        qToLittleEndian<quint32>(e.PollTime, p + 4);
        p[8] = e.Slave_ID;
        p[9] = e.Function;
        qToLittleEndian<quint16>(e.Address, p + 10);
        qToLittleEndian<quint16>(e.NPoint, p + 12);
        qToLittleEndian<quint16>(e.Port, p + 14);
        qToLittleEndian<quint32>(e.IP_Address, p + 16);
        qToLittleEndian<quint16>(e.Index_Topic, p + 20);
        p[22] = 0;
        p[23] = 0;
        qToLittleEndian<quint32>(e.MaxError, p + 24);
        p[28] = e.Conversion;
        p[29] = e.Operation;
        p[30] = e.Byte_Count;
        p[31] = e.Flags;
        p += ModbusM_Entry_Size;
    }
    return quint32(end);
}

void TModbusM_Section::Read()
{
    if (tcp_)
        Read_ModbusTCPM_SetAccess();
    else
        Read_ModbusM_SetAccess();
}
