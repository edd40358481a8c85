#pragma once
// The request tables of the Modbus masters: the RTU master (edition 0, file
// ModbusM_SetAccess.xml) and the TCP master (edition 2, file
// ModbusTCPM_SetAccess.xml). One code serves both; a variant record holds
// what differs: the TCP tables carry the slave's IP address and port in
// columns 2 and 3, which moves every later column right by two, its exchange
// arrays are smaller and its texts have other ids.
//
// Read table (RTU columns; TCP: + 2 from Slave ID on): 1 Enable, 2 Slave ID,
// 3 Type, 4 Address, 5 NPoint, 6 Poll Time, 7 Max Error, 8 Position,
// 9 Start Bit, 10 Swap, 11 SwapWord, 12 Topic (hidden), 13 Mnemonic.
// Write table: 1 Enable, 2 Slave ID, 3 Type, 4 Address, 5 NPoint,
// 6 Poll Time, 7 On Change, 8 On CMD, 9 Max Error, 10 Position, 11 Start Bit,
// 12 Swap, 13 SwapWord, 14 Mnemonic.
#include "common/rule_file.h"

#include <QString>
#include <QStringList>

// Text ids of the checks of one table.
struct TModbus_Check_Texts {
    int ip_address = 0; // TCP only
    int port = 0;       // TCP only
    int slave_id;
    int type;
    int address;
    int npoint;         // + the bound
    int poll_time;      // Working_Mode 0
    int poll_time_wm;   // Working_Mode not 0 (read table of the RTU master)
    int max_error;
    int position;       // + the bound
    int bit;
    int span;
    int topic;
};

struct TModbus_Master_Variant {
    bool tcp;
    QString root;            // root element of the file
    int nbytes;              // size of each exchange array
    int read_columns;        // column 0 included
    int write_columns;
    int error_row;           // "Error row "
    int delete_question;
    TModbus_Check_Texts read;
    TModbus_Check_Texts write;

    int Offset() const { return tcp ? 2 : 0; }
    // Read table columns.
    int R_Slave_ID() const { return 2 + Offset(); }
    int R_Type() const { return 3 + Offset(); }
    int R_Address() const { return 4 + Offset(); }
    int R_NPoint() const { return 5 + Offset(); }
    int R_Poll_Time() const { return 6 + Offset(); }
    int R_Max_Error() const { return 7 + Offset(); }
    int R_Position() const { return 8 + Offset(); }
    int R_Bit() const { return 9 + Offset(); }
    int R_Topic() const { return 12 + Offset(); }
    // Write table columns.
    int W_Slave_ID() const { return 2 + Offset(); }
    int W_Type() const { return 3 + Offset(); }
    int W_Address() const { return 4 + Offset(); }
    int W_NPoint() const { return 5 + Offset(); }
    int W_Poll_Time() const { return 6 + Offset(); }
    int W_Max_Error() const { return 9 + Offset(); }
    int W_Position() const { return 10 + Offset(); }
    int W_Bit() const { return 11 + Offset(); }
    // The key column: a blank cell there ends the table.
    int Key_Column() const { return 2; }
};

extern const TModbus_Master_Variant Modbus_RTU_Master;
extern const TModbus_Master_Variant Modbus_TCP_Master;

constexpr int Modbus_Table_Rows = 512;
constexpr int Modbus_Max_Poll_Time = 100000000;
inline const QString Modbus_File_Version = QStringLiteral("1.000");

// The point types of the Type lists.
QStringList Modbus_Read_Types();  // Coil Status, Input Status, Holding Register, Input Register
QStringList Modbus_Write_Types(); // Coil Status, Holding Register

// The tables in the file. The RTU read rows carry Index_Topic (no column:
// the editor gives its value).
TRule_Table_Layout Modbus_Read_Layout(const TModbus_Master_Variant &v);
TRule_Table_Layout Modbus_Write_Layout(const TModbus_Master_Variant &v);

// The TCP master's address check: TRUE WHEN THE TEXT IS NOT AN ADDRESS.
// Four parts: the texts before each of the first three dots and the rest;
// a missing dot leaves its part empty; each part is read as an integer (-1
// when it is not one) and must lie from 0 to 255. So 192.168.1.125 and
// 192.168.001.010 pass, 192.168.1, 192.168.1. and 1.2.3.4.5 do not.
bool Modbus_TCP_Check_IP_Address(const QString &ip_address);

// Last exchange-array byte a rule touches: register types Position + 2 x
// NPoint - 1, bit types Position + (NPoint + Start Bit - 1) div 8 (Start Bit
// read with 0 for text that is not a number).
qint64 Modbus_Last_Byte(bool bit_type, int position, int npoint, const QString &start_bit);

// The checks, read table first, then the write table; rows up to the first
// blank key cell, and of them only those whose trimmed Enable is "Y". The
// Topic check runs only while its column is shown.
TRule_Failure Modbus_Check_Tables(const TModbus_Master_Variant &v, const TRule_Rows &read, const TRule_Rows &write,
                                  int working_mode, int nbyte_in, int nbyte_out, bool topic_shown = false);
