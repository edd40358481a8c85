/*
 * Qt Test cases for the two Modbus master rule editors, the RTU form TFSetAccess and the TCP form
 * TFModbus_TCP_Master_Set_Access, both driven through TModbus_Master_Editor. Each test opens a
 * form with open(), fills grid cells with put() starting from the valid_read or valid_write rows,
 * and clicks the form's buttons. It then checks the texts caught by MessageRecorder and the XML
 * files written under a temporary project directory. The two forms are created once in
 * initTestCase and reused by every test, so each test relies on hiding and showing a form to
 * reload it. init() gives each test fresh paths and an empty row clipboard, and cleanup() hides
 * both forms and restores the default texts.
 */
#include <QTest>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/lang_texts.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "params/pargen_document.h"
#include "params/pargen_names.h"
#include "rules_fieldbus/forms/TFModbus_TCP_Master_Set_Access.h"
#include "rules_fieldbus/forms/TFSetAccess.h"
#include "support/grid_rows.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

using Cells = QMap<int, QString>; // column -> text

// A row that passes every check: Holding Register, 1 point at Position 0.
// TCP rows carry address and port in columns 2 and 3.
Cells valid_read(bool tcp)
{
    // TCP tables put Slave IP Address and Port in columns 2 and 3, so every later column moves
    // right by two: Type, for example, is column 3 in RTU and column 5 in TCP.
    const int o = tcp ? 2 : 0;
    // Read columns: 1 Enable, 2 Slave ID, 3 Type, 4 Address, 5 points, 6 poll time, 7 max error, 8
    // Position, 9 start bit, 10 and 11 the two swap checks, 12 the hidden topic, 13 mnemonic.
    // Column 0 holds the row number, and a Holding Register row leaves the start bit unset.
    Cells c{{1, "Y"},         {2 + o, "1"},    {3 + o, "Holding Register"}, {4 + o, "0"},
            {5 + o, "1"},     {6 + o, "1000"}, {7 + o, "0"},                {8 + o, "0"},
            {10 + o, "N"},    {11 + o, "N"},   {13 + o, "rd"}};
    if (tcp) {
        c[2] = "192.168.1.125";
        c[3] = "502";
    }
    return c;
}

Cells valid_write(bool tcp)
{
    const int o = tcp ? 2 : 0;
    // Write columns: 6 is poll time, where 0 passes; 7 and 8 are check columns; 9 max error, 10
    // Position, 11 start bit (left unset for a register), 12 and 13 N, 14 mnemonic.
    Cells c{{1, "Y"},      {2 + o, "1"},  {3 + o, "Holding Register"}, {4 + o, "0"}, {5 + o, "1"},
            {6 + o, "0"},  {7 + o, "N"},  {8 + o, "N"},                {9 + o, "0"}, {10 + o, "0"},
            {12 + o, "N"}, {13 + o, "N"}, {14 + o, "wr"}};
    if (tcp) {
        c[2] = "192.168.1.125";
        c[3] = "502";
    }
    return c;
}

// Columns absent from the map keep whatever the grid already holds, so a row is fully reset only
// by reopening the form or by Clear_Grid_Row.
void put(TRuleGrid *g, int row, const Cells &cells)
{
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        g->Set_Cells(it.key(), row, it.value());
}

// Builds an expected error the way the editor composes it: prefix text, row number, field text,
// then an optional limit. For example, message(R, 1, 1672, "125") is LT(R) + "1" + LT(1672) +
// "125".
QString message(int prefix, int row, int id, const QString &suffix = QString())
{
    return LT(prefix) + QString::number(row) + LT(id) + suffix;
}

} // namespace

// Each private slot is a test case; a slot ending in _data supplies the rows for the slot with the
// same name but without the suffix.
class TestModbusMasterEditors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layoutAndTexts_data();
    void layoutAndTexts();
    void checks_data();
    void checks();
    void workingMode_data();
    void workingMode();
    void tableEndAndDisabledRows();
    void goldenFiles_data();
    void goldenFiles();
    void reopenAndOkWritesSameBytes();
    void copyPasteAcrossTablesAndShowings();
    void rowButtons();
    void surplusRows();
    void unreadableFile();
    void fileCannotBeWritten();
    void hostileCellIsRefused_data();
    void hostileCellIsRefused();
    void languageChange();

private:
    TModbus_Master_Editor *open(bool tcp);
    // Replaced in every init(), so no file written by one test is seen by the next; the tests use
    // QFile::exists to tell whether a save happened.
    std::unique_ptr<TempProgramDir> dir_;
    // Both forms live for the whole run, and tests reach them either directly or through open().
    std::unique_ptr<TFSetAccess> rtu_;
    std::unique_ptr<TFModbus_TCP_Master_Set_Access> tcp_;
};

void TestModbusMasterEditors::initTestCase()
{
    // Texts are loaded before the forms are created; layoutAndTexts expects a newly created form
    // to already carry LT(1900) as its title.
    Load_Default_Texts();
    rtu_ = std::make_unique<TFSetAccess>();
    tcp_ = std::make_unique<TFModbus_TCP_Master_Set_Access>();
}

