/*
 * Drives the BACnet broadcast distribution table editor through its widgets and checks what it
 * shows, which messages it raises on OK, and what it saves and reloads. One form is built in
 * initTestCase and reused by every test. init gives each test a fresh temporary program directory,
 * project folder, file path and empty row clipboard. open() hides and re-shows the form so that
 * each call is a new showing that reloads the file. MessageRecorder captures the message boxes
 * raised while it lives, so their texts can be compared.
 */
#include <QTest>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "common/lang_texts.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "rules_fieldbus/forms/TFBACnet_BDT.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

// Row texts: Enable, IP Address, SubNet Mask, Port, Mnemonic.
void put(TRuleGrid *g, int row, const QStringList &cells)
{
    // cells[0] lands in column 1, because column 0 holds the row number, as
    // firstShowingWithoutFile checks.
    for (int c = 0; c < cells.size(); ++c)
        g->Set_Cells(c + 1, row, cells[c]);
}

// A row that passes every check. Other tests start from it and change single fields.
const QStringList Valid = {"Y", "192.168.1.125", "255.255.255.0", "47808", "peer"};

} // namespace

class TestBACnetBDTEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // Hiding after each test means the next open() is a real new showing.
    void cleanup() { form_->hide(); }
    void firstShowingWithoutFile();
    void checks_data();
    void checks();
    void blankRowInBetween();
    void goldenAndRoundTrip();
    void rowsAndCopy();
    void surplusRows();
    void textsAndLimits();

private:
    TFBACnet_BDT *open();
    // Replaced in every init, so each test writes into its own empty temporary tree. The form in
    // form_ lives across all tests.
    std::unique_ptr<TempProgramDir> dir_;
    std::unique_ptr<TFBACnet_BDT> form_;
};

void TestBACnetBDTEditor::initTestCase()
{
    // Texts are loaded before the form is built, so its captions and hints come from the default
    // table.
    Load_Default_Texts();
    form_ = std::make_unique<TFBACnet_BDT>();
}

void TestBACnetBDTEditor::init()
{
    dir_ = std::make_unique<TempProgramDir>();
    Project_Path = Projects_Path + "/B";
    // The folder must exist before OK writes BACnet_BDT.xml into it.
    QDir().mkpath(Project_Path);
    BACnet_BDT_File = Project_Path + "/BACnet_BDT.xml";
    Device_Type = 5;
    // Without this, a row copied in an earlier test could be pasted in a later one.
    Row_Clipboard.clear();
}

TFBACnet_BDT *TestBACnetBDTEditor::open()
{
    // show() on a widget that is already visible does nothing, so hiding first forces the showing
    // that reloads the file.
    form_->hide();
    form_->show();
    return form_.get();
}

void TestBACnetBDTEditor::firstShowingWithoutFile()
{
    TFBACnet_BDT *f = open();
    QCOMPARE(f->size(), QSize(824, 337));
    QVERIFY(!f->PageControl1); // one table: no pages
    TRuleGrid *g = f->findChild<TRuleGrid *>("ACG");
    QVERIFY(g);
    // 11 rows: the header row 0 plus ten data rows.
    QCOMPARE(g->Row_Count(), 11);
    // 6 columns: the row number plus the five fields named above put().
    QCOMPARE(g->columnCount(), 6);
    for (int r = 1; r <= 10; ++r) {
        QCOMPARE(g->Cells(0, r), QString::number(r));
        QCOMPARE(g->Cells(1, r), QString("Y"));
        QVERIFY(g->Is_Checked(1, r));
        for (int c = 2; c <= 5; ++c)
            QCOMPARE(g->Cells(c, r), QString());
    }
    // Created before the click so that any message raised during OK is recorded.
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QVERIFY(!f->isVisible());
    // Rows that are enabled but have a blank address are neither checked nor saved, so OK writes
    // only the empty root and the version comment.
    QCOMPARE(Read_Test_File(BACnet_BDT_File), QByteArray("<BACnet_BDT/>\n<!--SW_VERSION = 1.101-->\n"));
}

