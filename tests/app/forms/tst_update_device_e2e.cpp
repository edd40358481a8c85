// "Update Device" end to end, headless: a new configuration with its
// parameters and one IO-Link port from a corpus IODD, the main window's
// Btn_CreateBin, the bank files in bin, the update dialog with 127.0.0.1 and
// the stand-in updater reading the job. The port is set once by hand and
// once through the IO-Link channel editor opened from the main window. Also
// the two failures the main window reports: bank files that cannot be
// written and an updater that ends with an error code.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>
#include <QTest>

#include <functional>
#include <memory>

#include "app/configurations.h"
#include "app/forms/TFMaravelloFirmWare.h"
#include "app/settings.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "update/bank_builders.h"
#include "update/forms/TFBoot.h"
#include "image/parameters.h"
#include "common/pinger.h"
#include "update/update_job.h"
#include "update/update_run.h"
#include "iolink/exchange_positions.h"
#include "iolink/forms/editor_form_helpers.h"
#include "iolink/forms/TFIOLink_IODD_Catalog.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "iolink/iolink_panels.h"
#include "iolink/iodd_reader.h"
#include "iolink/iolink_setaccess_file.h"
#include "iolink/port_lists.h"
#include "params/forms/TFParGen.h"
#include "support/grid_mouse.h"
#include "support/loopback_pinger.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

const QStringList kBankFiles16 = {"bank1.bin",       "bank1_IMXRT.bin", "bank1_STM32.bin",
                                  "bank2.bin",       "bank2_IMXRT.bin", "bank2_STM32.bin"};

quint32 u32(const QByteArray &b, int ofs)
{
    return qFromLittleEndian<quint32>(b.constData() + ofs);
}

quint16 u16(const QByteArray &b, int ofs)
{
    return qFromLittleEndian<quint16>(b.constData() + ofs);
}

// Runs `action` once on the update dialog as soon as it is shown modally,
// then closes it. Shown stays false when the dialog never opens.
class TBoot_Driver : public QObject {
public:
    explicit TBoot_Driver(std::function<void(TFBoot *)> action) : action_(std::move(action))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (!FBoot || !FBoot->isVisible() || QApplication::activeModalWidget() != FBoot)
                return;
            timer_.stop();
            shown = true;
            if (action_)
                action_(FBoot);
            FBoot->reject();
        });
        timer_.start(10);
    }
    bool shown = false;

private:
    QTimer timer_;
    std::function<void(TFBoot *)> action_;
};

// Runs `action` once on a dialog as soon as it is shown modally; the dialog
// is rejected afterwards when the action left it open.
class TModal_Driver : public QObject {
public:
    TModal_Driver(QDialog *dialog, std::function<void()> action) : dialog_(dialog), action_(std::move(action))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (!dialog_->isVisible() || QApplication::activeModalWidget() != dialog_)
                return;
            timer_.stop();
            shown = true;
            action_();
            if (dialog_->isVisible())
                dialog_->reject();
        });
        timer_.start(10);
    }
    bool shown = false;

private:
    QDialog *dialog_;
    QTimer timer_;
    std::function<void()> action_;
};

// The files of the whole road compared byte for byte with golden copies
// beside this test (the program folder's path replaced by "@DIR@"). With
// CONFIGURATOR_WRITE_GOLDEN set the golden copies are written instead. False,
// with a warning naming the file, when it is empty or missing, differs, or
// its golden copy cannot be written.
[[nodiscard]] bool compare_golden(const QString &path, const QString &golden, const QString &dir)
{
    const QString g = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/golden/") + golden;
    QByteArray bytes = Read_Test_File(path);
    if (bytes.isEmpty()) {
        qWarning("%s is empty or cannot be read", qPrintable(path));
        return false;
    }
    bytes.replace(dir.toUtf8(), "@DIR@");
    if (qEnvironmentVariableIsSet("CONFIGURATOR_WRITE_GOLDEN")) {
        QDir().mkpath(QFileInfo(g).absolutePath());
        return Write_Test_File(g, bytes);
    }
    if (bytes == Read_Test_File(g))
        return true;
    qWarning("%s differs from %s", qPrintable(path), qPrintable(g));
    return false;
}

