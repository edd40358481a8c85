#pragma once
// Fixtures of the tests of types given by reference: devices whose types
// are declared in place or given by reference (DatatypeRef of a variable, a
// record item, an array element, a process data), the small standard
// definitions they use, and a port configuration built from a device as the
// channel editor builds it.
#include <QMap>
#include <QStringList>
#include <QTest>

#include "common/ucomon.h"
#include "image/parameters.h"
#include "iolink/editor_fixture.h"
#include "iolink/iolink_editor_state.h"
#include "iolink/iolink_image.h"
#include "iolink/iolink_panels.h"
#include "iolink/iolink_setaccess_file.h"
#include "iolink/port_lists.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace by_reference_fixture {

using namespace editor_fixture;

// The simple types of the records' items: key, attributes of the
// definition, a value the type takes.
struct Simple {
    const char *key;
    const char *attributes;
    const char *valid;
};
inline const Simple Simples[] = {
        {"I16", R"(xsi:type="IntegerT" bitLength="16")", "-5"},
        {"U8", R"(xsi:type="UIntegerT" bitLength="8")", "7"},
        {"B", R"(xsi:type="BooleanT")", "1"},
        {"F", R"(xsi:type="Float32T")", "1.5"},
        {"S", R"(xsi:type="StringT" fixedLength="4" encoding="UTF-8")", "abcd"},
};
inline const int Item_Offsets[] = {80, 72, 64, 32, 0}; // of items 1 to 5 in a 96-bit record

// Where the types are given: all in place, or every type by reference.
enum Form { In_Place, By_Reference };

inline QByteArray Access_Attribute(const QByteArray &access)
{
    return access.isEmpty() ? QByteArray() : " subindexAccessSupported=\"" + access + "\"";
}

// A record of the five items: in place with items in place, or the
// definition `id` whose items name the simple types `prefix` + key.
inline QByteArray Record(Form form, const QByteArray &access, const QByteArray &id, const QByteArray &prefix)
{
    QByteArray r = "<Datatype" + (form == By_Reference ? " id=\"" + id + "\"" : QByteArray())
                   + " xsi:type=\"RecordT\" bitLength=\"96\"" + Access_Attribute(access) + ">";
    for (int k = 0; k < 5; ++k) {
        const QByteArray type = form == By_Reference ? "<DatatypeRef datatypeId=\"" + prefix + Simples[k].key + "\"/>"
                                                     : "<SimpleDatatype " + QByteArray(Simples[k].attributes) + "/>";
        r += "<RecordItem subindex=\"" + QByteArray::number(k + 1) + "\" bitOffset=\""
             + QByteArray::number(Item_Offsets[k]) + "\">" + type + "<Name textId=\"T_I" + QByteArray::number(k + 1)
             + "\"/></RecordItem>";
    }
    return r + "</Datatype>";
}

// An array of three elements of the simple type `key`.
inline QByteArray Array(Form form, const QByteArray &access, const QByteArray &key)
{
    const char *attributes = "";
    for (const Simple &s : Simples)
        if (key == s.key)
            attributes = s.attributes;
    return "<Datatype" + (form == By_Reference ? QByteArray(" id=\"D_Arr\"") : QByteArray())
           + " xsi:type=\"ArrayT\" count=\"3\"" + Access_Attribute(access) + "><SimpleDatatype "
           + QByteArray(attributes) + "/></Datatype>";
}

inline QByteArray Simple_Types(const QByteArray &prefix)
{
    QByteArray t;
    for (const Simple &s : Simples)
        t += "<Datatype id=\"" + prefix + s.key + "\" " + s.attributes + "/>";
    return t;
}

