#pragma once
// The variable table of the converter's own OPC UA server as texts
// (TRule_Rows of common/rule_file.h: entry c of a row is column c, entry 0
// the row number), its presets by type, the checks of OK and the file
// OPC_UA_Server.xml.
#include "common/rule_file.h"

#include <QString>
#include <QStringList>

constexpr int OPC_UA_Server_Rows = 250;
constexpr int OPC_UA_Server_Max_Position = 1999;
constexpr char OPC_UA_Server_Version[] = "1.005";

namespace OPC_UA_Srv_Col {
enum : int {
    Enable = 1, // check box
    Node_Type,
    Type, // the key: a row whose Type is blank is passed over
    Position,
    Start_Bit,
    Length,
    Name,
    RW,
    Swap,      // check box
    Swap_Word, // check box
    Swap_All,  // check box
    Mnemonic,
    Count // 13, the row numbers included
};
}

// Items of the drop-down columns.
QStringList OPC_UA_Server_Node_Types(); // "Numeric", "String"
QStringList OPC_UA_Server_Var_Types();  // "Boolean" ... "ByteString", 13 names
QStringList OPC_UA_Server_RW_Types();   // "Read Only", "Read/Write"
QStringList OPC_UA_Server_Start_Bits(); // "0" .. "7"

// The file's table: section OPC_UA_Server_Variables, rows keyed by Type.
// A row whose Type is blank is passed over; the rows below it still count.
const TRule_Table_Layout &OPC_UA_Server_Layout();

// A row as a fresh show leaves it: Enable ticked, every other cell empty
// (the Swap boxes unticked).
QStringList OPC_UA_Server_Empty_Row(int number);

// VarSetLength: the Length preset of a type. True when the type presets
// the length: `length` then is the preset and `editable` says whether the
// user may change it ("String" and "ByteString"); other types change nothing.
bool OPC_UA_Server_Type_Length(const QString &type, QString &length, bool &editable);

// VarSetLength on a row: the Length cell from its type (when the type has a
// preset) and an empty R/W cell set to "Read/Write". Returns whether the
// Length cell is editable (true for types without a preset).
bool OPC_UA_Server_Set_Length(QStringList &row, const QString &type);

// Controllo_dati: the first enabled row with a Type whose Position is not a
// number from 0 to 1999. Its message is OPC_UA_Server_Check_Message.
TRule_Failure OPC_UA_Server_Check(const TRule_Rows &rows);
QString OPC_UA_Server_Check_Message(const TRule_Failure &failure);

// The bytes of OPC_UA_Server.xml for the table. False with the reason when
// a cell holds a character the file cannot carry.
bool Compose_OPC_UA_Server_File(const TRule_Rows &rows, QByteArray &out, QString *error = nullptr);

// Fills the rows from the file: check boxes ticked unless the file says
// exactly "N", the texts as they stand. Rows beyond the table are counted
// in `surplus` of the result, not loaded.
TRule_File_Read Load_OPC_UA_Server_File(const QString &path, TRule_Rows &rows);