void TestModbusMasterEditors::init()
{
    dir_ = std::make_unique<TempProgramDir>();
    // Projects_Path is read after the TempProgramDir is created, and all three file paths sit
    // under its P1 project.
    Project_Path = Projects_Path + "/P1";
    QDir().mkpath(Project_Path);
    ParGen_File = Project_Path + "/ParGen.xml";
    ModbusM_SetAccess_File = Project_Path + "/ModbusM_SetAccess.xml";
    ModbusTCPM_SetAccess_File = Project_Path + "/ModbusTCPM_SetAccess.xml";
    // open() sets Device_Type again for each form, and workingMode sets it to the edition under
    // test.
    Device_Type = 0;
    // Off by default; layoutAndTexts turns it on to test the Enter jump.
    Enable_Jump_Field_Tables = false;
    // A row copied in one test must not be pasteable in the next.
    Row_Clipboard.clear();
}

void TestModbusMasterEditors::cleanup()
{
    // Hidden forms are shown afresh by the next open(), and the texts are restored because
    // layoutAndTexts and languageChange replace some of them.
    rtu_->hide();
    tcp_->hide();
    Load_Default_Texts();
}

TModbus_Master_Editor *TestModbusMasterEditors::open(bool tcp)
{
    // Device_Type is set before the form is shown; RTU uses 0 and TCP uses 2.
    Device_Type = tcp ? 2 : 0;
    TModbus_Master_Editor *f = tcp ? static_cast<TModbus_Master_Editor *>(tcp_.get()) : rtu_.get();
    // Hiding first makes show() take effect even if the form is already visible. Showing again
    // reloads the tables from the file and drops an earlier row copy, which
    // copyPasteAcrossTablesAndShowings relies on.
    f->hide();
    f->show();
    return f;
}

void TestModbusMasterEditors::layoutAndTexts_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::newRow("rtu") << false;
    QTest::newRow("tcp") << true;
}

void TestModbusMasterEditors::layoutAndTexts()
{
    QFETCH(bool, tcp);
    {
        // Created at start, built when first shown: until then no grid, only the title.
        TFModbus_TCP_Master_Set_Access fresh;
        QVERIFY(!fresh.Is_Built());
        QVERIFY(fresh.findChildren<TRuleGrid *>().isEmpty());
        QCOMPARE(fresh.windowTitle(), LT(1900));
        // Apply_Language_Text takes STRnnnn=text lines. Set_Lang retitles the form even though it
        // has not been built yet.
        Apply_Language_Text("STR1900=Neu");
        fresh.Set_Lang();
        QCOMPARE(fresh.windowTitle(), QString("Neu"));
        // Defaults are restored at once so the English comparisons below hold.
        Load_Default_Texts();
    }
    TModbus_Master_Editor *f = open(tcp);
    // The TCP form is 194 pixels wider to fit its two extra columns.
    QCOMPARE(f->size(), QSize(tcp ? 1150 : 956, 337));
    QCOMPARE(f->findChild<QWidget *>("P_Title")->height(), 69);
    QCOMPARE(f->findChild<QWidget *>("P_Button")->height(), 40);
    const char *buttons[] = {"Btn_OK", "Btn_Cancel", "Btn_DelRow", "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"};
    // Buttons sit at a 118-pixel pitch: button i starts at x = 16 + 118 * i. For example,
    // Btn_PasteRow (i = 5) starts at 606, and the 110-pixel width leaves an 8-pixel gap between
    // buttons.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(f->findChild<QPushButton *>(buttons[i])->geometry(), QRect(16 + 118 * i, 6, 110, 28));
    auto *read = f->findChild<TRuleGrid *>("ACG_Modbus_Read");
    auto *write = f->findChild<TRuleGrid *>("ACG_Modbus_Write");
    QVERIFY(read && write);
    // Row 0 is the header and rows 1 to 512 hold rules. The last row is numbered 512 in column 0
    // and starts enabled.
    QCOMPARE(read->Row_Count(), 513);
    QCOMPARE(read->columnCount(), tcp ? 16 : 14);
    QCOMPARE(write->columnCount(), tcp ? 17 : 15);
    const int o = tcp ? 2 : 0;
    QVERIFY(read->Is_Column_Hidden(12 + o));
    QVERIFY(!read->Is_Column_Hidden(13 + o) && !read->Is_Column_Hidden(8 + o));
    QCOMPARE(read->Cells(0, 512), QString("512"));
    QCOMPARE(read->Cells(1, 512), QString("Y"));
    QCOMPARE(write->Cells(1, 1), QString("Y"));
    // The position combo offers 0 to 1499 for RTU (1500 items) and 0 to 1437 for TCP (1438 items);
    // the write table's last entry confirms the top value.
    QCOMPARE(read->Combo_Items(8 + o, 3).size(), tcp ? 1438 : 1500);
    QCOMPARE(write->Combo_Items(10 + o, 3).last(), QString(tcp ? "1437" : "1499"));
    // Read offers four types, while write offers only Coil Status and Holding Register.
    QCOMPARE(read->Combo_Items(3 + o, 1).size(), 4);
    QCOMPARE(write->Combo_Items(3 + o, 1), (QStringList{"Coil Status", "Holding Register"}));
    QVERIFY(read->Is_Check_Column(10 + o) && read->Is_Check_Column(11 + o));
    QVERIFY(write->Is_Check_Column(7 + o) && write->Is_Check_Column(8 + o));
    QCOMPARE(f->findChild<QTabWidget *>("PageControl1")->currentIndex(), 0);
    // Headers and hints in both tables (entry c-1 over column c).
    QCOMPARE(read->Cells(2 + o, 0), QString("Slave ID"));
    QCOMPARE(write->Header_Hint(1), QString("Enable or Disable the Modbus Rule"));
    QCOMPARE(read->Header_Hint(11 + o), QString("Enable or Disable the Swap Word of Data"));
    // The row-number column has no hint.
    QCOMPARE(read->Header_Hint(0), QString());
    if (tcp) {
        QCOMPARE(read->Cells(2, 0), QString("Slave IP Address"));
        QCOMPARE(f->Btn_CopyRow->text(), QString("Copy Row"));
        QCOMPARE(f->Btn_CopyRow->toolTip(), LT(1967));
        QCOMPARE(f->windowTitle(), QString("Set Modbus TCP Master Access"));
    } else {
        QCOMPARE(f->Btn_PasteRow->text(), QString("Paste Row"));
        QCOMPARE(f->windowTitle(), QString("Set Modbus Access"));
        // One topic index per rule row, all -1 until a file sets one.
        QCOMPARE(f->ComboItem_Topic, QVector<int>(512, -1));
    }
    // The Enter jump is wired in both tables.
    Enable_Jump_Field_Tables = true;
    // Set_Current takes column then row. With the jump on, Return in column 2 of row 5 moves to
    // column 3 of the same row.
    write->Set_Current(2, 5);
    QTest::keyClick(write, Qt::Key_Return);
    QCOMPARE(QPoint(write->Col(), write->Row()), QPoint(3, 5));
}

