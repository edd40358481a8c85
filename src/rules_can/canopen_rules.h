#pragma once
// The object tables of the CANopen edition, each file with two tables:
//
// PDO_CANopen.xml (30 rows a table)
//   Receive_PDO:  1 COB-ID, 2 Dimension, 3..10 Add B1..B8, 11 TimeOut,
//                 12 Mnemonic
//   Transmit_PDO: 1 COB-ID, 2 Dimension, 3..10 Add B1..B8, 11 Send Time,
//                 12 On Change, 13 Mnemonic
// SDO_Client_CANopen.xml (256 rows a table)
//   SDO_Read:  1 ID Device, 2 Index, 3 SubIndex, 4 N Byte, 5 Poll Time,
//              6..9 Add Byte1..4, 10 Mnemonic
//   SDO_Write: 1 ID Device, 2 Index, 3 SubIndex, 4 N Byte, 5 Poll Time,
//              6 On Change, 7..10 Add Byte1..4, 11 Mnemonic
// SDO_Server_CANopen.xml (500 rows a table)
//   SDO_Read, SDO_Write: 1 Index, 2 SubIndex, 3 N Byte, 4..7 Add Byte1..4,
//              8 Mnemonic
//
// The attributes of a row follow its columns in this order. Column 1 is
// each table's key: the rows run from row 1 to the first row whose key is
// blank. Every row of the walk is checked (the tables have no Enable).
#include "common/rule_file.h"

constexpr int CANopen_NByte = 1440; // size of each exchange array

// --- PDO ------------------------------------------------------------------

constexpr int PDO_Rows = 30;
constexpr int PDO_Receive_Columns = 13;
constexpr int PDO_Transmit_Columns = 14;
constexpr int PDO_Col_Address_B1 = 3;
constexpr int PDO_Col_Time = 11;      // TimeOut / Send Time
constexpr int PDO_Col_On_Change = 12; // transmit
constexpr int PDO_Max_TimeOut = 65535;
constexpr int PDO_Max_Send_Time = 100000000;
constexpr int Txt_PDO_Error_Row = 2568;
constexpr int Txt_PDO_Delete_Row = 2591;

// Both sections are always read whole: a missing section or attribute ends
// the reading there.
TRule_Table_Layout PDO_Receive_Layout();
TRule_Table_Layout PDO_Transmit_Layout();

// The receive table, then the transmit table.
TRule_Failure PDO_Check(const TRule_Rows &receive, const TRule_Rows &transmit, int nbyte_in, int nbyte_out);

// --- SDO client -----------------------------------------------------------

constexpr int SDO_Client_Rows = 256;
constexpr int SDO_Client_Read_Columns = 11;
constexpr int SDO_Client_Write_Columns = 12;
constexpr int SDO_Client_Col_Poll_Time = 5;
constexpr int SDO_Client_Col_On_Change = 6; // write table
constexpr int SDO_Client_Max_Poll_Time = 100000000;
constexpr int Txt_SDO_Client_Error_Row = 2660;
constexpr int Txt_SDO_Client_Delete_Row = 2679;

// Column of Add Byte1 of the read (6) or write (7) table.
constexpr int SDO_Client_Col_Address_B1(bool write) { return write ? 7 : 6; }

TRule_Table_Layout SDO_Client_Read_Layout();
TRule_Table_Layout SDO_Client_Write_Layout();

TRule_Failure SDO_Client_Check(const TRule_Rows &read, const TRule_Rows &write, int nbyte_in, int nbyte_out);

// --- SDO server -----------------------------------------------------------

constexpr int SDO_Server_Rows = 500;
constexpr int SDO_Server_Columns = 9;
constexpr int SDO_Server_Col_Address_B1 = 4;
constexpr int Txt_SDO_Server_Error_Row = 2750;
constexpr int Txt_SDO_Server_Delete_Row = 2765;

// A missing section ends the reading; a row without some of its attributes
// loads with those cells empty.
TRule_Table_Layout SDO_Server_Read_Layout();
TRule_Table_Layout SDO_Server_Write_Layout();

TRule_Failure SDO_Server_Check(const TRule_Rows &read, const TRule_Rows &write, int nbyte_in, int nbyte_out);
