/*
 * Reads, converts and writes the OPC UA client XML file. Load or Read first captures the document
 * into this object: the root's tag, flags for whether OPC_UA_Server_List and each server's
 * OPC_UA_Variables, OPC_UA_Read_Var and OPC_UA_Write_Var exist, and every element's attributes as
 * maps. Two consumers work from that captured state. To_Objects builds the editor's TOPC_UA_Server
 * objects and stops at the first missing attribute or element with a Load_Stop reason.
 * OPC_UA_Client_Image_Servers builds the image's request records, runs the editor's variable check
 * and stops with a language text through Image_Stop. Compose_OPC_UA_Client_File writes the
 * editor's objects back.
 */
#include "rules_iiot/opcua_client_file.h"

#include "common/code_tables.h"
#include "common/field_numbers.h"
#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/opcua_ids.h"
#include "common/project_xml.h"
#include "common/rule_file.h"
#include "rules_iiot/opcua_client_checks.h"
#include "rules_iiot/opcua_client_section.h"

#include <QDir>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QFileInfo>

#include <climits>

namespace {

// Names of the file.
const QString Server_List = QStringLiteral("OPC_UA_Server_List");
const QString Server = QStringLiteral("OPC_UA_Server");
const QString Variables = QStringLiteral("OPC_UA_Variables");
const QString Read_Var = QStringLiteral("OPC_UA_Read_Var");
const QString Write_Var = QStringLiteral("OPC_UA_Write_Var");
const QString Variable = QStringLiteral("Variable");
const QString Enable = QStringLiteral("Enable");
const QString ServerAddress = QStringLiteral("ServerAddress");
const QString Authorization = QStringLiteral("Authorization");
const QString UserName = QStringLiteral("UserName");
const QString Password = QStringLiteral("Password");
const QString Certificate = QStringLiteral("Certificate");
const QString PrivateKey = QStringLiteral("PrivateKey");
const QString SecurityType = QStringLiteral("SecurityType");
const QString SecurityPolicy = QStringLiteral("SecurityPolicy");
const QString Mnemonic = QStringLiteral("Mnemonic");
const QString DisplayName = QStringLiteral("DisplayName");
const QString NodeType = QStringLiteral("NodeType");
const QString NodeID = QStringLiteral("NodeID");
const QString VarType = QStringLiteral("VarType");
const QString NameSpaceIndex = QStringLiteral("NameSpaceIndex");
const QString VarArray = QStringLiteral("VarArray");
const QString Start = QStringLiteral("Start");
const QString Length = QStringLiteral("Length");
const QString OnChange = QStringLiteral("OnChange");
const QString OnCMD = QStringLiteral("OnCMD");
const QString OnTimer = QStringLiteral("OnTimer");
const QString Time = QStringLiteral("Time");
const QString Position = QStringLiteral("Position");
const QString StartBit = QStringLiteral("StartBit");
const QString Swap = QStringLiteral("Swap");
const QString Swap_Word = QStringLiteral("Swap_Word");
const QString Swap_All = QStringLiteral("Swap_All");

// Flags in the file are "1" and "0". The editor holds bools or "Y"/"N", turned into these by Flag
// when writing and read back with Yes_No or a comparison with One.
const QString One = QStringLiteral("1");
const QString Zero = QStringLiteral("0");

QString Root_Name() { return QLatin1String(OPC_UA_Client_Root); }

QString Flag(bool on) { return on ? One : Zero; }

// Only an exact "Y" writes "1"; "y", "N" or an empty text write "0".
QString Flag(const QString &yes_no) { return Flag(yes_no == QLatin1String("Y")); }

// "server 2", "server 2, read variable 5".
QString Where(int server, bool write = false, int variable = 0)
{
    // A variable number of 0 leaves only the server part, as used for server-level reasons and
    // surplus notes.
    QString w = QStringLiteral("server ") + QString::number(server);
    if (variable > 0)
        w += (write ? QStringLiteral(", write variable ") : QStringLiteral(", read variable "))
             + QString::number(variable);
    return w;
}

// Copies every attribute of the element whatever its name. Attributes the readers never ask for
// are carried along unused.
TOPC_UA_Attributes Attributes_Of(const QDomElement &e)
{
    TOPC_UA_Attributes a;
    const QDomNamedNodeMap map = e.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attr = map.item(i).toAttr();
        a.insert(attr.name(), attr.value());
    }
    return a;
}

