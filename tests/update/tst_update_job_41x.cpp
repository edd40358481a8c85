// The update job of the IO-Link master family: golden files, the table of
// model x protocol x IIoT x option, the configuration read from ParGen.xml,
// and the bank files the job names against those the last build wrote.
#include "update/update_job_41x.h"
#include "update/bank_builders.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "support/test_env.h"
#include "job_test_helpers.h"
#include "support/test_files.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

namespace {

// Names of the files of the three lists, root first.
QStringList all_files(const QDomElement &r)
{
    // Gathers the file names of the root, STM32 and IMXRT operation lists, in that order, into one
    // list. Each entry from ops_of has the form "name|address|flag", and section 0 keeps only the
    // name, so "bank1_STM32.bin|0x08020800|0" becomes "bank1_STM32.bin".
    QStringList out;
    for (const QDomElement &p : {r, r.firstChildElement("STM32"), r.firstChildElement("IMXRT")})
        for (const QString &op : ops_of(p))
            out << op.section(QLatin1Char('|'), 0, 0);
    return out;
}

// Builds a minimal ParGen.xml with one element each for device, fieldbus and IIoT. A null pointer
// leaves that element out, which lets the tests check that a missing element reads as 0.
QByteArray pargen(const char *model, const char *fieldbus, const char *iiot)
{
    QByteArray x = "<Par_Gen>";
    if (model)
        x += QByteArray("<Select_Device_Select_Device>") + model + "</Select_Device_Select_Device>";
    if (fieldbus)
        x += QByteArray("<Select_Protocol_Select_Protocol>") + fieldbus + "</Select_Protocol_Select_Protocol>";
    if (iiot)
        x += QByteArray("<Select_IIoT_Protocol_Select_IIoT_Protocol>") + iiot
             + "</Select_IIoT_Protocol_Select_IIoT_Protocol>";
    // The SW_VERSION comment comes after the closing root tag, so the file is still one
    // well-formed document with a trailing comment.
    return x + "</Par_Gen>\n<!--SW_VERSION = 1.000-->\n";
}

// The configuration_from_pargen rows show that a fieldbus text reads as its position plus one
// (Modbus TCP Slave gives 3, EtherCAT Slave gives 4), with 0 meaning no protocol.
const QStringList fieldbus_texts = {"PROFINET Slave", "EtherNet/IP Slave", "Modbus TCP Slave", "EtherCAT Slave"};
// An IIoT text reads as its position here: None is 0, MQTT is 1 and OPC UA Server is 3.
const QStringList iiot_texts = {"None", "MQTT", "OPC UA Client", "OPC UA Server"};

} // namespace

