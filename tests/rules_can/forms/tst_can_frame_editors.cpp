// The CAN frame editors of the CAN edition, driven through their widgets:
// the receive table (CAN_Rec_Frames.xml) and the transmit table
// (CAN_Send_Frames.xml).
#include <QTest>

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "common/lang_texts.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "rules_can/can_section.h"
#include "rules_can/forms/TFReceiveCAN.h"
#include "rules_can/forms/TFTransmitCAN.h"
#include "support/grid_rows.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

using Cells = QMap<int, QString>; // column -> text

// Rows that pass every check.
Cells valid_receive()
{
    // Column map for a receive row: 1 enable, 2 CobID, 3 frame type, 4 dimension, 5 timeout, 6 and
    // 7 bytes 1 and 2 (bytes run through column 13), and 14 mnemonic. A dimension of 2 means only
    // columns 6 and 7 are checked.
    return {{1, "Y"}, {2, "0x181"}, {3, "2.0A (11 bits)"}, {4, "2"}, {5, "0"}, {6, "0"}, {7, "1"}, {14, "rx"}};
}

Cells valid_transmit()
{
    // Column map for a transmit row: 5 OnChange, 6 OnCMD, 7 OnTimer, 8 time, 9 and 10 bytes 1 and
    // 2, and 17 mnemonic. The time is empty, which passes only because the timer flag is N.
    return {{1, "Y"},   {2, "0x201"}, {3, "2.0A (11 bits)"}, {4, "2"}, {5, "Y"}, {6, "N"}, {7, "N"}, {8, ""}, {9, "10"},
            {10, "11"}, {17, "tx"}};
}

// Takes base by value and overrides only the listed columns, so the valid_* templates stay
// untouched between calls.
Cells with(Cells base, const Cells &changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        base[it.key()] = it.value();
    return base;
}

// Writes only the listed columns; every other cell of the row keeps what it held.
void put(TRuleGrid *g, int row, const Cells &cells)
{
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        g->Set_Cells(it.key(), row, it.value());
}

// Builds an expected message from text pieces around the row number, so expectations follow the
// loaded texts; some rows compare the same kind of message as a literal string instead.
QString message(int prefix, int row, int id, const QString &suffix = QString())
{
    return LT(prefix) + QString::number(row) + LT(id) + suffix;
}

} // namespace

// Both editors are built once and reused by every test, so open() must re-trigger loading. init
// resets the globals and the directory that the editors read and write.
class TestCANFrameEditors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layoutAndTexts_data();
    void layoutAndTexts();
    void checks_data();
    void checks();
    void loadDefaults_data();
    void loadDefaults();
    void goldenFiles_data();
    void goldenFiles();
    void reopenAndOkWritesSameBytes();
    void surplusRows();
    void copyPasteAcrossEditorsAndShowings();
    void rowButtonsOnTheLastRow();
    void unreadableFile();
    void sectionReadsWhatTheEditorsSaved();

private:
    TCAN_Frame_Editor *open(bool transmit);
    // Returns the editor's first TRuleGrid child; each editor has a single grid.
    static TRuleGrid *grid(TCAN_Frame_Editor *f) { return f->findChild<TRuleGrid *>(); }
    // Replaced in each init, which destroys the previous test's directory.
    std::unique_ptr<TempProgramDir> dir_;
    std::unique_ptr<TFReceiveCAN> rec_;
    std::unique_ptr<TFTransmitCAN> send_;
};

void TestCANFrameEditors::initTestCase()
{
    Load_Default_Texts();
    rec_ = std::make_unique<TFReceiveCAN>();
    send_ = std::make_unique<TFTransmitCAN>();
}

void TestCANFrameEditors::init()
{
    dir_ = std::make_unique<TempProgramDir>();
    // Each test gets a project under the fresh directory, with both frame files pointing into it;
    // the file does not exist until a save.
    Project_Path = Projects_Path + "/P1";
    QDir().mkpath(Project_Path);
    CAN_Rec_Frames_File = Project_Path + "/CAN_Rec_Frames.xml";
    CAN_Send_Frames_File = Project_Path + "/CAN_Send_Frames.xml";
    Device_Type = 6;
    Enable_Jump_Field_Tables = false;
    // Clearing the clipboard keeps a row copied in one test from being pasted in another.
    Row_Clipboard.clear();
}

