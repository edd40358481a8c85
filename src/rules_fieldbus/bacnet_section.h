#pragma once
// The BACnet sections of the configuration image (BACnet slave edition):
// the object table with its description texts (BACnet_Slave_SetAccess.xml),
// 0x10800 bytes at the start of bank 2, and the broadcast distribution table
// (BACnet_BDT.xml), 256 bytes after it while the BBMD switch is on.
//
// Object entry, 16 bytes little-endian:
//    0 u32 Position   4 u16 Eng_Unit   6 u8 Length   7 u8 Flags (1 write
//    table, 2 Swap, 4 SwapWord)   8 u32 Desc_Address (device address of the
//    description text)   12 u16 Row   14 u8 Bit   15 spare
// Object section: N entries (N = 2047, or 1023 with 32-character
// descriptions), the 34,816-byte description area, zeros up to 0x10800.
// The description area holds the texts one byte per character, each ended
// by a zero byte; its offset 0 is the empty text of objects without one.
//
// Broadcast distribution entry, 12 bytes little-endian:
//    0 u8 Enable   1 spare   2 u16 Port   4 u32 IP   8 u32 Mask
//    (an address a.b.c.d as a*2^24 + b*2^16 + c*2^8 + d)
// BDT section: 10 entries, then 136 zero bytes.
#include "image/section.h"
#include "rules_fieldbus/bacnet_bdt.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>

struct BACnet_Object_Entry {
    quint32 Position = 0;
    quint16 Eng_Unit = 0;
    quint8 Length = 0;
    quint8 Flags = 0;
    quint32 Desc_Address = 0;
    quint16 Row = 0;
    quint8 Bit = 0;
};

constexpr int BACnet_Object_Entries = 2048;
constexpr quint32 BACnet_Object_Entry_Size = 16;
constexpr int BACnet_Desc_Area_Size = 34816;
constexpr quint32 BACnet_Objects_Section_Size = 0x10800;
constexpr quint32 BACnet_Objects_Address = 0x80000; // device address of the object section
constexpr int BACnet_BDT_Entries = 10;
constexpr quint32 BACnet_BDT_Entry_Size = 12;
constexpr quint32 BACnet_BDT_Section_Size = 256;

extern std::array<BACnet_Object_Entry, BACnet_Object_Entries> BACnet_Objects;
extern std::array<quint8, BACnet_Desc_Area_Size> BACnet_Desc_Area;
extern std::array<BACnet_BDT_Entry, BACnet_BDT_Entries> BACnet_BDT_Table;

// The 18 object types in the order the table is filled ("ANALOG INPUT" ...,
// the names of bacnet_objects.h), and the offset of each type's count in
// Parameters.
constexpr int BACnet_Type_Count = 18;
const char *BACnet_Type_Name(int order);
quint32 BACnet_Count_Offset(int order);

// Number of entries that reach the image: 1023 with long descriptions
// (BACnet_Long_Desc), else 2047; and the longest description.
int BACnet_Image_Entries();
int BACnet_Desc_Chars();

// Sets all entries and the description area to zero.
void Clear_BACnet_Objects();
// Sets the 10 table entries to zero.
void Clear_BACnet_BDT();

// Reads BACnet_Slave_SetAccess_File into the object table, the description
// area and the 18 counts of Parameters (needs BACnet_Long_Desc set), through
// the file's document (bacnet_objects.h). A missing file gives no objects.
// Throws Image_Build_Error naming the file, with nothing entered, when the
// file cannot be read or the document refuses it
// (TBACnet_Objects_File::Image_Objects: a missing section, more objects than
// reach the image, a row the checks refuse).
void Read_BACnet_Slave_SetAccess();

// Reads BACnet_BDT_File into the broadcast distribution table through its
// document (bacnet_bdt.h). A missing file gives 10 empty entries. Throws
// Image_Build_Error naming the file when the file cannot be read or the
// document refuses it (more than 10 rows, a Port that does not fit).
void Read_BACnet_BDT();

// Encode the sections at Buffer[Offset]; return the next offset. Throw
// Image_Build_Error, writing nothing, when a section does not fit before Max.
quint32 Save_BACnet_Objects(quint32 Offset, QByteArray &Buffer, quint32 Max);
quint32 Save_BACnet_BDT(quint32 Offset, QByteArray &Buffer, quint32 Max);

// The two tables on the image's section interface.
class TBACnet_Objects_Section : public TImageSection {
public:
    void Clear() override { Clear_BACnet_Objects(); }
    void Read() override { Read_BACnet_Slave_SetAccess(); }
    void Set_Base(quint32 Base) override { base_ = Base; }
    quint32 Base() const { return base_; }
    quint32 Save(quint32 Offset, QByteArray &Buffer, quint32 Max) override
    {
        return Save_BACnet_Objects(Offset, Buffer, Max);
    }

private:
    quint32 base_ = 0;
};

class TBACnet_BDT_Section : public TImageSection {
public:
    void Clear() override { Clear_BACnet_BDT(); }
    void Read() override { Read_BACnet_BDT(); }
    void Set_Base(quint32 Base) override { base_ = Base; }
    quint32 Base() const { return base_; }
    quint32 Save(quint32 Offset, QByteArray &Buffer, quint32 Max) override
    {
        return Save_BACnet_BDT(Offset, Buffer, Max);
    }

private:
    quint32 base_ = 0;
};
