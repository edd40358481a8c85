#include "iolink/iodd_reader.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <climits>
#include <cstring>

#include "common/numbers.h"
#include "common/project_xml.h"

namespace {

const char *const XSI_NS = "http://www.w3.org/2001/XMLSchema-instance";

inline const char *Local_Name(const char *n)
{
    const char *c = std::strchr(n, ':');
    return c ? c + 1 : n;
}

// First child element with that local name (case-sensitive), or a null node.
pugi::xml_node Child(pugi::xml_node n, const char *name)
{
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && std::strcmp(Local_Name(c.name()), name) == 0)
            return c;
    return pugi::xml_node();
}

inline QString Str(const char *s)
{
    return QString::fromUtf8(s);
}

inline QString Attr(pugi::xml_node n, const char *name)
{
    return Str(n.attribute(name).value());
}

// Takes an attribute into target only when it is present.
inline void Attr_If(pugi::xml_node n, const char *name, QString &target)
{
    if (pugi::xml_attribute a = n.attribute(name))
        target = Str(a.value());
}

// A flag is True only when written exactly "true".
inline bool Flag(pugi::xml_node n, const char *name)
{
    return std::strcmp(n.attribute(name).value(), "true") == 0;
}

inline int Int_Attr(pugi::xml_node n, const char *name, int fallback)
{
    pugi::xml_attribute a = n.attribute(name);
    return a ? Str_To_Int_Def(Str(a.value()), fallback) : fallback;
}

// An integer attribute without fallback: a text that is not an integer ends the decode.
int Int_Attr_Strict(pugi::xml_node n, const char *name)
{
    const QString t = Attr(n, name);
    const int a = Str_To_Int_Def(t, 0);
    if (a == 0 && Str_To_Int_Def(t, 1) == 1)
        throw EIODDError(QStringLiteral("'%1' is not a valid integer value (attribute %2 of %3, offset %4)")
                             .arg(t, Str(name), Str(n.name()))
                             .arg(qulonglong(n.offset_debug())));
    return a;
}

// Bounds of the IO-Link format: a variable carries at most 232 octets, an
// array or a record at most 255 items (an 8-bit sub-index), an integer at
// most 64 bits and each process-data direction at most 32 octets. A value
// outside them takes the reader's fallback, or ends the decode where the
// value has none.
constexpr int Max_Variable_Octets = 232;
constexpr int Max_Sub_Items = 255;
constexpr int Max_Integer_Bits = 64;
constexpr int Max_Process_Data_Bits = 256;

// An integer attribute within [lo, hi]; `fallback` when missing, not a
// number or outside.
int Int_Attr_In(pugi::xml_node n, const char *name, int lo, int hi, int fallback)
{
    const int v = Int_Attr(n, name, fallback);
    return v < lo || v > hi ? fallback : v;
}

// A length in octets as bits (8 per octet); a length beyond what a variable
// can carry is not convertible and gives 0.
int Octets_As_Bits(pugi::xml_node n, const char *name)
{
    return Int_Attr_In(n, name, 0, Max_Variable_Octets, 0) * 8;
}

inline qint64 Int64_Attr(pugi::xml_node n, const char *name)
{
    return IODD_To_Int64(Attr(n, name));
}

inline float Float_Attr(pugi::xml_node n, const char *name)
{
    return float(IODD_To_Float(Attr(n, name)));
}

// Text id of a child element ("Name", "Description", ...), or "".
inline QString Child_Text_Id(pugi::xml_node n, const char *child)
{
    return Attr(Child(n, child), "textId");
}

// Element kind: the name as written, trimmed and upper-cased.
inline QString Kind(pugi::xml_node n)
{
    return Str(n.name()).trimmed().toUpper();
}

inline bool Is_Element(pugi::xml_node n)
{
    return n.type() == pugi::node_element;
}

// Reads every child element of coll into a new list entry; an entry the
// reader refuses is dropped.
template <class T, class Reader> void Read_Owned_List(pugi::xml_node coll, OwnedList<T> &list, Reader read)
{
    for (pugi::xml_node c = coll.first_child(); c; c = c.next_sibling()) {
        if (!Is_Element(c))
            continue;
        auto item = std::make_unique<T>();
        if (read(c, *item))
            list.push_back(std::move(item));
    }
}

inline QString Element_Text(pugi::xml_node n)
{
    return Str(n.child_value()).trimmed();
}

// The xsi:type attribute: a "prefix:type" attribute whose prefix is bound to
// the XML Schema instance namespace on the element or one of its ancestors.
QString Xsi_Type(pugi::xml_node n)
{
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        const char *name = a.name();
        const char *colon = std::strchr(name, ':');
        if (!colon || std::strcmp(colon + 1, "type") != 0)
            continue;
        const std::string decl = "xmlns:" + std::string(name, size_t(colon - name));
        for (pugi::xml_node p = n; p; p = p.parent()) {
            if (pugi::xml_attribute d = p.attribute(decl.c_str())) {
                if (std::strcmp(d.value(), XSI_NS) == 0)
                    return Str(a.value());
                break;
            }
        }
    }
    return QString();
}

bool Is_Simple_Name(const QString &t)
{
    static const QStringList names = {"BOOLEANT", "UINTEGERT", "INTEGERT", "FLOAT32T",
                                      "STRINGT", "OCTETSTRINGT", "TIMET", "TIMESPANT"};
    return names.contains(t);
}

