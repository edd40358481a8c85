/*
 * Drives the four frame editor forms (J1939 and NMEA 2000, receive and transmit) as a user would.
 * It fills their grids, clicks the buttons and checks the messages shown, the visibility
 * afterwards and the XML files written under a fresh project folder. The four forms are built once
 * and reused; each test reopens one with open(). Opening hides and then shows the form, so the
 * form loads its file again. The OK click is made through ok(), which records the messages the
 * form shows. Data-driven tests pair a form index with grid rows and the expected single message,
 * if any.
 */
#include <QTest>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "common/lang_texts.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "rules_can/forms/TFReceiveJ1939.h"
#include "rules_can/forms/TFReceiveNMEA.h"
#include "rules_can/forms/TFTransmitJ1939.h"
#include "rules_can/forms/TFTransmitNMEA.h"
#include "support/grid_rows.h"
#include "support/test_env.h"
#include "support/test_files.h"

#include <memory>

namespace {

using Rows = QList<QStringList>;

// Values 0 to 3 are the indices used by form(), file() and the loop in cleanup(), so their order
// must match both.
enum Form { J1939_Rx, J1939_Tx, NMEA_Rx, NMEA_Tx };

// Puts the texts of rows 1.. into columns 1.. of the grid.
void put(TRuleGrid *g, const Rows &rows)
{
    // Text row r and column c go to grid row r + 1 and column c + 1. Row 0 holds the headers and
    // column 0 the row numbers.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            g->Set_Cells(c + 1, r + 1, rows[r][c]);
}

// Reads the data columns 1 to columnCount() - 1 of one grid row, the same columns put() writes, so
// the two can be compared directly.
QStringList row_of(TRuleGrid *g, int row)
{
    QStringList out;
    for (int c = 1; c < g->columnCount(); ++c)
        out << g->Cells(c, row);
    return out;
}

// Builds n copies of one row. The budget cases rely on this, for example 180 whole J1939 frames at
// 8 bytes each reach exactly 1440.
Rows times(int n, const QStringList &row)
{
    Rows out;
    for (int i = 0; i < n; ++i)
        out << row;
    return out;
}

// DP, PGN, SA, TP, Start, N Byte, Cancel, On Request, Time, Mnemonic
const QStringList Rx_Single = {"0", "0xFEF1", "0", "N", "", "", "N", "N", "1000", ""};
// J1939 receive row for PGN 65262 whose TP, Start Byte and N Byte cells vary, to exercise the
// single-frame and transport byte rules.
QStringList rx_part(const QString &tp, const QString &start, const QString &n)
{
    return {"0", "65262", "0", tp, start, n, "N", "N", "1000", ""};
}
// J1939 receive row for PGN 61444 with only On Request and its time varying, for the request
// period limits.
QStringList rx_request(const QString &on, const QString &time)
{
    return {"0", "61444", "0", "N", "", "", "N", on, time, ""};
}
// Priority, DP, PGN, SA, N Bytes, Request, Data Change, On Timer, Send Timer, Mnemonic
QStringList tx(const QString &pri, const QString &pgn, const QString &sa, const QString &n,
               const QString &timer = "N", const QString &time = "")
{
    // Data Page, Request and Data Change are fixed. Only the On Timer flag and its time are
    // optional, and they default to no timer with an empty time.
    return {pri, "0", pgn, sa, n, "N", "N", timer, time, ""};
}
// PGN, SA, TP, FP, Start, N Byte, Cancel, Mnemonic
QStringList nrx(const QString &tp, const QString &fp, const QString &start, const QString &n)
{
    // NMEA receive row for PGN 127250 from source 1 whose transport and fast packet flags and byte
    // range vary.
    return {"127250", "1", tp, fp, start, n, "N", ""};
}
// Priority, PGN, SA, FP, Num Byte, Request, Data Change, On Timer, Send Timer, Mnemonic
QStringList ntx(const QString &sa, const QString &fp, const QString &n, const QString &timer = "N",
                const QString &time = "")
{
    // NMEA transmit row with priority 2 and PGN 130306 whose source, fast packet flag, byte count
    // and timer vary.
    return {"2", "130306", sa, fp, n, "N", "N", timer, time, ""};
}

// Builds an expected message as the text with id `id`, the row number and then the text with id
// `text`, plus an optional suffix such as the byte limit.
QString row_error(int id, int row, int text, const QString &suffix = QString())
{
    return LT(id) + QString::number(row) + LT(text) + suffix;
}

} // namespace

// Qt Test slots run in declaration order. initTestCase() runs once, init() and cleanup() run
// around every test, and the _data slots feed the matching test one row at a time.
class TestPGNEditors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layoutAndTexts_data();
    void layoutAndTexts();
    void checks_data();
    void checks();
    void emptyPgnEndsTable();
    void loadDefaults();
    void legacyTransmitRows();
    void goldenFiles_data();
    void goldenFiles();
    void copyFlagAcrossForms();