void TestModbusMasterEditors::checks_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<int>("table"); // 0 read, 1 write
    QTest::addColumn<int>("row");   // rows above it hold valid rules
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QString>("expected"); // empty: passes

    // Text ids of the error prefixes of the RTU and TCP editors, passed to message().
    const int R = Modbus_RTU_Master.error_row;
    const int T = Modbus_TCP_Master.error_row;
    // The one case spelled out in English shows the full composed text: prefix, row 3, then the
    // table and the field's rule.
    QTest::newRow("read row 3 slave id 0") << false << 0 << 3 << Cells{{2, "0"}}
                                           << QString("Error row 3!! [Modbus Read] Slave ID must be between 1 and 247");
    QTest::newRow("read slave id not a number") << false << 0 << 1 << Cells{{2, "1a"}} << message(R, 1, 1669);
    QTest::newRow("read type empty") << false << 0 << 1 << Cells{{3, ""}} << message(R, 1, 1670);
    // 65536 is one past the 16-bit range, and the next row shows that a hex address is accepted.
    QTest::newRow("read address 65536") << false << 0 << 1 << Cells{{4, "65536"}} << message(R, 1, 1671);
    QTest::newRow("read address hex") << false << 0 << 1 << Cells{{4, "0xFFFF"}} << QString();
    // A read of registers is limited to 125 points, while Input Status allows 2000.
    QTest::newRow("read holding 126") << false << 0 << 1 << Cells{{5, "126"}} << message(R, 1, 1672, "125");
    QTest::newRow("read holding 125") << false << 0 << 1 << Cells{{5, "125"}} << QString();
    QTest::newRow("read input status 2000")
        << false << 0 << 1 << Cells{{3, "Input Status"}, {5, "2000"}, {9, "0"}} << QString();
    QTest::newRow("read input status 2001")
        << false << 0 << 1 << Cells{{3, "Input Status"}, {5, "2001"}, {9, "0"}} << message(R, 1, 1672, "2000");
    QTest::newRow("read poll 999") << false << 0 << 1 << Cells{{6, "999"}} << message(R, 1, 1673);
    QTest::newRow("read max error -1") << false << 0 << 1 << Cells{{7, "-1"}} << message(R, 1, 1674);
    QTest::newRow("read position empty") << false << 0 << 1 << Cells{{8, ""}} << message(R, 1, 1675, "1499");
    QTest::newRow("read coil without start bit") << false << 0 << 1 << Cells{{3, "Coil Status"}} << message(R, 1, 1676);
    // The cases below fit one rule. Position counts bytes: a register takes two bytes and bits
    // pack eight to a byte from the start bit, and the end must not pass 1500 (1438 for TCP). For
    // example, 1480 + 10 * 2 = 1500 passes, while 1481 + 20 = 1501 fails. Likewise, 16 coils from
    // bit 1 span 3 bytes, so 1498 + 3 = 1501 fails.
    QTest::newRow("read holding 10 at 1480") << false << 0 << 1 << Cells{{5, "10"}, {8, "1480"}} << QString();
    QTest::newRow("read holding 10 at 1481")
        << false << 0 << 1 << Cells{{5, "10"}, {8, "1481"}} << message(R, 1, 1677);
    QTest::newRow("read holding 1 at 1499") << false << 0 << 1 << Cells{{8, "1499"}} << message(R, 1, 1677);
    QTest::newRow("read coil 16 at 1498 bit 0")
        << false << 0 << 1 << Cells{{3, "Coil Status"}, {5, "16"}, {8, "1498"}, {9, "0"}} << QString();
    QTest::newRow("read coil 16 at 1498 bit 1")
        << false << 0 << 1 << Cells{{3, "Coil Status"}, {5, "16"}, {8, "1498"}, {9, "1"}} << message(R, 1, 1677);
    QTest::newRow("read coil 8 at 1499 bit 0")
        << false << 0 << 1 << Cells{{3, "Coil Status"}, {5, "8"}, {8, "1499"}, {9, "0"}} << QString();
    // A type outside the list is checked with the register limit of 125.
    QTest::newRow("read type outside the list counts as register")
        << false << 0 << 1 << Cells{{3, "Coils"}, {5, "126"}} << message(R, 1, 1672, "125");
    // A coil write allows 1968 points, while a register write allows 123 points, and Input Status
    // is treated as a register.
    QTest::newRow("write coil 1968") << false << 1 << 1 << Cells{{3, "Coil Status"}, {5, "1968"}, {11, "0"}}
                                     << QString();
    QTest::newRow("write holding 124") << false << 1 << 1 << Cells{{5, "124"}} << message(R, 1, 1682, "123");
    QTest::newRow("write input status is a register")
        << false << 1 << 1 << Cells{{3, "Input Status"}, {5, "124"}} << message(R, 1, 1682, "123");
    // For writes, a poll time of 0 is accepted, whereas a read poll of 999 is refused.
    QTest::newRow("write poll 0") << false << 1 << 1 << Cells{{6, "0"}} << QString();
    QTest::newRow("write poll too long") << false << 1 << 1 << Cells{{6, "100000001"}} << message(R, 1, 1683);
    QTest::newRow("write row 2 max error") << false << 1 << 2 << Cells{{9, "x"}} << message(R, 2, 1684);
    QTest::newRow("write position 1500") << false << 1 << 1 << Cells{{10, "1500"}} << message(R, 1, 1685, "1499");
    QTest::newRow("write coil without start bit")
        << false << 1 << 1 << Cells{{3, "Coil Status"}} << message(R, 1, 1686);
    QTest::newRow("write span") << false << 1 << 1 << Cells{{5, "2"}, {10, "1497"}} << message(R, 1, 1687);
    QTest::newRow("write type empty") << false << 1 << 1 << Cells{{3, ""}} << message(R, 1, 1680);
    // What the image takes, the editor checks; what the image's fields cannot hold, it refuses.
    QTest::newRow("read lower-case y: the RTU image does not take it")
            << false << 0 << 1 << Cells{{1, "y"}, {2, "0"}} << QString();
    // The start bit must fit 16 bits even on a register row.
    QTest::newRow("write register Start Bit 65536")
            << false << 1 << 1 << Cells{{11, "65536"}}
            << QString("Error row 1!! [Modbus Write] Bit must be between 0 and 65535");
    // TCP trims and ignores case, so " y" enables the row and its Slave ID 0 is refused.
    QTest::newRow("tcp read lower-case y: the TCP image takes it")
            << true << 0 << 1 << Cells{{1, " y"}, {4, "0"}} << message(T, 1, 1941);

    QTest::newRow("tcp read holding 10 at 1418") << true << 0 << 1 << Cells{{7, "10"}, {10, "1418"}} << QString();
    QTest::newRow("tcp read holding 10 at 1419")
        << true << 0 << 1 << Cells{{7, "10"}, {10, "1419"}} << message(T, 1, 1949);
    QTest::newRow("tcp input status 8 at 1437")
        << true << 0 << 1 << Cells{{5, "Input Status"}, {7, "8"}, {10, "1437"}, {11, "0"}} << QString();
    // Port must be given and must be 0 to 65535: the empty port fails, 0 passes, and 65536 fails.
    QTest::newRow("tcp port empty") << true << 0 << 1 << Cells{{3, ""}} << message(T, 1, 1940);
    QTest::newRow("tcp port 0") << true << 0 << 1 << Cells{{3, "0"}} << QString();
    QTest::newRow("tcp port 65536") << true << 1 << 1 << Cells{{3, "65536"}} << message(T, 1, 1951);
    // An address needs exactly four dot-separated numbers of at most 255, and leading zeros are
    // allowed.
    QTest::newRow("tcp leading zeros") << true << 0 << 1 << Cells{{2, "192.168.001.010"}} << QString();
    QTest::newRow("tcp final dot") << true << 0 << 1 << Cells{{2, "192.168.1."}} << message(T, 1, 1939);
    QTest::newRow("tcp three parts") << true << 0 << 1 << Cells{{2, "192.168.1"}} << message(T, 1, 1939);
    QTest::newRow("tcp five parts") << true << 0 << 1 << Cells{{2, "1.2.3.4.5"}} << message(T, 1, 1939);
    QTest::newRow("tcp part 256") << true << 1 << 1 << Cells{{2, "192.168.1.256"}} << message(T, 1, 1950);
    QTest::newRow("tcp read poll 999") << true << 0 << 1 << Cells{{8, "999"}} << message(T, 1, 1999);
    QTest::newRow("tcp read slave id 248") << true << 0 << 2 << Cells{{4, "248"}} << message(T, 2, 1941);
    QTest::newRow("tcp write npoint 124") << true << 1 << 1 << Cells{{7, "124"}} << message(T, 1, 1955, "123");
    QTest::newRow("tcp write position") << true << 1 << 1 << Cells{{12, "1438"}} << message(T, 1, 1958, "1437");
    QTest::newRow("tcp write coil without bit") << true << 1 << 1 << Cells{{5, "Coil Status"}} << message(T, 1, 1959);
}

