// The IODD catalog dialog: listing, Add IODD, OK and double click, texts.
#include <QTest>

#include <QLabel>
#include <QPushButton>

#include "common/lang_texts.h"
#include "common/platform.h"
#include "common/ucomon.h"
#include "iolink/forms/TFIOLink_IODD_Catalog.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

// A minimal description with just a vendor name and a device name. `vendor` and `device` are
// inserted unescaped.
QByteArray Description(const QByteArray &vendor, const QByteArray &device)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<IODevice xmlns=\"http://www.io-link.com/IODD/2010/10\"><ProfileBody>"
           "<DeviceIdentity vendorId=\"1\" vendorName=\""
           + vendor
           + "\" deviceId=\"2\">"
             "<DeviceName textId=\"T_DN\"/></DeviceIdentity></ProfileBody>"
             "<ExternalTextCollection><PrimaryLanguage xml:lang=\"en\"><Text id=\"T_DN\" value=\""
           + device + "\"/></PrimaryLanguage></ExternalTextCollection></IODevice>\n";
}

// Joins `name` to the folder held in the global IODD_Catalog_Path.
QString In_Catalog(const QString &name) { return QDir(IODD_Catalog_Path).filePath(name); }

// Row 0 is skipped as the header. Each data row becomes "vendor|device|file", so an empty row
// reads "||".
QStringList Rows(const TRuleGrid *g)
{
    QStringList out;
    for (int r = 1; r < g->Row_Count(); ++r)
        out << g->Cells(0, r) + QLatin1Char('|') + g->Cells(1, r) + QLatin1Char('|') + g->Cells(2, r);
    return out;
}

// Answers the file dialog with `path` ("" = cancelled) and counts the asks.
class File_Answer {
public:
    // Installs a file-dialog handler that returns `path` to every request. It counts the requests
    // in `asked` and keeps the mode of the last one.
    explicit File_Answer(const QString &path)
    {
        previous_ = Set_File_Dialog_Handler([this, path](const FileDialogRequest &r) {
            ++asked;
            mode = r.mode;
            return path;
        });
    }
    // The handler that was installed before this object is put back, so later tests are not
    // answered by this one.
    ~File_Answer() { Set_File_Dialog_Handler(previous_); }
    int asked = 0;
    // Starts at Save, so a test that finds Open here knows the dialog was really asked in Open
    // mode.
    FileDialogRequest::Mode mode = FileDialogRequest::Save;

private:
    // The handler that was active before construction; the destructor reinstates it.
    FileDialogHandler previous_;
};

} // namespace

class TestIoddCatalogDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listing();
    void addExisting_data();
    void addExisting();
    void addNewAndCancelled();
    void copyFailure();
    void linkInCatalog();
    void emptyCatalogAndOk();
    void doubleClick();
    void texts();

private:
    // Shows the dialog; false when it is not exposed.
    [[nodiscard]] bool Show();
    std::unique_ptr<TempProgramDir> dir_;
    std::unique_ptr<TFIOLink_IODD_Catalog> dlg_;
    // A directory outside the catalog, holding the files the file dialog "picks". It lives as long
    // as the test object, across all tests.
    QTemporaryDir outside_;
};

void TestIoddCatalogDialog::initTestCase() { Load_Default_Texts(); }

void TestIoddCatalogDialog::init()
{
    // Every test starts with a fresh program directory and a fresh dialog that has not yet been
    // shown.
    dir_ = std::make_unique<TempProgramDir>();
    dlg_ = std::make_unique<TFIOLink_IODD_Catalog>();
}

void TestIoddCatalogDialog::cleanup()
{
    // The dialog is destroyed before its program directory is removed.
    dlg_.reset();
    dir_.reset();
}

bool TestIoddCatalogDialog::Show()
{
    dlg_->show();
    // Waits for the window to be exposed, so grid geometry and clicks are valid once this returns
    // true.
    return QTest::qWaitForWindowExposed(dlg_.get());
}