QVector<TOPC_UA_Attributes> Children_Of(const QDomElement &parent)
{
    QVector<TOPC_UA_Attributes> out;
    // Every child element counts, whatever its tag. A null parent, as for a missing
    // OPC_UA_Read_Var, has no children and gives an empty list.
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        out << Attributes_Of(e);
    return out;
}

// --- the editor's view -------------------------------------------------------

// Loading stops with this reason.
struct Load_Stop {
    QString reason;
};

QString Required(const TOPC_UA_Attributes &a, const QString &name, const QString &where)
{
    // Only presence is checked: an attribute with an empty value passes and comes back as an empty
    // text.
    if (!a.contains(name))
        throw Load_Stop{where + QStringLiteral(": the attribute ") + name + QStringLiteral(" is missing")};
    return a.value(name);
}

void Required_Element(bool present, const QString &name, const QString &where)
{
    if (!present)
        throw Load_Stop{where + QStringLiteral(": the element ") + name + QStringLiteral(" is missing")};
}

QString Yes_No(const TOPC_UA_Attributes &a, const QString &name)
{
    // Only "1" reads as "Y"; a missing attribute or any other value reads as "N".
    return a.value(name) == One ? QStringLiteral("Y") : QStringLiteral("N");
}

// A variable as the editor holds it, the attributes without a default taken
// as empty texts when they are missing.
std::unique_ptr<TOPC_UA_Variable> Variable_Of(const TOPC_UA_Attributes &a)
{
    // Defaults: VarArray "Variable", and Start, Length and StartBit "0". Time and Position stay
    // empty when missing. Enable and the swap flags are true only for "1". NameSpaceIndex goes
    // through Str_To_Int_Def with 0 and is cut to 16 bits.
    auto v = std::make_unique<TOPC_UA_Variable>();
    v->Enable = a.value(Enable) == One;
    v->DispalyName = a.value(DisplayName);
    v->Set_NodeType(a.value(NodeType)); // the type first: it decides the id
    v->Set_NodeID(a.value(NodeID));
    v->Set_VarType(a.value(VarType));
    v->nameSpaceIndex = quint16(Str_To_Int_Def(a.value(NameSpaceIndex), 0));
    v->VarArray = a.value(VarArray, QStringLiteral("Variable"));
    v->Start = a.value(Start, Zero);
    v->Len = a.value(Length, Zero);
    v->OnChange = Yes_No(a, OnChange);
    v->OnCMD = Yes_No(a, OnCMD);
    v->OnTimer = Yes_No(a, OnTimer);
    v->Time = a.value(Time);
    v->Position = a.value(Position);
    v->StartBit = a.value(StartBit, Zero);
    v->Swap = a.value(Swap) == One;
    v->Swap_Word = a.value(Swap_Word) == One;
    v->Swap_All = a.value(Swap_All) == One;
    v->Mnemonic = a.value(Mnemonic);
    return v;
}