// What the stand-in updater recorded, split into its lines.
QStringList standin_lines(const QString &out)
{
    return QString::fromUtf8(Read_Test_File(out)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestUpdateDeviceE2E : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;
    std::unique_ptr<TFMaravelloFirmWare> main;
    TLoopback_Pinger pinger;
    QString out; // the stand-in's record
    QString iodd_name;
    int iodd_bit_rate = 0;
    int enabled_vars = 0, enabled_events = 0;
    QStringList enabled_keys; // "index/subindex" of the enabled variables, in order

    // The IODD standard definitions of the corpus, linked (not copied) into
    // the program's IOLink_StaDef folder.
    void link_standard_definitions()
    {
        const QString c = Corpus_Dir();
        QFile::link(c + "/iodd/standard/1.1/IODD-StandardDefinitions1.1.xml",
                    IOLink_StaDef_Path + "IODD-StandardDefinitions1.1.xml");
        QFile::link(c + "/iodd/standard/1.0.1/IODD-StandardDefinitions1.0.1.xml",
                    IOLink_StaDef_Path + "IODD-StandardDefinitions1.0.1.xml");
    }

    // A new configuration "E2E": ParGen.xml through the parameters form's
    // OK, port 1 assigned from the first corpus IODD with process data (when
    // `iolink_port`), the settings naming it as the last configuration. Its
    // checks tell which step failed: the caller stops on a failed one.
    void make_configuration(bool iolink_port)
    {
        QCOMPARE(Create_Project(QStringLiteral("E2E")), 0);
        QVERIFY(QDir(Project_Path + "/bin").exists());
        QCOMPARE(ParGen_File, Project_Path + "/ParGen.xml");

        {
            MessageRecorder rec;
            FParGen = new TFParGen;
            FParGen->show();
            auto *station = FParGen->findChild<QLineEdit *>(QStringLiteral("E_PROFINET_NameStation"));
            QVERIFY(station);
            station->setText(QStringLiteral("e2e-station"));
            FParGen->findChild<QToolButton *>(QStringLiteral("Btn_OK"))->click();
            QCOMPARE(rec.texts(), QStringList());
            QCOMPARE(FParGen->result(), int(QDialog::Accepted));
            QVERIFY(QFile::exists(ParGen_File));
        }

        if (!iolink_port) {
            QVERIFY(Save_Setting());
            return;
        }
        link_standard_definitions();
        QStringList files;
        QDirIterator it(Corpus_Dir() + "/iodd/devices", {QStringLiteral("*.xml")});
        while (it.hasNext())
            files << it.next();
        files.sort();
        QDir().mkpath(Project_Path + "/IODD");
        for (const QString &file : files) {
            TIODD iodd;
            iodd.Set_StandardDef_Path(IOLink_StaDef_Path);
            if (!iodd.Decode_IODD(file, false, false))
                continue;
            TChannels ch(1);
            TChannel_IOLink &port = ch[0];
            port.IODD_File = QFileInfo(file).fileName();
            port.VendorID = iodd.ProfileBody.DeviceIdentity.VendorId;
            port.VendorName = iodd.ProfileBody.DeviceIdentity.VendorName;
            port.DeviceID = iodd.ProfileBody.DeviceIdentity.DeviceId;
            port.Pin4Mode = QStringLiteral("IO-Link");
            IOLink_Build_Port_Lists(port, iodd, 0, 0);
            if (port.Var_List.isEmpty() || !port.ProcDataIn_List || port.ProcDataIn_List->isEmpty())
                continue;
            Add_Name_to_Configuration_Variables(port, iodd);
            Add_Name_to_Configuration_ProcessData(port, iodd);
            // Up to four of the device's own parameters (past the direct
            // parameter pages) and every event.
            enabled_vars = 0;
            for (auto &v : port.Var_List) {
                if (enabled_vars == 4 || v.Index.toInt() < 2)
                    continue;
                v.Enable = true;
                ++enabled_vars;
                enabled_keys << QStringLiteral("%1/%2").arg(v.Index.toInt()).arg(v.SubIndex.toInt());
            }
            if (enabled_vars == 0)
                continue;
            for (auto &e : port.Event_List)
                e.Enable = true;
            enabled_events = int(port.Event_List.size());
            QVERIFY(Calc_Auto_Position(ch, 16, 0));
            iodd_name = port.IODD_File;
            iodd_bit_rate = iodd.PhysicalLayer.Get_BitRate();
            QVERIFY(QFile::copy(file, Project_Path + "/IODD/" + iodd_name));
            QString why;
            QVERIFY2(Save_IOLink_SetAccess(IOLink_SetAccess_File, ch, 16,
                                           [&](int, const QString &id) { return iodd.GetDesc_ExtTextCol(false, id); },
                                           &why),
                     qPrintable(why));
            break;
        }
        QVERIFY2(!iodd_name.isEmpty(), "no corpus IODD with process data decodes");
        QVERIFY(Save_Setting());
    }

    // The first corpus IODD (by name) whose port gets process data in and
    // has a read-only parameter of its own (index 2 and up) that the editor
    // can switch on without a value.
    QString usable_corpus_iodd()
    {
        QStringList files;
        QDirIterator it(Corpus_Dir() + "/iodd/devices", {QStringLiteral("*.xml")});
        while (it.hasNext())
            files << it.next();
        files.sort();
        for (const QString &file : files) {
            TIODD iodd;
            iodd.Set_StandardDef_Path(IOLink_StaDef_Path);
            if (!iodd.Decode_IODD(file, false, false))
                continue;
            TChannel_IOLink port;
            IOLink_Build_Port_Lists(port, iodd, 0, 0);
            if (!port.ProcDataIn_List || port.ProcDataIn_List->isEmpty())
                continue;
            for (const auto &v : port.Var_List)
                if (v.Index.toInt() >= 2 && v.Access == QLatin1String("Read Only") && !v.SubIndex_Present)
                    return file;
        }
        return QString();
    }

    // In the open editor: the IODD from the catalog on port 1, "Pin 4 Mode"
    // "IO-Link", up to four read-only parameters and every event switched
    // on, OK. Run in the editor's modal driver, which closes the editor when
    // a check failed; the caller stops then.
    void edit_port_1(TFIO_Link_Set_Access *f, const QString &name)
    {
        namespace PC = IOLink_Port_Col;
        f->ACG_IODD->Set_Current(PC::Channel, 1);
        QVERIFY(editor_form::Answer_Catalog(f->Btn_InsIODD, name));
        QCOMPARE(f->ACG_IODD->Cells(PC::FileName, 1), name);
        QVERIFY(editor_form::Choose(f->ACG_IODD, PC::Pin4Mode, 1, QStringLiteral("IO-Link")));

        TChannel_IOLink &port = f->State.Channels[0];
        f->PageControl1->setCurrentWidget(f->TS_Variables);
        TRuleGrid *v = f->ASG_Var;
        int switched = 0;
        for (int r = 1; r <= v->Data_Rows() && switched < 4; ++r) {
            const int i = port.Get_Index(v->Cells(IOLink_Var_Col::Index, r), v->Cells(IOLink_Var_Col::SubIndex, r));
            if (i < 0 || v->Is_Read_Only(IOLink_Var_Col::Enable, r))
                continue;
            const TVarObjValue &e = port.Var_List[i];
            if (e.Index.toInt() < 2 || e.Access != QLatin1String("Read Only") || e.SubIndex_Present || e.Enable)
                continue;
            Click_Cell(v, IOLink_Var_Col::Enable, r);
            QVERIFY2(port.Var_List[i].Enable, qPrintable(e.Index + "/" + e.SubIndex));
            ++switched;
        }
        QVERIFY(switched > 0);
        f->PageControl1->setCurrentWidget(f->TS_Events);
        for (int r = 1; r <= int(port.Event_List.size()); ++r)
            Click_Cell(f->ACG_Events, IOLink_Event_Col::Enable, r);
        for (const auto &e : port.Event_List)
            QVERIFY(e.Enable);

        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(f->result(), int(QDialog::Accepted));
    }

    // The main window as the program starts it: it reopens the last
    // configuration (checked: the caller stops on a failed check).
    void start_main_window()
    {
        Project_Name.clear();
        Project_Path.clear();
        main = std::make_unique<TFMaravelloFirmWare>();
        FMaravelloFirmWare = main.get();
        FBoot = new TFBoot;
        QCOMPARE(Project_Name, QStringLiteral("E2E"));
        QCOMPARE(main->findChild<QLabel *>(QStringLiteral("L_Name_Conf_L2"))->text(), QStringLiteral("E2E"));
        QCOMPARE(IOLink_SetAccess_File, Project_Path + "/IOLink_SetAccess.xml");
        QVERIFY(main->Button("Btn_CreateBin")->isVisibleTo(main.get()));
    }

    void click_create_bin() { QTest::mouseClick(main->Button("Btn_CreateBin"), Qt::LeftButton); }

    static void enter_loopback_and_update(TFBoot *boot)
    {
        const char *octets[4] = {"127", "0", "0", "1"};
        for (int i = 0; i < 4; ++i)
            boot->findChild<QLineEdit *>(QStringLiteral("E_IP%1").arg(i + 1))->setText(QLatin1String(octets[i]));
        QTest::mouseClick(boot->findChild<QPushButton *>(QStringLiteral("Btn_Update")), Qt::LeftButton);
    }

private slots:
    void initTestCase() { Load_Default_Texts(); }

    void init()
    {
        Device_Type = 16;
        dir = std::make_unique<TempProgramDir>();
        Boot_IP_Address = QStringLiteral("192.168.2.205");
        Boot_Update_Option = 0;
        Boot_Read_Back = true;
        pinger = TLoopback_Pinger();
        Set_Pinger(&pinger);
        out = dir->path() + "/standin.txt";
        // The edition's firmware and web-page images, which the job names.
        for (const char *image : {"Sim41226.sim", "web_files_io_link.bin", "Sim41213_STM32.sim",
                                  "web_files_io_link_stm32.bin", "Sim41213_IMXRT.sim", "web_files_io_link_imxrt.bin"})
            QVERIFY(Write_Test_File(Firmware_Path + QLatin1Char('/') + QLatin1String(image), "image"));
        qputenv("CONFIGURATOR_UPDATER", (Tools_Bin_Dir() + "/updater_standin").toLocal8Bit());
        qputenv("UPDATER_STANDIN_JOB", Update_Job_Path().toLocal8Bit());
        qputenv("UPDATER_STANDIN_OUT", out.toLocal8Bit());
        iodd_name.clear();
        enabled_keys.clear();
    }

    void cleanup()
    {
        delete FIO_Link_Set_Access;
        FIO_Link_Set_Access = nullptr;
        delete FIOLink_IODD_Catalog;
        FIOLink_IODD_Catalog = nullptr;
        delete FBoot;
        FBoot = nullptr;
        delete FParGen;
        FParGen = nullptr;
        FMaravelloFirmWare = nullptr;
        main.reset();
        Set_Pinger(nullptr);
        for (const char *v : {"CONFIGURATOR_UPDATER", "UPDATER_STANDIN_JOB", "UPDATER_STANDIN_OUT",
                              "UPDATER_STANDIN_EXIT"})
            qunsetenv(v);
        Project_Name.clear();
        Project_Path.clear();
        Set_Files();
        Device_Type = 16;
        dir.reset();
    }

    // The whole road; an updater that ends with an error code is reported
    // after it has been given the same job.
    void update_device_data()
    {
        QTest::addColumn<int>("exit_code");
        QTest::newRow("updater succeeds") << 0;
        QTest::newRow("updater fails") << 7;
    }
    void update_device()
    {
        QFETCH(int, exit_code);
        if (exit_code)
            qputenv("UPDATER_STANDIN_EXIT", QByteArray::number(exit_code));
        REQUIRE_CORPUS();
        make_configuration(true);
        if (QTest::currentTestFailed())
            return;
        start_main_window();
        if (QTest::currentTestFailed())
            return;

        MessageRecorder rec;
        QString shown_ip;
        int form_type = -1;
        QStringList bins_at_show;
        TBoot_Driver driver([&](TFBoot *boot) {
            shown_ip = boot->IP_Text();
            form_type = boot->Form_Type;
            // the bank files are there before the dialog is used
            bins_at_show << QDir(Project_Path + "/bin").entryList(QDir::Files, QDir::Name).join(',');
            enter_loopback_and_update(boot);
        });
        click_create_bin();

        QVERIFY(driver.shown);
        QCOMPARE(form_type, 1);
        QCOMPARE(shown_ip, QStringLiteral("192.168.2.205")); // the last address first
        QCOMPARE(bins_at_show, QStringList{kBankFiles16.join(',')});
        QCOMPARE(pinger.hosts, QStringList({"127.0.0.1", "127.0.0.1"}));
        QCOMPARE(Boot_IP_Address, QStringLiteral("127.0.0.1"));
        if (exit_code == 0) {
            QCOMPARE(rec.texts(), QStringList());
        } else {
            QCOMPARE(rec.entries().size(), 1);
            QCOMPARE(rec.entries().first().kind, MsgKind::Error);
            QCOMPARE(rec.texts().first(), LT(Txt_Updater_Exit_Status).arg(Updater_Program(16)).arg(7));
        }

        // The bank files of edition 16, owner-readable only.
        const QString bin = Project_Path + "/bin/";
        QCOMPARE(QDir(bin).entryList(QDir::Files, QDir::Name), kBankFiles16);
        for (const QString &name : kBankFiles16)
            QCOMPARE(QFile(bin + name).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                     QFileDevice::Permissions());

        // What the stand-in was given: the job of the dialog's entries, every
        // bank file it names present.
        const QStringList seen = standin_lines(out);
        QVERIFY2(seen.contains("root=Ethernet_Update"), qPrintable(seen.join('\n')));
        QVERIFY(seen.contains("ip=127.0.0.1"));
        QVERIFY(seen.contains("protection=0x1F8"));
        QVERIFY(seen.contains("args="));
        QStringList banks;
        for (const QString &l : seen) {
            const QStringList f = l.split('|');
            if (l.startsWith("op=") && f.value(3) == "2")
                banks << f.value(0).mid(3) + "|" + f.value(1) + "|" + f.value(2) + "|" + f.value(4);
        }
        QCOMPARE(banks, QStringList({"main|" + bin + "bank1.bin|0x07000|ok",
                                     "main|" + bin + "bank2.bin|0x80000|ok",
                                     "STM32|" + bin + "bank1_STM32.bin|0x08020800|ok",
                                     "STM32|" + bin + "bank2_STM32.bin|0x080E0000|ok",
                                     "IMXRT|" + bin + "bank1_IMXRT.bin|0x70030800|ok",
                                     "IMXRT|" + bin + "bank2_IMXRT.bin|0x70240000|ok"}));
        QCOMPARE(Read_Test_File(Update_Job_Path()), Compile_Update_Job(FBoot->Job_Input()));

        // Each bank1: the 2048-byte record with its checksum, the station
        // name from the parameters form, one IO-Link port and the bank 2
        // address of its processor.
        const struct {
            const char *suffix;
            quint32 iolink_base;
        } variants[] = {{"", 0x80000u}, {"_STM32", 0x080E0000u}, {"_IMXRT", 0x70240000u}};
        for (const auto &v : variants) {
            const QByteArray rec1 = Read_Test_File(bin + "bank1" + v.suffix + ".bin");
            QCOMPARE(rec1.size(), 2048);
            quint32 sum = 0;
            for (int i = 0; i < int(Par::Param_Checksum); ++i)
                sum += quint8(rec1[i]);
            QCOMPARE(u32(rec1, Par::Param_Checksum), sum);
            QCOMPARE(rec1.mid(Par::PN_Station_Name, 12), QByteArray("e2e-station\0", 12));
            QCOMPARE(u32(rec1, Par::IOLink_Port_Count), 1u);
            QCOMPARE(u32(rec1, Par::IOLink_Base_Address), v.iolink_base);

            // bank2: the IO-Link section of port 1 at that address.
            const QByteArray b2 = Read_Test_File(bin + "bank2" + v.suffix + ".bin");
            QVERIFY(b2.size() >= 56);
            const int n_par = quint8(b2[1]), n_in = quint8(b2[2]), n_out = quint8(b2[3]);
            QCOMPARE(quint8(b2[0]), quint8(iodd_bit_rate));
            QCOMPARE(n_par, enabled_vars);
            QVERIFY(n_in > 0);
            QCOMPARE(u32(b2, 20), v.iolink_base + 56);                       // parameters
            QCOMPARE(u32(b2, 24), v.iolink_base + 56 + 36 * n_par);          // process data in
            QCOMPARE(u32(b2, 28), v.iolink_base + 56 + 36 * n_par + 24 * n_in); // process data out
            QCOMPARE(u32(b2, 32), 1u);                                       // port number
            QCOMPARE(quint8(b2[37]), quint8(0));                             // IO-Link mode
            QCOMPARE(int(u32(b2, 48)), enabled_events);
            const int fixed = 56 + 36 * n_par + 24 * (n_in + n_out) + 12 * enabled_events;
            QCOMPARE(u32(b2, 52), v.iolink_base + 56 + 36 * n_par + 24 * (n_in + n_out));
            QVERIFY(b2.size() >= fixed);
            QStringList keys;
            for (int k = 0; k < n_par; ++k)
                keys << QStringLiteral("%1/%2").arg(u16(b2, 56 + 36 * k)).arg(quint8(b2[56 + 36 * k + 2]));
            QCOMPARE(keys, enabled_keys);
        }

        // Every file of the road, byte for byte as before.
        if (exit_code == 0) {
            main->close();
            for (const QString &name : kBankFiles16)
                QVERIFY(compare_golden(bin + name, "e2e16_" + name, dir->path()));
            QVERIFY(compare_golden(ParGen_File, "e2e16_ParGen.xml", dir->path()));
            QVERIFY(compare_golden(IOLink_SetAccess_File, "e2e16_IOLink_SetAccess.xml", dir->path()));
            QVERIFY(compare_golden(Update_Job_Path(), "e2e16_Ethernet_Update.xml", dir->path()));
            QVERIFY(compare_golden(Exe_Path + "/Tessaro.xml", "e2e16_Tessaro.xml", dir->path()));
        }
    }

    // The configuration made by the user: the IO-Link channel editor from the
    // main window writes IOLink_SetAccess.xml, "Update Device" compiles it.
    void update_device_with_the_editor()
    {
        REQUIRE_CORPUS();
        make_configuration(false);
        if (QTest::currentTestFailed())
            return;
        link_standard_definitions();
        const QString file = usable_corpus_iodd();
        QVERIFY2(!file.isEmpty(), "no corpus IODD with process data and a read-only parameter decodes");
        const QString name = QFileInfo(file).fileName();
        QVERIFY(QFile::link(file, IODD_Catalog_Path + "/" + name)); // the catalog, read in place
        start_main_window();
        if (QTest::currentTestFailed())
            return;
        FIOLink_IODD_Catalog = new TFIOLink_IODD_Catalog;
        FIO_Link_Set_Access = new TFIO_Link_Set_Access;

        MessageRecorder rec;
        TModal_Driver editor(FIO_Link_Set_Access, [&] { edit_port_1(FIO_Link_Set_Access, name); });
        QTest::mouseClick(main->Button("Btn_IOLink_Set_Access"), Qt::LeftButton);
        QVERIFY(editor.shown);
        if (QTest::currentTestFailed())
            return;
        for (const auto &e : rec.entries())
            QVERIFY2(e.kind != MsgKind::Error, qPrintable(e.text));
        QVERIFY(QFile::exists(Project_Path + "/IODD/" + name));
        const QByteArray saved = Read_Test_File(IOLink_SetAccess_File);
        QVERIFY(saved.contains("FileName=\"" + name.toUtf8() + "\""));

        const TChannel_IOLink &port = FIO_Link_Set_Access->State.Channels[0];
        QStringList keys;
        for (const auto &v : port.Var_List)
            if (v.Enable)
                keys << QStringLiteral("%1/%2").arg(v.Index.toInt()).arg(v.SubIndex.toInt());
        const int events = int(port.Event_List.size());

        rec.clear();
        TBoot_Driver driver([](TFBoot *) {});
        click_create_bin();
        QVERIFY(driver.shown);
        QCOMPARE(rec.texts(), QStringList());

        const QString bin = Project_Path + "/bin/";
        const QByteArray rec1 = Read_Test_File(bin + "bank1.bin");
        QCOMPARE(rec1.size(), 2048);
        QCOMPARE(u32(rec1, Par::IOLink_Port_Count), 1u);
        const quint32 base = u32(rec1, Par::IOLink_Base_Address);
        const QByteArray b2 = Read_Test_File(bin + "bank2.bin");
        QVERIFY(b2.size() >= 56);
        const int n_par = quint8(b2[1]), n_in = quint8(b2[2]);
        QCOMPARE(n_par, int(keys.size()));
        QVERIFY(n_in > 0);
        QCOMPARE(u32(b2, 20), base + 56);
        QCOMPARE(u32(b2, 32), 1u);           // port number
        QCOMPARE(quint8(b2[37]), quint8(0)); // IO-Link mode
        QCOMPARE(int(u32(b2, 48)), events);
        QStringList in_bank;
        for (int k = 0; k < n_par; ++k)
            in_bank << QStringLiteral("%1/%2").arg(u16(b2, 56 + 36 * k)).arg(quint8(b2[56 + 36 * k + 2]));
        QCOMPARE(in_bank, keys);
    }

    // The update road on a stock machine, through the main window, with the
    // built-in pinger and no ICMP socket: without a ping program the message
    // names the missing means and nothing starts; with it, 127.0.0.1 answers
    // and the updater stand-in starts.
    void update_road_on_a_stock_machine_data()
    {
        QTest::addColumn<bool>("with_ping");
        QTest::newRow("no ping program") << false;
        QTest::newRow("ping program") << true;
    }
    void update_road_on_a_stock_machine()
    {
        QFETCH(bool, with_ping);
        if (with_ping && QStandardPaths::findExecutable(QStringLiteral("ping")).isEmpty())
            QSKIP("no ping program (iputils-ping); scripts/install-deps installs it");
        make_configuration(false);
        if (QTest::currentTestFailed())
            return;
        start_main_window();
        if (QTest::currentTestFailed())
            return;
        const auto system_pinger = Make_System_Pinger(false);
        Set_Pinger(system_pinger.get());
        QTemporaryDir empty;
        const QByteArray old_path = qgetenv("PATH");
        if (!with_ping)
            qputenv("PATH", empty.path().toLocal8Bit());

        MessageRecorder rec;
        TBoot_Driver driver([](TFBoot *boot) { enter_loopback_and_update(boot); });
        click_create_bin();
        qputenv("PATH", old_path);
        Set_Pinger(&pinger);

        QVERIFY(driver.shown);
        if (with_ping) {
            QCOMPARE(rec.texts(), QStringList());
            QVERIFY2(standin_lines(out).contains("ip=127.0.0.1"), qPrintable(standin_lines(out).join('\n')));
            QCOMPARE(Boot_IP_Address, QStringLiteral("127.0.0.1"));
        } else {
            QCOMPARE(rec.entries().size(), 1);
            const QString text = rec.texts().first();
            QVERIFY2(text.startsWith(LT(Txt_Ping_Unavailable)), qPrintable(text));
            QVERIFY2(text.contains("ping program: not found on PATH"), qPrintable(text));
            QVERIFY(!text.contains(LT(Txt_Check_Ip_Address)));
            QVERIFY(!QFile::exists(out));
            QVERIFY(!QFile::exists(Update_Job_Path()));
        }
    }

    // A bin that cannot hold the bank files: the failure is shown, the
    // update dialog does not open and no job is written.
    void unwritable_bin_stops_the_update()
    {
        make_configuration(false);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QDir(Project_Path + "/bin").removeRecursively());
        {
            QFile f(Project_Path + "/bin");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("a file where the folder should be");
        }
        start_main_window();
        if (QTest::currentTestFailed())
            return;

        MessageRecorder rec;
        TBoot_Driver driver([](TFBoot *) {});
        click_create_bin();
        QVERIFY(!driver.shown);
        QCOMPARE(rec.entries().size(), 1);
        QCOMPARE(rec.entries().first().kind, MsgKind::Error);
        QVERIFY2(rec.texts().first().startsWith(LT(Txt_Bank_Not_Written)), qPrintable(rec.texts().first()));
        QVERIFY(rec.texts().first().contains("bank1.bin"));
        QVERIFY(!QFile::exists(Update_Job_Path()));
        QVERIFY(!QFile::exists(out));
        QVERIFY(pinger.hosts.isEmpty());
    }
};

QTEST_MAIN(TestUpdateDeviceE2E)
#include "tst_update_device_e2e.moc"
