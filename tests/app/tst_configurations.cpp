// Configurations, their file paths, the program folders, the captions of
// the editions and the wizard layout model.
#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <cstring>

#include "app/configurations.h"
#include "app/startup.h"
#include "app/wizard.h"
#include "common/ucomon.h"
#include "support/test_env.h"
#include "support/test_files.h"

// The tests share the program's global state (Device_Type, Project_Name, Project_Path and the file
// paths), so each test sets every global it reads.
class TestConfigurations : public QObject {
    Q_OBJECT
private slots:
    // Several tests change the edition; putting it back to 16 after each one keeps later tests
    // independent of run order.
    void cleanup() { Device_Type = 16; }

    void first_start_creates_folders()
    {
        QTemporaryDir tmp;
        // Exe_Path is taken from the argument, and the folder tree is built under it.
        Init_Program_Folders(tmp.path());
        QCOMPARE(Exe_Path, tmp.path());
        // An exact list, so any extra entry made at first start fails the test.
        QCOMPARE(Dir_Entries(tmp.path()), (QStringList{"IODD_Catalog", "IOLink_StaDef", "Image", "LANGUAGE",
                                                     "MASTER", "PROJECTS"}));
        QVERIFY(QDir(tmp.path() + "/MASTER/Firmware/Hub").exists());
        // Projects_Path has no trailing slash while the other paths end in '/', so project paths
        // are joined with "/".
        QCOMPARE(Projects_Path, tmp.path() + "/PROJECTS");
        QCOMPARE(IOLink_StaDef_Path, tmp.path() + "/IOLink_StaDef/");
        QCOMPARE(Image_Path, tmp.path() + "/Image/");
        QCOMPARE(FW_Download_Path, tmp.path() + "/MASTER/Firmware/Hub/");
        // The IO-Link standard definitions come with the program.
        QCOMPARE(Dir_Entries(IOLink_StaDef_Path),
                 (QStringList{"IODD-StandardDefinitions1.0.1.xml", "IODD-StandardDefinitions1.1.xml"}));
        // A second start keeps what is there.
        QVERIFY(Write_Test_File(tmp.path() + "/PROJECTS/keep.txt", "x"));
        // The second call must not wipe or rebuild the existing folders.
        Init_Program_Folders(tmp.path());
        QVERIFY(QFile::exists(tmp.path() + "/PROJECTS/keep.txt"));
    }

    void set_files()
    {
        TempProgramDir dir;
        // Set by hand without a folder, since Set_Files only builds path strings.
        Project_Path = Projects_Path + "/P";
        Set_Files();
        const QList<QPair<QString *, QString>> expected = {
            {&ParGen_File, "ParGen.xml"}, {&IOLink_SetAccess_File, "IOLink_SetAccess.xml"},
            {&ModbusM_SetAccess_File, "ModbusM_SetAccess.xml"},
            {&ModbusTCPM_SetAccess_File, "ModbusTCPM_SetAccess.xml"},
            {&BACnet_Slave_SetAccess_File, "BACnet_Slave_SetAccess.xml"},
            {&CAN_Rec_Frames_File, "CAN_Rec_Frames.xml"}, {&CAN_Send_Frames_File, "CAN_Send_Frames.xml"},
            {&SDO_Server_CANopen_File, "SDO_Server_CANopen.xml"},
            {&SDO_Client_CANopen_File, "SDO_Client_CANopen.xml"}, {&PDO_CANopen_File, "PDO_CANopen.xml"},
            {&J1939_Rec_Frames_File, "J1939_Rec_Frames.xml"},
            {&J1939_Send_Frames_File, "J1939_Send_Frames.xml"},
            {&NMEA_Rec_Frames_File, "NMEA_Rec_Frames.xml"}, {&NMEA_Send_Frames_File, "NMEA_Send_Frames.xml"},
            {&SNMP_Trap_File, "SNMP_Trap.xml"}, {&MQTT_Set_Topic_File, "MQTT_Set_Topic.xml"},
            {&NMEA_0183_Set_Access_File, "NMEA_0183_Set_Access.xml"},
            {&EtherCAT_Slave_File, "EtherCAT_Slave.xml"},
            {&EtherCAT_Slave_Group_File, "EtherCAT_Slave_Group.xml"}, {&BACnet_BDT_File, "BACnet_BDT.xml"},
            {&OPC_UA_Client_File, "OPC_UA_Client.xml"}, {&OPC_UA_Server_File, "OPC_UA_Server.xml"},
            {&IO_Configuration_File, "IO_Configuration.xml"}};
        // Guards the list itself, so a file path added or removed from Set_Files shows up here.
        QCOMPARE(expected.size(), 23);
        for (const auto &e : expected)
            QCOMPARE(*e.first, Project_Path + "/" + e.second);
        // No configuration open: no path points anywhere.
        Project_Path.clear();
        // With no configuration each path is empty, not a bare "/ParGen.xml".
        Set_Files();
        for (const auto &e : expected)
            QVERIFY(e.first->isEmpty());
    }