// The standard definitions of the tests: the five simple types, a record of
// them by reference, and two standard variables at index 70 with the same
// name, one declaring that record in place, one naming it.
inline QByteArray Standard_Definitions(const QByteArray &access)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<IODDStandardDefinitions xmlns=\"http://www.io-link.com/IODD/2010/10\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><DatatypeCollection>"
           + Simple_Types("STD_D_") + Record(By_Reference, access, "STD_D_Rec", "STD_D_")
           + "</DatatypeCollection><VariableCollection>"
             "<Variable id=\"V_StdIn\" index=\"70\" accessRights=\"rw\">"
           + Record(In_Place, access, "", "") + "<Name textId=\"STD_T_REC\"/></Variable>"
           + "<Variable id=\"V_StdRef\" index=\"70\" accessRights=\"rw\"><DatatypeRef datatypeId=\"STD_D_Rec\"/>"
             "<Name textId=\"STD_T_REC\"/></Variable>"
             "</VariableCollection><ExternalTextCollection><PrimaryLanguage xml:lang=\"en\">"
             "<Text id=\"STD_T_REC\" value=\"Std record\"/></PrimaryLanguage></ExternalTextCollection>"
             "</IODDStandardDefinitions>\n";
}

// A device with one variable at index 64 of the kind given ("record",
// "array" of U8, "simple" U8, or "standard", the record of the standard
// definitions), its types in place or by reference. The device's own
// collection holds the simple types under the standard names too, with
// other definitions: a standard variable's references must not find them.
inline QByteArray Device_Of(const QString &kind, Form form, const QByteArray &access, const QByteArray &key = "U8")
{
    QByteArray collection = "<DatatypeCollection>" + Simple_Types("D_");
    for (const Simple &s : Simples)
        collection += "<Datatype id=\"STD_D_" + QByteArray(s.key) + "\" xsi:type=\"UIntegerT\" bitLength=\"1\"/>";
    QByteArray variable;
    if (kind == QLatin1String("standard")) {
        variable = form == By_Reference ? "<StdVariableRef id=\"V_StdRef\"/>" : "<StdVariableRef id=\"V_StdIn\"/>";
    } else {
        QByteArray type;
        if (kind == QLatin1String("record")) {
            type = Record(form, access, "D_Rec", "D_");
            collection += form == By_Reference ? type : QByteArray();
        } else if (kind == QLatin1String("array")) {
            type = Array(form, access, key);
            collection += form == By_Reference ? type : QByteArray();
        } else {
            for (const Simple &s : Simples)
                if (key == s.key)
                    type = "<Datatype " + QByteArray(s.attributes) + "/>";
        }
        if (form == By_Reference) {
            const QByteArray id = kind == QLatin1String("record")  ? "D_Rec"
                                  : kind == QLatin1String("array") ? "D_Arr"
                                                                   : "D_" + key;
            type = "<DatatypeRef datatypeId=\"" + id + "\"/>";
        }
        variable =
                "<Variable id=\"V_X\" index=\"64\" accessRights=\"rw\">" + type + "<Name textId=\"T_X\"/></Variable>";
    }
    QByteArray texts = "<Text id=\"T_X\" value=\"Setting\"/>";
    for (int k = 1; k <= 5; ++k)
        texts += "<Text id=\"T_I" + QByteArray::number(k) + "\" value=\"Item " + QByteArray::number(k) + "\"/>";
    return Device(collection + "</DatatypeCollection><VariableCollection>" + variable + "</VariableCollection>", "888",
                  texts);
}

// One entry of a port's variable list as one text, every field.
inline QString Describe(const TVarObjValue &v)
{
    auto b = [](bool x) { return x ? QStringLiteral("T") : QStringLiteral("F"); };
    return QStringList{v.Index,
                       v.SubIndex,
                       v.Value,
                       v.Dimension,
                       v.Access,
                       v.total_bit_length,
                       v.subindexAccessSupported,
                       v.bit_offset,
                       b(v.SubindexAccSupPresent),
                       b(v.SubIndex_Present),
                       b(v.Enable),
                       v.Name,
                       v.VarType}
            .join(QLatin1Char('|'));
}

