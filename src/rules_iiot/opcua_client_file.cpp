#include "rules_iiot/opcua_client_file.h"

#include "common/numbers.h"
#include "common/project_xml.h"
#include "common/rule_file.h"

#include <QDomElement>
#include <QFileInfo>

namespace {

const QString One = QStringLiteral("1");
const QString Zero = QStringLiteral("0");

QString Flag(bool on)
{
    return on ? One : Zero;
}

QString Flag(const QString &yes_no)
{
    return Flag(yes_no == QLatin1String("Y"));
}

// Loading stops with this reason.
struct Load_Stop {
    QString reason;
};

QString Required(const QDomElement &e, const QString &name, const QString &where)
{
    if (!e.hasAttribute(name))
        throw Load_Stop{where + QStringLiteral(": the attribute ") + name + QStringLiteral(" is missing")};
    return e.attribute(name);
}

QString Optional(const QDomElement &e, const QString &name, const QString &def)
{
    return e.hasAttribute(name) ? e.attribute(name) : def;
}

QDomElement Required_Child(const QDomElement &e, const QString &name, const QString &where)
{
    const QDomElement c = e.firstChildElement(name);
    if (c.isNull())
        throw Load_Stop{where + QStringLiteral(": the element ") + name + QStringLiteral(" is missing")};
    return c;
}

// A read and a write variable read the same attributes (a write variable's
// VarArray and Start are written fixed, whatever they hold).
std::unique_ptr<TOPC_UA_Variable> Read_Variable(const QDomElement &e, const QString &where)
{
    auto v = std::make_unique<TOPC_UA_Variable>();
    v->Enable = e.attribute(QStringLiteral("Enable")) == One;
    v->DispalyName = Required(e, QStringLiteral("DisplayName"), where);
    v->Set_NodeType(Required(e, QStringLiteral("NodeType"), where)); // the type first: it decides the id
    v->Set_NodeID(Required(e, QStringLiteral("NodeID"), where));
    v->Set_VarType(Required(e, QStringLiteral("VarType"), where));
    const QString ns = Required(e, QStringLiteral("NameSpaceIndex"), where);
    const int a = Str_To_Int_Def(ns, 0);
    if (a != Str_To_Int_Def(ns, 1))
        throw Load_Stop{where + QStringLiteral(": NameSpaceIndex \"") + ns + QStringLiteral("\" is not a number")};
    v->nameSpaceIndex = quint16(a);
    v->VarArray = Optional(e, QStringLiteral("VarArray"), QStringLiteral("Variable"));
    v->Start = Optional(e, QStringLiteral("Start"), Zero);
    v->Len = Optional(e, QStringLiteral("Length"), Zero);
    auto yes_no = [&e](const char *name) {
        return e.attribute(QLatin1String(name)) == One ? QStringLiteral("Y") : QStringLiteral("N");
    };
    v->OnChange = yes_no("OnChange");
    v->OnCMD = yes_no("OnCMD");
    v->OnTimer = yes_no("OnTimer");
    v->Time = Required(e, QStringLiteral("Time"), where);
    v->Position = Required(e, QStringLiteral("Position"), where);
    v->StartBit = Optional(e, QStringLiteral("StartBit"), Zero);
    v->Swap = e.attribute(QStringLiteral("Swap")) == One;
    v->Swap_Word = e.attribute(QStringLiteral("Swap_Word")) == One;
    v->Swap_All = e.attribute(QStringLiteral("Swap_All")) == One;
    v->Mnemonic = Required(e, QStringLiteral("Mnemonic"), where);
    return v;
}

void Read_Variables(const QDomElement &list, bool write, const QString &server_where, TOPC_UA_Variable_List &out,
                    QStringList &surplus)
{
    const QString kind = write ? QStringLiteral("write variable ") : QStringLiteral("read variable ");
    int n = 0;
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        ++n;
        if (n > OPC_UA_Max_Variables)
            continue;
        out.push_back(Read_Variable(e, server_where + QStringLiteral(", ") + kind + QString::number(n)));
    }
    if (n > OPC_UA_Max_Variables)
        surplus << server_where + (write ? QStringLiteral(", write variables") : QStringLiteral(", read variables"));
}

void Write_Variable(TRule_File_Writer &w, const TOPC_UA_Variable &v, bool write)
{
    w.Start_Element(QStringLiteral("Variable"));
    w.Attribute(QStringLiteral("Enable"), Flag(v.Enable));
    w.Attribute(QStringLiteral("DisplayName"), v.DispalyName);
    w.Attribute(QStringLiteral("NodeType"), v.NodeType());
    w.Attribute(QStringLiteral("NodeID"), v.NodeID());
    w.Attribute(QStringLiteral("VarType"), v.VarType());
    w.Attribute(QStringLiteral("NameSpaceIndex"), QString::number(v.nameSpaceIndex));
    w.Attribute(QStringLiteral("VarArray"), write ? QStringLiteral("Var") : v.VarArray);
    w.Attribute(QStringLiteral("Start"), write ? Zero : v.Start);
    w.Attribute(QStringLiteral("Length"), v.Len);
    w.Attribute(QStringLiteral("OnChange"), Flag(v.OnChange));
    w.Attribute(QStringLiteral("OnCMD"), Flag(v.OnCMD));
    w.Attribute(QStringLiteral("OnTimer"), Flag(v.OnTimer));
    w.Attribute(QStringLiteral("Time"), v.Time);
    w.Attribute(QStringLiteral("Position"), v.Position);
    w.Attribute(QStringLiteral("StartBit"), v.StartBit);
    w.Attribute(QStringLiteral("Swap"), Flag(v.Swap));
    w.Attribute(QStringLiteral("Swap_Word"), Flag(v.Swap_Word));
    w.Attribute(QStringLiteral("Swap_All"), Flag(v.Swap_All));
    w.Attribute(QStringLiteral("Mnemonic"), v.Mnemonic);
    w.End_Element();
}

} // namespace