void TestCANFrameEditors::cleanup()
{
    rec_->hide();
    send_->hide();
    Load_Default_Texts();
}

TCAN_Frame_Editor *TestCANFrameEditors::open(bool transmit)
{
    // The cast gives both branches of the conditional the same pointer type.
    TCAN_Frame_Editor *f = transmit ? static_cast<TCAN_Frame_Editor *>(send_.get()) : rec_.get();
    // Hiding first makes show() a new showing even if the editor was left open, so it builds and
    // reloads from the current file.
    f->hide();
    f->show();
    return f;
}

void TestCANFrameEditors::layoutAndTexts_data()
{
    QTest::addColumn<bool>("transmit");
    QTest::newRow("receive") << false;
    QTest::newRow("transmit") << true;
}

void TestCANFrameEditors::layoutAndTexts()
{
    QFETCH(bool, transmit);
    {
        // A fresh editor already has its title but is not built until its first showing.
        TFTransmitCAN fresh; // built at its first showing
        QVERIFY(!fresh.Is_Built());
        QCOMPARE(fresh.windowTitle(), QString("Transmit CAN Frames Set Access"));
    }
    TCAN_Frame_Editor *f = open(transmit);
    TRuleGrid *g = f->findChild<TRuleGrid *>(transmit ? "ACG_CAN_Transmit" : "ACG_CAN_Receive");
    QVERIFY(g);
    QCOMPARE(f->size(), QSize(transmit ? 1100 : 1010, 337));
    QCOMPARE(f->windowTitle(),
             transmit ? QString("Transmit CAN Frames Set Access") : QString("Receive CAN Frames Set Access"));
    QCOMPARE(f->findChild<QLabel *>("L_SW_Desc")->text(), f->windowTitle());
    QCOMPARE(f->Btn_OK->toolTip(), transmit ? QString("Confirm and save the Transmit CAN Frames List")
                                            : QString("Confirm and save the Receive CAN Frames List"));
    QCOMPARE(f->Btn_PasteRow->text(), QString("Paste Row"));
    // Row 0 holds headers, followed by 512 data rows.
    QCOMPARE(g->Row_Count(), 513);
    QCOMPARE(g->columnCount(), transmit ? 18 : 15);
    QCOMPARE(f->MAX_Byte, 1440);
    const int byte1 = transmit ? 9 : 6;
    // Every data row numbered and enabled, the rest empty.
    QCOMPARE(g->Cells(0, 512), QString("512"));
    QCOMPARE(g->Cells(1, 512), QString("Y"));
    QCOMPARE(g->Cells(2, 1), QString());
    QCOMPARE(g->Combo_Items(3, 7), (QStringList{"2.0A (11 bits)", "2.0B (29 bits)"}));
    const QStringList bytes = g->Combo_Items(byte1 + 7, 400);
    // "None" plus the values 0 to 1439 gives 1441 items, matching MAX_Byte 1440; column byte1 + 7
    // is Byte8.
    QCOMPARE(bytes.size(), 1441);
    QCOMPARE(bytes.first(), QString("None"));
    QCOMPARE(bytes.at(1), QString("0"));
    QCOMPARE(bytes.last(), QString("1439"));
    QVERIFY(g->Is_Check_Column(1));
    QCOMPARE(g->Is_Check_Column(5), transmit);
    QCOMPARE(g->Is_Check_Column(7), transmit);
    // Column 4 of the receive grid (dimension) and column 8 of the transmit grid (time) are not
    // check columns.
    QVERIFY(!g->Is_Check_Column(transmit ? 8 : 4));
    // Colours and widths.
    QCOMPARE(g->Column_Color(1), QColor(255, 216, 176));
    QCOMPARE(g->Column_Color(3), QColor(224, 250, 254));
    QCOMPARE(g->Column_Color(5), QColor(168, 255, 168));
    QCOMPARE(g->Column_Color(byte1 + 7), QColor(252, 214, 244));
    QCOMPARE(g->Column_Color(byte1 + 8), QColor(Qt::white));
    QCOMPARE(g->Layout_Width(2), 90);
    QCOMPARE(g->Layout_Width(byte1), 48);
    QCOMPARE(g->Layout_Width(byte1 + 8), transmit ? 110 : 185);
    // Headers and hints (the hint over column c is entry c - 1).
    if (transmit) {
        QCOMPARE(g->Cells(6, 0), QString("OnCMD"));
        QCOMPARE(g->Cells(7, 0), QString("OnTimer"));
        QCOMPARE(g->Cells(17, 0), QString("Mnemonic"));
        QCOMPARE(g->Header_Hint(6), QString("Enable or Disable the possibility to send the CAN Frame by Command"));
        QCOMPARE(g->Header_Hint(9), QString("Insert the position of array to place in byte 1 of CAN frame"));
        // The hint lists have one entry fewer than the column counts (17 for 18, 14 for 15), which
        // is why column 0 has an empty hint.
        QCOMPARE(send_->Hint_TransmitCAN().size(), 17);
    } else {
        QCOMPARE(g->Cells(5, 0), QString("TimeOut"));
        QCOMPARE(g->Cells(13, 0), QString("Byte8"));
        QCOMPARE(g->Header_Hint(5), LT(2334));
        QCOMPARE(g->Header_Hint(14), QString("Insert a description of the CAN Frame"));
        QCOMPARE(rec_->Hint_ReceiveCAN().size(), 14);
    }
    QCOMPARE(g->Header_Hint(0), QString());
    // Nothing has been copied in this showing yet.
    QVERIFY(!f->Do_Copy());
}