// A read and a write variable read the same attributes (a write variable's
// VarArray and Start are written fixed, whatever they hold).
std::unique_ptr<TOPC_UA_Variable> Read_Variable(const TOPC_UA_Attributes &a, const QString &where)
{
    // The first missing attribute among these five stops loading. Next, NameSpaceIndex must be a
    // number in 0..65535, so "70000" stops with the range reason before Time, Position and
    // Mnemonic are looked at.
    for (const QString &name : {DisplayName, NodeType, NodeID, VarType, NameSpaceIndex})
        Required(a, name, where);
    const QString ns = a.value(NameSpaceIndex);
    const std::optional<qint64> n = Field_Number(ns);
    if (!n)
        throw Load_Stop{where + QStringLiteral(": NameSpaceIndex \"") + ns + QStringLiteral("\" is not a number")};
    if (*n < 0 || *n > 0xFFFF)
        throw Load_Stop{where + QStringLiteral(": NameSpaceIndex \"") + ns
                        + QStringLiteral("\" must be between 0 and 65535")};
    for (const QString &name : {Time, Position, Mnemonic})
        Required(a, name, where);
    return Variable_Of(a);
}

void Read_Variables(const QVector<TOPC_UA_Attributes> &list, int server, bool write, TOPC_UA_Variable_List &out,
                    QStringList &surplus)
{
    // Only the first OPC_UA_Max_Variables elements become variables. A longer list adds one
    // surplus entry naming the server and list, and loading goes on.
    for (int i = 0; i < list.size() && i < OPC_UA_Max_Variables; ++i)
        out.push_back(Read_Variable(list.at(i), Where(server, write, i + 1)));
    if (list.size() > OPC_UA_Max_Variables)
        surplus << Where(server) + (write ? QStringLiteral(", write variables") : QStringLiteral(", read variables"));
}

void Write_Variable(TRule_File_Writer &w, const TOPC_UA_Variable &v, bool write)
{
    w.Start_Element(Variable);
    w.Attribute(Enable, Flag(v.Enable));
    w.Attribute(DisplayName, v.DispalyName);
    w.Attribute(NodeType, v.NodeType());
    w.Attribute(NodeID, v.NodeID());
    w.Attribute(VarType, v.VarType());
    w.Attribute(NameSpaceIndex, QString::number(v.nameSpaceIndex));
    // A write variable always writes VarArray "Var" and Start "0", whatever the object holds.
    // Length, Time, Position and StartBit are written as the texts stand.
    w.Attribute(VarArray, write ? QStringLiteral("Var") : v.VarArray);
    w.Attribute(Start, write ? Zero : v.Start);
    w.Attribute(Length, v.Len);
    w.Attribute(OnChange, Flag(v.OnChange));
    w.Attribute(OnCMD, Flag(v.OnCMD));
    w.Attribute(OnTimer, Flag(v.OnTimer));
    w.Attribute(Time, v.Time);
    w.Attribute(Position, v.Position);
    w.Attribute(StartBit, v.StartBit);
    w.Attribute(Swap, Flag(v.Swap));
    w.Attribute(Swap_Word, Flag(v.Swap_Word));
    w.Attribute(Swap_All, Flag(v.Swap_All));
    w.Attribute(Mnemonic, v.Mnemonic);
    w.End_Element();
}

// --- the image's view --------------------------------------------------------

// The image's refusal, with its message.
struct Image_Stop {
    QString message;
};

class TImage_Reader {
public:
    // Every refusal message shows the path with the platform's separators.
    explicit TImage_Reader(const QString &path) : file_(QDir::toNativeSeparators(path)) {}

    void Missing_Element(const QString &name) const { throw Image_Stop{LT(3791).arg(file_, name)}; }

    QString Text(const TOPC_UA_Attributes &a, const QString &name, const QString &where) const
    {
        if (!a.contains(name))
            throw Image_Stop{LT(3792).arg(file_, where, name)};
        return a.value(name);
    }

    // A number the section needs, within the range of its field.
    qint64 Number(const TOPC_UA_Attributes &a, const QString &name, const QString &where, qint64 lo, qint64 hi) const
    {
        // Three separate refusals in turn: the attribute is missing (3792), its text is not a
        // number (3793), or the number lies outside lo..hi (3794).
        const QString text = Text(a, name, where);
        const std::optional<qint64> v = Field_Number(text);
        if (!v)
            throw Image_Stop{LT(3793).arg(file_, where, name, text)};
        return In_Range(*v, text, name, where, lo, hi);
    }