void TestBACnetBDTEditor::checks_data()
{
    QTest::addColumn<QStringList>("row1");
    QTest::addColumn<QString>("expected");
    // The address text is compared literally. The mask and port texts are built from a prefix, the
    // row number "1" and a suffix for each field.
    const QString ip = "Error row 1!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)";
    const QString mask = LT(3925) + "1" + LT(3927);
    const QString port = LT(3925) + "1" + LT(3928);
    QTest::newRow("valid") << Valid << QString();
    QTest::newRow("three parts") << QStringList{"Y", "192.168.1", "255.255.255.0", "1", ""} << ip;
    QTest::newRow("five parts") << QStringList{"Y", "192.168.1.10.5", "255.255.255.0", "1", ""} << ip;
    // A lower-case "y" still counts as enabled, so the address is checked and refused.
    QTest::newRow("part 300") << QStringList{"y", "300.1.1.1", "255.255.255.0", "1", ""} << ip;
    // Only presence is checked for the mask, so a non-contiguous one passes, and Port 0 is inside
    // the range.
    QTest::newRow("mask not contiguous passes") << QStringList{"Y", "10.0.0.1", "255.0.255.0", "0", ""} << QString();
    QTest::newRow("mask empty") << QStringList{"Y", "10.0.0.1", "", "1", ""} << mask;
    QTest::newRow("port 65536") << QStringList{"Y", "10.0.0.1", "255.0.0.0", "65536", ""} << port;
    QTest::newRow("port empty") << QStringList{"Y", "10.0.0.1", "255.0.0.0", "", ""} << port;
    // 65535 is the highest Port taken, against the 65536 case above.
    QTest::newRow("port 65535") << QStringList{"Y", "10.0.0.1", "255.0.0.0", "65535", ""} << QString();
    QTest::newRow("disabled row not checked") << QStringList{"N", "300.1.1.1", "x", "y", "as typed"} << QString();
    // The image keeps the Port of a disabled row: a number must fit its field.
    QTest::newRow("disabled row, port 70000") << QStringList{"N", "300.1.1.1", "x", "70000", ""} << port;
    // An address of only spaces counts as blank, so the row is skipped despite its bad fields.
    QTest::newRow("blank address not checked") << QStringList{"Y", "  ", "x", "y", ""} << QString();
}

void TestBACnetBDTEditor::checks()
{
    QFETCH(QStringList, row1);
    QFETCH(QString, expected);
    TFBACnet_BDT *f = open();
    put(f->ACG, 1, row1);
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), expected.isEmpty() ? QStringList() : QStringList{expected});
    // On a refusal the form stays open and no file is written. On success it closes and the file
    // exists.
    QCOMPARE(f->isVisible(), !expected.isEmpty());
    QCOMPARE(QFile::exists(BACnet_BDT_File), expected.isEmpty());
    // Only a row with an address is saved, so only then can its IP_Address attribute be looked
    // for.
    if (expected.isEmpty() && !row1[1].trimmed().isEmpty()) {
        // Saved as typed.
        const QString text = QString::fromUtf8(Read_Test_File(BACnet_BDT_File));
        QVERIFY(text.contains(QString("IP_Address=\"%1\"").arg(row1[1])));
    }
}

void TestBACnetBDTEditor::blankRowInBetween()
{
    // Rows 1 and 3 filled, row 2 empty: both are checked and both are saved.
    TFBACnet_BDT *f = open();
    put(f->ACG, 1, Valid);
    QStringList third = Valid;
    // 99999 is above the Port limit. This proves row 3 is still checked even though row 2 above it
    // is blank.
    third[3] = "99999";
    put(f->ACG, 3, third);
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{LT(3925) + "3" + LT(3928)});
    third[3] = "47809";
    third[4] = "third";
    put(f->ACG, 3, third);
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    // A new showing reloads the file. Blank row 2 was not saved, so the old row 3 now comes back
    // as row 2.
    f = open();
    QCOMPARE(f->ACG->Cells(5, 1), QString("peer"));
    QCOMPARE(f->ACG->Cells(5, 2), QString("third")); // kept, one row up
    QCOMPARE(f->ACG->Cells(2, 3), QString());
}

void TestBACnetBDTEditor::goldenAndRoundTrip()
{
    TFBACnet_BDT *f = open();
    put(f->ACG, 1, Valid);
    // A disabled row with an ampersand and quotes in its Mnemonic. This exercises attribute
    // escaping on save and unescaping on load.
    put(f->ACG, 2, {"N", "300.1.1.1", "", "", "off & \"quoted\""});
    // Leading zeros and a hexadecimal Port pass the checks and are stored as typed, which the
    // golden file fixes byte for byte.
    put(f->ACG, 3, {"Y", "010.001.002.003", "255.255.0.0", "0xBAC0", ""});
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    const QByteArray bytes = Read_Test_File(BACnet_BDT_File);
    QCOMPARE(QString::fromUtf8(bytes), QString::fromUtf8(Golden_File(__FILE__, "BACnet_BDT.xml")));
    f = open();
    QCOMPARE(f->ACG->Cells(5, 2), QString("off & \"quoted\""));
    // Saving a freshly loaded table unchanged must give the same bytes.
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(Read_Test_File(BACnet_BDT_File), bytes);
}

