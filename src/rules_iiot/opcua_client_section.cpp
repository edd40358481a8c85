/*
 * Builds the OPC UA client image section in two passes over OPC_UA_Client_Config.
 * Read_OPC_UA_Client loads the client file, keeps the image view of its enabled servers and fixes
 * every device address from the base. OPC_UA_Client_Section_Size and Save_OPC_UA_Client then size
 * and encode the section from that state. The address pass in Read and the writing order in Save
 * must stay in step: header, server entries, request entries, one zero byte, then the texts in the
 * same order. A change to one therefore needs the same change in the other.
 */
#include "rules_iiot/opcua_client_section.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/iiot_records.h"
#include "rules_iiot/opcua_client_file.h"
#include "rules_iiot/opcua_section_texts.h"

#include <QDir>

#include <algorithm>

using namespace OPCUA_Section;

namespace {

// Bytes a text takes with or without its NUL; 0 when empty.
quint64 Text_Size(const QString &s, bool nul) { return s.isEmpty() ? 0 : quint64(s.size()) + (nul ? 1 : 0); }

} // namespace

void TOPC_UA_Client_Section::Clear()
{
    Init_OPC_UA_Client();
}

// Strings have no fixed element size, hence 0; a name that is not in the table counts as one byte.
int Get_OPC_UA_Type_Length(const QString &TypeName)
{
    const QString t = TypeName.trimmed().toUpper();
    static const struct {
        const char *name;
        int size;
    } sizes[] = {
            {"BOOLEAN", 1}, {"INT8", 1},   {"UINT8", 1},  {"INT16", 2},    {"UINT16", 2},    {"INT32", 4},
            {"UINT32", 4},  {"FLOAT", 4},  {"INT64", 8},  {"UINT64", 8},   {"DOUBLE", 8},    {"DATETIME", 8},
            {"GUID", 16},   {"STRING", 0}, {"BYTESTRING", 0},
    };
    for (const auto &s : sizes)
        if (t == QLatin1String(s.name))
            return s.size;
    return 1;
}

bool Is_OPC_UA_String_Type(const QString &TypeName)
{
    const QString t = TypeName.trimmed().toUpper();
    return t == QLatin1String("STRING") || t == QLatin1String("BYTESTRING");
}

void Read_OPC_UA_Client(quint32 Base)
{
    TOPC_UA_Main &c = OPC_UA_Client_Config;
    TOPC_UA_Client_File file;
    file.Load(OPC_UA_Client_File);
    // A file that exists but could not be parsed stops the build; a missing file is no error and
    // leaves the config's server list as it was.
    if (file.exists && !file.read)
        throw Image_Build_Error(LT(3785).arg(QDir::toNativeSeparators(OPC_UA_Client_File), file.error));
    if (file.read) {
        QVector<TOPC_UA_Client_Server> servers;
        QString why;
        // The image view refuses at the first bad server or variable, and its message already
        // names the file, so it is thrown unchanged.
        if (!OPC_UA_Client_Image_Servers(file, OPC_UA_Client_File, servers, &why))
            throw Image_Build_Error(why);
        c.opcua_server = servers;
        c.server_number = quint32(servers.size());
        // Server entries start right after the 16-byte header.
        c.opcua_server_add = Base + OPC_UA_Client_Header_Size;
    }

    // Request entries follow all server entries, grouped by server. Example: Base 1000 with two
    // servers of 3 and 1 requests gives a cursor of 1000+16+80 = 1096, so requests_add is 1096 for
    // the first server and 1204 for the second, and cursor ends at 1240.
    quint32 cursor = Base + OPC_UA_Client_Header_Size + OPC_UA_Client_Server_Size * quint32(c.opcua_server.size());
    for (TOPC_UA_Client_Server &s : c.opcua_server) {
        s.requests_add = cursor;
        cursor += OPC_UA_Client_Request_Size * quint32(s.requests.size());
    }
    // The single zero byte after the requests; every empty text points here, so a reader sees an
    // empty string. Texts start one byte later, at 1241 in the example.
    const quint32 zero = cursor;
    quint32 next = zero + 1;
    auto place = [&](const QString &text, quint32 &add) {
        if (text.isEmpty()) {
            add = zero;
        } else {
            add = next;
            // Each text takes one byte per character plus its NUL, so a 4-character NTP text
            // placed at 1241 moves next to 1246.
            next += quint32(text.size()) + 1;
        }
    };
    // Placement order must match the writing order in Save_OPC_UA_Client: the NTP text, each
    // server's five texts, then the node id strings.
    place(c.ntp_address, c.ntp_address_add);
    for (TOPC_UA_Client_Server &s : c.opcua_server) {
        place(s.server_address, s.server_address_add);
        place(s.username, s.username_add);
        place(s.password, s.password_add);
        place(s.cert, s.cert_add);
        place(s.priv_key, s.priv_key_add);
    }
    for (TOPC_UA_Client_Server &s : c.opcua_server)
        for (TOPC_UA_Client_Var &r : s.requests) {
            // String and ByteString node ids are stored without a NUL because the request entry
            // carries their length; an empty one still gets an address here, not the zero byte.
            if (r.identifierType == 3) {
                r.Astring_add = next;
                next += quint32(r.Astring.size());
            } else if (r.identifierType == 5) {
                r.byteString_add = next;
                next += quint32(r.byteString.size());
            }
        }
}

