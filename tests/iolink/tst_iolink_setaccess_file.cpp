// IOLink_SetAccess.xml through its one document: the file the channel editor
// saved (a golden copy made by driving the editor, forms/golden/) read by
// every reader of it (the editor's restore, the image's IO-Link section, the
// process-image sizing, the GSDML writer, the EtherCAT import), the defaults
// each reader gives a missing or unreadable attribute, and the numbers the
// section's fields cannot hold, which the section and the GSDML writer both
// refuse.
#include <QTest>
#include <cstring>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "iolink/editor_fixture.h"
#include "iolink/exchange_positions.h"
#include "iolink/iolink_editor_state.h"
#include "iolink/iolink_image.h"
#include "iolink/iolink_setaccess_file.h"
#include "iolink/process_image_size.h"
#include "rules_fieldbus/gsdml_file.h"
#include "rules_iiot/ethercat_rules.h"
#include "support/test_files.h"

using namespace editor_fixture;

namespace {

// Each test writes a set-access file through the project fixture and then runs it through helper
// functions, one per reader, that turn that reader's result into a short string or byte array for
// comparison. Before every test, init sets the edition to PROFINET, reinitialises the parameters
// and makes a fresh Project holding the device description rec.xml, so each test starts from the
// same state; cleanup drops that project. The data-driven tests start from Saved(), replace the
// first occurrence of one substring and write the result, so a row whose `from` text is absent
// fails at its QVERIFY before any reader runs. Section() leaves its results in the IOLink_Ports
// and IOLink_Lists tables, which Section_Value reads after calling it. Source_Dir anchors every
// fixture path at this source file's own directory.
QString Source_Dir() { return QFileInfo(QStringLiteral(__FILE__)).absolutePath(); }

// The file the editor saved (see the editor dialog's test).
QByteArray Saved() { return Read_Test_File(Source_Dir() + QStringLiteral("/forms/golden/editor_saved_16.xml")); }

// Whether the bytes are those of golden/<name> (a warning names a file that
// differs); with CONFIGURATOR_WRITE_GOLDEN set it is written instead, and
// false when it cannot be.
[[nodiscard]] bool Compare_Golden(const QByteArray &bytes, const QString &name)
{
    const QString path = Source_Dir() + QStringLiteral("/golden/") + name;
    // With the variable set, the golden copy is rewritten and nothing is compared, so the check
    // passes whenever the write succeeds; mkpath first creates the golden directory if it is
    // missing.
    if (qEnvironmentVariableIsSet("CONFIGURATOR_WRITE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        return Write_Test_File(path, bytes);
    }
    // The comparison is byte for byte, so any difference in the bytes counts, even one that leaves
    // the meaning unchanged.
    if (bytes == Read_Test_File(path))
        return true;
    qWarning("%s differs from its golden copy", qPrintable(name));
    return false;
}

// Builds the section anew on each call (clear, read the file, set the base, save from offset 0)
// and returns the bank that Save filled. A number that a field cannot hold surfaces as an
// Image_Build_Error thrown out of this call, which numbers_beyond_their_fields relies on.
QByteArray Section()
{
    TIOLink_Section s;
    s.Clear();
    s.Read();
    s.Set_Base(0x80000);
    QByteArray bank;
    s.Save(0, bank, 0x7FFFF);
    return bank;
}

// Gives the input and output sizes as "in/out"; the unchanged saved file gives "6/4".
QString Sizing()
{
    quint32 in = 0, out = 0;
    Get_IOLink_Process_Image_Size(8, in, out);
    return QStringLiteral("%1/%2").arg(in).arg(out);
}

// The channels the GSDML file describes: "port:in/out", a length -1 for no
// data item; or the writer's refusal.
QString Gsdml()
{
    QString why;
    // A refusal is returned as the result, so a test compares the writer's message just as it
    // compares channel lists.
    if (!Read_GSDML_Parameters(&why))
        return why;
    QStringList l;
    for (int i = 0; i < GSDML_Channels.size(); ++i) {
        const TDev_IOLink &c = GSDML_Channels[i];
        // Disabled channels are left out, but the label stays i + 1, so when port 1 is dropped the
        // result reads "2:1/-1 3:1/1".
        if (c.Enable)
            l << QStringLiteral("%1:%2/%3")
                            .arg(i + 1)
                            .arg(c.En_ByteIn ? c.Num_ByteIn : -1)
                            .arg(c.En_ByteOut ? c.Num_ByteOut : -1);
    }
    return l.join(QLatin1Char(' '));
}

// The imported variables, "type length name position bit" each, the two
// tables apart; or the import's refusal.
QString Import()
{
    TEtherCAT_Import r;
    QString why;
    if (!Read_EtherCAT_Import(IOLink_SetAccess_File, r, &why))
        return why.replace(QDir::toNativeSeparators(IOLink_SetAccess_File), QStringLiteral("@FILE@"));
    // Fields are joined with single spaces, so an empty Name shows as a double space, as in
    // "UInt16 2  2 0".
    auto rows = [](const QVector<TEtherCAT_Import_Row> &t) {
        QStringList l;
        for (const auto &x : t)
            l << QStringList{x.Type, x.Length, x.Name, x.Position, x.Bit}.join(QLatin1Char(' '));
        return l.join(QStringLiteral("; "));
    };
    // The s2m rows come first and the m2s rows second, with " | " between the two tables.
    return rows(r.s2m) + QStringLiteral(" | ") + rows(r.m2s);
}

// The port objects the editor restores (without its automatic placement).
std::unique_ptr<TIOLink_Editor_State> Restored()
{
    auto s = std::make_unique<TIOLink_Editor_State>();
    // Ports must exist, created here for PROFINET with a default converter model, before
    // Load_Configuration can fill them from the file.
    s->Create_Ports(TConverterModel(), Edition::PROFINET);
    s->Load_Configuration();
    return s;
}

// One value as the editor and the section take it: `field` names it.
QString Editor_Value(const QString &field)
{
    const auto s = Restored();
    const TChannel_IOLink &p1 = s->Channels[0];
    // The event is found by code 16912 and the variable by index "65" with an empty sub-index,
    // both as they appear in the saved file.
    const int event = p1.Event_Get_Index(16912);
    const int var = p1.Get_Index(QStringLiteral("65"), QString());
    // The editor keeps most values as text, so an attribute that is missing or unreadable shows as
    // the editor's default ("Disable", "N", "1000") or as the raw text ("", "x").
    if (field == QLatin1String("Pin4Mode"))
        return p1.Pin4Mode;
    if (field == QLatin1String("ReadPin2"))
        return s->Channels[1].ReadPin2;
    if (field == QLatin1String("Event TimeOut"))
        return p1.Event_List[event].TimeOut;
    if (field == QLatin1String("Event Position"))
        return p1.Event_List[event].Position;
    if (field == QLatin1String("Event Mnemonic"))
        return p1.Event_List[event].Mnemonic;
    if (field == QLatin1String("PD Gradient"))
        return p1.ProcDataIn_List->at(0).gradient;
    if (field == QLatin1String("Variable Time"))
        return p1.Var_List[var].Time;
    if (field == QLatin1String("Variable ReadTime"))
        return p1.Var_List[var].ReadTime;
    return QStringLiteral("-"); // not read by the editor
}

QString Section_Value(const QString &field)
{
    // Called only for its side effect of filling the tables; the bytes are discarded. Every value
    // below comes from the first list and its first event, record or parameter.
    Section();
    const TIO_Link_List_Param_ProcessData &l = IOLink_Lists[0];
    // For the Pin4Mode rows the section reports port_number, which is -1 whenever port 1's
    // Pin4Mode is not read as IO-Link.
    if (field == QLatin1String("Pin4Mode"))
        return QString::number(IOLink_Ports[0].port_number);
    // Only bit 0 of the flags is returned, so a missing ReadPin2 reads as 0.
    if (field == QLatin1String("ReadPin2"))
        return QString::number(IOLink_Ports[1].flags & 1);
    if (field == QLatin1String("Event TimeOut"))
        return QString::number(l.List_Events[0].time);
    if (field == QLatin1String("Event Position"))
        return QString::number(l.List_Events[0].position);
    if (field == QLatin1String("PD BitLength"))
        return QString::number(l.List_ProDataIn[0].bit_length);
    if (field == QLatin1String("PD Gradient"))
        return QString::number(l.List_ProDataIn[0].gradient);
    if (field == QLatin1String("Variable Time"))
        return QString::number(l.List_Param[0].time);
    if (field == QLatin1String("Variable ReadTime"))
        return QString::number(l.List_Param[0].readtime);
    if (field == QLatin1String("Variable Length"))
        return QString::number(l.List_Param[0].bit_length);
    return QStringLiteral("-"); // not read by the section
}

// The import of the unchanged saved file has five s2m rows and three m2s rows. A name may contain
// spaces ("Temperature fault"), and an empty name leaves a double space.
const QString Saved_Import =
        QStringLiteral("UInt8 1 T_PD 0 0; Bool 1 Temperature fault 1 0; Bool 1 Overload 1 1; UInt16 2  2 0; "
                       "UInt8 1 T_PD 5 0 | UInt8 1  0 0; UInt16 2  1 0; UInt8 1  3 0");

} // namespace

// A fresh Project per test holds the file that every reader in a test then reads.
class TestIOLinkSetAccessFile : public QObject {
    Q_OBJECT