pugi::xml_node Root_Named(const pugi::xml_document &doc, const char *name)
{
    pugi::xml_node r = doc.document_element();
    if (!r || std::strcmp(Local_Name(r.name()), name) != 0)
        return pugi::xml_node();
    return r;
}

// ---- standard definitions, parsed once per process per file

struct SD_Cache_Entry {
    QDateTime modified;
    qint64 size = 0;
    std::shared_ptr<const pugi::xml_document> doc;
};

QMutex &SD_Cache_Mutex()
{
    static QMutex m;
    return m;
}

QHash<QString, SD_Cache_Entry> &SD_Cache()
{
    static QHash<QString, SD_Cache_Entry> c;
    return c;
}

std::shared_ptr<const pugi::xml_document> Load_SD_Document(const QFileInfo &fi)
{
    const QString key = fi.absoluteFilePath();
    QMutexLocker lock(&SD_Cache_Mutex());
    auto it = SD_Cache().constFind(key);
    if (it != SD_Cache().constEnd() && it->modified == fi.lastModified() && it->size == fi.size())
        return it->doc;
    QFile f(key);
    if (!f.open(QIODevice::ReadOnly))
        throw EIODDError(QStringLiteral("Cannot read %1: %2").arg(key, f.errorString()));
    auto doc = std::make_shared<pugi::xml_document>();
    TIODD::Parse_Document(f.readAll(), *doc, key);
    SD_Cache_Entry e;
    e.modified = fi.lastModified();
    e.size = fi.size();
    e.doc = doc;
    SD_Cache().insert(key, e);
    return doc;
}

// The tree parser is lenient (a second root element, text after the root,
// a repeated attribute, an undefined entity or a "<" in an attribute value
// pass unnoticed), so the bytes are first checked by a conforming reader. It
// builds nothing and stops at a document type declaration, which IODD files
// may not carry.
void Check_Well_Formed(const QByteArray &bytes, const QString &what)
{
    QXmlStreamReader r(bytes);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::DTD)
            throw EIODDError(QStringLiteral("%1: a document type declaration (DOCTYPE) is not allowed").arg(what));
    }
    if (r.hasError())
        throw EIODDError(QStringLiteral("%1: not well-formed XML at line %2: %3")
                             .arg(what)
                             .arg(r.lineNumber())
                             .arg(r.errorString()));
}

} // namespace

// ---------------------------------------------------------------- life cycle

TIODD::TIODD() = default;
TIODD::~TIODD() = default;

bool TIODD::Convert_Character_Set(const QByteArray &bytes, const QString &what, QByteArray &utf8)
{
    const QByteArray declared = Xml_Declared_Encoding(bytes).toLower();
    if (declared.isEmpty() || declared.startsWith("utf-"))
        return false;
    QStringDecoder dec(declared.constData());
    if (!dec.isValid())
        throw EIODDError(QStringLiteral("%1: unsupported character set \"%2\"").arg(what, Str(declared.constData())));
    const QString text = dec.decode(bytes);
    if (dec.hasError())
        throw EIODDError(QStringLiteral("%1: text is not valid %2").arg(what, Str(declared.constData())));
    utf8 = text.toUtf8();
    return true;
}

void TIODD::Parse_Document(const QByteArray &bytes, pugi::xml_document &doc, const QString &what)
{
    QByteArray converted;
    const QByteArray *buf = &bytes;
    pugi::xml_encoding enc = pugi::encoding_auto;
    if (Convert_Character_Set(bytes, what, converted)) {
        // Any other declared character set is decoded here and read as UTF-8.
        buf = &converted;
        enc = pugi::encoding_utf8;
    }
    Check_Well_Formed(bytes, what);
    const pugi::xml_parse_result r =
        doc.load_buffer(buf->constData(), size_t(buf->size()), pugi::parse_default | pugi::parse_doctype, enc);
    if (!r) {
        const qsizetype off = qMin<qsizetype>(qsizetype(r.offset), buf->size());
        const qsizetype line = buf->left(off).count('\n') + 1;
        doc.reset();
        throw EIODDError(QStringLiteral("%1: not well-formed XML at line %2: %3")
                             .arg(what)
                             .arg(line)
                             .arg(Str(r.description())));
    }
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_doctype) {
            doc.reset();
            throw EIODDError(QStringLiteral("%1: a document type declaration (DOCTYPE) is not allowed").arg(what));
        }
    }
}

void TIODD::Clear_StandardDef_Cache()
{
    QMutexLocker lock(&SD_Cache_Mutex());
    SD_Cache().clear();
}