// A configuration whose port 1 holds one device, decoded and with its lists
// built as the editor's Insert IODD builds them.
class Port_Config {
public:
    Port_Config(const QByteArray &device, const QByteArray &access)
    {
        if (!Write_Test_File(IOLink_StaDef_Path + QStringLiteral("IODD-StandardDefinitions1.1.xml"),
                             Standard_Definitions(access)))
            qFatal("cannot write the standard definitions");
        TIODD::Clear_StandardDef_Cache();
        Device_Type = 16;
        state.Create_Ports(TConverterModel(), 16);
        state.DecSep = QLatin1Char('.');
        TChannel_IOLink &c = port();
        c.Pin4Mode = QStringLiteral("IO-Link");
        c.IODD_File = QStringLiteral("dev.xml");
        state.IODD_List[0] = Decode(project.Add_IODD(c.IODD_File, device));
        const TIODD &i = *state.IODD(0);
        const TDeviceIdentity &id = i.ProfileBody.DeviceIdentity;
        c.VendorID = id.VendorId;
        c.VendorName = i.GetDesc_ExtTextCol(false, id.VendorName);
        c.DeviceID = id.DeviceId;
        c.DeviceName = i.GetDesc_ExtTextCol(false, id.DeviceName);
        IOLink_Build_Port_Lists(c, i, 0, 0);
    }
    TChannel_IOLink &port() { return state.Channels[0]; }
    const TIODD &iodd() const { return *state.IODD(0); }

    QStringList Entries()
    {
        state.Add_Name_to_Configuration();
        QStringList l;
        for (const TVarObjValue &v : port().Var_List)
            l << Describe(v);
        return l;
    }
    // The grid's rows of the port's variables; the column of the variable's
    // id left out (the standard variables' ids differ).
    QStringList Grid_Rows() const
    {
        QStringList l;
        for (const TIOLink_Var_Entry &e : IOLink_Var_Entries(iodd()))
            for (TIOLink_Var_Row r : IOLink_Var_Rows(state.Channels[0], *e.aVar, e.refVar, e.VarRef, iodd())) {
                r.Cells[IOLink_Var_Col::Id].clear();
                l << r.Cells.join(QLatin1Char('|'));
            }
        return l;
    }
    // Enables the entries of the sub-indexes given, each with the value given.
    void Enable(const QMap<QString, QString> &values)
    {
        for (TVarObjValue &v : port().Var_List)
            if (values.contains(v.SubIndex)) {
                v.Enable = true;
                v.Value = values.value(v.SubIndex);
            }
    }
    // The refusal's text id of a value for the entry of that sub-index (of
    // the variable of that index, when one is given), 0 for none.
    int Refusal(const QString &sub, const QString &value, const QString &index = QString()) const
    {
        const TChannel_IOLink &c = state.Channels[0];
        for (int i = 0; i < c.Var_List.size(); ++i)
            if (c.Var_List[i].SubIndex == sub && (index.isEmpty() || c.Var_List[i].Index == index)) {
                const auto e = state.Var_Value_Error(value, 0, i);
                return e ? e->Id : 0;
            }
        qFatal("no entry of sub-index %s", qPrintable(sub));
    }
    int Check_Refusal() const
    {
        const TIOLink_Check_Result r = state.Check();
        return r.Error ? r.Error->Id : 0;
    }
    // Saves the configuration as the editor's OK does, and the file's bytes.
    QByteArray Save()
    {
        state.Add_Name_to_Configuration();
        QString error;
        if (!state.Save_Configuration(IOLink_SetAccess_File, &error))
            qFatal("cannot save: %s", qPrintable(error));
        return Read_Test_File(IOLink_SetAccess_File);
    }

    Project project;
    TIOLink_Editor_State state;
};

// The IO-Link section of the image built from the configuration's file.
inline QByteArray Image()
{
    Init_Parameters();
    Clear_IOLink_Channels();
    Read_IOLink_SetAccess();
    QByteArray buf;
    const quint32 next = Save_IOLink_Channels(0x80000, 0, buf, 0x7FFFF);
    return buf.left(int(next));
}

// ---------------------------------------------------------------- process data

