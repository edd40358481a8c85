#pragma once
// SNMP_Trap.xml, the SNMP agent's variable tables (edition 18): its names,
// its tables, its reading and writing and its checks, in this one place for
// the editor (TFSNMP_Trap_Access), the image section (snmp_section.h) and
// the MIB writer (mib_file.h).
//
//   <SNMP_Trap>
//     <SNMP_Trap_Read>  <row Enable Community_Name Type On_Change On_Command
//                            On_Timer Time Position Bit NumBits Description
//                            IP_Address Conversion Mnemonic/> ...
//     <SNMP_Trap_Write> <row Enable Community_Name Type Position Bit NumBits
//                            Description Conversion Mnemonic/> ...
//   </SNMP_Trap>
//   <!--SW_VERSION = 1.000-->
//
// The read table lists the variables the manager reads from the input array,
// each of which can also be sent as a trap; the write table those it writes
// into the output array; 256 rows each. Read table columns: 1 Enable,
// 2 Community Name (the key), 3 Type, 4 On Change, 5 On CMD, 6 On Timer,
// 7 Time (ms), 8 Position, 9 Start Bit, 10 Num Bits/Bytes, 11 Description,
// 12 IP Address, 13 Conversion, 14 Mnemonic. Write table: 1 Enable,
// 2 Community Name, 3 Type, 4 Position, 5 Start Bit, 6 Num Bits/Bytes,
// 7 Description, 8 Conversion, 9 Mnemonic.
//
// One reading, two views of it:
//  - the editor's: the first 256 row elements of each section fill its
//    grid; a row element that lacks Enable shows enabled, one that lacks a
//    trigger shows "N", one that lacks Conversion "None"; the checks and
//    the writer visit the rows down to the first one whose Community Name,
//    trimmed, is empty;
//  - the device's (the image section and the MIB file): every row element
//    whose Enable, upper-cased, is "Y", in document order (a row element
//    without Enable is not enabled); entry k of a table is the (k+1)-th such
//    row, its N number in the editor and its index in the MIB module. The
//    device takes these rows as they stand, with its own defaults (a number
//    that is none: 0, NumBits 1; an attribute the element lacks leaves its
//    field 0); it refuses only what its tables cannot hold: more than 256
//    rows in a table, texts of more than 15 characters or with a character
//    beyond one byte, numbers that do not fit their fields. The editor's
//    checks are not the device's: the MIB writer applies those of them its
//    module needs (mib_file.h).
#include "common/rule_file.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

constexpr int SNMP_Table_Rows = 256;
constexpr int SNMP_Read_Columns = 15; // column 0 included
constexpr int SNMP_Write_Columns = 10;
constexpr int SNMP_Array_Bytes = 1440;   // each exchange array
constexpr int SNMP_Text_Max_Length = 15; // community names and descriptions
constexpr int SNMP_Max_Variables = 256;  // enabled rows of a table the device and the MIB module take

namespace SNMP_Names {
inline const QString Root = QStringLiteral("SNMP_Trap");
inline const QString Version = QStringLiteral("1.000");
inline const QString Read_Section = QStringLiteral("SNMP_Trap_Read");
inline const QString Write_Section = QStringLiteral("SNMP_Trap_Write");
inline const QString Enable = QStringLiteral("Enable");
inline const QString Community_Name = QStringLiteral("Community_Name");
inline const QString Type = QStringLiteral("Type");
inline const QString On_Change = QStringLiteral("On_Change");
inline const QString On_Command = QStringLiteral("On_Command");
inline const QString On_Timer = QStringLiteral("On_Timer");
inline const QString Time = QStringLiteral("Time");
inline const QString Position = QStringLiteral("Position");
inline const QString Bit = QStringLiteral("Bit");
inline const QString NumBits = QStringLiteral("NumBits");
inline const QString Description = QStringLiteral("Description");
inline const QString IP_Address = QStringLiteral("IP_Address");
inline const QString Conversion = QStringLiteral("Conversion");
inline const QString Mnemonic = QStringLiteral("Mnemonic");
} // namespace SNMP_Names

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
constexpr int Txt_SNMP_Read_Keyword_Name = 3297;
constexpr int Txt_SNMP_Write_Keyword_Name = 3298;

QStringList SNMP_Types();           // "Int", "String"
QStringList SNMP_Conversions();     // "None", "Float", "Float * 10", ...
QStringList SNMP_Community_Names(); // the list of the editable cell: "Public", "Private"

// The tables in the file, attributes in file order, with the editor's texts
// for attributes a row element lacks.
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