void TestModbusMasterEditors::checks()
{
    QFETCH(bool, tcp);
    QFETCH(int, table);
    QFETCH(int, row);
    QFETCH(Cells, cells);
    QFETCH(QString, expected);
    TModbus_Master_Editor *f = open(tcp);
    TRuleGrid *g = table == 0 ? f->ACG_Modbus_Read : f->ACG_Modbus_Write;
    const Cells valid = table == 0 ? valid_read(tcp) : valid_write(tcp);
    // Rows above are filled with valid rules because a blank Slave ID ends the table; without
    // them, the row-3 case would never be checked.
    for (int r = 1; r < row; ++r)
        put(g, r, valid);
    Cells c = valid;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        c[it.key()] = it.value();
    put(g, row, c);
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    const QString path = tcp ? ModbusTCPM_SetAccess_File : ModbusM_SetAccess_File;
    // On success there is no message, the form closes and the file exists. On failure there is
    // exactly one error, the form stays open, and the fresh directory still has no file.
    if (expected.isEmpty()) {
        QCOMPARE(rec.texts(), QStringList());
        QVERIFY(!f->isVisible());
        QVERIFY(QFile::exists(path));
    } else {
        QCOMPARE(rec.texts(), QStringList{expected});
        QCOMPARE(rec.entries().first().kind, MsgKind::Error);
        QVERIFY(f->isVisible());
        QVERIFY(!QFile::exists(path)); // nothing written
    }
}

