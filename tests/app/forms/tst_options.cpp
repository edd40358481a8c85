// The options dialog: language pages, the language question, the option
// check boxes and what OK and Cancel store.
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include "app/forms/TFSoftOptions.h"
#include "app/forms/update_link.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

// A language file of one text.
[[nodiscard]] bool touch(const QString &path, const QByteArray &data = "STR0 = x\n")
{
    // Passes Write_Test_File's result back unchanged, so each call can be checked with QVERIFY;
    // [[nodiscard]] makes the compiler warn about any unchecked call. The default body gives the
    // file a single key = value line.
    return Write_Test_File(path, data);
}

// A flag picture of one colour; false when it cannot be saved.
[[nodiscard]] bool save_flag(const QString &path, const QColor &c)
{
    // A 16 x 16 picture filled with one colour, so any pixel, such as (1, 1) read in flags(),
    // shows that colour. It is saved as BMP to match the ".bmp" names the dialog looks for.
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(c);
    return img.save(path, "BMP");
}

// Only labels visible relative to the dialog are counted, in L_L's index order. Unused slots on a
// partly filled page therefore drop out; page 2 of seven languages yields just {"polski"}.
QStringList shown_names(TFSoftOptions &dlg)
{
    QStringList out;
    for (QLabel *l : dlg.L_L)
        if (l->isVisibleTo(&dlg))
            out << l->text();
    return out;
}

} // namespace