void TestCANFrameEditors::checks_data()
{
    QTest::addColumn<bool>("transmit");
    // Rows 1 to row - 1 get valid frames, so any error must name the tested row.
    QTest::addColumn<int>("row"); // rows above it hold valid frames
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QString>("expected"); // empty: passes

    const Cells none;
    QTest::newRow("valid") << false << 1 << none << QString();
    QTest::newRow("11 bits 0x7FF") << false << 1 << Cells{{2, "0x7FF"}} << QString();
    QTest::newRow("11 bits 2048") << false << 1 << Cells{{2, "2048"}}
                                  << QString("Error row 1!! CobID must be between 0 and 2047");
    QTest::newRow("29 bits 0x1FFFFFFF") << false << 1 << Cells{{2, "0x1FFFFFFF"}, {3, "2.0B (29 bits)"}} << QString();
    QTest::newRow("29 bits 0x20000000") << false << 1 << Cells{{2, "0x20000000"}, {3, "2.0B (29 bits)"}}
                                        << message(2344, 1, 2346);
    // An empty frame type falls back to the 29-bit range, and "$" is accepted as a hex prefix.
    QTest::newRow("empty type takes 29 bits") << false << 1 << Cells{{2, "$1FFFFFFF"}, {3, ""}} << QString();
    QTest::newRow("empty type 0x20000000") << false << 2 << Cells{{2, "0x20000000"}, {3, ""}} << message(2344, 2, 2346);
    // The type is trimmed before it is compared, so the 11-bit limit still applies and 2048 fails.
    QTest::newRow("type trimmed") << false << 1 << Cells{{2, "2048"}, {3, " 2.0A (11 bits) "}}
                                  << message(2344, 1, 2345);
    // A leading blank in the CobID is accepted, but a trailing one is rejected.
    QTest::newRow("leading blank") << false << 1 << Cells{{2, " 0x181"}} << QString();
    QTest::newRow("trailing blank") << false << 1 << Cells{{2, "0x181 "}} << message(2344, 1, 2345);
    QTest::newRow("CobID X prefix") << false << 1 << Cells{{2, "X181"}} << QString();
    // The dimension error is reported although byte 1 is also out of range, so the dimension is
    // checked before the bytes.
    QTest::newRow("dimension 0 before the bytes")
            << false << 1 << Cells{{4, "0"}, {6, "9999"}} << QString("Error row 1!! Dimension must be between 1 and 8");
    QTest::newRow("dimension 9") << false << 1 << Cells{{4, "9"}, {6, "9999"}} << message(2344, 1, 2347);
    // With dimension 2 only bytes 1 and 2 are checked, so 9999 in byte 3 passes; dimension 3 in
    // the next row makes the same value fail.
    QTest::newRow("byte beyond the dimension")
            << false << 1 << Cells{{4, "2"}, {6, "5"}, {7, "None"}, {8, "9999"}} << QString();
    QTest::newRow("byte 3 within the dimension") << false << 1 << Cells{{4, "3"}, {6, "5"}, {7, "None"}, {8, "9999"}}
                                                 << QString("Error row 1!! Byte3 must be between 0 and 1439 or None");
    QTest::newRow("byte 1439") << false << 1 << Cells{{6, "1439"}} << QString();
    QTest::newRow("byte 1440") << false << 1 << Cells{{6, "1440"}} << message(2344, 1, 2349, "1439" + LT(2350));
    // Both an empty byte and " None " after trimming count as unused.
    QTest::newRow("byte empty or None passes") << false << 1 << Cells{{4, "8"}, {6, ""}, {7, " None "}} << QString();
    QTest::newRow("byte 8") << false << 1 << Cells{{4, "8"}, {13, "abc"}} << message(2344, 1, 2357, "1439 or None");
    // An empty receive timeout always fails, unlike the transmit time, which may be empty while
    // the timer is off.
    QTest::newRow("timeout empty") << false << 1 << Cells{{5, ""}} << message(2344, 1, 2348);
    // The timeout limit of 100000000 is inclusive.
    QTest::newRow("timeout 100000000") << false << 1 << Cells{{5, "100000000"}} << QString();
    QTest::newRow("timeout 100000001") << false << 1 << Cells{{5, "100000001"}}
                                       << QString("Error row 1!! TimeOut must be between 0 and 100000000 milliseconds");
    // A disabled row is skipped entirely; " y " counts as enabled after trimming, regardless of
    // case.
    QTest::newRow("disabled row is not checked") << false << 1 << Cells{{1, "N"}, {2, "abc"}} << QString();
    QTest::newRow("enable y checked") << false << 3 << Cells{{1, " y "}, {2, "abc"}} << message(2344, 3, 2345);

    QTest::newRow("transmit valid") << true << 1 << none << QString();
    QTest::newRow("transmit timer with empty time")
            << true << 1 << Cells{{7, "Y"}, {8, ""}}
            << QString("Error row 1!! Time must be between 0 and 100000000 milliseconds");
    // The timer flag is trimmed and case-insensitive here, so " y" demands a valid time.
    QTest::newRow("transmit timer y trimmed")
            << true << 2 << Cells{{7, " y"}, {8, "100000001"}} << message(2447, 2, 2451);
    QTest::newRow("transmit timer with 0") << true << 1 << Cells{{7, "Y"}, {8, "0"}} << QString();
    QTest::newRow("transmit no timer, time empty") << true << 1 << Cells{{7, "N"}, {8, ""}} << QString();
    QTest::newRow("transmit 2048") << true << 1 << Cells{{2, "2048"}} << message(2447, 1, 2448);
    QTest::newRow("transmit 29 bits") << true << 1 << Cells{{2, "0x20000000"}, {3, "2.0B (29 bits)"}}
                                      << message(2447, 1, 2449);
    QTest::newRow("transmit dimension 9") << true << 1 << Cells{{4, "9"}} << message(2447, 1, 2450);
    QTest::newRow("transmit byte 2") << true << 2 << Cells{{10, "1440"}} << message(2447, 2, 2454, "1439 or None");
    // The OnChange and OnCMD flags and the mnemonic are not validated.
    QTest::newRow("transmit flags not checked") << true << 1 << Cells{{5, "?"}, {6, "?"}, {17, ""}} << QString();
}

