#pragma once
// OPC_UA_Client.xml: the OPC UA client configuration the client editor writes
// and the image section reads.
//
//     <OPC_UA_Client>                      (no XML declaration, no version comment)
//       <OPC_UA_Server_List>
//         <OPC_UA_Server Enable ServerAddress Authorization UserName Password
//                        Certificate PrivateKey SecurityType SecurityPolicy Mnemonic>
//           <OPC_UA_Variables>
//             <OPC_UA_Read_Var>  <Variable .../> ... </OPC_UA_Read_Var>
//             <OPC_UA_Write_Var> <Variable .../> ... </OPC_UA_Write_Var>
//           </OPC_UA_Variables>
//         </OPC_UA_Server> ...
//
// Attributes of Variable, in this order: Enable, DisplayName, NodeType,
// NodeID, VarType, NameSpaceIndex, VarArray, Start, Length, OnChange, OnCMD,
// OnTimer, Time, Position, StartBit, Swap, Swap_Word, Swap_All, Mnemonic.
// Flags (Enable, OnChange, OnCMD, OnTimer, the swaps) are "1" or "0"; a
// write variable always has VarArray "Var" and Start "0"; every other value
// is the text as the user typed it, NameSpaceIndex in decimal. Every server
// and every variable is written, enabled or not, and both variable lists are
// always present. The file holds passwords and private keys in clear (the
// converter needs them), so it is written readable by its owner only.
#include "rules_iiot/opcua_client_objects.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <QStringList>

constexpr const char *OPC_UA_Client_Root = "OPC_UA_Client";

// The result of loading the file into the editor's objects.
struct TOPC_UA_Client_Load {
    bool exists = false;  // a file was there
    bool complete = true; // and everything in it was loaded
    // Why loading stopped (a file that is not well-formed, a missing element
    // or attribute, a NameSpaceIndex that is not a number): the servers read
    // completely before that point are in the list, nothing after it.
    QString error;
    // Lists that held more than OPC_UA_Max_Variables variables: only the
    // first ones were loaded ("server 2, read variables"). Loading goes on.
    QStringList surplus;
};

// Loads the file (the editor's reading): every child of OPC_UA_Server_List is
// a server and every child of OPC_UA_Read_Var / OPC_UA_Write_Var a variable,
// whatever its name. Flags are true for "1" only; a missing Enable, OnChange,
// OnCMD, OnTimer or swap gives false ("N"), a missing VarArray "Variable",
// a missing Start, Length or StartBit "0"; every other attribute must be
// there. `servers` is emptied first; a missing file leaves it empty.
TOPC_UA_Client_Load Load_OPC_UA_Client_File(const QString &path, TOPC_UA_Server_List &servers);
// The same from a parsed document.
TOPC_UA_Client_Load Read_OPC_UA_Client(const QDomDocument &doc, TOPC_UA_Server_List &servers);

// The file's bytes; false (with the reason) when a text holds a character an
// XML file cannot carry.
bool Compose_OPC_UA_Client_File(const TOPC_UA_Server_List &servers, QByteArray &out, QString *error = nullptr);

// Writes the file whole, owner-only. With keep_old the file there is first
// kept beside it under another name (a file that was not loaded completely).
bool Save_OPC_UA_Client_File(const QString &path, const TOPC_UA_Server_List &servers, bool keep_old,
                             QString *error = nullptr);
