#pragma once
// OPC UA node identifiers: the node record of a server scan, the GUID record
// of the image, and their text forms.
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
