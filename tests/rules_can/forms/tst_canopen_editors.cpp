// The CANopen editors, driven through their widgets: PDOs
// (PDO_CANopen.xml), SDO client requests (SDO_Client_CANopen.xml) and SDO
// server objects (SDO_Server_CANopen.xml); and what the image section and the
// EDS writer read from the files they save.
#include <QTest>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>

#include "common/lang_format.h"
#include "common/lang_texts.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "rules_can/canopen_section.h"
#include "rules_can/eds_file.h"
#include "rules_can/forms/TFSet_PDO_Access.h"
#include "rules_can/forms/TFSet_SDO_Client_Access.h"
#include "rules_can/forms/TFSet_SDO_Server_Access.h"
#include "support/eds_check.h"
#include "support/grid_rows.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

using Cells = QMap<int, QString>; // column -> text

// The order PDO, Client, Server matters: each Kind value indexes File_Names, the ids table in
// firstErrorOfTheFirstTable, the roots and row_texts tables in surplusRows and the expected texts
// in emptyTablesWriteBothSections, and (kind + 1) % 3 steps through them in a cycle.
enum Kind { PDO, Client, Server };

// Rows that pass every check, per editor and table (0: receive / read,
// 1: transmit / write).
Cells valid(int kind, int table)
{
    switch (kind) {
    case PDO:
        if (table == 0)
            return {{1, "0x181"}, {2, "2"}, {3, "0"}, {4, "1"}, {11, "0"}, {12, "rx"}};
        return {{1, "0x201"}, {2, "2"}, {3, "10"}, {4, "11"}, {11, "100"}, {12, "Y"}, {13, "tx"}};
    case Client:
        if (table == 0)
            return {{1, "1"}, {2, "0x2000"}, {3, "0"}, {4, "1"}, {5, "100"}, {6, "0"}, {10, "rd"}};
        return {{1, "1"}, {2, "0x2000"}, {3, "0"}, {4, "1"}, {5, "0"}, {6, "N"}, {7, "0"}, {11, "wr"}};
    // This branch serves Server, and also any other kind value.
    default: return {{1, "0x2000"}, {2, "0"}, {3, "1"}, {4, "0"}, {8, table == 0 ? "rd" : "wr"}};
    }
}

// base is taken by value, so the caller's map is left alone. Each key in changes overwrites or
// adds a column, and an empty text blanks that cell rather than dropping it. For example,
// with(valid(PDO, 0), {{2, "0"}, {3, ""}}) keeps columns 1, 4, 11 and 12, sets Dimension to 0 and
// leaves column 3 empty.
Cells with(Cells base, const Cells &changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        base[it.key()] = it.value();
    return base;
}

// Only the listed columns are written, through Set_Cells(column, row, text). Columns not in cells
// keep what the grid already held, which is why tests empty rows with Clear_Grid_Row or Set_Cells
// before reusing them.
void put(TRuleGrid *g, int row, const Cells &cells)
{
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        g->Set_Cells(it.key(), row, it.value());
}

// Builds an expected error text as LT(prefix), then the row number, then LT(id), then the suffix.
// message(2568, 1, 2569) gives LT(2568) + "1" + LT(2569). The "1439" suffix used below ends the
// address-range texts, as the literal "must be between 0 and 1439" texts show.
QString message(int prefix, int row, int id, const QString &suffix = QString())
{
    return LT(prefix) + QString::number(row) + LT(id) + suffix;
}

// Indexed by Kind. path() puts these names under Project_Path, and Golden_File looks up the same
// names for the expected saved files.
const char *const File_Names[] = {"PDO_CANopen.xml", "SDO_Client_CANopen.xml", "SDO_Server_CANopen.xml"};

} // namespace

// QtTest runs initTestCase once and runs init and cleanup around every test function and every
// data row. The three editors are built once and reused by all tests, so each test reaches them
// through open(), which reshows them.
class TestCANopenEditors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layoutAndTexts_data();
    void layoutAndTexts();
    void checks_data();
    void checks();
    void firstErrorOfTheFirstTable();
    void goldenFiles_data();
    void goldenFiles();
    void reopenAndOkWritesSameBytes();
    void emptyTablesWriteBothSections();
    void copyPasteAcrossTablesEditorsAndShowings();
    void rowButtons_data();
    void rowButtons();
    void surplusRows_data();
    void surplusRows();
    void incompleteFiles_data();
    void incompleteFiles();
    void serverRowWithoutSomeAttributes();
    void pdoFileReadBySectionAndEds();
    void sdoClientFileReadBySection();
    void sdoServerFileReadBySectionAndEds();
    void sdoServerRowsTheEdsCannotDescribe_data();
    void sdoServerRowsTheEdsCannotDescribe();

private:
    // Returns the editor for a kind through its common base. Tests that write a file and then call
    // open() find its rows in the grids, so showing the editor is what loads its file.
    TRuleEditor *open(int kind);
    // Table 0 is the editor's sga grid (receive / read) and table 1 its sgb grid (transmit /
    // write).
    TRuleGrid *grid(int kind, int table) const;
    QString path(int kind) const { return Project_Path + "/" + File_Names[kind]; }
    // Replaced in init for every test, before Project_Path is rebuilt under Projects_Path.
    std::unique_ptr<TempProgramDir> dir_;
    std::unique_ptr<TFSet_PDO_Access> pdo_;
    std::unique_ptr<TFSet_SDO_Client_Access> client_;
    std::unique_ptr<TFSet_SDO_Server_Access> server_;
};

void TestCANopenEditors::initTestCase()
{
    // The texts are loaded before the editors are built, and cleanup loads them again after every
    // test.
    Load_Default_Texts();
    pdo_ = std::make_unique<TFSet_PDO_Access>();
    client_ = std::make_unique<TFSet_SDO_Client_Access>();
    server_ = std::make_unique<TFSet_SDO_Server_Access>();
}

void TestCANopenEditors::init()
{
    // A new program directory for each test, so checks that a file does not exist start from a
    // project folder with no saved files.
    dir_ = std::make_unique<TempProgramDir>();
    Project_Path = Projects_Path + "/P1";
    // The project folder is created here, before any editor saves into it.
    QDir().mkpath(Project_Path);
    // The editors and the section reader find their files through these globals, so they must
    // point into this test's project.
    PDO_CANopen_File = path(PDO);
    SDO_Client_CANopen_File = path(Client);
    SDO_Server_CANopen_File = path(Server);
    Device_Type = 7;
    Enable_Jump_Field_Tables = false;
    // Emptying the shared row clipboard keeps a row copied in one test from being pasted in the
    // next.
    Row_Clipboard.clear();
}

void TestCANopenEditors::cleanup()
{
    // Hiding every editor means the next open() starts from a hidden editor.
    pdo_->hide();
    client_->hide();
    server_->hide();
    Load_Default_Texts();
}

TRuleEditor *TestCANopenEditors::open(int kind)
{
    // The three editor types differ, so the first two branches are cast to the base for the
    // conditional to have one type.
    TRuleEditor *f = kind == PDO      ? static_cast<TRuleEditor *>(pdo_.get())
                     : kind == Client ? static_cast<TRuleEditor *>(client_.get())
                                      : server_.get();
    // Hiding first makes show() take effect even when the editor is still visible from an earlier
    // call, as in the loops that open several editors.
    f->hide();
    f->show();
    return f;
}

TRuleGrid *TestCANopenEditors::grid(int kind, int table) const
{
    if (kind == PDO)
        return table == 0 ? pdo_->sga : pdo_->sgb;
    if (kind == Client)
        return table == 0 ? client_->sga : client_->sgb;
    return table == 0 ? server_->sga : server_->sgb;
}

