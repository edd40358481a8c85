/*
 * Implements the editor's variable and server objects: converting the decoded node id and data
 * type fields to and from the texts the editor shows, a process-wide count of live variables, and
 * freeing variable and server lists. Set_NodeType and Set_NodeID share identifierType, so a node
 * id text is parsed by whichever identifier type was set last. The numeric parse is also exported
 * as OPC_UA_Node_Number, and the type-name table is indexed by dataType code.
 */
#include "rules_iiot/opcua_client_objects.h"

#include "common/code_tables.h"
#include "common/numbers.h"

#include <atomic>
#include <cctype>

// Indexed by dataType; VarType and Set_VarType both rely on this order, so inserting a name would
// shift the meaning of every stored code.
const char *const OPC_UA_Var_Type_Names[15] = {"Boolean", "Int8",   "UInt8",  "Int16",    "UInt16",
                                                "Int32",   "UInt32", "Int64",  "UInt64",   "Float",
                                                "Double",  "String", "DateTime", "Guid", "ByteString"};

namespace {

// Constructed minus destroyed variables; assignment leaves it unchanged.
std::atomic<int> live_variables{0};

// A GUID group read as hexadecimal ("0x" + group by the system's integer
// parser); 0 when it is not a number.
quint32 Hex_Group(const QString &group) { return quint32(Str_To_Int_Def(QStringLiteral("0x") + group, 0)); }

// Upper-case hexadecimal, zero-padded to width; a value wider than width is not cut, so callers
// pass widths that hold their field (8 for data1, 4 for data2 and data3, 2 for a byte).
QString Hex(quint64 value, int width) { return QStringLiteral("%1").arg(value, width, 16, QLatin1Char('0')).toUpper(); }

} // namespace