    qint64 In_Range(qint64 v, const QString &text, const QString &name, const QString &where, qint64 lo,
                    qint64 hi) const
    {
        if (v < lo || v > hi)
            throw Image_Stop{Field_Range_Text(3794, {file_, where, name, text}, lo, hi)};
        return v;
    }

    // A number the section takes when there is one.
    std::optional<qint64> Optional_Number(const TOPC_UA_Attributes &a, const QString &name, const QString &where,
                                          qint64 lo, qint64 hi) const
    {
        // A missing text, or one that is not a number, gives no value and no refusal. A number
        // outside lo..hi still refuses.
        const std::optional<qint64> v = Field_Number(a.value(name));
        if (v)
            In_Range(*v, a.value(name), name, where, lo, hi);
        return v;
    }

    // The editor's check of an enabled variable.
    void Check(const TOPC_UA_Attributes &a, bool write, int server, int variable) const
    {
        // Variable_Of fills the editor's defaults for missing attributes, so a variable without
        // Start or StartBit is checked as if they were 0. server and variable are 1-based for the
        // message.
        TOPC_UA_Check_Failure f = OPC_UA_Check_Variable(*Variable_Of(a), write);
        if (f.failed()) {
            f.server = server;
            f.variable = variable;
            throw Image_Stop{file_ + QStringLiteral(": ") + f.Message()};
        }
    }

    // What the section needs of an enabled variable is there.
    void Present(const TOPC_UA_Attributes &a, bool write, const QString &where) const
    {
        for (const QString &name : {NodeType, NodeID, VarType})
            Text(a, name, where);
        // With the full qint64 range, only "is a number" is required here. Request later applies
        // each field's range. Only read variables need Time here.
        Number(a, NameSpaceIndex, where, LLONG_MIN, LLONG_MAX);
        Number(a, Position, where, LLONG_MIN, LLONG_MAX);
        if (!write)
            Number(a, Time, where, LLONG_MIN, LLONG_MAX);
    }