void TestCANopenEditors::layoutAndTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    // Data rows only; the grid adds header row 0.
    QTest::addColumn<int>("rows");
    // Column counts include column 0, which holds the row numbers.
    QTest::addColumn<int>("read_columns");
    QTest::addColumn<int>("write_columns");
    QTest::addColumn<QStringList>("pages"); // object names, then captions
    QTest::addColumn<int>("check_column");  // of the second table; 0: none
    // PDO: 30 rows, 13 receive columns and 14 transmit columns; its transmit check column is 12.
    QTest::newRow("PDO") << int(PDO) << QSize(798, 337) << 30 << 13 << 14
                         << QStringList{"TS_Receive_PDO", "TS_Transmit_PDO", "Receive PDO", "Transmit PDO"} << 12;
    QTest::newRow("SDO client") << int(Client) << QSize(798, 337) << 256 << 11 << 12
                                << QStringList{"TS_SDO_Read", "TS_SDO_Write", "SDO Read", "SDO Write"} << 6;
    // The server tables have the same 9 columns each and no check column.
    QTest::newRow("SDO server") << int(Server) << QSize(749, 337) << 500 << 9 << 9
                                << QStringList{"TS_SDO_Read", "TS_SDO_Write", "SDO in Read", "SDO in Write"} << 0;
}

void TestCANopenEditors::layoutAndTexts()
{
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QFETCH(int, rows);
    QFETCH(int, read_columns);
    QFETCH(int, write_columns);
    QFETCH(QStringList, pages);
    QFETCH(int, check_column);
    TRuleEditor *f = open(kind);
    QCOMPARE(f->size(), size);
    TRuleGrid *a = f->findChild<TRuleGrid *>("sga");
    TRuleGrid *b = f->findChild<TRuleGrid *>("sgb");
    QVERIFY(a && b && a == grid(kind, 0) && b == grid(kind, 1));
    // Row_Count counts the header row, so 30 PDO rows give 31.
    QCOMPARE(a->Row_Count(), rows + 1);
    QCOMPARE(a->columnCount(), read_columns);
    QCOMPARE(b->columnCount(), write_columns);
    // Each grid must sit inside the tab page with the named object name.
    QCOMPARE(f->findChild<QWidget *>(pages[0])->findChild<TRuleGrid *>(), a);
    QCOMPARE(f->findChild<QWidget *>(pages[1])->findChild<TRuleGrid *>(), b);
    QCOMPARE(f->PageControl1->tabText(0), pages[2]);
    QCOMPARE(f->PageControl1->tabText(1), pages[3]);
    QCOMPARE(f->PageControl1->currentIndex(), 0);
    // No Enable column: every cell but the numbers is empty.
    QCOMPARE(a->Cells(0, rows), QString::number(rows));
    QCOMPARE(a->Cells(1, 1), QString());
    QVERIFY(!a->Is_Check_Column(1));
    // The loop starts at column 1, so a check_column of 0 matches nothing and every server column
    // must be unchecked.
    for (int c = 1; c < write_columns; ++c)
        QCOMPARE(b->Is_Check_Column(c), c == check_column);
    QCOMPARE(a->Layout_Width(0), 40);
    if (kind == PDO) {
        QCOMPARE(f->windowTitle(), QString("Set PDO Access"));
        QCOMPARE(a->Cells(3, 0), QString("Add B1"));
        QCOMPARE(b->Cells(11, 0), QString("Send Time"));
        QCOMPARE(b->Header_Hint(11),
                 QString("Insert the Time in milliseconds between the sending of CANopen PDO frames"));
        QCOMPARE(pdo_->Hint_PDO_Receive().size(), 12);
        QCOMPARE(pdo_->Hint_PDO_Transmit().size(), 13);
        // 1440, one more than the 1439 that bounds every address check below.
        QCOMPARE(pdo_->PROFINET_NByte_IN, 1440);
        QCOMPARE(a->Layout_Width(12), 173);
        QCOMPARE(a->Column_Color(2), QColor(224, 250, 254));
        QCOMPARE(a->Column_Color(10), QColor(252, 215, 244));
        QCOMPARE(b->Column_Color(12), QColor(168, 255, 168));
        QCOMPARE(f->Btn_OK->toolTip(), QString("Confirm and save the CANopen PDOs List"));
    } else if (kind == Client) {
        QCOMPARE(f->windowTitle(), QString("Set SDO Client Access"));
        QCOMPARE(a->Cells(1, 0), QString("ID Device"));
        QCOMPARE(b->Cells(6, 0), QString("On Change"));
        QCOMPARE(b->Cells(7, 0), QString("Add Byte1"));
        QCOMPARE(a->Header_Hint(6),
                 QString("Insert the position of array where place in byte 1 of CANopen SDO Request"));
        QCOMPARE(b->Header_Hint(7),
                 QString("Insert the position of array where put the byte 1 of CANopen SDO Request"));
        QCOMPARE(client_->Hint_SDO_Client_Write().size(), 11);
        QCOMPARE(b->Layout_Width(11), 95);
        QCOMPARE(b->Column_Color(4), QColor(224, 250, 254));
        QCOMPARE(b->Column_Color(6), QColor(168, 255, 168));
        QCOMPARE(b->Column_Color(7), QColor(252, 215, 244));
    } else {
        // The server title is compared through the text table instead of as a literal.
        QCOMPARE(f->windowTitle(), LT(2700));
        QCOMPARE(b->Cells(8, 0), QString("Mnemonic"));
        QCOMPARE(a->Header_Hint(4),
                 QString("Insert the position of array where read the byte 1 of CANopen SDO Request"));
        QCOMPARE(b->Header_Hint(4),
                 QString("Insert the position of array where write the byte 1 of CANopen SDO Request"));
        QCOMPARE(server_->Hint_SDO_Client_Read().size(), 8);
        QCOMPARE(a->Layout_Width(8), 170);
        QCOMPARE(f->Btn_Cancel->toolTip(), QString("Exit without save the CANopen SDOs Server List"));
    }
}

