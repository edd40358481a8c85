// The PROFINET file-name dialog driven through its widgets, and the
// description file made from the main window's button.
#include "rules_fieldbus/forms/TFProfinetFileName.h"

#include "app/forms/TFMaravelloFirmWare.h"
#include "common/lang_texts.h"
#include "common/platform.h"
#include "common/ucomon.h"
#include "support/test_env.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include <memory>

namespace {

// Start is the creation date given to every dialog, and the fixed second part "-20250915.xml" in
// the expected names is this date written as year, month and day digits.
const QDate Start(2025, 9, 15);

// Looks for a QLabel of that name first, then for a QToolButton, so one helper checks both labels
// and buttons. A missing widget gives "<missing>", which fails the comparison with a readable
// value.
QString text_of(QWidget &w, const char *name)
{
    if (auto *l = w.findChild<QLabel *>(QLatin1String(name)))
        return l->text();
    if (auto *b = w.findChild<QToolButton *>(QLatin1String(name)))
        return b->text();
    return QStringLiteral("<missing>");
}

} // namespace

class TestProfinetFileName : public QObject {
    Q_OBJECT

private slots:
    // Loads the default texts once, so the dialog's captions compare with the English strings
    // below.
    void initTestCase() { Load_Default_Texts(); }
    // Runs after every test function. The edition tests and the main window test change the global
    // Device_Type, and the later expected names belong to edition 16.
    void cleanup() { Device_Type = 16; }

    void layout_and_texts()
    {
        // Set before the dialog is built, so the L_SW_Code label shows this value.
        SW_Code_Caption = QStringLiteral("QS41226");
        TFProfinetFileName d(nullptr, Start);
        // Builds the widgets without showing the dialog, so the size and the geometry of its
        // children can be checked while it is hidden.
        d.Ensure_Built();
        QCOMPARE(d.size(), QSize(540, 205));
        QCOMPARE(d.windowTitle(), QStringLiteral("PROFINET XML File Name"));
        QCOMPARE(text_of(d, "L_SW_Code"), QStringLiteral("QS41226"));
        QCOMPARE(text_of(d, "L_SW_Desc"), QStringLiteral("Create the PROFINET XML GSD File"));
        QCOMPARE(text_of(d, "Label1"), QStringLiteral("Select the PROFINET XML File Name"));
        QCOMPARE(text_of(d, "Label2"), QStringLiteral("Fixed Part"));
        QCOMPARE(text_of(d, "Label4"), QStringLiteral("User Part"));
        QCOMPARE(text_of(d, "Label5"), QStringLiteral("Fixed Part"));
        QCOMPARE(text_of(d, "Btn_OK"), QStringLiteral("OK"));
        QCOMPARE(text_of(d, "Btn_Cancel"), QStringLiteral("Cancel"));
        QCOMPARE(d.E_XML_User->toolTip(), QStringLiteral("Insert here the User part of GSDML file"));
        QCOMPARE(d.Btn_OK->toolTip(), QStringLiteral("Confirm and save the GSDML File"));
        QCOMPARE(d.Btn_Cancel->toolTip(), QStringLiteral("Exit without save the GSDML File"));
        // The title panel is 69 pixels at the top. The button panel starts at 165, and 165 + 40 =
        // 205, the dialog's full height.
        QCOMPARE(d.findChild<QWidget *>("P_Title")->geometry(), QRect(0, 0, 540, 69));
        QCOMPARE(d.findChild<QWidget *>("P_Button")->geometry(), QRect(0, 165, 540, 40));
        // A language change applies the texts again.
        Lang_Texts[1804] = QStringLiteral("Nome del file");
        // Set_Lang reads Lang_Texts again, and entry 1804 is the text of Label1.
        d.Set_Lang();
        QCOMPARE(text_of(d, "Label1"), QStringLiteral("Nome del file"));
        // Restores the defaults so the changed entry 1804 does not reach later tests.
        Load_Default_Texts();
    }