// The simple types of the process data's items, each with single values
// and ranges: key, attributes, value list.
struct PD_Simple {
    const char *key;
    const char *attributes;
    const char *values;
};
inline const PD_Simple PD_Simples[] = {
        {"I16", R"(xsi:type="IntegerT" bitLength="16")",
         R"(<ValueRange lowerValue="0" upperValue="12800"/><SingleValue value="32764"><Name textId="T_NoData"/></SingleValue>)"},
        {"U8", R"(xsi:type="UIntegerT" bitLength="8")",
         R"(<SingleValue value="1"><Name textId="T_One"/></SingleValue><ValueRange lowerValue="0" upperValue="200"/>)"},
        {"B", R"(xsi:type="BooleanT")",
         R"(<SingleValue value="false"><Name textId="T_PLow"/></SingleValue><SingleValue value="true"><Name textId="T_PHigh"/></SingleValue>)"},
        {"F", R"(xsi:type="Float32T")",
         R"(<ValueRange lowerValue="-1.5" upperValue="100.25"/><SingleValue value="-2"><Name textId="T_Off"/></SingleValue>)"},
};

inline const PD_Simple &PD_Simple_Of(const QByteArray &key)
{
    for (const PD_Simple &s : PD_Simples)
        if (key == s.key)
            return s;
    qFatal("no simple type %s", key.constData());
}

// A simple type of the process data: in place as the element `element`
// ("Datatype", "SimpleDatatype"), or a DatatypeRef to "D_P" + key.
inline QByteArray PD_Type(Form form, const QByteArray &element, const QByteArray &key)
{
    if (form == By_Reference)
        return "<DatatypeRef datatypeId=\"D_P" + key + "\"/>";
    const PD_Simple &s = PD_Simple_Of(key);
    return "<" + element + " " + s.attributes + ">" + s.values + "</" + element + ">";
}

// The items of the record process data: sub-index, bit offset, type; two
// Booleans side by side share a byte.
struct PD_Item {
    int sub, offset;
    const char *key;
};
inline const PD_Item PD_Record_Items[] = {{1, 48, "I16"}, {2, 40, "U8"}, {3, 33, "B"}, {4, 32, "B"}, {5, 0, "F"}};

// The data type of the process data of the kind given: "simple" (I16),
// "record" (the five items), "array" (three U8) or "boolean array" (ten
// Booleans); in place, or a DatatypeRef to "D_PD" whose items or elements
// are references too.
inline QByteArray PD_Definition(const QString &kind, Form form, const QByteArray &id = QByteArray())
{
    const QByteArray id_attr = id.isEmpty() ? QByteArray() : " id=\"" + id + "\"";
    if (kind == QLatin1String("simple"))
        return form == By_Reference ? QByteArray() : PD_Type(In_Place, "Datatype", "I16");
    if (kind == QLatin1String("record")) {
        QByteArray r = "<Datatype" + id_attr + " xsi:type=\"RecordT\" bitLength=\"64\">";
        for (const PD_Item &i : PD_Record_Items)
            r += "<RecordItem subindex=\"" + QByteArray::number(i.sub) + "\" bitOffset=\""
                 + QByteArray::number(i.offset) + "\">" + PD_Type(form, "SimpleDatatype", i.key) + "<Name textId=\"T_P"
                 + QByteArray::number(i.sub) + "\"/></RecordItem>";
        return r + "</Datatype>";
    }
    const bool boolean = kind == QLatin1String("boolean array");
    return "<Datatype" + id_attr + " xsi:type=\"ArrayT\" count=\"" + (boolean ? "10" : "3") + "\">"
           + PD_Type(form, "SimpleDatatype", boolean ? "B" : "U8") + "</Datatype>";
}

inline QByteArray PD_Texts()
{
    QByteArray texts = "<Text id=\"T_NoData\" value=\"No Measurement Data\"/><Text id=\"T_One\" value=\"One\"/>"
                       "<Text id=\"T_PLow\" value=\"Low\"/><Text id=\"T_PHigh\" value=\"High\"/>"
                       "<Text id=\"T_Off\" value=\"Off\"/><Text id=\"T_PDI\" value=\"Level\"/>"
                       "<Text id=\"T_PDO\" value=\"Command\"/>";
    for (const PD_Item &i : PD_Record_Items)
        texts += "<Text id=\"T_P" + QByteArray::number(i.sub) + "\" value=\"Item " + QByteArray::number(i.sub) + "\"/>";
    return texts;
}

