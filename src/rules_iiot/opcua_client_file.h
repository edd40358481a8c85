#pragma once
// OPC_UA_Client.xml, the OPC UA client configuration: the one place its
// names are spelled, its document and the views its readers take of it. The
// client editor writes it and reads it into its objects; the image section
// reads it into its records.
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
//
// The document (TOPC_UA_Client_File) holds the file as it stands: every
// child element of OPC_UA_Server_List is a server and every child element of
// OPC_UA_Read_Var / OPC_UA_Write_Var a variable, whatever its name, each
// with the attributes it has. Its readers see it in two ways:
//  - the editor (To_Objects): every server and variable must carry every
//    attribute without a default, and loading stops at the first that does
//    not; at most 1024 variables a list;
//  - the image (OPC_UA_Client_Image_Servers): the enabled servers ("1") and
//    their enabled variables, of which only what the section needs must be
//    there;
// and both apply the editor's checks (OPC_UA_Client_Check) to every enabled
// variable; the image checks besides that each number fits its field.
#include "image/iiot_records.h"
#include "rules_iiot/opcua_client_objects.h"

#include <QByteArray>
#include <QDomDocument>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

constexpr const char *OPC_UA_Client_Root = "OPC_UA_Client";

// The attributes an element of the file has, by name.
using TOPC_UA_Attributes = QMap<QString, QString>;

// A server element as the file holds it.
struct TOPC_UA_Client_File_Server {
    TOPC_UA_Attributes attributes;
    bool has_variables = false; // it holds OPC_UA_Variables
    bool has_read = false;      // which holds OPC_UA_Read_Var
    bool has_write = false;     // and OPC_UA_Write_Var
    QVector<TOPC_UA_Attributes> reads;
    QVector<TOPC_UA_Attributes> writes;
};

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

class TOPC_UA_Client_File {
public:
    bool exists = false;          // a file was there
    bool read = false;            // and it is well-formed
    QString error;                // why it could not be read
    QString root;                 // the root element's name
    bool has_server_list = false; // the root holds OPC_UA_Server_List
    QVector<TOPC_UA_Client_File_Server> servers;

    // Reads the file; a missing file gives no servers.
    void Load(const QString &path);
    // The same from a parsed document.
    void Read(const QDomDocument &doc);

    // The editor's view: the servers and variables as objects. Flags are
    // true for "1" only; a missing Enable, OnChange, OnCMD, OnTimer or swap
    // gives false ("N"), a missing VarArray "Variable", a missing Start,
    // Length or StartBit "0"; every other attribute must be there, and the
    // root must be OPC_UA_Client. `servers` is emptied first.
    TOPC_UA_Client_Load To_Objects(TOPC_UA_Server_List &servers) const;
};

// Loads the file into the editor's objects (TOPC_UA_Client_File::Load, then
// To_Objects); a missing file leaves the list empty.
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

// The image's view of a read document: the enabled servers in file order,
// each with its requests (its enabled read variables, then its enabled write
// variables), as the section encodes them; their addresses are left 0. An
// enabled server must carry its eight texts (Mnemonic is not taken) and the
// three variable elements, an enabled variable NodeType, NodeID, VarType and
// numbers in NameSpaceIndex and Position (a read variable in Time too). The
// editor's check applies to every enabled variable of every server, and the
// numbers must fit their fields. False, with the message naming `path` (the
// file) and the server and variable, at the first refusal.
bool OPC_UA_Client_Image_Servers(const TOPC_UA_Client_File &file, const QString &path,
                                 QVector<TOPC_UA_Client_Server> &out, QString *error);