void TestCANFrameEditors::checks()
{
    QFETCH(bool, transmit);
    QFETCH(int, row);
    QFETCH(Cells, cells);
    QFETCH(QString, expected);
    TCAN_Frame_Editor *f = open(transmit);
    const Cells valid = transmit ? valid_transmit() : valid_receive();
    for (int r = 1; r < row; ++r)
        put(grid(f), r, valid);
    put(grid(f), row, with(valid, cells));
    // Collects the messages raised by the click so that their text and kind can be compared.
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    const QString path = transmit ? CAN_Send_Frames_File : CAN_Rec_Frames_File;
    // A pass closes the editor and writes the file; a failure raises exactly one error, keeps the
    // editor open and writes nothing.
    if (expected.isEmpty()) {
        QCOMPARE(rec.texts(), QStringList());
        QVERIFY(!f->isVisible());
        QVERIFY(QFile::exists(path));
    } else {
        QCOMPARE(rec.texts(), QStringList{expected});
        QCOMPARE(rec.entries().first().kind, MsgKind::Error);
        QVERIFY(f->isVisible());
        QVERIFY(!QFile::exists(path));
    }
}

void TestCANFrameEditors::loadDefaults_data()
{
    QTest::addColumn<bool>("transmit");
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<Cells>("expected");
    // Missing attributes take defaults: Enable becomes Y and TimeOut becomes 0, while the others
    // stay empty.
    QTest::newRow("receive bare row") << false << QByteArray("<row COBID=\"5\"/>")
                                      << Cells{{1, "Y"}, {2, "5"}, {3, ""},  {4, ""},
                                               {5, "0"}, {6, ""},  {13, ""}, {14, ""}};
    // Attributes that are present are loaded verbatim, including blanks, an unknown type, empty
    // values and out-of-range bytes.
    QTest::newRow("receive values as they stand")
            << false
            << QByteArray("<row Enable=\"\" COBID=\" 5 \" CAN_Type=\"x\" Dim=\"3\" TimeOut=\"\" Byte2=\"9999\"/>")
            << Cells{{1, ""}, {2, " 5 "}, {3, "x"}, {4, "3"}, {5, ""}, {7, "9999"}};
    // The transmit defaults are type 2.0A, OnChange Y, OnCMD N and OnTimer N, with the time left
    // empty.
    QTest::newRow("transmit without flags and time")
            << true << QByteArray("<row COBID=\"5\" Dim=\"1\"/>")
            << Cells{{1, "Y"}, {3, "2.0A (11 bits)"}, {5, "Y"}, {6, "N"}, {7, "N"}, {8, ""}, {9, ""}, {17, ""}};
    // Only an exact "Y" timer without a Time attribute fills in 0; "y" leaves the time empty.
    QTest::newRow("transmit timer without time")
            << true << QByteArray("<row COBID=\"5\" OnTimer=\"Y\"/>") << Cells{{5, "Y"}, {6, "N"}, {7, "Y"}, {8, "0"}};
    QTest::newRow("transmit timer y without time")
            << true << QByteArray("<row COBID=\"5\" OnTimer=\"y\"/>") << Cells{{7, "y"}, {8, ""}};
    // Attributes present with empty values stay empty, while the missing OnCMD still defaults to
    // N.
    QTest::newRow("transmit empty attributes stay empty")
            << true << QByteArray("<row COBID=\"5\" CAN_Type=\"\" OnChange=\"\" OnTimer=\"Y\" Time=\"\"/>")
            << Cells{{3, ""}, {5, ""}, {6, "N"}, {8, ""}};
}

