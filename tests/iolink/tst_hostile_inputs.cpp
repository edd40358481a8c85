// IODD files and IO-Link channel files built to exhaust the readers: counts
// no sub-index reaches, menu references nested thousands deep or doubling at
// every level, lengths that overflow, and IODD copies that are links.
#include <QTest>

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/section.h"
#include "iolink/iodd_fixture.h"
#include "iolink/iodd_reader.h"
#include "iolink/iolink_image.h"
#include "iolink/iolink_setaccess_file.h"
#include "iolink/port_lists.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

QByteArray Iodd(const QByteArray &function)
{
    return "<IODevice xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
           "<DocumentInfo version=\"V1\"/><ProfileHeader><ProfileRevision>1.1</ProfileRevision></ProfileHeader>"
           "<ProfileBody><DeviceIdentity vendorId=\"1\" deviceId=\"2\"/><DeviceFunction>"
           + function + "</DeviceFunction></ProfileBody></IODevice>";
}

QByteArray Role_Menus(const QByteArray &menus, const QByteArray &top)
{
    return "<UserInterface><MenuCollection>" + menus + "</MenuCollection><SpecialistRoleMenuSet>"
           "<ParameterMenu menuId=\"" + top + "\"/></SpecialistRoleMenuSet></UserInterface>";
}

QByteArray Variable(const QByteArray &id, const QByteArray &index)
{
    return "<Variable id=\"" + id + "\" index=\"" + index + "\" accessRights=\"rw\">"
           "<Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/></Variable>";
}

QByteArray Array_Type(const QByteArray &count)
{
    return "<Datatype xsi:type=\"ArrayT\" count=\"" + count + "\">"
           "<SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/></Datatype>";
}

} // namespace

class TestHostileInputs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }

    void huge_array_counts_data();
    void huge_array_counts();
    void out_of_range_lengths_data();
    void out_of_range_lengths();
    void deep_menu_chain();
    void doubling_menus();
    void huge_parameter_lengths_data();
    void huge_parameter_lengths();
    void linked_iodd_copy_data();
    void linked_iodd_copy();

private:
    std::unique_ptr<TIODD> Decode(const QByteArray &xml, bool menu);
    QTemporaryDir dir_;
    int n_ = 0;
};

std::unique_ptr<TIODD> TestHostileInputs::Decode(const QByteArray &xml, bool menu)
{
    const QString f = Write_Fixture(dir_, QStringLiteral("f%1.xml").arg(++n_), xml);
    auto i = std::make_unique<TIODD>();
    i->Set_StandardDef_Path(dir_.path() + QStringLiteral("/none/"));
    if (!i->Decode_IODD(f, false, menu))
        return nullptr;
    return i;
}

void TestHostileInputs::huge_array_counts_data()
{
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<bool>("process_data");
    for (const char *count : {"2147483647", "100000000"}) {
        QTest::newRow(QByteArray("variable, count ") + count) << QByteArray(count) << false;
        QTest::newRow(QByteArray("process data, count ") + count) << QByteArray(count) << true;
    }
}

void TestHostileInputs::huge_array_counts()
{
    // No sub-index reaches beyond 255 elements: the lists stop there (lists
    // of the counts given would take more memory than a machine has).
    QFETCH(QByteArray, count);
    QFETCH(bool, process_data);
    const QByteArray function =
        process_data ? "<ProcessDataCollection><ProcessData id=\"P\"><ProcessDataIn id=\"PI\" bitLength=\"8\">"
                           + Array_Type(count) + "</ProcessDataIn></ProcessData></ProcessDataCollection>"
                     : "<VariableCollection><Variable id=\"V_A\" index=\"64\" accessRights=\"rw\">" + Array_Type(count)
                           + "</Variable></VariableCollection>";
    const auto iodd = Decode(Iodd(function), false);
    QVERIFY(iodd);
    TChannel_IOLink port;
    IOLink_Build_Port_Lists(port, *iodd, 0, 0);
    Add_Name_to_Configuration_Variables(port, *iodd);
    Add_Name_to_Configuration_ProcessData(port, *iodd);
    if (process_data) {
        QCOMPARE(port.PD_List(true).size(), 255);
        QCOMPARE(port.PD_List(true).last().SubIndex, QString("255"));
    } else {
        QCOMPARE(port.Var_List.size(), 1 + 255);
    }
}

