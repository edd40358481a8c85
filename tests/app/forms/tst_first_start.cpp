// The first start of a new user, through the real main window: the data
// folder (CONFIGURATOR_HOME, else the user's data location) with its
// folders, the IO-Link standard definitions and the settings file, nothing
// beside the program; a settings file that cannot be saved; the program's
// caption on message boxes and dialogs, and its window icon.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include <functional>

#include "app/configurations.h"
#include "app/forms/TFMaravelloFirmWare.h"
#include "app/forms/TFSoftOptions.h"
#include "app/startup.h"
#include "common/forms/base_form.h"
#include "common/forms/gui_platform.h"
#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/platform.h"
#include "common/ucomon.h"
#include "iolink/iodd_reader.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

// Runs `action` on the first modal window of type W once it is shown.
template <class W> class ModalDriver : public QObject {
public:
    explicit ModalDriver(std::function<void(W *)> action) : action_(std::move(action))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            W *w = qobject_cast<W *>(QApplication::activeModalWidget());
            if (!w)
                return;
            timer_.stop();
            ++runs;
            action_(w);
        });
        timer_.start(10);
    }
    int runs = 0;

private:
    QTimer timer_;
    std::function<void(W *)> action_;
};

const QStringList kFolders = {"IODD_Catalog", "IOLink_StaDef", "Image", "LANGUAGE", "MASTER", "PROJECTS"};

} // namespace

class TestFirstStart : public QObject {
    Q_OBJECT

    void fresh_start_values()
    {
        Exe_Path.clear();
        Project_Name.clear();
        Project_Path.clear();
    }

private slots:
    void initTestCase()
    {
        // As the program names itself (the folder under the user's data location).
        QCoreApplication::setApplicationName(QStringLiteral("configurator"));
        Device_Type = 16;
    }
    void cleanup()
    {
        qunsetenv("CONFIGURATOR_HOME");
        qunsetenv("XDG_DATA_HOME");
        fresh_start_values();
        Set_Files();
    }

    // The data folder holds the folders, the standard definitions and, on
    // close, the settings file; nothing lands beside the program; a new
    // start (after the build folder was deleted and rebuilt) finds the
    // configuration again.
    void data_folder_data()
    {
        QTest::addColumn<bool>("home_set");
        QTest::newRow("CONFIGURATOR_HOME") << true;
        QTest::newRow("user data location") << false;
    }
    void data_folder()
    {
        QFETCH(bool, home_set);
        QTemporaryDir tmp;
        QString data;
        if (home_set) {
            data = tmp.path() + "/home";
            QVERIFY(QDir().mkpath(data)); // an empty folder
            qputenv("CONFIGURATOR_HOME", data.toLocal8Bit());
            qputenv("XDG_DATA_HOME", (tmp.path() + "/not-this").toLocal8Bit());
        } else {
            qunsetenv("CONFIGURATOR_HOME");
            qputenv("XDG_DATA_HOME", tmp.path().toLocal8Bit());
            data = tmp.path() + "/configurator";
        }
        // Nothing of the program's folders and files beside the program.
        const QString beside = QCoreApplication::applicationDirPath();
        const QStringList program_data = QStringList(kFolders) << "Tessaro.xml"
                                                               << "Ethernet_Update.xml";
        for (const QString &name : program_data)
            QVERIFY2(!QFileInfo::exists(beside + "/" + name), qPrintable(beside + "/" + name));
        fresh_start_values();

        MessageRecorder rec;
        {
            TFMaravelloFirmWare w;
            QCOMPARE(Exe_Path, data);
            QCOMPARE(Dir_Entries(data), kFolders);
            QVERIFY(QFileInfo(data + "/MASTER/Firmware/Hub").isDir());
            QCOMPARE(Dir_Entries(data + "/IOLink_StaDef"),
                     (QStringList{"IODD-StandardDefinitions1.0.1.xml", "IODD-StandardDefinitions1.1.xml"}));
            QCOMPARE(Create_Project(QStringLiteral("Plant 1")), 0);
            w.close();
        }
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(Dir_Entries(data), QStringList(kFolders) << "Tessaro.xml");
        QVERIFY(Read_Test_File(data + "/Tessaro.xml").contains("<projectname>Plant 1</projectname>"));
        QVERIFY(QFileInfo(data + "/PROJECTS/Plant 1/bin").isDir());
        for (const QString &name : program_data)
            QVERIFY2(!QFileInfo::exists(beside + "/" + name), qPrintable(beside + "/" + name));
        if (home_set)
            QVERIFY(!QFileInfo::exists(tmp.path() + "/not-this"));

        // The next start, from a rebuilt program, reopens the configuration.
        fresh_start_values();
        TFMaravelloFirmWare again;
        QCOMPARE(Exe_Path, data);
        QCOMPARE(Project_Path, data + "/PROJECTS/Plant 1");
        QCOMPARE(again.findChild<QLabel *>(QStringLiteral("L_Name_Conf_L2"))->text(), QStringLiteral("Plant 1"));
        QCOMPARE(ParGen_File, data + "/PROJECTS/Plant 1/ParGen.xml");
        QCOMPARE(rec.texts(), QStringList());
    }

