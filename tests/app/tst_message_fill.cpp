// The refusals of the rule files, the image sections and the description
// writers name the configuration's files and the user's own texts. A
// configuration folder named "Line%1%2%3" and names holding "%2" must come
// out of every message as they went in: a message is filled in one pass, so
// no later field lands in a place sequence of an earlier one.
#include <QDir>
#include <QTest>

#include "app/configurations.h"
#include "common/description_file.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "image/section.h"
#include "iolink/iodd_reader.h"
#include "iolink/iolink_image.h"
#include "rules_can/can_section.h"
#include "rules_can/canopen_section.h"
#include "rules_can/eds_file.h"
#include "rules_can/pgn_section.h"
#include "rules_fieldbus/bacnet_section.h"
#include "rules_fieldbus/ede_file.h"
#include "rules_fieldbus/gsdml_file.h"
#include "rules_iiot/esi_file.h"
#include "rules_iiot/ethercat_section.h"
#include "rules_iiot/mib_file.h"
#include "rules_iiot/mqtt_section.h"
#include "rules_iiot/snmp_section.h"
#include "support/test_env.h"
#include "support/test_files.h"
#include "update/update_run.h"

#include <functional>
#include <memory>

namespace {

// The configuration folder of every case. Its place sequences %1, %2 and %3 stay in the message
// only if no later field is filled into text that holds the folder, so finding the folder
// unchanged in a refusal shows the message was filled in one pass.
const QString Folder = QStringLiteral("Line%1%2%3");

// An enabled read row of SNMP_Trap.xml as its editor writes it, with these
// community name and description.
QByteArray SNMP_Row(const QByteArray &community, const QByteArray &description)
{
    // Only Community_Name and Description come from the caller. The rest is one constant enabled
    // row, so a case changes just these two fields.
    return "<row Enable=\"Y\" Community_Name=\"" + community
           + "\" Type=\"Int\" On_Change=\"N\" On_Command=\"N\" On_Timer=\"N\" Time=\"\" Position=\"0\" Bit=\"0\" "
             "NumBits=\"8\" Description=\""
           + description + "\" IP_Address=\"192.168.1.125\" Conversion=\"None\" Mnemonic=\"\"/>";
}

QByteArray SNMP_File(const QByteArray &read_rows)
{
    // The write list stays empty and the version comment follows the root element, so the rows
    // passed in are the only read rows of the file.
    return "<SNMP_Trap><SNMP_Trap_Read>" + read_rows
           + "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap><!--SW_VERSION = 1.000-->";
}

QByteArray EtherCAT_Variable(const QByteArray &type, const QByteArray &length)
{
    // Name and InitValue stay empty. Each call makes one variable whose Type and Length the case
    // picks, such as the type "t%2x" or 257 one-bit Bool rows.
    return "<row Enable=\"Y\" Type=\"" + type + "\" Length=\"" + length
           + "\" Name=\"\" InitValue=\"\" Position=\"0\" BitStart=\"0\" Group=\"\" Mnemonic=\"\"/>";
}

QByteArray EtherCAT_File(const QByteArray &s2m)
{
    // The master-to-slave list is empty, so every variable a case adds is a slave-to-master one.
    return "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" + s2m
           + "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></EtherCAT_Slave>"
             "<!--SW_VERSION = 1.006-->";
}

QByteArray BACnet_Object(const QByteArray &length, const QByteArray &mnemonic)
{
    // Length and Mnemonic come from the case. The cases pass "300" to get a refused object row,
    // and two rows with the mnemonic "n%2m" to get two objects of one name.
    return "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"8\" Bit=\"0\" Length=\"" + length
           + "\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"" + mnemonic + "\"/>";
}

QByteArray BACnet_File(const QByteArray &rows)
{
    // Rows go only into the read list; the write list is empty.
    return "<BACnet_to_Modbus><BACnet_in_Read>" + rows + "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>";
}

// IOLink_SetAccess.xml with one IO-Link channel holding one parameter.
QByteArray IOLink_File(const QByteArray &index, const QByteArray &length)
{
    // The channel names dev.xml, the same file the IO-Link cases write under IODD/. The case
    // supplies Index and Length: "i%2x" and the 16-bit-exceeding "70000".
    return "<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\" TimeOut=\"3\"/>"
           "<Variables><Variable Enable=\"True\" Index=\""
           + index + "\" SubIndex=\"0\" Value=\"1\" VarType=\"UIntegerT\" Length=\"" + length
           + "\" Access=\"Read Write\" Position=\"0\" Bit=\"0\" ReadPos=\"0\" ReadBit=\"0\"/></Variables>"
             "</Channel></IO-Link_Channels></IO-Link>";
}

// The message of the Image_Build_Error a reading throws, empty when it reads.
template <typename F> QString Build_Refusal(F read)
{
    // Only Image_Build_Error is caught, so any other exception leaves the test function. A read
    // that throws nothing gives the empty string, which refusals_keep_names fails as "no refusal".
    try {
        read();
    } catch (const Image_Build_Error &e) {
        return e.message();
    }
    return QString();
}

// The refusal of an image section's Read.
QString Section_Refusal(std::unique_ptr<TImageSection> section)
{
    // The lambda captures the unique_ptr by reference. The section stays owned by this function's
    // parameter and is destroyed when this function returns, after the read.
    return Build_Refusal([&section] {
        // The section is cleared and then read from the files the case has just written into the
        // configuration folder.
        section->Clear();
        section->Read();
    });
}

// The refusal of a description writer, empty when it writes.
QString Writer_Refusal(const TDescription_File_Writer &writer, const QString &target)
{
    // why is used only when Write returns false. A successful write gives the empty string
    // whatever why holds.
    QString why;
    return writer.Write(target, &why) ? QString() : why;
}

// One row of the data-driven test. It holds the files to put in the folder, how to bring about the
// refusal, and what the refusal must contain.
struct TCase {
    const char *name;
    QList<QPair<QString, QByteArray>> files; // project files (names in the configuration folder)
    // Receives the output path "description%2". Only the description-writer cases use it; the
    // rule-file and reader cases ignore it.
    std::function<QString(const QString &target)> refusal;
    // Relative to the configuration folder. The test joins it to Project_Path and converts it to
    // native separators before searching the message.
    QString file;  // the configuration's file (or another path in it) the message names; empty: none
    // Searched as a plain substring, so it includes the quotes when the message is expected to
    // quote the text, such as "\"temp\"".
    QString typed; // the user's text the message quotes; empty: none
};

QList<TCase> Cases()
{
    // A case's position in this list is its row index. Cases() is built again in both the data
    // function and the test, so the list must come out in the same order each time.
    return {
            // Rule files, through their image sections.
            {"SNMP description too long",
             {{"SNMP_Trap.xml", SNMP_File(SNMP_Row("Public", "d%2 is far too long"))}},
             [](const QString &) { return Build_Refusal(Read_SNMP_Trap); },
             "SNMP_Trap.xml",
             "d%2 is far too long"},
            {"SNMP community name too long",
             {{"SNMP_Trap.xml", SNMP_File(SNMP_Row("Public%2Public%2Public", ""))}},
             [](const QString &) { return Build_Refusal(Read_SNMP_Trap); },
             "SNMP_Trap.xml",
             {}},
            {"SNMP character beyond a byte",
             {{"SNMP_Trap.xml", SNMP_File(SNMP_Row("Public", "d%2\xce\xa9"))}},
             [](const QString &) { return Build_Refusal(Read_SNMP_Trap); },
             "SNMP_Trap.xml",
             {}},
            {"MQTT Dimension beyond 16 bits",
             {{"MQTT_Set_Topic.xml",
               "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"t%2\" Retained=\"N\" QoS=\"0\" Mnemonic=\"\" "
               "DataType=\"String\" Dimension=\"65536\" Position=\"0\"/></MQTT_Publish></MQTT_Set_Topic>"}},
             [](const QString &) { return Build_Refusal(Read_MQTT_Set_Topic); },
             "MQTT_Set_Topic.xml",
             {}},
            // The CAN family names its files without their folder: a typed
            // value is what a later field could rewrite.
            {"CANopen SDO with an Index that is no number",
             {{"SDO_Server_CANopen.xml",
               "<SDO_Server_CANopen><SDO_Read><row Index=\"i%2x\" SubIndex=\"1\" NByte=\"1\" Address_B1=\"3\"/>"
               "</SDO_Read><SDO_Write/></SDO_Server_CANopen>"}},
             [](const QString &) { return Section_Refusal(std::make_unique<TCANopen_Section>()); },
             {},
             "\"i%2x\""},
            {"EtherCAT variables over the table",
             {{"EtherCAT_Slave.xml", EtherCAT_File(EtherCAT_Variable("Bool", "1").repeated(257))}},
             [](const QString &) { return Section_Refusal(std::make_unique<TEtherCAT_Section>()); },
             "EtherCAT_Slave.xml",
             {}},
            {"EtherCAT groups over the table",
             {{"EtherCAT_Slave_Group.xml",
               "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>"
                       + QByteArray("<row Group_Name=\"g%2\" Num_Variables=\"1\" Mnemonic=\"\"/>").repeated(17)
                       + "</Slave_to_Master><Master_to_Slave/></PROFINET_Master_to_Modbus_TCP_Master>"}},
             [](const QString &) { return Section_Refusal(std::make_unique<TEtherCAT_Section>()); },
             "EtherCAT_Slave_Group.xml",
             {}},
            // "Error row n" and the check's text after the file's name, as
            // the rule editors show a row's failure.
            {"BACnet object row refused",
             {{"BACnet_Slave_SetAccess.xml", BACnet_File(BACnet_Object("300", "m%2"))}},
             [](const QString &) { return Section_Refusal(std::make_unique<TBACnet_Objects_Section>()); },
             "BACnet_Slave_SetAccess.xml",
             {}},
            {"IO-Link parameter length beyond 16 bits",
             {{"IOLink_SetAccess.xml", IOLink_File("i%2x", "70000")}, {"IODD/dev.xml", "<IODevice/>"}},
             [](const QString &) { return Section_Refusal(std::make_unique<TIOLink_Section>()); },
             {},
             "i%2x"},

            // Description writers.
            {"MIB, two equal descriptions",
             {{"SNMP_Trap.xml", SNMP_File(SNMP_Row("Public", "temp") + SNMP_Row("Public", "temp"))}},
             [](const QString &target) { return Writer_Refusal(MIB_File_Writer(), target); },
             "SNMP_Trap.xml",
             "\"temp\""},
            {"MIB, more variables than the module takes",
             {},
             [](const QString &target) {
                 // One description more than MIB_Max_Variables, set directly in the global list
                 // instead of through a file. No file is written, yet the refusal must still name
                 // SNMP_Trap.xml inside the folder.
                 SNMP_Read_Descriptions = QStringList(MIB_Max_Variables + 1, QStringLiteral("v"));
                 QString why;
                 // The return value is not used. Only the text written into why counts, and it
                 // must not be empty.
                 Write_MIB_File(target, &why);
                 // The global list is emptied again so later cases do not see these descriptions.
                 SNMP_Read_Descriptions.clear();
                 return why;
             },
             "SNMP_Trap.xml",
             {}},
            {"ESI, a type it cannot describe",
             {{"EtherCAT_Slave.xml", EtherCAT_File(EtherCAT_Variable("t%2x", "1"))}},
             [](const QString &target) { return Writer_Refusal(ESI_File_Writer(), target); },
             "EtherCAT_Slave.xml",
             "\"t%2x\""},
            {"EDE, two objects of one name",
             {{"BACnet_Slave_SetAccess.xml", BACnet_File(BACnet_Object("4", "n%2m") + BACnet_Object("4", "n%2m"))}},
             [](const QString &target) { return Writer_Refusal(EDE_File_Writer(), target); },
             "BACnet_Slave_SetAccess.xml",
             "\"n%2m\""},
            {"GSDML, IO-Link parameter length beyond 16 bits",
             {{"IOLink_SetAccess.xml", IOLink_File("i%2x", "70000")}, {"IODD/dev.xml", "<IODevice/>"}},
             [](const QString &target) { return Writer_Refusal(GSDML_File_Writer(), target); },
             {},
             "i%2x"},
            {"GSDML, ParGen.xml not well-formed",
             {{"ParGen.xml", "<Par_Gen><open></Par_Gen>"}},
             [](const QString &target) { return Writer_Refusal(GSDML_File_Writer(), target); },
             "ParGen.xml",
             {}},

            // Other readers of files in the configuration folder.
            {"IODD not well-formed",
             {{"IODD/dev.xml", "<IODevice><open></IODevice>"}},
             [](const QString &) {
                 try {
                     TIODD iodd;
                     // The file is decoded from its path inside the folder "Line%1%2%3", so the
                     // EIODDError message has to carry that path intact.
                     iodd.Decode_IODD(Path_Join(Project_Path, QStringLiteral("IODD/dev.xml")), false, false);
                 } catch (const EIODDError &e) {
                     // Only EIODDError is caught, and its Message is the refusal. A decode that
                     // succeeds gives the empty string.
                     return e.Message;
                 }
                 return QString();
             },
             "IODD/dev.xml",
             {}},
            {"updater ended with an error",
             {},
             [](const QString &) {
                 // No updater is started. A Failed result with exit code 3 and a program path
                 // inside the folder is built by hand, and only the text of its message is
                 // checked.
                 TUpdate_Run_Result r;
                 r.status = TUpdate_Run_Result::Failed;
                 r.exit_code = 3;
                 r.program = Path_Join(Project_Path, QStringLiteral("updater"));
                 // The message must contain the program's full path, so "updater" is the expected
                 // file of this case.
                 return Update_Run_Message(r).text;
             },
             "updater",
             {}},
    };
}

} // namespace