private:
    TPGN_Frame_Editor *form(int which) const;
    TPGN_Frame_Editor *open(int which);
    QString file(int which) const;
    // Clicks OK; the messages shown.
    QStringList ok(TPGN_Frame_Editor *f);

    // Replaced in every init(), so each test starts from its own program folder.
    std::unique_ptr<TempProgramDir> dir_;
    // The four forms live for the whole run. Tests reach them through form() as the common
    // TPGN_Frame_Editor base.
    std::unique_ptr<TFReceiveJ1939> rx_j_;
    std::unique_ptr<TFTransmitJ1939> tx_j_;
    std::unique_ptr<TFReceiveNMEA> rx_n_;
    std::unique_ptr<TFTransmitNMEA> tx_n_;
};

// The default texts are loaded before any form is built, so captions, hints and messages come out
// in the language the expected strings use.
void TestPGNEditors::initTestCase()
{
    Load_Default_Texts();
    rx_j_ = std::make_unique<TFReceiveJ1939>();
    tx_j_ = std::make_unique<TFTransmitJ1939>();
    rx_n_ = std::make_unique<TFReceiveNMEA>();
    tx_n_ = std::make_unique<TFTransmitNMEA>();
}

// Each test gets a new program folder, a project folder "P" under Projects_Path and the four frame
// file paths inside it. A file is then absent until a form writes it. Clearing the shared row
// clipboard keeps a copy from one test out of the next.
void TestPGNEditors::init()
{
    dir_ = std::make_unique<TempProgramDir>();
    Project_Path = Projects_Path + "/P";
    QDir().mkpath(Project_Path);
    J1939_Rec_Frames_File = Project_Path + "/J1939_Rec_Frames.xml";
    J1939_Send_Frames_File = Project_Path + "/J1939_Send_Frames.xml";
    NMEA_Rec_Frames_File = Project_Path + "/NMEA_Rec_Frames.xml";
    NMEA_Send_Frames_File = Project_Path + "/NMEA_Send_Frames.xml";
    Row_Clipboard.clear();
}

// Hides all four forms, so the next open() of any form is a fresh showing.
void TestPGNEditors::cleanup()
{
    for (int i = 0; i < 4; ++i)
        form(i)->hide();
}

// Maps a Form value to its editor. The default branch serves NMEA_Tx.
TPGN_Frame_Editor *TestPGNEditors::form(int which) const
{
    switch (which) {
    case J1939_Rx:
        return rx_j_.get();
    case J1939_Tx:
        return tx_j_.get();
    case NMEA_Rx:
        return rx_n_.get();
    default:
        return tx_n_.get();
    }
}

// Holds pointers rather than copies, so it returns the paths init() set for the current test.
QString TestPGNEditors::file(int which) const
{
    const QString *files[] = {&J1939_Rec_Frames_File, &J1939_Send_Frames_File, &NMEA_Rec_Frames_File,
                              &NMEA_Send_Frames_File};
    return *files[which];
}

// show() does nothing on a form that is already visible. Hiding first makes every call a new
// showing, which reloads the form's file and resets its per-showing state, as goldenFiles() and
// copyFlagAcrossForms() rely on.
TPGN_Frame_Editor *TestPGNEditors::open(int which)
{
    TPGN_Frame_Editor *f = form(which);
    f->hide();
    f->show();
    return f;
}

// The recorder captures the texts of messages shown while it is alive, which covers the whole
// synchronous click on OK.
QStringList TestPGNEditors::ok(TPGN_Frame_Editor *f)
{
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    return rec.texts();
}

// Each row gives the form, its window size, the number of data rows, the column count including
// the number column, the byte budget (Max_Bytes), the caption, the last header and the first
// column hint.
void TestPGNEditors::layoutAndTexts_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("budget");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("lastHeader");
    QTest::addColumn<QString>("firstHint");
    // Only J1939 receive has a 1440 byte budget; the other three have 512. The NMEA tables have 62
    // rows instead of 512.
    QTest::newRow("J1939 receive") << int(J1939_Rx) << QSize(876, 337) << 512 << 11 << 1440
                                   << "Receive J1939 Frames" << "Mnemonic"
                                   << "Select the Data Page of J1939 Frame, 0 or 1";
    QTest::newRow("J1939 transmit") << int(J1939_Tx) << QSize(800, 337) << 512 << 11 << 512
                                    << "Transmit J1939 Frames" << "Mnemonic"
                                    << "Select the Priority of J1939 Frame, from 0 to 7";
    QTest::newRow("NMEA 2000 receive") << int(NMEA_Rx) << QSize(810, 337) << 62 << 9 << 512
                                       << "Receive NMEA 2000 Frames" << "Mnemonic"
                                       << "Insert the PGN of NMEA 2000 Frame";
    QTest::newRow("NMEA 2000 transmit") << int(NMEA_Tx) << QSize(810, 337) << 62 << 11 << 512
                                        << "Transmit NMEA 2000 Frames" << "Mnemonic"
                                        << "Insert the Priority of NMEA 2000 Frame";
}

