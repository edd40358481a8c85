#pragma once
// The SNMP agent's variable tables (edition 18), file SNMP_Trap.xml: the read
// table (variables the manager reads from the input array, each of which can
// also be sent as a trap) and the write table (variables the manager writes
// into the output array), 256 rows each.
//
// Read table columns: 1 Enable, 2 Community Name (the key), 3 Type,
// 4 On Change, 5 On CMD, 6 On Timer, 7 Time (ms), 8 Position, 9 Start Bit,
// 10 Num Bits/Bytes, 11 Description, 12 IP Address, 13 Conversion,
// 14 Mnemonic. Write table: 1 Enable, 2 Community Name, 3 Type, 4 Position,
// 5 Start Bit, 6 Num Bits/Bytes, 7 Description, 8 Conversion, 9 Mnemonic.
//
// An enabled row is one whose Enable, upper-cased, is "Y"; its number among
// the enabled rows of its table (from 1) is the variable's index in the MIB
// module and its entry in the image tables.
#include "common/rule_file.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <QVector>

constexpr int SNMP_Table_Rows = 256;
constexpr int SNMP_Read_Columns = 15; // column 0 included
constexpr int SNMP_Write_Columns = 10;
constexpr int SNMP_Array_Bytes = 1440;   // each exchange array
constexpr int SNMP_Text_Max_Length = 15; // community names and descriptions

inline const QString SNMP_Trap_Root = QStringLiteral("SNMP_Trap");
inline const QString SNMP_Trap_Version = QStringLiteral("1.000");
inline const QString SNMP_Read_Section = QStringLiteral("SNMP_Trap_Read");
inline const QString SNMP_Write_Section = QStringLiteral("SNMP_Trap_Write");

namespace SNMP_Col {
// Read table.
constexpr int Enable = 1;
constexpr int Community_Name = 2;
constexpr int Type = 3;
constexpr int On_Change = 4;
constexpr int On_Command = 5;
constexpr int On_Timer = 6;
constexpr int Time = 7;
constexpr int R_Position = 8;
constexpr int R_Bit = 9;
constexpr int R_NumBits = 10;
constexpr int R_Description = 11;
constexpr int IP_Address = 12;
constexpr int R_Conversion = 13;
constexpr int R_Mnemonic = 14;
// Write table.
constexpr int W_Position = 4;
constexpr int W_Bit = 5;
constexpr int W_NumBits = 6;
constexpr int W_Description = 7;
constexpr int W_Conversion = 8;
constexpr int W_Mnemonic = 9;
} // namespace SNMP_Col

// Text ids of the editor.
constexpr int Txt_SNMP_Error_Row = 3260;  // "Error row "
constexpr int Txt_SNMP_Delete_Row = 3275; // followed by the row number
constexpr int Txt_SNMP_Descriptions_Differ = 3280;
constexpr int Txt_SNMP_Read_Reserved_Name = 3287;
constexpr int Txt_SNMP_Write_Reserved_Name = 3288;

QStringList SNMP_Types();           // "Int", "String"
QStringList SNMP_Conversions();     // "None", "Float", "Float * 10", ...
QStringList SNMP_Community_Names(); // the list of the editable cell: "Public", "Private"

// The tables in the file, attributes in file order. A row element that lacks
// Enable loads as "Y", one that lacks a trigger as "N", one that lacks
// Conversion as "None".
TRule_Table_Layout SNMP_Read_Layout();
TRule_Table_Layout SNMP_Write_Layout();

// True when str holds a character that is not allowed. Check_Type 0
// (community names): every character "0".."9", "A".."Z" or "a".."z".
// Check_Type 1 (descriptions): the first character "a".."z", every later one
// as for type 0. An empty text passes.
bool Check_Error_CommName_Desc(const QString &str, int Check_Type);

// A description the MIB module cannot take as a variable's name because the
// module defines that name itself (its nodes, blocks and the names it gives
// traps and unnamed variables).
bool SNMP_Reserved_Name(const QString &description);

// A row of the file counts: its Enable, upper-cased, is "Y".
bool SNMP_Enabled(const QString &enable);

// The checks: the read table, then the write table, each from row 1 to the
// first row whose Community Name, trimmed, is empty, passing over rows that
// are not enabled; then the descriptions of the enabled rows of both tables
// must all differ (that failure names no row). The descriptions checked go
// to `descriptions` when given, read table first.
TRule_Failure SNMP_Check_Tables(const TRule_Rows &read, const TRule_Rows &write, QStringList *descriptions = nullptr);

// The numbers of column 0: the counter of the enabled rows for an enabled
// row, "" for any other row (entry i for table row i + 1).
QStringList SNMP_Row_Numbers(const TRule_Rows &rows);

// The enabled rows of SNMP_Trap.xml, for the MIB writer and the image.
struct TSNMP_Trap_File {
    bool exists = false;
    QVector<QDomElement> read;  // enabled row elements of SNMP_Trap_Read, in order
    QVector<QDomElement> write; // of SNMP_Trap_Write
    QVector<int> read_rows;     // each one's place among the section's rows (from 1)
    QVector<int> write_rows;
    QDomDocument doc;
};

// Loads the file at `path`. A missing file gives no rows (true); a file that
// is not well-formed gives false with the reason naming the file; a missing
// section gives no rows of that table.
bool Load_SNMP_Trap_File(const QString &path, TSNMP_Trap_File &file, QString *error = nullptr);
