/*
 * Turns the three CANopen XML files into six shared entry tables and encodes those tables into the
 * image section. Clear_CANopen_Tables sizes each global vector to its capacity. Read_CANopen then
 * loads the server SDO, client SDO and PDO files in turn, with Fill converting each row into an
 * entry at the same index, and TCANopen_Section::Read stores the six row counts in Parameters.
 * Save_CANopen_Tables writes the six vectors back to back, every entry of each, so a table's full
 * size sets where the next one starts. Reading and saving both preset the tables first when the
 * first vector is not at its capacity.
 */
#include "rules_can/canopen_section.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "rules_can/canopen_files.h"

#include <algorithm>

QVector<CANopen_Entry> SDO_Server_Read_Table;
QVector<CANopen_Entry> SDO_Server_Write_Table;
QVector<CANopen_Entry> SDO_Client_Read_Table;
QVector<CANopen_Entry> SDO_Client_Write_Table;
QVector<CANopen_Entry> RPDO_Table;
QVector<CANopen_Entry> TPDO_Table;

namespace {

// Capacity in entries and byte offset inside the section of one table.
struct TTable_Info {
    int capacity;
    quint32 offset;
};

// Indexed by the CANopen_Table value, so the rows must follow the enum order. Each offset is the
// previous one plus capacity times 32 bytes: 512 entries take 0x4000, 256 take 0x2000 (0x8000 to
// 0xA000), and the last 128 end at 0xE000, the section size. Save_Table does not read these
// offsets; full tables written back to back land on them.
const TTable_Info Tables[CANopen_Table_Count] = {
        {512, 0x0000}, {512, 0x4000}, {256, 0x8000}, {256, 0xA000}, {128, 0xC000}, {128, 0xD000},
};

// The entry of a PDO and of an SDO row; the mode is set by the table.
CANopen_Entry Entry(const TPDO_Row &p)
{
    // Position is zeroed before the copy, so in a PDO entry the slots after its addresses read 0
    // instead of the 0xFFFF a fresh entry holds. Mode stays 0 (read) unless Fill sets it.
    CANopen_Entry e;
    e.COB_ID = p.COB_ID;
    e.Time = p.Time;
    e.NByte = p.Dimension;
    e.Position.fill(0);
    std::copy(p.Address.begin(), p.Address.end(), e.Position.begin());
    return e;
}

CANopen_Entry Entry(const TSDO_Row &r)
{
    // The SDO addresses go to Position slots 4 onward, after four zeroed slots, and COB_ID stays
    // 0.
    CANopen_Entry e;
    e.Index = r.Index;
    e.SubIndex = r.SubIndex;
    e.Device_ID = r.Device_ID;
    e.Time = r.Poll_Time;
    e.NByte = r.NByte;
    e.Position.fill(0);
    std::copy(r.Address.begin(), r.Address.end(), e.Position.begin() + 4);
    return e;
}

// Fills a table from table t of a file (0: read / receive, 1: write /
// transmit) and returns the count.
template <typename Row>
quint32 Fill(const TCANopen_File &file, int t, CANopen_Table table,
             bool (TCANopen_File::*read)(int, QVector<Row> &, QString *) const)
{
    // The reader fills rows or gives its reason, which becomes the build error unchanged.
    QVector<Row> rows;
    QString why;
    if (!(file.*read)(t, rows, &why))
        throw Image_Build_Error(why);
    QVector<CANopen_Entry> &entries = CANopen_Table_Entries(table);
    // entries.size() equals the capacity only after Clear_CANopen_Tables. A section longer than
    // that throws before any entry of this table is written, naming file, section and capacity.
    if (rows.size() > entries.size())
        throw Image_Build_Error(
                LT(5152).arg(file.File_Name(), file.Section_Name(t), QString::number(CANopen_Table_Capacity(table))));
    // Row i goes to entry i. Entries past the last row keep what they held before this call.
    for (int i = 0; i < rows.size(); ++i) {
        CANopen_Entry e = Entry(rows[i]);
        // Only the write or transmit table (t == 1) gets a mode: 3 when the row has On Change,
        // else 1. Read and receive entries stay at 0.
        if (t == 1)
            e.Mode = rows[i].On_Change ? CANopen_Mode_Write_On_Change : CANopen_Mode_Write;
        entries[i] = e;
    }
    return quint32(rows.size());
}

// Reads one file into its two tables.
void Read_File(TCANopen_Kind kind, const QString &path, CANopen_Table first_table, CANopen_Table second_table,
               quint32 &first_count, quint32 &second_count)
{
    // Both counts are zeroed first, so a load that throws leaves this file's counts at 0.
    first_count = 0;
    second_count = 0;
    TCANopen_File file(kind);
    if (!file.Load(path))
        throw Image_Build_Error(file.Load_Error());
    // PDO and SDO files use different row readers. Section 0 is always filled before section 1, so
    // an error in the second section leaves the first table already filled.
    if (kind == TCANopen_Kind::PDO) {
        first_count = Fill(file, 0, first_table, &TCANopen_File::PDOs);
        second_count = Fill(file, 1, second_table, &TCANopen_File::PDOs);
    } else {
        first_count = Fill(file, 0, first_table, &TCANopen_File::SDOs);
        second_count = Fill(file, 1, second_table, &TCANopen_File::SDOs);
    }
}

quint32 Save_Table(CANopen_Table t, quint32 Offset, QByteArray &Buffer)
{
    // Each entry takes 4+2+1+1+4+16+1+1+2 = 32 bytes in CANopen_Entry's field order, and each put
    // advances at. A 512-entry table started at 0 returns 0x4000.
    quint32 at = Offset;
    for (const CANopen_Entry &e : CANopen_Table_Entries(t)) {
        CAN_Put32(Buffer, at, e.COB_ID);
        CAN_Put16(Buffer, at, e.Index);
        CAN_Put8(Buffer, at, e.SubIndex);
        CAN_Put8(Buffer, at, e.Device_ID);
        CAN_Put32(Buffer, at, e.Time);
        for (quint16 p : e.Position)
            CAN_Put16(Buffer, at, p);
        CAN_Put8(Buffer, at, e.NByte);
        CAN_Put8(Buffer, at, e.Mode);
        CAN_Put16(Buffer, at, e.Reserved);
    }
    return at;
}

} // namespace