// Checks a freshly opened, empty form: geometry, texts, grid shape and combo items. It then checks
// that OK on the empty table closes the form and writes only the root element and the version
// comment.
void TestPGNEditors::layoutAndTexts()
{
    QFETCH(int, which);
    QFETCH(QSize, size);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, budget);
    QFETCH(QString, caption);
    QFETCH(QString, lastHeader);
    QFETCH(QString, firstHint);
    TPGN_Frame_Editor *f = open(which);
    QCOMPARE(f->size(), size);
    QCOMPARE(f->windowTitle(), caption);
    QCOMPARE(f->L_SW_Desc->text(), caption);
    QCOMPARE(f->Btn_PasteRow->text(), QString("Paste Row"));
    QCOMPARE(f->Max_Bytes, budget);
    TRuleGrid *g = f->findChild<TRuleGrid *>("sga");
    QVERIFY(g);
    // Row_Count() includes the header row, hence rows + 1.
    QCOMPARE(g->Row_Count(), rows + 1);
    QCOMPARE(g->columnCount(), columns);
    // Column 0 is the row number column: its header is "N" and each row shows its own number, so
    // the last row shows the row count.
    QCOMPARE(g->Cells(0, 0), QString("N"));
    QCOMPARE(g->Cells(columns - 1, 0), lastHeader);
    QCOMPARE(g->Header_Hint(1), firstHint);
    // One hint per data column, so one fewer than the column count.
    QCOMPARE(f->Hint_List().size(), columns - 1);
    QCOMPARE(g->Cells(0, rows), QString::number(rows));
    for (int c = 1; c < columns; ++c)
        QCOMPARE(g->Cells(c, 1), QString());
    // Data Page is column 1 in the receive table and column 2 in the transmit table, after
    // Priority. Either way its cells offer "0" and "1".
    if (which == J1939_Rx || which == J1939_Tx) {
        const int dp = which == J1939_Rx ? 1 : 2;
        QCOMPARE(g->Combo_Items(dp, 3), (QStringList{"0", "1"}));
    }
    // An empty table passes and is written as the bare root.
    QCOMPARE(ok(f), QStringList());
    QVERIFY(!f->isVisible());
    // Expected bytes for an empty table: "<" + root + "/>\n" followed by "<!--SW_VERSION = " +
    // version + "-->\n", both taken from the form's Variant().
    QCOMPARE(Read_Test_File(file(which)), QByteArray("<") + f->Variant().root.toUtf8() + "/>\n<!--SW_VERSION = " +
                                             f->Variant().version.toUtf8() + "-->\n");
}

