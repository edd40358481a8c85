// Types given by reference in the IO-Link channel editor: a variable whose
// DatatypeRef names a record or an array, record items whose DatatypeRef
// names a simple type, and a standard variable's reference into the
// standard definitions give exactly what the same types declared in place
// give: the port's entries and their flags, the grid's rows, the value
// checks, the all-or-none rule of records, the saved file and the image.
#include <QTest>

#include "common/lang_texts.h"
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

using namespace editor_fixture;

namespace {

// The simple types of the records' items: key, attributes of the
// definition, a value the type takes.
struct Simple {
    const char *key;
    const char *attributes;
    const char *valid;
};
const Simple Simples[] = {
        {"I16", R"(xsi:type="IntegerT" bitLength="16")", "-5"},
        {"U8", R"(xsi:type="UIntegerT" bitLength="8")", "7"},
        {"B", R"(xsi:type="BooleanT")", "1"},
        {"F", R"(xsi:type="Float32T")", "1.5"},
        {"S", R"(xsi:type="StringT" fixedLength="4" encoding="UTF-8")", "abcd"},
};
const int Item_Offsets[] = {80, 72, 64, 32, 0}; // of items 1 to 5 in a 96-bit record

// Where the types are given: all in place, or every type by reference.
enum Form { In_Place, By_Reference };

QByteArray Access_Attribute(const QByteArray &access)
{
    return access.isEmpty() ? QByteArray() : " subindexAccessSupported=\"" + access + "\"";
}

// A record of the five items: in place with items in place, or the
// definition `id` whose items name the simple types `prefix` + key.
QByteArray Record(Form form, const QByteArray &access, const QByteArray &id, const QByteArray &prefix)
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
QByteArray Array(Form form, const QByteArray &access, const QByteArray &key)
{
    const char *attributes = "";
    for (const Simple &s : Simples)
        if (key == s.key)
            attributes = s.attributes;
    return "<Datatype" + (form == By_Reference ? QByteArray(" id=\"D_Arr\"") : QByteArray())
           + " xsi:type=\"ArrayT\" count=\"3\"" + Access_Attribute(access) + "><SimpleDatatype "
           + QByteArray(attributes) + "/></Datatype>";
}

QByteArray Simple_Types(const QByteArray &prefix)
{
    QByteArray t;
    for (const Simple &s : Simples)
        t += "<Datatype id=\"" + prefix + s.key + "\" " + s.attributes + "/>";
    return t;
}

// The standard definitions of the tests: the five simple types, a record of
// them by reference, and two standard variables at index 70 with the same
// name, one declaring that record in place, one naming it.
QByteArray Standard_Definitions(const QByteArray &access)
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
QByteArray Device_Of(const QString &kind, Form form, const QByteArray &access, const QByteArray &key = "U8")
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
QString Describe(const TVarObjValue &v)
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
    // The refusal's text id of a value for the entry of that sub-index, 0
    // for none.
    int Refusal(const QString &sub, const QString &value) const
    {
        const TChannel_IOLink &c = state.Channels[0];
        for (int i = 0; i < c.Var_List.size(); ++i)
            if (c.Var_List[i].SubIndex == sub) {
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
QByteArray Image()
{
    Init_Parameters();
    Clear_IOLink_Channels();
    Read_IOLink_SetAccess();
    QByteArray buf;
    const quint32 next = Save_IOLink_Channels(0x80000, 0, buf, 0x7FFFF);
    return buf.left(int(next));
}

} // namespace

class TestIOLinkTypesByReference : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }

    void entries_flags_and_grid_rows_data();
    void entries_flags_and_grid_rows();
    void value_refusals_data();
    void value_refusals();
    void all_or_none_data();
    void all_or_none();
    void file_and_image_data();
    void file_and_image();
    void file_saved_before_data();
    void file_saved_before();
    void corpus_records_by_reference_data();
    void corpus_records_by_reference();
};