int CANopen_Table_Capacity(CANopen_Table t) { return Tables[int(t)].capacity; }

quint32 CANopen_Table_Offset(CANopen_Table t) { return Tables[int(t)].offset; }

QVector<CANopen_Entry> &CANopen_Table_Entries(CANopen_Table t)
{
    // TPDO leaves the switch, so every path returns a table.
    switch (t) {
    case CANopen_Table::SDO_Server_Read: return SDO_Server_Read_Table;
    case CANopen_Table::SDO_Server_Write: return SDO_Server_Write_Table;
    case CANopen_Table::SDO_Client_Read: return SDO_Client_Read_Table;
    case CANopen_Table::SDO_Client_Write: return SDO_Client_Write_Table;
    case CANopen_Table::RPDO: return RPDO_Table;
    case CANopen_Table::TPDO: break;
    }
    return TPDO_Table;
}

void Clear_CANopen_Tables()
{
    for (int i = 0; i < CANopen_Table_Count; ++i) {
        const CANopen_Table t = CANopen_Table(i);
        // A fresh vector of capacity default entries: numeric fields 0 and all eight positions
        // 0xFFFF.
        CANopen_Table_Entries(t) = QVector<CANopen_Entry>(CANopen_Table_Capacity(t), CANopen_Entry());
    }
}