// Each case gives a form, its rows and the one message expected on OK, or an empty string when OK
// should pass. The J1939 receive budget is 1440, the others 512; the NMEA receive cases use the
// 512 text too.
void TestPGNEditors::checks_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("expected");

    const QString j_total = "Error!! Too many bytes of data, the max number is 1440";
    // A row with no Start Byte and N Byte counts as a whole 8-byte frame: 180 × 8 = 1440 fits and
    // 181 × 8 = 1448 does not.
    QTest::newRow("J1939 rx: 180 whole frames fill 1440") << int(J1939_Rx) << times(180, Rx_Single) << QString();
    QTest::newRow("J1939 rx: a 181st is too many") << int(J1939_Rx) << times(181, Rx_Single) << j_total;
    // 179 × 8 = 1432, plus 4 + 4 from two partial rows, gives exactly 1440.
    QTest::newRow("J1939 rx: start 0, 4 bytes count 4")
            << int(J1939_Rx) << times(179, Rx_Single) + Rows{rx_part("N", "0", "4"), rx_part("N", "0", "4")}
            << QString();
    // 1432 + 4 + 4 + 1 = 1441. Each partial row is valid on its own (7 + 1 = 8), so only the total
    // fails.
    QTest::newRow("J1939 rx: one byte beyond")
            << int(J1939_Rx)
            << times(179, Rx_Single) + Rows{rx_part("N", "0", "4"), rx_part("N", "4", "4"), rx_part("N", "7", "1")}
            << j_total;
    // With TP "Y", Start Byte plus N Byte may reach 1785: 1785 + 0 passes, 1000 + 786 = 1786 fails
    // on one text, and a start of 1786 fails on another.
    QTest::newRow("J1939 rx: transport 1785 + 0") << int(J1939_Rx) << Rows{rx_part("Y", "1785", "0")} << QString();
    QTest::newRow("J1939 rx: transport 1000 + 786")
            << int(J1939_Rx) << Rows{rx_part("Y", "1000", "786")} << row_error(2835, 1, 2840);
    QTest::newRow("J1939 rx: transport start 1786")
            << int(J1939_Rx) << Rows{rx_part("Y", "1786", "0")} << row_error(2835, 1, 2839);
    QTest::newRow("J1939 rx: transport count empty")
            << int(J1939_Rx) << Rows{rx_part("Y", "0", "")} << row_error(2835, 1, 2840);
    // A transport row counts its N Byte in the total: 1440 + 8 from the whole frame = 1448.
    QTest::newRow("J1939 rx: transport 1440 counts against the budget")
            << int(J1939_Rx) << Rows{rx_part("Y", "0", "1440"), Rx_Single} << j_total;
    QTest::newRow("J1939 rx: PGN 0xFFFF") << int(J1939_Rx)
                                          << Rows{{"1", "0xFFFF", "239", "N", "", "", "N", "N", "", ""}} << QString();
    QTest::newRow("J1939 rx: PGN 0x10000")
            << int(J1939_Rx) << Rows{{"1", "0x10000", "0", "N", "", "", "N", "N", "", ""}}
            << QString("Error in row 1!! PGN must be between 0x0000 and 0xFFFF");
    QTest::newRow("J1939 rx: PGN not a number")
            << int(J1939_Rx) << Rows{Rx_Single, {"1", "abc", "0", "N", "", "", "N", "N", "", ""}}
            << row_error(2835, 2, 2837);
    QTest::newRow("J1939 rx: Data Page empty")
            << int(J1939_Rx) << Rows{{"", "1", "0", "N", "", "", "N", "N", "", ""}} << row_error(2835, 1, 2836);
    QTest::newRow("J1939 rx: Source Address 240")
            << int(J1939_Rx) << Rows{{"0", "1", "240", "N", "", "", "N", "N", "", ""}} << row_error(2835, 1, 2838);
    QTest::newRow("J1939 rx: only Start Byte")
            << int(J1939_Rx) << Rows{rx_part("N", "2", " ")} << row_error(2835, 1, 2841);
    QTest::newRow("J1939 rx: single start 8")
            << int(J1939_Rx) << Rows{rx_part("N", "8", "1")} << QString("Error in row 1!! The Start Byte must be between 1 and 8");
    QTest::newRow("J1939 rx: single start -1") << int(J1939_Rx) << Rows{rx_part("N", "-1", "1")}
                                               << row_error(2835, 1, 2842);
    QTest::newRow("J1939 rx: single 9 bytes") << int(J1939_Rx) << Rows{rx_part("N", "0", "9")}
                                              << row_error(2835, 1, 2843);
    QTest::newRow("J1939 rx: single 5 + 4") << int(J1939_Rx) << Rows{rx_part("N", "5", "4")}
                                            << row_error(2835, 1, 2844);
    // TP is compared case-sensitively. "y" is treated as a single frame, so start 1785 gets the
    // same text as start -1.
    QTest::newRow("J1939 rx: TP lower case is no transport")
            << int(J1939_Rx) << Rows{rx_part("y", "1785", "0")} << row_error(2835, 1, 2842);
    // With On Request "Y" the time must lie in 2 to 10000000 ms; the next four cases test both
    // edges.
    QTest::newRow("J1939 rx: request every 1 ms") << int(J1939_Rx) << Rows{rx_request("Y", "1")}
                                                  << row_error(2835, 1, 2846);
    QTest::newRow("J1939 rx: request every 2 ms") << int(J1939_Rx) << Rows{rx_request("Y", "2")} << QString();
    QTest::newRow("J1939 rx: request every 10000000 ms")
            << int(J1939_Rx) << Rows{rx_request("Y", "10000000")} << QString();
    QTest::newRow("J1939 rx: request every 10000001 ms")
            << int(J1939_Rx) << Rows{rx_request("Y", "10000001")} << row_error(2835, 1, 2846);
    // When On Request is "N" or empty, the time is not checked, so "x" and "1" both pass.
    QTest::newRow("J1939 rx: no request, time not checked")
            << int(J1939_Rx) << Rows{rx_request("N", "x"), rx_request("", "1")} << QString();

    const QString t_total = "Error!! Too many bytes of data, the max number is 512";
    // The largest accepted transmit values: priority 7, PGN 0x1FFFF, source 255 and 512 bytes in
    // one row.
    QTest::newRow("J1939 tx: valid edges") << int(J1939_Tx) << Rows{tx("7", "0x1FFFF", "255", "512")} << QString();
    QTest::newRow("J1939 tx: priority 8") << int(J1939_Tx) << Rows{tx("8", "1", "1", "8")}
                                          << row_error(2935, 1, 2936);
    QTest::newRow("J1939 tx: Data Page empty")
            << int(J1939_Tx) << Rows{{"3", "", "1", "1", "8", "N", "N", "N", "", ""}} << row_error(2935, 1, 2937);
    QTest::newRow("J1939 tx: PGN 0x20000") << int(J1939_Tx) << Rows{tx("3", "0x20000", "1", "8")}
                                           << row_error(2935, 1, 2938);
    QTest::newRow("J1939 tx: Source Address 256") << int(J1939_Tx) << Rows{tx("3", "1", "256", "8")}
                                                  << row_error(2935, 1, 2939);
    // J1939 transmit refuses an N Bytes of 0, while NMEA transmit accepts a Num Byte of 0.
    QTest::newRow("J1939 tx: N Bytes 0") << int(J1939_Tx) << Rows{tx("3", "1", "1", "0")}
                                         << QString("Error in row 1!! Num Byte must be between 0 and 512");
    QTest::newRow("J1939 tx: N Bytes 513") << int(J1939_Tx) << Rows{tx("3", "1", "1", "513")}
                                           << row_error(2935, 1, 2940, "512");
    // The budget is over the sum of all rows: 256 + 256 = 512 passes, 256 + 257 = 513 fails.
    QTest::newRow("J1939 tx: 256 + 256") << int(J1939_Tx) << Rows{tx("3", "1", "1", "256"), tx("3", "2", "1", "256")}
                                         << QString();
    QTest::newRow("J1939 tx: 256 + 257") << int(J1939_Tx) << Rows{tx("3", "1", "1", "256"), tx("3", "2", "1", "257")}
                                         << t_total;
    QTest::newRow("J1939 tx: timer 0") << int(J1939_Tx) << Rows{tx("3", "1", "1", "8", "Y", "0")}
                                       << QString("Error in row 1!! Send Timer must be between 1 and 65535 ms");
    QTest::newRow("J1939 tx: timer 65536") << int(J1939_Tx) << Rows{tx("3", "1", "1", "8", "Y", "65536")}
                                           << row_error(2935, 1, 2942);
    QTest::newRow("J1939 tx: timer 1 and 65535")
            << int(J1939_Tx) << Rows{tx("3", "1", "1", "8", "Y", "1"), tx("3", "1", "1", "8", "Y", "65535")}
            << QString();
    QTest::newRow("J1939 tx: no timer, empty time") << int(J1939_Tx) << Rows{tx("3", "1", "1", "8", "N", "")}
                                                    << QString();

    // With fast packet "Y" and TP "N", Start plus Number Bytes may reach 223: 200 + 23 passes and
    // 200 + 24 fails.
    QTest::newRow("NMEA rx: fast packet 200 + 23") << int(NMEA_Rx) << Rows{nrx("N", "Y", "200", "23")} << QString();
    QTest::newRow("NMEA rx: fast packet 200 + 24")
            << int(NMEA_Rx) << Rows{nrx("N", "Y", "200", "24")}
            << QString("Error in row 1!! Start Byte plus Number Bytes must be between 0 and 223");
    QTest::newRow("NMEA rx: fast packet start 224") << int(NMEA_Rx) << Rows{nrx("N", "Y", "224", "0")}
                                                    << row_error(3031, 1, 3036);
    // With both flags set, the transport limit applies, and 1000 bytes exceed the 512 total.
    QTest::newRow("NMEA rx: transport and fast packet 0 + 1000")
            << int(NMEA_Rx) << Rows{nrx("Y", "Y", "0", "1000")} << t_total;
    QTest::newRow("NMEA rx: transport 1000 + 786") << int(NMEA_Rx) << Rows{nrx("Y", "N", "1000", "786")}
                                                   << row_error(3031, 1, 3035);
    QTest::newRow("NMEA rx: transport start 1786") << int(NMEA_Rx) << Rows{nrx("Y", "N", "1786", "0")}
                                                   << row_error(3031, 1, 3034);
    // Whole NMEA frames also count 8 bytes each: 62 × 8 = 496 fits in 512.
    QTest::newRow("NMEA rx: 62 whole frames count 496") << int(NMEA_Rx) << times(62, nrx("N", "N", "", ""))
                                                        << QString();
    // 3 × 200 = 600 exceeds 512, although each fast packet row is valid alone.
    QTest::newRow("NMEA rx: three fast packets of 200") << int(NMEA_Rx) << times(3, nrx("N", "Y", "0", "200"))
                                                        << t_total;
    QTest::newRow("NMEA rx: single 2 + 6") << int(NMEA_Rx) << Rows{nrx("N", "N", "2", "6")} << QString();
    QTest::newRow("NMEA rx: single 2 + 7") << int(NMEA_Rx) << Rows{nrx("N", "N", "2", "7")}
                                           << row_error(3031, 1, 3041);
    QTest::newRow("NMEA rx: single start 8") << int(NMEA_Rx) << Rows{nrx("N", "N", "8", "0")}
                                             << row_error(3031, 1, 3039);
    QTest::newRow("NMEA rx: single count 0") << int(NMEA_Rx) << Rows{nrx("N", "N", "0", "0")}
                                             << row_error(3031, 1, 3040);
    QTest::newRow("NMEA rx: only N Byte") << int(NMEA_Rx) << Rows{nrx("N", "N", "", "4")}
                                          << row_error(3031, 1, 3038);
    QTest::newRow("NMEA rx: PGN 0x20000") << int(NMEA_Rx) << Rows{{"0x20000", "1", "N", "N", "", "", "N", ""}}
                                          << row_error(3031, 1, 3032);
    QTest::newRow("NMEA rx: Source Address 240") << int(NMEA_Rx) << Rows{{"1", "240", "N", "N", "", "", "N", ""}}
                                                 << row_error(3031, 1, 3033);

    // Num Byte 0 passes here, but an empty Num Byte is refused with a different text than 513.
    QTest::newRow("NMEA tx: Num Byte 0") << int(NMEA_Tx) << Rows{ntx("1", "N", "0")} << QString();
    QTest::newRow("NMEA tx: Num Byte empty") << int(NMEA_Tx) << Rows{ntx("1", "N", "")}
                                             << QString("Error in row 1!! Num Byte must be between 0 and 512");
    QTest::newRow("NMEA tx: Num Byte 513") << int(NMEA_Tx) << Rows{ntx("1", "N", "513")}
                                           << row_error(3135, 1, 3139, "512");
    // 400 fits in 512; two rows of 400 make 800 and fail.
    QTest::newRow("NMEA tx: one fast packet of 400") << int(NMEA_Tx) << Rows{ntx("1", "Y", "400")} << QString();
    QTest::newRow("NMEA tx: two fast packets of 400") << int(NMEA_Tx) << times(2, ntx("1", "Y", "400")) << t_total;
    QTest::newRow("NMEA tx: Source Address 240") << int(NMEA_Tx) << Rows{ntx("240", "N", "8")}
                                                 << QString("Error in row 1!! Source Address must be between 0 and 239");
    // The error names the first bad row, here row 2, after row 1 with priority 7 passed.
    QTest::newRow("NMEA tx: priority 7 passes, 8 fails")
            << int(NMEA_Tx)
            << Rows{{"7", "1", "1", "N", "8", "N", "N", "N", "", ""}, {"8", "1", "1", "N", "8", "N", "N", "N", "", ""}}
            << row_error(3135, 2, 3136);
    QTest::newRow("NMEA tx: PGN 0x20000") << int(NMEA_Tx) << Rows{{"7", "0x20000", "1", "N", "8", "N", "N", "N", "", ""}}
                                          << row_error(3135, 1, 3137);
    QTest::newRow("NMEA tx: timer 0") << int(NMEA_Tx) << Rows{ntx("1", "N", "8", "Y", "0")}
                                      << row_error(3135, 1, 3141);
    QTest::newRow("NMEA tx: no timer, empty time") << int(NMEA_Tx) << Rows{ntx("1", "N", "8", "N", "")} << QString();
}