void TestCANopenEditors::checks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("table");
    // Rows 1 to row - 1 are filled with valid rows, so a refusal names this row number.
    QTest::addColumn<int>("row"); // rows above it hold valid rows
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QString>("expected"); // empty: passes

    // Text ids of the error prefixes of the PDO, client and server editors, passed to message() as
    // prefix.
    const int P = 2568, C = 2660, S = 2750;
    QTest::newRow("pdo valid") << int(PDO) << 0 << 1 << Cells() << QString();
    // The literal form of an error text: the prefix, the row, then the table name and the reason.
    QTest::newRow("pdo 0x800") << int(PDO) << 0 << 1 << Cells{{1, "0x800"}}
                               << QString("Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF");
    // Decimal 2047 equals 0x7FF, the top of the range, and is accepted on row 2 under a valid row
    // 1.
    QTest::newRow("pdo 0x7FF and 2047") << int(PDO) << 0 << 2 << Cells{{1, "2047"}} << QString();
    QTest::newRow("pdo leading blank") << int(PDO) << 0 << 1 << Cells{{1, " 0x181"}} << QString();
    // A leading blank in the COB-ID passes and a trailing blank is refused.
    QTest::newRow("pdo trailing blank") << int(PDO) << 0 << 1 << Cells{{1, "0x181 "}} << message(P, 1, 2569);
    // Dimension 0 is refused; column 3, the first address, is emptied too.
    QTest::newRow("pdo dimension 0") << int(PDO) << 0 << 1 << Cells{{2, "0"}, {3, ""}} << message(P, 1, 2570);
    QTest::newRow("pdo transmit dimension 9") << int(PDO) << 1 << 1 << Cells{{2, "9"}} << message(P, 1, 2581);
    // A transmit row with Dimension 3 and a byte-3 address of 1440, one past the limit, on row 4.
    QTest::newRow("pdo transmit row 4 address 3")
            << int(PDO) << 1 << 4 << Cells{{2, "3"}, {5, "1440"}}
            << QString("Error row 4!! [Transmit PDO] Address Byte3 must be between 0 and 1439");
    // valid() leaves column 5 empty, so Dimension 3 makes the missing byte-3 address an error.
    QTest::newRow("pdo address 3 empty") << int(PDO) << 0 << 1 << Cells{{2, "3"}} << message(P, 1, 2573, "1439");
    // With Dimension 3, byte 3 is filled and the empty columns 6 to 10 are not required.
    QTest::newRow("pdo dimension 3, B4 to B8 empty") << int(PDO) << 0 << 1 << Cells{{2, "3"}, {5, "1439"}} << QString();
    // Dimension 2 comes from valid(), so text in column 5 (byte 3) is never checked.
    QTest::newRow("pdo address beyond the dimension") << int(PDO) << 0 << 1 << Cells{{5, "junk"}} << QString();
    // Dimension 8 requires columns 3 to 10; only column 10 (byte 8) is out of range.
    QTest::newRow("pdo address 8") << int(PDO) << 1 << 1
                                   << Cells{{2, "8"}, {5, "2"}, {6, "3"}, {7, "4"}, {8, "5"}, {9, "6"}, {10, "-1"}}
                                   << message(P, 1, 2589, "1439");
    // The receive TimeOut accepts 0 to 65535; empty text is refused like 65536.
    QTest::newRow("pdo timeout 65535") << int(PDO) << 0 << 1 << Cells{{11, "65535"}} << QString();
    QTest::newRow("pdo timeout 65536") << int(PDO) << 0 << 1 << Cells{{11, "65536"}} << message(P, 1, 2579);
    QTest::newRow("pdo timeout empty") << int(PDO) << 0 << 1 << Cells{{11, ""}} << message(P, 1, 2579);
    QTest::newRow("pdo send time 0") << int(PDO) << 1 << 1 << Cells{{11, "0"}} << QString();
    // The transmit Send Time accepts 0 to 100000000.
    QTest::newRow("pdo send time 100000000") << int(PDO) << 1 << 1 << Cells{{11, "100000000"}} << QString();
    QTest::newRow("pdo send time 100000001") << int(PDO) << 1 << 1 << Cells{{11, "100000001"}} << message(P, 1, 2590);
    // Any text in the On Change column passes; it is never checked.
    QTest::newRow("pdo on change not checked") << int(PDO) << 1 << 1 << Cells{{12, "?"}} << QString();

    // A device id of 0 or 128 is refused on both tables, while 0x7F passes.
    QTest::newRow("client id 0 read") << int(Client) << 0 << 1 << Cells{{1, "0"}} << message(C, 1, 2661);
    QTest::newRow("client id 128 read") << int(Client) << 0 << 1 << Cells{{1, "128"}} << message(C, 1, 2661);
    QTest::newRow("client id 0 write") << int(Client) << 1 << 1 << Cells{{1, "0"}} << message(C, 1, 2670);
    QTest::newRow("client id 128 write") << int(Client) << 1 << 2 << Cells{{1, "128"}} << message(C, 2, 2670);
    QTest::newRow("client id 0x7F") << int(Client) << 0 << 1 << Cells{{1, "0x7F"}} << QString();
    // The client index accepts 0x1000 to 0xFFFF, given as hex or decimal (65535).
    QTest::newRow("client index 0x0FFF") << int(Client) << 0 << 1 << Cells{{2, "0x0FFF"}} << message(C, 1, 2662);
    QTest::newRow("client index 0x1000") << int(Client) << 0 << 1 << Cells{{2, "0x1000"}} << QString();
    QTest::newRow("client index 65535") << int(Client) << 1 << 1 << Cells{{2, "65535"}} << QString();
    QTest::newRow("client index 0x10000") << int(Client) << 0 << 1 << Cells{{2, "0x10000"}} << message(C, 1, 2662);
    QTest::newRow("client subindex 0x100") << int(Client) << 0 << 1 << Cells{{3, "0x100"}} << message(C, 1, 2663);
    // A "$" prefix is read as hex too: $FF is sub-index 255, the highest accepted.
    QTest::newRow("client subindex $FF") << int(Client) << 0 << 1 << Cells{{3, "$FF"}} << QString();
    // N Byte accepts 1, 2 and 4; 0, 3 and 8 are refused.
    QTest::newRow("client n byte 3 read") << int(Client) << 0 << 1 << Cells{{4, "3"}} << message(C, 1, 2664);
    QTest::newRow("client n byte 3 write") << int(Client) << 1 << 1 << Cells{{4, "3"}} << message(C, 1, 2673);
    QTest::newRow("client n byte 0") << int(Client) << 0 << 1 << Cells{{4, "0"}} << message(C, 1, 2664);
    QTest::newRow("client n byte 8") << int(Client) << 1 << 1 << Cells{{4, "8"}} << message(C, 1, 2673);
    // A poll time of 0 is refused for reads but accepted for writes.
    QTest::newRow("client poll 0 read") << int(Client) << 0 << 1 << Cells{{5, "0"}} << message(C, 1, 2665);
    QTest::newRow("client poll 0 write") << int(Client) << 1 << 1 << Cells{{5, "0"}} << QString();
    QTest::newRow("client poll 100000001 write")
            << int(Client) << 1 << 1 << Cells{{5, "100000001"}} << message(C, 1, 2674);
    // N Byte 2 needs the byte-2 address in column 7, which valid() leaves empty.
    QTest::newRow("client n byte 2, byte 2 empty")
            << int(Client) << 0 << 1 << Cells{{4, "2"}} << message(C, 1, 2667, "1439");
    // With N Byte 1, junk in the byte-2 to byte-4 columns 7 to 9 is ignored.
    QTest::newRow("client n byte 1, bytes 2 to 4 not checked")
            << int(Client) << 0 << 1 << Cells{{7, "x"}, {8, "y"}, {9, "z"}} << QString();
    // Read row with N Byte 4: bytes 2 and 3 are set, but byte 4 in column 9 is empty.
    QTest::newRow("client n byte 4 needs byte 4")
            << int(Client) << 0 << 1 << Cells{{4, "4"}, {7, "1"}, {8, "2"}} << message(C, 1, 2669, "1439");
    // Write rows keep their addresses one column to the right, in columns 7 to 10; column 7 is "0"
    // from valid().
    QTest::newRow("client n byte 4") << int(Client) << 1 << 1 << Cells{{4, "4"}, {8, "1"}, {9, "2"}, {10, "3"}}
                                     << QString();
    // On the write table, column 7 holds byte 1, and 1440 is out of range; the "?" in On Change is
    // not checked.
    QTest::newRow("client write address in column 7")
            << int(Client) << 1 << 1 << Cells{{6, "?"}, {7, "1440"}} << message(C, 1, 2675, "1439");

    // The server index accepts 0x2000 to 0x5FFF. 8192 is 0x2000 in decimal; 0x1FFF, 0x6000 and
    // non-numbers are refused.
    QTest::newRow("server index 0x2000") << int(Server) << 0 << 1 << Cells{{1, "0x2000"}} << QString();
    QTest::newRow("server index $5FFF") << int(Server) << 0 << 1 << Cells{{1, "$5FFF"}} << QString();
    QTest::newRow("server index 8192") << int(Server) << 1 << 1 << Cells{{1, "8192"}} << QString();
    QTest::newRow("server index 0x1FFF read") << int(Server) << 0 << 1 << Cells{{1, "0x1FFF"}} << message(S, 1, 2751);
    QTest::newRow("server index 0x6000 read") << int(Server) << 0 << 1 << Cells{{1, "0x6000"}} << message(S, 1, 2751);
    QTest::newRow("server index abc read") << int(Server) << 0 << 1 << Cells{{1, "abc"}} << message(S, 1, 2751);
    QTest::newRow("server index 0x1FFF write") << int(Server) << 1 << 1 << Cells{{1, "0x1FFF"}} << message(S, 1, 2758);
    QTest::newRow("server index abc write") << int(Server) << 1 << 2 << Cells{{1, "abc"}} << message(S, 2, 2758);
    // Empty sub-index and empty N Byte are refused, on the read and write tables alike.
    QTest::newRow("server subindex empty") << int(Server) << 0 << 1 << Cells{{2, ""}} << message(S, 1, 2752);
    QTest::newRow("server n byte empty") << int(Server) << 1 << 1 << Cells{{3, ""}} << message(S, 1, 2760);
    // N Byte 3 is refused for server rows as well.
    QTest::newRow("server n byte 3") << int(Server) << 0 << 1 << Cells{{3, "3"}} << message(S, 1, 2753);
    // Row 3, with rows 1 and 2 valid; byte-1 address 1440 is one past the limit.
    QTest::newRow("server read row 3 address 1440")
            << int(Server) << 0 << 3 << Cells{{4, "1440"}}
            << QString("Error row 3!! [SDO in Read] Address Byte1 must be between 0 and 1439");
    QTest::newRow("server address 1439") << int(Server) << 0 << 1 << Cells{{4, "1439"}} << QString();
    // With N Byte 1, columns 5 to 7 are not checked, whatever they hold.
    QTest::newRow("server n byte 1 leaves bytes 2 to 4")
            << int(Server) << 0 << 1 << Cells{{5, "x"}, {6, "9999"}, {7, ""}} << QString();
    // With N Byte 2 only column 5 is checked, so "x" in column 6 passes.
    QTest::newRow("server n byte 2 leaves bytes 3 and 4")
            << int(Server) << 1 << 1 << Cells{{2, "1"}, {3, "2"}, {5, "1"}, {6, "x"}} << QString();
    QTest::newRow("server n byte 2 checks byte 2")
            << int(Server) << 1 << 1 << Cells{{2, "1"}, {3, "2"}, {5, "x"}} << message(S, 1, 2762, "1439");
    // With N Byte 4, byte 3 in column 6 is empty and is reported even though byte 4 is set.
    QTest::newRow("server n byte 4 checks byte 3")
            << int(Server) << 0 << 1 << Cells{{2, "1"}, {3, "4"}, {5, "1"}, {6, ""}, {7, "3"}}
            << message(S, 1, 2756, "1439");
    // Any sub-index of 0 to 0xFF, of any size (only an EDS cannot describe
    // some of them: its writer refuses those).
    QTest::newRow("server subindex 0xFF read") << int(Server) << 0 << 1 << Cells{{2, "0xFF"}} << QString();
    QTest::newRow("server subindex 255 write") << int(Server) << 1 << 2 << Cells{{2, "255"}} << QString();
    // Sub-indexes above 255, in decimal or hex, and negative ones are refused on both tables.
    QTest::newRow("server subindex 256 read") << int(Server) << 0 << 1 << Cells{{2, "256"}} << message(S, 1, 2752);
    QTest::newRow("server subindex 0x100 write") << int(Server) << 1 << 1 << Cells{{2, "0x100"}} << message(S, 1, 2759);
    QTest::newRow("server subindex -1 read") << int(Server) << 0 << 1 << Cells{{2, "-1"}} << message(S, 1, 2752);
    // A sub-index 0 entry wider than one byte passes the editor; the EDS writer refuses it further
    // on.
    QTest::newRow("server subindex 0 of 2 bytes read")
            << int(Server) << 0 << 1 << Cells{{3, "2"}, {5, "1"}} << QString();
    QTest::newRow("server subindex 0 of 4 bytes write")
            << int(Server) << 1 << 1 << Cells{{3, "4"}, {5, "1"}, {6, "2"}, {7, "3"}} << QString();
}