// Each test slot gets a fresh TempProgramDir from init() and drops it in cleanup(), so no file
// written by one test is seen by the next.
class TestUpdateJob41X : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramDir> dir;

    // Returns an empty string when the job file is missing or unreadable, so a comparison against
    // "old job" also fails if the file was deleted.
    QString job_text()
    {
        QFile f(Update_Job_Path());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    // A fixed web host makes the Title element predictable, and the default texts are loaded so
    // that LT(5481) resolves in the error-message checks.
    void initTestCase()
    {
        Maker_Web_Host = QStringLiteral("www.brivak.example");
        Load_Default_Texts();
    }
    void init()
    {
        // The project paths below depend on Projects_Path, so the directory is created first;
        // no_pargen expects the bank paths to resolve under /opt/cfg/PROJECTS/P1.
        dir = std::make_unique<TempProgramDir>();
        Project_Name = QStringLiteral("P1");
        Project_Path = Projects_Path + QStringLiteral("/P1");
        // The bin folder is where the job looks for the bank files it names.
        QDir().mkpath(Project_Path + QStringLiteral("/bin"));
        ParGen_File = Project_Path + QStringLiteral("/ParGen.xml");
        IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
        // 10000 is the edition most tests use; private_label_edition and configuration_from_pargen
        // also try 11000 and 16.
        Device_Type = 10000;
    }
    void cleanup() { dir.reset(); }

    // The whole job, byte for byte, from the configuration's ParGen.xml.
    void golden_data()
    {
        // In the row names, option 0 means firmware plus configuration and option 2 means
        // configuration only; the table rows show that option 1 means firmware only.
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("golden");
        QTest::newRow("QB41X4EB EtherCAT MQTT, firmware+configuration")
                << pargen("QB41X4EB", "EtherCAT Slave", "MQTT") << 0 << "job41x_4EB_ethercat_mqtt.xml";
        QTest::newRow("QB41X8MK PROFINET, configuration")
                << pargen("QB41X8MK", "PROFINET Slave", "None") << 2 << "job41x_8MK_profinet_config.xml";
    }
    // Writes ParGen.xml, writes the job through the same path a user would, and compares the
    // result with the golden file stored beside this source file.
    void golden()
    {
        QFETCH(QByteArray, conf);
        QFETCH(int, option);
        QFETCH(QString, golden);
        QVERIFY(Write_Test_File(ParGen_File, conf));
        TUpdate_Job_Input in = input(10000, option);
        QString why;
        QVERIFY2(Write_Update_Job_41X(Update_Job_Path(), in, &why), qPrintable(why));
        QFile f(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/golden/") + golden);
        // With REGENERATE_GOLDEN set, the new job first overwrites the golden file, so the
        // comparison that follows passes and the file is refreshed. The comma operator keeps the
        // write and the close under the single if.
        if (qEnvironmentVariableIsSet("REGENERATE_GOLDEN") && f.open(QIODevice::WriteOnly))
            f.write(job_text().toUtf8()), f.close();
        // The golden file is reopened read-only, and its name is printed if it cannot be opened.
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        QCOMPARE(job_text(), QString::fromUtf8(f.readAll()));
    }

    // The cases of the golden files, element by element.
    void golden_cases_in_detail()
    {
        // {7, 4, 1} is the first golden row: model 7 (QB41X4EB), fieldbus 4 (EtherCAT) and IIoT 1
        // (MQTT) with option 0. That gives the E image, the web files and banks 1 to 4, and only
        // the last entry carries flag 1.
        const QDomElement a = Xml_Root(Compile_Update_Job_41X(input(10000, 0), {7, 4, 1}));
        QCOMPARE(a.firstChildElement("Protections").firstChildElement("Protection").text(), QStringLiteral("0x52F"));
        QCOMPARE(ops_of(a),
                 QStringList({"Sim41XxEx.sim|0x8000|0", "web_files_io_link.bin|0xC0000|0", "bank1.bin|0x07000|0",
                              "bank2.bin|0x80000|0", "bank3.bin|0xA0000|0", "bank4.bin|0xB0000|1"}));
        QCOMPARE(ops_of(a.firstChildElement("STM32")),
                 QStringList({"Sim41XxEx_STM32.sim|0x08040000|0", "web_files_io_link_stm32.bin|0x081C0000|0",
                              "bank1_STM32.bin|0x08020800|0", "bank2_STM32.bin|0x080E0000|0",
                              "bank3_STM32.bin|0x08100000|0", "bank4_STM32.bin|0x08120000|1"}));
        QCOMPARE(ops_of(a.firstChildElement("IMXRT")),
                 QStringList({"Sim41XxEx_IMXRT.sim|0x70040000|0", "web_files_io_link_imxrt.bin|0x703C0000|0",
                              "bank1_IMXRT.bin|0x70030800|0", "bank2_IMXRT.bin|0x70240000|0",
                              "bank3_IMXRT.bin|0x70260000|0", "bank4_IMXRT.bin|0x70280000|1"}));

        // {0, 1, 0} with option 2 is the second golden row (8MK, PROFINET, no IIoT). Only banks 1
        // and 2 remain, and bank2 is last, so it carries flag 1.
        const QDomElement b = Xml_Root(Compile_Update_Job_41X(input(10000, 2), {0, 1, 0}));
        QCOMPARE(b.firstChildElement("Protections").firstChildElement("Protection").text(), QStringLiteral("0x52C"));
        QCOMPARE(ops_of(b), QStringList({"bank1.bin|0x07000|0", "bank2.bin|0x80000|1"}));
        QCOMPARE(ops_of(b.firstChildElement("STM32")),
                 QStringList({"bank1_STM32.bin|0x08020800|0", "bank2_STM32.bin|0x080E0000|1"}));
        QCOMPARE(ops_of(b.firstChildElement("IMXRT")),
                 QStringList({"bank1_IMXRT.bin|0x70030800|0", "bank2_IMXRT.bin|0x70240000|1"}));
    }

    void root_elements_and_operation_fields()
    {
        const QDomElement r = Xml_Root(Compile_Update_Job_41X(input(10000, 0), {5, 4, 3}));
        // Child order is checked as well as presence, because the golden comparison is byte for
        // byte.
        QCOMPARE(Child_Names(r),
                 QStringList({"Version", "Title", "IP_Address_Dev", "Application_Port", "Boot_Port", "Boot_Port_Sec",
                              "Address_Protection", "Protections", "Operations", "STM32", "IMXRT"}));
        QCOMPARE(r.firstChildElement("Version").text(), QStringLiteral("1000"));
        QCOMPARE(r.firstChildElement("Title").text(), QStringLiteral("www.brivak.example - QS41X Ethernet Update"));
        QCOMPARE(r.firstChildElement("IP_Address_Dev").text(), QStringLiteral("192.168.2.205"));
        QCOMPARE(r.firstChildElement("Application_Port").text(), QStringLiteral("5000"));
        QCOMPARE(r.firstChildElement("Boot_Port").text(), QStringLiteral("2008"));
        QCOMPARE(r.firstChildElement("Boot_Port_Sec").text(), QStringLiteral("2007"));
        QCOMPARE(r.firstChildElement("Address_Protection").text(), QStringLiteral("0x07800"));
        QCOMPARE(Child_Names(r.firstChildElement("STM32")), QStringList({"Address_Protection", "Operations"}));
        QCOMPARE(r.firstChildElement("STM32").firstChildElement("Address_Protection").text(),
                 QStringLiteral("0x08020000"));
        QCOMPARE(r.firstChildElement("IMXRT").firstChildElement("Address_Protection").text(),
                 QStringLiteral("0x70030000"));
        // Every operation: 20 children, boot ports, command 0x02, the
        // standard internal-data group; the firmware alone writes the CSS.
        int n = 0;
        // i counts the operations within one list and resets for each of the three lists; n counts
        // them across all three lists.
        for (const QDomElement &p : {r, r.firstChildElement("STM32"), r.firstChildElement("IMXRT")}) {
            const QDomElement ops = p.firstChildElement("Operations");
            int i = 0;
            for (QDomElement o = ops.firstChildElement(); !o.isNull(); o = o.nextSiblingElement(), ++i, ++n) {
                QCOMPARE(Child_Names(o).size(), 20);
                QCOMPARE(o.firstChildElement("Ope_Port").text(), QStringLiteral("2008"));
                QCOMPARE(o.firstChildElement("Ope_Port_Sec").text(), QStringLiteral("2007"));
                QCOMPARE(o.firstChildElement("Ope_Command_CSS").text(), QStringLiteral("0x02"));
                QCOMPARE(o.firstChildElement("Ope_WID_Address").text(), QStringLiteral("0x07810"));
                QCOMPARE(o.firstChildElement("Ope_WID_Data").text(), QStringLiteral("0x00, 0x00, 0x00, 0x01"));
                // Only the first operation of each list writes the CSS.
                QCOMPARE(o.firstChildElement("Ope_Write_CSS").text(),
                         i == 0 ? QStringLiteral("1") : QStringLiteral("0"));
                // The first two operations (image and web files under option 0) have bank type 1,
                // and every bank file has type 2.
                QCOMPARE(o.firstChildElement("Ope_Bank_Type").text(),
                         i < 2 ? QStringLiteral("1") : QStringLiteral("2"));
                const QString css = o.firstChildElement("Ope_Address_CSS").text();
                // Only operations after the first are checked against 0x07A00. The first
                // operation's CSS address differs per list and is checked separately below for
                // STM32 and IMXRT.
                if (i > 0)
                    QCOMPARE(css, QStringLiteral("0x07A00"));
            }
        }
        // {5, 4, 3} with option 0 gives the image, the web files, banks 1 and 2, bank3 for
        // EtherCAT and bank4 for OPC UA Server. That is 6 operations per list, 18 in all.
        QCOMPARE(n, 3 * 6);
        QCOMPARE(r.firstChildElement("STM32")
                         .firstChildElement("Operations")
                         .firstChildElement()
                         .firstChildElement("Ope_Address_CSS")
                         .text(),
                 QStringLiteral("0x08020200"));
        QCOMPARE(r.firstChildElement("IMXRT")
                         .firstChildElement("Operations")
                         .firstChildElement()
                         .firstChildElement("Ope_Address_CSS")
                         .text(),
                 QStringLiteral("0x70030200"));
        QCOMPARE(ops_of(r.firstChildElement("IMXRT")).first(), QStringLiteral("Sim41XxEx_IMXRT.sim|0x70040000|0"));
    }

    void read_back_flag()
    {
        // The third argument of input() sets read-back. With {0, 4, 1} each list holds 6
        // operations, so all 18 carry the flag when it is on and none when it is off.
        for (bool rb : {true, false}) {
            const QByteArray xml = Compile_Update_Job_41X(input(10000, 0, rb), {0, 4, 1});
            QCOMPARE(xml.count("<Ope_Read_Back>1</Ope_Read_Back>"), rb ? 18 : 0);
            QCOMPARE(xml.count("<Ope_Read_Back>0</Ope_Read_Back>"), rb ? 0 : 18);
        }
    }

    // Model x protocol x IIoT x option: device-kind code, image letter and
    // the files of the root list (the STM32 and IMXRT lists follow it).
    void table_data()
    {
        // The rows show the code following the model in pairs: models 0–1 give 0x52C, 2–3 give
        // 0x52D, 4–5 give 0x52E and 6–7 give 0x52F. Unknown model 9 falls back to 0x52C.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("fieldbus");
        QTest::addColumn<int>("iiot");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("files");
        // In these rows the E image appears only for models 4 to 7 with fieldbus 4. Row 222 (model
        // 7 with PROFINET) still uses the M image.
        const QString m = "Sim41XxMx.sim", e = "Sim41XxEx.sim", w = "web_files_io_link.bin";
        QTest::newRow("8MK PROFINET none all")
                << 0 << 1 << 0 << 0 << "0x52C" << QStringList{m, w, "bank1.bin", "bank2.bin"};
        QTest::newRow("8MB EtherNet/IP MQTT all")
                << 1 << 2 << 1 << 0 << "0x52C" << QStringList{m, w, "bank1.bin", "bank2.bin", "bank4.bin"};
        QTest::newRow("4MK Modbus TCP OPC UA client config")
                << 2 << 3 << 2 << 2 << "0x52D" << QStringList{"bank1.bin", "bank2.bin", "bank4.bin"};
        QTest::newRow("4MB EtherCAT none config")
                << 3 << 4 << 0 << 2 << "0x52D" << QStringList{"bank1.bin", "bank2.bin", "bank3.bin"};
        // Worked row: model 4 gives 0x52E, fieldbus 4 gives the E image plus bank3, IIoT 3 adds
        // bank4, and option 0 keeps all six files.
        QTest::newRow("8EK EtherCAT OPC UA server all")
                << 4 << 4 << 3 << 0 << "0x52E" << QStringList{e, w, "bank1.bin", "bank2.bin", "bank3.bin", "bank4.bin"};
        QTest::newRow("8EB OPC UA server, no EtherCAT, config")
                << 5 << 1 << 3 << 2 << "0x52E" << QStringList{"bank1.bin", "bank2.bin", "bank4.bin"};
        QTest::newRow("4EK EtherCAT MQTT firmware") << 6 << 4 << 1 << 1 << "0x52F" << QStringList{e, w};
        QTest::newRow("4EB PROFINET MQTT firmware") << 7 << 1 << 1 << 1 << "0x52F" << QStringList{m, w};
        QTest::newRow("no protocol firmware") << 0 << 0 << 0 << 1 << "0x52C" << QStringList{m, w};
        QTest::newRow("unknown model index") << 9 << 0 << 0 << 2 << "0x52C" << QStringList{"bank1.bin", "bank2.bin"};
        // Option 3 yields an empty list in every processor; the Protection code still follows the
        // model.
        QTest::newRow("option out of range") << 7 << 4 << 1 << 3 << "0x52F" << QStringList{};
    }
    void table()
    {
        QFETCH(int, model);
        QFETCH(int, fieldbus);
        QFETCH(int, iiot);
        QFETCH(int, option);
        QFETCH(QString, code);
        QFETCH(QStringList, files);
        const QDomElement r = Xml_Root(Compile_Update_Job_41X(input(10000, option), {model, fieldbus, iiot}));
        QCOMPARE(r.firstChildElement("Protections").firstChildElement("Protection").text(), code);
        // The same name extraction as all_files, applied to one list.
        auto names = [](const QDomElement &p) {
            QStringList out;
            for (const QString &op : ops_of(p))
                out << op.section(QLatin1Char('|'), 0, 0);
            return out;
        };
        QCOMPARE(names(r), files);
        for (const char *proc : {"STM32", "IMXRT"}) {
            QStringList expect;
            for (const QString &f : files) {
                // The web file gets the lower-case processor name ("web_files_io_link_stm32.bin").
                // Every other file gets "_" plus the upper-case name before its extension, so
                // "bank3.bin" becomes "bank3_STM32.bin".
                if (f.startsWith(QLatin1String("web_files")))
                    expect << QStringLiteral("web_files_io_link_%1.bin").arg(QString::fromLatin1(proc).toLower());
                else
                    expect << f.section(QLatin1Char('.'), 0, 0) + QLatin1Char('_') + QLatin1String(proc)
                                      + QLatin1Char('.') + f.section(QLatin1Char('.'), 1);
            }
            QCOMPARE(names(r.firstChildElement(QLatin1String(proc))), expect);
        }
        // Only the last operation of each list starts the application.
        for (const QDomElement &p : {r, r.firstChildElement("STM32"), r.firstChildElement("IMXRT")}) {
            const QStringList ops = ops_of(p);
            for (int i = 0; i < ops.size(); ++i)
                QCOMPARE(ops[i].endsWith(QLatin1String("|1")), i == ops.size() - 1);
        }
    }

    // Edition 11000: its own title, everything else as edition 10000.
    void private_label_edition()
    {
        const TMaster_Configuration conf{6, 4, 2};
        const QByteArray a = Compile_Update_Job_41X(input(10000, 0), conf);
        const QByteArray b = Compile_Update_Job_41X(input(11000, 0), conf);
        // Edition 11000 has its own Title text.
        QCOMPARE(Xml_Root(b).firstChildElement("Title").text(), QStringLiteral("Kelmor - P-NOVA Ethernet Update"));
        QByteArray a2 = a;
        a2.replace("www.brivak.example - QS41X Ethernet Update", "Kelmor - P-NOVA Ethernet Update");
        // Replacing only the title in the edition-10000 job must give the edition-11000 job byte
        // for byte, so the edition may change nothing else.
        QCOMPARE(b, a2);
    }

    // The configuration as read from ParGen.xml; what is missing counts as 0.
    void configuration_from_pargen_data()
    {
        QTest::addColumn<int>("dt");
        // An empty conf writes no ParGen.xml, so the row tests the case where the file is missing.
        QTest::addColumn<QByteArray>("conf"); // empty: no file
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("protocol");
        QTest::addColumn<int>("iiot");
        QTest::newRow("all three") << 10000 << pargen("QB41X4EB", "EtherCAT Slave", "OPC UA Server") << 7 << 4 << 3;
        // Under edition 11000 a model text of its own reads as index 5.
        QTest::newRow("private label model")
                << 11000 << pargen("VTQ-8E-52S", "Modbus TCP Slave", "MQTT") << 5 << 3 << 1;
        QTest::newRow("missing elements") << 10000 << pargen(nullptr, nullptr, nullptr) << 0 << 0 << 0;
        // Texts the table does not know read as 0, just like missing elements.
        QTest::newRow("unknown texts") << 10000 << pargen("QB99", "CAN", "Foo") << 0 << 0 << 0;
        // The caller's -1 values survive, so with no file the function leaves the outputs alone
        // and still returns true.
        QTest::newRow("no file keeps the caller's values") << 10000 << QByteArray() << -1 << -1 << -1;
        // Edition 16 also leaves the outputs untouched, even with a valid file.
        QTest::newRow("another edition keeps them")
                << 16 << pargen("QB41X4EB", "EtherCAT Slave", "MQTT") << -1 << -1 << -1;
    }
    void configuration_from_pargen()
    {
        QFETCH(int, dt);
        QFETCH(QByteArray, conf);
        QFETCH(int, device);
        QFETCH(int, protocol);
        QFETCH(int, iiot);
        if (!conf.isEmpty())
            QVERIFY(Write_Test_File(ParGen_File, conf));
        int d = -1, p = -1, i = -1;
        // The call returns true in every row, including the missing-file and other-edition rows.
        QVERIFY(Read_Configuration_41X(dt, d, p, i));
        QCOMPARE(d, device);
        QCOMPARE(p, protocol);
        QCOMPARE(i, iiot);
    }

    // No ParGen.xml: 0x52C, M image, banks 1 and 2 only.
    void no_pargen()
    {
        // init() never writes ParGen.xml, so the file is absent here.
        QVERIFY(!QFile::exists(ParGen_File));
        QVERIFY(Write_Update_Job_41X(Update_Job_Path(), input(10000, 0)));
        const QDomElement r = Xml_Root(job_text().toUtf8());
        QCOMPARE(r.firstChildElement("Protections").firstChildElement("Protection").text(), QStringLiteral("0x52C"));
        QCOMPARE(all_files(r), QStringList({"Sim41XxMx.sim", "web_files_io_link.bin", "bank1.bin", "bank2.bin",
                                            "Sim41XxMx_STM32.sim", "web_files_io_link_stm32.bin", "bank1_STM32.bin",
                                            "bank2_STM32.bin", "Sim41XxMx_IMXRT.sim", "web_files_io_link_imxrt.bin",
                                            "bank1_IMXRT.bin", "bank2_IMXRT.bin"}));
        // The bank files are those of the open configuration's bin folder.
        QVERIFY(job_text().contains(QStringLiteral(">/opt/cfg/PROJECTS/P1/bin/bank2_IMXRT.bin<")));
        // The firmware image comes from the MASTER folder, not from the project's bin folder.
        QVERIFY(job_text().contains(QStringLiteral(">/opt/cfg/MASTER/Sim41XxMx.sim<")));
    }

    // A ParGen.xml that is not well-formed: no job, the reason names the file;
    // an earlier job stays as it was.
    void broken_pargen_writes_no_job()
    {
        // The earlier job is written first, so the test can prove a failed write leaves it as it
        // was.
        QVERIFY(Write_Test_File(Update_Job_Path(), "old job"));
        // The protocol element is never closed, so the file is not well-formed.
        QVERIFY(Write_Test_File(ParGen_File, "<Par_Gen><Select_Protocol_Select_Protocol>EtherCAT Slave</Par_Gen>"));
        QString why;
        QVERIFY(!Write_Update_Job_41X(Update_Job_Path(), input(10000, 0), &why));
        QVERIFY2(why.contains(QStringLiteral("ParGen.xml")), qPrintable(why));
        QCOMPARE(job_text(), QStringLiteral("old job"));
    }

    // A text XML cannot hold (an octet typed in the dialog, a firmware
    // folder from the settings) gives no job rather than a damaged one: the
    // message names the element, an earlier job stays byte for byte.
    void text_xml_cannot_hold_data()
    {
        // octet indexes in.ip; -1 leaves the address unchanged.
        QTest::addColumn<int>("octet");
        QTest::addColumn<QString>("firmware_path");
        QTest::addColumn<QString>("field");
        QTest::newRow("control character in an octet") << 3 << QString() << "IP_Address_Dev";
        // 0xDC01 is a low surrogate with no high surrogate before it, which UTF-8 output cannot
        // encode. The field it reaches is Ope_FileName.
        QTest::newRow("lone surrogate in the firmware folder") << -1 << (QStringLiteral("/opt/") + QChar(0xDC01))
                                                               << "Ope_FileName";
    }
    void text_xml_cannot_hold()
    {
        QFETCH(int, octet);
        QFETCH(QString, firmware_path);
        QFETCH(QString, field);
        TUpdate_Job_Input in = input(10000, 0);
        if (octet >= 0)
            in.ip[octet] = QStringLiteral("2\x01");
        if (!firmware_path.isEmpty())
            in.firmware_path = firmware_path;
        QString why;
        // Compiling with an empty configuration still fails on the bad text and returns an empty
        // byte array. The reason is LT(5481) with the element name filled in.
        QVERIFY(Compile_Update_Job_41X(in, {}, &why).isEmpty());
        QCOMPARE(why, LT(5481).arg(field));
        QVERIFY(Write_Test_File(Update_Job_Path(), "old job"));
        why.clear();
        QVERIFY(!Write_Update_Job_41X(Update_Job_Path(), in, &why));
        // Write_Update_Job_41X puts the native form of the job path and ": " in front of the
        // compile reason.
        QCOMPARE(why, QDir::toNativeSeparators(Update_Job_Path()) + ": " + LT(5481).arg(field));
        QCOMPARE(job_text(), QStringLiteral("old job"));
    }

    void save_failure_is_reported()
    {
        QString why;
        // The parent directory does not exist, so saving fails and the reason must name the target
        // path.
        QVERIFY(!Write_Update_Job_41X(QStringLiteral("/nonexistent-dir/x/Ethernet_Update.xml"), input(10000, 0), &why));
        QVERIFY(why.contains(QStringLiteral("/nonexistent-dir/x/Ethernet_Update.xml")));
    }

    // For every fieldbus protocol x IIoT choice, the bank files the job
    // names are exactly the bank files the last build wrote, in order.
    void bank_files_match_the_build_data()
    {
        QTest::addColumn<QString>("fieldbus");
        QTest::addColumn<QString>("iiot");
        // Four fieldbus texts plus an omitted element, times four IIoT texts, give 20 rows.
        for (const QString &f : fieldbus_texts + QStringList{"(missing)"})
            for (const QString &i : iiot_texts)
                QTest::newRow(qPrintable(f + QStringLiteral(" + ") + i)) << f << i;
    }
    void bank_files_match_the_build()
    {
        QFETCH(QString, fieldbus);
        QFETCH(QString, iiot);
        // fb and ii keep the UTF-8 bytes alive while pargen uses their constData pointers. The
        // "(missing)" row passes nullptr instead.
        const QByteArray fb = fieldbus.toUtf8(), ii = iiot.toUtf8();
        QVERIFY(Write_Test_File(
                ParGen_File, pargen("QB41X8MK", fieldbus.startsWith('(') ? nullptr : fb.constData(), ii.constData())));
        QString why;
        QVERIFY2(Run_Builder(10000, &why), qPrintable(why));
        QStringList built;
        // The names of the files the build reports are formed the same way the job forms them.
        for (const TBank_File &f : Built_Bank_Files())
            built << Bank_File_Name(f.variant, f.bank);
        // Without this check, an empty build and an empty job would match.
        QVERIFY(!built.isEmpty());

        // Option 2 leaves out the image and web files, so the job lists only banks and can be
        // compared entry for entry with the build, root list first and then STM32 and IMXRT.
        QVERIFY2(Write_Update_Job_41X(Update_Job_Path(), input(10000, 2), &why), qPrintable(why));
        QCOMPARE(all_files(Xml_Root(job_text().toUtf8())), built);
    }
};

// Runs the tests under a QCoreApplication with no GUI. The .moc include that follows is needed
// because Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestUpdateJob41X)
#include "tst_update_job_41x.moc"