// Only files with the .xml extension are listed, in any letter case, so the .txt file is left out.
// A file that does not parse, or has no DeviceIdentity, is skipped. The file "ab_broken.xml" sorts
// between listed files, so the check that "d_last.xml" still appears proves a broken file does not
// stop the listing. The expected order puts "A_sensor.XML" before "b_sensor.xml". After showing,
// the first data row is current and its file is the selection.
void TestIoddCatalogDialog::listing()
{
    QVERIFY(Write_Test_File(In_Catalog("b_sensor.xml"), Description("Beta", "Switch")));
    QVERIFY(Write_Test_File(In_Catalog("A_sensor.XML"), Description("Alpha", "Sensor")));
    QVERIFY(Write_Test_File(In_Catalog("a_sensor.txt"), Description("Gamma", "Text file")));
    QVERIFY(Write_Test_File(In_Catalog("ab_broken.xml"), "<IODevice><ProfileBody>"));
    QVERIFY(Write_Test_File(In_Catalog("c_nobody.xml"), "<IODevice><DocumentInfo/></IODevice>"));
    QVERIFY(Write_Test_File(In_Catalog("d_last.xml"), Description("Delta", "After the broken one")));
    QVERIFY(Show());
    TRuleGrid *g = dlg_->ASG_IODD_Cat;
    QCOMPARE(Rows(g), QStringList({"Alpha|Sensor|A_sensor.XML", "Beta|Switch|b_sensor.xml",
                                   "Delta|After the broken one|d_last.xml"}));
    QCOMPARE(g->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(g->columnWidth(2), 570);
    QCOMPARE(g->Row(), 1);
    QCOMPARE(dlg_->Selected_File_Name(), QStringLiteral("A_sensor.XML"));
    QVERIFY(g->Is_Read_Only(0, 1) && g->Is_Read_Only(2, 3));
}

// Only Yes replaces the catalog's file; No and Cancel both leave the old content in place.
void TestIoddCatalogDialog::addExisting_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("Yes") << int(Msg_Yes) << true;
    QTest::newRow("No") << int(Msg_No) << false;
    QTest::newRow("Cancel") << int(Msg_Cancel) << false;
}

// The catalog already holds a dev.xml, and a different dev.xml is picked from outside. The file
// dialog must be asked once, in Open mode. Exactly one confirmation with text 1311 and Yes, No and
// Cancel buttons must follow. Whatever the answer, the grid is read again, so other.xml, written
// after the dialog was shown, is listed in every row.
void TestIoddCatalogDialog::addExisting()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    QVERIFY(Write_Test_File(In_Catalog("dev.xml"), Description("Old", "Device")));
    const QString picked = outside_.filePath(QStringLiteral("dev.xml"));
    QVERIFY(Write_Test_File(picked, Description("New", "Device")));
    QVERIFY(Show());
    // A file that arrives behind the dialog's back shows with the next reading.
    QVERIFY(Write_Test_File(In_Catalog("other.xml"), Description("Other", "Device")));
    File_Answer file(picked);
    MessageRecorder msgs(answer);
    QTest::mouseClick(dlg_->Btn_Add_IODD, Qt::LeftButton);
    QCOMPARE(file.asked, 1);
    QCOMPARE(file.mode, FileDialogRequest::Open);
    QCOMPARE(msgs.entries().size(), 1);
    QCOMPARE(msgs.entries()[0].text, LT(1311));
    QCOMPARE(msgs.entries()[0].kind, MsgKind::Confirmation);
    QCOMPARE(msgs.entries()[0].buttons, int(Msg_Yes | Msg_No | Msg_Cancel));
    QCOMPARE(Read_Test_File(In_Catalog("dev.xml")), Description(replaced ? "New" : "Old", "Device"));
    QCOMPARE(Rows(dlg_->ASG_IODD_Cat), QStringList({QStringLiteral("%1|Device|dev.xml").arg(replaced ? "New" : "Old"),
                                                    "Other|Device|other.xml"}));
    // The copy is written whole: no temporary file is left.
    QCOMPARE(QDir(IODD_Catalog_Path).entryList(QDir::Files), QStringList({"dev.xml", "other.xml"}));
}