void TestCANopenEditors::checks()
{
    QFETCH(int, kind);
    QFETCH(int, table);
    QFETCH(int, row);
    QFETCH(Cells, cells);
    QFETCH(QString, expected);
    TRuleEditor *f = open(kind);
    TRuleGrid *g = grid(kind, table);
    // The rows above the tested one are valid, so the first error found is the tested row's.
    for (int r = 1; r < row; ++r)
        put(g, r, valid(kind, table));
    // valid() with the tested cells laid over it, so each data row differs from a passing row only
    // in the named columns.
    put(g, row, with(valid(kind, table), cells));
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    // Passing closes the editor and writes its file. A refusal gives exactly one error, keeps the
    // editor open and writes nothing; the fresh directory from init makes the absence of the file
    // meaningful.
    if (expected.isEmpty()) {
        QCOMPARE(rec.texts(), QStringList());
        QVERIFY(!f->isVisible());
        QVERIFY(QFile::exists(path(kind)));
    } else {
        QCOMPARE(rec.texts(), QStringList{expected});
        QCOMPARE(rec.entries().first().kind, MsgKind::Error);
        QVERIFY(f->isVisible());
        QVERIFY(!QFile::exists(path(kind)));
    }
}

void TestCANopenEditors::firstErrorOfTheFirstTable()
{
    // Both tables hold a faulty row, and the second table's page is shown, yet only the first
    // table's row 2 is reported.
    for (int kind : {PDO, Client, Server}) {
        TRuleEditor *f = open(kind);
        put(grid(kind, 0), 1, valid(kind, 0));
        // "-5" is refused as the key in column 1 of every editor.
        put(grid(kind, 0), 2, with(valid(kind, 0), {{1, "-5"}}));
        put(grid(kind, 1), 1, with(valid(kind, 1), {{1, "-5"}}));
        f->PageControl1->setCurrentIndex(1);
        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        // Indexed by Kind: the editor's error-prefix id and the id of its column-1 error.
        const int ids[][2] = {{2568, 2569}, {2660, 2661}, {2750, 2751}};
        QCOMPARE(rec.texts(), QStringList{message(ids[kind][0], 2, ids[kind][1])});
        // Reporting the error does not switch tabs.
        QCOMPARE(f->PageControl1->currentIndex(), 1); // the page stays
    }
}

void TestCANopenEditors::goldenFiles_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("PDO") << int(PDO);
    QTest::newRow("SDO client") << int(Client);
    QTest::newRow("SDO server") << int(Server);
}

void TestCANopenEditors::goldenFiles()
{
    QFETCH(int, kind);
    TRuleEditor *f = open(kind);
    TRuleGrid *a = grid(kind, 0);
    TRuleGrid *b = grid(kind, 1);
    // Holds characters that XML must escape. reopenAndOkWritesSameBytes reads it back from row 2
    // of the first table.
    const QString odd = "Valve <2> & \"3\"";
    put(a, 1, valid(kind, 0));
    put(b, 1, valid(kind, 1));
    switch (kind) {
    case PDO:
        // Mixes "$" hex and decimal keys with the highest Dimension-3 address and TimeOut. The odd
        // text goes into the receive mnemonic column 12.
        put(a, 2, with(valid(kind, 0), {{1, "$202"}, {2, "3"}, {5, "1439"}, {11, "65535"}, {12, odd}}));
        // Dimension 1 leaves the junk in byte 2's column unchecked, and "N" is written to the On
        // Change column.
        put(b, 2, with(valid(kind, 1), {{1, "385"}, {2, "1"}, {4, "junk"}, {12, "N"}, {13, ""}}));
        // Row 3 keeps valid()'s cells but has its On Change cell blanked.
        put(b, 3, with(valid(kind, 1), {{12, ""}}));
        break;
    case Client:
        put(a, 2,
            with(valid(kind, 0),
                 {{1, "0x7F"}, {2, "24576"}, {3, "$FF"}, {4, "4"}, {7, "1"}, {8, "2"}, {9, "3"}, {10, odd}}));
        // N Byte 2 with bytes in columns 7 and 8. The "x" in column 9 lies past the size and is
        // not checked.
        put(b, 2, with(valid(kind, 1), {{4, "2"}, {6, "Y"}, {8, "1439"}, {9, "x"}}));
        break;
    default:
        put(a, 2, with(valid(kind, 0), {{2, "1"}, {3, "2"}, {5, "7"}, {6, "junk"}, {8, odd}}));
        // The editor accepts a row that repeats the Index and SubIndex of row 1.
        put(a, 3, valid(kind, 0)); // the same Index and SubIndex again
        put(b, 2, with(valid(kind, 1), {{1, "$5FFF"}, {2, "0xFE"}, {3, "4"}, {5, "1"}, {6, "2"}, {7, "3"}}));
        break;
    }
    // A blank key ends a table: a filled row after it is refused, not lost;
    // emptied, what follows is neither checked nor written.
    put(b, 5, with(valid(kind, 1), {{1, "-1"}}));
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts().size(), 1);
    QVERIFY(!QFile::exists(path(kind)));
    // Clearing row 5 lets the same tables save with no message.
    Clear_Grid_Row(b, 5);
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    // Compared as strings so that a mismatch shows readable text.
    QCOMPARE(QString::fromUtf8(Read_Test_File(path(kind))), QString::fromUtf8(Golden_File(__FILE__, File_Names[kind])));
}