TOPC_UA_Client_Load Read_OPC_UA_Client(const QDomDocument &doc, TOPC_UA_Server_List &servers)
{
    Clear_Servers(servers);
    TOPC_UA_Client_Load r;
    r.exists = true;
    try {
        const QDomElement root = doc.documentElement();
        if (root.tagName() != QLatin1String(OPC_UA_Client_Root))
            throw Load_Stop{QStringLiteral("the element OPC_UA_Client is missing")};
        const QDomElement list = Required_Child(root, QStringLiteral("OPC_UA_Server_List"), QStringLiteral("OPC_UA_Client"));
        int n = 0;
        for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QString where = QStringLiteral("server ") + QString::number(++n);
            auto s = std::make_unique<TOPC_UA_Server>();
            s->Enable = e.attribute(QStringLiteral("Enable")) == One;
            s->ServerAddress = Required(e, QStringLiteral("ServerAddress"), where);
            s->Authorization = Required(e, QStringLiteral("Authorization"), where);
            s->UserName = Required(e, QStringLiteral("UserName"), where);
            s->Password = Required(e, QStringLiteral("Password"), where);
            s->Certificate = Required(e, QStringLiteral("Certificate"), where);
            s->PrivateKey = Required(e, QStringLiteral("PrivateKey"), where);
            s->SecurityType = Required(e, QStringLiteral("SecurityType"), where);
            s->SecurityPolicy = Required(e, QStringLiteral("SecurityPolicy"), where);
            s->Mnemonic = Required(e, QStringLiteral("Mnemonic"), where);
            const QDomElement vars = Required_Child(e, QStringLiteral("OPC_UA_Variables"), where);
            Read_Variables(Required_Child(vars, QStringLiteral("OPC_UA_Read_Var"), where), false, where,
                           s->Var_List_R, r.surplus);
            Read_Variables(Required_Child(vars, QStringLiteral("OPC_UA_Write_Var"), where), true, where,
                           s->Var_List_W, r.surplus);
            servers.push_back(std::move(s));
        }
    } catch (const Load_Stop &stop) {
        r.error = stop.reason;
    }
    r.complete = r.error.isEmpty() && r.surplus.isEmpty();
    return r;
}

TOPC_UA_Client_Load Load_OPC_UA_Client_File(const QString &path, TOPC_UA_Server_List &servers)
{
    Clear_Servers(servers);
    TOPC_UA_Client_Load r;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return r;
    QDomDocument doc;
    QString error;
    if (!Load_Xml_File(path, doc, &error)) {
        r.exists = true;
        r.complete = false;
        r.error = error.isEmpty() ? QStringLiteral("the file cannot be read") : error;
        return r;
    }
    return Read_OPC_UA_Client(doc, servers);
}

bool Compose_OPC_UA_Client_File(const TOPC_UA_Server_List &servers, QByteArray &out, QString *error)
{
    TRule_File_Writer w(QString::fromLatin1(OPC_UA_Client_Root));
    w.Start_Element(QStringLiteral("OPC_UA_Server_List"));
    for (const auto &s : servers) {
        w.Start_Element(QStringLiteral("OPC_UA_Server"));
        w.Attribute(QStringLiteral("Enable"), Flag(s->Enable));
        w.Attribute(QStringLiteral("ServerAddress"), s->ServerAddress);
        w.Attribute(QStringLiteral("Authorization"), s->Authorization);
        w.Attribute(QStringLiteral("UserName"), s->UserName);
        w.Attribute(QStringLiteral("Password"), s->Password);
        w.Attribute(QStringLiteral("Certificate"), s->Certificate);
        w.Attribute(QStringLiteral("PrivateKey"), s->PrivateKey);
        w.Attribute(QStringLiteral("SecurityType"), s->SecurityType);
        w.Attribute(QStringLiteral("SecurityPolicy"), s->SecurityPolicy);
        w.Attribute(QStringLiteral("Mnemonic"), s->Mnemonic);
        w.Start_Element(QStringLiteral("OPC_UA_Variables"));
        w.Start_Element(QStringLiteral("OPC_UA_Read_Var"));
        for (const auto &v : s->Var_List_R)
            Write_Variable(w, *v, false);
        w.End_Element();
        w.Start_Element(QStringLiteral("OPC_UA_Write_Var"));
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
    if (!Compose_OPC_UA_Client_File(servers, bytes, error))
        return false;
    return Save_Rule_File(path, bytes, keep_old, error, true);
}