void TestHostileInputs::out_of_range_lengths_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("bits");
    // Lengths the format cannot hold take the reader's fallback 0, so that
    // no position computed from them overflows.
    QTest::newRow("integer of 2^31-1 bits") << QByteArray("<Datatype xsi:type=\"IntegerT\" bitLength=\"2147483647\"/>") << 0;
    QTest::newRow("integer of 64 bits") << QByteArray("<Datatype xsi:type=\"IntegerT\" bitLength=\"64\"/>") << 64;
    QTest::newRow("string of 2^28 octets") << QByteArray("<Datatype xsi:type=\"StringT\" fixedLength=\"268435455\" encoding=\"UTF-8\"/>") << 0;
    QTest::newRow("string of 232 octets") << QByteArray("<Datatype xsi:type=\"StringT\" fixedLength=\"232\" encoding=\"UTF-8\"/>") << 232 * 8;
    QTest::newRow("record of 2^31-1 bits") << QByteArray("<Datatype xsi:type=\"RecordT\" bitLength=\"2147483647\">"
                                                         "<RecordItem subindex=\"1\" bitOffset=\"0\"><SimpleDatatype xsi:type=\"BooleanT\"/></RecordItem></Datatype>") << 0;
}

void TestHostileInputs::out_of_range_lengths()
{
    QFETCH(QByteArray, type);
    QFETCH(int, bits);
    const auto iodd = Decode(Iodd("<VariableCollection><Variable id=\"V_X\" index=\"64\" accessRights=\"rw\">" + type
                                  + "</Variable></VariableCollection>"),
                             false);
    QVERIFY(iodd);
    const TVariable &v = *iodd->ProfileBody.DeviceFunction.VariableCollection.Var_List.at(0);
    QCOMPARE(v.Get_Length(iodd.get(), false), QString::number(bits));
    TChannel_IOLink port;
    IOLink_Build_Port_Lists(port, *iodd, 0, 0);
    QVERIFY(!port.Var_List.isEmpty());

    // A process-data length beyond 32 octets has no fallback: the decode stops naming it.
    const QByteArray pd = "<ProcessDataCollection><ProcessData id=\"P\"><ProcessDataIn id=\"PI\" bitLength=\"2147483647\">"
                          "<Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/></ProcessDataIn></ProcessData></ProcessDataCollection>";
    try {
        Decode(Iodd(pd), false);
        QFAIL("no error for a process-data length of 2^31-1 bits");
    } catch (const EIODDError &e) {
        QVERIFY2(e.Message.contains("ProcessDataIn"), qPrintable(e.Message));
    }
}

void TestHostileInputs::deep_menu_chain()
{
    // 10000 menus, each referring to the next: no recursion, one entry.
    const int n = 10000;
    QByteArray menus;
    for (int k = 0; k < n; ++k) {
        menus += "<Menu id=\"M" + QByteArray::number(k) + "\">";
        menus += k + 1 < n ? "<MenuRef menuId=\"M" + QByteArray::number(k + 1) + "\"/>"
                           : QByteArray("<VariableRef variableId=\"V_End\"/>");
        menus += "</Menu>\n";
    }
    const QByteArray xml =
        Iodd("<VariableCollection>" + Variable("V_End", "70") + "</VariableCollection>" + Role_Menus(menus, "M0"));
    const auto iodd = Decode(xml, true);
    QVERIFY(iodd);
    QCOMPARE(iodd->MenuSRSet->ListObjParam.size(), size_t(1));
    QCOMPARE(iodd->MenuSRSet->ListVar.size(), size_t(1));

    // The walk itself, apart from reading the XML: a walk that recursed
    // once per menu would overflow the stack.
    TMenuSet set;
    iodd->ProfileBody.DeviceFunction.UserInterface.MenuCollection.RecorsiveMenuCollectionVar(
        "M0", set, set.ListObjParam, true, &iodd->ProfileBody.DeviceFunction.VariableCollection,
        &iodd->SD_VariableCollection, iodd.get(), false);
    QCOMPARE(set.ListObjParam.size(), size_t(1));
}

void TestHostileInputs::doubling_menus()
{
    // Every menu refers twice to the next one: once per page, not 2^60 times
    // (a walk of every path would never end, and runs into the test's own
    // time-out).
    const int n = 60;
    QByteArray menus, vars;
    for (int k = 0; k < n; ++k) {
        const QByteArray id = QByteArray::number(k);
        const QByteArray next = "<MenuRef menuId=\"M" + QByteArray::number(k + 1) + "\"/>";
        menus += "<Menu id=\"M" + id + "\"><VariableRef variableId=\"V" + id + "\"/>"
                 + (k + 1 < n ? next + next : QByteArray()) + "</Menu>";
        vars += Variable("V" + id, QByteArray::number(100 + k));
    }
    const auto iodd = Decode(Iodd("<VariableCollection>" + vars + "</VariableCollection>" + Role_Menus(menus, "M0")), true);
    QVERIFY(iodd);
    const TMenuSet &s = *iodd->MenuSRSet;
    QCOMPARE(s.ListVar.size(), size_t(n));
    QCOMPARE(s.ListObjParam.size(), size_t(n));
    // In the order the menus show them.
    for (int k = 0; k < n; ++k)
        QCOMPARE(static_cast<const TMenuSetVar *>(s.ListObjParam[size_t(k)])->VariableID, QString("V%1").arg(k));
}