void TestCANopenEditors::reopenAndOkWritesSameBytes()
{
    for (int kind : {PDO, Client, Server}) {
        // The expected files compared by goldenFiles are read, written as the project's file,
        // loaded by open(), and saved by OK with nothing changed.
        const QByteArray bytes = Golden_File(__FILE__, File_Names[kind]);
        QVERIFY(!bytes.isEmpty());
        QVERIFY(Write_Test_File(path(kind), bytes));
        MessageRecorder rec;
        TRuleEditor *f = open(kind);
        // The mnemonic column is 12 for PDO, 10 for the client and 8 for the server; row 2 holds
        // the escaped odd text.
        QCOMPARE(grid(kind, 0)->Cells(kind == PDO ? 12 : kind == Client ? 10 : 8, 2), QString("Valve <2> & \"3\""));
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        // Byte equality shows that loading and saving keep every value and the escaping unchanged.
        QCOMPARE(Read_Test_File(path(kind)), bytes);
    }
}

void TestCANopenEditors::emptyTablesWriteBothSections()
{
    // Indexed by Kind. Both section elements are written even when they have no rows.
    const char *expected[] = {
            "<PDO_CANopen>\n  <Receive_PDO/>\n  <Transmit_PDO/>\n</PDO_CANopen>\n<!--SW_VERSION = 1.008-->\n",
            "<SDO_Client_CANopen>\n  <SDO_Read/>\n  <SDO_Write/>\n</SDO_Client_CANopen>\n<!--SW_VERSION = 1.008-->\n",
            "<SDO_Server_CANopen>\n  <SDO_Read/>\n  <SDO_Write/>\n</SDO_Server_CANopen>\n<!--SW_VERSION = 1.008-->\n",
    };
    for (int kind : {PDO, Client, Server}) {
        TRuleEditor *f = open(kind);
        // Row 1 blank above a filled row: refused, nothing written; the row
        // emptied, the tables are written empty.
        put(grid(kind, 0), 2, valid(kind, 0));
        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        // Exactly one message, and no file yet; clearing row 2 then lets the save pass.
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(!QFile::exists(path(kind)));
        Clear_Grid_Row(grid(kind, 0), 2);
        rec.clear();
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(QString::fromUtf8(Read_Test_File(path(kind))), QString::fromLatin1(expected[kind]));
    }
}

void TestCANopenEditors::copyPasteAcrossTablesEditorsAndShowings()
{
    MessageRecorder rec;
    for (int kind : {PDO, Client, Server}) {
        // Every step is run on each editor in turn. The clipboard is shared, so what one editor
        // copies is seen when the next one pastes.
        TRuleEditor *f = open(kind);
        put(grid(kind, 0), 1, valid(kind, 0));
        // Row 1 becomes current, at column 2; the copy buttons work on the current row of the
        // shown table.
        grid(kind, 0)->Set_Current(2, 1);
        QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
        // Do_Copy(table) tells which table the clipboard's row came from; copying from the first
        // table sets only flag 0.
        QVERIFY(f->Do_Copy(0) && !f->Do_Copy(1));
        // Into the other table: refused.
        f->PageControl1->setCurrentIndex(1);
        grid(kind, 1)->Set_Current(2, 3);
        QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
        // Pasting into the other table gives the LT(1502) message and leaves the target row empty.
        QCOMPARE(rec.texts(), QStringList{LT(1502)});
        QCOMPARE(grid(kind, 1)->Cells(1, 3), QString());
        // Into its own table: pasted.
        rec.clear();
        f->PageControl1->setCurrentIndex(0);
        grid(kind, 0)->Set_Current(2, 4);
        QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        // Pasting into row 4 of the table the row came from copies it; column 1 now equals the
        // copied key.
        QCOMPARE(grid(kind, 0)->Cells(1, 4), valid(kind, 0)[1]);
        // A copy from the second table clears the first table's flag.
        f->PageControl1->setCurrentIndex(1);
        QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
        // A copy in the second table moves the flag to table 1 and clears flag 0.
        QVERIFY(!f->Do_Copy(0) && f->Do_Copy(1));
        // Copy once more in the first table, then leave the editor.
        f->PageControl1->setCurrentIndex(0);
        QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
        QTest::mouseClick(f->Btn_Cancel, Qt::LeftButton);
        // Cancel closes without writing a file.
        QVERIFY(!QFile::exists(path(kind)));
        // The next editor, and this one opened again, refuse the row.
        const int next = (kind + 1) % 3;
        TRuleEditor *n = open(next);
        grid(next, 0)->Set_Current(2, 1);
        QTest::mouseClick(n->Btn_PasteRow, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{LT(1502)});
        n->hide();
        rec.clear();
        f = open(kind);
        // Reopening the editor clears its copy flag, so its own earlier copy is refused as well.
        QVERIFY(!f->Do_Copy(0));
        grid(kind, 0)->Set_Current(2, 2);
        QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{LT(1502)});
        rec.clear();
        f->hide();
    }
}

void TestCANopenEditors::rowButtons_data()
{
    QTest::addColumn<int>("kind");
    // The row count of the table, whose last row the buttons must handle.
    QTest::addColumn<int>("last");
    // Text id of the delete confirmation, which is followed by the row number.
    QTest::addColumn<int>("question");
    QTest::newRow("PDO") << int(PDO) << 30 << 2591;
    QTest::newRow("SDO client") << int(Client) << 256 << 2679;
    QTest::newRow("SDO server") << int(Server) << 500 << 2765;
}

void TestCANopenEditors::rowButtons()
{
    QFETCH(int, kind);
    QFETCH(int, last);
    QFETCH(int, question);
    TRuleEditor *f = open(kind);
    f->PageControl1->setCurrentIndex(1);
    TRuleGrid *g = grid(kind, 1);
    // The mnemonic is the last column of every editor's second table, and it marks each row so the
    // moves can be traced.
    const int mnemonic = g->columnCount() - 1;
    for (int r : {1, 2, 3, last - 1, last})
        put(g, r, with(valid(kind, 1), {{mnemonic, QString("m%1").arg(r)}}));
    g->Set_Current(2, 2);
    // The recorder first answers the confirmation with No.
    MessageRecorder rec(Msg_No);
    QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
    // With No, the question naming row 2 is asked and the row stays.
    QCOMPARE(rec.texts(), QStringList{LT(question) + "2"});
    QCOMPARE(g->Cells(mnemonic, 2), QString("m2"));
    rec.setAnswer(Msg_Yes);
    // Yes deletes row 2 and moves the rows below up by one. With last = 30, row 2 then holds m3,
    // row 29 holds m30 and row 30 is empty.
    QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
    QCOMPARE(g->Cells(mnemonic, 2), QString("m3"));
    QCOMPARE(g->Cells(mnemonic, last - 1), QString("m%1").arg(last));
    QCOMPARE(g->Cells(1, last), QString());
    // Insert Row leaves an empty row (no Enable to set).
    QTest::mouseClick(f->Btn_InsRow, Qt::LeftButton);
    QCOMPARE(g->Cells(1, 2), QString());
    QCOMPARE(g->Cells(mnemonic, 3), QString("m3"));
    QCOMPARE(g->Cells(mnemonic, last), QString("m%1").arg(last));
    // On the last row both empty it.
    g->Set_Current(2, last);
    // On the last row, Insert has nowhere to push and only empties it; the row above keeps m29
    // (for last = 30).
    QTest::mouseClick(f->Btn_InsRow, Qt::LeftButton);
    QCOMPARE(g->Cells(mnemonic, last), QString());
    QCOMPARE(g->Cells(mnemonic, last - 1), QString("m%1").arg(last - 1));
    put(g, last, valid(kind, 1));
    // Delete on the last row (the answer is still Yes) empties the cells, while column 0 keeps the
    // row number.
    QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
    QCOMPARE(g->Cells(1, last), QString());
    QCOMPARE(g->Cells(0, last), QString::number(last));
    // The first table is untouched.
    QCOMPARE(grid(kind, 0)->Cells(1, 1), QString());
}

