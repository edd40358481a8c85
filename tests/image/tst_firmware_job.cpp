// The firmware job of an IO-Link device: root elements, the channel, the one
// operation of each list, the firmware file's path, refused file names.
#include "image/firmware_job.h"
#include "image/job_file.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "support/test_env.h"
#include "support/test_files.h"
#include "support/xml_tree.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

namespace {

// Every child of an operation as "name=text".
QStringList fields(const QDomElement &op)
{
    QStringList out;
    // Only direct child elements, in document order; the text() of a child also includes any text
    // nested inside it.
    for (QDomElement c = op.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        out << c.tagName() + QLatin1Char('=') + c.text();
    return out;
}

} // namespace

class TestFirmwareJob : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramDir> dir;

private slots:
    void initTestCase()
    {
        // The maker's host goes into the job's Title, as written_job checks. The default texts
        // must be loaded because the refusal messages compared below come from LT.
        Maker_Web_Host = QStringLiteral("www.brivak.example");
        Load_Default_Texts();
    }
    // Each test gets a fresh TempProgramDir. cleanup drops it and unsets CONFIGURATOR_UPDATER, so
    // the setting made in updater_program does not reach later tests.
    void init() { dir = std::make_unique<TempProgramDir>(); }
    void cleanup()
    {
        dir.reset();
        qunsetenv("CONFIGURATOR_UPDATER");
    }

    // The whole job, byte for byte.
    void golden()
    {
        const QByteArray job = IO_Link_Firmware_Job(QStringLiteral("192.168.2.205"), 2,
                                                    QStringLiteral("/opt/cfg/MASTER/Firmware/Hub/fw.bin"));
        QFile f(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/golden/iolink_firmware_job.xml"));
        // With REGENERATE_GOLDEN set, the golden file is first rewritten from the current job, so
        // that run always passes. Comparing the two as UTF-8 strings gives a readable difference
        // when they do not match.
        if (qEnvironmentVariableIsSet("REGENERATE_GOLDEN") && f.open(QIODevice::WriteOnly))
            f.write(job), f.close();
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        QCOMPARE(QString::fromUtf8(job), QString::fromUtf8(f.readAll()));
    }

    // Channel item 2 and "fw.bin": channel 3, the hub firmware folder and the
    // name with one separator, one operation in each list, the three
    // differing only in their start and CSS addresses.
    void written_job()
    {
        // The download folder ends with a separator, so appending the bare name gives exactly one
        // separator; the check for "//" at the end confirms it.
        QVERIFY(FW_Download_Path.endsWith(QLatin1Char('/')));
        // Three values of Device_Type; the job written to Update_Job_Path for each must match the
        // first byte for byte.
        const int editions[] = {16, 10000, 11000};
        QByteArray first;
        for (int dt : editions) {
            Device_Type = dt;
            QString why;
            QVERIFY2(Compile_XML_IO_LINK_Firmware_Update(QStringLiteral("fw.bin"), QStringLiteral("10.0.0.7"), 2, &why),
                     qPrintable(why));
            const QByteArray job = Read_Test_File(Update_Job_Path());
            if (first.isEmpty())
                first = job;
            QCOMPARE(job, first); // nothing depends on the edition
        }
        QFile f(Update_Job_Path());
        // The written job must not be readable by the group or by others.
        QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());

        const QDomElement r = Xml_Root(first);
        QCOMPARE(Child_Names(r),
                 QStringList({"Version", "Title", "IP_Address_Dev", "Application_Port", "Boot_Port", "Boot_Port_Sec",
                              "Address_Protection", "Enable_Update_IO_Link_Device", "IO_Link_Update_Channel",
                              "Protections", "Operations", "STM32", "IMXRT"}));
        QCOMPARE(r.firstChildElement("Title").text(), QStringLiteral("www.brivak.example - IO-Link Ethernet Update"));
        QCOMPARE(r.firstChildElement("IP_Address_Dev").text(), QStringLiteral("10.0.0.7"));
        for (const char *port : {"Application_Port", "Boot_Port", "Boot_Port_Sec"})
            QCOMPARE(r.firstChildElement(QLatin1String(port)).text(), QStringLiteral("5000"));
        QCOMPARE(r.firstChildElement("Address_Protection").text(), QStringLiteral("0x07800"));
        QCOMPARE(r.firstChildElement("Enable_Update_IO_Link_Device").text(), QStringLiteral("1"));
        QCOMPARE(r.firstChildElement("IO_Link_Update_Channel").text(), QStringLiteral("3"));
        QCOMPARE(r.firstChildElement("Protections").firstChildElement("Protection").text(), QStringLiteral("0x531"));
        QCOMPARE(r.firstChildElement("STM32").firstChildElement("Address_Protection").text(),
                 QStringLiteral("0x08020000"));
        QCOMPARE(r.firstChildElement("IMXRT").firstChildElement("Address_Protection").text(),
                 QStringLiteral("0x70030000"));

        // The three operation lists and the start and CSS addresses expected in each. Once those
        // two fields are removed, the remaining 18 must be equal, in order, across all three
        // lists.
        const struct {
            QDomElement parent;
            const char *start, *css;
        } lists[] = {{r, "0x8000", "0x07A00"},
                     {r.firstChildElement("STM32"), "0x08040000", "0x08020200"},
                     {r.firstChildElement("IMXRT"), "0x70040000", "0x70030200"}};
        QStringList reference;
        for (const auto &l : lists) {
            const QDomElement ops = l.parent.firstChildElement("Operations");
            QCOMPARE(Child_Names(ops), QStringList{"Operation"});
            QStringList f = fields(ops.firstChildElement());
            QCOMPARE(f.size(), 20);
            QVERIFY(f.removeOne(QStringLiteral("Ope_Start_Address=") + QLatin1String(l.start)));
            QVERIFY(f.removeOne(QStringLiteral("Ope_Address_CSS=") + QLatin1String(l.css)));
            if (reference.isEmpty())
                reference = f;
            QCOMPARE(f, reference);
        }
        QCOMPARE(reference,
                 QStringList({"Ope_Protection_Enabled=", "Ope_GoToBoot_Before=0", "Ope_GoToApp_Before=0",
                              "Ope_IP_Address=", "Ope_Port=5000", "Ope_Port_Sec=5000", "Ope_Erase_Memory=0",
                              "Ope_FileName=" + FW_Download_Path + "fw.bin", "Ope_Memory_Type=0", "Ope_Bank_Type=1",
                              "Ope_Read_Back=1", "Ope_Write_CSS=1", "Ope_Command_CSS=0x02", "Ope_Write_Internal_Data=0",
                              "Ope_WID_Address=0x07810", "Ope_WID_Command=0x02", "Ope_WID_Data=0x00, 0x00, 0x00, 0x01",
                              "Ope_GoToApp_After=0"}));
        QVERIFY(!reference.join(QString()).contains(QStringLiteral("//")));
    }