// Fills the grid and clicks OK. A passing table closes the form and writes the file. A failing one
// shows exactly one message, keeps the form open and writes nothing.
void TestPGNEditors::checks()
{
    QFETCH(int, which);
    QFETCH(Rows, rows);
    QFETCH(QString, expected);
    TPGN_Frame_Editor *f = open(which);
    put(f->sga(), rows);
    const QStringList shown = ok(f);
    // At most one message is shown per OK click.
    QCOMPARE(shown, expected.isEmpty() ? QStringList() : QStringList{expected});
    QCOMPARE(f->isVisible(), !expected.isEmpty());
    QCOMPARE(QFile::exists(file(which)), expected.isEmpty());
}

void TestPGNEditors::emptyPgnEndsTable()
{
    // J1939 receive: an empty PGN in row 5 ends the table; a filled row 6
    // is refused rather than lost; emptied, it is neither checked nor
    // written.
    TPGN_Frame_Editor *f = open(J1939_Rx);
    Rows rows = times(4, Rx_Single);
    // Whitespace-only PGN counts as empty here.
    rows << QStringList{"0", "  ", "0", "N", "", "", "N", "N", "1000", ""};
    // Every value in this row is invalid, so checking it would produce the single message expected
    // below.
    rows << QStringList{"", "bad", "999", "N", "", "", "N", "N", "1000", ""};
    put(f->sga(), rows);
    QCOMPARE(ok(f).size(), 1);
    QVERIFY(!QFile::exists(J1939_Rec_Frames_File));
    // Once row 6 is cleared, nothing follows the ending row, so OK passes and only rows 1 to 4 are
    // written.
    Clear_Grid_Row(f->sga(), 6);
    QCOMPARE(ok(f), QStringList());
    QCOMPARE(QString::fromUtf8(Read_Test_File(J1939_Rec_Frames_File)).count("<row "), 4);

    // The transmit tables: a Priority without a PGN ends them too.
    f = open(NMEA_Tx);
    // Row 2 has a priority of 9 but no PGN, so it ends the table without its priority being
    // checked. Row 3, with source 999 and no Num Byte, still blocks OK until it is cleared.
    put(f->sga(), Rows{ntx("1", "N", "8"), {"9", "", "", "", "", "", "", "", "", ""}, ntx("999", "N", "")});
    QCOMPARE(ok(f).size(), 1);
    Clear_Grid_Row(f->sga(), 3);
    QCOMPARE(ok(f), QStringList());
    QCOMPARE(QString::fromUtf8(Read_Test_File(NMEA_Send_Frames_File)).count("<row "), 1);
}

