#pragma once
// The Modbus master request table of the configuration image (Modbus RTU
// master edition: ModbusM_SetAccess.xml; Modbus TCP master edition:
// ModbusTCPM_SetAccess.xml), read through the file's document
// (modbus_master_file.h).
//
// The table has 1024 entries of 32 bytes, always encoded whole (32768 bytes)
// at the start of bank 2. Entries 0 .. ModbusM_Count - 1 hold the enabled
// rules, read rules first, then write rules, without gaps; the rest stay zero.
//
// Entry layout (little-endian):
//    0 u16 Position    2 u16 Bit        4 u32 PollTime   8 u8 Slave_ID
//    9 u8  Function   10 u16 Address   12 u16 NPoint    14 u16 Port
//   16 u32 IP_Address (a.b.c.d as a*2^24 + b*2^16 + c*2^8 + d)
//   20 u16 Index_Topic 22 2 reserved  24 u32 MaxError   28 u8 Conversion
//   29 u8  Operation  30 u8  Byte_Count 31 u8 Flags
#include "image/section.h"
#include "rules_fieldbus/modbus_master_file.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>

constexpr quint32 ModbusM_Entry_Size = 32;
constexpr quint32 ModbusM_Table_Size = ModbusM_Table_Entries * ModbusM_Entry_Size; // 32768

extern std::array<ModbusM_Entry, ModbusM_Table_Entries> ModbusM_Table;

// Sets every entry to zero.
void Clear_ModbusM_Table();

// Read the rule file of the RTU (edition 0) or TCP (edition 2) master into
// the table and set ModbusM_Count. A missing file gives no rules. Throws
// Image_Build_Error naming the file, with nothing entered, when the file
// cannot be read or is not well-formed, or when the document refuses it
// (TModbus_Master_File::Image_Rules: more rules than the table holds, a
// rule the checks refuse).
void Read_ModbusM_SetAccess();
void Read_ModbusTCPM_SetAccess();

// Encodes the whole table at Buffer[Offset]; returns Offset + 32768. Throws
// Image_Build_Error, writing nothing, when the table does not fit before Max.
quint32 Save_ModbusM_Table(quint32 Offset, QByteArray &Buffer, quint32 Max);

// The table on the image's section interface.
class TModbusM_Section : public TImageSection {
public:
    explicit TModbusM_Section(bool tcp) : tcp_(tcp) {}
    bool Is_TCP() const { return tcp_; }
    void Clear() override { Clear_ModbusM_Table(); }
    void Read() override;
    void Set_Base(quint32 Base) override { base_ = Base; }
    quint32 Base() const { return base_; }
    quint32 Save(quint32 Offset, QByteArray &Buffer, quint32 Max) override
    {
        return Save_ModbusM_Table(Offset, Buffer, Max);
    }

private:
    bool tcp_;
    quint32 base_ = 0;
};
