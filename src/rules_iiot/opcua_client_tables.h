#pragma once
// The three tables of the OPC UA client editor as texts: the server table
// (display only) and the read and write variable tables, and the conversion
// between a table row (TRule_Rows entry, common/rule_file.h: entry c is
// column c, entry 0 the row number) and a variable.
#include "common/rule_file.h"
#include "rules_iiot/opcua_client_objects.h"

#include <QStringList>

// Server table columns.
namespace OPC_UA_Server_Col {
enum : int {
    Enable = 1,
    Server_Address,
    Authorization,
    User,
    Password,
    Certificate,
    Private_Key,
    Security_Type,
    Security_Policy,
    Mnemonic,
    Count // 11, the row numbers included
};
}

// Read table columns.
namespace OPC_UA_Read_Col {
enum : int {
    Enable = 1,
    Display_Name, // the key: the first row whose Display Name is empty ends the table
    Node_Type,
    Node_ID,
    Var_Type,
    Name_Space_Index,
    Var_Array,
    Start,
    Length,
    Time,
    Position,
    Start_Bit,
    Swap,
    Swap_Word,
    Swap_All,
    Mnemonic,
    Count // 17
};
}

// Write table columns.
namespace OPC_UA_Write_Col {
enum : int {
    Enable = 1,
    Display_Name,
    Node_Type,
    Node_ID,
    Var_Type,
    Name_Space_Index,
    Str_Length,
    On_Change,
    On_CMD,
    On_Timer,
    Time,
    Position,
    Start_Bit,
    Swap,
    Swap_Word,
    Swap_All,
    Mnemonic,
    Count // 18
};
}

// What the server table shows in place of a password, certificate or private
// key that is not empty.
extern const QString OPC_UA_Secret_Marker;

// Items of the drop-down cells.
QStringList OPC_UA_Node_Type_Items();  // "Numeric", "String", "Guid", "ByteString"
QStringList OPC_UA_Var_Type_Items();   // the 15 type names in code order
QStringList OPC_UA_Var_Array_Items();  // "Variable", "Array"
QStringList OPC_UA_Start_Bit_Items();  // "0" .. "7"

// The server table's row of a server: the enable box "Y"/"N", the texts, and
// the marker for a password, certificate or private key.
QStringList OPC_UA_Server_Row(const TOPC_UA_Server &server);

// A variable table's row of a variable (check boxes "Y"/"N").
QStringList OPC_UA_Variable_Row(const TOPC_UA_Variable &v, bool write);

// The variable of a table row: the cells as they are (not trimmed), node type
// before node id, check boxes true ("Y") only for "Y", the Name Space Index
// read as an integer (0 when it is not one). A read variable gets On Change,
// On CMD and On Timer "N"; a write variable an empty Var/Array and Start.
std::unique_ptr<TOPC_UA_Variable> OPC_UA_Variable_From_Row(const QStringList &row, bool write);

// Rebuilds a variable list from a table's rows: every variable is freed, then
// one is made per row from the first one, up to the first row whose Display
// Name is empty.
void OPC_UA_Variables_From_Rows(const TRule_Rows &rows, bool write, TOPC_UA_Variable_List &list);
