#pragma once
// The OPC UA client configuration while the client editor is open: the remote
// servers the converter connects to (TOPC_UA_Server) and, per server, the
// variables it reads and writes (TOPC_UA_Variable).
//
// Ownership: a server owns its two variable lists and every variable in them;
// the editor owns its server list. Destroying a server frees all its
// variables; Clear_Variables / Clear_Servers free a list from the last entry
// to the first and leave it empty.
//
// Values: every setting is kept as the text the user typed (numbers too), and
// check boxes as Booleans or "Y"/"N" texts; only the node id and the data
// type are held decoded (nameSpaceIndex .. dataType). The converting
// properties NodeType, NodeID and VarType give and take those fields as
// texts. A node id text is interpreted by the current identifier type, so
// whoever sets a variable from texts calls Set_NodeType before Set_NodeID.
//
// Use, e.g. by a scan that appends the nodes it found:
//
//     auto v = std::make_unique<TOPC_UA_Variable>();
//     v->Enable = true;
//     v->DispalyName = "Temperature";
//     v->Set_NodeType("Numeric");
//     v->Set_NodeID("2045");
//     v->Set_VarType("Float");
//     server.Var_List_R.push_back(std::move(v));
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

// Limits of the client configuration.
constexpr int OPC_UA_Max_Variables = 1024;   // read and write variables per server (the table rows)
constexpr int OPC_UA_Max_Position = 1499;    // byte positions 0..1499 of the exchange arrays
constexpr int OPC_UA_Max_Str_Length = 100;   // Str Length of a write String / ByteString

// Identifier types of a node id.
enum TOPC_UA_Identifier_Type : quint16 {
    OPC_UA_Id_Numeric = 0,
    OPC_UA_Id_String = 3,
    OPC_UA_Id_Guid = 4,
    OPC_UA_Id_ByteString = 5,
};

// Data type names in code order (0 "Boolean" .. 14 "ByteString").
extern const char *const OPC_UA_Var_Type_Names[15];

class TOPC_UA_Variable {
public:
    TOPC_UA_Variable();
    ~TOPC_UA_Variable();
    TOPC_UA_Variable(const TOPC_UA_Variable &other);
    TOPC_UA_Variable &operator=(const TOPC_UA_Variable &other) = default;

    // Settings, as typed.
    bool Enable = false;      // the variable is exchanged
    QString DispalyName;      // display name of the node; the key of a table row
    QString ReadWrite;        // kept empty; nothing uses it
    QString OnChange;         // "Y"/"N": a write variable is written when its data change
    QString OnCMD;            // "Y"/"N": ... on command
    QString OnTimer;          // "Y"/"N": ... periodically (every Time ms)
    QString VarArray;         // read variable: "Variable" or "Array"
    QString Start;            // read arrays and strings: first element to take
    QString Len;              // read: number of elements; write String/ByteString: Str Length 1..100
    QString Time;             // period in milliseconds
    QString Position;         // byte position in the exchange array (0..1499)
    QString StartBit = QStringLiteral("0"); // bit 0..7 in that byte
    bool Swap = false;        // swap the bytes of the value
    bool Swap_Word = false;   // swap its words
    bool Swap_All = false;    // reverse all its bytes
    QString Mnemonic;         // free description

    // Node id and data type, decoded.
    quint16 nameSpaceIndex = 0;
    quint16 identifierType = OPC_UA_Id_Numeric;
    quint32 numeric = 0;
    QString stringname;
    quint32 guide1 = 0; // GUID data1
    quint16 guide2 = 0; // data2
    quint16 guide3 = 0; // data3
    quint8 guide4[8] = {}; // data4
    QString byteString;
    qint32 dataType = 0; // 0..14, see OPC_UA_Var_Type_Names

    // "Numeric", "String", "Guid", "ByteString"; "" for another identifierType.
    QString NodeType() const;
    // identifierType from the name (upper case compared); any other text: numeric.
    void Set_NodeType(const QString &text);

    // The identifier of the current type as text: the number in decimal, the
    // string, the GUID as XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX (upper case),
    // the byte string; "" for another identifierType.
    QString NodeID() const;
    // Sets the identifier field of the current type only:
    //  - numeric: a whole number (leading blanks, sign, decimal or hexadecimal
    //    after "0x"/"$"); anything else, or a value outside 0..4294967295, gives 0;
    //  - string / byte string: the text as it is;
    //  - GUID: the trimmed text cut into groups, each read as hexadecimal (a
    //    group that is not gives 0, each field keeps the low bits that fit):
    //    data1..data3 up to the next "-", then the eight bytes of data4 two
    //    characters each, by position, the one separator after the second
    //    byte skipped. Every text NodeID() gives reads back to the same GUID.
    void Set_NodeID(const QString &text);

    // The type name of dataType; "Boolean" for 0 and for any code outside 0..14.
    QString VarType() const;
    // dataType from the name (upper case compared); any other text gives 0.
    void Set_VarType(const QString &text);

    // Variables alive in the process (ownership checks).
    static int Instances();
};

// A whole number as a numeric node id is read: leading blanks, an optional
// sign, then decimal digits or hexadecimal digits after "0x", "0X", "$", "x"
// or "X"; nothing after. False when the text is no such number or does not
// fit 64 bits.
bool OPC_UA_Node_Number(const QString &text, qint64 &value);

using TOPC_UA_Variable_List = std::vector<std::unique_ptr<TOPC_UA_Variable>>;

// Frees every variable of the list, last to first; the list ends empty.
void Clear_Variables(TOPC_UA_Variable_List &list);

class TOPC_UA_Server {
public:
    TOPC_UA_Server() = default;
    ~TOPC_UA_Server(); // frees both variable lists
    TOPC_UA_Server(const TOPC_UA_Server &) = delete;
    TOPC_UA_Server &operator=(const TOPC_UA_Server &) = delete;

    bool Enable = false;     // the client uses this server
    QString ServerAddress;   // URL, as entered (not trimmed)
    QString Authorization;   // "Anonymous", "Username and Password" or "Certificate"
    QString UserName;
    QString Password;        // user data: kept and stored as entered; never shown in clear
    QString Certificate;     // certificate text (authorization "Certificate")
    QString PrivateKey;      // private key text: kept and stored as entered; never shown in clear
    QString SecurityType;    // "None", "Sign" or "Sign and Encrypt"
    QString SecurityPolicy;  // "Basic 256" or "Basic 256 SHA 256"
    QString Mnemonic;

    TOPC_UA_Variable_List Var_List_R; // read from the server, in table order
    TOPC_UA_Variable_List Var_List_W; // written to the server, in table order
};

using TOPC_UA_Server_List = std::vector<std::unique_ptr<TOPC_UA_Server>>;

// Frees every server (with its variables), last to first; the list ends empty.
void Clear_Servers(TOPC_UA_Server_List &list);