void TestCANFrameEditors::loadDefaults()
{
    QFETCH(bool, transmit);
    QFETCH(QByteArray, row);
    QFETCH(Cells, expected);
    const QByteArray root = transmit ? "Transmit_Frames" : "Receive_Frames";
    QVERIFY(Write_Test_File(transmit ? CAN_Send_Frames_File : CAN_Rec_Frames_File,
                            "<" + root + ">" + row + "</" + root + "><!--SW_VERSION = 1.004-->"));
    MessageRecorder rec;
    TCAN_Frame_Editor *f = open(transmit);
    QCOMPARE(rec.texts(), QStringList());
    TRuleGrid *g = grid(f);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(g->Cells(it.key(), 1), it.value());
    // Rows the file does not reach keep the reset.
    QCOMPARE(g->Cells(1, 2), QString("Y"));
    // Column 5 is OnChange for transmit and CobID for receive; both are empty on a reset row.
    QCOMPARE(g->Cells(transmit ? 5 : 2, 2), QString());
}

void TestCANFrameEditors::goldenFiles_data()
{
    QTest::addColumn<bool>("transmit");
    QTest::newRow("receive") << false;
    QTest::newRow("transmit") << true;
}

void TestCANFrameEditors::goldenFiles()
{
    QFETCH(bool, transmit);
    TCAN_Frame_Editor *f = open(transmit);
    TRuleGrid *g = grid(f);
    if (transmit) {
        // The rows cover 29-bit CobIDs with the "$" prefix, "None" and out-of-range bytes beyond
        // the dimension, a mnemonic with markup, and a disabled row with an invalid CobID.
        put(g, 1, valid_transmit());
        put(g, 2,
            with(valid_transmit(), {{2, "$1ABCDEF"},
                                    {3, "2.0B (29 bits)"},
                                    {4, "1"},
                                    {5, "N"},
                                    {6, "Y"},
                                    {7, "Y"},
                                    {8, "250"},
                                    {10, "9999"},
                                    {17, "Pump <2> & \"3\""}}));
        put(g, 3, with(valid_transmit(), {{1, "N"}, {2, "abc"}, {5, ""}, {6, ""}, {7, ""}}));
    } else {
        put(g, 1, valid_receive());
        put(g, 2,
            with(valid_receive(),
                 {{2, "385"}, {3, "2.0B (29 bits)"}, {5, "500"}, {7, "None"}, {8, "9999"}, {14, "Pump <2> & \"3\""}}));
        put(g, 3, with(valid_receive(), {{1, "N"}, {2, "abc"}, {3, ""}}));
    }
    // A blank key ends the table: a filled row 5 below it is refused, not
    // lost; emptied, it is neither checked nor written.
    put(g, 4, with(transmit ? valid_transmit() : valid_receive(), {{2, "  "}}));
    // Its CobID is out of range for both frame types, so the first OK is refused with a single
    // message.
    put(g, 5, with(transmit ? valid_transmit() : valid_receive(), {{2, "99999999999"}}));
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts().size(), 1);
    QVERIFY(f->isVisible());
    // Once row 5 is emptied, the second OK saves, and the file must equal the golden copy stored
    // beside this source.
    Clear_Grid_Row(g, 5);
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    const QString name = transmit ? "CAN_Send_Frames.xml" : "CAN_Rec_Frames.xml";
    QCOMPARE(QString::fromUtf8(Read_Test_File(Project_Path + "/" + name)), QString::fromUtf8(Golden_File(__FILE__, name)));
}

