// The main window: start-up, the wizard of each edition, the dispatch with
// no configuration open, the web label and closing.
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include "app/forms/TFMaravelloFirmWare.h"
#include "update/forms/TFBoot.h"
#include "rules_fieldbus/forms/TFProfinetFileName.h"
#include "livedata/forms/TFDataLiveView.h"
#include "livedata/forms/TFLiveViewConnectionOptions.h"
#include "app/wizard.h"
#include "app/wizard_actions.h"
#include "common/description_file.h"
#include "common/lang_texts.h"
#include "common/platform.h"
#include "common/ucomon.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

// Builds the XML text of the settings file: the project name to reopen, and the two internet flags
// written as "1" or "0". For example, settings("Gone", true, true) gives enable_internet 1 and
// enable_update 1, the pair that starts the update timer further down.
QByteArray settings(const QString &project, bool internet = false, bool update = false)
{
    return "<Conf_Settings><lastproj><projectname>" + project.toUtf8()
           + "</projectname></lastproj><lastinternet><enable_internet>" + (internet ? "1" : "0")
           + "</enable_internet><enable_update>" + (update ? "1" : "0")
           + "</enable_update></lastinternet></Conf_Settings>";
}

// The edition's program started with the configuration "Conf" as the one
// the settings reopen (the program's folders made by a TempProgramDir).
bool Reopened_Conf(int edition)
{
    // The edition global is set before the caller builds any window. The Conf folder must exist
    // under Projects_Path for the settings to reopen it: a name with no folder leaves Project_Path
    // empty, as the write-back test shows.
    Device_Type = edition;
    QDir(Projects_Path).mkdir("Conf");
    // Returns false when the settings file cannot be written, so callers wrap the whole helper in
    // QVERIFY.
    return Write_Test_File(Exe_Path + "/Tessaro.xml", settings("Conf"));
}

// Builds the ParGen.xml body that picks the fieldbus protocol and the IIoT protocol of a
// configuration. The layout rows use it to vary which step buttons an edition 10000 or 11000
// window shows.
QByteArray pargen(const QString &protocol, const QString &iiot)
{
    return "<ParGen><Select_Protocol_Select_Protocol>" + protocol.toUtf8()
           + "</Select_Protocol_Select_Protocol><Select_IIoT_Protocol_Select_IIoT_Protocol>"
           + iiot.toUtf8() + "</Select_IIoT_Protocol_Select_IIoT_Protocol></ParGen>";
}

// Searches every descendant of w by object name and returns null when no label has that name.
QLabel *label(QWidget &w, const QString &name) { return w.findChild<QLabel *>(name); }

// A description-file writer with the spec of a real one that writes a fixed
// text, or fails with a fixed reason; it notes the path it was given.
class TStub_Writer : public TDescription_File_Writer {
public:
    // Takes the spec of the registered writer, so the window's handler gets the same spec it would
    // get from that writer.
    TStub_Writer(const TDescription_File_Writer &real, bool fail) : spec_(real.Spec()), fail_(fail) {}
    TDescription_File_Spec Spec() const override { return spec_; }
    // Records each path before acting, so a test can check both how many writes were tried and
    // where. On failure it writes nothing, which leaves an existing file as it was, and it fills
    // the reason only when the caller passed a pointer.
    bool Write(const QString &path, QString *error) const override
    {
        paths << path;
        if (fail_) {
            if (error)
                *error = QStringLiteral("disk full");
            return false;
        }
        return Write_Test_File(path, "new");
    }
    // Mutable because Write is const yet must append; it holds the paths in call order.
    mutable QStringList paths;

private:
    TDescription_File_Spec spec_;
    bool fail_;
};

} // namespace