void TestIOLinkTypesByReference::entries_flags_and_grid_rows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("access");
    QTest::addColumn<QString>("flags"); // subindexAccessSupported and SubindexAccSupPresent of every row
    QTest::addColumn<int>("rows");
    QTest::newRow("record, sub-index access") << "record" << QByteArray("true") << "1|T" << 6;
    QTest::newRow("record, no sub-index access") << "record" << QByteArray("false") << "0|T" << 6;
    QTest::newRow("record, access not given") << "record" << QByteArray() << "0|F" << 6;
    QTest::newRow("array, sub-index access") << "array" << QByteArray("true") << "1|T" << 4;
    QTest::newRow("array, no sub-index access") << "array" << QByteArray("false") << "0|T" << 4;
    QTest::newRow("simple") << "simple" << QByteArray() << "0|F" << 1;
    QTest::newRow("standard record, sub-index access") << "standard" << QByteArray("true") << "1|T" << 6;
    QTest::newRow("standard record, no sub-index access") << "standard" << QByteArray("false") << "0|T" << 6;
}

void TestIOLinkTypesByReference::entries_flags_and_grid_rows()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, access);
    QFETCH(QString, flags);
    QFETCH(int, rows);
    Port_Config in_place(Device_Of(kind, In_Place, access), access);
    Port_Config by_ref(Device_Of(kind, By_Reference, access), access);

    const QStringList entries = in_place.Entries();
    QCOMPARE(by_ref.Entries(), entries);
    QCOMPARE(entries.size(), rows);
    for (const TVarObjValue &v : by_ref.port().Var_List)
        QCOMPARE(v.subindexAccessSupported + QLatin1Char('|') + (v.SubindexAccSupPresent ? "T" : "F"), flags);
    QCOMPARE(by_ref.port().Var_List[0].SubIndex_Present, rows > 1);
    if (kind == QLatin1String("record") || kind == QLatin1String("standard")) {
        // items 1 to 5 with their own lengths and offsets, the record's length on each
        QStringList items;
        for (const TVarObjValue &v : by_ref.port().Var_List.mid(1))
            items << v.SubIndex + QLatin1Char(':') + v.Dimension + QLatin1Char('@') + v.bit_offset + QLatin1Char('/')
                             + v.total_bit_length + QLatin1Char(' ') + v.VarType;
        QCOMPARE(items, QStringList({"1:16@80/96 IntegerT", "2:8@72/96 UIntegerT", "3:1@64/96 BooleanT",
                                     "4:32@32/96 Float32T", "5:32@0/96 StringT"}));
    }

    const QStringList grid = in_place.Grid_Rows();
    QCOMPARE(by_ref.Grid_Rows(), grid);
    QCOMPARE(grid.size(), rows);
    // The grid's "SubIndex Access Supported" says what the entries (and so
    // the file and the image) carry.
    const QString shown = flags.startsWith(QLatin1Char('1')) ? QStringLiteral("True") : QStringLiteral("False");
    for (const QString &row : grid)
        QCOMPARE(row.split(QLatin1Char('|'))[IOLink_Var_Col::SindAccSupp], shown);
}

void TestIOLinkTypesByReference::value_refusals_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("refused");
    const auto row = [](const char *type, const char *value, bool refused) {
        QTest::addRow("%s %s", type, value) << QByteArray(type) << QString::fromUtf8(value) << refused;
    };
    row("I16", "abc", true);
    row("I16", "40000", true);
    row("I16", "-32769", true);
    row("I16", "-32768", false);
    row("I16", "-5", false);
    row("U8", "abc", true);
    row("U8", "256", true);
    row("U8", "-1", true);
    row("U8", "255", false);
    row("B", "2", true);
    row("B", "true", true);
    row("B", "1", false);
    row("F", "abc", true);
    row("F", "1,5", true); // the separator of the checks is the point here
    row("F", "1.5", false);
    row("S", "abc", false);
}

// The value check of an item, an element or a variable of each type, in
// place and by reference: a record's item, a standard record's item, an
// array's element, a simple variable.
void TestIOLinkTypesByReference::value_refusals()
{
    QFETCH(QByteArray, type);
    QFETCH(QString, value);
    QFETCH(bool, refused);
    const int expected = refused ? IOLink_Text::Var_Value_Error : 0;
    int item = 0;
    while (type != Simples[item].key)
        ++item;
    const QString sub = QString::number(item + 1);
    struct Where {
        const char *kind;
        QString sub;
    };
    for (const Where &w : {Where{"record", sub}, Where{"standard", sub}, Where{"array", "2"}, Where{"simple", ""}}) {
        for (Form form : {In_Place, By_Reference}) {
            Port_Config c(Device_Of(QLatin1String(w.kind), form, "true", type), "true");
            QVERIFY2(c.Refusal(w.sub, value) == expected,
                     qPrintable(QStringLiteral("%1 %2: %3")
                                        .arg(QLatin1String(w.kind), form == In_Place ? "in place" : "by reference")
                                        .arg(c.Refusal(w.sub, value))));
        }
    }
}

