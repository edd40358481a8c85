/*
 * Fills the shared Modbus master request table from the RTU or TCP master's rule file and encodes
 * it into the configuration image. read_file zeroes the count, loads the file's document, throws
 * when an existing file cannot be read or the document refuses its rules, and only then copies the
 * rules to the front of the table. Entries past the count keep what they held, so Clear runs
 * before Read for them to stay zero.
 */
#include "rules_fieldbus/modbus_section.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/parameters.h"

#include <QtEndian>

std::array<ModbusM_Entry, ModbusM_Table_Entries> ModbusM_Table;

namespace {

void read_file(const QString &path, const TModbus_Master_Variant &v)
{
    // The count is zeroed first, so a missing file or a throw leaves no rules counted.
    Parameters.Set_U32(Par::ModbusM_Count, 0);
    TModbus_Master_File doc(v);
    const TRule_File_Read r = doc.Load(path);
    Throw_If_Unreadable(path, r);
    if (!r.exists)
        return;
    QVector<ModbusM_Entry> rules;
    const QString refused = doc.Image_Rules(path, rules);
    if (!refused.isEmpty())
        throw Image_Build_Error(refused);
    std::copy(rules.cbegin(), rules.cend(), ModbusM_Table.begin()); // at most ModbusM_Table_Entries
    Parameters.Set_U32(Par::ModbusM_Count, quint32(rules.size()));
}

} // namespace

void Clear_ModbusM_Table() { ModbusM_Table.fill(ModbusM_Entry()); }

void Read_ModbusM_SetAccess() { read_file(ModbusM_SetAccess_File, Modbus_RTU_Master); }

void Read_ModbusTCPM_SetAccess() { read_file(ModbusTCPM_SetAccess_File, Modbus_TCP_Master); }

quint32 Save_ModbusM_Table(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    // The end is computed in 64 bits so a high Offset cannot wrap; it may reach Max + 1, the
    // table's last byte then lying at Max (Offset 0, Max 32767 passes).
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
        // The two reserved bytes are written as zero.
        p[22] = 0;
        p[23] = 0;
        qToLittleEndian<quint32>(e.MaxError, p + 24);
        p[28] = e.Conversion;
        p[29] = e.Operation;
        p[30] = e.Byte_Count;
        p[31] = e.Flags;
        p += ModbusM_Entry_Size;
    }
    // The returned offset is the first byte after the table.
    return quint32(end);
}

void TModbusM_Section::Read()
{
    if (tcp_)
        Read_ModbusTCPM_SetAccess();
    else
        Read_ModbusM_SetAccess();
}