    // The request of an enabled variable that is Present and passes Check.
    TOPC_UA_Client_Var Request(const TOPC_UA_Attributes &a, bool write, const QString &where) const
    {
        TOPC_UA_Client_Var r;
        const QString node_type = a.value(NodeType);
        const QString node_id = a.value(NodeID);
        const QString type = a.value(VarType);
        r.namespaceIndex = quint16(Number(a, NameSpaceIndex, where, 0, 0xFFFF));
        r.identifierType = quint16(OPCUA_NodeId_Type_Code(node_type));
        qint64 numeric = 0;
        // The numeric id is range-checked only when the NodeID parses as a number and the node
        // type is the numeric one. The value is then cut to 32 bits.
        if (OPC_UA_Node_Number(node_id, numeric) && r.identifierType == OPC_UA_Id_Numeric)
            In_Range(numeric, node_id, NodeID, where, 0, 0xFFFFFFFFll);
        r.numeric = quint32(quint64(numeric) & 0xFFFFFFFFu);
        // Every id form is filled from the same NodeID text, whatever the node type.
        r.Astring = node_id;
        OPCUA_Text_To_Guid(node_id, r.Guid);
        r.byteString = node_id;
        r.position = quint32(Number(a, Position, where, 0, 0xFFFFFFFFll));
        r.Atype = quint8(OPCUA_Data_Type_Code(type));
        r.StartBit = quint8(Optional_Number(a, StartBit, where, 0, 0xFF).value_or(0));
        // Option bits: 0x10 Swap, 0x20 Swap_Word, 0x40 Swap_All. Reads add 0x04; writes add 0x01
        // OnChange, 0x02 OnCMD and 0x04 OnTimer.
        quint8 o = 0;
        if (a.value(Swap) == One)
            o |= 0x10;
        if (a.value(Swap_Word) == One)
            o |= 0x20;
        if (a.value(Swap_All) == One)
            o |= 0x40;
        const int L = Get_OPC_UA_Type_Length(type);
        // By default the request starts at byte 0 and covers one value of the type's length.
        r.Start = 0;
        r.Tot = quint16(L);
        if (!write) {
            r.time = quint32(Number(a, Time, where, 0, 0xFFFFFFFFll));
            r.is_read = 1;
            r.options = quint8(0x04 | o);
            const std::optional<qint64> start = Field_Number(a.value(Start));
            const std::optional<qint64> length = Field_Number(a.value(Length));
            const bool array = a.value(VarArray) == QLatin1String("Array");
            if (start && length && (array || Is_OPC_UA_String_Type(type))) {
                // An array's Start and Length count elements, the section's
                // bytes; a string's count bytes.
                const qint64 size = array ? L : 1;
                // Example: an array of a type of length 4 with Start 2 and Length 10 has hi 16383
                // and gives Start 8 and Tot 40 bytes. A string with Start 3 and Length 12 gives 3
                // and 12. When either text is not a number, the defaults stay.
                const qint64 hi = size > 0 ? 0xFFFF / size : 0xFFFF;
                r.Start = quint16(In_Range(*start, a.value(Start), Start, where, 0, hi) * size);
                r.Tot = quint16(In_Range(*length, a.value(Length), Length, where, 0, hi) * size);
            }
        } else {
            // A write's Time is optional; a missing text, or one that is not a number, sends 0.
            r.time = quint32(Optional_Number(a, Time, where, 0, 0xFFFFFFFFll).value_or(0));
            r.is_read = 0;
            if (a.value(OnChange) == One)
                o |= 0x01;
            if (a.value(OnCMD) == One)
                o |= 0x02;
            if (a.value(OnTimer) == One)
                o |= 0x04;
            r.options = o;
            // A string write sends Length bytes when Length is a number in 0..65535; otherwise Tot
            // keeps the type's length.
            if (Is_OPC_UA_String_Type(type))
                if (const std::optional<qint64> length = Optional_Number(a, Length, where, 0, 0xFFFF))
                    r.Tot = quint16(*length);
        }
        return r;
    }

    TOPC_UA_Client_Server Server(const TOPC_UA_Client_File_Server &e, const QString &where) const
    {
        const TOPC_UA_Attributes &a = e.attributes;
        TOPC_UA_Client_Server s;
        // Each server attribute read here must be present. The security type code is stored one
        // higher than OPCUA_Security_Mode_Code returns.
        s.server_address = Text(a, ServerAddress, where);
        s.user_pass_auth_flag = quint32(OPCUA_Auth_Code(Text(a, Authorization, where)));
        s.username = Text(a, UserName, where);
        s.password = Text(a, Password, where);
        s.cert = Text(a, Certificate, where);
        s.priv_key = Text(a, PrivateKey, where);
        s.security_type = quint32(OPCUA_Security_Mode_Code(Text(a, SecurityType, where)) + 1);
        s.security_policy = quint32(OPCUA_Security_Policy_Code(Text(a, SecurityPolicy, where)));
        // The elements are checked after the attributes, so a missing attribute is reported first.
        if (!e.has_variables)
            Missing_Element(Variables);
        if (!e.has_read)
            Missing_Element(Read_Var);
        if (!e.has_write)
            Missing_Element(Write_Var);
        return s;
    }

private:
    QString file_;
};

} // namespace