class TestOptions : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function. It resets the globals that the dialog reads and that OK
    // writes, so options stored by one test cannot carry into the next. Every test starts from the
    // default English texts, which language_question replaces.
    void init()
    {
        Device_Type = 16;
        Language_Name = QStringLiteral("English");
        Enable_Internet = Enable_Update = Enable_Jump_Field_Tables = Double_Click_Auto_Size = false;
        Load_Default_Texts();
    }

    void texts_and_layout()
    {
        TempProgramDir dir;
        // Set before the dialog is constructed, then read back from L_SW_Code once Ensure_Built
        // has made the widgets.
        SW_Code_Caption = QStringLiteral("QS41226");
        TFSoftOptions dlg;
        // Size and title are checked before Ensure_Built, so they already hold after construction;
        // the texts below need the built widgets.
        QCOMPARE(dlg.size(), QSize(509, 373));
        QCOMPARE(dlg.windowTitle(), QString("Software Options"));
        dlg.Ensure_Built(); // the widgets wait for the first showing
        QCOMPARE(dlg.L_SW_Code->text(), QString("QS41226"));
        QCOMPARE(dlg.PC_Options->tabText(0), QString("Language"));
        QCOMPARE(dlg.PC_Options->tabText(1), QString("Connection Options"));
        QCOMPARE(dlg.PC_Options->tabText(2), QString("Software Settings"));
        // The temporary folder has no language file here, yet the counter still reads one page of
        // one.
        QCOMPARE(dlg.L_Page_Lang->text(), QString("Page 1 / 1"));
        QCOMPARE(dlg.CB_Update->text(), QString("Check Software Update at Start of Program"));
        QCOMPARE(dlg.Btn_OK->text(), QString("OK"));
        // P_Buttons starts at y 333 and is 40 high, so it ends at 373, the dialog's full height,
        // and spans the full width of 509.
        QCOMPARE(dlg.P_Title->geometry().height(), 69);
        QCOMPARE(dlg.P_Buttons->geometry(), QRect(0, 333, 509, 40));
    }

    // Seven languages make two pages; names sorted without regard to case,
    // without ".lng"; read-only files and folders are left out.
    void language_pages()
    {
        TempProgramDir dir;
        // Six names fit on a page, so seven names give two pages: page 1 shows the first six in
        // sorted order, and page 2 shows "polski" alone.
        for (const char *n : {"Italiano", "deutsch", "English", "Francais", "Espanol", "polski", "Cestina"})
            QVERIFY(touch(Language_Path + "/" + n + ".lng"));
        QVERIFY(touch(Language_Path + "/Readonly.lng"));
        // Owner and group get read permission only, with no write bit, and this is what keeps the
        // file out. notes.txt lacks the ".lng" ending, and Folder.lng is a directory.
        QFile::setPermissions(Language_Path + "/Readonly.lng", QFile::ReadOwner | QFile::ReadGroup);
        QDir(Language_Path).mkdir("Folder.lng");
        QVERIFY(touch(Language_Path + "/notes.txt"));

        TFSoftOptions dlg;
        dlg.show();
        // SL_Languages keeps the ".lng" endings, while the labels show the names without them.
        QCOMPARE(dlg.SL_Languages,
                 QStringList({"Cestina.lng", "deutsch.lng", "English.lng", "Espanol.lng", "Francais.lng",
                              "Italiano.lng", "polski.lng"}));
        QCOMPARE(dlg.PC_Options->currentWidget(), dlg.TS_Language);
        QCOMPARE(shown_names(dlg), QStringList({"Cestina", "deutsch", "English", "Espanol", "Francais", "Italiano"}));
        QCOMPARE(dlg.L_Page_Lang->text(), QString("Page 1 / 2"));
        QCOMPARE(dlg.L_Sel_Lang->text(), QString("Selected Language : English"));
        QVERIFY(!dlg.Btn_Prev->isVisible());
        QVERIFY(dlg.Btn_Next->isVisible());
        // Left column from top to bottom first.
        QVERIFY(dlg.L_L[0]->x() == dlg.L_L[2]->x() && dlg.L_L[0]->y() < dlg.L_L[1]->y());
        QVERIFY(dlg.L_L[3]->x() > dlg.L_L[0]->x());

        QTest::mouseClick(dlg.Btn_Next, Qt::LeftButton);
        // Show_Page counts from 1, and Next moves it to 2.
        QCOMPARE(dlg.Show_Page, 2);
        QCOMPARE(shown_names(dlg), QStringList({"polski"}));
        QCOMPARE(dlg.L_Page_Lang->text(), QString("Page 2 / 2"));
        QVERIFY(dlg.Btn_Prev->isVisible());
        QVERIFY(!dlg.Btn_Next->isVisible());

        QTest::mouseClick(dlg.Btn_Prev, Qt::LeftButton);
        QCOMPARE(dlg.Show_Page, 1);
        QCOMPARE(shown_names(dlg).size(), 6);

        // A file added while the program runs appears at the next opening.
        dlg.hide();
        // The folder is read again at each showing, so the new "Aaa.lng" sorts ahead of
        // "Cestina.lng" when the same dialog is shown again.
        QVERIFY(touch(Language_Path + "/Aaa.lng"));
        dlg.show();
        QCOMPARE(dlg.SL_Languages.first(), QString("Aaa.lng"));
    }

    // No language file: one empty page, and no button leads anywhere.
    void empty_language_folder()
    {
        TempProgramDir dir;
        TFSoftOptions dlg;
        dlg.show();
        QVERIFY(shown_names(dlg).isEmpty());
        QCOMPARE(dlg.L_Page_Lang->text(), QString("Page 1 / 1"));
        // With no languages both buttons are disabled as well as hidden. Calling Btn_NextClick
        // directly, which a mouse click cannot reach, still leaves the dialog on page 1.
        QVERIFY(!dlg.Btn_Next->isEnabled());
        QVERIFY(!dlg.Btn_Prev->isEnabled());
        QVERIFY(!dlg.Btn_Next->isVisible());
        QVERIFY(!dlg.Btn_Prev->isVisible());
        dlg.Btn_NextClick(dlg.Btn_Next);
        QCOMPARE(dlg.Show_Page, 1);
        QCOMPARE(dlg.L_Page_Lang->text(), QString("Page 1 / 1"));
    }

    // Own flag, else the default flag, else no picture but the name.
    void flags()
    {
        TempProgramDir dir;
        QVERIFY(touch(Language_Path + "/Alpha.lng"));
        QVERIFY(touch(Language_Path + "/Beta.lng"));
        // Only Alpha gets its own picture. Beta has none and no DefaultFlag.bmp exists yet, so
        // Beta shows only its name.
        QVERIFY(save_flag(Language_Path + "/Alpha.bmp", Qt::red));
        {
            TFSoftOptions dlg;
            dlg.show();
            // Alpha sorts first, so I_L[0] holds Alpha's flag and I_L[1] holds Beta's.
            QVERIFY(dlg.I_L[0]->isVisible());
            QVERIFY(!dlg.I_L[1]->isVisible());
            QVERIFY(dlg.L_L[1]->isVisible());
            QCOMPARE(dlg.I_L[0]->pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
            // A click on the flag asks the language question as the name does.
            MessageRecorder rec(Msg_No);
            QTest::mouseClick(dlg.I_L[0], Qt::LeftButton);
            QCOMPARE(rec.texts(), QStringList({"Do you want to change the Language from English to Alpha?"}));
        }
        // The first dialog is destroyed at the closing brace. A fresh dialog built after
        // DefaultFlag.bmp is saved gives Beta the blue default picture.
        QVERIFY(save_flag(Language_Path + "/DefaultFlag.bmp", Qt::blue));
        TFSoftOptions dlg;
        dlg.show();
        QVERIFY(dlg.I_L[1]->isVisible());
        QCOMPARE(dlg.I_L[1]->pixmap().toImage().pixelColor(1, 1), QColor(Qt::blue));
    }

    // The language question: No changes nothing; Yes changes the language
    // in use (and the texts) but Language_Name only with OK.
    void language_question()
    {
        TempProgramDir dir;
        // The test expects tab 0 to show the text under STR302 and the OK button to show the text
        // under STR312, so these keys make the language switch visible.
        QVERIFY(touch(Language_Path + "/English.lng", "STR302 = Language\n"));
        QVERIFY(touch(Language_Path + "/Deutsch.lng", "STR302 = Sprache\nSTR312 = Gut\n"));
        TFSoftOptions dlg;
        dlg.show();
        MessageRecorder rec(Msg_No);
        // "Deutsch" sorts before "English", so L_L[0] is Deutsch.
        QCOMPARE(dlg.L_L[0]->text(), QString("Deutsch"));
        QTest::mouseClick(dlg.L_L[0], Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList({"Do you want to change the Language from English to Deutsch?"}));
        // The question offers Yes and No only.
        QCOMPARE(rec.entries().first().buttons, Msg_Yes | Msg_No);
        QCOMPARE(dlg.Language_In_Use, QString("English"));

        rec.clear();
        rec.setAnswer(Msg_Yes);
        QTest::mouseClick(dlg.L_L[0], Qt::LeftButton);
        QCOMPARE(rec.texts().size(), 1);
        QCOMPARE(dlg.Language_In_Use, QString("Deutsch"));
        QCOMPARE(Language_Name, QString("English"));
        QVERIFY(dlg.L_Sel_Lang->text().endsWith("Deutsch"));
        // The dialog's own texts follow the language at once.
        QCOMPARE(dlg.PC_Options->tabText(0), QString("Sprache"));

        // Cancel leaves Language_Name unchanged. Showing the dialog again resets Language_In_Use
        // to the stored "English", so the choice made with Yes is dropped.
        dlg.Btn_Cancel->click();
        QCOMPARE(Language_Name, QString("English"));
        dlg.show();
        QCOMPARE(dlg.Language_In_Use, QString("English"));
        rec.clear();
        // clear() keeps the Msg_Yes answer set earlier, so this click switches to Deutsch and OK
        // then stores it.
        QTest::mouseClick(dlg.L_L[0], Qt::LeftButton);
        QTest::mouseClick(dlg.Btn_OK, Qt::LeftButton);
        QCOMPARE(Language_Name, QString("Deutsch"));
        QCOMPARE(dlg.Btn_OK->text(), QString("Gut"));
    }

    // Enabling rule of the connection page; OK stores what is ticked, even
    // a disabled box; the update timer runs only when both allow it.
    void connection_options_data()
    {
        // The four rows cover every combination of the two check boxes.
        QTest::addColumn<bool>("internet");
        QTest::addColumn<bool>("update");
        QTest::newRow("both") << true << true;
        QTest::newRow("update without internet") << false << true;
        QTest::newRow("internet only") << true << false;
        QTest::newRow("none") << false << false;
    }
    void connection_options()
    {
        QFETCH(bool, internet);
        QFETCH(bool, update);
        TempProgramDir dir;
        QLabel label;
        QTimer timer;
        // Update_Link points at a link built on a local label and timer, so OK's effect on the
        // timer can be checked. It is set back to nullptr at the end because the link lives only
        // in this function.
        TUpdateLink link(&label, &timer);
        Update_Link = &link;

        TFSoftOptions dlg;
        dlg.show();
        QVERIFY(dlg.LL_Check_Update->isHidden());
        dlg.CB_En_Con->setChecked(internet);
        dlg.CB_Update->setChecked(update);
        // CB_Update is enabled only while CB_En_Con is ticked; Btn_Check_Update needs both boxes
        // ticked.
        QCOMPARE(dlg.CB_Update->isEnabled(), internet);
        QCOMPARE(dlg.Btn_Check_Update->isEnabled(), internet && update);
        QCOMPARE(dlg.CB_Update->isChecked(), update); // disabling keeps the tick
        dlg.CB_Soft_Set_Jump_Table->setChecked(true);
        QTest::mouseClick(dlg.Btn_OK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(Enable_Internet, internet);
        QCOMPARE(Enable_Update, update);
        QVERIFY(Enable_Jump_Field_Tables);
        QVERIFY(!Double_Click_Auto_Size);
        // The 60000 ms interval is checked in all four rows, including the rows where the timer is
        // not started.
        QCOMPARE(timer.isActive(), internet && update);
        QCOMPARE(timer.interval(), 60000);

        // Opening again shows what is stored.
        dlg.show();
        QCOMPARE(dlg.CB_En_Con->isChecked(), internet);
        QCOMPARE(dlg.CB_Update->isChecked(), update);
        QVERIFY(dlg.CB_Soft_Set_Jump_Table->isChecked());
        Update_Link = nullptr;
    }

    void cancel_stores_nothing()
    {
        TempProgramDir dir;
        QVERIFY(touch(Language_Path + "/Deutsch.lng"));
        TFSoftOptions dlg;
        dlg.show();
        dlg.CB_En_Con->setChecked(true);
        dlg.CB_DoubleClick_Auto_Size->setChecked(true);
        // Language_In_Use is set directly, without the question. Cancel must still store no
        // language.
        dlg.Language_In_Use = QStringLiteral("Deutsch");
        QTest::mouseClick(dlg.Btn_Cancel, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(!Enable_Internet);
        QVERIFY(!Double_Click_Auto_Size);
        QCOMPARE(Language_Name, QString("English"));
    }

    // Editions 11000 and 20000 have no connection page; OK keeps the
    // stored connection options.
    void connection_page_by_edition_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("shown");
        QTest::newRow("16") << 16 << true;
        QTest::newRow("0") << 0 << true;
        QTest::newRow("10000") << 10000 << true;
        QTest::newRow("11000") << 11000 << false;
        QTest::newRow("20000") << 20000 << false;
    }
    void connection_page_by_edition()
    {
        QFETCH(int, edition);
        QFETCH(bool, shown);
        TempProgramDir dir;
        Device_Type = edition;
        // Both options are set to true beforehand, so the test catches OK clearing them, including
        // in the editions where their boxes are not shown.
        Enable_Internet = true;
        Enable_Update = true;
        TFSoftOptions dlg;
        dlg.show();
        // The page stays in PC_Options and is only hidden or shown, so indexOf still finds it.
        QCOMPARE(dlg.PC_Options->isTabVisible(dlg.PC_Options->indexOf(dlg.TS_Con_Options)), shown);
        QTest::mouseClick(dlg.Btn_OK, Qt::LeftButton);
        QVERIFY(Enable_Internet);
        QVERIFY(Enable_Update);
    }
};

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