void TestIOLinkTypesByReference::all_or_none_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("access");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<bool>("refused");
    QTest::newRow("no access, one item") << "record" << QByteArray("false") << QStringList{"1"} << true;
    QTest::newRow("no access, every item")
            << "record" << QByteArray("false") << QStringList{"1", "2", "3", "4", "5"} << false;
    QTest::newRow("no access, none") << "record" << QByteArray("false") << QStringList{} << false;
    QTest::newRow("access, one item") << "record" << QByteArray("true") << QStringList{"1"} << false;
    QTest::newRow("access not given, one item") << "record" << QByteArray() << QStringList{"1"} << false;
    QTest::newRow("standard, no access, one item") << "standard" << QByteArray("false") << QStringList{"2"} << true;
    QTest::newRow("standard, access, one item") << "standard" << QByteArray("true") << QStringList{"2"} << false;
    QTest::newRow("array, no access, element 1") << "array" << QByteArray("false") << QStringList{"1"} << true;
    QTest::newRow("array, no access, element 0 alone") << "array" << QByteArray("false") << QStringList{"0"} << false;
    QTest::newRow("array, no access, elements 1 and 2")
            << "array" << QByteArray("false") << QStringList{"1", "2"} << false;
    QTest::newRow("array, access, element 1") << "array" << QByteArray("true") << QStringList{"1"} << false;
}

void TestIOLinkTypesByReference::all_or_none()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, access);
    QFETCH(QStringList, enabled);
    QFETCH(bool, refused);
    for (Form form : {In_Place, By_Reference}) {
        Port_Config c(Device_Of(kind, form, access), access);
        QMap<QString, QString> values;
        for (const QString &sub : enabled)
            values[sub] = kind == QLatin1String("array") ? QStringLiteral("7")
                                                         : QLatin1String(Simples[sub.toInt() - 1].valid);
        c.Enable(values);
        QCOMPARE(c.Check_Refusal(), refused ? IOLink_Text::Record_Selection : 0);
    }
}

void TestIOLinkTypesByReference::file_and_image_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("access");
    QTest::newRow("record, sub-index access") << "record" << QByteArray("true");
    QTest::newRow("record, no sub-index access") << "record" << QByteArray("false");
    QTest::newRow("array, sub-index access") << "array" << QByteArray("true");
    QTest::newRow("standard record, sub-index access") << "standard" << QByteArray("true");
}

// The saved file and the image of a port whose items are all enabled are
// the same byte for byte, in place and by reference.
void TestIOLinkTypesByReference::file_and_image()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, access);
    QByteArray files[2], images[2];
    for (Form form : {In_Place, By_Reference}) {
        Port_Config c(Device_Of(kind, form, access), access);
        QMap<QString, QString> values;
        for (int k = 0; k < 5; ++k)
            values[QString::number(kind == QLatin1String("array") ? k : k + 1)] =
                    kind == QLatin1String("array") ? QStringLiteral("7") : QLatin1String(Simples[k].valid);
        c.Enable(values);
        QCOMPARE(c.Check_Refusal(), 0);
        files[form] = c.Save();
        images[form] = Image();
    }
    QCOMPARE(files[By_Reference], files[In_Place]);
    QVERIFY(files[In_Place].contains("SubindexAccessSupported=\"" + QByteArray(access == "true" ? "1" : "0") + "\""));
    QVERIFY(!images[In_Place].isEmpty());
    QCOMPARE(images[By_Reference].toHex(' '), images[In_Place].toHex(' '));
}

void TestIOLinkTypesByReference::file_saved_before_data()
{
    QTest::addColumn<QByteArray>("access");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<int>("refusal");
    QTest::newRow("access, one item") << QByteArray("true") << QStringList{"1"} << 0;
    QTest::newRow("access, every item") << QByteArray("true") << QStringList{"1", "2", "3", "4", "5"} << 0;
    QTest::newRow("no access, one item") << QByteArray("false") << QStringList{"1"}
                                         << int(IOLink_Text::Record_Selection);
}