void TestModbusMasterEditors::workingMode_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("mode"); // Working_Mode of ParGen.xml; empty: no file
    QTest::addColumn<QString>("poll");
    QTest::addColumn<int>("expected"); // text id, 0: passes
    QTest::newRow("edition 0 ignores the mode") << 0 << "1" << "999" << 1673;
    QTest::newRow("edition 1 mode 1: 1 passes") << 1 << "1" << "1" << 0;
    QTest::newRow("edition 1 mode 1: 0 fails") << 1 << "1" << "0" << 1689;
    QTest::newRow("edition 5 mode not a number") << 5 << "x" << "999" << 1673;
    QTest::newRow("edition 3 without file") << 3 << "" << "999" << 1673;
}

void TestModbusMasterEditors::workingMode()
{
    QFETCH(int, edition);
    QFETCH(QString, mode);
    QFETCH(QString, poll);
    QFETCH(int, expected);
    if (!mode.isEmpty())
        QVERIFY(ParGen_Save(ParGen_File, {{PG::Working_Mode, mode}}, edition));
    // open() is not used because it would replace the edition with 0.
    Device_Type = edition;
    rtu_->hide();
    rtu_->show();
    Cells c = valid_read(false);
    c[6] = poll;
    put(rtu_->ACG_Modbus_Read, 1, c);
    MessageRecorder rec;
    QTest::mouseClick(rtu_->Btn_OK, Qt::LeftButton);
    // The expected message uses text 1668 as its prefix.
    QCOMPARE(rec.texts(), expected ? QStringList{message(1668, 1, expected)} : QStringList());
}