    // refusal 0 means the folder is created; otherwise it is the text number Create_Project
    // returns.
    void new_configuration_names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("refusal");
        QTest::newRow("ok") << "Plant 1" << 0;
        QTest::newRow("empty") << "" << 107;
        QTest::newRow("exists") << "Old" << 106;
        // Existing names are matched without regard to case.
        QTest::newRow("exists in other case") << "oLD" << 106;
        QTest::newRow("separator") << "a/b" << 105;
        QTest::newRow("backslash") << "a\\b" << 105;
        QTest::newRow("parent") << ".." << 105;
        QTest::newRow("dot") << "." << 105;
        QTest::newRow("absolute") << "/tmp/x" << 105;
        // "afile" is a plain file written in the setup, so the name collides with a file rather
        // than a folder.
        QTest::newRow("file of that name") << "afile" << 105;
        QTest::newRow("blanks only") << "  " << 105;
        // Leading or trailing blanks and tabs are refused, while a blank inside the name is
        // accepted (the "blank inside" row).
        QTest::newRow("trailing blank") << "Plant 3 " << 105;
        QTest::newRow("leading blank") << " Plant 3" << 105;
        QTest::newRow("trailing tab") << "Plant 3\t" << 105;
        QTest::newRow("blank inside") << "Plant 3" << 0;
        // 300 characters is longer than a file name may be on common file systems.
        QTest::newRow("too long for the file system") << QString(300, 'n') << 105;
    }
    void new_configuration_names()
    {
        QFETCH(QString, name);
        QFETCH(int, refusal);
        TempProgramDir dir;
        QDir(Projects_Path).mkdir("Old");
        QVERIFY(Write_Test_File(Projects_Path + "/afile", "x"));
        // Snapshot used to prove that a refused name creates nothing.
        const QStringList before = Dir_Entries(Projects_Path);
        // Preset so the test can see that a refusal leaves the current name alone.
        Project_Name = "Before";
        Project_Path.clear();
        QCOMPARE(Create_Project(name), refusal);
        if (refusal) {
            QCOMPARE(Dir_Entries(Projects_Path), before);
            QCOMPARE(Project_Name, QStringLiteral("Before"));
            QVERIFY(Project_Path.isEmpty());
            // Neither the relative "x" nor the absolute "/tmp/x/bin" may have been created by the
            // path-like names.
            QVERIFY(!QFile::exists(dir.path() + "/x") && !QFile::exists("/tmp/x/bin"));
            return;
        }
        QCOMPARE(Project_Name, name);
        QCOMPARE(Project_Path, Projects_Path + "/" + name);
        // A new configuration holds only an empty bin folder.
        QCOMPARE(Dir_Entries(Project_Path), QStringList{"bin"});
        QVERIFY(Dir_Entries(Project_Path + "/bin").isEmpty());
        // The file paths follow the new Project_Path, as Set_Files would build them.
        QCOMPARE(ParGen_File, Project_Path + "/ParGen.xml");
    }

    // A folder the file system refuses, for a reason other than the name:
    // its own text with the file system's reason, nothing created.
    void folder_not_created_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("reason");
        // strerror gives the system's own text in the local encoding, which is what why must
        // match.
        QTest::newRow("read-only PROJECTS") << "read-only" << QString::fromLocal8Bit(strerror(EACCES));
        QTest::newRow("PROJECTS missing") << "missing" << QString::fromLocal8Bit(strerror(ENOENT));
        QTest::newRow("PROJECTS is a file") << "file" << QString::fromLocal8Bit(strerror(ENOTDIR));
    }
    void folder_not_created()
    {
        QFETCH(QString, setup);
        QFETCH(QString, reason);
        TempProgramDir dir;
        if (setup == QLatin1String("read-only")) {
            // Owner and group may read and enter the folder but not write, so creating a folder
            // inside it fails with EACCES.
            QVERIFY(QFile::setPermissions(Projects_Path,
                                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup));
        } else {
            QVERIFY(QDir(Projects_Path).removeRecursively());
            if (setup == QLatin1String("file"))
                QVERIFY(Write_Test_File(Projects_Path, "x"));
        }
        const QStringList before = Dir_Entries(dir.path());
        Project_Name = "Before";
        Project_Path.clear();
        QString why;
        // The second argument receives the system's reason; the return value is the text number
        // for the failure.
        QCOMPARE(Create_Project(QStringLiteral("Plant 4"), &why), int(Txt_Project_Folder_Not_Created));
        QCOMPARE(why, reason);
        QCOMPARE(Project_Name, QStringLiteral("Before"));
        QVERIFY(Project_Path.isEmpty());
        // The whole program folder is unchanged, not only PROJECTS.
        QCOMPARE(Dir_Entries(dir.path()), before);
        if (setup == QLatin1String("read-only")) {
            QVERIFY(Dir_Entries(Projects_Path).isEmpty());
            // Gives the owner write access back before the test ends.
            QFile::setPermissions(Projects_Path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    void listing_and_search()
    {
        TempProgramDir dir;
        QDir(Projects_Path).mkdir("Alpha");
        QDir(Projects_Path).mkdir("beta");
        QVERIFY(Write_Test_File(Projects_Path + "/file.xml", "x"));
        // A configuration whose name starts with a dot can be created, so it is listed.
        QCOMPARE(Create_Project(".plant"), 0);
        // Only folders are listed, so file.xml does not appear.
        QStringList l = Load_Existing_Configuration();
        l.sort();
        QCOMPARE(l, (QStringList{".plant", "Alpha", "beta"}));
        // Default sorting is case-sensitive by character code, so ".plant" comes first ('.' is
        // before any letter) and removeFirst leaves Alpha at index 0 and beta at index 1.
        l.removeFirst();
        // Matching ignores case and returns the index; -1 means not found, also for an empty list.
        QCOMPARE(Search_Open_Conf(l, "ALPHA"), 0);
        QCOMPARE(Search_Open_Conf(l, "Beta"), 1);
        QCOMPARE(Search_Open_Conf(l, "gamma"), -1);
        QCOMPARE(Search_Open_Conf({}, ""), -1);
    }

    void reopen_last_configuration_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        QTest::newRow("exists") << "Conf" << true;
        QTest::newRow("deleted") << "Gone" << false;
        QTest::newRow("empty") << "" << false;
        // Names holding '/' never open, so the path cannot leave PROJECTS.
        QTest::newRow("outside PROJECTS") << "../MASTER" << false;
        QTest::newRow("absolute") << "/tmp" << false;
    }
    void reopen_last_configuration()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        TempProgramDir dir;
        QDir(Projects_Path).mkdir("Conf");
        Project_Name = name;
        // A stale path that must be replaced or cleared.
        Project_Path = "/somewhere";
        Reopen_Last_Configuration();
        // Reopening checks that the folder exists: "Gone" and the refused names leave the path
        // empty.
        QCOMPARE(Project_Path, opens ? Projects_Path + "/" + name : QString());
        QCOMPARE(Project_Name, name); // kept, so that it is stored again
        // Open_Configuration does not check for the folder: "Gone" gets a path, and only empty
        // names or names holding '/' leave it empty.
        Open_Configuration(name);
        QCOMPARE(Project_Path.isEmpty(), name.isEmpty() || name.contains('/'));
    }

    void captions_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("title");
        // Read when the rows are built, so the expected titles follow whatever host the program
        // uses.
        const QString m = Maker_Web_Host;
        QTest::newRow("16") << 16 << "QS41226" << "IO-Link / PROFINET - Converter"
                            << m + " - Configurator QS41226 - IO-Link / PROFINET ";
        QTest::newRow("0") << 0 << "QS41210" << "IO-Link / Modbus Master - Converter"
                           << m + " - Configurator QS41210 - IO-Link / Modbus Master ";
        QTest::newRow("14") << 14 << "QS41224" << "IO-Link / NMEA0183 - Converter"
                            << m + " - Configurator QS41224 - IO-Link / NMEA0183 ";
        QTest::newRow("19") << 19 << "QS41229" << "IO-Link / EtherCAT Slave - Converter"
                            << m + " - Configurator QS41229 - IO-Link / EtherCAT Slave ";
        QTest::newRow("10000") << 10000 << "QS41X" << "IO-Link Master Interface"
                               << m + " - Configurator QS41X - IO-Link ";
        // This edition's title starts with a fixed name instead of the maker's host.
        QTest::newRow("11000") << 11000 << "P-NOVA" << "IO-Link Master Interface"
                               << "Kelmor - Configurator P-NOVA - IO-Link ";
        QTest::newRow("20000") << 20000 << "QS41-HUB" << "I/O Interface"
                               << m + " - Configurator QS41-HUB - I/O ";
        // An unknown edition clears all three captions.
        QTest::newRow("unknown") << 42 << "" << "" << "";
    }
    void captions()
    {
        QFETCH(int, edition);
        QFETCH(QString, code);
        QFETCH(QString, desc);
        QFETCH(QString, title);
        Device_Type = edition;
        Set_Edition_Captions();
        QCOMPARE(SW_Code_Caption, code);
        QCOMPARE(SW_Desc_Caption, desc);
        QCOMPARE(Main_Title, title);
    }

    void product_page_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("url");
        // Expected URLs are built from Maker_Base_Url(), so the test holds for any base.
        const QString base = Maker_Base_Url();
        QTest::newRow("16") << 16 << base + "/HOME/default.asp?frompg=QS41226";
        QTest::newRow("0") << 0 << base + "/HOME/default.asp?frompg=QS41210";
        QTest::newRow("10000") << 10000 << base + "/HOME/default.asp?frompg=QS41X";
        // Edition 11000 links to the root of the private-label host.
        QTest::newRow("11000") << 11000 << "https://" + Private_Label_Web_Host + "/";
        // Edition 20000 has no product page.
        QTest::newRow("20000") << 20000 << "";
    }
    void product_page()
    {
        QFETCH(int, edition);
        QFETCH(QString, url);
        Device_Type = edition;
        QCOMPARE(Product_Page_Url().toString(), url);
        // Every page that exists must use https.
        QVERIFY(url.isEmpty() || url.startsWith("https://"));
        // The caption shows the private-label host for edition 11000 and the maker's host for
        // every other edition listed.
        QCOMPARE(Brivak_Caption(), edition == 11000 ? Private_Label_Web_Host : Maker_Web_Host);
    }

    void protocol_choices_data()
    {
        // An empty pargen means no ParGen.xml is written at all.
        QTest::addColumn<QByteArray>("pargen"); // empty: no file
        QTest::addColumn<int>("protocol");
        QTest::addColumn<int>("iiot");
        // A null pointer leaves the element out, while an empty string writes an empty element.
        const auto doc = [](const char *p, const char *i) {
            QByteArray d = "<ParGen>";
            if (p) d += QByteArray("<Select_Protocol_Select_Protocol>") + p + "</Select_Protocol_Select_Protocol>";
            if (i) d += QByteArray("<Select_IIoT_Protocol_Select_IIoT_Protocol>") + i
                        + "</Select_IIoT_Protocol_Select_IIoT_Protocol>";
            return d + "</ParGen>";
        };
        // With nothing to read, the outputs are 1 and 0.
        QTest::newRow("no file") << QByteArray() << 1 << 0;
        QTest::newRow("no elements") << doc(nullptr, nullptr) << 1 << 0;
        QTest::newRow("PROFINET") << doc("PROFINET Slave", "None") << 1 << 0;
        QTest::newRow("EtherNet/IP, MQTT") << doc("EtherNet/IP Slave", "MQTT") << 2 << 1;
        QTest::newRow("Modbus TCP, client") << doc("Modbus TCP Slave", "OPC UA Client") << 3 << 2;
        QTest::newRow("EtherCAT, server") << doc("EtherCAT Slave", "OPC UA Server") << 4 << 3;
        // An empty protocol element gives 0, unlike a missing one, which gives 1.
        QTest::newRow("empty protocol") << doc("", "MQTT") << 0 << 1;
        // Matching is exact: different case or a trailing blank counts as unknown.
        QTest::newRow("exact compare") << doc("profinet slave", "MQTT ") << 0 << 0;
        QTest::newRow("only iiot") << doc(nullptr, "OPC UA Server") << 1 << 3;
        // The root element's name is not checked.
        QTest::newRow("other root name") << QByteArray("<X><Select_Protocol_Select_Protocol>EtherCAT Slave"
                                                      "</Select_Protocol_Select_Protocol></X>") << 4 << 0;
        // Broken XML yields the same values as a missing file.
        QTest::newRow("damaged") << QByteArray("<ParGen><Select_Protocol_") << 1 << 0;
    }
    void protocol_choices()
    {
        QFETCH(QByteArray, pargen);
        QFETCH(int, protocol);
        QFETCH(int, iiot);
        TempProgramDir dir;
        // Sets ParGen_File from the configuration name; the folder is made next, before the file
        // is written into it.
        Open_Configuration("C");
        QDir(Projects_Path).mkdir("C");
        if (!pargen.isEmpty())
            QVERIFY(Write_Test_File(ParGen_File, pargen));
        // Preset to -1 so the test proves both outputs are always written.
        int p = -1, i = -1;
        Read_Configuration_QB41X(p, i);
        QCOMPARE(p, protocol);
        QCOMPARE(i, iiot);
    }

    void no_configuration_reads_no_pargen()
    {
        TempProgramDir dir;
        Project_Path.clear();
        Set_Files();
        // A ParGen.xml in the working folder must not count.
        const QString old = QDir::currentPath();
        QDir::setCurrent(dir.path());
        QVERIFY(Write_Test_File(dir.path() + "/ParGen.xml", "<P><Select_Protocol_Select_Protocol>EtherCAT Slave"
                                          "</Select_Protocol_Select_Protocol><BACnet_Type>1</BACnet_Type></P>"));
        int p = -1, i = -1;
        Read_Configuration_QB41X(p, i);
        // Restored before the checks, because a failing QCOMPARE returns at once and would
        // otherwise leave the working folder changed.
        QDir::setCurrent(old);
        QCOMPARE(p, 1);
        QCOMPARE(i, 0);
        // The stray file's BACnet_Type of 1 is not read either.
        QCOMPARE(Get_Type_BACnet(), 0);
    }

    void bacnet_type_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::addColumn<int>("type");
        QTest::newRow("5 slave") << 5 << QByteArray("<P><BACnet_Type>1</BACnet_Type></P>") << 1;
        // Edition 4 reads BACnet_Master_Type, while edition 5 reads BACnet_Type.
        QTest::newRow("4 master") << 4 << QByteArray("<P><BACnet_Type>1</BACnet_Type><BACnet_Master_Type>2"
                                                     "</BACnet_Master_Type></P>") << 2;
        // Edition 4 without the master element gives 0 even though BACnet_Type is present.
        QTest::newRow("4 without master element") << 4 << QByteArray("<P><BACnet_Type>1</BACnet_Type></P>") << 0;
        // Text that is not a number reads as 0.
        QTest::newRow("not a number") << 5 << QByteArray("<P><BACnet_Type>x</BACnet_Type></P>") << 0;
        QTest::newRow("no file") << 5 << QByteArray() << 0;
    }
    void bacnet_type()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        QFETCH(int, type);
        TempProgramDir dir;
        Device_Type = edition;
        QDir(Projects_Path).mkdir("C");
        Open_Configuration("C");
        if (!pargen.isEmpty())
            QVERIFY(Write_Test_File(ParGen_File, pargen));
        QCOMPARE(Get_Type_BACnet(), type);
    }

    // Rows are 44 px apart from top 112, so steps = (bin_top - 112) / 44 + 1, e.g. 288 gives 5.
    // The height is bin_top + 152 without the tools row and bin_top + 218 with it, e.g. 288 gives
    // 440 or 506.
    void wizard_layout_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("protocol");
        QTest::addColumn<int>("iiot");
        QTest::addColumn<int>("steps");
        // Buttons placed from step 4 on; a second button on the same row sits at x 258.
        QTest::addColumn<QString>("placed"); // "name@left,top;..." after step 3
        QTest::addColumn<int>("bin_top");
        QTest::addColumn<int>("height");
        QTest::newRow("0") << 0 << 0 << 0 << 5 << "Btn_Modbus_Set_Access@80,244" << 288 << 440;
        QTest::newRow("2") << 2 << 0 << 0 << 5 << "Btn_Modbus_Set_Access@80,244" << 288 << 440;
        QTest::newRow("1") << 1 << 0 << 0 << 4 << "" << 244 << 396;
        QTest::newRow("11") << 11 << 0 << 0 << 4 << "" << 244 << 396;
        // Two buttons share row 244 and the third takes row 288, so the Create button drops to
        // 332.
        QTest::newRow("5") << 5 << 0 << 0 << 6
                           << "Btn_BACnet_SetAccess@80,244;Btn_BACnet_BDT_Access@258,244;Btn_BACnet_EDE_File@80,288"
                           << 332 << 484;
        QTest::newRow("6") << 6 << 0 << 0 << 6 << "Btn_CAN_Rec_Frame@80,244;Btn_CAN_Send_Frame@80,288" << 332 << 484;
        QTest::newRow("12") << 12 << 0 << 0 << 6 << "Btn_CAN_Rec_Frame@80,244;Btn_CAN_Send_Frame@80,288" << 332 << 484;
        // Four single-button rows push the Create button to 420, giving eight steps.
        QTest::newRow("7") << 7 << 0 << 0 << 8
                           << "Btn_SDO_Server_CANopen@80,244;Btn_SDO_Client_CANopen@80,288;Btn_PDO_CANopen@80,332;"
                              "Btn_CANopen_EDS@80,376"
                           << 420 << 572;
        QTest::newRow("13") << 13 << 0 << 0 << 5 << "Btn_MQTT_Set_Topic@80,244" << 288 << 440;
        QTest::newRow("14") << 14 << 0 << 0 << 5 << "Btn_NMEA0183_Access@80,244" << 288 << 440;
        QTest::newRow("16") << 16 << 0 << 0 << 5 << "Btn_PROFINET_XML@80,244" << 288 << 440;
        QTest::newRow("18") << 18 << 0 << 0 << 6 << "Btn_SNMP_Trap@80,244;Btn_SNMP_MIB@80,288" << 332 << 484;
        QTest::newRow("19") << 19 << 0 << 0 << 6
                            << "Btn_EtherCAT_Set_Group@80,244;Btn_EtherCAT_Set_Access@258,244;Btn_EtherCAT_ESI_File@80,288"
                            << 332 << 484;
        // The live-view button sits at bin_top + 66 (354) and adds no step.
        QTest::newRow("10000 defaults") << 10000 << 1 << 0 << 5 << "Btn_PROFINET_XML@80,244;Btn_DataLiveView@80,354"
                                        << 288 << 506;
        QTest::newRow("10000 EtherCAT+server") << 10000 << 4 << 3 << 7
                                               << "Btn_EtherCAT_Set_Group@80,244;Btn_EtherCAT_Set_Access@258,244;"
                                                  "Btn_OPC_UA_Server_Access@80,288;Btn_EtherCAT_ESI_File@80,332;"
                                                  "Btn_DataLiveView@80,442"
                                               << 376 << 594;
        // Protocol 3 with no IIoT choice places no protocol button, so the Create button stays at
        // 244.
        QTest::newRow("10000 Modbus TCP none") << 10000 << 3 << 0 << 4 << "Btn_DataLiveView@80,310" << 244 << 462;
        QTest::newRow("11000 PROFINET+MQTT") << 11000 << 1 << 1 << 6
                                             << "Btn_MQTT_Set_Topic@80,244;Btn_PROFINET_XML@80,288;Btn_DataLiveView@80,398"
                                             << 332 << 550;
        // Here IIoT choice 2 places no button, while edition 20000 in the next row places the
        // client button for it.
        QTest::newRow("10000 unknown protocol") << 10000 << 0 << 2 << 4 << "Btn_DataLiveView@80,310" << 244 << 462;
        QTest::newRow("20000 EtherNet/IP client") << 20000 << 2 << 2 << 5 << "Btn_OPC_UA_Client_Access@80,244"
                                                  << 288 << 440;
    }
    void wizard_layout()
    {
        QFETCH(int, edition);
        QFETCH(int, protocol);
        QFETCH(int, iiot);
        QFETCH(int, steps);
        QFETCH(QString, placed);
        QFETCH(int, bin_top);
        QFETCH(int, height);
        const Wizard_Layout l = Compute_Wizard_Layout(edition, protocol, iiot);
        QVERIFY(l.has_layout);
        QCOMPARE(l.steps, steps);
        // Buttons common to every edition with a wizard.
        QMap<QString, QPoint> expected = {{"Btn_New", {80, 112}}, {"Btn_Open", {258, 112}},
                                          {"Btn_Prm_Gen", {80, 156}}, {"Btn_CreateBin", {80, bin_top}}};
        // Edition 20000 uses the I/O access button instead of the IO-Link one.
        expected.insert(edition == 20000 ? "Btn_IO_Set_Access" : "Btn_IOLink_Set_Access", {80, 200});
        for (const QString &item : placed.split(';', Qt::SkipEmptyParts)) {
            const QStringList parts = item.split('@');
            const QStringList xy = parts.at(1).split(',');
            expected.insert(parts.at(0), {xy.at(0).toInt(), xy.at(1).toInt()});
        }
        // QMap equality also fails on any extra button the layout places.
        QCOMPARE(l.buttons, expected);
        QCOMPARE(l.client, QSize(694, height));
        // Offsets below the Create button, e.g. bin_top 288 puts shape1 at 339.
        QCOMPARE(l.shape1_top, bin_top + 51);
        QVERIFY(l.brivak_visible);
        // The step label's top depends only on the step count.
        QCOMPARE(l.brivak, QPoint(565, Step_Label_Top(steps)));
        // Only editions 10000 and 11000 have the tools row.
        const bool tools = edition == 10000 || edition == 11000;
        QCOMPARE(l.tools_row, tools);
        if (tools) {
            QCOMPARE(l.tools_label_top, bin_top + 77);
            QCOMPARE(l.shape3_top, bin_top + 66 + 51);
        }
    }

    void editions_without_wizard_data()
    {
        QTest::addColumn<int>("edition");
        // 99 stands for an edition the program does not know.
        for (int e : {4, 8, 10, 17, 99})
            QTest::newRow(qPrintable(QString::number(e))) << e;
    }
    void editions_without_wizard()
    {
        QFETCH(int, edition);
        const Wizard_Layout l = Compute_Wizard_Layout(edition, 1, 0);
        QVERIFY(!l.has_layout);
        QCOMPARE(l.steps, 0);
        QVERIFY(!l.brivak_visible);
        // QMap keys come in sorted order, so this also proves that only these four buttons are
        // placed.
        QCOMPARE(l.buttons.keys(), (QList<QString>{"Btn_CreateBin", "Btn_New", "Btn_Open", "Btn_Prm_Gen"}));
        QCOMPARE(l.buttons.value("Btn_CreateBin"), QPoint(80, 332));
        // Without a wizard the client area has a fixed, larger size.
        QCOMPARE(l.client, QSize(1429, 718));
    }
};

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestConfigurations)
#include "tst_configurations.moc"