    std::unique_ptr<Project> p_;

    // Every test writes the file only through this call, so each reader afterwards reads exactly
    // these bytes.
    void Write(const QByteArray &file) { p_->Write_SetAccess(file); }

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init()
    {
        // The edition is set before Init_Parameters, and the project is created after it, so the
        // parameters start from the PROFINET defaults.
        Device_Type = Edition::PROFINET;
        Init_Parameters();
        p_ = std::make_unique<Project>();
        // The channels in the saved file and in gsdml_event_without_position name rec.xml as their
        // IODD_File, so it must be in the project before any reader runs.
        p_->Add_IODD(QStringLiteral("rec.xml"), Record_Device());
        // Guards the golden fixture: without it every replace-based row would fail at its search
        // instead of naming the missing file.
        QVERIFY(!Saved().isEmpty());
    }
    void cleanup() { p_.reset(); }

    // The editor's saved file, as every reader takes it.
    void saved_file_through_every_reader()
    {
        Write(Saved());
        // The editor restores what it saved (its placement gives the same positions).
        TIOLink_Editor_State s;
        s.Create_Ports(TConverterModel(), Edition::PROFINET);
        s.Load_Configuration();
        // Placement and naming are applied as the editor applies them before saving, so the
        // restored configuration can be compared with the saved bytes exactly.
        Calc_Auto_Position(s.Channels, Edition::PROFINET, 0);
        s.Add_Name_to_Configuration();
        QCOMPARE(s.Configuration_Bytes(), Saved());

        QVERIFY(Compare_Golden(Section(), QStringLiteral("editor_saved_16_section.bin")));
        // After the section build the port-count parameter reads 3, matching the three enabled
        // channels in the GSDML result.
        QCOMPARE(Parameters.U32(Par::IOLink_Port_Count), 3u);
        QCOMPARE(Sizing(), QStringLiteral("6/4"));
        // Port 1 has 4 input and 3 output bytes, port 2 has 1 input byte and no output item, and
        // port 3 has 1 byte each way.
        QCOMPARE(Gsdml(), QStringLiteral("1:4/3 2:1/-1 3:1/1"));
        const QString out = p_->path() + QStringLiteral("/P/gsdml.xml");
        QString why;
        QVERIFY2(Write_GSDML_File(out, &why), qPrintable(why));
        QVERIFY(Compare_Golden(Read_Test_File(out), QStringLiteral("editor_saved_16_gsdml.xml")));
        QCOMPARE(Import(), Saved_Import);
    }