void TestCANopenEditors::surplusRows_data()
{
    QTest::addColumn<int>("kind");
    // More rows than the table holds, so that loading must drop the excess.
    QTest::addColumn<int>("rows");     // rows in the file's first section
    QTest::addColumn<int>("capacity"); // rows of the table
    QTest::newRow("PDO 40") << int(PDO) << 40 << 30;
    QTest::newRow("SDO client 300") << int(Client) << 300 << 256;
    QTest::newRow("SDO server 600") << int(Server) << 600 << 500;
}

void TestCANopenEditors::surplusRows()
{
    QFETCH(int, kind);
    QFETCH(int, rows);
    QFETCH(int, capacity);
    const char *roots[][3] = {{"PDO_CANopen", "Receive_PDO", "Transmit_PDO"},
                              {"SDO_Client_CANopen", "SDO_Read", "SDO_Write"},
                              {"SDO_Server_CANopen", "SDO_Read", "SDO_Write"}};
    // One row template per Kind. Each row is numbered i in a field that passes the checks (the
    // COB-ID, the poll time or the byte-1 address) and in its mnemonic "r<i>".
    const char *row_texts[] = {
            "<row COB-ID=\"%1\" Dimension=\"1\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" "
            "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" TimeOut=\"0\" Mnemonic=\"r%1\"/>",
            "<row Device_ID=\"1\" Index=\"0x2000\" SubIndex=\"0\" NByte=\"1\" Poll_Time=\"%1\" Address_B1=\"0\" "
            "Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"r%1\"/>",
            "<row Index=\"0x2000\" SubIndex=\"0\" NByte=\"1\" Address_B1=\"%1\" Address_B2=\"\" Address_B3=\"\" "
            "Address_B4=\"\" Mnemonic=\"r%1\"/>"};
    // A first section holding all the rows, then an empty second section.
    QByteArray xml = QByteArray("<") + roots[kind][0] + "><" + roots[kind][1] + ">";
    for (int i = 1; i <= rows; ++i)
        xml += QString::fromLatin1(row_texts[kind]).arg(i).toUtf8();
    xml += QByteArray("</") + roots[kind][1] + "><" + roots[kind][2] + "/></" + roots[kind][0] + ">";
    QVERIFY(Write_Test_File(path(kind), xml));
    MessageRecorder rec;
    TRuleEditor *f = open(kind);
    // Loading reports a single notice: the first tab's caption, ": ", and LT(1503) filled with the
    // capacity.
    QCOMPARE(rec.texts(), QStringList{f->PageControl1->tabText(0) + ": " + Fill_Percent_D(LT(1503), {capacity})});
    const int mnemonic = grid(kind, 0)->columnCount() - 1;
    // Rows up to the capacity are loaded, so the last grid row holds r30 for PDO.
    QCOMPARE(grid(kind, 0)->Cells(mnemonic, capacity), QString("r%1").arg(capacity));
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    const QString saved = QString::fromUtf8(Read_Test_File(path(kind)));
    // Saving writes exactly the loaded rows, and none of the dropped ones.
    QCOMPARE(saved.count("<row "), capacity);
    // The closing quote keeps "r31\"" from matching inside a longer mnemonic such as r310.
    QVERIFY(!saved.contains(QString("r%1\"").arg(capacity + 1)));
}

void TestCANopenEditors::incompleteFiles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("reason");
    // Column 1 of row 1 of each table after the failed load; empty means nothing was loaded there.
    QTest::addColumn<QString>("loaded"); // column 1 of row 1 of the first table
    QTest::addColumn<QString>("second"); // column 1 of row 1 of the second table
    // A complete receive row with every attribute.
    const QByteArray rx = "<row COB-ID=\"0x181\" Dimension=\"1\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" "
                          "Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
                          "TimeOut=\"0\" Mnemonic=\"\"/>";
    // A missing second section is reported with LT text 1540 naming it, while the first section's
    // row still loads.
    QTest::newRow("PDO without Transmit_PDO")
            << int(PDO) << "<PDO_CANopen><Receive_PDO>" + rx + "</Receive_PDO></PDO_CANopen>"
            << Format_Lang(1540, {"Transmit_PDO"}) << QString("0x181") << QString();
    // A missing first section stops loading, so the transmit row present in the file is not loaded
    // either.
    QTest::newRow("PDO without Receive_PDO: loading stops")
            << int(PDO) << QByteArray("<PDO_CANopen><Transmit_PDO><row COB-ID=\"1\"/></Transmit_PDO></PDO_CANopen>")
            << Format_Lang(1540, {"Receive_PDO"}) << QString() << QString();
    // Row 2 loses TimeOut and is renamed 0x182. The report names row 2, the section and the
    // attribute, row 1 loads, and row 3 is never reached.
    QTest::newRow("PDO row 2 without TimeOut")
            << int(PDO)
            << "<PDO_CANopen><Receive_PDO>" + rx
                       + QByteArray(rx).replace("TimeOut=\"0\" ", "").replace("0x181", "0x182") + rx
                       + "</Receive_PDO><Transmit_PDO/></PDO_CANopen>"
            << Format_Lang(1541, {2, "Receive_PDO", "TimeOut"}) << QString("0x181") << QString();
    // The write row lacks its first attribute, Device_ID, and nothing is loaded into either table.
    QTest::newRow("SDO client write row without Device_ID")
            << int(Client)
            << QByteArray(
                       "<SDO_Client_CANopen><SDO_Read/><SDO_Write><row Index=\"1\"/></SDO_Write></SDO_Client_CANopen>")
            << Format_Lang(1541, {1, "SDO_Write", "Device_ID"}) << QString() << QString();
    QTest::newRow("SDO server without SDO_Write")
            << int(Server)
            << QByteArray("<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\"/></SDO_Read></SDO_Server_CANopen>")
            << Format_Lang(1540, {"SDO_Write"}) << QString("0x2000") << QString();
    // For a file that is not well-formed, the reason text is left empty and only the path prefix
    // is checked.
    QTest::newRow("SDO server not well-formed")
            << int(Server) << QByteArray("<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\"></SDO_Read>") << QString()
            << QString() << QString();
}

void TestCANopenEditors::incompleteFiles()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, xml);
    QFETCH(QString, reason);
    QFETCH(QString, loaded);
    QFETCH(QString, second);
    QVERIFY(Write_Test_File(path(kind), xml));
    MessageRecorder rec;
    TRuleEditor *f = open(kind);
    QVERIFY(f->isVisible());
    QCOMPARE(rec.texts().size(), 1);
    QCOMPARE(rec.entries().first().kind, MsgKind::Error);
    // Every load error starts with the file's path in native separators.
    const QString prefix = QDir::toNativeSeparators(path(kind)) + ": ";
    if (reason.isEmpty())
        QVERIFY(rec.texts().first().startsWith(prefix));
    else
        QCOMPARE(rec.texts().first(), prefix + reason);
    QCOMPARE(grid(kind, 0)->Cells(1, 1), loaded);
    QCOMPARE(grid(kind, 1)->Cells(1, 1), second);
    // Only the PDO row that lacks TimeOut contains "0x182".
    if (kind == PDO && xml.contains("0x182")) {
        // The cells of the faulty row read before the missing attribute stay.
        QCOMPARE(grid(kind, 0)->Cells(1, 2), QString("0x182"));
        QCOMPARE(grid(kind, 0)->Cells(11, 2), QString());
        QCOMPARE(grid(kind, 0)->Cells(1, 3), QString());
    }
    // The editor stays usable; the file is kept aside before it is replaced.
    for (int t = 0; t < 2; ++t)
        for (int r = 1; r <= 3; ++r)
            grid(kind, t)->Set_Cells(1, r, QString());
    put(grid(kind, 0), 1, valid(kind, 0));
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    // The file that failed to load is kept byte for byte under the ".unreadable" name, and the
    // saved file holds the one new row.
    QCOMPARE(Read_Test_File(path(kind) + ".unreadable"), xml);
    QCOMPARE(QString::fromUtf8(Read_Test_File(path(kind))).count("<row "), 1);
}

