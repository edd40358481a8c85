// The new and open configuration dialogs, alone and through the main window.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include <cerrno>
#include <cstring>

#include "app/configurations.h"
#include "app/forms/TFMaravelloFirmWare.h"
#include "app/forms/TFNew_Project.h"
#include "app/forms/TFOpenConf.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "support/test_env.h"
#include "support/test_files.h"

// Tests the new and open configuration dialogs, alone and through the main window. Each test
// function builds a TempProgramDir for its PROJECTS folder and resets Project_Path where the
// outcome depends on it. The dialogs are the global FNew_Project and FOpenConf: they are made
// once, reused by every test and closed with reject() before the next one. The main window reaches
// the same globals. Its modal showings are answered by lambdas queued on a zero-time timer before
// the click that opens them, because that click returns only once the dialog closes.
class TestConfigDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Load_Default_Texts();
        // Created once for the whole run, so each showing must reset what the previous test typed
        // or selected; the main window test relies on these globals being set.
        FNew_Project = new TFNew_Project();
        FOpenConf = new TFOpenConf();
    }
    void cleanupTestCase()
    {
        delete FNew_Project;
        delete FOpenConf;
        // Nulled so that nothing can reach a deleted dialog through the globals.
        FNew_Project = nullptr;
        FOpenConf = nullptr;
    }

    void new_configuration_refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("text");
        // Each row pairs a refused name with the number of the single message text it must
        // produce; "PLANT" shows that the existing-folder check ignores case.
        QTest::newRow("empty") << "" << 107;
        QTest::newRow("exists") << "Plant" << 106;
        QTest::newRow("exists other case") << "PLANT" << 106;
        QTest::newRow("path") << "../Evil" << 105;
        QTest::newRow("trailing blank") << "Plant 3 " << 105;
    }
    void new_configuration_refusals()
    {
        QFETCH(QString, name);
        QFETCH(int, text);
        TempProgramDir dir;
        QDir(Projects_Path).mkdir("Plant");
        Project_Path.clear();
        TFNew_Project *d = FNew_Project;
        d->show();
        // The shared dialog must come up with an empty name on every showing; otherwise the typed
        // name would be appended to the previous row's text.
        QVERIFY(d->E_New_Proj->text().isEmpty());
        QTest::keyClicks(d->E_New_Proj, name);
        // Created after typing, so only messages raised by OK are recorded.
        MessageRecorder rec;
        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{Default_Text(text)});
        QVERIFY(d->isVisible()); // stays open for another name
        QCOMPARE(Dir_Entries(Projects_Path), QStringList{"Plant"});
        // For "../Evil", nothing may be created beside PROJECTS in the program folder either.
        QCOMPARE(Dir_Entries(dir.path()).contains("Evil"), false);
        QVERIFY(Project_Path.isEmpty());
        d->reject();
    }

    // A read-only PROJECTS folder: the file system's reason, not a bad name.
    void new_configuration_folder_refused()
    {
        TempProgramDir dir;
        // Owner read and execute only, so creating a subfolder fails with EACCES.
        QVERIFY(QFile::setPermissions(Projects_Path, QFile::ReadOwner | QFile::ExeOwner));
        Project_Path.clear();
        TFNew_Project *d = FNew_Project;
        d->show();
        QTest::keyClicks(d->E_New_Proj, "Plant 3");
        MessageRecorder rec;
        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
        // Write access is restored before any check, so a failing comparison cannot leave a folder
        // that the TempProgramDir cleanup cannot delete.
        QFile::setPermissions(Projects_Path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(rec.entries().size(), 1);
        const QString text = rec.texts().first();
        QVERIFY2(text.startsWith(Default_Text(Txt_Project_Folder_Not_Created)), qPrintable(text));
        QVERIFY2(text.contains(Projects_Path), qPrintable(text));
        // The message ends with the system's own text for EACCES, decoded from the local 8-bit
        // encoding.
        QVERIFY2(text.endsWith(QString::fromLocal8Bit(strerror(EACCES))), qPrintable(text));
        // Text 105 is the one the bad-name rows expect, so a permission failure must not be
        // reported as a bad name.
        QVERIFY(!text.contains(Default_Text(105)));
        QVERIFY(d->isVisible());
        QVERIFY(Dir_Entries(Projects_Path).isEmpty());
        QVERIFY(Project_Path.isEmpty());
        d->reject();
    }

    void new_configuration_with_enter_key()
    {
        TempProgramDir dir;
        TFNew_Project *d = FNew_Project;
        d->show();
        QTest::keyClicks(d->E_New_Proj, "Line 7");
        MessageRecorder rec;
        QTest::keyClick(d->E_New_Proj, Qt::Key_Return);
        QVERIFY(rec.entries().isEmpty());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(!d->isVisible());
        QCOMPARE(Dir_Entries(Projects_Path), QStringList{"Line 7"});
        // A new configuration is a folder holding only a "bin" subfolder; its files are recorded
        // in globals, not written.
        QCOMPARE(Dir_Entries(Projects_Path + "/Line 7"), QStringList{"bin"});
        QCOMPARE(Project_Path, Projects_Path + "/Line 7");
        QCOMPARE(ParGen_File, Projects_Path + "/Line 7/ParGen.xml");
    }

    void open_dialog_preselection_data()
    {
        QTest::addColumn<QString>("open");     // Project_Path below PROJECTS ("" none)
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("selected"); // "" = nothing
        // Project_Path "BETA" still preselects the folder "Beta", so matching ignores case.
        QTest::newRow("open one, other case") << "BETA" << QStringList{"Alpha", "Beta"} << "Beta";
        QTest::newRow("none open: first entry") << "" << QStringList{"Only"} << "Only";
        QTest::newRow("empty PROJECTS") << "" << QStringList{} << "";
    }
    void open_dialog_preselection()
    {
        QFETCH(QString, open);
        QFETCH(QStringList, folders);
        QFETCH(QString, selected);
        TempProgramDir dir;
        for (const QString &f : folders)
            QDir(Projects_Path).mkdir(f);
        // A plain file in PROJECTS that must not appear in the list.
        QFile file(Projects_Path + "/notes.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        Project_Path = open.isEmpty() ? QString() : Projects_Path + "/" + open;
        TFOpenConf *d = FOpenConf;
        d->show();
        QStringList listed;
        for (int i = 0; i < d->ListBox1->count(); ++i)
            listed << d->ListBox1->item(i)->text();
        // The list shows SL in SL's order; the sorted copy is then compared with the rows'
        // folders, which are given already sorted.
        QCOMPARE(listed, d->SL);
        listed.sort();
        QCOMPARE(listed, folders); // files are not listed
        QCOMPARE(d->Name_Conf, selected);
        // With no folders, Name_Conf is empty and no row is current.
        QCOMPARE(d->ListBox1->currentItem() ? d->ListBox1->currentItem()->text() : QString(), selected);
        d->reject();
    }

    void main_window_new_and_open()
    {
        TempProgramDir dir;
        QDir(Projects_Path).mkdir("Existing");
        TFMaravelloFirmWare w;
        QLabel *name = w.findChild<QLabel *>("L_Name_Conf");
        QLabel *name2 = w.findChild<QLabel *>("L_Name_Conf_L2");

        // New: the dialog is answered while it runs modally.
        QTimer::singleShot(0, this, [] {
            QTest::keyClicks(FNew_Project->E_New_Proj, "Fresh");
            QTest::mouseClick(FNew_Project->Btn_OK, Qt::LeftButton);
        });
        QTest::mouseClick(w.Button("Btn_New"), Qt::LeftButton);
        QCOMPARE(Project_Name, QStringLiteral("Fresh"));
        QCOMPARE(name->text(), Default_Text(11));
        QCOMPARE(name2->text(), QStringLiteral("Fresh"));

        // Open: "Fresh" is preselected; pick "Existing" instead.
        QString preselected;
        QTimer::singleShot(0, this, [&preselected] {
            preselected = FOpenConf->Name_Conf;
            const auto found = FOpenConf->ListBox1->findItems("Existing", Qt::MatchExactly);
            // Clicks the centre of the "Existing" row in the viewport to select it; found.at(0)
            // requires that row to exist.
            QTest::mouseClick(FOpenConf->ListBox1->viewport(), Qt::LeftButton, {},
                              FOpenConf->ListBox1->visualItemRect(found.at(0)).center());
            QTest::mouseClick(FOpenConf->Btn_OK, Qt::LeftButton);
        });
        QTest::mouseClick(w.Button("Btn_Open"), Qt::LeftButton);
        QCOMPARE(preselected, QStringLiteral("Fresh"));
        QCOMPARE(Project_Name, QStringLiteral("Existing"));
        QCOMPARE(Project_Path, Projects_Path + "/Existing");
        // The per-configuration file paths follow the newly opened folder.
        QCOMPARE(IOLink_SetAccess_File, Projects_Path + "/Existing/IOLink_SetAccess.xml");
        QCOMPARE(name2->text(), QStringLiteral("Existing"));

        // Cancel changes nothing.
        QTimer::singleShot(0, this, [] { QTest::mouseClick(FOpenConf->Btn_Cancel, Qt::LeftButton); });
        QTest::mouseClick(w.Button("Btn_Open"), Qt::LeftButton);
        QCOMPARE(Project_Path, Projects_Path + "/Existing");

        // An empty PROJECTS folder: OK opens nothing.
        QDir(Projects_Path).removeRecursively();
        QDir().mkpath(Projects_Path);
        QTimer::singleShot(0, this, [] { QTest::mouseClick(FOpenConf->Btn_OK, Qt::LeftButton); });
        QTest::mouseClick(w.Button("Btn_Open"), Qt::LeftButton);
        QVERIFY(Project_Path.isEmpty());
        // OK with no row closes the open configuration: the path and file names are cleared and
        // both labels go back to their default texts, rather than keeping "Existing".
        QVERIFY(ParGen_File.isEmpty());
        QCOMPARE(name->text(), Default_Text(9));
        QCOMPARE(name2->text(), Default_Text(10));
    }
};

// QTEST_MAIN builds the QApplication and runs the private slots in declaration order, between
// initTestCase and cleanupTestCase.
QTEST_MAIN(TestConfigDialogs)
#include "tst_config_dialogs.moc"