void TestBACnetBDTEditor::rowsAndCopy()
{
    TFBACnet_BDT *f = open();
    for (int r = 1; r <= 10; ++r)
        put(f->ACG, r, {"N", QString("10.0.0.%1").arg(r), "255.0.0.0", "1", ""});
    // Inserting above the tenth row loses it.
    f->ACG->Set_Current(2, 4);
    QTest::mouseClick(f->Btn_InsRow, Qt::LeftButton);
    // An inserted row has Enable "Y" and blank fields.
    QCOMPARE(f->ACG->Cells(1, 4), QString("Y"));
    QCOMPARE(f->ACG->Cells(2, 4), QString());
    // Old row 9 now sits in row 10, and old row 10 is gone.
    QCOMPARE(f->ACG->Cells(2, 10), QString("10.0.0.9"));
    // Msg_Yes answers the delete confirmation, so the current row 4 is removed.
    MessageRecorder rec(Msg_Yes);
    QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
    // The confirmation text ends with the current row number.
    QCOMPARE(rec.texts(), QStringList{LT(3929) + "4"});
    QCOMPARE(f->ACG->Cells(2, 4), QString("10.0.0.4"));
    rec.clear();
    QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
    // Pasting with an empty clipboard raises only this message.
    QCOMPARE(rec.texts(), QStringList{LT(1502)});
    f->ACG->Set_Current(3, 2);
    QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
    // Do_Copy reports that a row has been copied in this showing.
    QVERIFY(f->Do_Copy());
    f->ACG->Set_Current(3, 10);
    rec.clear();
    QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    // The paste overwrites row 10 with a copy of row 2.
    QCOMPARE(f->ACG->Cells(2, 10), QString("10.0.0.2"));
}

void TestBACnetBDTEditor::surplusRows()
{
    // A comment before the root and a root named Other. The loader still takes every row element
    // under it.
    QByteArray xml = "<!-- before the root --><Other>";
    for (int i = 1; i <= 12; ++i)
        xml += QString("<row Enable=\"Y\" IP_Address=\"10.0.0.%1\" SubNet_Mask=\"255.0.0.0\" Port=\"1\" "
                       "Mnemonic=\"m%1\"/>")
                   .arg(i)
                   .toUtf8();
    xml += "</Other>";
    QVERIFY(Write_Test_File(BACnet_BDT_File, xml));
    MessageRecorder rec;
    TFBACnet_BDT *f = open();
    // Twelve rows exceed the ten-row table, so one message reports the limit of 10.
    QCOMPARE(rec.texts(), QStringList{Fill_Percent_D(LT(1503), {10})});
    // The first ten rows of the file are kept in order.
    QCOMPARE(f->ACG->Cells(5, 10), QString("m10"));
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    // Saving writes only the ten shown rows, so rows 11 and 12 are dropped from the file.
    QCOMPARE(QString::fromUtf8(Read_Test_File(BACnet_BDT_File)).count("<row "), 10);
}

void TestBACnetBDTEditor::textsAndLimits()
{
    TFBACnet_BDT *f = open();
    QCOMPARE(f->windowTitle(), QString("Broadcast Distribution Table Access"));
    QCOMPARE(f->ACG->Cells(3, 0), QString("SubNet Mask"));
    // Hint_BDT gives one hint per field column, in column order.
    QCOMPARE(f->Hint_BDT(), (QStringList{LT(3920), LT(3921), LT(3922), LT(3923), LT(3924)}));
    QCOMPARE(f->ACG->Header_Hint(2), QString("Insert the IP Address of BBMD "));
    QCOMPARE(f->Btn_PasteRow->toolTip(), LT(3913));
    // The IP Address takes at most 15 characters as it is typed.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    f->ACG->Set_Current(2, 1);
    // Model row 0 is grid row 1, and model column 2 is the IP Address column.
    f->ACG->edit(f->ACG->model()->index(0, 2));
    QLineEdit *line = nullptr;
    // The line edit appears asynchronously, so QTRY_VERIFY polls until findChild returns it.
    QTRY_VERIFY((line = f->ACG->findChild<QLineEdit *>()));
    // 16 characters are typed and only the first 15 are kept, so the final "5" is dropped.
    QTest::keyClicks(line, "192.168.100.1255");
    QCOMPARE(line->text(), QString("192.168.100.125"));
    // Overrides two text ids. Set_Lang re-reads them into the column 2 header and its hint.
    Apply_Language_Text("STR3916=Adresse\nSTR3921=Adresse eingeben");
    f->Set_Lang();
    QCOMPARE(f->ACG->Cells(2, 0), QString("Adresse"));
    QCOMPARE(f->ACG->Header_Hint(2), QString("Adresse eingeben"));
    // Restores the default texts so that later tests in the run see the default captions.
    Load_Default_Texts();
    f->Set_Lang();
}

QTEST_MAIN(TestBACnetBDTEditor)
#include "tst_bacnet_bdt_editor.moc"