void TestCANopenEditors::serverRowWithoutSomeAttributes()
{
    // Row 1 lacks Address_B2 to B4 and Mnemonic. Row 2 uses another element name, other attribute
    // order and an extra attribute; the server reader accepts both without a message.
    const QByteArray xml = "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" "
                           "Address_B1=\"5\"/><other NByte=\"2\" Index=\"0x2001\" Mnemonic=\"m\" Extra=\"e\" "
                           "SubIndex=\"3\" Address_B2=\"6\" Address_B1=\"4\"/></SDO_Read><SDO_Write/>"
                           "</SDO_Server_CANopen><!--SW_VERSION = 1.008-->";
    QVERIFY(Write_Test_File(path(Server), xml));
    MessageRecorder rec;
    TRuleEditor *f = open(Server);
    QCOMPARE(rec.texts(), QStringList());
    QCOMPARE(server_->sga->Cells(4, 1), QString("5"));
    // Missing attributes load as empty cells.
    QCOMPARE(server_->sga->Cells(5, 1), QString());
    QCOMPARE(server_->sga->Cells(8, 1), QString());
    // Another element name, another attribute order, an extra attribute.
    QCOMPARE(server_->sga->Cells(1, 2), QString("0x2001"));
    QCOMPARE(server_->sga->Cells(5, 2), QString("6"));
    QCOMPARE(server_->sga->Cells(8, 2), QString("m"));
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    // A file that loads without error is not copied aside.
    QVERIFY(!QFile::exists(path(Server) + ".unreadable"));
    const QString saved = QString::fromUtf8(Read_Test_File(path(Server)));
    // Saving writes every attribute in a fixed order, with empty values for the ones that were
    // missing, and drops the extra attribute.
    QVERIFY(saved.contains("<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Address_B1=\"5\" Address_B2=\"\" "
                           "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>"));
    QVERIFY(saved.contains("<row Index=\"0x2001\" SubIndex=\"3\" NByte=\"2\" Address_B1=\"4\" Address_B2=\"6\""));
}

void TestCANopenEditors::pdoFileReadBySectionAndEds()
{
    TRuleEditor *f = open(PDO);
    // Dimension 3 with the byte-3 address given as $10; the "junk" in the byte-4 column lies past
    // the Dimension.
    put(pdo_->sga, 1,
        with(valid(PDO, 0), {{1, "0x181"}, {2, "3"}, {3, "7"}, {4, "8"}, {5, "$10"}, {6, "junk"}, {11, "500"}}));
    put(pdo_->sga, 2, with(valid(PDO, 0), {{1, "$202"}, {2, "1"}}));
    put(pdo_->sgb, 1, with(valid(PDO, 1), {{1, "385"}, {12, "Y"}}));
    put(pdo_->sgb, 2,
        with(valid(PDO, 1), {{1, "0x7FF"},
                             {2, "8"},
                             {5, "2"},
                             {6, "3"},
                             {7, "4"},
                             {8, "5"},
                             {9, "6"},
                             {10, "1439"},
                             {11, "0"},
                             {12, ""}}));
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());

    // Read_CANopen fills the global tables from the saved files and returns six counts; n[4] and
    // n[5] are the two PDO counts here.
    quint32 n[6] = {};
    // Clearing first means the tables hold only what is read next.
    Clear_CANopen_Tables();
    Read_CANopen(n[0], n[1], n[2], n[3], n[4], n[5]);
    QCOMPARE(n[4], 2u);
    QCOMPARE(n[5], 2u);
    QCOMPARE(RPDO_Table[0].COB_ID, 0x181u);
    QCOMPARE(RPDO_Table[0].NByte, quint8(3));
    QCOMPARE(RPDO_Table[0].Time, 500u);
    // For PDOs, Position[k] holds byte k + 1: "$10" in column 5 (byte 3) is read as 16.
    QCOMPARE(RPDO_Table[0].Position[2], quint16(16));
    // A cell past the Dimension reads as 0, even with "junk" in it.
    QCOMPARE(RPDO_Table[0].Position[3], quint16(0)); // beyond the dimension
    QCOMPARE(RPDO_Table[0].Mode, CANopen_Mode_Read);
    QCOMPARE(RPDO_Table[1].COB_ID, 0x202u);
    QCOMPARE(TPDO_Table[0].COB_ID, 385u);
    // 100 is valid()'s Send Time. "Y" in On Change gives Write_On_Change, and an empty cell gives
    // plain Write.
    QCOMPARE(TPDO_Table[0].Time, 100u);
    QCOMPARE(TPDO_Table[0].Mode, CANopen_Mode_Write_On_Change);
    QCOMPARE(TPDO_Table[1].Position[7], quint16(1439));
    QCOMPARE(TPDO_Table[1].Mode, CANopen_Mode_Write);

    TEDS_Data eds;
    QString error;
    // The EDS reader takes its PDOs from the saved file: two per direction, with their COB-IDs and
    // dimensions.
    QVERIFY2(Load_EDS_PDO(eds, &error), qPrintable(error));
    QCOMPARE(eds.EDS_Rx_PDO.size(), 2);
    QCOMPARE(eds.EDS_Rx_PDO[1].COB_ID, 0x202);
    QCOMPARE(eds.EDS_Rx_PDO[0].Dim, 3);
    QCOMPARE(eds.EDS_Tx_PDO[1].COB_ID, 0x7FF);
    QCOMPARE(eds.EDS_Tx_PDO[1].Dim, 8);
}

void TestCANopenEditors::sdoClientFileReadBySection()
{
    TRuleEditor *f = open(Client);
    put(client_->sga, 1,
        with(valid(Client, 0),
             {{1, "0x7F"}, {2, "24576"}, {3, "$FF"}, {4, "4"}, {5, "1000"}, {6, "1"}, {7, "2"}, {8, "3"}, {9, "4"}}));
    put(client_->sgb, 1, with(valid(Client, 1), {{2, "0x6000"}, {4, "2"}, {6, "Y"}, {7, "10"}, {8, "11"}, {9, "x"}}));
    put(client_->sgb, 2, with(valid(Client, 1), {{6, "N"}, {5, "250"}}));
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());

    quint32 n[6] = {};
    Clear_CANopen_Tables();
    Read_CANopen(n[0], n[1], n[2], n[3], n[4], n[5]);
    // For the client, n[2] counts read rows and n[3] write rows.
    QCOMPARE(n[2], 1u);
    QCOMPARE(n[3], 2u);
    const CANopen_Entry &r = SDO_Client_Read_Table[0];
    QCOMPARE(r.Device_ID, quint8(127));
    QCOMPARE(r.Index, quint16(0x6000));
    QCOMPARE(r.SubIndex, quint8(255));
    QCOMPARE(r.NByte, quint8(4));
    QCOMPARE(r.Time, 1000u);
    QCOMPARE(r.Position[4], quint16(1));
    QCOMPARE(r.Position[7], quint16(4));
    QCOMPARE(r.Mode, CANopen_Mode_Read);
    const CANopen_Entry &w = SDO_Client_Write_Table[0];
    QCOMPARE(w.Index, quint16(0x6000));
    // On the write table, columns 7 and 8 fill Position[4] and Position[5]. The "x" in column 9
    // lies past N Byte 2 and is read as 0.
    QCOMPARE(w.Position[4], quint16(10));
    QCOMPARE(w.Position[5], quint16(11));
    QCOMPARE(w.Position[6], quint16(0)); // beyond the N Byte
    QCOMPARE(w.Mode, CANopen_Mode_Write_On_Change);
    QCOMPARE(SDO_Client_Write_Table[1].Time, 250u);
    QCOMPARE(SDO_Client_Write_Table[1].Mode, CANopen_Mode_Write);
}