// init and cleanup run around each data row, so every case gets a new program folder, output
// folder and configuration.
class TestMessageFill : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;
    // A separate temporary folder outside the configuration for the writers' target. Its file must
    // still be missing after the refusal.
    std::unique_ptr<QTemporaryDir> out;

private slots:
    // The texts are loaded once for all rows, since the refusals are built from them.
    void initTestCase() { Load_Default_Texts(); }
    void init()
    {
        // Edition 16 is set before the configuration is made, for every case.
        Device_Type = 16;
        dir = std::make_unique<TempProgramDir>();
        out = std::make_unique<QTemporaryDir>();
        // The program folder exists before this call, so Line%1%2%3 is created inside it. A result
        // of 0 is required before Init_Parameters runs.
        QCOMPARE(Create_Project(Folder), 0);
        Init_Parameters();
    }
    void cleanup()
    {
        // The configuration globals are reset first. Then out and dir are deleted, in that order.
        Project_Path.clear();
        Project_Name.clear();
        Set_Files();
        out.reset();
        dir.reset();
    }

    void refusals_keep_names_data()
    {
        // Each row carries only an index. The test rebuilds Cases() and picks its case by that
        // index.
        QTest::addColumn<int>("index");
        const QList<TCase> cases = Cases();
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(cases.at(i).name) << i;
    }

    // Each refusal names the file in the folder "Line%1%2%3" and quotes the
    // user's text as they are.
    void refusals_keep_names()
    {
        QFETCH(int, index);
        const TCase c = Cases().at(index);
        // If the configuration did not end in Line%1%2%3, the path checks below would not test the
        // place sequences at all.
        QVERIFY(Project_Path.endsWith(Folder));
        for (const auto &[name, bytes] : c.files) {
            const QString path = Path_Join(Project_Path, name);
            // Creates the subfolders a name needs, such as IODD for "IODD/dev.xml".
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QVERIFY(Write_Test_File(path, bytes));
        }
        // The target name also holds a place sequence.
        const QString target = out->filePath(QStringLiteral("description%2"));
        const QString message = c.refusal(target);
        QVERIFY2(!message.isEmpty(), "no refusal");
        // Cases with an empty file skip this check. The CAN family, for example, names its file
        // without the folder.
        if (!c.file.isEmpty())
            QVERIFY2(message.contains(QDir::toNativeSeparators(Path_Join(Project_Path, c.file))), qPrintable(message));
        if (!c.typed.isEmpty())
            QVERIFY2(message.contains(c.typed), qPrintable(message));
        // No case may leave the target behind, whether it is a writer that refused or a reader
        // that never touches it.
        QVERIFY(!QFileInfo::exists(target));
    }
};

QTEST_GUILESS_MAIN(TestMessageFill)
#include "tst_message_fill.moc"
