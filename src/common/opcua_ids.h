#pragma once
// OPC UA node identifiers: the node record of a server scan, the GUID record
// of the image, and their text forms.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One node found by an OPC UA server scan.
struct opcua_structure {
    quint16 nameSpaceIndex = 0;
    quint16 identifierType = 0; // 0 numeric, 3 string, 4 GUID, 5 byte string
    quint32 numeric = 0;
    const char *stringname = nullptr; // zero-terminated
    quint32 stringLength = 0;
    quint32 guide1 = 0;
    quint16 guide2 = 0;
    quint16 guide3 = 0;
    quint8 guide4[8] = {};
    const char *byteString = nullptr; // zero-terminated
    quint32 byteStringLength = 0;
    const char *displayName = nullptr; // zero-terminated
    quint32 displayNameLength = 0;
    qint32 dataType = 0;
    quint8 accessLevel = 0;
    quint8 spare[3] = {};
};

// The server an OPC UA scan looks at. The texts are single-byte (local 8-bit)
// copies of the server's settings, held for the length of one scan; only the
// address and the two numbers reach the scanner, the rest is carried.
struct opcua_server_to_discover {
    QByteArray server_address;
    qint32 user_pass_auth_flag = 0; // authorization code 0..2
    QByteArray username;
    QByteArray password;
    QByteArray cert;
    QByteArray priv_key;
    qint32 security_type = 0;   // security mode code
    qint32 security_policy = 0; // security policy code
    qint32 Minimum_Vars = 0;    // least number of variables to find
    qint32 Maximum_Vars = 0;    // most number of variables to find
};

// A GUID as the OPC UA client section of the image stores it.
struct TOPC_UA_Guid {
    quint32 data1 = 0;
    quint16 data2 = 0;
    quint16 data3 = 0;
    quint8 data4[8] = {};
};

// Text of a node identifier by its type: numeric as decimal, string and byte
// string up to their first zero byte (a null pointer gives ""), GUID as
// XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX in upper case; any other type "".
void OPCUA_NodeId_To_Text(opcua_structure node, QString &text);

// Reads a GUID text from fixed positions (the separators are not checked; a
// group that is not hexadecimal reads as 0). A text shorter than 35
// characters gives the zero GUID and false; otherwise true.
bool OPCUA_Text_To_Guid(const QString &text, TOPC_UA_Guid &guid);