void TestCANFrameEditors::reopenAndOkWritesSameBytes()
{
    for (bool transmit : {false, true}) {
        const QString name = transmit ? "CAN_Send_Frames.xml" : "CAN_Rec_Frames.xml";
        // The golden files come from goldenFiles; loading one and saving it unchanged must
        // reproduce it byte for byte.
        const QByteArray bytes = Golden_File(__FILE__, name);
        QVERIFY(!bytes.isEmpty());
        QVERIFY(Write_Test_File(Project_Path + "/" + name, bytes));
        TCAN_Frame_Editor *f = open(transmit);
        // Markup in the mnemonic is unescaped in the grid.
        QCOMPARE(grid(f)->Cells(transmit ? 17 : 14, 2), QString("Pump <2> & \"3\""));
        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(Read_Test_File(Project_Path + "/" + name), bytes);
    }
}

void TestCANFrameEditors::surplusRows()
{
    // The file has 600 rows, 88 more than the grid holds.
    QByteArray xml = "<Receive_Frames>";
    for (int i = 1; i <= 600; ++i)
        xml += QString("<row Enable=\"Y\" COBID=\"%1\" CAN_Type=\"2.0A (11 bits)\" Dim=\"1\" TimeOut=\"0\" "
                       "Byte1=\"0\" Byte2=\"\" Byte3=\"\" Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" "
                       "Mnemonic=\"r%1\"/>")
                       .arg(i)
                       .toUtf8();
    xml += "</Receive_Frames>";
    QVERIFY(Write_Test_File(CAN_Rec_Frames_File, xml));
    MessageRecorder rec;
    TCAN_Frame_Editor *f = open(false);
    // Loading warns once with the row limit 512 filled in and keeps rows 1 to 512.
    QCOMPARE(rec.texts(), QStringList{Fill_Percent_D(LT(1503), {512})});
    QCOMPARE(rec.entries().first().kind, MsgKind::Warning);
    QCOMPARE(grid(f)->Cells(14, 512), QString("r512"));
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    const QString saved = QString::fromUtf8(Read_Test_File(CAN_Rec_Frames_File));
    // Saving writes only the 512 kept rows; r513 onward are gone.
    QCOMPARE(saved.count("<row "), 512);
    QVERIFY(saved.contains("Mnemonic=\"r512\""));
    QVERIFY(!saved.contains("r513"));
}