void Read_CANopen(quint32 &SDO_Server_Read_Count, quint32 &SDO_Server_Write_Count, quint32 &SDO_Client_Read_Count,
                  quint32 &SDO_Client_Write_Count, quint32 &RPDO_Count, quint32 &TPDO_Count)
{
    // A reader that runs without Clear still has whole tables to fill.
    if (SDO_Server_Read_Table.size() != CANopen_Table_Capacity(CANopen_Table::SDO_Server_Read))
        Clear_CANopen_Tables();
    // Files are read in image table order. A throw stops the reading, and the tables of files not
    // yet read stay as they were.
    Read_File(TCANopen_Kind::SDO_Server, SDO_Server_CANopen_File, CANopen_Table::SDO_Server_Read,
              CANopen_Table::SDO_Server_Write, SDO_Server_Read_Count, SDO_Server_Write_Count);
    Read_File(TCANopen_Kind::SDO_Client, SDO_Client_CANopen_File, CANopen_Table::SDO_Client_Read,
              CANopen_Table::SDO_Client_Write, SDO_Client_Read_Count, SDO_Client_Write_Count);
    Read_File(TCANopen_Kind::PDO, PDO_CANopen_File, CANopen_Table::RPDO, CANopen_Table::TPDO, RPDO_Count, TPDO_Count);
}

quint32 Save_SDO_Server_Read(quint32 Offset, QByteArray &Buffer)
{
    return Save_Table(CANopen_Table::SDO_Server_Read, Offset, Buffer);
}

quint32 Save_SDO_Server_Write(quint32 Offset, QByteArray &Buffer)
{
    return Save_Table(CANopen_Table::SDO_Server_Write, Offset, Buffer);
}

quint32 Save_SDO_Client_Read(quint32 Offset, QByteArray &Buffer)
{
    return Save_Table(CANopen_Table::SDO_Client_Read, Offset, Buffer);
}

quint32 Save_SDO_Client_Write(quint32 Offset, QByteArray &Buffer)
{
    return Save_Table(CANopen_Table::SDO_Client_Write, Offset, Buffer);
}

quint32 Save_RPDO(quint32 Offset, QByteArray &Buffer) { return Save_Table(CANopen_Table::RPDO, Offset, Buffer); }

quint32 Save_TPDO(quint32 Offset, QByteArray &Buffer) { return Save_Table(CANopen_Table::TPDO, Offset, Buffer); }

quint32 Save_CANopen_Tables(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    // The whole 0xE000 bytes are tested against Max before the first encoder runs.
    if (!CAN_Section_Fits(Offset, CANopen_Section_Size, Buffer, Max))
        throw Image_Build_Error(LT(5158).arg(QStringLiteral("CANopen"), QString::number(CANopen_Section_Size)));
    // Unsized tables are preset, so the six encoders always write 0xE000 bytes in all and the
    // result is Offset + 0xE000.
    if (SDO_Server_Read_Table.size() != CANopen_Table_Capacity(CANopen_Table::SDO_Server_Read))
        Clear_CANopen_Tables();
    // The call order matches the offsets table: each encoder starts where the previous one ended.
    quint32 at = Save_SDO_Server_Read(Offset, Buffer);
    at = Save_SDO_Server_Write(at, Buffer);
    at = Save_SDO_Client_Read(at, Buffer);
    at = Save_SDO_Client_Write(at, Buffer);
    at = Save_RPDO(at, Buffer);
    return Save_TPDO(at, Buffer);
}

void TCANopen_Section::Read()
{
    // c[i] is filled in CANopen_Table order, matching fields[i] below.
    quint32 c[CANopen_Table_Count] = {};
    Read_CANopen(c[0], c[1], c[2], c[3], c[4], c[5]);
    const quint32 fields[CANopen_Table_Count] = {Par::SDO_Server_Read_Count,
                                                 Par::SDO_Server_Write_Count,
                                                 Par::SDO_Client_Read_Count,
                                                 Par::SDO_Client_Write_Count,
                                                 Par::RPDO_Count,
                                                 Par::TPDO_Count};
    for (int i = 0; i < CANopen_Table_Count; ++i)
        Parameters.Set_U32(fields[i], c[i]);
}