bool TIODD::Decode_IODD(const QString &IODD_FileName, bool Simple_Decode, bool Menu_Decode)
{
    const QFileInfo fi(IODD_FileName);
    if (IODD_FileName.isEmpty() || !fi.isFile())
        return false;
    FIODD_FileName = IODD_FileName;
    QFile f(IODD_FileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EIODDError(QStringLiteral("Cannot read %1: %2").arg(IODD_FileName, f.errorString()));
    Parse_Document(f.readAll(), Xml1, IODD_FileName);
    f.close();

    if (!Simple_Decode) {
        if (!Read_DocumentInfo())
            return false;
        Read_ProfileHeader();
        Read_StandardDef();
    }
    if (!Read_ProfileBody(Simple_Decode, Menu_Decode))
        return false;
    Read_ExternalTextCollection();
    if (!Simple_Decode)
        Read_CommNetworkProfile();
    return true;
}

// ---------------------------------------------------------------- look-ups

QString TIODD::GetDesc_ExtTextCol(bool StdDef, const QString &Text) const
{
    QString v;
    if ((StdDef ? SD_ExtTextCol : ExtTextCol).Get_Value_From_ID(Text, v))
        return v;
    return Text;
}

QString TIODD::GetDesc_ExtTextCol2(const QString &Text) const
{
    QString v;
    if (ExtTextCol.Get_Value_From_ID(Text, v) || SD_ExtTextCol.Get_Value_From_ID(Text, v))
        return v;
    return Text;
}

TEventData *TIODD::Get_Event_SD(int Code) const
{
    for (const auto &e : SD_EventCollection.Event_List)
        if (e->Code == Code)
            return e.get();
    return nullptr;
}

int TIODD::Find_Var_SD(const QString &ID) const
{
    const auto &l = SD_VariableCollection.Var_List;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i]->Id == ID)
            return int(i);
    return -1;
}

int TIODD::Find_DataType(const QString &ID_DataType, const TDataTypeCollection &DTC)
{
    return DTC.GetDTIndex(ID_DataType);
}

// ---------------------------------------------------------------- sections

bool TIODD::Read_DocumentInfo()
{
    const pugi::xml_node di = Child(Root_Named(Xml1, "IODevice"), "DocumentInfo");
    if (!di)
        return false;
    DocumentInfo.Version = Attr(di, "version");
    DocumentInfo.ReleaseDate = Attr(di, "releaseDate");
    DocumentInfo.Copyright = Attr(di, "copyright");
    return true;
}

bool TIODD::Read_ProfileHeader()
{
    const pugi::xml_node ph = Child(Root_Named(Xml1, "IODevice"), "ProfileHeader");
    if (!ph)
        return false;
    auto text = [&](pugi::xml_node parent, const char *name, QString &target) {
        if (pugi::xml_node c = Child(parent, name))
            target = Element_Text(c);
    };
    text(ph, "ProfileIdentification", ProfileHeader.ProfileIdentification);
    text(ph, "ProfileName", ProfileHeader.ProfileName);
    text(ph, "ProfileSource", ProfileHeader.ProfileSource);
    text(ph, "ProfileClassID", ProfileHeader.ProfileClassID);
    if (pugi::xml_node r = Child(ph, "ProfileRevision"))
        ProfileHeader.ProfileRevision = Element_Text(r) == QLatin1String("1.1") ? prPR11 : prPR10;
    const pugi::xml_node iso = Child(ph, "ISO15745Reference");
    if (!iso)
        return true;
    text(iso, "ISO15745Part", ProfileHeader.ISO15745Part);
    text(iso, "ISO15745Edition", ProfileHeader.ISO15745Edition);
    text(iso, "ProfileTechnology", ProfileHeader.ProfileTechnology);
    return true;
}

bool TIODD::Read_ProfileBody(bool Simple_Decode, bool Menu_Decode)
{
    const pugi::xml_node pb = Child(Root_Named(Xml1, "IODevice"), "ProfileBody");
    if (!pb)
        return false;
    Read_ProfileBody_DeviceIdentity(pb);
    if (Simple_Decode)
        return true;
    const pugi::xml_node df = Child(pb, "DeviceFunction");
    if (!df)
        return true;
    Read_ProfileBody_DeviceFunction_Features(df);
    Read_ProfileBody_DeviceFunction_DataTypeCollection(df);
    Read_ProfileBody_DeviceFunction_VariableCollection(df);
    Read_ProfileBody_DeviceFunction_ProcessDataCollection(df);
    Read_ProfileBody_DeviceFunction_EventCollection(df);
    Read_ProfileBody_DeviceFunction_UserInterface(df, Menu_Decode);
    return true;
}