    // A missing or unreadable attribute, as each reader takes it ("-": the
    // reader does not read it; the other columns show the whole result).
    void readers_defaults_data()
    {
        QTest::addColumn<QByteArray>("from"); // replaced once in the saved file
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("sizing");
        QTest::addColumn<QString>("gsdml");
        QTest::addColumn<QString>("import");
        // The GSDML result of the unchanged file, for rows where only the editor or the section
        // sees a difference.
        const QString full = QStringLiteral("1:4/3 2:1/-1 3:1/1");
        // Here %1 is the element and %2 the attribute; @FILE@ matches the substitution that Import
        // makes.
        const QString lacks = QStringLiteral(
                "The IO-Link configuration @FILE@ cannot be imported: port 1: the element %1 lacks the attribute %2");
        // The leading space is removed along with the attribute, so no double space is left. Port
        // 1 then drops out of GSDML, and its import rows drop with it.
        QTest::newRow("Pin4Mode missing") << QByteArray(" Pin4Mode=\"IO-Link\"") << QByteArray() << "Pin4Mode"
                                          << "Disable"
                                          << "-1"
                                          << "6/4"
                                          << "2:1/-1 3:1/1"
                                          << "UInt8 1 T_PD 5 0 | UInt8 1  3 0";
        // The mode is matched case-sensitively: "io-link" gives exactly the result of a missing
        // Pin4Mode.
        QTest::newRow("Pin4Mode io-link")
                << QByteArray("Pin4Mode=\"IO-Link\"") << QByteArray("Pin4Mode=\"io-link\"") << "Pin4Mode"
                << "Disable"
                << "-1"
                << "6/4"
                << "2:1/-1 3:1/1"
                << "UInt8 1 T_PD 5 0 | UInt8 1  3 0";
        QTest::newRow("ReadPin2 missing")
                << QByteArray("Pin4Mode=\"DIn\" ReadPin2=\"Y\"") << QByteArray("Pin4Mode=\"DIn\"") << "ReadPin2"
                << "N"
                << "0"
                << "6/4"
                << "1:4/3 2:1/-1 3:1/1" << Saved_Import;
        // The readers disagree on the default: the editor gives 1000 and the section gives 0.
        QTest::newRow("Event TimeOut missing")
                << QByteArray("Code=\"16912\" TimeOut=\"0\"") << QByteArray("Code=\"16912\"") << "Event TimeOut"
                << "1000"
                << "0"
                << "6/4" << full << Saved_Import;
        // The editor and the section take a missing Position as 0, but the import refuses the
        // whole file.
        QTest::newRow("Event Position missing") << QByteArray("Code=\"16912\" TimeOut=\"0\" Position=\"1\"")
                                                << QByteArray("Code=\"16912\" TimeOut=\"0\"") << "Event Position"
                                                << "0"
                                                << "0"
                                                << "6/4" << full << lacks.arg("Event", "Position");
        QTest::newRow("Event Mnemonic missing") << QByteArray(" Mnemonic=\"Hot\"") << QByteArray() << "Event Mnemonic"
                                                << "0"
                                                << "-"
                                                << "6/4" << full << Saved_Import;
        QTest::newRow("PD BitLength missing")
                << QByteArray("BitLength=\"8\" Gradient=\"0,5\"") << QByteArray("Gradient=\"0,5\"") << "PD BitLength"
                << "-"
                << "0"
                << "6/4" << full << lacks.arg("PD_Record", "BitLength");
        // An unreadable length becomes 1 in the section and 0 in the first import row; the other
        // rows are unchanged.
        QTest::newRow("PD BitLength x") << QByteArray("BitLength=\"8\" Gradient=\"0,5\"")
                                        << QByteArray("BitLength=\"x\" Gradient=\"0,5\"") << "PD BitLength"
                                        << "-"
                                        << "1"
                                        << "6/4" << full
                                        << QString(Saved_Import).replace("UInt8 1 T_PD 0 0", "UInt8 0 T_PD 0 0");
        // Missing and unreadable gradients differ in the section: 0 when missing, 1 for "x".
        QTest::newRow("PD Gradient missing") << QByteArray(" Gradient=\"0,5\"") << QByteArray() << "PD Gradient"
                                             << ""
                                             << "0"
                                             << "6/4" << full << Saved_Import;
        QTest::newRow("PD Gradient x") << QByteArray("Gradient=\"0,5\"") << QByteArray("Gradient=\"x\"")
                                       << "PD Gradient"
                                       << "x"
                                       << "1"
                                       << "6/4" << full << Saved_Import;
        QTest::newRow("Variable Time missing") << QByteArray(" Time=\"250\"") << QByteArray() << "Variable Time"
                                               << ""
                                               << "0"
                                               << "6/4" << full << Saved_Import;
        // For Time the section gives 1000 for "x" but 0 when the attribute is missing.
        QTest::newRow("Variable Time x") << QByteArray("Time=\"250\"") << QByteArray("Time=\"x\"") << "Variable Time"
                                         << "x"
                                         << "1000"
                                         << "6/4" << full << Saved_Import;
        QTest::newRow("Variable ReadTime missing")
                << QByteArray(" ReadTime=\"100\"") << QByteArray() << "Variable ReadTime"
                << ""
                << "0"
                << "6/4" << full << lacks.arg("Variable", "ReadTime");
        // Without its length the read-write variable no longer counts in GSDML, so port 1 goes
        // from 4/3 to 3/2.
        QTest::newRow("Variable Length missing")
                << QByteArray(" Length=\"16\" Access=\"Read Write\" ReadTime=\"100\"")
                << QByteArray(" Access=\"Read Write\" ReadTime=\"100\"") << "Variable Length"
                << "-"
                << "0"
                << "6/4"
                << "1:3/2 2:1/-1 3:1/1" << lacks.arg("Variable", "Length");
    }
    void readers_defaults()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, field);
        // Only the first occurrence of `from` is replaced, at the offset that indexOf found.
        QByteArray file = Saved();
        const int at = int(file.indexOf(from));
        QVERIFY(at >= 0);
        Write(file.replace(at, from.size(), to));
        // All five readers run on the same written file; Editor_Value and Section_Value each
        // rebuild their own state.
        QTEST(Editor_Value(field), "editor");
        QTEST(Section_Value(field), "section");
        QTEST(Sizing(), "sizing");
        QTEST(Gsdml(), "gsdml");
        QTEST(Import(), "import");
    }

    // The GSDML module counts an event by its position, one without a
    // position not at all (and not at byte 0).
    void gsdml_event_without_position()
    {
        // The file has one channel with an 8-bit record at position 3 and an enabled event that
        // has no Position attribute.
        Write("<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"rec.xml\" Pin4Mode=\"IO-Link\"/>"
              "<ProcessData><ProcessDataIn><PD_Record Position=\"3\" BitLength=\"8\"/></ProcessDataIn></ProcessData>"
              "<Events><Event Enable=\"True\" Code=\"6000\"/></Events></Channel></IO-Link_Channels></IO-Link>");
        // The record alone gives the one input byte; the event adds nothing, and there is no
        // output item.
        QCOMPARE(Gsdml(), QStringLiteral("1:1/-1"));
    }

    // A number the section's field cannot hold: the image build stops and
    // the GSDML writer writes nothing, both naming file, port, entry and
    // attribute; an older GSDML file stays whole.
    void numbers_beyond_their_fields_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("where"); // port, entry and attribute as the message names them
        // Must appear somewhere in the section's message. The GSDML refusal is checked only for
        // its opening text.
        QTest::addColumn<QString>("range");
        QTest::newRow("variable Position 70000")
                << QByteArray("Position=\"1\" Bit=\"0\" Time") << QByteArray("Position=\"70000\" Bit=\"0\" Time")
                << "#01, Variable 7: Position is 70000"
                << "(0 to 65535)";
        QTest::newRow("variable Position -1")
                << QByteArray("Position=\"1\" Bit=\"0\" Time") << QByteArray("Position=\"-1\" Bit=\"0\" Time")
                << "#01, Variable 7: Position is -1"
                << "(0 to 65535)";
        QTest::newRow("variable SubIndex 256")
                << QByteArray("Index=\"65\" SubIndex=\"\"") << QByteArray("Index=\"65\" SubIndex=\"256\"")
                << "#01, Variable 7: SubIndex is 256"
                << "(0 to 255)";
        // The accepted range covers both signed and unsigned 32-bit values, and 4294967296 is one
        // past its top.
        QTest::newRow("variable Value beyond 32 bits")
                << QByteArray("Value=\"300\"") << QByteArray("Value=\"4294967296\"")
                << "#01, Variable 7: Value is 4294967296"
                << "(-2147483648 to 4294967295)";
        // Octet values are a comma-separated list, and the item that is out of range (300) is the
        // one the message names.
        QTest::newRow("octet beyond a byte")
                << QByteArray("Value=\"300\"") << QByteArray("Value=\"1,300\"") << "#01, Variable 7: Value is 300"
                << "(-128 to 255)";
        QTest::newRow("event Code 65536")
                << QByteArray("Code=\"16912\"") << QByteArray("Code=\"65536\"") << "#01, Event 1: Code is 65536"
                << "(0 to 65535)";
        QTest::newRow("process data UnitCode -40000")
                << QByteArray("UnitCode=\"-1\"") << QByteArray("UnitCode=\"-40000\"")
                << "#01, ProcessDataIn/PD_Record 1: UnitCode is -40000"
                << "(-32768 to 65535)";
        // 2147483648 does not fit even a signed 32-bit int; the entry is port 2's IODD_File.
        QTest::newRow("pin 4 position beyond 16 bits")
                << QByteArray("Pin4Pos=\"4\"") << QByteArray("Pin4Pos=\"2147483648\"")
                << "#02, IODD_File: Pin4Pos is 2147483648"
                << "(0 to 65535)";
    }
    void numbers_beyond_their_fields()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, where);
        QFETCH(QString, range);
        QByteArray file = Saved();
        // Only for this row, the variable type is switched to OctetStringT so that Value is read
        // as a list of octets.
        if (QTest::currentDataTag() == QLatin1String("octet beyond a byte"))
            file.replace("VarType=\"UIntegerT\"/></Variables>", "VarType=\"OctetStringT\"/></Variables>");
        const int at = int(file.indexOf(from));
        QVERIFY(at >= 0);
        Write(file.replace(at, from.size(), to));
        // Both messages open with the native-separator path and the channel, followed by `where`.
        const QString head = QDir::toNativeSeparators(IOLink_SetAccess_File) + QStringLiteral(", IO-Link channel ");
        try {
            // The build has to throw; reaching QFAIL means the number was accepted.
            Section();
            QFAIL("the section took the file");
        } catch (const Image_Build_Error &e) {
            QVERIFY2(e.message().startsWith(head + where) && e.message().contains(range), qPrintable(e.message()));
        }
        const QString out = p_->path() + QStringLiteral("/P/gsdml.xml");
        // Known older content is written first, so the final comparison proves that the failing
        // writer left the file untouched.
        QVERIFY(Write_Test_File(out, "older"));
        QString why;
        QVERIFY(!Write_GSDML_File(out, &why));
        QVERIFY2(why.startsWith(head + where), qPrintable(why));
        QCOMPARE(Read_Test_File(out), QByteArray("older"));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestIOLinkSetAccessFile)
#include "tst_iolink_setaccess_file.moc"
