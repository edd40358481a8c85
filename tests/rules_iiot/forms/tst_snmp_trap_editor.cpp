// The SNMP variable and trap tables editor driven through its widgets: the
// layout and texts, the checks as one table, the numbering of the enabled
// rows, the copy flags of the two tables, the file it writes and reads back.
#include <QTest>

#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/lang_texts.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "rules_iiot/forms/TFSNMP_Trap_Access.h"
#include "rules_iiot/snmp_fixture.h"
#include "rules_iiot/snmp_trap_file.h"
#include "support/grid_mouse.h"
#include "support/grid_rows.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

using Cells = QMap<int, QString>; // column -> text

// Rows that pass every check.
Cells valid_read(const QString &description)
{
    // Read table columns, in the order the saved attributes show: 1 Enable, 2 community, 3 type, 4
    // to 6 the On_Change, On_Command and On_Timer boxes, 7 time, 8 position, 9 start bit, 10
    // number of bits, 11 description, 12 IP address, 13 conversion, 14 mnemonic; column 0 holds
    // the row number.
    return {{1, "Y"},     {2, "Public"}, {3, "Int"}, {4, "N"},  {5, "N"},          {6, "N"},
            {7, ""},      {8, "0"},      {9, "0"},   {10, "8"}, {11, description}, {12, "192.168.1.125"},
            {13, "None"}, {14, "m"}};
}

Cells valid_write(const QString &description)
{
    // Write table columns: 1 Enable, 2 community, 3 type, 4 position, 5 start bit, 6 number of
    // bits, 7 description, 8 conversion, 9 mnemonic. A String of 16 sits at the accepted maximum.
    return {{1, "Y"},  {2, "Private"},   {3, "String"}, {4, "12"}, {5, "0"},
            {6, "16"}, {7, description}, {8, "Float"},  {9, "w"}};
}

// Writes only the columns in the map; every other cell of the row keeps what it held.
void put(TRuleGrid *g, int row, const Cells &cells)
{
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        g->Set_Cells(it.key(), row, it.value());
}

// The base is taken by value, so the caller's map is untouched. Keys in changes replace existing
// entries or add new ones.
Cells with(Cells c, const Cells &changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        c[it.key()] = it.value();
    return c;
}

// Builds the expected error text the way the editor does: the row prefix text, then the row
// number, then the message text of that id, all taken from the loaded language texts.
QString message(int row, int id) { return LT(3260) + QString::number(row) + LT(id); }

// Returns column 0 of data rows 1 to rows, which holds the numbers the editor gives to enabled
// rows.
QStringList numbers(TRuleGrid *g, int rows)
{
    QStringList out;
    for (int r = 1; r <= rows; ++r)
        out << g->Cells(0, r);
    return out;
}

} // namespace

class TestSNMPTrapEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Texts are loaded before the form is constructed, and the one form serves the whole run
        // through open().
        Load_Default_Texts();
        f_ = std::make_unique<TFSNMP_Trap_Access>();
    }
    void init()
    {
        // Each test gets a new temporary program directory and project folder P1, so
        // SNMP_Trap_File points into it and starts absent. The cleared clipboard keeps copies from
        // crossing between tests.
        dir_ = std::make_unique<TempProgramDir>();
        Project_Path = Projects_Path + "/P1";
        QDir().mkpath(Project_Path);
        SNMP_Trap_File = Project_Path + "/SNMP_Trap.xml";
        Device_Type = 18;
        Row_Clipboard.clear();
    }
    void cleanup()
    {
        f_->hide();
        // languageChange replaces some texts, so the defaults are reloaded after every test to
        // keep the English strings the other tests compare.
        Load_Default_Texts();
    }

    void layoutAndTexts()
    {
        {
            // Created at start, built when first shown.
            TFSNMP_Trap_Access fresh;
            QVERIFY(!fresh.Is_Built());
            QCOMPARE(fresh.windowTitle(), QString("Set SNMP Trap Access"));
        }
        TFSNMP_Trap_Access *f = open();
        QCOMPARE(f->size(), QSize(1256, 337));
        QCOMPARE(f->L_SW_Desc->text(), QString("Set SNMP Trap Access"));
        QCOMPARE(f->Btn_OK->toolTip(), QString("Confirm and save the SNMP Trap List"));
        auto *tabs = f->findChild<QTabWidget *>("PageControl1");
        QCOMPARE(tabs->currentWidget(), f->findChild<QWidget *>("TS_SNMP_Read"));
        QCOMPARE(tabs->tabText(1), QString("SNMP Write"));
        TRuleGrid *r = f->findChild<TRuleGrid *>("ACG_SNMP_Read");
        TRuleGrid *w = f->findChild<TRuleGrid *>("ACG_SNMP_Write");
        QVERIFY(r && w);
        // A Row_Count of 257 is the header row plus 256 data rows. The 14 and 9 hints match each
        // table's data columns past column 0.
        QCOMPARE(r->Row_Count(), 257);
        QCOMPARE(w->Row_Count(), 257);
        QCOMPARE(r->columnCount(), 15);
        QCOMPARE(w->columnCount(), 10);
        QCOMPARE(r->Cells(13, 0), QString("Conversion"));
        QCOMPARE(w->Cells(9, 0), QString("Mnemonic"));
        QCOMPARE(r->Header_Hint(13), QString("Select the Data Conversion from Float to Int"));
        QCOMPARE(w->Header_Hint(8), QString("Select the Data Conversion from Int to Float"));
        QCOMPARE(f->Hint_SNMP_Read().size(), 14);
        QCOMPARE(f->Hint_SNMP_Write().size(), 9);
        QCOMPARE(r->Combo_Items(2, 1), (QStringList{"Public", "Private"}));
        // The position list offers 1440 entries ending at 1439, which matches NByte_IN.
        QCOMPARE(r->Combo_Items(8, 1).size(), 1440);
        QCOMPARE(w->Combo_Items(4, 9).last(), QString("1439"));
        QCOMPARE(r->Combo_Items(13, 1).size(), 6);
        QVERIFY(r->Is_Check_Column(4) && r->Is_Check_Column(5) && r->Is_Check_Column(6));
        QCOMPARE(r->Max_Length(2), 15);
        QCOMPARE(r->Max_Length(11), 15);
        QCOMPARE(w->Max_Length(7), 15);
        QCOMPARE(f->NByte_IN, 1440);
        // No file: every row enabled and numbered.
        QCOMPARE(r->Cells(0, 256), QString("256"));
        QCOMPARE(w->Cells(1, 256), QString("Y"));

        // The community name is typed up to 15 characters in its editable list.
        r->Set_Current(2, 1);
        // edit() opens the cell editor, so the combo box it creates can be found as a child and
        // its line edit limit read.
        r->edit(r->currentIndex());
        auto *box = r->findChild<QComboBox *>();
        QVERIFY(box && box->isEditable());
        QCOMPARE(box->lineEdit()->maxLength(), 15);
    }

    void checks_data()
    {
        // Each case fills the rows before the tested row with valid rows whose descriptions d1, d2
        // ... all differ. Only the tested row, or the other table, can then raise a message.
        QTest::addColumn<int>("table"); // 0 read, 1 write
        QTest::addColumn<int>("row");   // rows above it hold valid rows
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<Cells>("other");      // row 1 of the other table; empty: none
        QTest::addColumn<QString>("expected"); // empty: passes

        const Cells none;
        QTest::newRow("valid") << 0 << 1 << Cells{} << none << QString();
        QTest::newRow("description Temp1")
                << 0 << 1 << Cells{{11, "Temp1"}} << none
                << QString("Error row 1!! [SNMP Read] Description is not correct (allowed characters are \"a\"..\"z\", "
                           "\"A\"..\"Z\" and \"0\"..\"9\"). First character must be a letter and must be lowercase");
        QTest::newRow("description 1temp") << 0 << 2 << Cells{{11, "1temp"}} << none << message(2, 3277);
        QTest::newRow("description with a blank") << 0 << 1 << Cells{{11, "te mp"}} << none << message(1, 3277);
        QTest::newRow("description with a trailing blank")
                << 0 << 1 << Cells{{11, "temp "}} << none << message(1, 3277);
        QTest::newRow("description accented") << 0 << 1 << Cells{{11, "tempé"}} << none << message(1, 3277);
        // Descriptions are compared across both tables, not only within one.
        QTest::newRow("temp1 in both tables") << 0 << 1 << Cells{{11, "temp1"}} << valid_write("temp1")
                                              << QString("Error!! The Descriptions must be all differents");
        // Two empty descriptions give their own message rather than the duplicate one. A single
        // empty description passes, as goldenForTheDevice shows.
        QTest::newRow("two empty descriptions") << 0 << 1 << Cells{{11, ""}} << valid_write("") << LT(3280);
        // With Temp1 in the write table and temp1 in the read table, the character check on Temp1
        // is what gets reported, not a duplicate.
        QTest::newRow("temp1 and Temp1: the character check first")
                << 1 << 1 << Cells{{7, "Temp1"}} << valid_read("temp1") << message(1, 3279);
        QTest::newRow("community with a hyphen") << 0 << 1 << Cells{{2, "Pub-lic"}} << none << message(1, 3276);
        QTest::newRow("community with a blank") << 0 << 1 << Cells{{2, "Public "}} << none << message(1, 3276);
        // A blank community in row 2 ends the table there. Its empty type and capitalised
        // description are not checked, and OK passes.
        QTest::newRow("empty community ends the table")
                << 0 << 2 << Cells{{2, " "}, {3, ""}, {11, "Bad"}} << none << QString();
        // A disabled row skips every check, even with a bad community and an empty type.
        QTest::newRow("disabled row is not checked")
                << 0 << 1 << Cells{{1, "N"}, {2, "a-b"}, {3, ""}, {11, "Bad"}} << none << QString();
        QTest::newRow("type empty") << 0 << 1 << Cells{{3, " "}} << none << message(1, 3261);
        // With On_Timer Y the time must lie between 1 and 1000000000: empty and 0 fail, 1000000000
        // passes and one more fails. Without the timer, the time is not checked.
        QTest::newRow("on timer, time empty") << 0 << 1 << Cells{{6, "Y"}} << none << message(1, 3262);
        QTest::newRow("on timer, time 0") << 0 << 1 << Cells{{6, "Y"}, {7, "0"}} << none << message(1, 3262);
        QTest::newRow("on timer, time 1000000000") << 0 << 1 << Cells{{6, "Y"}, {7, "1000000000"}} << none << QString();
        QTest::newRow("on timer, time 1000000001")
                << 0 << 1 << Cells{{6, "Y"}, {7, "1000000001"}} << none << message(1, 3262);
        QTest::newRow("no timer, any time") << 0 << 1 << Cells{{7, "soon"}} << none << QString();
        QTest::newRow("position empty") << 0 << 1 << Cells{{8, ""}} << none << message(1, 3263);
        QTest::newRow("start bit empty") << 0 << 1 << Cells{{9, ""}} << none << message(1, 3264);
        // A String must start at bit 0, while an Int may start at bit 7. Int bit counts run from 1
        // to 64 and String lengths go up to 16. A type outside the list is held to the String
        // limit.
        QTest::newRow("string start bit 1") << 0 << 1 << Cells{{3, "String"}, {9, "1"}} << none << message(1, 3265);
        QTest::newRow("int start bit 7") << 0 << 1 << Cells{{9, "7"}} << none << QString();
        QTest::newRow("int 64 bits") << 0 << 1 << Cells{{10, "64"}} << none << QString();
        QTest::newRow("int 65 bits") << 0 << 1 << Cells{{10, "65"}} << none << message(1, 3266);
        QTest::newRow("int 0 bits") << 0 << 1 << Cells{{10, "0"}} << none << message(1, 3266);
        QTest::newRow("string 16 bytes") << 0 << 1 << Cells{{3, "String"}, {10, "16"}} << none << QString();
        QTest::newRow("string 17 bytes") << 0 << 1 << Cells{{3, "String"}, {10, "17"}} << none << message(1, 3267);
        QTest::newRow("type outside the list is a string")
                << 0 << 1 << Cells{{3, "Word"}, {10, "17"}} << none << message(1, 3267);
        // The address needs four dotted parts, each at most 255.
        QTest::newRow("address three parts") << 0 << 1 << Cells{{12, "192.168.1"}} << none << message(1, 3268);
        QTest::newRow("address part 256") << 0 << 1 << Cells{{12, "192.168.1.256"}} << none << message(1, 3268);
        QTest::newRow("address empty") << 0 << 1 << Cells{{12, ""}} << none << message(1, 3268);
        QTest::newRow("conversion empty") << 0 << 1 << Cells{{13, ""}} << none << message(1, 3285);
        QTest::newRow("read reserved identity") << 0 << 1 << Cells{{11, "identity"}} << none << message(1, 3287);
        // Among the reserved read names, bufferinblk8 is refused while bufferinblk9 passes.
        QTest::newRow("read reserved bufferinval3")
                << 0 << 3 << Cells{{11, "bufferinval3"}} << none << message(3, 3287);
        QTest::newRow("read reserved bufferinblk8")
                << 0 << 1 << Cells{{11, "bufferinblk8"}} << none << message(1, 3287);
        QTest::newRow("read near name bufferinblk9") << 0 << 1 << Cells{{11, "bufferinblk9"}} << none << QString();
        // The write table has its own message ids for the same kinds of check.
        QTest::newRow("write reserved trapval12") << 1 << 1 << Cells{{7, "trapval12"}} << none << message(1, 3288);
        QTest::newRow("write reserved brivak") << 1 << 2 << Cells{{7, "brivak"}} << none << message(2, 3288);
        QTest::newRow("write valid") << 1 << 2 << Cells{} << none << QString();
        QTest::newRow("write community") << 1 << 1 << Cells{{2, "a b"}} << none << message(1, 3278);
        QTest::newRow("write type") << 1 << 1 << Cells{{3, ""}} << none << message(1, 3269);
        QTest::newRow("write position") << 1 << 1 << Cells{{4, ""}} << none << message(1, 3270);
        QTest::newRow("write start bit") << 1 << 1 << Cells{{5, ""}} << none << message(1, 3271);
        QTest::newRow("write string start bit") << 1 << 1 << Cells{{5, "2"}} << none << message(1, 3272);
        QTest::newRow("write int 65") << 1 << 1 << Cells{{3, "Int"}, {6, "65"}} << none << message(1, 3273);
        QTest::newRow("write string 17") << 1 << 1 << Cells{{6, "17"}} << none << message(1, 3274);
        QTest::newRow("write description") << 1 << 1 << Cells{{7, "Out"}} << none << message(1, 3279);
        QTest::newRow("write conversion") << 1 << 1 << Cells{{8, ""}} << none << message(1, 3286);
    }
    void checks()
    {
        QFETCH(int, table);
        QFETCH(int, row);
        QFETCH(Cells, cells);
        QFETCH(Cells, other);
        QFETCH(QString, expected);
        TFSNMP_Trap_Access *f = open();
        TRuleGrid *g = table == 0 ? f->ACG_SNMP_Read : f->ACG_SNMP_Write;
        const auto valid = [table](int r) {
            const QString d = QString("d%1").arg(r);
            return table == 0 ? valid_read(d) : valid_write(d);
        };
        // Fills valid rows above the tested row, then the tested row as a valid row with the
        // case's cells replacing its own.
        for (int r = 1; r < row; ++r)
            put(g, r, valid(r));
        put(g, row, with(valid(row), cells));
        // The other table's row 1 is filled only for the cases about both tables.
        if (!other.isEmpty())
            put(table == 0 ? f->ACG_SNMP_Write : f->ACG_SNMP_Read, 1, other);
        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        // A pass closes the form and writes the file. A failure shows exactly one message of kind
        // Error, keeps the form open and writes nothing.
        if (expected.isEmpty()) {
            QCOMPARE(rec.texts(), QStringList());
            QVERIFY(!f->isVisible());
            QVERIFY(QFile::exists(SNMP_Trap_File));
        } else {
            QCOMPARE(rec.texts(), QStringList{expected});
            QCOMPARE(rec.entries().first().kind, MsgKind::Error);
            QVERIFY(f->isVisible());
            QVERIFY(!QFile::exists(SNMP_Trap_File));
        }
    }

    // Column 0 numbers the enabled rows: at the showing and on a click on an
    // Enable box; row commands and typing leave it.
    void numbering()
    {
        TFSNMP_Trap_Access *f = open();
        TRuleGrid *g = f->ACG_SNMP_Read;
        for (int r = 1; r <= 5; ++r)
            put(g, r, valid_read(QString("v%1").arg(r)));
        // Clicking the Enable box of row 3 turns it to N and renumbers at once: row 3 gets no
        // number and every row after it moves down by one.
        Click_Cell(g, 1, 3);
        QCOMPARE(g->Cells(1, 3), QString("N"));
        QCOMPARE(numbers(g, 6), (QStringList{"1", "2", "", "3", "4", "5"}));
        // Rows() counts from 0 for data row 1, so at(4) is row 5, which is numbered 4.
        QCOMPARE(g->Rows().at(4).at(0), QString("4"));
        Click_Cell(g, 1, 3);
        QCOMPARE(numbers(g, 5), (QStringList{"1", "2", "3", "4", "5"}));
        // Turning row 1 off by a click renumbers the rows to "", 1, 2, 3, 4. The changes after it
        // leave those numbers in place.
        Click_Cell(g, 1, 1);
        // A trigger box does not renumber, nor does typing "N" or a row command.
        g->Set_Cells(1, 2, "N");
        Click_Cell(g, 4, 4);
        QCOMPARE(g->Cells(4, 4), QString("Y"));
        g->Set_Current(2, 2);
        MessageRecorder rec;
        QTest::mouseClick(f->Btn_InsRow, Qt::LeftButton);
        // The insert pushed the old row 2, with its N, down to row 3. Yet column 0 reads as it did
        // before the insert, so the numbers stay with the positions, not with the rows.
        QCOMPARE(numbers(g, 5), (QStringList{"", "1", "2", "3", "4"}));
        QCOMPARE(g->Cells(1, 2), QString("Y")); // the inserted row is enabled, not yet numbered
        QCOMPARE(g->Cells(1, 3), QString("N"));
        // The write grid is numbered on its own.
        Click_Cell(f->ACG_SNMP_Write, 1, 2);
        // Only the write grid is renumbered; the read grid keeps its numbers.
        QCOMPARE(numbers(f->ACG_SNMP_Write, 3), (QStringList{"1", "", "2"}));
        QCOMPARE(numbers(g, 2), (QStringList{"", "1"}));

        // The showing numbers the rows of the file ("y" counts); rows the
        // file does not reach are enabled.
        QVERIFY(Write_Test_File(SNMP_Trap_File, "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"N\" Community_Name=\"a\"/>"
                                                "<row Enable=\"y\" Community_Name=\"b\"/><row Enable=\"\"/>"
                                                "</SNMP_Trap_Read></SNMP_Trap>"));
        f = open();
        // Row 1 (N) and row 3 (empty Enable) get no number, and row 2 (y) gets 1. Rows 4 and 5,
        // past the file's rows, are enabled and take 2 and 3. The write table, absent from the
        // file, is numbered from 1.
        QCOMPARE(numbers(f->ACG_SNMP_Read, 5), (QStringList{"", "1", "", "2", "3"}));
        QCOMPARE(numbers(f->ACG_SNMP_Write, 2), (QStringList{"1", "2"}));
        // And without the file, every row again.
        QVERIFY(QFile::remove(SNMP_Trap_File));
        f = open();
        QCOMPARE(numbers(f->ACG_SNMP_Read, 3), (QStringList{"1", "2", "3"}));
    }

    void copyFlags()
    {
        TFSNMP_Trap_Access *f = open();
        put(f->ACG_SNMP_Read, 1, valid_read("r1"));
        f->ACG_SNMP_Read->Set_Current(2, 1);
        QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
        // Copy sets only the flag of the table it was made in.
        QVERIFY(f->Do_Copy_In_Read() && !f->Do_Copy_In_Write());
        MessageRecorder rec;
        f->PageControl1->setCurrentIndex(1);
        f->ACG_SNMP_Write->Set_Current(2, 2);
        // A read copy pasted into the write table is refused, and the target cell stays empty.
        QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{"Error!!! Copy a valid row before Paste it"});
        QCOMPARE(f->ACG_SNMP_Write->Cells(2, 2), QString());
        // Copy in the write table clears the read table's flag.
        QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
        // Copy with the write tab current sets the write flag and clears the read flag. Pasting it
        // into the read table then gets the other refusal, LT(1502).
        QVERIFY(!f->Do_Copy_In_Read() && f->Do_Copy_In_Write());
        rec.clear();
        f->PageControl1->setCurrentIndex(0);
        f->ACG_SNMP_Read->Set_Current(2, 3);
        QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{LT(1502)});
        // Delete asks with the row number.
        rec.setAnswer(Msg_No);
        rec.clear();
        f->ACG_SNMP_Read->Set_Current(2, 1);
        QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{"Are you sure to delete the Row number 1"});
        QCOMPARE(f->ACG_SNMP_Read->Cells(11, 1), QString("r1"));
    }

    // With no file, OK at once writes the two empty sections.
    void okWithoutFile()
    {
        TFSNMP_Trap_Access *f = open();
        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        // The image and MIB tests read this file as the editor's.
        QCOMPARE(QString::fromUtf8(Read_Test_File(SNMP_Trap_File)),
                 QString::fromUtf8(Golden_File(__FILE__, "SNMP_Trap_empty.xml")));
        // The written file is readable and writable by its owner only, with no group or other
        // bits.
        QCOMPARE(QFile::permissions(SNMP_Trap_File),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    }

    // Attributes in file order, each value as typed; the file reads back
    // into the same cells and OK writes the same bytes.
    void roundTrip()
    {
        TFSNMP_Trap_Access *f = open();
        // Row 1 turns On_Change and On_Timer to Y with time 500. Its mnemonic holds <, >, & and
        // quotes, which the file must escape.
        put(f->ACG_SNMP_Read, 1, with(valid_read("temp1"), {{4, "Y"}, {6, "Y"}, {7, "500"}, {14, "a <b> & \"c\""}}));
        // Row 2 is disabled, so the trailing blank in its community and the leading blank in its
        // position escape the checks and are saved exactly as typed.
        put(f->ACG_SNMP_Read, 2, with(valid_read("x"), {{1, "N"}, {2, "Public "}, {8, " 7"}, {13, "float / 10"}}));
        put(f->ACG_SNMP_Write, 1, valid_write("out1"));
        // Row 3 has no community name: the rows after it are neither checked
        // nor saved, and a filled one is refused rather than lost.
        put(f->ACG_SNMP_Read, 4, valid_read("Bad-after"));
        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        // Row 4, after the empty row 3, is refused with one message and no file is written. Once
        // row 4 is cleared, only rows 1 and 2 of the read table are saved.
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(!QFile::exists(SNMP_Trap_File));
        Clear_Grid_Row(f->ACG_SNMP_Read, 4);
        rec.clear();
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        const QByteArray saved = Read_Test_File(SNMP_Trap_File);
        QCOMPARE(QString::fromUtf8(saved),
                 QString("<SNMP_Trap>\n"
                         "  <SNMP_Trap_Read>\n"
                         "    <row Enable=\"Y\" Community_Name=\"Public\" Type=\"Int\" On_Change=\"Y\" "
                         "On_Command=\"N\" On_Timer=\"Y\" Time=\"500\" Position=\"0\" Bit=\"0\" NumBits=\"8\" "
                         "Description=\"temp1\" IP_Address=\"192.168.1.125\" Conversion=\"None\" "
                         "Mnemonic=\"a &lt;b&gt; &amp; &quot;c&quot;\"/>\n"
                         "    <row Enable=\"N\" Community_Name=\"Public \" Type=\"Int\" On_Change=\"N\" "
                         "On_Command=\"N\" On_Timer=\"N\" Time=\"\" Position=\" 7\" Bit=\"0\" NumBits=\"8\" "
                         "Description=\"x\" IP_Address=\"192.168.1.125\" Conversion=\"float / 10\" Mnemonic=\"m\"/>\n"
                         "  </SNMP_Trap_Read>\n"
                         "  <SNMP_Trap_Write>\n"
                         "    <row Enable=\"Y\" Community_Name=\"Private\" Type=\"String\" Position=\"12\" Bit=\"0\" "
                         "NumBits=\"16\" Description=\"out1\" Conversion=\"Float\" Mnemonic=\"w\"/>\n"
                         "  </SNMP_Trap_Write>\n"
                         "</SNMP_Trap>\n"
                         "<!--SW_VERSION = 1.000-->\n"));
        // Reopening gives back the blanks and the unescaped mnemonic. It numbers rows 1 and 3 but
        // not the disabled row 2, and OK rewrites the identical bytes.
        f = open();
        QCOMPARE(f->ACG_SNMP_Read->Cells(2, 2), QString("Public "));
        QCOMPARE(f->ACG_SNMP_Read->Cells(14, 1), QString("a <b> & \"c\""));
        QCOMPARE(numbers(f->ACG_SNMP_Read, 3), (QStringList{"1", "", "2"}));
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(Read_Test_File(SNMP_Trap_File), saved);
        // Cancel writes nothing.
        f = open();
        f->ACG_SNMP_Read->Set_Cells(14, 1, "changed");
        QTest::mouseClick(f->Btn_Cancel, Qt::LeftButton);
        QCOMPARE(Read_Test_File(SNMP_Trap_File), saved);
    }

    // Both tables as the user fills them: the saved file is the golden file
    // the image section and MIB tests read as the editor's.
    void goldenForTheDevice()
    {
        TFSNMP_Trap_Access *f = open();
        TRuleGrid *r = f->ACG_SNMP_Read;
        TRuleGrid *w = f->ACG_SNMP_Write;
        // Row 1 uses a start bit and bit count other than the defaults, plus a conversion and an
        // escaped mnemonic. Row 2 is disabled and row 3 is a String. Row 4 has an empty
        // description, the top position 1439, bit 7 and 64 bits.
        put(r, 1,
            with(valid_read("temp1"), {{4, "Y"},
                                       {6, "Y"},
                                       {7, "1000"},
                                       {9, "3"},
                                       {10, "5"},
                                       {13, "Float * 10"},
                                       {14, "boiler & \"room\""}}));
        put(r, 2, with(valid_read("off"), {{1, "N"}, {2, "Private"}, {8, "1"}, {12, "10.0.0.1"}}));
        put(r, 3,
            with(valid_read("label2"),
                 {{2, "Private"}, {3, "String"}, {5, "Y"}, {8, "100"}, {10, "16"}, {12, "10.0.0.2"}, {14, "x"}}));
        put(r, 4,
            with(valid_read(""),
                 {{8, "1439"}, {9, "7"}, {10, "64"}, {12, "172.16.0.1"}, {13, "float / 100"}, {14, ""}}));
        Click_Cell(r, 1, 4); // "N"
        Click_Cell(r, 1, 4); // and "Y" again, numbered
        put(w, 1, with(valid_write("out1"), {{3, "Int"}, {4, "0"}, {6, "16"}, {9, "w1"}}));
        put(w, 2, with(valid_write("out2"), {{2, "Public"}, {4, "12"}, {6, "4"}, {8, "None"}, {9, ""}}));
        put(w, 3, with(valid_write("unused"), {{1, "N"}, {3, "Int"}, {4, "5"}, {5, "1"}, {6, "1"}}));
        // put() leaves column 0 unchanged. The two clicks on row 4's Enable box renumber the rows,
        // giving 1, "", 2, 3 with row 2 disabled.
        QCOMPARE(numbers(r, 4), (QStringList{"1", "", "2", "3"}));
        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        const QByteArray saved = Read_Test_File(SNMP_Trap_File);
        QCOMPARE(QString::fromUtf8(saved), QString::fromUtf8(Golden_File(__FILE__, "SNMP_Trap.xml")));
        // A second OK after reopening must rewrite the same bytes, so reading and writing agree
        // for every value used here.
        f = open();
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(Read_Test_File(SNMP_Trap_File), saved);
    }

    // Files the editor's checks refuse (the reserved words "current" ...
    // among them): OK shows the check's message and writes nothing.
    void crafted_data()
    {
        QTest::addColumn<SNMP_Crafted>("crafted");
        // Adds one data row per case from SNMP_Crafted_Cases(), named by the case.
        for (const auto &[name, c] : SNMP_Crafted_Cases())
            QTest::newRow(name.constData()) << c;
    }
    void crafted()
    {
        QFETCH(SNMP_Crafted, crafted);
        // The file is built from the case's read and write rows before the showing, so the checks
        // run on values that came from the file rather than from typing.
        QVERIFY(Write_Test_File(SNMP_Trap_File, SNMP_Trap_Xml(crafted.read, crafted.write)));
        const QByteArray before = Read_Test_File(SNMP_Trap_File);
        TFSNMP_Trap_Access *f = open();
        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{SNMP_Crafted_Message(crafted)});
        QVERIFY(f->isVisible());
        // A refusal leaves the form open and the file byte for byte as it was.
        QCOMPARE(Read_Test_File(SNMP_Trap_File), before);
    }

    // A row element without some attributes: Enable "Y", triggers "N",
    // Conversion "None"; the others empty.
    void missingAttributes()
    {
        QVERIFY(Write_Test_File(SNMP_Trap_File, "<SNMP_Trap><SNMP_Trap_Read><row Community_Name=\"c\" Conversion=\"\"/>"
                                                "<row Community_Name=\"d\"/></SNMP_Trap_Read>"
                                                "<SNMP_Trap_Write><row Community_Name=\"e\" Enable=\"N\"/>"
                                                "</SNMP_Trap_Write></SNMP_Trap>"));
        TFSNMP_Trap_Access *f = open();
        TRuleGrid *r = f->ACG_SNMP_Read;
        // mid(1) drops number column 0 before the data cells of read row 2 are compared.
        QCOMPARE(r->Rows().at(1).mid(1),
                 (QStringList{"Y", "d", "", "N", "N", "N", "", "", "", "", "", "", "None", ""}));
        QCOMPARE(r->Cells(13, 1), QString()); // present but empty
        // The write row keeps the Enable N given in the file, while its absent Conversion still
        // reads None.
        QCOMPARE(f->ACG_SNMP_Write->Rows().at(0).mid(1), (QStringList{"N", "e", "", "", "", "", "", "None", ""}));
    }

    void languageChange()
    {
        TFSNMP_Trap_Access *f = open();
        // Only three text ids are replaced. Set_Lang reapplies texts to the tab, the header row
        // and the hint list without changing the hint count.
        Apply_Language_Text("STR3208=Lesen\nSTR3227=Beschreibung\nSTR3249=Hinweis");
        f->Set_Lang();
        QCOMPARE(f->PageControl1->tabText(0), QString("Lesen"));
        QCOMPARE(f->ACG_SNMP_Read->Cells(11, 0), QString("Beschreibung"));
        QCOMPARE(f->Hint_SNMP_Read().at(10), QString("Hinweis"));
        QCOMPARE(f->Hint_SNMP_Read().size(), 14);
    }

private:
    // Hiding first makes show() a full showing that rereads SNMP_Trap_File. The same form object
    // is returned each time.
    TFSNMP_Trap_Access *open()
    {
        f_->hide();
        f_->show();
        return f_.get();
    }
    std::unique_ptr<TempProgramDir> dir_;
    std::unique_ptr<TFSNMP_Trap_Access> f_;
};

QTEST_MAIN(TestSNMPTrapEditor)
#include "tst_snmp_trap_editor.moc"