void TestCANopenEditors::sdoServerFileReadBySectionAndEds()
{
    TRuleEditor *f = open(Server);
    // Two read rows of index 0x2001: sub-index 2 with 2 bytes here, and sub-index 1 from 8193
    // (0x2001) on row 2.
    put(server_->sga, 1, with(valid(Server, 0), {{1, "0x2001"}, {2, "2"}, {3, "2"}, {4, "3"}, {5, "4"}, {6, "x"}}));
    put(server_->sga, 2, with(valid(Server, 0), {{1, "8193"}, {2, "1"}}));
    put(server_->sgb, 1,
        with(valid(Server, 1), {{1, "$5FFF"}, {2, "1"}, {3, "4"}, {4, "1"}, {5, "2"}, {6, "3"}, {7, "1439"}}));
    // Also written by the master, of the same size.
    put(server_->sgb, 2, with(valid(Server, 1), {{1, "0x2001"}, {2, "2"}, {3, "2"}, {5, "1"}}));
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());

    quint32 n[6] = {};
    Clear_CANopen_Tables();
    Read_CANopen(n[0], n[1], n[2], n[3], n[4], n[5]);
    // For the server, n[0] counts read rows and n[1] write rows.
    QCOMPARE(n[0], 2u);
    QCOMPARE(n[1], 2u);
    QCOMPARE(SDO_Server_Read_Table[0].Index, quint16(0x2001));
    QCOMPARE(SDO_Server_Read_Table[0].NByte, quint8(2));
    // For SDO entries, Position[4] holds byte 1, so byte 2 from column 5 is in Position[5]; byte 3
    // lies past N Byte 2 and is 0.
    QCOMPARE(SDO_Server_Read_Table[0].Position[5], quint16(4));
    QCOMPARE(SDO_Server_Read_Table[0].Position[6], quint16(0));
    QCOMPARE(SDO_Server_Write_Table[0].Index, quint16(0x5FFF));
    QCOMPARE(SDO_Server_Write_Table[0].Position[7], quint16(1439));
    QCOMPARE(SDO_Server_Write_Table[0].Mode, CANopen_Mode_Write);

    TEDS_Data eds;
    QString error;
    QVERIFY2(Load_EDS_SDO_Server(eds, &error), qPrintable(error));
    // Rows are grouped by index: 0x2001 from both tables and 0x5FFF from the write table make two
    // objects.
    QCOMPARE(eds.EDS_SDO_Objects.size(), 2);
    QCOMPARE(eds.EDS_SDO_Objects[0].Index, quint16(0x2001));
    QCOMPARE(eds.EDS_SDO_Objects[0].Sub_Indexs.size(), 2);
    // Sub-indexes follow row order, so sub-index 2 (2 bytes) comes before sub-index 1.
    QCOMPARE(eds.EDS_SDO_Objects[0].Sub_Indexs[0].Quantity, quint8(2));
    QVERIFY(!eds.EDS_SDO_Objects[0].Sub_Indexs[0].Readonly); // the write table has it too
    QVERIFY(eds.EDS_SDO_Objects[0].Sub_Indexs[1].Readonly);

    // The whole EDS from the editors' files passes the rule check.
    open(PDO);
    put(pdo_->sga, 1, valid(PDO, 0));
    put(pdo_->sgb, 1, valid(PDO, 1));
    QTest::mouseClick(pdo_->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    const QString out = Project_Path + "/out.eds";
    // The writer takes its time from the function it is given, so its output does not depend on
    // the clock.
    TEDS_File_Writer writer([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 30)); });
    QVERIFY2(writer.Write(out, &error), qPrintable(error));
    // Check_EDS_File returns the rules the file breaks, and here the list must be empty.
    QCOMPARE(Check_EDS_File(out), QStringList());
}

void TestCANopenEditors::sdoServerRowsTheEdsCannotDescribe_data()
{
    QTest::addColumn<int>("table");   // of the row the EDS writer refuses
    QTest::addColumn<Cells>("cells"); // of row 1 of that table
    QTest::addColumn<Cells>("read");  // of row 1 of the read table, when the refused row is a write row
    // The hex text of the 32 bytes the image must hold for the row; blanks are only for reading
    // and are stripped before comparing.
    QTest::addColumn<QByteArray>("entry");
    // The writer's error: the file name, then an editor-style message naming the server prefix,
    // row 1 and the reason.
    QTest::addColumn<QString>("refusal");
    const QString S = "SDO_Server_CANopen.xml: ";
    QTest::newRow("subindex 255 read")
            << 0 << Cells{{2, "255"}, {4, "7"}} << Cells()
            << QByteArray("00000000 0020 ff 00 00000000 0000 0000 0000 0000 0700 0000 0000 0000 01 00 0000")
            << S + message(2750, 1, 2770);
    QTest::newRow("subindex 0xFF write, 4 bytes")
            << 1 << Cells{{2, "0xFF"}, {3, "4"}, {4, "1"}, {5, "2"}, {6, "3"}, {7, "1439"}} << Cells()
            << QByteArray("00000000 0020 ff 00 00000000 0000 0000 0000 0000 0100 0200 0300 9f05 04 01 0000")
            << S + message(2750, 1, 2771);
    QTest::newRow("subindex 0 of 2 bytes read")
            << 0 << Cells{{3, "2"}, {5, "1"}} << Cells()
            << QByteArray("00000000 0020 00 00 00000000 0000 0000 0000 0000 0000 0100 0000 0000 02 00 0000")
            << S + message(2750, 1, 2772);
    QTest::newRow("read 2 bytes, written 1 byte")
            << 1 << Cells{{2, "3"}} << Cells{{2, "3"}, {3, "2"}, {5, "1"}}
            << QByteArray("00000000 0020 03 00 00000000 0000 0000 0000 0000 0000 0000 0000 0000 01 01 0000")
            << S + "Error row 1" + LT(2774).arg("0x2000", "0x03").arg(1).arg(2).arg(1);
}

// The editor saves such a row and the image holds it; the EDS writer refuses
// the file, naming the table, the row and the reason, and leaves an older
// EDS as it was.
void TestCANopenEditors::sdoServerRowsTheEdsCannotDescribe()
{
    QFETCH(int, table);
    QFETCH(Cells, cells);
    QFETCH(Cells, read);
    QFETCH(QByteArray, entry);
    QFETCH(QString, refusal);
    TRuleEditor *f = open(Server);
    if (!read.isEmpty())
        put(server_->sga, 1, with(valid(Server, 0), read));
    f->PageControl1->setCurrentIndex(table);
    TRuleGrid *g = grid(Server, table);
    put(g, 1, with(valid(Server, table), cells));
    MessageRecorder rec;
    // The editor saves the row with no message and closes.
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QVERIFY(!f->isVisible());
    QVERIFY(QFile::exists(path(Server)));

    quint32 n[6] = {};
    Clear_CANopen_Tables();
    Read_CANopen(n[0], n[1], n[2], n[3], n[4], n[5]);
    // n[0] and n[1] are the server read and write counts, so table selects the count of the table
    // the row was put in.
    QCOMPARE(n[table], 1u);
    // A zeroed buffer exactly one section long. Save_CANopen_Tables must report the full section
    // size.
    QByteArray bank(int(CANopen_Section_Size), '\0');
    QCOMPARE(Save_CANopen_Tables(0, bank, quint32(bank.size() - 1)), CANopen_Section_Size);
    // The entry of row 1 starts at its table's offset in the section.
    const quint32 at =
            CANopen_Table_Offset(table == 0 ? CANopen_Table::SDO_Server_Read : CANopen_Table::SDO_Server_Write);
    QCOMPARE(bank.mid(at, 32).toHex(), QByteArray(entry).replace(' ', ""));

    const QString out = Project_Path + "/out.eds";
    // Existing content that a refused write must leave as it was.
    QVERIFY(Write_Test_File(out, "older\r\n"));
    TEDS_File_Writer writer([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 30)); });
    QString error;
    // The writer refuses, and its error names the file, the table, the row and the reason.
    QVERIFY(!writer.Write(out, &error));
    QCOMPARE(error, refusal);
    QCOMPARE(Read_Test_File(out), QByteArray("older\r\n"));
    // The filter matches any file name containing ".eds", hidden ones included, so no other file
    // with that text may be left in the project.
    QCOMPARE(QDir(Project_Path).entryList(QDir::Files | QDir::Hidden).filter(".eds"), QStringList{"out.eds"});
}

QTEST_MAIN(TestCANopenEditors)
#include "tst_canopen_editors.moc"
