#pragma once
// The CANopen section of the configuration image (CANopen edition): six
// tables of 32-byte entries at the start of bank 2, 57,344 bytes in all,
// from SDO_Server_CANopen.xml, SDO_Client_CANopen.xml and PDO_CANopen.xml.
// The six counts go into Parameters; the builder stores the six base
// addresses (the tables' offsets below added to the section's address).
#include "image/section.h"

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <array>

// One table entry; encoded little-endian in this order, 32 bytes.
struct CANopen_Entry {
    quint32 COB_ID = 0;   // PDO: its COB-ID
    quint16 Index = 0;    // SDO: object index
    quint8 SubIndex = 0;  // SDO: object sub-index
    quint8 Device_ID = 0; // SDO client: node id of the device asked
    quint32 Time = 0;     // SDO client: poll time; RPDO: time-out; TPDO: send time (ms)
    std::array<quint16, 8> Position{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    quint8 NByte = 0; // SDO: 1, 2 or 4; PDO: dimension
    quint8 Mode = 0;  // CANopen_Mode_*
    quint16 Reserved = 0;
};

constexpr quint32 CANopen_Entry_Size = 32;
constexpr quint8 CANopen_Mode_Read = 0;            // read / receive
constexpr quint8 CANopen_Mode_Write = 1;           // write / transmit
constexpr quint8 CANopen_Mode_Write_On_Change = 3; // write / transmit, also on data change

// The six tables, in image order.
enum class CANopen_Table { SDO_Server_Read, SDO_Server_Write, SDO_Client_Read, SDO_Client_Write, RPDO, TPDO };
constexpr int CANopen_Table_Count = 6;

// Entries of a table (512, 512, 256, 256, 128, 128) and its offset inside
// the section (0x0000, 0x4000, 0x8000, 0xA000, 0xC000, 0xD000).
int CANopen_Table_Capacity(CANopen_Table t);
quint32 CANopen_Table_Offset(CANopen_Table t);
constexpr quint32 CANopen_Section_Size = 0xE000; // 57,344

extern QVector<CANopen_Entry> SDO_Server_Read_Table;
extern QVector<CANopen_Entry> SDO_Server_Write_Table;
extern QVector<CANopen_Entry> SDO_Client_Read_Table;
extern QVector<CANopen_Entry> SDO_Client_Write_Table;
extern QVector<CANopen_Entry> RPDO_Table;
extern QVector<CANopen_Entry> TPDO_Table;
QVector<CANopen_Entry> &CANopen_Table_Entries(CANopen_Table t);

// Presets every entry of the six tables (zeros, positions 0xFFFF) at their
// full capacity.
void Clear_CANopen_Tables();

// Reads the three files into the tables and sets the six counts: the rows of
// the files' documents (TCANopen_File::PDOs, SDOs). Throws Image_Build_Error
// when a file cannot be read or is not well-formed, when an attribute it
// reads is missing, not an integer or beyond its field (a PDO's Dimension
// outside 1 to 8 among them), or when a section has more rows than its table
// holds. A file's missing section reads as empty.
void Read_CANopen(quint32 &SDO_Server_Read_Count, quint32 &SDO_Server_Write_Count, quint32 &SDO_Client_Read_Count,
                  quint32 &SDO_Client_Write_Count, quint32 &RPDO_Count, quint32 &TPDO_Count);

// Encoders of one table each: write the table whole at Offset of Buffer and
// return the offset after it.
quint32 Save_SDO_Server_Read(quint32 Offset, QByteArray &Buffer);
quint32 Save_SDO_Server_Write(quint32 Offset, QByteArray &Buffer);
quint32 Save_SDO_Client_Read(quint32 Offset, QByteArray &Buffer);
quint32 Save_SDO_Client_Write(quint32 Offset, QByteArray &Buffer);
quint32 Save_RPDO(quint32 Offset, QByteArray &Buffer);
quint32 Save_TPDO(quint32 Offset, QByteArray &Buffer);

// Encodes the six tables at Offset of Buffer and returns Offset + 57,344.
// Throws Image_Build_Error, writing nothing, when they do not fit before Max.
quint32 Save_CANopen_Tables(quint32 Offset, QByteArray &Buffer, quint32 Max);

// The section on the image's section interface (Read stores the counts).
class TCANopen_Section : public TImageSection {
public:
    void Clear() override { Clear_CANopen_Tables(); }
    void Read() override;
    void Set_Base(quint32 Base) override { base_ = Base; }
    quint32 Base() const { return base_; }
    quint32 Save(quint32 Offset, QByteArray &Buffer, quint32 Max) override
    {
        return Save_CANopen_Tables(Offset, Buffer, Max);
    }
    static constexpr quint32 Size() { return CANopen_Section_Size; }

private:
    quint32 base_ = 0;
};