// A device whose process data in and out are of the kind given, in place or
// by reference, with an observation menu that scales them.
inline QByteArray PD_Device(const QString &kind, Form form)
{
    QByteArray collection = "<DatatypeCollection>";
    for (const PD_Simple &s : PD_Simples)
        collection += "<Datatype id=\"D_P" + QByteArray(s.key) + "\" " + s.attributes + ">" + s.values + "</Datatype>";
    QByteArray type = PD_Definition(kind, form);
    if (form == By_Reference) {
        collection += kind == QLatin1String("simple") ? QByteArray() : PD_Definition(kind, form, "D_PD");
        type = kind == QLatin1String("simple") ? "<DatatypeRef datatypeId=\"D_PI16\"/>"
                                               : "<DatatypeRef datatypeId=\"D_PD\"/>";
    }
    const QByteArray bits = kind == QLatin1String("simple")          ? "16"
                            : kind == QLatin1String("record")        ? "64"
                            : kind == QLatin1String("boolean array") ? "10"
                                                                     : "24";
    return Device(
            collection
                    + "</DatatypeCollection>"
                      "<ProcessDataCollection><ProcessData id=\"P\"><ProcessDataIn id=\"PDin\" bitLength=\""
                    + bits + "\">" + type
                    + "<Name textId=\"T_PDI\"/></ProcessDataIn>"
                      "<ProcessDataOut id=\"PDout\" bitLength=\""
                    + bits + "\">" + type
                    + "<Name textId=\"T_PDO\"/></ProcessDataOut></ProcessData></ProcessDataCollection>"
                      "<UserInterface><MenuCollection><Menu id=\"M_Obs\">"
                      "<VariableRef variableId=\"V_ProcessDataInput\" gradient=\"0.5\" offset=\"1\" unitCode=\"1001\"/>"
                      "<RecordItemRef variableId=\"V_ProcessDataInput\" subindex=\"1\" gradient=\"0.1\" "
                      "unitCode=\"1013\"/></Menu></MenuCollection>"
                      "<SpecialistRoleMenuSet><ObservationMenu menuId=\"M_Obs\"/></SpecialistRoleMenuSet>"
                      "</UserInterface>",
            "888", PD_Texts());
}

// One process-data item of a port as one text, every field.
inline QString Describe(const TProcDataObjValue &p)
{
    QStringList values;
    for (const TValueRangeCopy &r : p.ValueRangeList)
        values << QStringLiteral("%1:%2:%3:%4:%5:%6:%7:%8:%9")
                                  .arg(int(r.kind))
                                  .arg(r.ValueType)
                                  .arg(r.BoolValue)
                                  .arg(r.Value)
                                  .arg(r.LowerValue)
                                  .arg(r.UpperValue)
                                  .arg(double(r.FValue))
                                  .arg(double(r.FLowerValue))
                                  .arg(double(r.FUpperValue))
                          + QLatin1Char(':') + r.Name;
    return QStringList{p.variableId, p.SubIndex, p.BitLength, p.BitOffset, p.gradient, p.offset,
                       p.unitCode,   p.position, p.bit,       p.Name,      p.VarType,  values.join(QLatin1Char(','))}
            .join(QLatin1Char('|'));
}

// ---------------------------------------------------------------- standard definitions' types