void TestModbusMasterEditors::tableEndAndDisabledRows()
{
    TModbus_Master_Editor *f = open(false);
    TRuleGrid *read = f->ACG_Modbus_Read;
    put(read, 1, valid_read(false));
    Cells off = valid_read(false);
    // A disabled row skips checking (Slave ID 999 would fail) but is still saved as written.
    off[1] = "N";
    off[2] = "999"; // not checked
    off[13] = "disabled";
    put(read, 2, off);
    read->Set_Cells(1, 3, " Y "); // trimmed Enable counts
    put(read, 3, valid_read(false));
    // put() wrote "Y" into column 1, so the padded Enable is set again after it; the padded value
    // counts as enabled and is saved untrimmed.
    read->Set_Cells(1, 3, " Y ");
    // Row 4 has a blank Slave ID: it and every row below are neither checked
    // nor saved; a filled row below it is refused rather than lost.
    Cells blank = valid_read(false);
    blank[2] = "  ";
    put(read, 4, blank);
    Cells bad = valid_read(false);
    bad[2] = "0";
    put(read, 5, bad);
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    // The filled row 5 below the blank row 4 is refused with one message, and nothing is written.
    QCOMPARE(rec.texts().size(), 1);
    QVERIFY(!QFile::exists(ModbusM_SetAccess_File));
    // Once row 5 is emptied, the save ends at row 4 and writes rows 1 to 3.
    Clear_Grid_Row(read, 5);
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    const QString text = QString::fromUtf8(Read_Test_File(ModbusM_SetAccess_File));
    QCOMPARE(text.count("<row "), 3);
    QVERIFY(text.contains("Enable=\"N\" Slave_ID=\"999\""));
    QVERIFY(text.contains("Enable=\" Y \""));
    QVERIFY(text.contains("<Modbus_Write/>")); // written although empty

    // The loader does not stop at a blank key: every row of the file is shown.
    const QByteArray with_gap = "<X><Modbus_Read><row Slave_ID=\"1\"/><row Slave_ID=\"\"/><row Slave_ID=\"3\" "
                                "Index_Topic=\"5\"/></Modbus_Read></X>";
    QVERIFY(Write_Test_File(ModbusM_SetAccess_File, with_gap));
    f = open(false);
    // The third file row lands in grid row 3, even though row 2 of the file has an empty Slave ID.
    QCOMPARE(f->ACG_Modbus_Read->Cells(2, 3), QString("3"));
    QCOMPARE(f->ACG_Modbus_Read->Cells(1, 3), QString()); // a missing attribute gives an empty cell
    QCOMPARE(f->ACG_Modbus_Read->Cells(1, 4), QString("Y")); // rows the file does not reach keep the reset
    // ComboItem_Topic is indexed from 0, so index 2 belongs to grid row 3; it keeps 5 even though
    // no topic list entry shows it.
    QCOMPARE(f->ComboItem_Topic.at(2), 5);
    QCOMPARE(f->ACG_Modbus_Read->Cells(12, 3), QString()); // no topic 5 in the empty list
}

void TestModbusMasterEditors::goldenFiles_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::newRow("rtu") << false;
    QTest::newRow("tcp") << true;
}

void TestModbusMasterEditors::goldenFiles()
{
    QFETCH(bool, tcp);
    TModbus_Master_Editor *f = open(tcp);
    const int o = tcp ? 2 : 0;
    put(f->ACG_Modbus_Read, 1, valid_read(tcp));
    Cells coil = valid_read(tcp);
    coil[3 + o] = "Coil Status";
    coil[5 + o] = "16";
    coil[8 + o] = "10";
    coil[9 + o] = "3";
    coil[10 + o] = "Y";
    // XML special characters in a mnemonic must be escaped on save and match the golden file kept
    // beside this source.
    coil[13 + o] = "Mixer <1> & \"2\"";
    put(f->ACG_Modbus_Read, 2, coil);
    put(f->ACG_Modbus_Write, 1, valid_write(tcp));
    Cells w = valid_write(tcp);
    w[1] = "N";
    w[7 + o] = "Y";
    // A disabled row with an empty mnemonic is saved too; the TCP variant keeps an address with
    // leading zeros as typed.
    w[14 + o] = "";
    if (tcp)
        w[2] = "010.000.000.001";
    put(f->ACG_Modbus_Write, 2, w);
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    const QString name = tcp ? "ModbusTCPM_SetAccess.xml" : "ModbusM_SetAccess.xml";
    QCOMPARE(QString::fromUtf8(Read_Test_File(Project_Path + "/" + name)), QString::fromUtf8(Golden_File(__FILE__, name)));
}

void TestModbusMasterEditors::reopenAndOkWritesSameBytes()
{
    for (bool tcp : {false, true}) {
        const QString name = tcp ? "ModbusTCPM_SetAccess.xml" : "ModbusM_SetAccess.xml";
        // A golden file is loaded and saved unchanged, and the result must be the same bytes, so
        // escaping and formatting round-trip exactly.
        const QByteArray bytes = Golden_File(__FILE__, name);
        QVERIFY(!bytes.isEmpty());
        QVERIFY(Write_Test_File(Project_Path + "/" + name, bytes));
        TModbus_Master_Editor *f = open(tcp);
        // The escaped mnemonic shows unescaped in the grid.
        QCOMPARE(f->ACG_Modbus_Read->Cells(13 + (tcp ? 2 : 0), 2), QString("Mixer <1> & \"2\""));
        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(Read_Test_File(Project_Path + "/" + name), bytes);
    }
}

void TestModbusMasterEditors::copyPasteAcrossTablesAndShowings()
{
    TModbus_Master_Editor *f = open(false);
    put(f->ACG_Modbus_Read, 1, valid_read(false));
    f->ACG_Modbus_Read->Set_Current(2, 1);
    QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
    // A row copied from the read table is marked as a read copy only.
    QVERIFY(f->Do_Copy_In_Read() && !f->Do_Copy_In_Write());
    MessageRecorder rec;
    // Into the write table: refused.
    f->PageControl1->setCurrentIndex(1);
    f->ACG_Modbus_Write->Set_Current(2, 3);
    // A read row is refused in the write table with LT(1502), and the target cell stays empty.
    QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{LT(1502)});
    QCOMPARE(f->ACG_Modbus_Write->Cells(2, 3), QString());
    // Into the read table: pasted.
    rec.clear();
    f->PageControl1->setCurrentIndex(0);
    f->ACG_Modbus_Read->Set_Current(2, 4);
    QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QCOMPARE(f->ACG_Modbus_Read->Cells(13, 4), QString("rd"));
    // After the form is opened again, the copy is gone.
    QTest::mouseClick(f->Btn_Cancel, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QVERIFY(!QFile::exists(ModbusM_SetAccess_File)); // Cancel writes nothing
    // Reopening drops the copy, so the same paste is now refused even in the read table.
    f = open(false);
    QVERIFY(!f->Do_Copy_In_Read());
    f->ACG_Modbus_Read->Set_Current(2, 2);
    QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{LT(1502)});
}