    // The standard definitions come with the program unchanged; a file of
    // that name already there (or anything else of that name) is left as it is.
    void standard_definitions_are_installed_once()
    {
        QTemporaryDir tmp;
        const QString folder = tmp.path() + "/IOLink_StaDef/";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(Write_Test_File(folder + "IODD-StandardDefinitions1.1.xml", "mine"));
        QCOMPARE(Install_Standard_Definitions(folder), QStringList{"IODD-StandardDefinitions1.0.1.xml"});
        QCOMPARE(Read_Test_File(folder + "IODD-StandardDefinitions1.1.xml"), QByteArray("mine"));
        QCOMPARE(Install_Standard_Definitions(folder), QStringList());

        // A dangling link of that name is no missing file either.
        const QString other = tmp.path() + "/other/";
        QVERIFY(QDir().mkpath(other));
        QVERIFY(QFile::link(tmp.path() + "/nowhere", other + "IODD-StandardDefinitions1.1.xml"));
        QCOMPARE(Install_Standard_Definitions(other), QStringList{"IODD-StandardDefinitions1.0.1.xml"});
        QVERIFY(QFileInfo(other + "IODD-StandardDefinitions1.1.xml").isSymLink());
        QVERIFY(!QFileInfo::exists(tmp.path() + "/nowhere"));

        // Unchanged copies of the IO-Link Community's files.
        REQUIRE_CORPUS();
        QCOMPARE(Read_Test_File(folder + "IODD-StandardDefinitions1.0.1.xml"),
                 Read_Test_File(Corpus_Dir() + "/iodd/standard/1.0.1/IODD-StandardDefinitions1.0.1.xml"));
        const QString fresh = tmp.path() + "/fresh/";
        QVERIFY(QDir().mkpath(fresh));
        QCOMPARE(Install_Standard_Definitions(fresh).size(), 2);
        QCOMPARE(Read_Test_File(fresh + "IODD-StandardDefinitions1.1.xml"),
                 Read_Test_File(Corpus_Dir() + "/iodd/standard/1.1/IODD-StandardDefinitions1.1.xml"));
    }