    void channel_number_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("channel");
        // The channel written is item + 1, so no selection (-1) gives 0 and item 7 gives 8.
        QTest::newRow("none selected") << -1 << "0";
        QTest::newRow("first") << 0 << "1";
        QTest::newRow("eighth") << 7 << "8";
    }
    void channel_number()
    {
        QFETCH(int, item);
        QFETCH(QString, channel);
        // IO_Link_Firmware_Job returns the job as bytes, so this test reads no file.
        const QDomElement r = Xml_Root(IO_Link_Firmware_Job(QStringLiteral("10.0.0.7"), item, QStringLiteral("/x")));
        QCOMPARE(r.firstChildElement("IO_Link_Update_Channel").text(), channel);
    }

    // Only a bare file name: anything else writes nothing and says why.
    void refused_file_names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("parent") << "../../Ethernet_Update.exe";
        QTest::newRow("sub folder") << "sub/fw.bin";
        QTest::newRow("backslash") << "..\\fw.bin";
        QTest::newRow("absolute") << "/etc/passwd";
        // "C:fw.bin" is refused although on Linux it would be a plain file name.
        QTest::newRow("drive") << "C:fw.bin";
    }
    void refused_file_names()
    {
        QFETCH(QString, name);
        // An old job is written first, so the test can show that a refusal leaves the existing
        // file unchanged.
        QVERIFY(Write_Test_File(Update_Job_Path(), "old job"));
        QString why;
        QVERIFY(!Compile_XML_IO_LINK_Firmware_Update(name, QStringLiteral("10.0.0.7"), 0, &why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(Read_Test_File(Update_Job_Path()), QByteArray("old job"));
    }

    // A text XML cannot hold (a file name from the downloaded list, the
    // converter's address as it stands) stops the job with a message naming
    // the element; the old job stays byte for byte.
    void text_xml_cannot_hold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("field");
        QTest::newRow("control character in the name") << QStringLiteral("fw\x01.bin") << "10.0.0.7"
                                                        << "Ope_FileName";
        QTest::newRow("lone surrogate in the name") << (QStringLiteral("fw") + QChar(0xDBFF) + ".bin") << "10.0.0.7"
                                                    << "Ope_FileName";
        QTest::newRow("U+FFFE in the address") << "fw.bin" << (QStringLiteral("10.0.0.7") + QChar(0xFFFE))
                                               << "IP_Address_Dev";
    }
    void text_xml_cannot_hold()
    {
        QFETCH(QString, name);
        QFETCH(QString, ip);
        QFETCH(QString, field);
        QVERIFY(Write_Test_File(Update_Job_Path(), "old job"));
        QString why;
        QVERIFY(!Compile_XML_IO_LINK_Firmware_Update(name, ip, 0, &why));
        // The message is the native path of the job, then ": ", then text 5481 with the element's
        // name filled in.
        QCOMPARE(why, QDir::toNativeSeparators(Update_Job_Path()) + ": " + LT(5481).arg(field));
        QCOMPARE(Read_Test_File(Update_Job_Path()), QByteArray("old job"));
    }

    void save_failure_is_reported()
    {
        // An Exe_Path inside a folder that does not exist makes the save fail. The message names
        // the job path derived from it.
        Exe_Path = QStringLiteral("/nonexistent-dir/x");
        QString why;
        QVERIFY(!Compile_XML_IO_LINK_Firmware_Update(QStringLiteral("fw.bin"), QStringLiteral("10.0.0.7"), 0, &why));
        QVERIFY2(why.contains(QStringLiteral("/nonexistent-dir/x/Ethernet_Update.xml")), qPrintable(why));
    }

    // The firmware job goes to Ethernet_Update.exe on every edition; the
    // updater comes with the program and lies beside it.
    void updater_program()
    {
        // Without the variable, the updater is Ethernet_Update.exe in the application's folder;
        // with it set, its value is used exactly as given.
        qunsetenv("CONFIGURATOR_UPDATER");
        QCOMPARE(IO_Link_Firmware_Updater_Program(),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/Ethernet_Update.exe"));
        qputenv("CONFIGURATOR_UPDATER", "/usr/local/bin/updater");
        QCOMPARE(IO_Link_Firmware_Updater_Program(), QStringLiteral("/usr/local/bin/updater"));
    }
};

QTEST_GUILESS_MAIN(TestFirmwareJob)
#include "tst_firmware_job.moc"