// An empty catalog still shows one empty row.
void TestIoddCatalogDialog::addNewAndCancelled()
{
    QVERIFY(Show());
    QCOMPARE(Rows(dlg_->ASG_IODD_Cat), QStringList({"||"}));
    // A file that is not a description is copied but not listed.
    const QString text = outside_.filePath(QStringLiteral("notes.xml"));
    QVERIFY(Write_Test_File(text, "just some notes"));
    {
        File_Answer file(text);
        MessageRecorder msgs;
        QTest::mouseClick(dlg_->Btn_Add_IODD, Qt::LeftButton);
        // Copying a file that is not a description raises no message, even though the grid then
        // skips it.
        QVERIFY(msgs.entries().isEmpty());
    }
    QCOMPARE(Read_Test_File(In_Catalog("notes.xml")), QByteArray("just some notes"));
    QCOMPARE(Rows(dlg_->ASG_IODD_Cat), QStringList({"||"}));

    const QString good = outside_.filePath(QStringLiteral("good.xml"));
    QVERIFY(Write_Test_File(good, Description("Acme", "Good")));
    {
        File_Answer file(good);
        QTest::mouseClick(dlg_->Btn_Add_IODD, Qt::LeftButton);
    }
    QCOMPARE(Rows(dlg_->ASG_IODD_Cat), QStringList({"Acme|Good|good.xml"}));

    // A cancelled file dialog copies nothing but reads the catalog again.
    QVERIFY(Write_Test_File(In_Catalog("later.xml"), Description("Later", "One")));
    {
        // An empty answer stands for a cancelled file dialog.
        File_Answer file{QString()};
        MessageRecorder msgs;
        QTest::mouseClick(dlg_->Btn_Add_IODD, Qt::LeftButton);
        QCOMPARE(file.asked, 1);
        QVERIFY(msgs.entries().isEmpty());
    }
    // The re-reading after the cancel is what brings later.xml into the list.
    QCOMPARE(Rows(dlg_->ASG_IODD_Cat), QStringList({"Acme|Good|good.xml", "Later|One|later.xml"}));
}

// The picked path does not exist. One Error message must result, starting with the fixed prefix
// and naming the file, and nothing may be created in the catalog.
void TestIoddCatalogDialog::copyFailure()
{
    QVERIFY(Show());
    File_Answer file(outside_.filePath(QStringLiteral("vanished.xml")));
    MessageRecorder msgs;
    QTest::mouseClick(dlg_->Btn_Add_IODD, Qt::LeftButton);
    QCOMPARE(msgs.entries().size(), 1);
    QCOMPARE(msgs.entries()[0].kind, MsgKind::Error);
    QVERIFY2(msgs.entries()[0].text.startsWith(QStringLiteral("Error!! The file ")),
             qPrintable(msgs.entries()[0].text));
    QVERIFY(msgs.entries()[0].text.contains(QStringLiteral("vanished.xml")));
    QVERIFY(!QFileInfo::exists(In_Catalog("vanished.xml")));
}

// A link in the catalog named like the picked file: asked like a file, and
// Yes replaces the link, never the file outside it points to.
void TestIoddCatalogDialog::linkInCatalog()
{
    const QString outside_file = outside_.filePath(QStringLiteral("kept.xml"));
    QVERIFY(Write_Test_File(outside_file, Description("Outside", "Kept")));
    const QString picked_dir = outside_.filePath(QStringLiteral("picked"));
    QVERIFY(QDir().mkpath(picked_dir));
    const QString picked = QDir(picked_dir).filePath(QStringLiteral("dev.xml"));
    QVERIFY(Write_Test_File(picked, Description("New", "Device")));
    // The loop runs twice: once with a link to an existing file and once with a link to a missing
    // file. Each pass removes the previous dev.xml and makes a fresh link.
    for (const QString &points_to : {outside_file, outside_.filePath(QStringLiteral("missing.xml"))}) {
        QFile::remove(In_Catalog("dev.xml"));
        QVERIFY(QFile::link(points_to, In_Catalog("dev.xml")));
        QVERIFY(Show());
        {
            File_Answer file(picked);
            MessageRecorder msgs(Msg_No);
            // With No, the link itself must survive as a link.
            QTest::mouseClick(dlg_->Btn_Add_IODD, Qt::LeftButton);
            QCOMPARE(msgs.entries().size(), 1);
            QCOMPARE(msgs.entries()[0].text, LT(1311));
        }
        QVERIFY(QFileInfo(In_Catalog("dev.xml")).isSymLink());
        {
            File_Answer file(picked);
            MessageRecorder msgs(Msg_Yes);
            QTest::mouseClick(dlg_->Btn_Add_IODD, Qt::LeftButton);
            QCOMPARE(msgs.entries().size(), 1);
        }
        // With Yes, the link is replaced by a regular file with the picked content. The file it
        // pointed to keeps its content, and a missing target is not created.
        QVERIFY(!QFileInfo(In_Catalog("dev.xml")).isSymLink());
        QCOMPARE(Read_Test_File(In_Catalog("dev.xml")), Description("New", "Device"));
        QCOMPARE(Read_Test_File(outside_file), Description("Outside", "Kept"));
        QVERIFY(!QFileInfo::exists(outside_.filePath(QStringLiteral("missing.xml"))));
        QCOMPARE(Rows(dlg_->ASG_IODD_Cat), QStringList({"New|Device|dev.xml"}));
        // The dialog is hidden so that Show on the next pass shows it again.
        dlg_->hide();
    }
}

