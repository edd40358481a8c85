#include "rules_iiot/opcua_client_section.h"

#include "common/code_tables.h"
#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/ucomon.h"
#include "image/iiot_records.h"
#include "rules_iiot/opcua_section_texts.h"

#include <QDir>

#include <algorithm>

using namespace OPCUA_Section;

namespace {

const QString One = QStringLiteral("1");

bool Enabled(const QDomElement &e) { return e.attribute(QStringLiteral("Enable")) == One; }

QString Where(int server, const char *kind = nullptr, int n = 0)
{
    QString w = QStringLiteral("server ") + QString::number(server);
    if (kind)
        w += QStringLiteral(", ") + QLatin1String(kind) + QLatin1Char(' ') + QString::number(n);
    return w;
}

QString Required(const QDomElement &e, const char *name, const QString &where)
{
    const QString key = QLatin1String(name);
    if (!e.hasAttribute(key))
        throw Image_Build_Error(LT(3792).arg(QDir::toNativeSeparators(OPC_UA_Client_File), where, key));
    return e.attribute(key);
}

// A whole decimal number; false for anything else.
bool Decimal(const QString &text, qint64 &value) { return Decimal_To_Int64(text, value); }

qint64 Required_Number(const QDomElement &e, const char *name, const QString &where)
{
    const QString text = Required(e, name, where);
    qint64 v = 0;
    if (!Decimal(text, v))
        throw Image_Build_Error(
                LT(3793).arg(QDir::toNativeSeparators(OPC_UA_Client_File), where, QLatin1String(name), text));
    return v;
}

// The fields both kinds of request share.
TOPC_UA_Client_Var Common_Request(const QDomElement &e, const QString &where)
{
    TOPC_UA_Client_Var r;
    const QString node_type = Required(e, "NodeType", where);
    const QString node_id = Required(e, "NodeID", where);
    const QString var_type = Required(e, "VarType", where);
    r.namespaceIndex = quint16(Required_Number(e, "NameSpaceIndex", where));
    r.identifierType = quint16(OPCUA_NodeId_Type_Code(node_type));
    qint64 numeric = 0;
    if (!Decimal(node_id, numeric))
        numeric = 0;
    r.numeric = quint32(quint64(numeric) & 0xFFFFFFFFu);
    r.Astring = node_id;
    OPCUA_Text_To_Guid(node_id, r.Guid);
    r.byteString = node_id;
    r.position = quint32(Required_Number(e, "Position", where));
    r.Atype = quint8(OPCUA_Data_Type_Code(var_type));
    qint64 bit = 0;
    r.StartBit = quint8(Decimal(e.attribute(QStringLiteral("StartBit")), bit) ? bit : 0);
    return r;
}

quint8 Swaps(const QDomElement &e)
{
    quint8 o = 0;
    if (e.attribute(QStringLiteral("Swap")) == One)
        o |= 0x10;
    if (e.attribute(QStringLiteral("Swap_Word")) == One)
        o |= 0x20;
    if (e.attribute(QStringLiteral("Swap_All")) == One)
        o |= 0x40;
    return o;
}

TOPC_UA_Client_Var Read_Request(const QDomElement &e, const QString &where)
{
    TOPC_UA_Client_Var r = Common_Request(e, where);
    r.time = quint32(Required_Number(e, "Time", where));
    r.is_read = 1;
    r.options = quint8(0x04 | Swaps(e));
    const QString type = e.attribute(QStringLiteral("VarType"));
    const int L = Get_OPC_UA_Type_Length(type);
    qint64 start = 0, length = 0;
    const bool numbers = Decimal(e.attribute(QStringLiteral("Start")), start)
                         && Decimal(e.attribute(QStringLiteral("Length")), length);
    r.Start = 0;
    r.Tot = quint16(L);
    if (e.attribute(QStringLiteral("VarArray")) == QLatin1String("Array")) {
        if (numbers) {
            r.Start = quint16(start * L);
            r.Tot = quint16(length * L);
        }
    } else if (Is_OPC_UA_String_Type(type)) {
        if (numbers) {
            r.Start = quint16(start);
            r.Tot = quint16(length);
        }
    }
    return r;
}

TOPC_UA_Client_Var Write_Request(const QDomElement &e, const QString &where)
{
    TOPC_UA_Client_Var r = Common_Request(e, where);
    qint64 time = 0;
    r.time = Decimal(e.attribute(QStringLiteral("Time")), time) ? quint32(time) : 0;
    r.is_read = 0;
    quint8 o = Swaps(e);
    if (e.attribute(QStringLiteral("OnChange")) == One)
        o |= 0x01;
    if (e.attribute(QStringLiteral("OnCMD")) == One)
        o |= 0x02;
    if (e.attribute(QStringLiteral("OnTimer")) == One)
        o |= 0x04;
    r.options = o;
    const QString type = e.attribute(QStringLiteral("VarType"));
    const int L = Get_OPC_UA_Type_Length(type);
    qint64 length = 0;
    r.Start = 0;
    r.Tot = quint16(Is_OPC_UA_String_Type(type) && Decimal(e.attribute(QStringLiteral("Length")), length) ? length
                                                                                                         : L);
    return r;
}

void Read_Server(const QDomElement &e, int number, TOPC_UA_Client_Server &s)
{
    const QString where = Where(number);
    s.server_address = Required(e, "ServerAddress", where);
    s.user_pass_auth_flag = quint32(OPCUA_Auth_Code(Required(e, "Authorization", where)));
    s.username = Required(e, "UserName", where);
    s.password = Required(e, "Password", where);
    s.cert = Required(e, "Certificate", where);
    s.priv_key = Required(e, "PrivateKey", where);
    s.security_type = quint32(OPCUA_Security_Mode_Code(Required(e, "SecurityType", where)) + 1);
    s.security_policy = quint32(OPCUA_Security_Policy_Code(Required(e, "SecurityPolicy", where)));

    const QString &file = OPC_UA_Client_File;
    const QDomElement vars = Required_Child(file, e, QStringLiteral("OPC_UA_Variables"));
    const QDomElement reads = Required_Child(file, vars, QStringLiteral("OPC_UA_Read_Var"));
    const QDomElement writes = Required_Child(file, vars, QStringLiteral("OPC_UA_Write_Var"));
    int n = 0;
    for (const QDomElement &v : Child_Elements(reads)) {
        ++n;
        if (Enabled(v))
            s.requests.append(Read_Request(v, Where(number, "read variable", n)));
    }
    n = 0;
    for (const QDomElement &v : Child_Elements(writes)) {
        ++n;
        if (Enabled(v))
            s.requests.append(Write_Request(v, Where(number, "write variable", n)));
    }
    s.num_requests = quint32(s.requests.size());
}

// Bytes a text takes with or without its NUL; 0 when empty.
quint64 Text_Size(const QString &s, bool nul) { return s.isEmpty() ? 0 : quint64(s.size()) + (nul ? 1 : 0); }

} // namespace