    // On a fresh data folder the corpus IODDs of both revisions decode in
    // full with the standard definitions the start put there.
    void corpus_iodds_decode_after_first_start()
    {
        REQUIRE_CORPUS();
        TempProgramDir dir;
        Init_Program_Folders(dir.path());
        TIODD::Clear_StandardDef_Cache();
        int revisions[2] = {0, 0};
        QDirIterator it(Corpus_Dir() + "/iodd/devices", {QStringLiteral("*.xml")});
        while (it.hasNext()) {
            const QString file = it.next();
            if (!Read_Test_File(file).left(4096).contains("<IODevice"))
                continue;
            TIODD iodd;
            iodd.Set_StandardDef_Path(IOLink_StaDef_Path);
            QVERIFY2(iodd.Decode_IODD(file, false, false), qPrintable(file));
            QVERIFY2(!iodd.SD_VariableCollection.Var_List.empty(), qPrintable(file + ": no standard definitions"));
            ++revisions[iodd.ProfileHeader.ProfileRevision == prPR11 ? 1 : 0];
        }
        TIODD::Clear_StandardDef_Cache();
        QVERIFY2(revisions[0] > 0 && revisions[1] > 0,
                 qPrintable(QStringLiteral("1.0.1: %1, 1.1: %2").arg(revisions[0]).arg(revisions[1])));
    }

    // A settings file that cannot be saved is reported once, whether the
    // options are confirmed or the program closes; a later good save arms
    // the report again.
    void settings_failure_reported_once()
    {
        TempProgramDir dir;
        Load_Default_Texts();
        QVERIFY(QDir().mkpath(dir.path() + "/Tessaro.xml")); // a folder where the file should be
        MessageRecorder rec;
        TFMaravelloFirmWare w;
        FSoftOptions = new TFSoftOptions;
        ModalDriver<TFSoftOptions> ok([](TFSoftOptions *d) { d->Btn_OK->click(); });
        QTest::mouseClick(w.Btn_Opz, Qt::LeftButton);
        QCOMPARE(ok.runs, 1);
        w.close();
        QCOMPARE(rec.entries().size(), 1);
        const QString text = rec.texts().first();
        QCOMPARE(rec.entries().first().kind, MsgKind::Error);
        QVERIFY2(text.startsWith(LT(71) + "\n" + dir.path() + "/Tessaro.xml"), qPrintable(text));
        QVERIFY(!w.Save_Settings());
        QCOMPARE(rec.entries().size(), 1);

        QVERIFY(QDir(dir.path() + "/Tessaro.xml").removeRecursively());
        QVERIFY(w.Save_Settings());
        QVERIFY(QFile::exists(dir.path() + "/Tessaro.xml"));
        QVERIFY(QFile::remove(dir.path() + "/Tessaro.xml"));
        QVERIFY(QDir().mkpath(dir.path() + "/Tessaro.xml"));
        QVERIFY(!w.Save_Settings());
        QCOMPARE(rec.entries().size(), 2);
        delete FSoftOptions;
        FSoftOptions = nullptr;
    }

    // Message boxes and dialogs without a caption of their own carry the
    // program's caption, not the executable's name; the program has a
    // window icon.
    void captions_and_window_icon()
    {
        TempProgramDir dir;
        TFMaravelloFirmWare w;
        QVERIFY(Main_Title.contains(QLatin1String("Configurator QS41226")));
        QCOMPARE(Program_Caption(), Main_Title.trimmed());

        TBaseForm empty_editor;
        QCOMPARE(empty_editor.windowTitle(), Program_Caption());
        TFSoftOptions options; // a dialog with its own caption keeps it
        QCOMPARE(options.windowTitle(), QStringLiteral("Software Options"));

        Install_Gui_Platform();
        QVERIFY(!QApplication::windowIcon().isNull());
        QVERIFY(!Program_Icon().pixmap(32, 32).isNull());
        QString box_title;
        ModalDriver<QMessageBox> driver([&](QMessageBox *box) {
            box_title = box->windowTitle();
            box->accept();
        });
        Show_Error(18);
        Set_Message_Handler(nullptr);
        Set_File_Dialog_Handler(nullptr);
        Set_Url_Opener(nullptr);
        QCOMPARE(driver.runs, 1);
        QCOMPARE(box_title, Program_Caption());
    }
};

QTEST_MAIN(TestFirstStart)
#include "tst_first_start.moc"