// A device whose own variables, a record item and process data name types
// that only the standard definitions hold (STD_D_U8, STD_D_I16, STD_D_B),
// or declare the same types in place: V_SdU8 (index 66, default 7),
// V_SdRec (index 67, a record of an I16 and a Boolean item, defaults -5 and
// true) and an I16 process data in; role menus show both variables whole
// and the record's first item.
inline QByteArray Std_Type_Device(Form form)
{
    const auto type = [form](const QByteArray &element, const QByteArray &key, const QByteArray &attributes) {
        return form == By_Reference ? "<DatatypeRef datatypeId=\"STD_D_" + key + "\"/>"
                                    : "<" + element + " " + attributes + "/>";
    };
    const QByteArray record = "<Datatype xsi:type=\"RecordT\" bitLength=\"24\" subindexAccessSupported=\"true\">"
                              "<RecordItem subindex=\"1\" bitOffset=\"8\">"
                              + type("SimpleDatatype", "I16", R"(xsi:type="IntegerT" bitLength="16")")
                              + "<Name textId=\"T_I1\"/></RecordItem><RecordItem subindex=\"2\" bitOffset=\"0\">"
                              + type("SimpleDatatype", "B", R"(xsi:type="BooleanT")")
                              + "<Name textId=\"T_I2\"/></RecordItem></Datatype>";
    return Device("<DatatypeCollection><Datatype id=\"D_Other\" xsi:type=\"UIntegerT\" bitLength=\"3\"/>"
                  "</DatatypeCollection><VariableCollection>"
                  "<Variable id=\"V_SdU8\" index=\"66\" accessRights=\"rw\" defaultValue=\"7\">"
                          + type("Datatype", "U8", R"(xsi:type="UIntegerT" bitLength="8")")
                          + "<Name textId=\"T_X\"/></Variable>"
                            "<Variable id=\"V_SdRec\" index=\"67\" accessRights=\"rw\">"
                          + record
                          + "<RecordItemInfo subindex=\"1\" defaultValue=\"-5\"/>"
                            "<RecordItemInfo subindex=\"2\" defaultValue=\"true\"/><Name textId=\"T_R\"/></Variable>"
                            "</VariableCollection>"
                            "<ProcessDataCollection><ProcessData id=\"P\"><ProcessDataIn id=\"PDin\" bitLength=\"16\">"
                          + type("Datatype", "I16", R"(xsi:type="IntegerT" bitLength="16")")
                          + "<Name textId=\"T_X\"/></ProcessDataIn></ProcessData></ProcessDataCollection>"
                            "<UserInterface><MenuCollection><Menu id=\"M_Par\">"
                            "<VariableRef variableId=\"V_SdU8\"/><VariableRef variableId=\"V_SdRec\"/>"
                            "<RecordItemRef variableId=\"V_SdRec\" subindex=\"1\"/></Menu>"
                            "<Menu id=\"M_Obs\"/></MenuCollection>"
                            "<SpecialistRoleMenuSet><ParameterMenu menuId=\"M_Par\"/>"
                            "<ObservationMenu menuId=\"M_Obs\"/></SpecialistRoleMenuSet></UserInterface>",
                  "888",
                  "<Text id=\"T_X\" value=\"Setting\"/><Text id=\"T_R\" value=\"Pair\"/>"
                  "<Text id=\"T_I1\" value=\"Item 1\"/><Text id=\"T_I2\" value=\"Item 2\"/>");
}

// A device decoded as the live view decodes it, menus and role menu set
// included, over the standard definitions of these tests; nil when it does
// not decode.
class Live_Device {
public:
    explicit Live_Device(const QByteArray &device)
    {
        if (!Write_Test_File(IOLink_StaDef_Path + QStringLiteral("IODD-StandardDefinitions1.1.xml"),
                             Standard_Definitions("true")))
            return;
        TIODD::Clear_StandardDef_Cache();
        iodd = std::make_unique<TIODD>();
        iodd->Set_StandardDef_Path(IOLink_StaDef_Path);
        if (!iodd->Decode_IODD(project.Add_IODD(QStringLiteral("dev.xml"), device), false, true) || !iodd->MenuSRSet)
            iodd.reset();
    }
    Project project;
    std::unique_ptr<TIODD> iodd;
};

// The role menu set's value list as texts: id, sub-index, the simple type
// (name and length), the default pass's bits and value, the sub-index
// access facts.
inline QStringList Menu_Values(const TIODD &iodd)
{
    QStringList l;
    for (const auto &v : iodd.MenuSRSet->ListVar)
        l << QStringList{v->VariableID,
                         v->SubIndex,
                         v->SDT ? v->SDT->Get_ActualSimpleDataType(&iodd, false) + QLatin1Char('/')
                                          + v->SDT->Get_Length(&iodd, false)
                                : QStringLiteral("no type"),
                         QString::number(v->BitLenght),
                         v->Value.toString(),
                         QString::number(v->SubIndexAccessSup),
                         QString::number(v->SubIndexAccessSupLen),
                         QString::number(v->SubIndexAccSupBitOffset)}
                        .join(QLatin1Char('|'));
    return l;
}

} // namespace by_reference_fixture