void TOPC_UA_Client_Section::Clear()
{
    Init_OPC_UA_Client();
}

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
    QDomDocument doc;
    const QDomElement root = Load_Root(OPC_UA_Client_File, QStringLiteral("OPC_UA_Client"), doc);
    if (!root.isNull()) {
        const QDomElement list = Required_Child(OPC_UA_Client_File, root, QStringLiteral("OPC_UA_Server_List"));
        QVector<TOPC_UA_Client_Server> servers;
        int number = 0;
        for (const QDomElement &e : Child_Elements(list)) {
            ++number;
            if (!Enabled(e))
                continue;
            TOPC_UA_Client_Server s;
            Read_Server(e, number, s);
            servers.append(s);
        }
        c.opcua_server = servers;
        c.server_number = quint32(servers.size());
        c.opcua_server_add = Base + OPC_UA_Client_Header_Size;
    }

    quint32 cursor = Base + OPC_UA_Client_Header_Size + OPC_UA_Client_Server_Size * quint32(c.opcua_server.size());
    for (TOPC_UA_Client_Server &s : c.opcua_server) {
        s.requests_add = cursor;
        cursor += OPC_UA_Client_Request_Size * quint32(s.requests.size());
    }
    const quint32 zero = cursor;
    quint32 next = zero + 1;
    auto place = [&](const QString &text, quint32 &add) {
        if (text.isEmpty()) {
            add = zero;
        } else {
            add = next;
            next += quint32(text.size()) + 1;
        }
    };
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
    std::fill(Buffer.begin() + Offset, Buffer.begin() + qsizetype(Offset + size), '\0');

    Put_U32(Buffer, Offset, quint32(c.opcua_server.size()));
    Put_U32(Buffer, Offset + 4, c.ntp_poll);
    Put_U32(Buffer, Offset + 8, c.ntp_address_add);
    Put_U32(Buffer, Offset + 12, c.opcua_server_add);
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
    Buffer[qsizetype(at++)] = '\0';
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
    return at;
}