namespace {

struct Section_Project {
    Section_Project()
    {
        Project_Path = dir.path() + QStringLiteral("/PROJECTS/P1");
        IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
        ready = QDir().mkpath(Project_Path + QStringLiteral("/IODD")) && Write_Test("/IODD/dev.xml", "<IODevice/>");
    }
    ~Section_Project()
    {
        Project_Path.clear();
        IOLink_SetAccess_File.clear();
    }
    // A file below the configuration's folder; false when it cannot be written.
    [[nodiscard]] bool Write_Test(const QString &rel, const QByteArray &text)
    {
        return Write_Test_File(Project_Path + rel, text);
    }
    // IOLink_SetAccess.xml of one IO-Link port on dev.xml with these
    // variables; false when it cannot be written.
    [[nodiscard]] bool Channel(const QByteArray &variables)
    {
        return Write_Test("/IOLink_SetAccess.xml",
                          "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"dev.xml\" "
                          "Pin4Mode=\"IO-Link\"/><Variables>"
                                  + variables + "</Variables></Channel></IO-Link_Channels></IO-Link>");
    }
    bool ready = false; // the folders and the IODD copy are there
    TempProgramDir dir;
};

} // namespace

void TestHostileInputs::huge_parameter_lengths_data()
{
    QTest::addColumn<QByteArray>("length");
    QTest::addColumn<bool>("refused");
    QTest::newRow("2^31-1 bits") << QByteArray("2147483647") << true;
    QTest::newRow("2000000000 bits") << QByteArray("2000000000") << true;
    QTest::newRow("65536 bits") << QByteArray("65536") << true;
    QTest::newRow("65535 bits") << QByteArray("65535") << false;
}

void TestHostileInputs::huge_parameter_lengths()
{
    // The record keeps a parameter's length in 16 bits: a longer one is
    // refused, naming the channel, before anything is sized from it.
    QFETCH(QByteArray, length);
    QFETCH(bool, refused);
    Device_Type = 16;
    Section_Project p;
    QVERIFY(p.ready);
    QVERIFY(p.Channel("<Variable Enable=\"True\" Index=\"24\" Value=\"1,2\" VarType=\"OctetStringT\" Length=\"" + length
                      + "\"/>"));
    Clear_IOLink_Channels();
    if (!refused) {
        Read_IOLink_SetAccess();
        QCOMPARE(IOLink_Lists[0].List_Param_Str[0].ValueOctStr.size(), 8192);
        return;
    }
    try {
        Read_IOLink_SetAccess();
        QFAIL("not refused");
    } catch (const Image_Build_Error &e) {
        const QString m = QString::fromUtf8(e.what());
        QVERIFY2(m.contains(QString::fromLatin1(length)) && m.contains("#01"), qPrintable(m));
    }
    QVERIFY(IOLink_Lists[0].List_Param_Str.isEmpty());
}

void TestHostileInputs::linked_iodd_copy_data()
{
    QTest::addColumn<bool>("link_folder");
    QTest::newRow("copy is a link") << false;
    QTest::newRow("IODD folder is a link") << true;
}

void TestHostileInputs::linked_iodd_copy()
{
    // A copy that leads out of the configuration is not read: missing for
    // the lists, an error naming it for the image build.
    QFETCH(bool, link_folder);
    Device_Type = 16;
    Section_Project p;
    QVERIFY(p.ready);
    QTemporaryDir outside;
    Write_Fixture(outside, "dev.xml", "<IODevice/>");
    const QString iodd_dir = Project_Path + QStringLiteral("/IODD");
    if (link_folder) {
        QVERIFY(QDir(iodd_dir).removeRecursively());
        QVERIFY(QFile::link(outside.path(), iodd_dir));
    } else {
        QVERIFY(QFile::remove(iodd_dir + "/dev.xml"));
        QVERIFY(QFile::link(outside.filePath("dev.xml"), iodd_dir + "/dev.xml"));
    }
    QString refused;
    QVERIFY(IODD_Copy_Path(QStringLiteral("dev.xml"), &refused).isEmpty());
    QVERIFY2(refused.contains("dev.xml"), qPrintable(refused));
    QVERIFY(p.Channel("<Variable Enable=\"True\" Index=\"24\" Value=\"1\" VarType=\"UIntegerT\" Length=\"8\"/>"));
    Clear_IOLink_Channels();
    QVERIFY_THROWS_EXCEPTION(Image_Build_Error, Read_IOLink_SetAccess());
}

QTEST_GUILESS_MAIN(TestHostileInputs)
#include "tst_hostile_inputs.moc"