void TestModbusMasterEditors::rowButtons()
{
    TModbus_Master_Editor *f = open(true);
    TRuleGrid *g = f->ACG_Modbus_Read;
    for (int r = 1; r <= 3; ++r) {
        put(g, r, valid_read(true));
        // Column 15 is the TCP read mnemonic, tagged so each row can be followed as rows move.
        g->Set_Cells(15, r, QString("m%1").arg(r));
    }
    g->Set_Current(4, 2);
    // Answering No keeps row 2; after the answer is switched to Yes, row 3 moves up into row 2.
    MessageRecorder rec(Msg_No);
    QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{"Are you sure to delete the Row number 2"});
    QCOMPARE(g->Cells(15, 2), QString("m2"));
    rec.setAnswer(Msg_Yes);
    QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
    QCOMPARE(g->Cells(15, 2), QString("m3"));
    // Insert Row puts a reset row at the current row 2: enabled but with an empty Slave ID, which
    // pushes m3 down to row 3.
    QTest::mouseClick(f->Btn_InsRow, Qt::LeftButton);
    QCOMPARE(g->Cells(1, 2), QString("Y"));
    QCOMPARE(g->Cells(15, 2), QString());
    QCOMPARE(g->Cells(15, 3), QString("m3"));
    // A new row from Insert Row would end the table above a filled row:
    // refused, nothing written; deleted again, every row is saved.
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts().size(), 1);
    QVERIFY(!QFile::exists(ModbusTCPM_SetAccess_File));
    g->Set_Current(4, 2);
    rec.clear();
    QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QCOMPARE(QString::fromUtf8(Read_Test_File(ModbusTCPM_SetAccess_File)).count("<row "), 2);
}

void TestModbusMasterEditors::surplusRows()
{
    // The file holds 600 rows while the grid has room for 512.
    QByteArray xml = "<EtherNetIP_to_Modbus><Modbus_Read>";
    for (int i = 1; i <= 600; ++i)
        xml += QString("<row Enable=\"Y\" Slave_ID=\"1\" Type=\"Holding Register\" Address=\"%1\" NPoint=\"1\" "
                       "PollTime=\"1000\" MaxError=\"0\" Position=\"0\" Bit=\"\" Swap=\"N\" SwapWord=\"N\" "
                       "Index_Topic=\"-1\" Mnemonic=\"r%1\"/>")
                   .arg(i)
                   .toUtf8();
    xml += "</Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>";
    QVERIFY(Write_Test_File(ModbusM_SetAccess_File, xml));
    MessageRecorder rec;
    TModbus_Master_Editor *f = open(false);
    // Loading warns once, naming the table and the 512-row limit, and keeps rows 1 to 512.
    QCOMPARE(rec.texts(), QStringList{"Modbus Read: " + Fill_Percent_D(LT(1503), {512})});
    QCOMPARE(rec.entries().first().kind, MsgKind::Warning);
    QCOMPARE(f->ACG_Modbus_Read->Cells(13, 512), QString("r512"));
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    const QString saved = QString::fromUtf8(Read_Test_File(ModbusM_SetAccess_File));
    // Saving writes the 512 loaded rows and drops the surplus rows.
    QCOMPARE(saved.count("<row "), 512);
    QVERIFY(!saved.contains("r513"));
}

void TestModbusMasterEditors::unreadableFile()
{
    // The row element is never closed, so the file is not well-formed XML.
    const QByteArray broken = "<EtherNetIP_to_Modbus><Modbus_Read><row Slave_ID=\"1\"></Modbus_Read>";
    QVERIFY(Write_Test_File(ModbusM_SetAccess_File, broken));
    MessageRecorder rec;
    TModbus_Master_Editor *f = open(false);
    QCOMPARE(rec.texts().size(), 1);
    // The message starts with the native file path and a colon.
    QVERIFY(rec.texts().first().startsWith(QDir::toNativeSeparators(ModbusM_SetAccess_File) + ": "));
    QVERIFY(f->isVisible()); // opens with what it could load: empty tables
    QCOMPARE(f->ACG_Modbus_Read->Cells(2, 1), QString());
    rec.clear();
    put(f->ACG_Modbus_Read, 1, valid_read(false));
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QVERIFY(!f->isVisible());
    // The unreadable file is kept beside the new one.
    QCOMPARE(Read_Test_File(ModbusM_SetAccess_File + ".unreadable"), broken);
    QVERIFY(Read_Test_File(ModbusM_SetAccess_File).startsWith("<EtherNetIP_to_Modbus>"));
}