// Shows how attributes load. Missing attributes take defaults (TP, Cancel and On Request "N", time
// "1000"). Attributes present but empty stay empty. The root name is not checked.
void TestPGNEditors::loadDefaults()
{
    QVERIFY(Write_Test_File(J1939_Rec_Frames_File,
                            "<Receive_J1939>\n"
                            "  <row DP=\"0\" PGN=\"61444\" SA=\"0\" TP_Start=\"\" TP_NByte=\"\" Mnemonic=\"engine\"/>\n"
                            "  <row DP=\"1\" PGN=\"0xFEF1\" SA=\"3\" TP=\"\" TP_Start=\"2\" TP_NByte=\"4\" Delete=\"\""
                            " OnRequest=\"Y\" OnReq_Time=\"\" Mnemonic=\"\"/>\n"
                            "  <other PGN=\"7\"/>\n"
                            "</Receive_J1939>\n<!--SW_VERSION = 1.001-->\n"));
    TPGN_Frame_Editor *f = open(J1939_Rx);
    TRuleGrid *g = f->sga();
    // Row 1 has no TP, Delete, OnRequest or OnReq_Time, so those cells take their defaults.
    QCOMPARE(row_of(g, 1), (QStringList{"0", "61444", "0", "N", "", "", "N", "N", "1000", "engine"}));
    // Row 2 gives TP, Delete and OnReq_Time as empty strings, and those cells stay empty instead
    // of taking defaults.
    QCOMPARE(row_of(g, 2), (QStringList{"1", "0xFEF1", "3", "", "2", "4", "", "Y", "", ""}));
    // Whatever its name, the third child is the third rule.
    QCOMPARE(row_of(g, 3), (QStringList{"", "7", "", "N", "", "", "N", "N", "1000", ""}));
    QCOMPARE(row_of(g, 4), QStringList(10, QString()));
    // The On Request cell of row 2 holds "Y" and shows as checked.
    QVERIFY(g->Is_Checked(8, 2));

    QVERIFY(Write_Test_File(NMEA_Rec_Frames_File, "<Receive_NMEA_2000><row PGN=\"127250\" SA=\"1\" TP=\"Y\"/>"
                                                  "<row PGN=\"1\" FP=\"\"/></Receive_NMEA_2000>"));
    f = open(NMEA_Rx);
    // NMEA receive defaults FP and Cancel to "N" when absent, but keeps the empty FP of row 2.
    QCOMPARE(row_of(f->sga(), 1), (QStringList{"127250", "1", "Y", "N", "", "", "N", ""}));
    QCOMPARE(row_of(f->sga(), 2), (QStringList{"1", "", "N", "", "", "", "N", ""}));

    // Without TP_NByte the transmit Num Byte stays empty, so OK fails on it.
    QVERIFY(Write_Test_File(NMEA_Send_Frames_File,
                            "<Whatever><row Priority=\"3\" PGN=\"130306\" SA=\"2\"/></Whatever>"));
    f = open(NMEA_Tx);
    // With the root "Whatever" accepted, missing flags default to "N".
    QCOMPARE(row_of(f->sga(), 1), (QStringList{"3", "130306", "2", "N", "", "N", "N", "N", "", ""}));
    QCOMPARE(ok(f), QStringList{row_error(3135, 1, 3139, "512")});
}