void TestCANFrameEditors::copyPasteAcrossEditorsAndShowings()
{
    TCAN_Frame_Editor *f = open(false);
    put(grid(f), 1, valid_receive());
    // Copy and paste act on the row of the current cell.
    grid(f)->Set_Current(2, 1);
    QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
    QVERIFY(f->Do_Copy());
    MessageRecorder rec;
    grid(f)->Set_Current(2, 3);
    QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QCOMPARE(grid(f)->Cells(14, 3), QString("rx"));
    QTest::mouseClick(f->Btn_Cancel, Qt::LeftButton);
    // Cancel closes the editor without saving.
    QVERIFY(!QFile::exists(CAN_Rec_Frames_File)); // Cancel writes nothing

    // The transmit editor refuses the receive row.
    TCAN_Frame_Editor *t = open(true);
    // The copy flag belongs to each editor, so the transmit editor reports nothing copied and
    // refuses to paste the receive row.
    QVERIFY(!t->Do_Copy());
    grid(t)->Set_Current(2, 1);
    QTest::mouseClick(t->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{"Error!!! Copy a valid row before Paste it"});
    QCOMPARE(grid(t)->Cells(2, 1), QString());
    t->hide();

    // So does the receive editor after it is opened again.
    rec.clear();
    f = open(false);
    // Even the receive editor loses its copy once it is shown again, so the paste fails with its
    // own message.
    QVERIFY(!f->Do_Copy());
    grid(f)->Set_Current(2, 2);
    QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{LT(1502)});
}

void TestCANFrameEditors::rowButtonsOnTheLastRow()
{
    TCAN_Frame_Editor *f = open(true);
    TRuleGrid *g = grid(f);
    put(g, 511, with(valid_transmit(), {{17, "a"}}));
    put(g, 512, with(valid_transmit(), {{17, "b"}}));
    g->Set_Current(2, 512);
    // Inserting at row 512 pushes the old row 512 off the end; the new row comes up enabled and
    // empty, and row 511 stays as it was.
    QTest::mouseClick(f->Btn_InsRow, Qt::LeftButton);
    QCOMPARE(g->Cells(1, 512), QString("Y"));
    QCOMPARE(g->Cells(17, 512), QString());
    QCOMPARE(g->Cells(17, 511), QString("a"));
    put(g, 512, with(valid_transmit(), {{17, "b"}}));
    // Constructed with Msg_Yes so that the delete confirmation is answered and the delete goes
    // ahead.
    MessageRecorder rec(Msg_Yes);
    QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{"Are you sure to delete the Row number 512"});
    // Deleting the last row clears every cell but the row number.
    QCOMPARE(g->Cells(1, 512), QString()); // Enable included
    QCOMPARE(g->Cells(2, 512), QString());
    QCOMPARE(g->Cells(0, 512), QString("512"));
    // Delete on row 511 moves 512 up.
    put(g, 512, with(valid_transmit(), {{17, "c"}}));
    g->Set_Current(2, 511);
    QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
    QCOMPARE(g->Cells(17, 511), QString("c"));
}

