/*
 * Turns the enabled rows of SNMP_Trap.xml into the two fixed tables of the SNMP image section and
 * writes them as bytes. Read_SNMP_Trap loads the variables, packs each one into an SNMP_Trap_Entry
 * with Make_Table and stores the counts and base addresses in Parameters. Save_SNMP_Trap writes
 * whatever the two global tables hold, so Read_SNMP_Trap runs before it to put the file's rows
 * there.
 */
#include "rules_iiot/snmp_section.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/parameters.h"

std::array<SNMP_Trap_Entry, SNMP_Table_Capacity> SNMP_Read_Table;
std::array<SNMP_Trap_Entry, SNMP_Table_Capacity> SNMP_Write_Table;

namespace {

using Table = std::array<SNMP_Trap_Entry, SNMP_Table_Capacity>;

// The low eight bits of each character, the rest of the field 0.
void Text_Field(const QString &v, std::array<quint8, 16> &field)
{
    // Zeroing first leaves the tail 0; texts from Load_SNMP_Variables have at most 15 characters,
    // so the 16th byte stays 0.
    field.fill(0);
    for (qsizetype i = 0; i < v.size() && i < qsizetype(field.size()); ++i)
        field[size_t(i)] = quint8(v.at(i).unicode() & 0xFF);
}

// The table's entries from its variables, the rest zero.
Table Make_Table(const QVector<TSNMP_Variable> &variables)
{
    Table table{};
    for (int k = 0; k < variables.size() && k < SNMP_Table_Capacity; ++k) {
        const TSNMP_Variable &v = variables.at(k);
        SNMP_Trap_Entry &e = table[size_t(k)];
        Text_Field(v.community_name, e.Community_Name);
        // An Int row with On Timer, for example, gives 0x08 | 0x04 = 0x0C.
        e.Flags = quint8((v.is_int ? SNMP_Flag_Int : 0) | (v.on_change ? SNMP_Flag_On_Change : 0)
                         | (v.on_command ? SNMP_Flag_On_Command : 0) | (v.on_timer ? SNMP_Flag_On_Timer : 0));
        e.Time = v.time;
        e.Position = v.position;
        e.Bit = v.bit;
        e.NumBits = v.num_bits;
        Text_Field(v.description, e.Description);
        e.IP_Address = v.ip_address;
        e.Conversion = v.conversion;
    }
    return table;
}

void Put16(QByteArray &b, quint32 &at, quint16 v)
{
    // Little-endian: 0x1234 goes out as 0x34 then 0x12. Nothing here checks the size;
    // Save_SNMP_Trap has checked the whole section first.
    b[at++] = char(v & 0xFF);
    b[at++] = char(v >> 8);
}

void Put32(QByteArray &b, quint32 &at, quint32 v)
{
    // Low half first, so 0x01020304 lands as 04 03 02 01.
    Put16(b, at, quint16(v & 0xFFFF));
    Put16(b, at, quint16(v >> 16));
}

void Save_Table(const Table &table, quint32 &at, QByteArray &b)
{
    // Every one of the 256 entries is written, used or not, 48 bytes each in field order, so a
    // table takes 12,288 bytes.
    for (const SNMP_Trap_Entry &e : table) {
        Put16(b, at, e.Position);
        Put16(b, at, e.Bit);
        Put16(b, at, e.NumBits);
        b[at++] = char(e.Conversion);
        b[at++] = char(e.Flags);
        Put32(b, at, e.Time);
        for (quint8 c : e.Community_Name)
            b[at++] = char(c);
        for (quint8 c : e.Description)
            b[at++] = char(c);
        Put32(b, at, e.IP_Address);
    }
}

} // namespace

void Clear_SNMP_Trap()
{
    SNMP_Read_Table.fill(SNMP_Trap_Entry());
    SNMP_Write_Table.fill(SNMP_Trap_Entry());
}

void Read_SNMP_Trap()
{
    // The counts go to 0 before loading, so a throw below leaves them 0 while both tables keep
    // their previous contents.
    Parameters.Set_U32(Par::SNMP_Read_Count, 0);
    Parameters.Set_U32(Par::SNMP_Write_Count, 0);
    Parameters.Set_U32(Par::SNMP_Read_Base_Address, SNMP_Read_Base);
    Parameters.Set_U32(Par::SNMP_Write_Base_Address, SNMP_Write_Base);
    QVector<TSNMP_Variable> read, write;
    QString why;
    if (!Load_SNMP_Variables(SNMP_Trap_File, read, write, &why))
        throw Image_Build_Error(why);
    SNMP_Read_Table = Make_Table(read);
    SNMP_Write_Table = Make_Table(write);
    Parameters.Set_U32(Par::SNMP_Read_Count, quint32(read.size()));
    Parameters.Set_U32(Par::SNMP_Write_Count, quint32(write.size()));
}

quint32 Save_SNMP_Trap(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    const quint64 end = quint64(Offset) + SNMP_Section_Size;
    // Max is the last usable index: at Offset 0 the section needs Max of at least 24,575 and a
    // buffer of 24,576 bytes. The 64-bit sum keeps an Offset near 2^32 from wrapping.
    if (end > quint64(Max) + 1 || end > quint64(Buffer.size()))
        throw Image_Build_Error(LT(3293).arg(SNMP_Section_Size));
    quint32 at = Offset;
    Save_Table(SNMP_Read_Table, at, Buffer);
    Save_Table(SNMP_Write_Table, at, Buffer);
    return at;
}