// Older J1939 transmit files use a T_Type attribute. Loading maps it to the three flag cells, and
// saving writes the flags instead, with the current version comment.
void TestPGNEditors::legacyTransmitRows()
{
    QVERIFY(Write_Test_File(
            J1939_Send_Frames_File,
            "<Transmit_J1939>\n"
            "  <row Priority=\"6\" DP=\"0\" PGN=\"65262\" SA=\"0\" T_Type=\"on timer\" SendTimer=\"100\"/>\n"
            "  <row Priority=\"6\" DP=\"1\" PGN=\"0xFEF1\" SA=\"1\" TP_NByte=\"\" T_Type=\"ON DATA CHANGE\""
            " On_Request=\"Y\" On_Timer=\"Y\" Mnemonic=\"old\"/>\n"
            "  <row Priority=\"3\" DP=\"0\" PGN=\"7\" SA=\"2\" TP_NByte=\"20\" T_Type=\"on request\"/>\n"
            "  <row Priority=\"3\" DP=\"0\" PGN=\"8\" SA=\"2\" TP_NByte=\"4\" On_Request=\"Y\""
            " On_Data_Change=\"\"/>\n"
            "</Transmit_J1939>\n<!--SW_VERSION = 1.000-->\n"));
    TPGN_Frame_Editor *f = open(J1939_Tx);
    TRuleGrid *g = f->sga();
    // "on timer" sets On Timer to "Y" and keeps SendTimer. A missing TP_NByte becomes "8" here,
    // unlike NMEA transmit.
    QCOMPARE(row_of(g, 1), (QStringList{"6", "0", "65262", "0", "8", "N", "N", "Y", "100", ""}));
    // T_Type is matched regardless of case. When present it overrides the row's On_Request and
    // On_Timer attributes, so only Data Change is "Y". The empty TP_NByte also becomes "8".
    QCOMPARE(row_of(g, 2), (QStringList{"6", "1", "0xFEF1", "1", "8", "N", "Y", "N", "", "old"}));
    // "on request" leaves all three flags "N".
    QCOMPARE(row_of(g, 3), (QStringList{"3", "0", "7", "2", "20", "N", "N", "N", "", ""}));
    // Without T_Type the On_ attributes are read directly: On_Request "Y" is kept, the empty
    // On_Data_Change stays empty and the missing On_Timer becomes "N".
    QCOMPARE(row_of(g, 4), (QStringList{"3", "0", "8", "2", "4", "Y", "", "N", "", ""}));
    QCOMPARE(ok(f), QStringList());
    const QString saved = QString::fromUtf8(Read_Test_File(J1939_Send_Frames_File));
    QVERIFY(!saved.contains("T_Type"));
    // Saved attribute order: Priority, DP, PGN, SA, TP_NByte, On_Request, On_Data_Change,
    // On_Timer, SendTimer and Mnemonic.
    QVERIFY(saved.contains("<row Priority=\"6\" DP=\"0\" PGN=\"65262\" SA=\"0\" TP_NByte=\"8\" On_Request=\"N\""
                           " On_Data_Change=\"N\" On_Timer=\"Y\" SendTimer=\"100\" Mnemonic=\"\"/>"));
    // The 1.000 comment read in is replaced by 1.001 on save.
    QVERIFY(saved.endsWith("<!--SW_VERSION = 1.001-->\n"));
}