quint64 OPC_UA_Client_Section_Size()
{
    const TOPC_UA_Main &c = OPC_UA_Client_Config;
    // Covers the header, the server entries and the zero byte; Text_Size adds nothing for an empty
    // text, just as place() points an empty text at the zero byte.
    quint64 size = OPC_UA_Client_Header_Size + quint64(OPC_UA_Client_Server_Size) * quint64(c.opcua_server.size()) + 1;
    size += Text_Size(c.ntp_address, true);
    for (const TOPC_UA_Client_Server &s : c.opcua_server) {
        size += quint64(OPC_UA_Client_Request_Size) * quint64(s.requests.size());
        for (const QString *t : {&s.server_address, &s.username, &s.password, &s.cert, &s.priv_key})
            size += Text_Size(*t, true);
        for (const TOPC_UA_Client_Var &r : s.requests) {
            if (r.identifierType == 3)
                size += Text_Size(r.Astring, false);
            else if (r.identifierType == 5)
                size += Text_Size(r.byteString, false);
        }
    }
    return size;
}

quint32 Save_OPC_UA_Client(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    const TOPC_UA_Main &c = OPC_UA_Client_Config;
    const quint64 size = OPC_UA_Client_Section_Size();
    Make_Room(size, Offset, Buffer, Max);
    // Zero-filling first leaves the unused identifier bytes zero (for example bytes 8..19 of a
    // numeric request).
    std::fill(Buffer.begin() + Offset, Buffer.begin() + qsizetype(Offset + size), '\0');

    Put_U32(Buffer, Offset, quint32(c.opcua_server.size()));
    Put_U32(Buffer, Offset + 4, c.ntp_poll);
    Put_U32(Buffer, Offset + 8, c.ntp_address_add);
    Put_U32(Buffer, Offset + 12, c.opcua_server_add);
    // Ten u32 per server, 40 bytes, in the order listed in the section header.
    quint32 at = Offset + OPC_UA_Client_Header_Size;
    for (const TOPC_UA_Client_Server &s : c.opcua_server) {
        const quint32 v[10] = {s.server_address_add, s.user_pass_auth_flag, s.username_add, s.password_add,
                               s.cert_add,           s.priv_key_add,        s.security_type, s.security_policy,
                               quint32(s.requests.size()), s.requests_add};
        for (quint32 x : v) {
            Put_U32(Buffer, at, x);
            at += 4;
        }
    }
    for (const TOPC_UA_Client_Server &s : c.opcua_server)
        for (const TOPC_UA_Client_Var &r : s.requests) {
            // Request entry layout: 0 namespace, 2 identifier type, 4..19 the identifier (a
            // number; a length and an address; or a GUID of 4+2+2+8 bytes), 20 position, 24 time,
            // 28..31 one byte each, 32 Start, 34 Tot; 36 bytes in all.
            Put_U16(Buffer, at, r.namespaceIndex);
            Put_U16(Buffer, at + 2, r.identifierType);
            switch (r.identifierType) {
            case 0: Put_U32(Buffer, at + 4, r.numeric); break;
            case 3:
                Put_U32(Buffer, at + 4, quint32(r.Astring.size()));
                Put_U32(Buffer, at + 8, r.Astring_add);
                break;
            case 4:
                Put_U32(Buffer, at + 4, r.Guid.data1);
                Put_U16(Buffer, at + 8, r.Guid.data2);
                Put_U16(Buffer, at + 10, r.Guid.data3);
                for (int i = 0; i < 8; ++i)
                    Buffer[qsizetype(at + 12 + quint32(i))] = char(r.Guid.data4[i]);
                break;
            case 5:
                Put_U32(Buffer, at + 4, quint32(r.byteString.size()));
                Put_U32(Buffer, at + 8, r.byteString_add);
                break;
            // Any other identifier type writes no identifier, so its bytes stay zero.
            default: break;
            }
            Put_U32(Buffer, at + 20, r.position);
            Put_U32(Buffer, at + 24, r.time);
            Buffer[qsizetype(at + 28)] = char(r.Atype);
            Buffer[qsizetype(at + 29)] = char(r.is_read);
            Buffer[qsizetype(at + 30)] = char(r.options);
            Buffer[qsizetype(at + 31)] = char(r.StartBit);
            Put_U16(Buffer, at + 32, r.Start);
            Put_U16(Buffer, at + 34, r.Tot);
            at += OPC_UA_Client_Request_Size;
        }
    // The zero byte sits right after the last request entry, where Read_OPC_UA_Client placed it.
    Buffer[qsizetype(at++)] = '\0';
    // Empty texts are skipped, mirroring place(), so each text written lands at the address Read
    // gave it.
    if (!c.ntp_address.isEmpty())
        at = Put_Text(Buffer, at, c.ntp_address, true);
    for (const TOPC_UA_Client_Server &s : c.opcua_server)
        for (const QString *t : {&s.server_address, &s.username, &s.password, &s.cert, &s.priv_key})
            if (!t->isEmpty())
                at = Put_Text(Buffer, at, *t, true);
    for (const TOPC_UA_Client_Server &s : c.opcua_server)
        for (const TOPC_UA_Client_Var &r : s.requests) {
            if (r.identifierType == 3)
                at = Put_Text(Buffer, at, r.Astring, false);
            else if (r.identifierType == 5)
                at = Put_Text(Buffer, at, r.byteString, false);
        }
    // The offset after the last text written.
    return at;
}