void TOPC_UA_Client_File::Read(const QDomDocument &doc)
{
    // Reset before capturing, so a second Read keeps nothing of the first.
    exists = true;
    read = true;
    error.clear();
    servers.clear();
    const QDomElement r = doc.documentElement();
    root = r.tagName();
    // Only the first OPC_UA_Server_List counts, and each of its child elements is taken as a
    // server whatever its tag. A missing list leaves servers empty and has_server_list false.
    const QDomElement list = r.firstChildElement(Server_List);
    has_server_list = !list.isNull();
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        TOPC_UA_Client_File_Server s;
        s.attributes = Attributes_Of(e);
        const QDomElement vars = e.firstChildElement(Variables);
        s.has_variables = !vars.isNull();
        // When OPC_UA_Variables is missing, vars is null and both lookups give null elements. The
        // lists then come out empty and both flags false.
        const QDomElement reads = vars.firstChildElement(Read_Var);
        const QDomElement writes = vars.firstChildElement(Write_Var);
        s.has_read = !reads.isNull();
        s.has_write = !writes.isNull();
        s.reads = Children_Of(reads);
        s.writes = Children_Of(writes);
        servers << s;
    }
}

void TOPC_UA_Client_File::Load(const QString &path)
{
    *this = TOPC_UA_Client_File();
    // After the reset, an empty path or one that is not a file leaves the defaults, and Read is
    // never called.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QDomDocument doc;
    // A file that cannot be parsed is marked as existing but Read is not called. A reason is
    // supplied when the loader gave none.
    if (!Load_Xml_File(path, doc, &error)) {
        exists = true;
        if (error.isEmpty())
            error = QStringLiteral("the file cannot be read");
        return;
    }
    Read(doc);
}

TOPC_UA_Client_Load TOPC_UA_Client_File::To_Objects(TOPC_UA_Server_List &list) const
{
    // The list is cleared even when the file is missing or unread, so no old servers remain.
    Clear_Servers(list);
    TOPC_UA_Client_Load r;
    r.exists = exists;
    if (!exists)
        return r;
    if (!read) {
        r.complete = false;
        r.error = error;
        return r;
    }
    try {
        if (root != Root_Name())
            throw Load_Stop{QStringLiteral("the element OPC_UA_Client is missing")};
        Required_Element(has_server_list, Server_List, Root_Name());
        // Servers are built in order. On a stop, the servers already pushed stay in the list and
        // r.error names the first problem.
        for (int n = 0; n < servers.size(); ++n) {
            const TOPC_UA_Client_File_Server &e = servers.at(n);
            const QString where = Where(n + 1);
            auto s = std::make_unique<TOPC_UA_Server>();
            const TOPC_UA_Attributes &a = e.attributes;
            s->Enable = a.value(Enable) == One;
            s->ServerAddress = Required(a, ServerAddress, where);
            s->Authorization = Required(a, Authorization, where);
            s->UserName = Required(a, UserName, where);
            s->Password = Required(a, Password, where);
            s->Certificate = Required(a, Certificate, where);
            s->PrivateKey = Required(a, PrivateKey, where);
            s->SecurityType = Required(a, SecurityType, where);
            s->SecurityPolicy = Required(a, SecurityPolicy, where);
            s->Mnemonic = Required(a, Mnemonic, where);
            Required_Element(e.has_variables, Variables, where);
            Required_Element(e.has_read, Read_Var, where);
            Read_Variables(e.reads, n + 1, false, s->Var_List_R, r.surplus);
            Required_Element(e.has_write, Write_Var, where);
            Read_Variables(e.writes, n + 1, true, s->Var_List_W, r.surplus);
            list.push_back(std::move(s));
        }
    } catch (const Load_Stop &stop) {
        r.error = stop.reason;
    }
    // complete is false both after a stop and when any list was cut to OPC_UA_Max_Variables.
    r.complete = r.error.isEmpty() && r.surplus.isEmpty();
    return r;
}

TOPC_UA_Client_Load Read_OPC_UA_Client(const QDomDocument &doc, TOPC_UA_Server_List &servers)
{
    // Both helpers capture into a fresh file object and convert at once, so nothing is kept
    // between calls.
    TOPC_UA_Client_File file;
    file.Read(doc);
    return file.To_Objects(servers);
}