bool OPC_UA_Node_Number(const QString &text, qint64 &value)
{
    // Only plain spaces are skipped; a tab or other blank before the number makes the text fail
    // below.
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    QString rest = text.mid(i);
    bool negative = false;
    // At most one sign is taken; a second sign leaves rest starting with a non-digit, which fails.
    if (rest.startsWith(QLatin1Char('+')) || rest.startsWith(QLatin1Char('-'))) {
        negative = rest.startsWith(QLatin1Char('-'));
        rest.remove(0, 1);
    }
    // Length of the hexadecimal prefix: 2 for 0x or 0X, 1 for $, x or X, 0 for decimal.
    int hex_prefix = 0;
    if (rest.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        hex_prefix = 2;
    else if (rest.startsWith(QLatin1Char('$')) || rest.startsWith(QLatin1Char('x'), Qt::CaseInsensitive))
        hex_prefix = 1;
    if (hex_prefix > 0) {
        const QString digits = rest.mid(hex_prefix);
        // At most sixteen hex digits, so the value always fits 64 unsigned bits.
        if (digits.isEmpty() || digits.size() > 16)
            return false;
        for (QChar c : digits)
            if (c.unicode() > 0x7F || !std::isxdigit(c.toLatin1()))
                return false;
        bool ok = false;
        const quint64 u = digits.toULongLong(&ok, 16);
        if (!ok)
            return false;
        // A negative hex value wraps as two's complement: "-0x1" gives -1.
        value = negative ? qint64(0 - u) : qint64(u);
        return true;
    }
    // Decimal needs a digit right after the sign, so "+" alone and "- 5" fail.
    if (rest.isEmpty() || !rest.at(0).isDigit())
        return false;
    qint64 v = 0;
    if (!Decimal_To_Int64(rest, v))
        return false;
    value = negative ? -v : v;
    return true;
}

TOPC_UA_Variable::TOPC_UA_Variable()
{
    ++live_variables;
}

// Copies every field through the defaulted operator=, then counts the new object; operator= on its
// own does not touch the count.
TOPC_UA_Variable::TOPC_UA_Variable(const TOPC_UA_Variable &other)
{
    *this = other;
    ++live_variables;
}

TOPC_UA_Variable::~TOPC_UA_Variable()
{
    --live_variables;
}

int TOPC_UA_Variable::Instances()
{
    return live_variables.load();
}

QString TOPC_UA_Variable::NodeType() const
{
    return OPCUA_NodeId_Type_Name(identifierType);
}

void TOPC_UA_Variable::Set_NodeType(const QString &text)
{
    identifierType = quint16(OPCUA_NodeId_Type_Code(text));
}

QString TOPC_UA_Variable::NodeID() const
{
    switch (identifierType) {
    case OPC_UA_Id_Numeric:
        return QString::number(numeric);
    case OPC_UA_Id_String:
        return stringname;
    case OPC_UA_Id_Guid: {
        // Example: guide1 0x12345678, guide2 0x9ABC, guide3 0xDEF0 and guide4 11 22 33 44 55 66 77
        // 88 give "12345678-9ABC-DEF0-1122-334455667788"; the dash after the second data4 byte is
        // the one Set_NodeID skips.
        QString s = Hex(guide1, 8) + QLatin1Char('-') + Hex(guide2, 4) + QLatin1Char('-') + Hex(guide3, 4)
                    + QLatin1Char('-') + Hex(guide4[0], 2) + Hex(guide4[1], 2) + QLatin1Char('-');
        for (int i = 2; i < 8; ++i)
            s += Hex(guide4[i], 2);
        return s;
    }
    case OPC_UA_Id_ByteString:
        return byteString;
    default:
        return QString();
    }
}

void TOPC_UA_Variable::Set_NodeID(const QString &text)
{
    switch (identifierType) {
    case OPC_UA_Id_Numeric: {
        qint64 v = 0;
        // Unparsable or out-of-range text gives 0 rather than keeping the old value: "-1" and
        // "0x100000000" both give 0.
        numeric = OPC_UA_Node_Number(text, v) && v >= 0 && v <= qint64(0xFFFFFFFFu) ? quint32(v) : 0;
        break;
    }
    case OPC_UA_Id_String:
        stringname = text;
        break;
    case OPC_UA_Id_ByteString:
        byteString = text;
        break;
    case OPC_UA_Id_Guid: {
        // Trace for "12345678-9ABC-DEF0-1122-334455667788": the three dash groups give 12345678,
        // 9ABC and DEF0; byte_group(0) takes "11", byte_group(1) takes "22" and drops the "-",
        // then six more calls take 33 through 88.
        QString rest = text.trimmed();
        // data1 .. data3: up to the next "-".
        auto dash_group = [&rest]() {
            const qsizetype dash = rest.indexOf(QLatin1Char('-'));
            QString group;
            if (dash >= 0) {
                group = rest.left(dash);
                rest = rest.mid(dash + 1);
            } else {
                group = rest;
                rest.clear();
            }
            return Hex_Group(group);
        };
        // data4 bytes: two characters, by position; `skip` characters after them.
        auto byte_group = [&rest](int skip) {
            QString group;
            // With fewer than three characters left, the whole remainder is the group, so a final
            // "88" is taken and a lone "8" reads as 0x08.
            if (rest.size() >= 3) {
                group = rest.left(2);
                rest = rest.mid(2 + skip);
            } else {
                group = rest;
                rest.clear();
            }
            return quint8(Hex_Group(group));
        };
        guide1 = dash_group();
        // The casts keep only the low 16 bits of a longer group.
        guide2 = quint16(dash_group());
        guide3 = quint16(dash_group());
        guide4[0] = byte_group(0);
        guide4[1] = byte_group(1); // the separator after the fourth group
        for (int i = 2; i < 8; ++i)
            guide4[i] = byte_group(0);
        break;
    }
    default:
        break;
    }
}

QString TOPC_UA_Variable::VarType() const
{
    // Codes outside 1..14 fall to index 0, so any unexpected code reads back as "Boolean".
    if (dataType >= 1 && dataType <= 14)
        return QString::fromLatin1(OPC_UA_Var_Type_Names[dataType]);
    return QString::fromLatin1(OPC_UA_Var_Type_Names[0]);
}

void TOPC_UA_Variable::Set_VarType(const QString &text)
{
    const QString upper = text.toUpper();
    // Reset first so an unknown name leaves 0 instead of the previous code.
    dataType = 0;
    for (int i = 0; i < 15; ++i) {
        if (upper == QString::fromLatin1(OPC_UA_Var_Type_Names[i]).toUpper()) {
            dataType = i;
            return;
        }
    }
}

void Clear_Variables(TOPC_UA_Variable_List &list)
{
    // Each pop destroys the variable its unique_ptr owns, last entry first.
    while (!list.empty())
        list.pop_back();
}

TOPC_UA_Server::~TOPC_UA_Server()
{
    // Frees the read list, then the write list, each last to first, before the member vectors
    // themselves are destroyed.
    Clear_Variables(Var_List_R);
    Clear_Variables(Var_List_W);
}

void Clear_Servers(TOPC_UA_Server_List &list)
{
    while (!list.empty())
        list.pop_back();
}
