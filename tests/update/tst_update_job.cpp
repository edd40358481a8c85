// The updater's job file: root, elements and their order, operations per
// option and processor, read-back, device-kind codes.
#include "update/update_job.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "support/test_files.h"
#include "support/test_env.h"
#include "job_test_helpers.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// The 20 children of a full operation, in the order the job writes them. The processor sections
// use this list without the four internal-data entries starting at index 15.
const QStringList full_op = {
    "Ope_Protection_Enabled", "Ope_GoToBoot_Before", "Ope_GoToApp_Before", "Ope_IP_Address", "Ope_Port",
    "Ope_Port_Sec", "Ope_Erase_Memory", "Ope_FileName", "Ope_Start_Address", "Ope_Memory_Type", "Ope_Bank_Type",
    "Ope_Read_Back", "Ope_Write_CSS", "Ope_Address_CSS", "Ope_Command_CSS", "Ope_Write_Internal_Data",
    "Ope_WID_Address", "Ope_WID_Command", "Ope_WID_Data", "Ope_GoToApp_After"};

} // namespace

class TestUpdateJob : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Every title starts with this host, as the title checks below expect.
        Maker_Web_Host = QStringLiteral("www.brivak.example");
        Load_Default_Texts();
    }

    // The whole job of edition 16, byte for byte, per option.
    void golden_edition16_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("read_back");
        QTest::addColumn<QString>("golden");
        QTest::newRow("firmware+configuration") << 0 << true << "job16_opt0.xml";
        QTest::newRow("firmware") << 1 << true << "job16_opt1.xml";
        QTest::newRow("configuration, no read-back") << 2 << false << "job16_opt2_norb.xml";
    }
    void golden_edition16()
    {
        QFETCH(int, option);
        QFETCH(bool, read_back);
        QFETCH(QString, golden);
        // Golden files lie in a golden folder beside this source file, found through __FILE__.
        QFile f(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/golden/") + golden);
        // With REGENERATE_GOLDEN set, the file is first rewritten from the current output, so the
        // comparison that follows passes by construction. The comma operator closes the file
        // before it is reopened for reading.
        if (qEnvironmentVariableIsSet("REGENERATE_GOLDEN") && f.open(QIODevice::WriteOnly))
            f.write(Compile_Update_Job(input(16, option, read_back))), f.close();
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        // Compared as text, so a failure shows the differing XML rather than raw bytes.
        QCOMPARE(QString::fromUtf8(Compile_Update_Job(input(16, option, read_back))),
                 QString::fromUtf8(f.readAll()));
    }

    void root_elements_in_order()
    {
        // input(16, 0) is the shared helper's job input for edition 16 and option 0.
        const QDomElement r = Xml_Root(Compile_Update_Job(input(16, 0)));
        QCOMPARE(r.tagName(), QStringLiteral("Ethernet_Update"));
        // These nine children come first for every edition. The processor sections follow them,
        // here STM32 and IMXRT for edition 16.
        QCOMPARE(Child_Names(r),
                 QStringList({"Version", "Title", "IP_Address_Dev", "Application_Port", "Boot_Port", "Boot_Port_Sec",
                              "Address_Protection", "Protections", "Operations", "STM32", "IMXRT"}));
        QCOMPARE(r.firstChildElement("IP_Address_Dev").text(), QStringLiteral("192.168.2.205"));
        QCOMPARE(r.firstChildElement("Title").text(), QStringLiteral("www.brivak.example - QS41226 Ethernet Update"));
        QCOMPARE(r.firstChildElement("Protections").firstChildElement("Protection").text(), QStringLiteral("0x1F8"));
        // Every operation has the 20 children, except the STM32 and IMXRT firmware.
        const QDomElement first = r.firstChildElement("Operations").firstChildElement("Operation");
        QCOMPARE(Child_Names(first), full_op);
        for (const char *proc : {"STM32", "IMXRT"}) {
            const QDomElement s = r.firstChildElement(QLatin1String(proc));
            QCOMPARE(Child_Names(s), QStringList({"Address_Protection", "Operations"}));
            QStringList short_op = full_op;
            // Removes indices 15 to 18, Ope_Write_Internal_Data through Ope_WID_Data, leaving 16
            // names with Ope_GoToApp_After last.
            short_op.erase(short_op.begin() + 15, short_op.begin() + 19);
            QCOMPARE(Child_Names(s.firstChildElement("Operations").firstChildElement("Operation")), short_op);
        }
    }

    void operations_per_edition_data()
    {
        QTest::addColumn<int>("dt");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("ops");
        // Each entry is a file, a start address and a last flag, which the rows set to 1 only on
        // the final operation of its section. Option 0 writes firmware, web pages and banks,
        // option 1 writes firmware and web pages, and option 2 writes only banks.
        QTest::newRow("16 configuration main") << 16 << 2 << "" << QStringList{"bank1.bin|0x07000|0", "bank2.bin|0x80000|1"};
        QTest::newRow("16 configuration STM32") << 16 << 2 << "STM32"
                                                << QStringList{"bank1_STM32.bin|0x08020800|0", "bank2_STM32.bin|0x080E0000|1"};
        QTest::newRow("16 configuration IMXRT") << 16 << 2 << "IMXRT"
                                                << QStringList{"bank1_IMXRT.bin|0x70030800|0", "bank2_IMXRT.bin|0x70240000|1"};
        QTest::newRow("16 firmware main") << 16 << 1 << ""
                                          << QStringList{"Sim41226.sim|0x8000|0", "web_files_io_link.bin|0xC0000|1"};
        // Editions 13 and 19 add a third bank, which then carries the final flag instead of bank
        // 2.
        QTest::newRow("13 all IMXRT") << 13 << 0 << "IMXRT"
                                      << QStringList{"Sim41213_IMXRT.sim|0x70040000|0",
                                                     "web_files_io_link_imxrt.bin|0x703C0000|0",
                                                     "bank1_IMXRT.bin|0x70030800|0", "bank2_IMXRT.bin|0x70240000|0",
                                                     "bank3_IMXRT.bin|0x70260000|1"};
        QTest::newRow("13 all main") << 13 << 0 << ""
                                     << QStringList{"Sim41223.sim|0x8000|0", "web_files_io_link.bin|0xC0000|0",
                                                    "bank1.bin|0x07000|0", "bank2.bin|0x80000|0", "bank3.bin|0xA0000|1"};
        QTest::newRow("19 configuration") << 19 << 2 << "" << QStringList{"bank1.bin|0x07000|0", "bank2.bin|0x80000|0", "bank3.bin|0xA0000|1"};
        QTest::newRow("1 all ESP32") << 1 << 0 << "ESP32"
                                     << QStringList{"Sim41211_ESP32.sim|0x110000|0", "web_files_io_link.bin|0x350000|0",
                                                    "bank1_ESP32.bin|0x09000|0", "bank2_ESP32.bin|0x310000|1"};
        QTest::newRow("2 generic firmware") << 2 << 1 << "" << QStringList{"Sim41210.sim|0x8000|0", "web_files_io_link.bin|0xC0000|1"};
        // An option above 2 leaves the STM32 section in place but with no operations.
        QTest::newRow("option out of range") << 16 << 3 << "STM32" << QStringList{};
    }
    void operations_per_edition()
    {
        QFETCH(int, dt);
        QFETCH(int, option);
        QFETCH(QString, section);
        QFETCH(QStringList, ops);
        const QDomElement r = Xml_Root(Compile_Update_Job(input(dt, option)));
        // An empty section means the operations directly under the root.
        const QDomElement parent = section.isEmpty() ? r : r.firstChildElement(section);
        QVERIFY(!parent.isNull());
        QCOMPARE(ops_of(parent), ops);
    }

    void processor_sections_and_codes_data()
    {
        QTest::addColumn<int>("dt");
        QTest::addColumn<int>("bacnet");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QString>("title");
        // Codes and titles are taken as they stand. Editions 4 and 2 get no product name in the
        // title and share the code of edition 0.
        QTest::newRow("0") << 0 << 0 << "0x1E8" << QStringList{} << "QS41210";
        QTest::newRow("1") << 1 << 0 << "0x1E9" << QStringList{"ESP32"} << "QS41211";
        QTest::newRow("3") << 3 << 0 << "0x1EB" << QStringList{"STM32", "IMXRT"} << "QS41213";
        QTest::newRow("4") << 4 << 1 << "0x1E8" << QStringList{} << "";
        QTest::newRow("5 IP") << 5 << 0 << "0x1ED" << QStringList{} << "QS41215";
        QTest::newRow("5 MS/TP") << 5 << 1 << "0x424" << QStringList{} << "QS41215";
        QTest::newRow("11") << 11 << 0 << "0x1F3" << QStringList{"STM32", "IMXRT"} << "QS41221";
        QTest::newRow("19") << 19 << 0 << "0x4A7" << QStringList{} << "QS41229";
        QTest::newRow("2") << 2 << 0 << "0x1E8" << QStringList{} << "";
    }
    void processor_sections_and_codes()
    {
        QFETCH(int, dt);
        QFETCH(int, bacnet);
        QFETCH(QString, code);
        QFETCH(QStringList, sections);
        QFETCH(QString, title);
        TUpdate_Job_Input in = input(dt, 0);
        // bacnet_type is set after input(); in these rows only edition 5 changes its code with it.
        in.bacnet_type = bacnet;
        const QDomElement r = Xml_Root(Compile_Update_Job(in));
        QCOMPARE(r.firstChildElement("Protections").firstChildElement("Protection").text(), code);
        // Skipping the nine fixed children leaves only the processor sections: none, ESP32, or
        // STM32 and IMXRT.
        QCOMPARE(Child_Names(r).mid(9), sections);
        // Editions with an empty title column get the title without a product name.
        QCOMPARE(r.firstChildElement("Title").text(),
                 title.isEmpty() ? QStringLiteral("www.brivak.example - Ethernet Update")
                                 : QStringLiteral("www.brivak.example - ") + title + QStringLiteral(" Ethernet Update"));
    }

    void esp32_firmware_internal_data()
    {
        const QDomElement r = Xml_Root(Compile_Update_Job(input(1, 1)));
        const QDomElement o = r.firstChildElement("ESP32").firstChildElement("Operations").firstChildElement("Operation");
        // In the ESP32 firmware operation, internal data carries an address and a command, while
        // its data element is present but empty.
        QCOMPARE(o.firstChildElement("Ope_Write_CSS").text(), QStringLiteral("0"));
        QCOMPARE(o.firstChildElement("Ope_WID_Address").text(), QStringLiteral("0x78200"));
        QCOMPARE(o.firstChildElement("Ope_WID_Command").text(), QStringLiteral("0x0B"));
        QVERIFY(!o.firstChildElement("Ope_WID_Data").isNull());
        QCOMPARE(o.firstChildElement("Ope_WID_Data").text(), QString());
    }

    void read_back_flag()
    {
        for (bool rb : {true, false}) {
            const QByteArray xml = Compile_Update_Job(input(16, 0, rb));
            // Each of the twelve operations in the three sections of edition 16 carries the flag,
            // so every one reads 1 or every one reads 0.
            QCOMPARE(xml.count("<Ope_Read_Back>1</Ope_Read_Back>"), rb ? 12 : 0);
            QCOMPARE(xml.count("<Ope_Read_Back>0</Ope_Read_Back>"), rb ? 0 : 12);
        }
    }

    // Written whole, owner only; a second job replaces the first.
    void write_replaces_and_is_private()
    {
        TempProgramDir dir;
        const QString path = Update_Job_Path();
        // Update_Job_Path places the job directly in the program folder.
        QCOMPARE(path, dir.path() + QStringLiteral("/Ethernet_Update.xml"));
        QVERIFY(Write_Update_Job(path, input(13, 0)));
        // The second job must leave no tail of the first: the file equals the second job alone.
        QVERIFY(Write_Update_Job(path, input(16, 1)));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), Compile_Update_Job(input(16, 1)));
        // Neither the group nor others may read the job.
        QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
    }

    void write_failure_is_reported()
    {
        QString why;
        // The folder does not exist, so the write fails and the reason is given in why.
        QVERIFY(!Write_Update_Job(QStringLiteral("/nonexistent-dir/x/Ethernet_Update.xml"), input(16, 0), &why));
        QVERIFY(!why.isEmpty());
    }

    // A text XML cannot hold (an octet typed in the dialog, a folder of the
    // settings or the configuration) stops the job with a message naming the
    // element; the old job stays byte for byte.
    void hostile_text_writes_nothing_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("ip3");
        QTest::addColumn<QString>("firmware_path");
        QTest::addColumn<QString>("project_path");
        QTest::addColumn<QString>("field");
        // A BEL in the last octet, a lone high surrogate and an escape character are each text
        // that XML 1.0 cannot hold.
        QTest::newRow("control character in an octet") << 0 << "20\x7" << QString() << QString() << "IP_Address_Dev";
        QTest::newRow("lone surrogate in the firmware folder") << 1 << QString() << (QString("/fw") + QChar(0xD801))
                                                               << QString() << "Ope_FileName";
        QTest::newRow("control character in the configuration folder")
                << 2 << QString() << QString() << "/opt/cfg/P\x1b" << "Ope_FileName";
    }
    void hostile_text_writes_nothing()
    {
        QFETCH(int, option);
        QFETCH(QString, ip3);
        QFETCH(QString, firmware_path);
        QFETCH(QString, project_path);
        QFETCH(QString, field);
        TempProgramDir dir;
        TUpdate_Job_Input in = input(16, option);
        // Only the field a row sets replaces the value input() gives.
        if (!ip3.isEmpty())
            in.ip[3] = ip3;
        if (!firmware_path.isEmpty())
            in.firmware_path = firmware_path;
        if (!project_path.isEmpty())
            in.project_path = project_path;
        const QString path = Update_Job_Path();
        // Written first, so the test can show that a refused job leaves the previous file
        // unchanged.
        QVERIFY(Write_Test_File(path, "old job"));
        QString why;
        QVERIFY(!Write_Update_Job(path, in, &why));
        // Message 5481 is filled with the name of the element that could not be written.
        QCOMPARE(why, LT(5481).arg(field));
        QCOMPARE(Read_Test_File(path), QByteArray("old job"));
    }

    // The program images a job names that are not in MASTER: firmware and
    // web pages only, never bank files; none for "Configuration only".
    void missing_images_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("missing");
        // The firmware and web images of the main, STM32 and IMXRT sections of edition 16; bank
        // files never appear.
        const QStringList all = {"Sim41226.sim", "web_files_io_link.bin", "Sim41213_STM32.sim",
                                 "web_files_io_link_stm32.bin", "Sim41213_IMXRT.sim", "web_files_io_link_imxrt.bin"};
        QTest::newRow("firmware + configuration, none there") << 0 << QStringList() << all;
        QTest::newRow("firmware, all there") << 1 << all << QStringList();
        // Missing paths keep the order in which the job names them, here all but the first.
        QTest::newRow("firmware, one there") << 1 << QStringList{"Sim41226.sim"} << all.mid(1);
        QTest::newRow("configuration only") << 2 << QStringList() << QStringList();
    }
    void missing_images()
    {
        QFETCH(int, option);
        QFETCH(QStringList, present);
        QFETCH(QStringList, missing);
        TempProgramDir dir;
        TUpdate_Job_Input in = input(16, option);
        // Images are looked for in a MASTER folder inside the temporary program folder, which
        // holds only the files a row lists as present.
        in.firmware_path = dir.path() + QStringLiteral("/MASTER");
        for (const QString &f : present)
            QVERIFY(Write_Test_File(in.firmware_path + QLatin1Char('/') + f, "image"));
        const QString path = Update_Job_Path();
        QVERIFY(Write_Update_Job(path, in));
        QStringList expected;
        for (const QString &f : missing)
            expected << in.firmware_path + QLatin1Char('/') + f;
        // Given the written job's path, Job_Missing_Images must return the full paths of the
        // images absent from MASTER, in the order of the missing column.
        QCOMPARE(Job_Missing_Images(path), expected);
    }

    void updater_program_setting()
    {
        // The updater comes with the program: beside it, not in the data folder.
        TempProgramDir dir;
        // Cleared first, so a value left in the environment cannot redirect the updater.
        qunsetenv("CONFIGURATOR_UPDATER");
        const QString beside = QCoreApplication::applicationDirPath();
        QCOMPARE(Updater_Program(16), beside + QStringLiteral("/Ethernet_Update.exe"));
        // Edition 11000 uses a differently named updater beside the program.
        QCOMPARE(Updater_Program(11000), beside + QStringLiteral("/Ethernet_Update_Kelmor.exe"));
        QCOMPARE(Update_Job_Path(), dir.path() + QStringLiteral("/Ethernet_Update.xml"));
        // When CONFIGURATOR_UPDATER is set, it replaces the path for any edition. It is cleared
        // again so later tests see the default.
        qputenv("CONFIGURATOR_UPDATER", "/usr/local/bin/updater");
        QCOMPARE(Updater_Program(16), QStringLiteral("/usr/local/bin/updater"));
        qunsetenv("CONFIGURATOR_UPDATER");
    }
};

QTEST_GUILESS_MAIN(TestUpdateJob)
#include "tst_update_job.moc"