// Mnemonics with "&", quotes and "<" and PGNs written as "0xFEF1" or "$FEF1" check that escaping
// and the number forms survive a save and reload unchanged.
void TestPGNEditors::goldenFiles_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("name");
    QTest::newRow("J1939 receive")
            << int(J1939_Rx)
            << Rows{{"0", "0xFEF1", "0", "N", "", "", "Y", "N", "1000", "Speed & \"cruise\""},
                    {"1", "65262", "0x10", "Y", "0", "20", "N", "Y", "500", ""}}
            << "J1939_Rec_Frames.xml";
    QTest::newRow("J1939 transmit") << int(J1939_Tx)
                                    << Rows{{"6", "0", "61444", "1", "8", "Y", "N", "Y", "100", "engine"},
                                            {"3", "1", "$FEF1", "255", "24", "N", "Y", "N", "", ""}}
                                    << "J1939_Send_Frames.xml";
    QTest::newRow("NMEA 2000 receive") << int(NMEA_Rx)
                                       << Rows{{"127250", "1", "N", "Y", "0", "8", "N", "heading"},
                                               {"129029", "2", "Y", "N", "4", "40", "Y", ""}}
                                       << "NMEA_Rec_Frames.xml";
    QTest::newRow("NMEA 2000 transmit") << int(NMEA_Tx)
                                        << Rows{{"2", "130306", "10", "Y", "11", "N", "Y", "Y", "1000", "wind <a>"}}
                                        << "NMEA_Send_Frames.xml";
}

// Compares the saved bytes with a reference file found from this source file's location. It then
// reopens the form, checks that the grid shows the text exactly as typed, and checks that a second
// OK writes identical bytes.
void TestPGNEditors::goldenFiles()
{
    QFETCH(int, which);
    QFETCH(Rows, rows);
    QFETCH(QString, name);
    TPGN_Frame_Editor *f = open(which);
    put(f->sga(), rows);
    QCOMPARE(ok(f), QStringList());
    const QByteArray saved = Read_Test_File(file(which));
    QCOMPARE(saved, Golden_File(__FILE__, name));
    // Reopened, the table shows what was saved; OK writes the same bytes.
    f = open(which);
    for (int r = 0; r < rows.size(); ++r)
        QCOMPARE(row_of(f->sga(), r + 1), rows[r]);
    QCOMPARE(ok(f), QStringList());
    QCOMPARE(Read_Test_File(file(which)), saved);
}

// Each form keeps its own copy flag for the current showing. Paste works only after a copy in that
// same form and showing, whatever the shared clipboard holds.
void TestPGNEditors::copyFlagAcrossForms()
{
    const QString copy_first = LT(Txt_Row_Copy_First);
    // A row copied in the receive table is not pasted into the transmit
    // table, which has as many columns.
    TPGN_Frame_Editor *rx = open(J1939_Rx);
    put(rx->sga(), Rows{Rx_Single});
    rx->sga()->Set_Current(2, 1);
    QTest::mouseClick(rx->Btn_CopyRow, Qt::LeftButton);
    // The copy fills the shared clipboard with the row's 10 data cells and sets this form's flag.
    QVERIFY(rx->Do_Copy());
    QCOMPARE(Row_Clipboard.size(), 10);
    rx->hide();

    TPGN_Frame_Editor *snd = open(J1939_Tx);
    // A new showing of the transmit form starts without a copy.
    QVERIFY(!snd->Do_Copy());
    snd->sga()->Set_Current(2, 2);
    {
        MessageRecorder rec;
        QTest::mouseClick(snd->Btn_PasteRow, Qt::LeftButton);
        // Without its own copy the form shows the copy-first text, and the target row stays empty.
        QCOMPARE(rec.texts(), QStringList{copy_first});
    }
    QCOMPARE(row_of(snd->sga(), 2), QStringList(10, QString()));

    // Copied in the transmit table, pasted there in the same showing.
    put(snd->sga(), Rows{tx("1", "2", "3", "4")});
    snd->sga()->Set_Current(1, 1);
    QTest::mouseClick(snd->Btn_CopyRow, Qt::LeftButton);
    QVERIFY(snd->Do_Copy());
    snd->sga()->Set_Current(1, 3);
    {
        MessageRecorder rec;
        QTest::mouseClick(snd->Btn_PasteRow, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
    }
    QCOMPARE(row_of(snd->sga(), 3), tx("1", "2", "3", "4"));

    // The next showing of the transmit table starts without a copy, although
    // the receive table's row is in the clipboard by then.
    snd->hide();
    rx = open(J1939_Rx);
    rx->sga()->Set_Current(1, 1);
    QTest::mouseClick(rx->Btn_CopyRow, Qt::LeftButton);
    rx->hide();
    snd = open(J1939_Tx);
    // The flag is reset on every showing, even though the receive form has just filled the
    // clipboard again.
    QVERIFY(!snd->Do_Copy());
    snd->sga()->Set_Current(1, 5);
    {
        MessageRecorder rec;
        QTest::mouseClick(snd->Btn_PasteRow, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{copy_first});
    }
    QCOMPARE(row_of(snd->sga(), 5), QStringList(10, QString()));

    // Delete asks with the row number; Yes moves the rows below up.
    put(snd->sga(), Rows{tx("1", "1", "1", "1"), tx("2", "2", "2", "2")});
    snd->sga()->Set_Current(1, 1);
    {
        // The recorder answers the confirmation with Yes, so the delete goes ahead and row 2 moves
        // up to row 1.
        MessageRecorder rec(Msg_Yes);
        QTest::mouseClick(snd->Btn_DelRow, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{"Are you sure to delete the Row number 1"});
    }
    QCOMPARE(row_of(snd->sga(), 1), tx("2", "2", "2", "2"));
}

QTEST_MAIN(TestPGNEditors)
#include "tst_pgn_editors.moc"
