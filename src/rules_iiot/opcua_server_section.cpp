/*
 * Lays out and encodes the image section of the converter's OPC UA server. Read_OPC_UA_Server
 * loads the variables into the shared OPC_UA_Server_Config and fixes every text address from the
 * section's base. OPC_UA_Server_Section_Size and Save_OPC_UA_Server then work from that same
 * config, so Read must run before Save and the config must not change between them. Texts are
 * placed and written in one order, NTP first and then the names. Every empty text shares the
 * single zero byte that follows the entries.
 */
#include "rules_iiot/opcua_server_section.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/iiot_records.h"
#include "rules_iiot/opcua_section_texts.h"
#include "rules_iiot/opcua_server_rules.h"

#include <QDir>

#include <cstring>

using namespace OPCUA_Section;

namespace {

// Bytes a text takes: its characters and a NUL; 0 when empty.
quint64 Text_Size(const QString &s) { return s.isEmpty() ? 0 : quint64(s.size()) + 1; }

} // namespace

void TOPC_UA_Server_Section::Clear()
{
    Init_OPC_UA_Server();
}

quint32 Get_OPC_UA_Server_Type(const QString &TypeName)
{
    static const struct {
        const char *text;
        quint32 code;
    } types[] = {
            {"Boolean", 0}, {"Signed Byte", 1}, {"Byte", 2},    {"Int16", 3},   {"UInt16", 4},
            {"Int32", 5},   {"UInt32", 6},      {"Int64", 7},   {"UInt64", 8},  {"Float", 9},
            {"Double", 10}, {"String", 11},     {"ByteString", 14},
    };
    for (const auto &t : types)
        if (TypeName == QLatin1String(t.text))
            return t.code;
    // Unmatched texts, including case variants such as "boolean", give 0, the same code as
    // "Boolean".
    return 0;
}

void Read_OPC_UA_Server(quint32 Base)
{
    TOPC_UA_Server_Config &c = OPC_UA_Server_Config;
    TOPC_UA_Server_File file;
    const TRule_File_Read r = file.Load(OPC_UA_Server_File);
    // A file that exists but cannot be read stops the build. An absent file leaves Variables as it
    // was, and only the addresses below are recomputed.
    if (r.exists && !r.read)
        throw Image_Build_Error(LT(3785).arg(QDir::toNativeSeparators(OPC_UA_Server_File), r.error));
    if (r.read) {
        QVector<TOPC_UA_Var> list;
        QString why;
        if (!OPC_UA_Server_Image_Variables(file, OPC_UA_Server_File, list, &why))
            throw Image_Build_Error(why);
        c.Variables = list;
        c.Num_Var = quint16(list.size());
    }

    c.Add_Num_Var = Base + OPC_UA_Server_Header_Size;
    // zero is the address of the NUL after the entries, and texts start one past it. With Base
    // 1000, two variables, NTP "pool" and names "Temp" and "": zero is 1048, NTP goes to 1049 and
    // "Temp" to 1054, while the empty name points to 1048.
    const quint32 zero = Base + OPC_UA_Server_Header_Size + OPC_UA_Server_Entry_Size * quint32(c.Variables.size());
    quint32 next = zero + 1;
    auto place = [&](const QString &text, quint32 &add) {
        if (text.isEmpty()) {
            add = zero;
        } else {
            add = next;
            next += quint32(text.size()) + 1;
        }
    };
    // This placing order must match the writing order in Save_OPC_UA_Server, or the stored
    // addresses point into the wrong text.
    place(c.NTP, c.Add_NTP);
    for (TOPC_UA_Var &v : c.Variables)
        place(v.Name, v.Add_Name);
}

quint64 OPC_UA_Server_Section_Size()
{
    const TOPC_UA_Server_Config &c = OPC_UA_Server_Config;
    // The 1 is the shared zero byte; the example in Read_OPC_UA_Server gives 16 + 32 + 1 + 5 + 5 =
    // 59 bytes.
    quint64 size = OPC_UA_Server_Header_Size + quint64(OPC_UA_Server_Entry_Size) * quint64(c.Variables.size()) + 1;
    size += Text_Size(c.NTP);
    for (const TOPC_UA_Var &v : c.Variables)
        size += Text_Size(v.Name);
    return size;
}

quint32 Save_OPC_UA_Server(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    const TOPC_UA_Server_Config &c = OPC_UA_Server_Config;
    const quint64 size = OPC_UA_Server_Section_Size();
    Make_Room(size, Offset, Buffer, Max);

    Put_U16(Buffer, Offset, c.Port);
    // The count is taken from Variables itself, not from Num_Var.
    Put_U16(Buffer, Offset + 2, quint16(c.Variables.size()));
    Put_U32(Buffer, Offset + 4, c.Add_Num_Var);
    Put_U32(Buffer, Offset + 8, c.Add_NTP);
    Put_U32(Buffer, Offset + 12, c.NTP_Time);
    quint32 at = Offset + OPC_UA_Server_Header_Size;
    for (const TOPC_UA_Var &v : c.Variables) {
        Put_U32(Buffer, at, v.VarType);
        Put_U16(Buffer, at + 4, v.Position);
        Put_U16(Buffer, at + 6, v.Length);
        Put_U16(Buffer, at + 8, v.BitStart);
        Put_U16(Buffer, at + 10, v.Options);
        Put_U32(Buffer, at + 12, v.Add_Name);
        at += OPC_UA_Server_Entry_Size;
    }
    // This is the byte that every empty text's address points to.
    Buffer[qsizetype(at++)] = '\0';
    if (!c.NTP.isEmpty())
        at = Put_Text(Buffer, at, c.NTP, true);
    for (const TOPC_UA_Var &v : c.Variables)
        if (!v.Name.isEmpty())
            at = Put_Text(Buffer, at, v.Name, true);
    return at;
}