void TestModbusMasterEditors::fileCannotBeWritten()
{
    // With a directory at the file path, the save fails and the message must carry a reason after
    // the path and colon.
    QVERIFY(QDir().mkpath(ModbusM_SetAccess_File)); // a folder where the file should go
    TModbus_Master_Editor *f = open(false);
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts().size(), 1);
    QVERIFY(rec.texts().first().startsWith(LT(1504) + QDir::toNativeSeparators(ModbusM_SetAccess_File) + ": "));
    QVERIFY(rec.texts().first().size() > (LT(1504) + ModbusM_SetAccess_File + ": ").size());
    QVERIFY(f->isVisible());

    // A text an XML file cannot hold is refused, and the old file stays whole.
    QVERIFY(QDir(ModbusM_SetAccess_File).removeRecursively());
    QVERIFY(Write_Test_File(ModbusM_SetAccess_File, Golden_File(__FILE__, "ModbusM_SetAccess.xml")));
    f = open(false);
    // Character 7 cannot appear in an XML file, so the save stops with LT(5481) naming table, row
    // and attribute.
    f->ACG_Modbus_Read->Set_Cells(13, 1, QString("bell") + QChar(7));
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{LT(1504) + QDir::toNativeSeparators(ModbusM_SetAccess_File) + ": "
                                      + LT(5481).arg("Modbus_Read/row 1/Mnemonic")});
    QVERIFY(f->isVisible());
    // The refused save leaves the golden file untouched.
    QCOMPARE(Read_Test_File(ModbusM_SetAccess_File), Golden_File(__FILE__, "ModbusM_SetAccess.xml"));
}

// A cell holding a character an XML file cannot carry stops the save with a
// message naming the table, row and attribute; the old file stays byte for
// byte.
void TestModbusMasterEditors::hostileCellIsRefused_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    // Columns 14, 15 and 16 are the mnemonic of the RTU write, TCP read and TCP write tables; row
    // numbers in the field path are grid rows.
    QTest::newRow("lone high surrogate") << false << true << 14 << 2 << (QString("a") + QChar(0xD800))
                                         << "Modbus_Write/row 2/Mnemonic";
    QTest::newRow("lone low surrogate, tcp") << true << false << 15 << 2 << (QChar(0xDC00) + QString("x"))
                                             << "Modbus_Read/row 2/Mnemonic";
    QTest::newRow("U+FFFF, tcp") << true << true << 16 << 1 << (QString("w") + QChar(0xFFFF))
                                 << "Modbus_Write/row 1/Mnemonic";
}

void TestModbusMasterEditors::hostileCellIsRefused()
{
    QFETCH(bool, tcp);
    QFETCH(bool, write);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, field);
    const QString path = tcp ? ModbusTCPM_SetAccess_File : ModbusM_SetAccess_File;
    // The old file is written first so the test can prove the refused save leaves it byte for
    // byte.
    const QByteArray old = Golden_File(__FILE__, tcp ? "ModbusTCPM_SetAccess.xml" : "ModbusM_SetAccess.xml");
    QVERIFY(Write_Test_File(path, old));
    TModbus_Master_Editor *f = open(tcp);
    (write ? f->ACG_Modbus_Write : f->ACG_Modbus_Read)->Set_Cells(col, row, text);
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{LT(1504) + QDir::toNativeSeparators(path) + ": " + LT(5481).arg(field)});
    QVERIFY(f->isVisible());
    QCOMPARE(Read_Test_File(path), old);
}

void TestModbusMasterEditors::languageChange()
{
    TModbus_Master_Editor *f = open(false);
    Apply_Language_Text("STR1614=Lesen\nSTR1619=Typ\nSTR1645=Typ waehlen\nSTR1602=Gut\nSTR1608=Speichern\n"
                        "STR1667=Beschreibung\nSTR1906=TCP Lesen\nSTR1904=Loeschen");
    rtu_->Set_Lang();
    // tcp_ is built before Set_Lang so its tab and button can be read even if it has not been
    // shown.
    tcp_->Ensure_Built();
    tcp_->Set_Lang();
    QCOMPARE(f->PageControl1->tabText(0), QString("Lesen"));
    QCOMPARE(f->ACG_Modbus_Read->Cells(3, 0), QString("Typ"));
    QCOMPARE(f->ACG_Modbus_Read->Header_Hint(3), QString("Typ waehlen"));
    // Header hints follow the text ids as well; column 14 is the RTU write mnemonic.
    QCOMPARE(f->ACG_Modbus_Write->Header_Hint(14), QString("Beschreibung"));
    QCOMPARE(f->Btn_OK->text(), QString("Gut"));
    QCOMPARE(f->Btn_OK->toolTip(), QString("Speichern"));
    QCOMPARE(tcp_->PageControl1->tabText(0), QString("TCP Lesen"));
    QCOMPARE(tcp_->Btn_DelRow->text(), QString("Loeschen"));
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestModbusMasterEditors)
#include "tst_modbus_master_editors.moc"