// A description that is a word of the MIB language a MIB reader reserves
// (current, deprecated, obsolete, mandatory, optional): a module naming a
// variable so cannot be loaded at all.
bool SNMP_Keyword_Name(const QString &description);

// The editor's check of a description of the read table (`read`) or the
// write table: the text id of its failure (characters, a name the module
// defines, a reserved word), or 0 when it passes. An empty description
// passes.
int SNMP_Description_Failure(const QString &description, bool read);

// A row of the file counts: its Enable, upper-cased, is "Y".
bool SNMP_Enabled(const QString &enable);

// The editor's checks: the read table, then the write table, each from row 1
// to the first row whose Community Name, trimmed, is empty, passing over
// rows that are not enabled; then the descriptions of the enabled rows of
// both tables must all differ (that failure names no row). The descriptions
// checked go to `descriptions` when given, read table first.
TRule_Failure SNMP_Check_Tables(const TRule_Rows &read, const TRule_Rows &write, QStringList *descriptions = nullptr);

// The numbers of column 0: the counter of the enabled rows for an enabled
// row, "" for any other row (entry i for table row i + 1).
QStringList SNMP_Row_Numbers(const TRule_Rows &rows);

// The code of a conversion text that is already trimmed and upper-cased:
// "FLOAT" 1, "FLOAT * 10" 2, "FLOAT * 100" 3, "FLOAT / 10" 4,
// "FLOAT / 100" 5, anything else 0.
quint8 Get_SNMP_Conversion(const QString &Text);

// One variable as the device takes it: an enabled row of the file, its
// numbers read once and each within its field.
struct TSNMP_Variable {
    int row = 0;            // its place among the section's row elements (from 1)
    QString community_name; // as stored: at most 15 characters, each of code 0..255
    QString description;    // the same
    bool is_int = false;    // Type, upper-cased, is "INT"; else a string
    bool on_change = false; // the triggers: read table only
    bool on_command = false;
    bool on_timer = false;
    quint32 time = 0; // ms; read table only
    quint16 position = 0;
    quint16 bit = 0;
    quint16 num_bits = 0;   // bits: an Int row its bit count, a String row its byte count x 8; 0 when the
                            // row element has no NumBits
    quint8 conversion = 0;  // Get_SNMP_Conversion code
    quint32 ip_address = 0; // a.b.c.d as a x 2^24 + b x 2^16 + c x 2^8 + d; read table only
};

// The document.
class TSNMP_Trap_File {
public:
    // The file's rows as texts: entry i is row element i of the section
    // (table row i + 1), entry c of a row the cell of column c (column 0
    // unused), with the editor's texts for attributes an element lacks.
    TRule_Rows read;
    TRule_Rows write;

    // Reads the file at `path`, every row element of both sections. A
    // missing file gives no rows (exists false); a file that is not
    // well-formed gives read false and the reason (the rows stay empty). A
    // missing section gives no rows of that table.
    TRule_File_Read Load(const QString &path);

    // The editor's view: the grid's rows (already reset) take the first
    // rows of the file; the result tells what Load told and, per table, the
    // rows that did not fit.
    TRule_File_Read Fill_Editor_Tables(const TRule_File_Read &loaded, QVector<TRule_Rows> &tables) const;

    // The editor's checks over `read` and `write` (SNMP_Check_Tables).
    TRule_Failure Check(QStringList *descriptions = nullptr) const;

    // The file's bytes from `read` and `write`, the rows the editor's walk
    // visits, each value as it stands; false with the reason when a value
    // cannot be written.
    bool Compose(QByteArray &out, QString *error = nullptr) const;

    // The device's view of what Load read: the variables of each table
    // (entry k: the (k+1)-th enabled row). False, with a message naming the
    // file, the section or row and the reason, when a table has more than
    // 256 enabled rows, or when a text or number of an enabled row does not
    // fit its field. The editor's checks are not applied.
    bool Device_Variables(const QString &path, QVector<TSNMP_Variable> &read_variables,
                          QVector<TSNMP_Variable> &write_variables, QString *error) const;

private:
    QVector<int> enabled_[2];        // the device's enabled rows of each table, from Load
    QVector<bool> numbits_given_[2]; // per row element: it has NumBits
};

// Load, then Device_Variables: the variables of the file at `path` as the
// image section and the MIB writer take them. A missing file gives none.
// False with the message when the file cannot be read or is refused.
bool Load_SNMP_Variables(const QString &path, QVector<TSNMP_Variable> &read_variables,
                         QVector<TSNMP_Variable> &write_variables, QString *error);