    // Each row maps an edition, the value given to Device_Type, to its first fixed part. Editions
    // 16 and 20000 give the same name, while 10000 and 11000 give different ones.
    void fixed_parts_by_edition_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("fix1");
        QTest::newRow("16") << 16 << "GSDML-V2.31-Brivak-QB41226";
        QTest::newRow("10000") << 10000 << "GSDML-V2.31-Brivak-QB41X";
        QTest::newRow("11000") << 11000 << "GSDML-V2.31-Kelmor-PNOVA";
        QTest::newRow("20000") << 20000 << "GSDML-V2.31-Brivak-QB41226";
    }
    void fixed_parts_by_edition()
    {
        QFETCH(int, edition);
        QFETCH(QString, fix1);
        // Set before construction, because the dialog chooses its fixed parts when it is created.
        Device_Type = edition;
        TFProfinetFileName d(nullptr, Start);
        d.Ensure_Built();
        QCOMPARE(d.L_XML_Fix1->text(), fix1);
        QCOMPARE(d.L_XML_Fix2->text(), QStringLiteral("-20250915.xml"));
        // The parts stay as they were set at creation.
        Device_Type = 16;
        // Showing the dialog after Device_Type changed back must not choose the fixed part again.
        d.show();
        QCOMPARE(d.L_XML_Fix1->text(), fix1);
    }

    // An empty or all-blank user part leaves only the two fixed parts. Any other text follows an
    // underscore and keeps its own blanks, so " x" gives "_ x". A leading underscore is not
    // doubled, so "_A" gives "QB41226_A".
    void user_part_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << ""
                               << "GSDML-V2.31-Brivak-QB41226-20250915.xml";
        QTest::newRow("blanks") << "  "
                                << "GSDML-V2.31-Brivak-QB41226-20250915.xml";
        QTest::newRow("_A") << "_A"
                            << "GSDML-V2.31-Brivak-QB41226_A-20250915.xml";
        QTest::newRow("A_B") << "A_B"
                             << "GSDML-V2.31-Brivak-QB41226_A_B-20250915.xml";
        QTest::newRow("blank x") << " x"
                                 << "GSDML-V2.31-Brivak-QB41226_ x-20250915.xml";
    }
    void user_part()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        TFProfinetFileName d(nullptr, Start);
        d.show();
        // keyClicks types the text as key presses, so the edit's own input handling runs before OK
        // is pressed.
        QTest::keyClicks(d.E_XML_User, typed);
        // Collects every message raised while it exists, so an accepted name can be shown to raise
        // none.
        MessageRecorder rec;
        QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Name_File_XML, name);
        QVERIFY(rec.entries().isEmpty());
    }

    void refused_user_part_keeps_the_dialog_open_data()
    {
        QTest::addColumn<QString>("typed");
        // Both refused inputs hold a path separator.
        QTest::newRow("slash") << "a/b";
        QTest::newRow("backslash") << "..\\x";
    }
    void refused_user_part_keeps_the_dialog_open()
    {
        QFETCH(QString, typed);
        TFProfinetFileName d(nullptr, Start);
        // Preset so the test can show that a refused OK leaves the name unchanged.
        d.Name_File_XML = QStringLiteral("before");
        d.show();
        QTest::keyClicks(d.E_XML_User, typed);
        MessageRecorder rec;
        QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
        // Exactly one message appears, text 1812 as an error, and the dialog stays open.
        QCOMPARE(rec.texts(), QStringList{Default_Text(1812)});
        QCOMPARE(rec.entries().at(0).kind, MsgKind::Error);
        QVERIFY(d.isVisible());
        QCOMPARE(d.Name_File_XML, QStringLiteral("before"));
        // Mended, it closes.
        d.E_XML_User->setText(QStringLiteral("ab"));
        QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.Name_File_XML, QStringLiteral("GSDML-V2.31-Brivak-QB41226_ab-20250915.xml"));
    }

    void control_characters_are_refused()
    {
        TFProfinetFileName d(nullptr, Start);
        d.show();
        d.E_XML_User->setText(QStringLiteral("a\tb"));
        MessageRecorder rec;
        // The slot is called directly. setText put a tab into the user part, and the tab is
        // refused with the same text 1812 as the separators.
        d.Btn_OKClick();
        QCOMPARE(rec.texts(), QStringList{Default_Text(1812)});
        QVERIFY(d.isVisible());
    }

    void user_part_kept_between_openings_and_cancel_composes_nothing()
    {
        TFProfinetFileName d(nullptr, Start);
        // exec() runs a modal loop, so the typing and the click are queued on a zero-delay timer
        // and run inside that loop. The Cancel click ends the loop.
        QTimer::singleShot(0, &d, [&d] {
            QTest::keyClicks(d.E_XML_User, QStringLiteral("line3"));
            QTest::mouseClick(d.Btn_Cancel, Qt::LeftButton);
        });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        // A cancelled dialog composes no name.
        QCOMPARE(d.Name_File_XML, QString());
        // Nothing is typed this time. The "line3" typed before Cancel is still in the edit and
        // becomes part of the accepted name.
        QTimer::singleShot(0, &d, [&d] { QTest::mouseClick(d.Btn_OK, Qt::LeftButton); });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(d.Name_File_XML, QStringLiteral("GSDML-V2.31-Brivak-QB41226_line3-20250915.xml"));
    }

    // The main window's button: file-name dialog, folder from the save
    // dialog, overwrite question, the file; failures shown with the reason.
    void button_writes_the_file()
    {
        TempProgramDir dir;
        Device_Type = 16;
        // Tessaro.xml names Conf as the last project, and that folder is created first, so the
        // main window opens it and Project_Path is set.
        QDir(Projects_Path).mkdir("Conf");
        QVERIFY(Write_Test_File(Exe_Path + "/Tessaro.xml",
                                "<Conf_Settings><lastproj><projectname>Conf</projectname></lastproj></Conf_Settings>"));
        TFMaravelloFirmWare w;
        QVERIFY(!Project_Path.isEmpty());
        // Written after the window has opened the project. Its PROFINET_NAME_STA value "plc-1"
        // must appear as DNS_CompatibleName in the file that is produced.
        QVERIFY(Write_Test_File(ParGen_File, "<Par_Gen><PROFINET_NAME_STA>plc-1</PROFINET_NAME_STA></Par_Gen>"));
        const QString folder = Exe_Path + "/elsewhere";
        QVERIFY(QDir().mkpath(folder));
        QStringList asked;
        // Stands in for the save dialog. It records the file name offered and returns a path in
        // folder, and only that path's folder is used, since picked-name.xml is never written. The
        // previous handler is kept so it can be restored at the end.
        const FileDialogHandler old = Set_File_Dialog_Handler([&](const FileDialogRequest &r) {
            asked << r.file_name;
            return folder + "/picked-name.xml";
        });
        // The main window uses the global FProfinetFileName. The test owns the dialog through
        // unique_ptr and clears the global before the dialog is destroyed.
        auto owned = std::make_unique<TFProfinetFileName>(nullptr, Start);
        FProfinetFileName = owned.get();
        const QString target = folder + "/GSDML-V2.31-Brivak-QB41226_line3-20250915.xml";
        // Queues the dialog input on a zero-delay timer, then clicks the main window's button. The
        // input then runs inside the modal loop that the button opens.
        const auto press = [&](const QString &user) {
            QTimer::singleShot(0, FProfinetFileName, [user] {
                FProfinetFileName->E_XML_User->setText(user);
                QTest::mouseClick(FProfinetFileName->Btn_OK, Qt::LeftButton);
            });
            QTest::mouseClick(w.Button("Btn_PROFINET_XML"), Qt::LeftButton);
        };
        {
            // Msg_Yes is the answer given to any question. No file exists yet, so no overwrite
            // question is asked.
            MessageRecorder rec(Msg_Yes);
            press(QStringLiteral("line3"));
            QCOMPARE(rec.texts(), QStringList()); // success shows nothing
        }
        // The save dialog was offered the name composed by the file-name dialog.
        QCOMPARE(asked, QStringList{"GSDML-V2.31-Brivak-QB41226_line3-20250915.xml"});
        QVERIFY(!QFile::exists(folder + "/picked-name.xml"));
        QVERIFY(Read_Test_File(target).contains(R"(DNS_CompatibleName="plc-1")"));

        // An existing file: question 1811; No keeps it.
        QVERIFY(Write_Test_File(target, "old"));
        {
            // Answers No to overwrite question 1811.
            MessageRecorder rec(Msg_No);
            press(QStringLiteral("line3"));
            QCOMPARE(rec.texts(), QStringList{Default_Text(1811)});
        }
        QCOMPARE(Read_Test_File(target), QByteArray("old"));

        // A configuration file that cannot be read: reported, old file whole.
        QVERIFY(Write_Test_File(IOLink_SetAccess_File, "<IOLink_SetAccess><IO-Link_Channels>"));
        {
            MessageRecorder rec(Msg_Yes);
            press(QStringLiteral("line3"));
            QCOMPARE(rec.entries().size(), 2);
            QCOMPARE(rec.entries().at(1).kind, MsgKind::Error);
            const QString shown = rec.entries().at(1).text;
            QVERIFY2(shown.contains(QDir::toNativeSeparators(target)), qPrintable(shown));
            QVERIFY2(shown.contains(QDir::toNativeSeparators(IOLink_SetAccess_File)), qPrintable(shown));
        }
        QCOMPARE(Read_Test_File(target), QByteArray("old"));

        // Yes replaces it.
        QVERIFY(QFile::remove(IOLink_SetAccess_File));
        {
            MessageRecorder rec(Msg_Yes);
            press(QStringLiteral("line3"));
            QCOMPARE(rec.texts(), QStringList{Default_Text(1811)});
        }
        // The new file begins with a UTF-8 byte order mark followed by the XML declaration.
        QVERIFY(Read_Test_File(target).startsWith("\xEF\xBB\xBF<?xml"));

        // A folder that cannot take the file: reported with the reason.
        Set_File_Dialog_Handler([&](const FileDialogRequest &) { return Exe_Path + "/no/such/dir/x.xml"; });
        {
            MessageRecorder rec(Msg_Yes);
            press(QStringLiteral("line3"));
            QCOMPARE(rec.entries().size(), 1);
            QCOMPARE(rec.entries().at(0).kind, MsgKind::Error);
        }
        // Restores the handler saved when the recording handler was installed.
        Set_File_Dialog_Handler(old);
        FProfinetFileName = nullptr;
    }
};

QTEST_MAIN(TestProfinetFileName)
#include "tst_profinet_file_name.moc"
