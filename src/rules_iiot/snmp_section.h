#pragma once
// The SNMP section of the configuration image (edition 18): the read table
// and the write table, 256 entries of 48 bytes each, at the start of bank 2
// (device addresses 0x80000 and 0x83000), 24,576 bytes in all. Entry k of a
// table holds the (k+1)-th enabled row of its section of SNMP_Trap.xml.
// Read_SNMP_Trap stores the counts and the two table addresses in
// Parameters itself.
#include "image/section.h"
#include "rules_iiot/snmp_trap_file.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

// One variable; encoded little-endian in this order, 48 bytes.
struct SNMP_Trap_Entry {
    quint16 Position = 0;                    // byte index in the input (read) or output (write) array
    quint16 Bit = 0;                         // start bit in that byte (0 for strings)
    quint16 NumBits = 0;                     // size in bits: Int its bit count, String its byte count x 8
    quint8 Conversion = 0;                   // Get_SNMP_Conversion code
    quint8 Flags = 0;                        // SNMP_Flag_* bits
    quint32 Time = 0;                        // trap period in ms (read table)
    std::array<quint8, 16> Community_Name{}; // one byte per character, the rest 0
    std::array<quint8, 16> Description{};
    quint32 IP_Address = 0; // trap destination a.b.c.d as a x 2^24 + b x 2^16 + c x 2^8 + d
};

constexpr int SNMP_Table_Capacity = SNMP_Max_Variables;
constexpr quint32 SNMP_Entry_Size = 48;
constexpr quint32 SNMP_Table_Size = SNMP_Table_Capacity * SNMP_Entry_Size; // 12,288
constexpr quint32 SNMP_Section_Size = 2 * SNMP_Table_Size;                 // 24,576
constexpr quint32 SNMP_Read_Base = 0x80000;
constexpr quint32 SNMP_Write_Base = 0x83000;

constexpr quint8 SNMP_Flag_On_Change = 0x01;
constexpr quint8 SNMP_Flag_On_Command = 0x02;
constexpr quint8 SNMP_Flag_On_Timer = 0x04;
constexpr quint8 SNMP_Flag_Int = 0x08;

extern std::array<SNMP_Trap_Entry, SNMP_Table_Capacity> SNMP_Read_Table;
extern std::array<SNMP_Trap_Entry, SNMP_Table_Capacity> SNMP_Write_Table;

// Sets all 512 entries to zero.
void Clear_SNMP_Trap();

// Sets the counts to 0 and the table addresses (0x80000, 0x83000), then
// fills the tables from the variables of SNMP_Trap_File (the enabled rows as
// they stand, with the device's defaults: Load_SNMP_Variables of
// snmp_trap_file.h) and stores the counts. A missing file leaves the tables
// zero. Throws Image_Build_Error with the message naming the file, changing
// neither table, when the file cannot be read or is refused: a section with
// more than 256 enabled rows, a text longer than 15 characters or with a
// character beyond one byte, or a number its field cannot hold.
void Read_SNMP_Trap();

// Writes the read table then the write table, every entry, at Offset of
// Buffer and returns Offset + 24,576. Throws Image_Build_Error, writing
// nothing, when they do not fit before Max.
quint32 Save_SNMP_Trap(quint32 Offset, QByteArray &Buffer, quint32 Max);

// The section on the image's section interface.
class TSNMP_Section : public TImageSection {
public:
    void Clear() override { Clear_SNMP_Trap(); }
    void Read() override { Read_SNMP_Trap(); }
    void Set_Base(quint32 Base) override { base_ = Base; }
    quint32 Base() const { return base_; }
    quint32 Save(quint32 Offset, QByteArray &Buffer, quint32 Max) override
    {
        return Save_SNMP_Trap(Offset, Buffer, Max);
    }
    static constexpr quint32 Size() { return SNMP_Section_Size; }

private:
    quint32 base_ = 0;
};