bool TIODD::Read_ProfileBody_DeviceIdentity(pugi::xml_node ProBody)
{
    const pugi::xml_node id = Child(ProBody, "DeviceIdentity");
    if (!id)
        return false;
    TDeviceIdentity &d = ProfileBody.DeviceIdentity;
    Attr_If(id, "vendorId", d.VendorId);
    Attr_If(id, "vendorName", d.VendorName);
    Attr_If(id, "deviceId", d.DeviceId);
    auto textId = [&](const char *child, QString &target) {
        if (pugi::xml_node c = Child(id, child))
            Attr_If(c, "textId", target);
    };
    textId("VendorText", d.VendorText);
    textId("VendorUrl", d.VendorUrl);
    if (pugi::xml_node c = Child(id, "VendorLogo"))
        Attr_If(c, "name", d.VendorLogo);
    textId("DeviceName", d.DeviceName);
    textId("DeviceFamily", d.DeviceFamily);
    if (pugi::xml_node coll = Child(id, "DeviceVariantCollection")) {
        for (pugi::xml_node c = coll.first_child(); c; c = c.next_sibling()) {
            if (!Is_Element(c) || std::strcmp(c.name(), "DeviceVariant") != 0)
                continue;
            auto v = std::make_unique<TDeviceVariant>();
            Attr_If(c, "productId", v->ProductId);
            Attr_If(c, "deviceSymbol", v->DeviceSymbol);
            Attr_If(c, "deviceIcon", v->DeviceIcon);
            if (pugi::xml_node n = Child(c, "Name"))
                Attr_If(n, "textId", v->Name);
            if (pugi::xml_node n = Child(c, "Description"))
                Attr_If(n, "textId", v->Description);
            d.DeviceVariant_List.push_back(std::move(v));
        }
    }
    return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_Features(pugi::xml_node DevFun)
{
    const pugi::xml_node f = Child(DevFun, "Features");
    if (!f)
        return false;
    TFeatures &F = ProfileBody.DeviceFunction.Features;
    F.BlockParameter = Flag(f, "blockParameter");
    F.DataStorage = Flag(f, "dataStorage");
    if (pugi::xml_node sal = Child(f, "SupportedAccessLocks")) {
        F.SAL_LocalUserInterface = Flag(sal, "localUserInterface");
        F.SAL_DataStorage = Flag(sal, "dataStorage");
        F.SAL_Parameter = Flag(sal, "parameter");
        F.SAL_LocalParameterization = Flag(sal, "localParameterization");
    }
    return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_DataTypeCollection(pugi::xml_node DevFun)
{
    const pugi::xml_node coll = Child(DevFun, "DatatypeCollection");
    if (!coll)
        return false;
    Read_Owned_List(coll, ProfileBody.DeviceFunction.DataTypeCollection.ListDataType,
                    [this](pugi::xml_node c, TDataType &dt) { return Read_DataType(c, dt); });
    return true;
}

void TIODD::Read_Variable_Collection_Into(pugi::xml_node coll, TVariableCollection &target)
{
    for (pugi::xml_node c = coll.first_child(); c; c = c.next_sibling()) {
        if (!Is_Element(c))
            continue;
        auto v = std::make_unique<TVariable>();
        bool ref = false;
        if (Read_Variable(c, *v, ref))
            (ref ? target.StdVar_List : target.Var_List).push_back(std::move(v));
    }
}

bool TIODD::Read_ProfileBody_DeviceFunction_VariableCollection(pugi::xml_node DevFun)
{
    const pugi::xml_node coll = Child(DevFun, "VariableCollection");
    if (!coll)
        return false;
    Read_Variable_Collection_Into(coll, ProfileBody.DeviceFunction.VariableCollection);
    return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_ProcessDataCollection(pugi::xml_node DevFun)
{
    const pugi::xml_node coll = Child(DevFun, "ProcessDataCollection");
    if (!coll)
        return false;
    Read_Owned_List(coll, ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List,
                    [this](pugi::xml_node c, TProcessData &pd) { return Read_ProcessData(c, pd); });
    return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_EventCollection(pugi::xml_node DevFun)
{
    const pugi::xml_node coll = Child(DevFun, "EventCollection");
    if (!coll)
        return false;
    TEventCollection &ec = ProfileBody.DeviceFunction.EventCollection;
    for (pugi::xml_node c = coll.first_child(); c; c = c.next_sibling()) {
        if (!Is_Element(c))
            continue;
        auto ev = std::make_unique<TEventData>();
        TEventData *std_ev = nullptr;
        bool ref = false;
        if (!Read_Event(c, *ev, std_ev, ref))
            continue;
        if (ref)
            ec.StdEventRef_List.push_back(std_ev);
        else
            ec.Event_List.push_back(std::move(ev));
    }
    return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_UserInterface(pugi::xml_node DevFun, bool Menu_Decode)
{
    const pugi::xml_node ui = Child(DevFun, "UserInterface");
    if (!ui)
        return false;
    Read_ProfileBody_DeviceFunction_UserInterface_MenuCollection(ui);
    if (Menu_Decode) {
        Read_ProfileBody_DeviceFunction_UserInterface_SpecialistRoleMenuSet(ui);
        Read_ProfileBody_DeviceFunction_UserInterface_SRMS_GetVar();
        Read_ProfileBody_DeviceFunction_UserInterface_Variables_Default();
    }
    return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_UserInterface_MenuCollection(pugi::xml_node UserInt)
{
    const pugi::xml_node mc = Child(UserInt, "MenuCollection");
    if (!mc)
        return false;
    Read_Owned_List(mc, ProfileBody.DeviceFunction.UserInterface.MenuCollection.Menu_List,
                    [this](pugi::xml_node c, TMenu &m) {
                        Read_Menu(c, m);
                        return true;
                    });
    return true;
}

namespace {

std::unique_ptr<TMenuButton> Read_Button(pugi::xml_node ref)
{
    const pugi::xml_node b = Child(ref, "Button");
    if (!b)
        return nullptr;
    auto btn = std::make_unique<TMenuButton>();
    Attr_If(b, "buttonValue", btn->buttonValue);
    if (pugi::xml_node d = Child(b, "Description"))
        Attr_If(d, "textId", btn->Description);
    if (pugi::xml_node d = Child(b, "ActionStartedMessage"))
        Attr_If(d, "textId", btn->ActionStartMessage);
    return btn;
}

template <class R> void Read_Ref_Attributes(pugi::xml_node c, R &r)
{
    Attr_If(c, "variableId", r.VariableId);
    Attr_If(c, "gradient", r.Gradient);
    Attr_If(c, "offset", r.Offset);
    Attr_If(c, "unitCode", r.UnitCode);
    Attr_If(c, "accessRightRestriction", r.AccessRightRestriction);
    Attr_If(c, "displayFormat", r.DisplayFormat);
    r.Button = Read_Button(c);
}

} // namespace

bool TIODD::Read_Menu(pugi::xml_node XmlMC, TMenu &App_Menu)
{
    Attr_If(XmlMC, "id", App_Menu.Id);
    for (pugi::xml_node c = XmlMC.first_child(); c; c = c.next_sibling()) {
        if (!Is_Element(c))
            continue;
        const char *n = c.name();
        if (std::strcmp(n, "Name") == 0) {
            Attr_If(c, "textId", App_Menu.Name);
        } else if (std::strcmp(n, "VariableRef") == 0) {
            auto r = std::make_unique<TMenuVariableRef>();
            Read_Ref_Attributes(c, *r);
            App_Menu.MenuVariableRef_List.push_back(std::move(r));
        } else if (std::strcmp(n, "RecordItemRef") == 0) {
            auto r = std::make_unique<TMenuRecordItemRef>();
            Read_Ref_Attributes(c, *r);
            Attr_If(c, "subindex", r->SubIndex);
            App_Menu.MenuVariableRef_List.push_back(std::move(r));
        } else if (std::strcmp(n, "MenuRef") == 0) {
            auto r = std::make_unique<TMenuref>();
            Attr_If(c, "menuId", r->MenuId);
            if (pugi::xml_node cond = Child(c, "Condition")) {
                r->ConditionPresent = true;
                Attr_If(cond, "variableId", r->CondVarId);
                Attr_If(cond, "subindex", r->CondSubInd);
                Attr_If(cond, "value", r->CondValue);
            }
            App_Menu.MenuVariableRef_List.push_back(std::move(r));
        }
    }
    return true;
}

bool TIODD::Read_TextCollection(pugi::xml_node root, TExtTextCol &col, bool textOnly)
{
    const pugi::xml_node etc = Child(root, "ExternalTextCollection");
    if (!etc)
        return false;
    const pugi::xml_node pl = Child(etc, "PrimaryLanguage");
    if (!pl)
        return false;
    col.Lang_Code_Primary = Attr(pl, "xml:lang");
    col.Erase_All();
    for (pugi::xml_node c = pl.first_child(); c; c = c.next_sibling()) {
        if (!Is_Element(c))
            continue;
        if (textOnly && std::strcmp(c.name(), "Text") != 0)
            continue;
        col.Add(Attr(c, "id"), Attr(c, "value"));
    }
    return true;
}

bool TIODD::Read_ExternalTextCollection()
{
    return Read_TextCollection(Root_Named(Xml1, "IODevice"), ExtTextCol, false);
}

bool TIODD::Read_SD_ExternalTextCollection()
{
    if (!Xml2)
        return false;
    return Read_TextCollection(Root_Named(*Xml2, "IODDStandardDefinitions"), SD_ExtTextCol, true);
}

void TIODD::Read_CommNetworkProfile()
{
    const pugi::xml_node pl =
        Child(Child(Child(Root_Named(Xml1, "IODevice"), "CommNetworkProfile"), "TransportLayers"), "PhysicalLayer");
    if (!pl)
        return;
    Attr_If(pl, "bitrate", PhysicalLayer.BitRate);
    Attr_If(pl, "baudrate", PhysicalLayer.BitRate);
    Attr_If(pl, "minCycleTime", PhysicalLayer.MinCycleTime);
    if (pugi::xml_attribute a = pl.attribute("sioSupported")) {
        QString v = Str(a.value());
        v.remove(QLatin1Char(' '));
        PhysicalLayer.SIOSupported = v.toLower() == QLatin1String("true");
    }
    Attr_If(pl, "mSequenceCapability", PhysicalLayer.MSequenceCapability);
}

void TIODD::Read_StandardDef()
{
    const QString name = ProfileHeader.ProfileRevision == prPR11 ? QStringLiteral("IODD-StandardDefinitions1.1.xml")
                                                                 : QStringLiteral("IODD-StandardDefinitions1.0.1.xml");
    const QFileInfo fi(FStandardDef_Path + name);
    if (FStandardDef_Path.isEmpty() || !fi.isFile())
        return;
    Xml2 = Load_SD_Document(fi);
    Read_SD_ExternalTextCollection();
    Read_SD_DatatypeCollection();
    Read_SD_VariableCollection();
    Read_SD_EventCollection();
}

bool TIODD::Read_SD_DatatypeCollection()
{
    if (!Xml2)
        return true;
    const pugi::xml_node coll = Child(Root_Named(*Xml2, "IODDStandardDefinitions"), "DatatypeCollection");
    Read_Owned_List(coll, SD_DataTypeCollection.ListDataType,
                    [this](pugi::xml_node c, TDataType &dt) { return Read_DataType(c, dt); });
    return true;
}

bool TIODD::Read_SD_VariableCollection()
{
    if (!Xml2)
        return true;
    const pugi::xml_node coll = Child(Root_Named(*Xml2, "IODDStandardDefinitions"), "VariableCollection");
    if (coll)
        Read_Variable_Collection_Into(coll, SD_VariableCollection);
    return true;
}

bool TIODD::Read_SD_EventCollection()
{
    if (!Xml2)
        return true;
    const pugi::xml_node coll = Child(Root_Named(*Xml2, "IODDStandardDefinitions"), "EventCollection");
    for (pugi::xml_node c = coll.first_child(); c; c = c.next_sibling()) {
        if (!Is_Element(c))
            continue;
        auto ev = std::make_unique<TEventData>();
        TEventData *std_ev = nullptr;
        bool ref = false;
        if (Read_Event(c, *ev, std_ev, ref) && !ref)
            SD_EventCollection.Event_List.push_back(std::move(ev));
    }
    return true;
}

// ---------------------------------------------------------------- item readers

bool TIODD::Read_DataType(pugi::xml_node XmlDT, TDataType &App_DT)
{
    const QString kind = Kind(XmlDT);
    if (kind == QLatin1String("DATATYPE")) {
        App_DT.IsDataTypeRef = false;
        App_DT.Ref_DataTypeId.clear();
        const QString type = Xsi_Type(XmlDT).trimmed().toUpper();
        if (Is_Simple_Name(type)) {
            App_DT.IsSimpleDataType = true;
            App_DT.SimpleDataType = std::make_unique<TSimpleDataType>();
            App_DT.ComplexDataType.reset();
            Decode_SimpleDataType(XmlDT, type, *App_DT.SimpleDataType);
            return true;
        }
        App_DT.IsSimpleDataType = false;
        App_DT.SimpleDataType.reset();
        App_DT.ComplexDataType = std::make_unique<TComplexDataType>();
        TComplexDataType &c = *App_DT.ComplexDataType;
        c.Id = Attr(XmlDT, "id");
        if (XmlDT.attribute("subindexAccessSupported")) {
            c.SubIndexAccessSupPresent = true;
            c.SubIndexAccessSup = Flag(XmlDT, "subindexAccessSupported");
        } else {
            c.SubIndexAccessSupPresent = false;
            c.SubIndexAccessSup = true;
        }
        if (type == QLatin1String("ARRAYT")) {
            c.ActualComplexDataType = acdtArrayT;
            // No sub-index reaches beyond 255 elements: a larger count is
            // clamped there (the walks and lists would otherwise expand it).
            c.Count = std::clamp(Int_Attr(XmlDT, "count", 0), 0, Max_Sub_Items);
            if (pugi::xml_node sd = Child(XmlDT, "SimpleDatatype")) {
                const QString et = Xsi_Type(sd).trimmed().toUpper();
                if (Is_Simple_Name(et)) {
                    auto s = std::make_unique<TSimpleDataType>();
                    Decode_SimpleDataType(sd, et, *s);
                    c.Arr_RecItem.push_back(std::move(s));
                }
            }
        } else if (type == QLatin1String("RECORDT")) {
            c.ActualComplexDataType = acdtRecordT;
            c.BitLength = Int_Attr_In(XmlDT, "bitLength", 0, Max_Variable_Octets * 8, 0);
            for (pugi::xml_node it = XmlDT.first_child(); it && c.Arr_RecItem.size() < size_t(Max_Sub_Items);
                 it = it.next_sibling()) {
                if (!Is_Element(it))
                    continue;
                auto ri = std::make_unique<TRecordItem>();
                ri->SubIndex = Int_Attr(it, "subindex", 1);
                ri->BitOffset = Int_Attr(it, "bitOffset", 0);
                if (pugi::xml_node sd = Child(it, "SimpleDatatype")) {
                    const QString et = Xsi_Type(sd).trimmed().toUpper();
                    if (!Is_Simple_Name(et))
                        continue;
                    ri->SimpleTD = std::make_unique<TSimpleDataType>();
                    Decode_SimpleDataType(sd, et, *ri->SimpleTD);
                } else if (pugi::xml_node ref = Child(it, "DatatypeRef")) {
                    ri->SimpleTD = std::make_unique<TSimpleDataType>();
                    ri->SimpleTD->IsSimpleDataRef = true;
                    ri->SimpleTD->DataTypeId = Attr(ref, "datatypeId");
                } else {
                    continue;
                }
                ri->Name = Child_Text_Id(it, "Name");
                if (pugi::xml_node d = Child(it, "Description"))
                    ri->Description = Attr(d, "textId");
                c.Arr_RecItem.push_back(std::move(ri));
            }
        }
        return true;
    }
    if (kind == QLatin1String("DATATYPEREF")) {
        App_DT.IsDataTypeRef = true;
        App_DT.Ref_DataTypeId = Attr(XmlDT, "datatypeId");
        return false;
    }
    return false;
}

bool TIODD::Decode_SimpleDataType(pugi::xml_node main_xml, const QString &DataType, TSimpleDataType &app_SDT)
{
    app_SDT.Id = Attr(main_xml, "id");
    bool values = false;
    if (DataType == QLatin1String("BOOLEANT")) {
        app_SDT.ActualSimpleDataType = asdtBooleanT;
        values = true;
    } else if (DataType == QLatin1String("UINTEGERT")) {
        app_SDT.ActualSimpleDataType = asdtUIntegerT;
        app_SDT.BitLength = Int_Attr_In(main_xml, "bitLength", 0, Max_Integer_Bits, 0);
        values = true;
    } else if (DataType == QLatin1String("INTEGERT")) {
        app_SDT.ActualSimpleDataType = asdtIntegerT;
        app_SDT.BitLength = Int_Attr_In(main_xml, "bitLength", 0, Max_Integer_Bits, 0);
        values = true;
    } else if (DataType == QLatin1String("FLOAT32T")) {
        app_SDT.ActualSimpleDataType = asdtFloat32T;
        values = true;
    } else if (DataType == QLatin1String("STRINGT")) {
        app_SDT.ActualSimpleDataType = asdtStringT;
        app_SDT.FixedLength = Octets_As_Bits(main_xml, "fixedLength");
        app_SDT.Encodig = Attr(main_xml, "encoding");
    } else if (DataType == QLatin1String("OCTETSTRINGT")) {
        app_SDT.ActualSimpleDataType = asdtOctetStringT;
        app_SDT.FixedLength = Octets_As_Bits(main_xml, "fixedLength");
    } else if (DataType == QLatin1String("TIMET")) {
        app_SDT.ActualSimpleDataType = asdtTimeT;
    } else if (DataType == QLatin1String("TIMESPANT")) {
        app_SDT.ActualSimpleDataType = asdtTimeSpanT;
    }
    app_SDT.SingleValueRange.clear();
    if (values)
        for (pugi::xml_node c = main_xml.first_child(); c; c = c.next_sibling())
            if (Is_Element(c))
                Read_SingleValueRange(c, app_SDT);
    return true;
}

bool TIODD::Read_SingleValueRange(pugi::xml_node XmlSVR, TSimpleDataType &app_SDT)
{
    const QString kind = Kind(XmlSVR);
    const TActualSimpleDataType t = app_SDT.ActualSimpleDataType;
    const bool isInt = t == asdtUIntegerT || t == asdtIntegerT;
    std::unique_ptr<TIODDObject> obj;
    QString *name = nullptr;
    if (kind == QLatin1String("SINGLEVALUE")) {
        if (t == asdtBooleanT) {
            auto b = std::make_unique<TBooleanValueT>();
            b->Value = Flag(XmlSVR, "value");
            name = &b->Name;
            obj = std::move(b);
        } else if (isInt) {
            auto v = std::make_unique<TIntegerValueRangeT>();
            v->ValueType = true;
            v->Value = Int64_Attr(XmlSVR, "value");
            name = &v->Name;
            obj = std::move(v);
        } else if (t == asdtFloat32T) {
            auto v = std::make_unique<TFloat32ValueRangeT>();
            v->ValueType = true;
            v->Value = Float_Attr(XmlSVR, "value");
            name = &v->Name;
            obj = std::move(v);
        }
    } else if (kind == QLatin1String("VALUERANGE")) {
        if (isInt) {
            auto v = std::make_unique<TIntegerValueRangeT>();
            v->ValueType = false;
            v->LowerValue = Int64_Attr(XmlSVR, "lowerValue");
            v->UpperValue = Int64_Attr(XmlSVR, "upperValue");
            name = &v->Name;
            obj = std::move(v);
        } else if (t == asdtFloat32T) {
            auto v = std::make_unique<TFloat32ValueRangeT>();
            v->ValueType = false;
            v->LowerValue = Float_Attr(XmlSVR, "lowerValue");
            v->UpperValue = Float_Attr(XmlSVR, "upperValue");
            name = &v->Name;
            obj = std::move(v);
        }
    }
    if (!obj)
        return false;
    if (pugi::xml_node n = Child(XmlSVR, "Name"))
        *name = Attr(n, "textId");
    app_SDT.SingleValueRange.push_back(std::move(obj));
    return true;
}

bool TIODD::Read_Variable(pugi::xml_node XmlVar, TVariable &App_Var, bool &VarRef)
{
    const QString kind = Kind(XmlVar);
    if (kind == QLatin1String("VARIABLE")) {
        App_Var.VarType = vtVariable;
        VarRef = false;
        App_Var.Id = Attr(XmlVar, "id");
        const char *ar = XmlVar.attribute("accessRights").value();
        App_Var.AccessRights = std::strcmp(ar, "rw") == 0 ? arRW : std::strcmp(ar, "ro") == 0 ? arRO : arWO;
        App_Var.Dynamic_V = Flag(XmlVar, "dynamic");
        App_Var.ModifiesOtherVariables = Flag(XmlVar, "modifiesOtherVariables");
        App_Var.ExcludedFromDataStorage = Flag(XmlVar, "excludedFromDataStorage");
        App_Var.Index = Int_Attr(XmlVar, "index", 1);
        App_Var.DefaultValue = Attr(XmlVar, "defaultValue");
        if (pugi::xml_node n = Child(XmlVar, "Name"))
            App_Var.Name = Attr(n, "textId");
        if (pugi::xml_node n = Child(XmlVar, "Description"))
            App_Var.Description = Attr(n, "textId");
        if (pugi::xml_node d = Child(XmlVar, "Datatype")) {
            App_Var.DataType = std::make_unique<TDataType>();
            Read_DataType(d, *App_Var.DataType);
        }
        if (pugi::xml_node d = Child(XmlVar, "DatatypeRef")) {
            App_Var.DataType = std::make_unique<TDataType>();
            Read_DataType(d, *App_Var.DataType);
        }
        for (pugi::xml_node c = XmlVar.first_child(); c; c = c.next_sibling()) {
            if (!Is_Element(c) || std::strcmp(c.name(), "RecordItemInfo") != 0)
                continue;
            auto info = std::make_unique<TRecordItemInfo>();
            Read_RecordItemInfo(c, *info);
            App_Var.RecordItemInfoList.push_back(std::move(info));
        }
        return true;
    }
    if (kind == QLatin1String("STDVARIABLEREF")) {
        App_Var.VarType = vtStdVarRef;
        VarRef = true;
        App_Var.Id = Attr(XmlVar, "id");
        App_Var.DefaultValue = Attr(XmlVar, "defaultValue");
        App_Var.FixedLengthRestriction = Int_Attr(XmlVar, "fixedLengthRestriction", 0);
        App_Var.ExcludedFromDataStorage = Flag(XmlVar, "excludedFromDataStorage");
        // The standard variable's simple type receives this reference's value restrictions.
        TSimpleDataType *stdSimple = nullptr;
        if (const TVariable *sv = SD_VariableCollection.Get_Variables_IDs(App_Var.Id); sv && sv->DataType) {
            TDataType *dt = sv->DataType.get();
            if (dt->IsDataTypeRef)
                dt = SD_DataTypeCollection.Get_DataType(dt->Ref_DataTypeId);
            if (dt && dt->IsSimpleDataType)
                stdSimple = dt->SimpleDataType.get();
        }
        for (pugi::xml_node c = XmlVar.first_child(); c; c = c.next_sibling()) {
            if (!Is_Element(c))
                continue;
            const char *n = c.name();
            if (std::strcmp(n, "StdRecordItemRef") == 0) {
                auto info = std::make_unique<TStdRecordItemInfo>();
                if (c.attribute("subindex"))
                    info->Subindex = Int_Attr_Strict(c, "subindex");
                Attr_If(c, "defaultValue", info->DefaultValue);
                App_Var.StdRecordItemRefList.push_back(std::move(info));
            } else if (std::strcmp(n, "SingleValue") == 0 || std::strcmp(n, "ValueRange") == 0) {
                if (stdSimple)
                    Read_SingleValueRange(c, *stdSimple);
            }
        }
        return true;
    }
    return false;
}

bool TIODD::Read_RecordItemInfo(pugi::xml_node XmlRII, TRecordItemInfo &App_RII)
{
    if (Kind(XmlRII) != QLatin1String("RECORDITEMINFO"))
        return false;
    App_RII.Subindex = Int_Attr(XmlRII, "subindex", 0);
    App_RII.DefaultValue = Attr(XmlRII, "defaultValue");
    App_RII.ModifiesOtherVariables = Flag(XmlRII, "modifiesOtherVariables");
    App_RII.ExcludedFromDataStorage = Flag(XmlRII, "excludedFromDataStorage");
    return true;
}

bool TIODD::Read_ProcessData(pugi::xml_node XmlPD, TProcessData &App_PD)
{
    App_PD.Id = Attr(XmlPD, "id");
    if (pugi::xml_node c = Child(XmlPD, "Condition")) {
        App_PD.Condition = std::make_unique<TCondition>();
        Attr_If(c, "variableId", App_PD.Condition->VariableId);
        Attr_If(c, "subindex", App_PD.Condition->SubIndex);
        if (c.attribute("value"))
            App_PD.Condition->Value = Int_Attr_Strict(c, "value");
    }
    auto direction = [&](const char *name) -> std::unique_ptr<TProcessDataInOut> {
        const pugi::xml_node d = Child(XmlPD, name);
        if (!d)
            return nullptr;
        auto io = std::make_unique<TProcessDataInOut>();
        Attr_If(d, "id", io->Id);
        if (d.attribute("bitLength")) {
            io->BitLength = Int_Attr_Strict(d, "bitLength");
            if (io->BitLength < 0 || io->BitLength > Max_Process_Data_Bits)
                throw EIODDError(QStringLiteral("bitLength %1 of %2 is outside 0..%3 (offset %4)")
                                     .arg(io->BitLength)
                                     .arg(Str(d.name()))
                                     .arg(Max_Process_Data_Bits)
                                     .arg(qulonglong(d.offset_debug())));
        }
        if (pugi::xml_node n = Child(d, "Name"))
            io->Name = Attr(n, "textId");
        if (pugi::xml_node t = Child(d, "Datatype"))
            Read_DataType(t, *io->DataType);
        if (pugi::xml_node t = Child(d, "DatatypeRef"))
            Read_DataType(t, *io->DataType);
        return io;
    };
    App_PD.ProcessDataIn = direction("ProcessDataIn");
    App_PD.ProcessDataOut = direction("ProcessDataOut");
    return true;
}

bool TIODD::Read_Event(pugi::xml_node XmlEVE, TEventData &App_Event, TEventData *&StdEvent, bool &EventRef)
{
    EventRef = false;
    StdEvent = nullptr;
    const QString kind = Kind(XmlEVE);
    if (kind == QLatin1String("EVENT")) {
        App_Event.Code = Int_Attr(XmlEVE, "code", -1);
        if (App_Event.Code < 0)
            return false;
        Attr_If(XmlEVE, "type", App_Event.EventType);
        if (pugi::xml_node n = Child(XmlEVE, "Name"))
            App_Event.Name = Attr(n, "textId");
        if (pugi::xml_node n = Child(XmlEVE, "Description"))
            App_Event.Description = Attr(n, "textId");
        return true;
    }
    if (kind == QLatin1String("STDEVENTREF")) {
        EventRef = true;
        const int code = Int_Attr(XmlEVE, "code", -1);
        if (code >= 0) {
            if (TEventData *e = Get_Event_SD(code)) {
                StdEvent = e;
                return true;
            }
        }
        return false;
    }
    return false;
}
