#pragma once
// Image section of the OPC UA client: the remote servers of
// OPC_UA_Client.xml with their read and write requests.
//
// Layout from the section's first byte (device address = base + offset,
// little-endian); S servers, R requests of all servers:
//          0   4  server_number
//          4   4  ntp_poll
//          8   4  ntp_address_add
//         12   4  opcua_server_add
//         16  40S server entries: ten u32 (server_address_add,
//                 user_pass_auth_flag, username_add, password_add, cert_add,
//                 priv_key_add, security_type, security_policy, num_requests,
//                 requests_add)
//     16+40S  36R request entries, server by server (see Save_OPC_UA_Client)
// 16+40S+36R   1  0: the text every empty text points to
//       then ...  the NTP text, each server's five texts (each with a NUL),
//                 then the String and ByteString node ids (without NUL);
//                 one byte per character, the low 8 bits
#include "image/section.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

constexpr quint32 OPC_UA_Client_Header_Size = 16;
constexpr quint32 OPC_UA_Client_Server_Size = 40;
constexpr quint32 OPC_UA_Client_Request_Size = 36;

// Element size of a data type name (upper-cased, trimmed): 1, 2, 4, 8 or 16;
// 0 for STRING and BYTESTRING; 1 for any other name.
int Get_OPC_UA_Type_Length(const QString &TypeName);

// True for STRING and BYTESTRING (upper-cased, trimmed).
bool Is_OPC_UA_String_Type(const QString &TypeName);

// Reads OPC_UA_Client_File of the open configuration into
// OPC_UA_Client_Config (the image's view of its document,
// OPC_UA_Client_Image_Servers: the enabled servers and variables, the reads
// of a server before its writes, checked as the editor checks them) and sets
// every address from Base. A missing file leaves no servers. Throws
// Image_Build_Error naming the file when it cannot be read or is not
// well-formed, when an element is missing, when an enabled server or
// variable lacks an attribute or number the section needs, or when a check
// or a field's range refuses a variable.
void Read_OPC_UA_Client(quint32 Base);

// Bytes the section takes with OPC_UA_Client_Config as it is.
quint64 OPC_UA_Client_Section_Size();

// Encodes the section at Buffer[Offset] and returns the offset after its
// last byte. The buffer grows when it is shorter. Throws Image_Build_Error,
// writing nothing, when the section would pass Max (the last position it may
// take).
quint32 Save_OPC_UA_Client(quint32 Offset, QByteArray &Buffer, quint32 Max);

class TOPC_UA_Client_Section : public TImageSection {
public:
    void Clear() override; // Init_OPC_UA_Client
    void Read() override { Read_OPC_UA_Client(base_); }
    void Set_Base(quint32 Base) override { base_ = Base; }
    quint32 Save(quint32 Offset, QByteArray &Buffer, quint32 Max) override
    {
        return Save_OPC_UA_Client(Offset, Buffer, Max);
    }

private:
    quint32 base_ = 0;
};