// Each test builds its own program folders and a fresh window. Globals such as Device_Type, FBoot
// and FProfinetFileName, and the URL, file-dialog and description-writer hooks, are set before the
// click that needs them and reset afterwards, so later tests start from defaults.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Resets the edition after every test, since most tests change it. 16 is the edition whose
    // texts first_start_in_empty_folder expects, as that test sets none itself.
    void cleanup() { Device_Type = 16; }

    // Starts in an empty temporary folder with stale project globals. It checks that the window
    // creates the program's folder tree, writes no file, clears the project globals and shows the
    // no-configuration texts with the default buttons.
    void first_start_in_empty_folder()
    {
        QTemporaryDir tmp;
        Exe_Path = tmp.path();
        // Values are planted here so the checks below prove that construction clears them instead
        // of keeping them.
        Project_Name = QStringLiteral("stale");
        Project_Path = QStringLiteral("/stale");
        TFMaravelloFirmWare w;
        for (const char *d : {"MASTER", "PROJECTS", "LANGUAGE", "IODD_Catalog", "IOLink_StaDef", "Image",
                              "MASTER/Firmware/Hub"})
            QVERIFY2(QDir(tmp.path() + "/" + d).exists(), d);
        // Only files are listed: the folders made above are expected, but the settings file must
        // not appear until closing saves it.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), QStringList()); // nothing written at start
        QCOMPARE(label(w, "L_SW_Code")->text(), QStringLiteral("QS41226"));
        QCOMPARE(label(w, "L_SW_Desc")->text(), QStringLiteral("IO-Link / PROFINET - Converter"));
        QVERIFY(w.windowTitle().endsWith(" - Configurator QS41226 - IO-Link / PROFINET "));
        QVERIFY(w.windowTitle().startsWith(Maker_Web_Host));
        QVERIFY(Project_Path.isEmpty());
        QCOMPARE(Project_Name, QString());
        QCOMPARE(label(w, "L_Name_Conf")->text(), QStringLiteral("None Configuration Opened "));
        QCOMPARE(label(w, "L_Name_Conf_L2")->text(),
                 QStringLiteral("Use Step1 to open or create new configuration"));
        QCOMPARE(Language_Name, QStringLiteral("English"));
        QCOMPARE(w.Button("Btn_New")->text(), QStringLiteral("New Configuration"));
        QCOMPARE(w.Button("Btn_PROFINET_XML")->text(), QStringLiteral("PROFINET XML"));
        QCOMPARE(w.Button("Btn_OPC_UA_Client_Access")->toolTip(), Default_Text(68));
        QCOMPARE(w.Button("Btn_OPC_UA_Server_Access")->toolTip(), Default_Text(66));
        // With no settings file both internet options are off, so the update timer is idle and the
        // update link hidden.
        QVERIFY(!w.Timer_Update->isActive());
        QVERIFY(w.LL_Update->isHidden());
        QVERIFY(Boot_Read_Back);
        QCOMPARE(w.size(), QSize(694, 440));
        // The update link, once shown, stands inside the window and covers no other control.
        w.LL_Update->setText("<a href=\"x\">" + Default_Text(19) + "</a>");
        QVERIFY(w.rect().contains(w.LL_Update->geometry()));
        // Only direct children that are not hidden take part, so widgets nested in frames and
        // hidden step buttons are not counted as overlaps.
        for (QWidget *c : w.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (c != w.LL_Update && !c->isHidden())
                QVERIFY2(!c->geometry().intersects(w.LL_Update->geometry()), qPrintable(c->objectName()));
    }

    // The frame around the configuration name draws, with the labels in it,
    // what the style sheet it had drew, pixel for pixel.
    void configuration_frame_looks_as_with_its_style_sheet()
    {
        // Exe_Path points at the temporary folder, so the folders the window creates land there.
        QTemporaryDir tmp;
        Exe_Path = tmp.path();
        TFMaravelloFirmWare w;
        auto *frame = w.findChild<QFrame *>(QStringLiteral("Shape2"));
        QVERIFY(frame);
        // The frame is grabbed first as drawn without a style sheet, then with the border style
        // applied. Equal images mean the frame's own drawing matches what the sheet draws.
        const QImage drawn = w.grab(frame->geometry()).toImage();
        frame->setStyleSheet(QStringLiteral("QFrame#Shape2 { border: 1px solid silver; }"));
        QCOMPARE(drawn, w.grab(frame->geometry()).toImage());
    }

    // Each row gives an edition, the optional ParGen.xml protocols of the open configuration, the
    // visible step buttons with their top-left corners, the number of numbered step labels shown
    // and the window height.
    void layout_per_edition_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("protocol"); // ParGen.xml of the open configuration ("" none)
        QTest::addColumn<QString>("iiot");
        QTest::addColumn<QString>("placed");   // visible step buttons "name@left,top;..."
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("height");
        // These two rows of buttons are shared by every row below. Each further row of buttons
        // sits 44 pixels lower, so edition 16's fifth row, Btn_CreateBin, is at 112 + 4·44 = 288.
        const QString base = "Btn_New@80,112;Btn_Open@258,112;Btn_Prm_Gen@80,156;";
        // Plain editions are 220 + 44·steps high: 5 steps give 440, and edition 1's 4 steps give
        // 396.
        QTest::newRow("16") << 16 << "" << "" << base + "Btn_IOLink_Set_Access@80,200;Btn_PROFINET_XML@80,244;"
                                                        "Btn_CreateBin@80,288" << 5 << 440;
        QTest::newRow("1") << 1 << "" << "" << base + "Btn_IOLink_Set_Access@80,200;Btn_CreateBin@80,244" << 4 << 396;
        QTest::newRow("5") << 5 << "" << "" << base + "Btn_IOLink_Set_Access@80,200;Btn_BACnet_SetAccess@80,244;"
                                                      "Btn_BACnet_BDT_Access@258,244;Btn_BACnet_EDE_File@80,288;"
                                                      "Btn_CreateBin@80,332" << 6 << 484;
        QTest::newRow("7") << 7 << "" << "" << base + "Btn_IOLink_Set_Access@80,200;Btn_SDO_Server_CANopen@80,244;"
                                                      "Btn_SDO_Client_CANopen@80,288;Btn_PDO_CANopen@80,332;"
                                                      "Btn_CANopen_EDS@80,376;Btn_CreateBin@80,420" << 8 << 572;
        QTest::newRow("18") << 18 << "" << "" << base + "Btn_IOLink_Set_Access@80,200;Btn_SNMP_Trap@80,244;"
                                                        "Btn_SNMP_MIB@80,288;Btn_CreateBin@80,332" << 6 << 484;
        // With no wizard there are no step labels, and the window is 1429 by 718. Btn_CreateBin
        // still shows at y 332 next to the two shared rows.
        QTest::newRow("4 no wizard") << 4 << "" << "" << base + "Btn_CreateBin@80,332" << 0 << 718;
        // For 10000 and 11000 the data-live-view button sits 66 pixels under Btn_CreateBin (288 to
        // 354) in a tools section. The height grows by the same 66 over the plain rule (440 to
        // 506).
        QTest::newRow("10000 no ParGen") << 10000 << "" << "" << base + "Btn_IOLink_Set_Access@80,200;"
                                                      "Btn_PROFINET_XML@80,244;Btn_CreateBin@80,288;"
                                                      "Btn_DataLiveView@80,354" << 5 << 506;
        QTest::newRow("10000 EtherCAT+server") << 10000 << "EtherCAT Slave" << "OPC UA Server"
                                               << base + "Btn_IOLink_Set_Access@80,200;Btn_EtherCAT_Set_Group@80,244;"
                                                  "Btn_EtherCAT_Set_Access@258,244;Btn_OPC_UA_Server_Access@80,288;"
                                                  "Btn_EtherCAT_ESI_File@80,332;Btn_CreateBin@80,376;"
                                                  "Btn_DataLiveView@80,442" << 7 << 594;
        // Modbus TCP with IIoT "None" adds no protocol buttons, leaving 4 steps: 220 + 176 + 66 =
        // 462.
        QTest::newRow("10000 Modbus TCP") << 10000 << "Modbus TCP Slave" << "None"
                                          << base + "Btn_IOLink_Set_Access@80,200;Btn_CreateBin@80,244;"
                                             "Btn_DataLiveView@80,310" << 4 << 462;
        QTest::newRow("11000 PROFINET+MQTT") << 11000 << "PROFINET Slave" << "MQTT"
                                             << base + "Btn_IOLink_Set_Access@80,200;Btn_MQTT_Set_Topic@80,244;"
                                                "Btn_PROFINET_XML@80,288;Btn_CreateBin@80,332;"
                                                "Btn_DataLiveView@80,398" << 6 << 550;
        // This edition shows Btn_IO_Set_Access where the others show Btn_IOLink_Set_Access. It has
        // no tools section, so its height follows the plain rule: 220 + 44·5 = 440.
        QTest::newRow("20000 EtherNet/IP+client") << 20000 << "EtherNet/IP Slave" << "OPC UA Client"
                                                  << base + "Btn_IO_Set_Access@80,200;Btn_OPC_UA_Client_Access@80,244;"
                                                     "Btn_CreateBin@80,288" << 5 << 440;
    }
    void layout_per_edition()
    {
        QFETCH(int, edition);
        QFETCH(QString, protocol);
        QFETCH(QString, iiot);
        QFETCH(QString, placed);
        QFETCH(int, steps);
        QFETCH(int, height);
        TempProgramDir dir;
        // The settings reopen Conf, so the ParGen.xml written next is the one the window reads at
        // construction.
        QVERIFY(Reopened_Conf(edition));
        if (!protocol.isEmpty())
            QVERIFY(Write_Test_File(Projects_Path + "/Conf/ParGen.xml", pargen(protocol, iiot)));
        TFMaravelloFirmWare w;
        QCOMPARE(Project_Path, Projects_Path + "/Conf");
        QCOMPARE(label(w, "L_Name_Conf")->text(), Default_Text(11));
        QCOMPARE(label(w, "L_Name_Conf_L2")->text(), QStringLiteral("Conf"));

        QMap<QString, QPoint> expected;
        // Turns "name@x,y;..." into a map from button name to point; SkipEmptyParts lets an empty
        // item be ignored.
        for (const QString &item : placed.split(';', Qt::SkipEmptyParts)) {
            const QStringList parts = item.split('@');
            const QStringList xy = parts.at(1).split(',');
            expected.insert(parts.at(0), {xy.at(0).toInt(), xy.at(1).toInt()});
        }
        QMap<QString, QPoint> shown;
        // Every listed button must exist even when hidden. Only visible ones are collected, so
        // comparing the maps checks both which buttons show and where they sit.
        for (const QString &name : Wizard_Step_Buttons) {
            QToolButton *b = w.findChild<QToolButton *>(name);
            QVERIFY2(b, qPrintable(name));
            if (!b->isHidden()) {
                shown.insert(name, b->pos());
                QCOMPARE(b->size(), QSize(170, 36));
            }
        }
        QCOMPARE(shown, expected);
        // All eight step labels exist; only the first `steps` are visible. Label k sits at y 128 +
        // 44·(k−1): label 5 is at 304, 16 pixels under the fifth button row at 288.
        for (int k = 1; k <= 8; ++k) {
            QLabel *l = label(w, QStringLiteral("L_Step_%1").arg(k));
            QCOMPARE(!l->isHidden(), k <= steps);
            QCOMPARE(l->pos(), QPoint(16, 128 + 44 * (k - 1)));
        }
        // Wizard editions are 694 wide; the layout without a wizard widens to 1429.
        QCOMPARE(w.size(), QSize(steps ? 694 : 1429, height));
        QLabel *brivak = label(w, "L_Brivak");
        QCOMPARE(!brivak->isHidden(), steps > 0);
        if (steps) {
            // The web label takes the y of the last visible step label, for example 304 with 5
            // steps, and must end inside the window.
            QCOMPARE(brivak->y(), 128 + 44 * (steps - 1));
            QVERIFY(brivak->geometry().right() < w.width());
            const int bin_top = expected.value("Btn_CreateBin").y();
            // The separator Shape1 is a 674×1 line from x 10, 51 pixels below Btn_CreateBin's top:
            // y 339 for edition 16.
            QCOMPARE(w.findChild<QFrame *>("Shape1")->geometry(), QRect(10, bin_top + 51, 674, 1));
        }
        // Only editions 10000 and 11000 show the tools caption and its frame Shape3.
        const bool tools = edition == 10000 || edition == 11000;
        QCOMPARE(!label(w, "L_Tools")->isHidden(), tools);
        QCOMPARE(!w.findChild<QFrame *>("Shape3")->isHidden(), tools);
        for (const char *fixed : {"Btn_Info", "Btn_Opz", "Btn_Close"})
            QVERIFY(!w.findChild<QToolButton *>(fixed)->isHidden());
    }

    void wizard_without_configuration_shows_text_18()
    {
        TempProgramDir dir;
        // A ParGen.xml of another configuration does not steer the hub wizard.
        Device_Type = 10000;
        // Another folder holds a ParGen.xml whose protocol would show Btn_EtherCAT_Set_Group. The
        // settings name no project, so the window must ignore that file and keep the button
        // hidden.
        QDir(Projects_Path).mkdir("Other");
        QVERIFY(Write_Test_File(Projects_Path + "/Other/ParGen.xml", pargen("EtherCAT Slave", "MQTT")));
        TFMaravelloFirmWare w;
        QVERIFY(Project_Path.isEmpty());
        QVERIFY(w.Button("Btn_EtherCAT_Set_Group")->isHidden());
        MessageRecorder rec;
        // Every step button except New and Open is forced visible and clicked. Each click must
        // give exactly one Error with only an OK button, so the dispatch refuses before doing any
        // work.
        QStringList others = Wizard_Step_Buttons;
        others.removeAll("Btn_New");
        others.removeAll("Btn_Open");
        for (const QString &name : others) {
            // Cleared before each click so the count covers that click alone.
            rec.clear();
            QToolButton *b = w.Button(name);
            b->show();
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(rec.entries().size(), 1);
            QCOMPARE(rec.entries().at(0).kind, MsgKind::Error);
            QCOMPARE(rec.entries().at(0).text, QStringLiteral("Error! Project not Valid"));
            QCOMPARE(rec.entries().at(0).buttons, int(Msg_Ok));
        }
        // Information and Options never ask for a configuration.
        rec.clear();
        QTest::mouseClick(w.Btn_Info, Qt::LeftButton);
        QTest::mouseClick(w.Btn_Opz, Qt::LeftButton);
        QVERIFY(rec.entries().isEmpty());
        // No click created anything in the projects folder: only the folder planted above remains.
        QVERIFY(QDir(Projects_Path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries) == QStringList{"Other"});
    }

    void remembered_configuration_deleted_is_written_back()
    {
        TempProgramDir dir;
        // The settings name "Gone", a folder never created, with both internet options on.
        QVERIFY(Write_Test_File(Exe_Path + "/Tessaro.xml", settings("Gone", true, true)));
        {
            TFMaravelloFirmWare w;
            QVERIFY(Project_Path.isEmpty());
            QCOMPARE(Project_Name, QStringLiteral("Gone"));
            // The window keeps the remembered name but leaves Project_Path empty, and it shows
            // text 9 rather than the no-configuration caption.
            QCOMPARE(label(w, "L_Name_Conf")->text(), Default_Text(9));
            // With both options on, the update timer runs at a 60000 ms interval.
            QVERIFY(w.Timer_Update->isActive());
            QCOMPARE(w.Timer_Update->interval(), 60000);
            w.show();
            // Close hides the window, and the end of the scope destroys it. After that the
            // settings file must exist and still carry the name and the update flag.
            QTest::mouseClick(w.Btn_Close, Qt::LeftButton);
            QVERIFY(!w.isVisible());
        }
        QFile f(Exe_Path + "/Tessaro.xml");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray saved = f.readAll();
        QVERIFY(saved.contains("<projectname>Gone</projectname>"));
        QVERIFY(saved.contains("<enable_update>1</enable_update>"));
    }

    // Update is on but internet is off, so the timer must stay idle: it needs both flags.
    void update_timer_needs_both_options()
    {
        TempProgramDir dir;
        QVERIFY(Write_Test_File(Exe_Path + "/Tessaro.xml", settings("", false, true)));
        TFMaravelloFirmWare w;
        QVERIFY(!w.Timer_Update->isActive());
    }

    // The URL a click on the web label should open, per edition; an empty string means no URL is
    // opened.
    void web_label_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("url");
        QTest::newRow("16") << 16 << Maker_Base_Url() + "/HOME/default.asp?frompg=QS41226";
        QTest::newRow("11000") << 11000 << "https://" + Private_Label_Web_Host + "/";
        QTest::newRow("20000") << 20000 << "";
    }
    void web_label()
    {
        QFETCH(int, edition);
        QFETCH(QString, url);
        TempProgramDir dir;
        Device_Type = edition;
        QStringList opened;
        // The opener hook is swapped for one that records each URL and reports success, so no
        // browser starts. The previous hook is put back right after the click.
        const UrlOpener old = Set_Url_Opener([&opened](const QUrl &u) {
            opened << u.toString();
            return true;
        });
        TFMaravelloFirmWare w;
        QLabel *brivak = label(w, "L_Brivak");
        // Edition 11000 shows the private-label host and its own title; the others show the
        // maker's host.
        QCOMPARE(brivak->text(), edition == 11000 ? Private_Label_Web_Host : Maker_Web_Host);
        if (edition == 11000)
            QCOMPARE(w.windowTitle(), QStringLiteral("Kelmor - Configurator P-NOVA - IO-Link "));
        QTest::mouseClick(brivak, Qt::LeftButton);
        Set_Url_Opener(old);
        QCOMPARE(opened, url.isEmpty() ? QStringList() : QStringList{url});
    }
    // Both rows use a ParGen.xml with BACnet_Type 1. Edition 5 passes that type to the update
    // dialog, while edition 16 leaves the dialog's value at 0.
    void update_device_hands_values_to_update_dialog_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("bacnet");
        QTest::newRow("5 takes the BACnet type") << 5 << 1;
        QTest::newRow("16 leaves it") << 16 << 0;
    }
    void update_device_hands_values_to_update_dialog()
    {
        QFETCH(int, edition);
        QFETCH(int, bacnet);
        TempProgramDir dir;
        QVERIFY(Reopened_Conf(edition));
        QVERIFY(Write_Test_File(Projects_Path + "/Conf/ParGen.xml", "<ParGen><BACnet_Type>1</BACnet_Type></ParGen>"));
        TFMaravelloFirmWare w;
        // The test creates the dialog global before the click, and the click must show it.
        FBoot = new TFBoot();
        bool shown = false;
        // The zero-delay timer fires inside the event loop the dialog runs during the click. It
        // records whether the dialog was visible, then rejects it so that mouseClick returns.
        QTimer::singleShot(0, this, [&shown] {
            shown = FBoot->isVisible();
            FBoot->reject();
        });
        QTest::mouseClick(w.Button("Btn_CreateBin"), Qt::LeftButton);
        QVERIFY(shown);
        QCOMPARE(FBoot->Form_Type, 1);
        QCOMPARE(FBoot->BACnetType, bacnet);
        // The test deletes the dialog and nulls the global, so no later test finds a deleted
        // object through it.
        delete FBoot;
        FBoot = nullptr;
    }

    // A name ending in .csv, in any letter case, is kept as given: objects.CsV does not become
    // objects.CsV.csv, so that existing file raises no question. A name without the suffix gets
    // .csv, so "objects" meets an existing objects.csv and is asked about.
    void ede_file_name_and_overwrite_question_data()
    {
        QTest::addColumn<QString>("chosen");   // "" = cancelled
        QTest::addColumn<QString>("existing"); // file present in the folder ("" none)
        QTest::addColumn<bool>("asked");
        QTest::newRow("cancelled") << "" << "" << false;
        QTest::newRow("new name") << "objects" << "" << false;
        QTest::newRow("suffix appended then exists") << "objects" << "objects.csv" << true;
        QTest::newRow("upper case suffix kept") << "objects.CSV" << "objects.CSV" << true;
        QTest::newRow("mixed case suffix kept, no clash") << "objects.CsV" << "objects.CsV.csv" << false;
    }
    void ede_file_name_and_overwrite_question()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, existing);
        QFETCH(bool, asked);
        TempProgramDir dir;
        QVERIFY(Reopened_Conf(5));
        if (!existing.isEmpty())
            QVERIFY(Write_Test_File(Projects_Path + "/Conf/" + existing, "old"));
        TFMaravelloFirmWare w;
        // The EDE writer is replaced by one that records the path and writes "new". It is cleared
        // with nullptr again right after the click.
        TStub_Writer writer(*Description_Writer(Wizard_Action::EDE_File), false);
        Set_Description_Writer(Wizard_Action::EDE_File, &writer);
        FileDialogRequest seen;
        // The handler notes the request and answers with a path in the project folder, or with an
        // empty string for a cancelled dialog.
        const FileDialogHandler old = Set_File_Dialog_Handler([&](const FileDialogRequest &r) {
            seen = r;
            return chosen.isEmpty() ? QString() : Project_Path + "/" + chosen;
        });
        // The recorder answers each question with No, so an overwrite question refuses the write.
        MessageRecorder rec(Msg_No);
        QTest::mouseClick(w.Button("Btn_BACnet_EDE_File"), Qt::LeftButton);
        Set_File_Dialog_Handler(old);
        Set_Description_Writer(Wizard_Action::EDE_File, nullptr);
        QCOMPARE(seen.mode, FileDialogRequest::Save);
        QCOMPARE(seen.start_dir, Project_Path);
        QCOMPARE(rec.entries().size(), asked ? 1 : 0);
        if (asked) {
            // The overwrite question is text 1505, offering Yes, No and Cancel.
            QCOMPARE(rec.entries().at(0).text, Default_Text(1505));
            QCOMPARE(rec.entries().at(0).buttons, int(Msg_Yes | Msg_No | Msg_Cancel));
        }
        // A planted file keeps "old" in every row: either the question was answered No, or the
        // chosen path was another file.
        if (!existing.isEmpty()) {
            QFile f(Projects_Path + "/Conf/" + existing);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("old")); // a refused overwrite writes nothing
        }
    }

    // Every description-file button goes through the one handler: a writer
    // that fails is reported with the file and the reason, and the older file
    // stays; one that succeeds shows nothing.
    void description_file_failures_are_reported_data()
    {
        // Each description-file button is listed with an edition that shows it and its wizard
        // action. Each gets a failing and a succeeding row, for example "gsdml fails" and "gsdml
        // written".
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("fail");
        const struct {
            int edition;
            const char *button;
            Wizard_Action action;
            const char *file;
        } rows[] = {
            {16, "Btn_PROFINET_XML", Wizard_Action::GSDML_File, "gsdml"},
            {5, "Btn_BACnet_EDE_File", Wizard_Action::EDE_File, "ede"},
            {7, "Btn_CANopen_EDS", Wizard_Action::EDS_File, "eds"},
            {18, "Btn_SNMP_MIB", Wizard_Action::MIB_File, "mib"},
            {19, "Btn_EtherCAT_ESI_File", Wizard_Action::ESI_File, "esi"},
        };
        for (const auto &r : rows) {
            QTest::newRow(qPrintable(QString::fromLatin1(r.file) + " fails"))
                << r.edition << r.button << int(r.action) << true;
            QTest::newRow(qPrintable(QString::fromLatin1(r.file) + " written"))
                << r.edition << r.button << int(r.action) << false;
        }
    }
    void description_file_failures_are_reported()
    {
        QFETCH(int, edition);
        QFETCH(QString, button);
        QFETCH(int, action);
        QFETCH(bool, fail);
        TempProgramDir dir;
        QVERIFY(Reopened_Conf(edition));
        TFMaravelloFirmWare w;
        const auto a = Wizard_Action(action);
        TStub_Writer writer(*Description_Writer(a), fail);
        Set_Description_Writer(a, &writer);
        // The target already holds "old", so a failed write can be shown to leave it untouched.
        // The dialog hook always answers with this path, and the recorder answers Yes so the
        // overwrite question lets the write go on.
        const QString target = Project_Path + "/described.out";
        QVERIFY(Write_Test_File(target, "old"));
        const FileDialogHandler old = Set_File_Dialog_Handler([&](const FileDialogRequest &) { return target; });
        MessageRecorder rec(Msg_Yes);
        // For the PROFINET button the window asks the file-name dialog first. The zero-delay timer
        // fills in the name and accepts, so the click goes on to the save dialog.
        if (a == Wizard_Action::GSDML_File) {
            // The file-name dialog composes the name.
            FProfinetFileName = new TFProfinetFileName();
            QTimer::singleShot(0, this, [] {
                FProfinetFileName->Name_File_XML = QStringLiteral("described.out");
                FProfinetFileName->accept();
            });
        }
        QTest::mouseClick(w.Button(button), Qt::LeftButton);
        // Deleted and nulled in every row; for other actions the global is null and the delete
        // does nothing.
        delete FProfinetFileName;
        FProfinetFileName = nullptr;
        Set_File_Dialog_Handler(old);
        Set_Description_Writer(a, nullptr);
        // Exactly one write is tried whatever the outcome. Its path comes from the writer, since
        // the GSDML row composes the name.
        QCOMPARE(writer.paths.size(), 1);
        const QString written = writer.paths.at(0);
        QStringList errors;
        for (const auto &e : rec.entries())
            if (e.kind == MsgKind::Error)
                errors << e.text;
        // A failure gives one Error that starts with text 111, names the path in native separators
        // and carries the writer's reason, and the old content survives. Success gives no Error,
        // though the recorder may still hold the overwrite question.
        if (fail) {
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors.at(0).startsWith(Default_Text(111)), qPrintable(errors.at(0)));
            QVERIFY2(errors.at(0).contains(QDir::toNativeSeparators(written)), qPrintable(errors.at(0)));
            QVERIFY2(errors.at(0).contains("disk full"), qPrintable(errors.at(0)));
            QFile f(target);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("old"));
        } else {
            QCOMPARE(errors, QStringList());
        }
    }

    // A description file chosen over a file or into a folder of the
    // configuration is refused before the overwrite question, with the
    // message that names it, and the save dialog asks again: the user then
    // cancels, or chooses another file, which an existing one gets the
    // overwrite question for. The refused file stays as it was.
    void description_file_over_configuration_file_data()
    {
        // Each row gives the first file chosen in the configuration folder (refused), the next
        // choice (empty cancels), and whether that next file exists. It also gives the refusal's
        // start, with %1 for the folder, and the text id of any question about the next file.
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("refused"); // in the configuration folder
        QTest::addColumn<QString>("then");    // chosen next; "" cancels
        QTest::addColumn<bool>("then_exists");
        QTest::addColumn<QString>("refusal"); // the message's start
        QTest::addColumn<int>("question");    // asked about `then`; 0 none
        const QString holds = QStringLiteral("The file %1/EtherCAT_Slave.xml holds the configuration \"Conf\"");
        const QString in_bin = QStringLiteral("The file %1/bin/objects.csv lies in the folder %1/bin");
        QTest::newRow("ESI over EtherCAT_Slave.xml, then cancelled")
                << 19 << "Btn_EtherCAT_ESI_File" << int(Wizard_Action::ESI_File) << "EtherCAT_Slave.xml"
                << "" << false << holds << 0;
        QTest::newRow("ESI over EtherCAT_Slave.xml, then an existing file")
                << 19 << "Btn_EtherCAT_ESI_File" << int(Wizard_Action::ESI_File) << "EtherCAT_Slave.xml"
                << "slave.xml" << true << holds << 1505;
        QTest::newRow("MIB over SNMP_Trap.xml, then a new file")
                << 18 << "Btn_SNMP_MIB" << int(Wizard_Action::MIB_File) << "SNMP_Trap.xml"
                << "trap.mib" << false << "The file %1/SNMP_Trap.xml holds the configuration \"Conf\"" << 0;
        // The test adds .csv to both EDE names, so "bin/objects" becomes bin/objects.csv in the
        // bin subfolder. The next choice, objects.csv, exists and gets question 1505.
        QTest::newRow("EDE into bin, then an existing file")
                << 5 << "Btn_BACnet_EDE_File" << int(Wizard_Action::EDE_File) << "bin/objects"
                << "objects" << true << in_bin << 1505;
        // For GSDML the question about an existing file is text 1811, not 1505.
        QTest::newRow("GSDML into bin, then the configuration folder")
                << 16 << "Btn_PROFINET_XML" << int(Wizard_Action::GSDML_File) << "bin/described.xml"
                << "described.xml" << true << "The file %1/bin/described.xml lies in the folder %1/bin" << 1811;
    }
    void description_file_over_configuration_file()
    {
        QFETCH(int, edition);
        QFETCH(QString, button);
        QFETCH(int, action);
        QFETCH(QString, refused);
        QFETCH(QString, then);
        QFETCH(bool, then_exists);
        QFETCH(QString, refusal);
        QFETCH(int, question);
        TempProgramDir dir;
        QVERIFY(Reopened_Conf(edition));
        const QString conf = Projects_Path + "/Conf";
        QVERIFY(QDir().mkpath(conf + "/bin"));
        // This content goes into the refused file, unless that file lies in bin, and is compared
        // at the end to show the file is left byte for byte.
        const QByteArray table = "<Table><row Name=\"kept\"/></Table>\n<!--SW_VERSION = 1.000-->\n";
        // Only the EDE edition gets .csv added to the names, the suffix the window gives an EDE
        // name that lacks one.
        const QString suffix = edition == 5 ? QStringLiteral(".csv") : QString();
        const QString refused_file = conf + "/" + refused + suffix;
        // A refused path under bin is never created: the folder alone brings the refusal.
        if (!refused.startsWith("bin/"))
            QVERIFY(Write_Test_File(refused_file, table));
        const QString then_file = conf + "/" + then + suffix;
        if (then_exists)
            QVERIFY(Write_Test_File(then_file, "old"));
        TFMaravelloFirmWare w;
        const auto a = Wizard_Action(action);
        TStub_Writer writer(*Description_Writer(a), false);
        Set_Description_Writer(a, &writer);
        // The refused name first, then the next; never more than a few
        // times, so that a dialog asked again and again ends the test.
        int asked = 0;
        const FileDialogHandler old = Set_File_Dialog_Handler([&](const FileDialogRequest &r) {
            ++asked;
            const QString answer = asked == 1 ? refused : asked == 2 ? then : QString();
            if (answer.isEmpty())
                return QString();
            // Other buttons get the whole path. For GSDML the folder part of the answer is kept
            // and the request's file name appended: "bin/described.xml" gives conf/bin/ plus
            // r.file_name.
            if (a != Wizard_Action::GSDML_File)
                return conf + "/" + answer;
            // The PROFINET name is composed: the dialog gives the folder.
            const qsizetype cut = answer.lastIndexOf('/');
            return (cut < 0 ? conf : conf + "/" + answer.left(cut)) + "/" + r.file_name;
        });
        if (a == Wizard_Action::GSDML_File) {
            FProfinetFileName = new TFProfinetFileName();
            QTimer::singleShot(0, this, [] {
                FProfinetFileName->Name_File_XML = QStringLiteral("described.xml");
                FProfinetFileName->accept();
            });
        }
        MessageRecorder rec(Msg_Yes);
        QTest::mouseClick(w.Button(button), Qt::LeftButton);
        delete FProfinetFileName;
        FProfinetFileName = nullptr;
        Set_File_Dialog_Handler(old);
        Set_Description_Writer(a, nullptr);

        // Exactly two dialogs: the refused choice and the next one.
        QCOMPARE(asked, 2);
        QVERIFY(rec.entries().size() >= 1);
        const auto first = rec.entries().at(0);
        QCOMPARE(first.kind, MsgKind::Error);
        // The first message is the refusal, with %1 filled by the configuration folder in native
        // separators, and it must invite another choice.
        QVERIFY2(first.text.startsWith(refusal.arg(QDir::toNativeSeparators(conf))), qPrintable(first.text));
        QVERIFY2(first.text.contains(QLatin1String("Choose another")), qPrintable(first.text));
        // Then only the question about the file chosen next, if any.
        QStringList after;
        for (qsizetype i = 1; i < rec.entries().size(); ++i)
            after << rec.entries().at(i).text;
        QCOMPARE(after, question ? QStringList{Default_Text(question)} : QStringList());
        // Only the next choice is written, at its full path with any suffix; a cancel writes
        // nothing.
        QCOMPARE(writer.paths, then.isEmpty() ? QStringList() : QStringList{then_file});
        if (!refused.startsWith("bin/"))
            QCOMPARE(Read_Test_File(refused_file), table);
        // Nothing at all may land in bin, including the refused file.
        QCOMPARE(Dir_Entries(conf + "/bin"), QStringList());
    }

    // The first click fills the four address fields and accepts, so the view must show with the
    // dotted address joined from them.
    void live_view_gets_the_chosen_address()
    {
        TempProgramDir dir;
        QVERIFY(Reopened_Conf(10000));
        TFMaravelloFirmWare w;
        FLiveViewConnectionOptions = new TFLiveViewConnectionOptions();
        FDataLiveView = new TFDataLiveView();
        bool view_shown = false;
        QTimer::singleShot(0, this, [&view_shown] {
            FLiveViewConnectionOptions->E_IP1->setText("192");
            FLiveViewConnectionOptions->E_IP2->setText("168");
            FLiveViewConnectionOptions->E_IP3->setText("1");
            FLiveViewConnectionOptions->E_IP4->setText("10");
            FLiveViewConnectionOptions->accept();
            // Queued from within the options dialog's handler, this fires once the view's own loop
            // runs. It records the view's visibility and rejects it.
            QTimer::singleShot(0, [&view_shown] {
                view_shown = FDataLiveView->isVisible();
                FDataLiveView->reject();
            });
        });
        QTest::mouseClick(w.Button("Btn_DataLiveView"), Qt::LeftButton);
        QVERIFY(view_shown);
        QCOMPARE(FDataLiveView->IP_Address_Device, QStringLiteral("192.168.1.10"));
        // The options dialog is now rejected and no timer closes the view, so the click returns
        // only if the view is not shown. The address must also be cleared.
        QTimer::singleShot(0, this, [] { FLiveViewConnectionOptions->reject(); });
        QTest::mouseClick(w.Button("Btn_DataLiveView"), Qt::LeftButton);
        QCOMPARE(FDataLiveView->IP_Address_Device, QString());
        // The test owns both dialogs: it deletes them and nulls the globals for later tests.
        delete FLiveViewConnectionOptions;
        delete FDataLiveView;
        FLiveViewConnectionOptions = nullptr;
        FDataLiveView = nullptr;
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