// A configuration saved before a record by reference took its type's
// sub-index access: every row of such a record says "0". The file still
// compiles as it stands; opened, it takes the type's flags, and saved again
// it carries them and compiles as the record declared in place does.
void TestIOLinkTypesByReference::file_saved_before()
{
    QFETCH(QByteArray, access);
    QFETCH(QStringList, enabled);
    QFETCH(int, refusal);
    QMap<QString, QString> values;
    for (const QString &sub : enabled)
        values[sub] = QLatin1String(Simples[sub.toInt() - 1].valid);

    Port_Config in_place(Device_Of("record", In_Place, access), access);
    in_place.Enable(values);
    const QByteArray in_place_file = in_place.Save();
    const QByteArray in_place_image = Image();

    Port_Config by_ref(Device_Of("record", By_Reference, access), access);
    by_ref.Enable(values);
    QByteArray old = by_ref.Save();
    old.replace("SubindexAccessSupported=\"1\"", "SubindexAccessSupported=\"0\"");
    QVERIFY(old.contains("SubindexAccessSupported=\"0\""));
    QVERIFY(Write_Test_File(IOLink_SetAccess_File, old));
    QVERIFY(!Image().isEmpty()); // compiles as it stands

    TIOLink_Editor_State reopened;
    reopened.Create_Ports(TConverterModel(), 16);
    reopened.DecSep = QLatin1Char('.');
    reopened.Load_Configuration(ParGen_File, IOLink_SetAccess_File);
    for (const TVarObjValue &v : reopened.Channels[0].Var_List)
        QCOMPARE(v.subindexAccessSupported, QLatin1String(access == "true" ? "1" : "0"));
    const TIOLink_Check_Result check = reopened.Check();
    QCOMPARE(check.Error ? check.Error->Id : 0, refusal);
    if (refusal)
        return; // the editor stays open until the record is enabled whole or not at all
    reopened.Add_Name_to_Configuration();
    QVERIFY(reopened.Save_Configuration(IOLink_SetAccess_File));
    QCOMPARE(Read_Test_File(IOLink_SetAccess_File), in_place_file);
    QCOMPARE(Image().toHex(' '), in_place_image.toHex(' '));
}

void TestIOLinkTypesByReference::corpus_records_by_reference_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("flags"); // of the whole record and each item
    QTest::addColumn<int>("items");
    QTest::newRow("record by reference, sub-index access") << "CGI-PD30CTDR10BPxxIO-20210501-IODD1.1.xml"
                                                           << "60"
                                                           << "1|T" << 2;
    QTest::newRow("record and items by reference, no sub-index access") << "Pepperl-Fuchs-OMT550-R200-series.xml"
                                                                        << "104"
                                                                        << "0|T" << 2;
    QTest::newRow("record and items by reference, access not given") << "Pepperl-Fuchs-OMT550-R200-series.xml"
                                                                     << "60"
                                                                     << "0|F" << 2;
}

// Real devices that declare their records through a reference.
void TestIOLinkTypesByReference::corpus_records_by_reference()
{
    REQUIRE_CORPUS();
    QFETCH(QString, file);
    QFETCH(QString, index);
    QFETCH(QString, flags);
    QFETCH(int, items);
    CorpusStandardDefs sd;
    TIODD iodd;
    iodd.Set_StandardDef_Path(sd.path());
    TIODD::Clear_StandardDef_Cache();
    iodd.Decode_IODD(Corpus_Dir() + QStringLiteral("/iodd/devices/") + file, false, false);
    TChannel_IOLink port;
    Create_List_Variables(port, iodd);
    QStringList got;
    for (const TVarObjValue &v : port.Var_List)
        if (v.Index == index) {
            QCOMPARE(v.subindexAccessSupported + QLatin1Char('|') + (v.SubindexAccSupPresent ? "T" : "F"), flags);
            QVERIFY2(!v.SubIndex.isEmpty() || v.Dimension.toInt() > 0, qPrintable(Describe(v)));
            got << v.SubIndex;
        }
    QCOMPARE(got.size(), 1 + items);
}

QTEST_GUILESS_MAIN(TestIOLinkTypesByReference)
#include "tst_iolink_types_by_reference.moc"