TOPC_UA_Client_Load Load_OPC_UA_Client_File(const QString &path, TOPC_UA_Server_List &servers)
{
    TOPC_UA_Client_File file;
    file.Load(path);
    return file.To_Objects(servers);
}

bool Compose_OPC_UA_Client_File(const TOPC_UA_Server_List &servers, QByteArray &out, QString *error)
{
    TRule_File_Writer w(Root_Name());
    w.Start_Element(Server_List);
    // Every server and variable is written with no OPC_UA_Max_Variables limit and no checks.
    for (const auto &s : servers) {
        w.Start_Element(Server);
        w.Attribute(Enable, Flag(s->Enable));
        w.Attribute(ServerAddress, s->ServerAddress);
        w.Attribute(Authorization, s->Authorization);
        w.Attribute(UserName, s->UserName);
        w.Attribute(Password, s->Password);
        w.Attribute(Certificate, s->Certificate);
        w.Attribute(PrivateKey, s->PrivateKey);
        w.Attribute(SecurityType, s->SecurityType);
        w.Attribute(SecurityPolicy, s->SecurityPolicy);
        w.Attribute(Mnemonic, s->Mnemonic);
        w.Start_Element(Variables);
        w.Start_Element(Read_Var);
        for (const auto &v : s->Var_List_R)
            Write_Variable(w, *v, false);
        w.End_Element();
        w.Start_Element(Write_Var);
        for (const auto &v : s->Var_List_W)
            Write_Variable(w, *v, true);
        w.End_Element();
        w.End_Element(); // OPC_UA_Variables
        w.End_Element(); // OPC_UA_Server
    }
    return w.Finish_Without_Version(out, error);
}

bool Save_OPC_UA_Client_File(const QString &path, const TOPC_UA_Server_List &servers, bool keep_old, QString *error)
{
    QByteArray bytes;
    // Nothing is saved when composing fails.
    if (!Compose_OPC_UA_Client_File(servers, bytes, error))
        return false;
    return Save_Rule_File(path, bytes, keep_old, error, true);
}

bool OPC_UA_Client_Image_Servers(const TOPC_UA_Client_File &file, const QString &path,
                                 QVector<TOPC_UA_Client_Server> &out, QString *error)
{
    // out is cleared first and again on a refusal, so it holds servers only after a full success.
    out.clear();
    const TImage_Reader reader(path);
    try {
        if (file.root != Root_Name())
            reader.Missing_Element(Root_Name());
        if (!file.has_server_list)
            reader.Missing_Element(Server_List);
        for (int n = 0; n < file.servers.size(); ++n) {
            const TOPC_UA_Client_File_Server &e = file.servers.at(n);
            const bool enabled = e.attributes.value(Enable) == One;
            TOPC_UA_Client_Server s;
            // A disabled server gets no record, but its enabled variables still go through Check.
            // They can still refuse the whole file.
            if (enabled)
                s = reader.Server(e, Where(n + 1));
            for (bool write : {false, true}) {
                const QVector<TOPC_UA_Attributes> &list = write ? e.writes : e.reads;
                for (int i = 0; i < list.size(); ++i) {
                    const TOPC_UA_Attributes &a = list.at(i);
                    if (a.value(Enable) != One)
                        continue;
                    const QString where = Where(n + 1, write, i + 1);
                    // Order matters. Present reports missing attributes, or texts that are not
                    // numbers, before Check judges the editor's defaults. Request runs only after
                    // both have passed.
                    if (enabled)
                        reader.Present(a, write, where);
                    reader.Check(a, write, n + 1, i + 1);
                    if (enabled)
                        s.requests << reader.Request(a, write, where);
                }
            }
            if (enabled) {
                // num_requests counts the read and write requests together, reads first.
                s.num_requests = quint32(s.requests.size());
                out << s;
            }
        }
    } catch (const Image_Stop &stop) {
        out.clear();
        if (error)
            *error = stop.message;
        return false;
    }
    return true;
}