void TestIoddCatalogDialog::emptyCatalogAndOk()
{
    QVERIFY(Show());
    TRuleGrid *g = dlg_->ASG_IODD_Cat;
    // An empty catalog counts one data row, the empty one.
    QCOMPARE(g->Data_Rows(), 1);
    QCOMPARE(Rows(g), QStringList({"||"}));
    QTest::mouseClick(dlg_->Btn_OK, Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    QVERIFY(dlg_->isHidden());
    // OK with only the empty row accepts the dialog with an empty selection.
    QCOMPARE(dlg_->Selected_File_Name(), QString());

    // Cancel closes with Rejected; a catalog that lost its files at the next
    // showing shows one empty row, not the rows of before.
    QVERIFY(Write_Test_File(In_Catalog("one.xml"), Description("Acme", "One")));
    QVERIFY(Show());
    QCOMPARE(Rows(g), QStringList({"Acme|One|one.xml"}));
    QTest::mouseClick(dlg_->Btn_Cancel, Qt::LeftButton);
    QCOMPARE(dlg_->result(), int(QDialog::Rejected));
    // The file stays but is no longer a description, so the next showing lists nothing and must
    // not keep the previous row.
    QVERIFY(Write_Test_File(In_Catalog("one.xml"), "not a description any more"));
    QVERIFY(Show());
    QCOMPARE(Rows(g), QStringList({"||"}));
}

void TestIoddCatalogDialog::doubleClick()
{
    QVERIFY(Write_Test_File(In_Catalog("one.xml"), Description("Acme", "One")));
    QVERIFY(Write_Test_File(In_Catalog("two.xml"), Description("Acme", "Two")));
    QVERIFY(Show());
    TRuleGrid *g = dlg_->ASG_IODD_Cat;
    const QRect cell = g->visualRect(g->model()->index(1, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    // The single click picks the row, and the double click on the same cell must accept the dialog
    // with that row's file.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    QCOMPARE(dlg_->Selected_File_Name(), QStringLiteral("two.xml"));
}

// The window title is already set before the widgets are built, and building waits for the first
// showing. SW_Code_Caption is set before Show so the label takes the new value.
void TestIoddCatalogDialog::texts()
{
    QCOMPARE(dlg_->windowTitle(), QStringLiteral("IO-Link IODD Catalog"));
    QVERIFY(!dlg_->Is_Built());
    SW_Code_Caption = QStringLiteral("QZ-TEST");
    QVERIFY(Show());
    QCOMPARE(dlg_->L_SW_Code->text(), QStringLiteral("QZ-TEST"));
    QCOMPARE(dlg_->Btn_OK->toolTip(), QStringLiteral("Confirm the IO-Link Device to use"));
    QCOMPARE(dlg_->Btn_Cancel->toolTip(), QStringLiteral("Exit Without Select the IO-Link Device"));
    QCOMPARE(dlg_->Btn_Add_IODD->toolTip(), QStringLiteral("Insert a New IO-Link Device in Catalog"));
    QCOMPARE(dlg_->ASG_IODD_Cat->Cells(1, 0), QStringLiteral("Device Name"));
    QCOMPARE(dlg_->ASG_IODD_Cat->Cells(2, 0), QStringLiteral("FileName"));
    // Every text id from 1300 through 1311 must have a default. The failure message names the
    // empty id.
    for (int id = 1300; id <= 1311; ++id)
        QVERIFY2(!LT(id).isEmpty(), qPrintable(QString::number(id)));
    QCOMPARE(dlg_->width(), 800);
    QCOMPARE(dlg_->height(), 400);

    Lang_Texts[1304] = QStringLiteral("IODD hinzufuegen");
    // Set_Lang re-reads the replaced entry 1304 into the button. Reloading the defaults afterwards
    // undoes the change for later tests.
    dlg_->Set_Lang();
    QCOMPARE(dlg_->Btn_Add_IODD->text(), QStringLiteral("IODD hinzufuegen"));
    Load_Default_Texts();
}

QTEST_MAIN(TestIoddCatalogDialog)
#include "tst_iodd_catalog_dialog.moc"