void TestCANFrameEditors::unreadableFile()
{
    // The row element is never closed, so the file cannot be parsed.
    const QByteArray broken = "<Transmit_Frames><row COBID=\"1\"></Transmit_Frames>";
    QVERIFY(Write_Test_File(CAN_Send_Frames_File, broken));
    MessageRecorder rec;
    TCAN_Frame_Editor *f = open(true);
    QCOMPARE(rec.texts().size(), 1);
    // A single message names the file by its native path.
    QVERIFY(rec.texts().first().startsWith(QDir::toNativeSeparators(CAN_Send_Frames_File) + ": "));
    QVERIFY(f->isVisible());
    // The editor still opens on a reset grid, with full byte lists.
    QCOMPARE(grid(f)->Cells(1, 1), QString("Y"));
    QCOMPARE(grid(f)->Cells(9, 1), QString());
    QCOMPARE(grid(f)->Combo_Items(9, 1).size(), 1441);
    rec.clear();
    put(grid(f), 1, valid_transmit());
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    // Saving keeps the broken bytes in a ".unreadable" copy beside the new file.
    QCOMPARE(Read_Test_File(CAN_Send_Frames_File + ".unreadable"), broken);
}

// Both editors save; then the section reads both files and turns each enabled row into a
// CAN_Frames entry, receive rows first.
void TestCANFrameEditors::sectionReadsWhatTheEditorsSaved()
{
    TCAN_Frame_Editor *f = open(false);
    put(grid(f), 1, with(valid_receive(), {{2, "0x181"}, {5, "500"}, {6, "5"}, {7, "None"}}));
    put(grid(f), 2, with(valid_receive(), {{1, "N"}, {2, "0x182"}}));
    put(grid(f), 3, with(valid_receive(), {{2, "$1ABCDEF"}, {3, "2.0B (29 bits)"}, {4, "1"}, {6, "1439"}}));
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    f = open(true);
    put(grid(f), 1,
        with(valid_transmit(), {{2, "X201"}, {5, "Y"}, {6, "N"}, {7, "Y"}, {8, "100"}, {9, "7"}, {10, "None"}}));
    put(grid(f), 2, with(valid_transmit(), {{2, "0x202"}, {5, "N"}, {6, "Y"}, {7, "N"}, {8, "300"}, {4, "1"}}));
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());

    Clear_CAN_Frames();
    // Four frames: receive rows 1 and 3 (row 2 is disabled) and transmit rows 1 and 2.
    QCOMPARE(Read_CAN_Frames(), 4);
    // Builds an expected position array; every slot not listed stays 0xFFFF.
    const auto positions = [](std::initializer_list<int> used) {
        std::array<quint16, 8> p;
        p.fill(0xFFFF);
        int k = 0;
        for (int v : used)
            p[size_t(k++)] = quint16(v);
        return p;
    };
    QCOMPARE(CAN_Frames[0].COBID, 0x181u);
    QCOMPARE(CAN_Frames[0].TimeOut, 500u);
    QCOMPARE(CAN_Frames[0].Dim, quint8(2));
    QCOMPARE(CAN_Frames[0].Flags, quint8(0));
    // Dimension 2 gives byte 1 = 5, and byte 2 "None" becomes 0xFFFF, like the unused slots.
    QVERIFY(CAN_Frames[0].Position == positions({5, 0xFFFF}));
    QCOMPARE(CAN_Frames[1].COBID, 0x1ABCDEFu | CAN_COBID_29_Bit); // the disabled row is left out
    QVERIFY(CAN_Frames[1].Position == positions({1439}));
    // "X201" is read as hex 0x201.
    QCOMPARE(CAN_Frames[2].COBID, 0x201u);
    // Transmit rows carry CAN_Flag_Transmit plus one flag per Y among OnChange, OnCMD and OnTimer;
    // row 1 sets OnChange and OnTimer.
    QCOMPARE(CAN_Frames[2].Flags, quint8(CAN_Flag_Transmit | CAN_Flag_On_Change | CAN_Flag_On_Timer));
    QCOMPARE(CAN_Frames[2].Time, 100u);
    QVERIFY(CAN_Frames[2].Position == positions({7, 0xFFFF}));
    QCOMPARE(CAN_Frames[3].Flags, quint8(CAN_Flag_Transmit | CAN_Flag_On_CMD));
    QCOMPARE(CAN_Frames[3].Time, 300u);
    // Row 2 has dimension 1, so only its byte 1 value of 10 from the template is kept.
    QVERIFY(CAN_Frames[3].Position == positions({10}));
}

// Uses a full application because the editors are widgets that are shown and clicked.
QTEST_MAIN(TestCANFrameEditors)
#include "tst_can_frame_editors.moc"
