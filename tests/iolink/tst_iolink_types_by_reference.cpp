// Types given by reference in the IO-Link channel editor: a variable whose
// DatatypeRef names a record or an array, record items whose DatatypeRef
// names a simple type, a standard variable's reference into the standard
// definitions, and a device's references to types only the standard
// definitions hold give exactly what the same types declared in place
// give: the port's entries and their flags, the grid's rows, the value
// checks, the all-or-none rule of records, the saved file, the image and
// the role menu set.
#include <QTest>

#include "common/lang_texts.h"
#include "iolink/by_reference_fixture.h"

using namespace by_reference_fixture;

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
    void standard_types_rows_and_menus();
    void standard_types_value_refusals_data();
    void standard_types_value_refusals();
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

// A device's own variable, a record item and a process data whose
// references name types only the standard definitions hold: found there,
// they give the port's entries, the grid's rows, the process data's items
// and the role menu set's values (types, bits, defaults) of the same types
// in place.
void TestIOLinkTypesByReference::standard_types_rows_and_menus()
{
    QStringList entries[2], grids[2], items[2], menus[2];
    for (Form form : {In_Place, By_Reference}) {
        Port_Config c(Std_Type_Device(form), "true");
        entries[form] = c.Entries();
        grids[form] = c.Grid_Rows();
        for (const TProcDataObjValue &p : c.port().PD_List(true))
            items[form] << Describe(p);
        Live_Device live(Std_Type_Device(form));
        QVERIFY(live.iodd);
        menus[form] = Menu_Values(*live.iodd);
    }
    QCOMPARE(entries[By_Reference], entries[In_Place]);
    QCOMPARE(entries[In_Place].size(), 4);
    QVERIFY2(entries[In_Place][0].startsWith("66|||8|Read Write|8|"), qPrintable(entries[In_Place][0]));
    QCOMPARE(grids[By_Reference], grids[In_Place]);
    QCOMPARE(items[By_Reference], items[In_Place]);
    QVERIFY2(items[In_Place].value(0).contains("|16|0|") && items[In_Place][0].contains("IntegerT"),
             qPrintable(items[In_Place].value(0)));
    QCOMPARE(menus[By_Reference], menus[In_Place]);
    QCOMPARE(menus[In_Place], QStringList({"V_SdU8||UIntegerT/8|8|7|1|0|0", "V_SdRec|1|IntegerT/16|16|-5|1|0|0",
                                           "V_SdRec|2|BooleanT/1|0|true|1|0|0"}));
}

void TestIOLinkTypesByReference::standard_types_value_refusals_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("refused");
    QTest::newRow("U8 variable, abc") << "66"
                                      << ""
                                      << "abc" << true;
    QTest::newRow("U8 variable, 300") << "66"
                                      << ""
                                      << "300" << true;
    QTest::newRow("U8 variable, 255") << "66"
                                      << ""
                                      << "255" << false;
    QTest::newRow("I16 item, abc") << "67"
                                   << "1"
                                   << "abc" << true;
    QTest::newRow("I16 item, 40000") << "67"
                                     << "1"
                                     << "40000" << true;
    QTest::newRow("I16 item, -5") << "67"
                                  << "1"
                                  << "-5" << false;
    QTest::newRow("Boolean item, 2") << "67"
                                     << "2"
                                     << "2" << true;
    QTest::newRow("Boolean item, 1") << "67"
                                     << "2"
                                     << "1" << false;
}

// The value check of a device's variable and record item whose types only
// the standard definitions hold refuses and accepts as in place.
void TestIOLinkTypesByReference::standard_types_value_refusals()
{
    QFETCH(QString, index);
    QFETCH(QString, sub);
    QFETCH(QString, value);
    QFETCH(bool, refused);
    for (Form form : {In_Place, By_Reference}) {
        Port_Config c(Std_Type_Device(form), "true");
        QVERIFY2(c.Refusal(sub, value, index) == (refused ? IOLink_Text::Var_Value_Error : 0),
                 form == In_Place ? "in place" : "by reference");
    }
}

QTEST_GUILESS_MAIN(TestIOLinkTypesByReference)
#include "tst_iolink_types_by_reference.moc"
