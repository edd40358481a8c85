// Image sections of the CAN family: CAN frames, CANopen objects, J1939 and
// NMEA 2000 parameter groups; and the builders of their editions with the
// real sections.
#include <QTest>
#include <QtEndian>

#include "app/configurations.h"
#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "image/banks.h"
#include "image/parameters.h"
#include "image/read_pargen.h"
#include "rules_can/can_section.h"
#include "rules_can/canopen_section.h"
#include "rules_can/eds_file.h"
#include "rules_can/pgn_section.h"
#include "update/bank_builders.h"
#include "support/eds_check.h"
#include "support/test_env.h"
#include "support/test_files.h"

#include <functional>

namespace {

using Positions = QList<int>;

// Reads the four bytes at `at` as a little-endian unsigned value, the byte order the entry
// builders below write. The caller must leave at least four bytes after `at`, because no bounds
// check is made here.
quint32 U32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

// Appends the low `bytes` bytes of `v`, least significant first. For example, Put(b, 0x181, 2)
// appends 0x81 then 0x01, and any higher bytes of `v` are dropped.
void Put(QByteArray &b, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// Expected encodings of one entry.
QByteArray CAN_Entry(quint32 cobid, quint32 time, quint32 timeout, int flags, int dim, const Positions &pos)
{
    // Builds a 32-byte CAN entry in this order: COB-ID, Time and TimeOut (four bytes each), a zero
    // byte, the flags byte, the Dim byte, another zero byte, then eight 16-bit positions.
    // Positions that `pos` does not supply are filled with 0xFFFF, so an empty `pos` gives eight
    // 0xFFFF values.
    QByteArray b;
    Put(b, cobid, 4);
    Put(b, time, 4);
    Put(b, timeout, 4);
    Put(b, 0, 1);
    Put(b, quint32(flags), 1);
    Put(b, quint32(dim), 1);
    Put(b, 0, 1);
    for (int k = 0; k < 8; ++k)
        Put(b, k < pos.size() ? quint32(pos[k]) : 0xFFFFu, 2);
    return b;
}

QByteArray CANopen_Entry_Bytes(quint32 cob, int index, int sub, int dev, quint32 time, const Positions &pos, int nbyte,
                               int mode)
{
    // Builds a 32-byte CANopen entry: COB-ID (4), index (2), sub-index (1), device (1), time (4),
    // eight 16-bit positions (16), NByte at offset 28, mode at offset 29, and two zero bytes. The
    // full-tables test reads the NByte and mode bytes at those offsets. Missing positions become
    // 0xFFFF, as in CAN_Entry.
    QByteArray b;
    Put(b, cob, 4);
    Put(b, quint32(index), 2);
    Put(b, quint32(sub), 1);
    Put(b, quint32(dev), 1);
    Put(b, time, 4);
    for (int k = 0; k < 8; ++k)
        Put(b, k < pos.size() ? quint32(pos[k]) : 0xFFFFu, 2);
    Put(b, quint32(nbyte), 1);
    Put(b, quint32(mode), 1);
    Put(b, 0, 2);
    return b;
}

// The all-ones 32-bit value that the PGN entries expect in the fields a row leaves unset: send
// time, timeout and request time.
constexpr quint32 None = 0xFFFFFFFFu;

QByteArray PGN_Entry_Bytes(quint32 key, quint32 send, quint32 timeout, int pos, int start, int num, quint32 req,
                           int multi, int flags)
{
    // Builds a 32-byte PGN entry: key, send time and timeout (4 each), then position, start and
    // byte count (2 each), two zero bytes, request time (4), four zero bytes, the multi field (2),
    // the flags byte and one zero byte. The position sits at offset 12, which is where the
    // position and count tests read it.
    QByteArray b;
    Put(b, key, 4);
    Put(b, send, 4);
    Put(b, timeout, 4);
    Put(b, quint32(pos), 2);
    Put(b, quint32(start), 2);
    Put(b, quint32(num), 2);
    Put(b, 0, 2);
    Put(b, req, 4);
    Put(b, 0, 4);
    Put(b, quint32(multi), 2);
    Put(b, quint32(flags), 1);
    Put(b, 0, 1);
    return b;
}

QByteArray Rows(const QByteArray &root, const QByteArray &rows)
{
    // Wraps the rows in an element named `root` and appends a trailing comment. The PGN tests pass
    // roots such as "R" and "T", so the PGN tests depend on no particular root name being
    // required.
    return "<" + root + ">" + rows + "</" + root + "><!--SW_VERSION = 1.004-->";
}

QByteArray Repeat(const QByteArray &row, int n)
{
    // Concatenates `n` copies of `row`. With `n` of 0 or less it returns an empty array, which the
    // CAN limits test uses when it wants no disabled rows.
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += row;
    return out;
}

// Runs a section's Clear, Read and Save into a bank-sized buffer; the
// encoded section, or the build error's text in `error`.
QByteArray Build(TImageSection &s, quint32 size, QString *error = nullptr)
{
    // The bank is pre-filled with 0x5A so that any byte the section fails to write shows up in the
    // comparison. The result is the first `size` bytes only when Save returns exactly `size` as
    // its end offset. On a wrong end or on an Image_Build_Error the result is empty, and only the
    // error case fills `error`.
    QByteArray bank(int(Bank_Size), '\x5A');
    try {
        s.Clear();
        s.Read();
        const quint32 end = s.Save(0, bank, Bank_Max);
        if (end != size)
            return QByteArray();
    } catch (const Image_Build_Error &e) {
        if (error)
            *error = e.message();
        return QByteArray();
    }
    return bank.left(int(size));
}

// The section of a kind (0 CAN, 1 CANopen, 2 J1939, 3 NMEA 2000) and its size.
std::unique_ptr<TImageSection> Section_Of(int kind, quint32 &size)
{
    // The CANopen section takes 0xE000 bytes and the others take 0x8000. Kinds 2 and 3 both build
    // a TPGN_Section, and the constructor flag is true only for kind 3 (NMEA 2000). Any kind other
    // than 0 or 1 falls into the PGN branch.
    size = kind == 1 ? 0xE000 : 0x8000;
    switch (kind) {
    case 0: return std::make_unique<TCAN_Frames_Section>();
    case 1: return std::make_unique<TCANopen_Section>();
    default: return std::make_unique<TPGN_Section>(kind == 3);
    }
}

} // namespace

// Each slot works against a fresh temporary program directory. The sections under test read their
// XML files from there, and they write their counts and base addresses into the global Parameters.
class TestCANSections : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;

private slots:
    // Loads the default texts once, before any slot runs. The expected messages built with LT
    // depend on these texts.
    void initTestCase() { Load_Default_Texts(); }

    // Runs before every slot. It creates a new temporary directory and opens the test
    // configuration with a "bin" folder. It then resets Parameters and sets PGN_Timeout to 0, so
    // no slot sees counts, files or a timeout left over from a slot that ran earlier.
    void init()
    {
        dir = std::make_unique<TempProgramDir>();
        QVERIFY(Open_Test_Configuration({"bin"}));
        Init_Parameters();
        PGN_Timeout = 0;
    }

    // Puts the edition and project path back after each slot. It calls Set_Files and deletes the
    // temporary directory last, after the globals that refer to it have been cleared.
    void cleanup()
    {
        Device_Type = Edition::PROFINET;
        Project_Path.clear();
        Set_Files();
        dir.reset();
    }

    // ---- CAN frames ------------------------------------------------------

    void can_rows_data()
    {
        // `rec` and `send` are the rows of the receive and transmit files. A null array means that
        // file is not written at all. `count` is the expected CAN_Frame_Count, and `entry` is the
        // 32 bytes expected at entry `index`.
        QTest::addColumn<QByteArray>("rec");
        QTest::addColumn<QByteArray>("send");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("entry");

        // In this receive file, only the rows with Enable "Y" are kept: COB-IDs 1 and 3. Together
        // with the one transmit row, that gives a count of 3. Receive entries come first, so
        // COB-ID 3 lands at index 1 and the transmit row at index 2.
        const QByteArray three_rec = "<row Enable=\"Y\" COBID=\"1\" Dim=\"1\" Byte1=\"0\"/>"
                                     "<row Enable=\"N\" COBID=\"2\" Dim=\"1\" Byte1=\"0\"/>"
                                     "<row Enable=\"Y\" COBID=\"3\" Dim=\"1\" Byte1=\"0\"/>";
        const QByteArray one_send = "<row COBID=\"4\" Dim=\"1\" Byte1=\"7\"/>";
        // The receive entry's flags byte is 0. Transmit rows carry at least 0x01 in their flags,
        // as the next row shows.
        QTest::newRow("enabled receive rows first") << three_rec << one_send << 3 << 1 << CAN_Entry(3, 0, 0, 0, 1, {0});
        // The transmit row has no Enable attribute and is still kept. Its Byte1 of 7 becomes
        // position 7.
        QTest::newRow("transmit row without Enable follows")
                << three_rec << one_send << 3 << 2 << CAN_Entry(4, 0, 0, 0x01, 1, {7});
        // In the receive file, Enable "y" and an empty Enable both drop the row, while a row with
        // no Enable attribute is kept. The single kept row has Dim 0, so no position is filled and
        // all eight positions are 0xFFFF.
        QTest::newRow("Enable y, empty or missing text")
                << QByteArray("<row Enable=\"y\" COBID=\"1\"/><row Enable=\"\" "
                              "COBID=\"2\"/><row COBID=\"3\" Dim=\"0\"/>")
                << QByteArray() << 1 << 0 << CAN_Entry(3, 0, 0, 0, 0, {});

        // Builds an enabled receive row with Dim 1 and Byte1 5. Every row below therefore expects
        // position 5 and differs only in the attributes added.
        auto rec = [](const QByteArray &attrs) { return "<row Enable=\"Y\" Dim=\"1\" Byte1=\"5\" " + attrs + "/>"; };
        // The COB-ID "0x181" is read as hexadecimal, giving 385. The next two rows reach the same
        // 385 from the decimal text and from the "X" prefix.
        QTest::newRow("COBID hex") << rec("COBID=\"0x181\"") << QByteArray() << 1 << 0
                                   << CAN_Entry(385, 0, 0, 0, 1, {5});
        QTest::newRow("COBID decimal") << rec("COBID=\"385\"") << QByteArray() << 1 << 0
                                       << CAN_Entry(385, 0, 0, 0, 1, {5});
        QTest::newRow("COBID X prefix of the editors")
                << rec("COBID=\"X181\"") << QByteArray() << 1 << 0 << CAN_Entry(385, 0, 0, 0, 1, {5});
        // A hex text with a bad digit is not refused. It gives a COB-ID of 0, while the rest of
        // the row is still encoded.
        QTest::newRow("COBID not a number")
                << rec("COBID=\"0x18G\"") << QByteArray() << 1 << 0 << CAN_Entry(0, 0, 0, 0, 1, {5});
        // The type text "2.0B (29 bits)" sets bit 31 of the COB-ID: 0x181 becomes 0x80000181.
        // Surrounding spaces are trimmed before the type is compared.
        QTest::newRow("29 bits") << rec("COBID=\"0x181\" CAN_Type=\"2.0B (29 bits)\"") << QByteArray() << 1 << 0
                                 << CAN_Entry(0x80000181u, 0, 0, 0, 1, {5});
        QTest::newRow("29 bits trimmed") << rec("COBID=\"385\" CAN_Type=\" 2.0B (29 bits) \"") << QByteArray() << 1 << 0
                                         << CAN_Entry(0x80000181u, 0, 0, 0, 1, {5});
        // The type match is case-sensitive. With a lowercase "b" the text is not taken as 29 bits,
        // so the COB-ID stays 385 without bit 31.
        QTest::newRow("29 bits letter case counts") << rec("COBID=\"385\" CAN_Type=\"2.0b (29 bits)\"") << QByteArray()
                                                    << 1 << 0 << CAN_Entry(385, 0, 0, 0, 1, {5});
        QTest::newRow("11 bits") << rec("COBID=\"385\" CAN_Type=\"2.0A (11 bits)\"") << QByteArray() << 1 << 0
                                 << CAN_Entry(385, 0, 0, 0, 1, {5});
        // An empty type does not set bit 31, so 0x1FFFFFFF, the largest 29-bit value, is stored as
        // it stands.
        QTest::newRow("empty type") << rec("COBID=\"0x1FFFFFFF\" CAN_Type=\"\"") << QByteArray() << 1 << 0
                                    << CAN_Entry(0x1FFFFFFF, 0, 0, 0, 1, {5});
        // With Dim 3 only Byte1 to Byte3 are read. Byte2 "None" becomes 0xFFFF, and Byte4 (40) is
        // ignored even though it is present.
        QTest::newRow("positions beyond Dim")
                << QByteArray("<row Enable=\"Y\" COBID=\"1\" Dim=\"3\" Byte1=\"10\" Byte2=\"None\" Byte3=\"12\" "
                              "Byte4=\"40\"/>")
                << QByteArray() << 1 << 0 << CAN_Entry(1, 0, 0, 0, 3, {10, 0xFFFF, 12});
        // With no Dim, the row takes eight positions. The texts "0x2", "$3", " 4" and "X5" all
        // parse, giving 2, 3, 4 and 5. The empty Byte8 gives 0xFFFF.
        QTest::newRow("no Dim: 8 positions")
                << QByteArray("<row COBID=\"1\" Byte1=\"1\" Byte2=\"0x2\" Byte3=\"$3\" Byte4=\" 4\" Byte5=\"X5\" "
                              "Byte6=\"6\" Byte7=\"7\" Byte8=\"\"/>")
                << QByteArray() << 1 << 0 << CAN_Entry(1, 0, 0, 0, 8, {1, 2, 3, 4, 5, 6, 7, 0xFFFF});
        // A Dim that is not a number also means 8. Of the eight positions, only Byte8 is present
        // here, so seven positions are 0xFFFF and the last is 9.
        QTest::newRow("Dim not a number: 8")
                << QByteArray("<row COBID=\"1\" Dim=\"x\" Byte8=\"9\"/>") << QByteArray() << 1 << 0
                << CAN_Entry(1, 0, 0, 0, 8, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 9});
        // In a receive row, TimeOut fills the third field (500). Time is ignored, so the second
        // field stays 0 even though Time is 9.
        QTest::newRow("receive TimeOut") << rec("COBID=\"1\" TimeOut=\"500\" Time=\"9\"") << QByteArray() << 1 << 0
                                         << CAN_Entry(1, 0, 500, 0, 1, {5});
        // A TimeOut that is not a number becomes 0 and is not refused. Compare the negative and
        // over-32-bit TimeOut rows, which unreadable_files expects to be refused.
        QTest::newRow("receive TimeOut abc")
                << rec("COBID=\"1\" TimeOut=\"abc\"") << QByteArray() << 1 << 0 << CAN_Entry(1, 0, 0, 0, 1, {5});

        // Builds an enabled transmit row with COB-ID 9, Dim 1 and Byte1 2. The flags expected
        // below build on 0x01.
        auto send = [](const QByteArray &attrs) {
            return "<row Enable=\"Y\" COBID=\"9\" Dim=\"1\" Byte1=\"2\" " + attrs + "/>";
        };
        // On top of 0x01, OnChange "Y" adds 0x02 and OnTimer "Y" adds 0x04, giving 0x07. Time 100
        // goes into the second field, and the transmit TimeOut of 7 is not stored.
        QTest::newRow("transmit change and timer")
                << QByteArray() << send("OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" Time=\"100\" TimeOut=\"7\"") << 1 << 0
                << CAN_Entry(9, 100, 0, 0x07, 1, {2});
        // OnChange "y" is not taken, so only the timer bit joins 0x01, giving 0x05.
        QTest::newRow("transmit change y") << QByteArray() << send("OnChange=\"y\" OnTimer=\"Y\" Time=\"100\"") << 1
                                           << 0 << CAN_Entry(9, 100, 0, 0x05, 1, {2});
        // OnCMD "Y" adds 0x08 to 0x01, giving 0x09. Without a Time attribute, the time field stays
        // 0.
        QTest::newRow("transmit command")
                << QByteArray() << send("OnCMD=\"Y\"") << 1 << 0 << CAN_Entry(9, 0, 0, 0x09, 1, {2});
        // With the timer off, the flags are just 0x01, yet Time 250 is still written to the second
        // field.
        QTest::newRow("transmit timer off keeps Time")
                << QByteArray() << send("OnTimer=\"N\" Time=\"250\"") << 1 << 0 << CAN_Entry(9, 250, 0, 0x01, 1, {2});
    }

    void can_rows()
    {
        QFETCH(QByteArray, rec);
        QFETCH(QByteArray, send);
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(QByteArray, entry);
        // Only non-null rows write a file. The transmit-only rows below therefore run with no
        // receive file at all.
        if (!rec.isNull())
            QVERIFY(Write_Test_File(CAN_Rec_Frames_File, Rows("Receive_Frames", rec)));
        if (!send.isNull())
            QVERIFY(Write_Test_File(CAN_Send_Frames_File, Rows("Transmit_Frames", send)));
        TCAN_Frames_Section s;
        QString error;
        const QByteArray section = Build(s, CAN_Frames_Section_Size, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(Parameters.U32(Par::CAN_Frame_Count), quint32(count));
        // Entries are 32 bytes each, so entry `index` starts at index*32. Both sides are compared
        // as spaced hex so that a failure shows which byte differs.
        QCOMPARE(section.mid(index * 32, 32).toHex(' '), entry.toHex(' '));
        // The entry after the last is a preset one.
        QCOMPARE(section.mid(count * 32, 32),
                 CAN_Entry(0, 0, 0, 0, 0, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}));
    }

    // With neither CAN file present, the section still fills all 1024 entries of 32 bytes (0x8000
    // bytes) with the preset entry. It also sets the frame count to 0.
    void can_without_files()
    {
        TCAN_Frames_Section s;
        const QByteArray section = Build(s, 0x8000);
        // 32768 is 0x8000. Build returns an empty array if Save ends anywhere else, so this size
        // check fails on a wrong end offset.
        QCOMPARE(section.size(), 32768);
        QCOMPARE(section,
                 Repeat(CAN_Entry(0, 0, 0, 0, 0, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}),
                        1024));
        QCOMPARE(Parameters.U32(Par::CAN_Frame_Count), 0u);
    }

    // `rec` and `send` are the numbers of kept rows in each file, and `disabled` is the number of
    // Enable "N" rows added. `error` is part of the expected message. An empty `error` means the
    // section must build.
    void can_limits_data()
    {
        QTest::addColumn<int>("rec");
        QTest::addColumn<int>("send");
        QTest::addColumn<int>("disabled");
        QTest::addColumn<QString>("error"); // part of the message; empty: builds
        // 512 plus 512 is exactly 1024, the number of entries in the section. The 40 disabled rows
        // in each file show that rows which are dropped do not count toward the limit.
        QTest::newRow("1024 frames") << 512 << 512 << 40 << QString();
        // The receive rows alone fit (513), so the 1025th row is a transmit row. The error
        // therefore names the transmit file.
        QTest::newRow("1025 frames") << 513 << 512 << 0 << QStringLiteral("CAN_Send_Frames.xml");
        QTest::newRow("1025 receive frames") << 1025 << 0 << 0 << QStringLiteral("CAN_Rec_Frames.xml");
    }

    void can_limits()
    {
        QFETCH(int, rec);
        QFETCH(int, send);
        QFETCH(int, disabled);
        QFETCH(QString, error);
        // The disabled rows come before the kept receive rows and after the kept transmit rows.
        // Both orders are therefore exercised without changing the count of kept rows.
        const QByteArray off = Repeat("<row Enable=\"N\" COBID=\"1\"/>", disabled);
        // These receive rows have no Enable attribute, so each one is kept.
        QVERIFY(Write_Test_File(CAN_Rec_Frames_File, Rows("Receive_Frames", off + Repeat("<row COBID=\"1\"/>", rec))));
        QVERIFY(Write_Test_File(CAN_Send_Frames_File,
                                Rows("Transmit_Frames", Repeat("<row COBID=\"2\"/>", send) + off)));
        TCAN_Frames_Section s;
        QString why;
        const QByteArray section = Build(s, CAN_Frames_Section_Size, &why);
        if (error.isEmpty()) {
            QVERIFY2(why.isEmpty(), qPrintable(why));
            QCOMPARE(Parameters.U32(Par::CAN_Frame_Count), 1024u);
            // Entry 1023 is the last slot of the section. It must hold the last transmit row,
            // whose COB-ID is 2, which confirms that receive entries are placed before transmit
            // entries.
            QCOMPARE(U32(section, 1023 * 32), 2u);
        } else {
            QVERIFY(section.isEmpty());
            // The message must name the file that went over the limit and must also contain the
            // limit, 1024.
            QVERIFY2(why.contains(error) && why.contains(QLatin1String("1024")), qPrintable(why));
        }
    }

    // ---- files that stop a section, for every section ----------------------

    void unreadable_files_data()
    {
        // `file` is written into the project directory, with the content given, before the section
        // of `kind` is built. `expect` lists texts that must all appear in the error.
        QTest::addColumn<int>("kind"); // 0 CAN, 1 CANopen, 2 J1939, 3 NMEA 2000
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expect"); // parts of the message
        // The first row element is never closed, so the file is not well-formed XML. The file's
        // name must appear in the error.
        const QByteArray broken = "<Receive_Frames><row COBID=\"1\"></Receive_Frames>";
        QTest::newRow("CAN receive") << 0 << QStringLiteral("CAN_Rec_Frames.xml") << broken
                                     << QStringList{"CAN_Rec_Frames.xml"};
        QTest::newRow("CAN transmit") << 0 << QStringLiteral("CAN_Send_Frames.xml") << broken
                                      << QStringList{"CAN_Send_Frames.xml"};
        QTest::newRow("SDO server") << 1 << QStringLiteral("SDO_Server_CANopen.xml") << broken
                                    << QStringList{"SDO_Server_CANopen.xml"};
        QTest::newRow("PDO") << 1 << QStringLiteral("PDO_CANopen.xml") << QByteArray("not xml")
                             << QStringList{"PDO_CANopen.xml"};
        QTest::newRow("J1939 transmit") << 2 << QStringLiteral("J1939_Send_Frames.xml") << broken
                                        << QStringList{"J1939_Send_Frames.xml"};
        QTest::newRow("NMEA receive") << 3 << QStringLiteral("NMEA_Rec_Frames.xml") << broken
                                      << QStringList{"NMEA_Rec_Frames.xml"};
        // Strict CANopen attributes.
        const QByteArray sdo = "<SDO_Server_CANopen><SDO_Read>"
                               "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Address_B1=\"0\"/>"
                               "%ROW%</SDO_Read><SDO_Write/></SDO_Server_CANopen>";
        // Puts the given row second in SDO_Read, after a valid first row. The errors for these
        // rows must therefore say "row 2".
        auto sdo_row = [&](const QByteArray &row) { return QByteArray(sdo).replace("%ROW%", row); };
        // With NByte 2, Address_B2 must be present, and here it is empty. The message must name
        // the file, the table, the row and the attribute.
        QTest::newRow("SDO NByte 2 without Address_B2")
                << 1 << QStringLiteral("SDO_Server_CANopen.xml")
                << sdo_row("<row Index=\"0x2000\" SubIndex=\"2\" NByte=\"2\" Address_B1=\"1\" Address_B2=\"\"/>")
                << QStringList{"SDO_Server_CANopen.xml", "SDO_Read", "row 2", "Address_B2"};
        // A row without Index is refused. The message must say that Index is missing.
        QTest::newRow("SDO Index missing") << 1 << QStringLiteral("SDO_Server_CANopen.xml")
                                           << sdo_row("<row SubIndex=\"2\" NByte=\"1\" Address_B1=\"1\"/>")
                                           << QStringList{"SDO_Read", "row 2", "Index", "missing"};
        // "1s" is not a number, so Poll_Time is refused. The message must quote the text as it was
        // written, including its quotation marks.
        QTest::newRow("SDO client Poll_Time")
                << 1 << QStringLiteral("SDO_Client_CANopen.xml")
                << QByteArray("<SDO_Client_CANopen><SDO_Read/><SDO_Write><row Device_ID=\"1\" Index=\"0x2000\" "
                              "SubIndex=\"0\" NByte=\"1\" Poll_Time=\"1s\" Address_B1=\"0\"/></SDO_Write>"
                              "</SDO_Client_CANopen>")
                << QStringList{"SDO_Client_CANopen.xml", "SDO_Write", "row 1", "Poll_Time", "\"1s\""};
        // A COB-ID of "abc" is refused in a PDO table. Compare the CAN COBID "0x18G" row, which
        // reads as 0 and is not refused.
        QTest::newRow("PDO COB-ID") << 1 << QStringLiteral("PDO_CANopen.xml")
                                    << QByteArray("<PDO_CANopen><Receive_PDO/><Transmit_PDO><row COB-ID=\"abc\" "
                                                  "Dimension=\"1\" Address_B1=\"0\" Send_Time=\"0\"/>"
                                                  "</Transmit_PDO></PDO_CANopen>")
                                    << QStringList{"Transmit_PDO", "row 1", "COB-ID"};
        // With Dimension 3, Address_B3 must be present, and here it is empty.
        QTest::newRow("PDO Address_B3 of Dimension 3")
                << 1 << QStringLiteral("PDO_CANopen.xml")
                << QByteArray("<PDO_CANopen><Receive_PDO><row COB-ID=\"0x201\" Dimension=\"3\" Address_B1=\"0\" "
                              "Address_B2=\"1\" Address_B3=\"\" TimeOut=\"0\"/></Receive_PDO></PDO_CANopen>")
                << QStringList{"Receive_PDO", "row 1", "Address_B3"};
        // Over-full tables.
        QTest::newRow("513 SDO server rows")
                << 1 << QStringLiteral("SDO_Server_CANopen.xml")
                << QByteArray("<SDO_Server_CANopen><SDO_Read/><SDO_Write>"
                              + Repeat("<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Address_B1=\"0\"/>", 513)
                              + "</SDO_Write></SDO_Server_CANopen>")
                << QStringList{"SDO_Server_CANopen.xml", "SDO_Write", "512"};
        // The SDO client read table holds 256 rows, so row 257 is refused. The message must give
        // the 256 limit.
        QTest::newRow("257 SDO client rows")
                << 1 << QStringLiteral("SDO_Client_CANopen.xml")
                << QByteArray("<SDO_Client_CANopen><SDO_Read>"
                              + Repeat("<row Device_ID=\"1\" Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" "
                                       "Poll_Time=\"10\" Address_B1=\"0\"/>",
                                       257)
                              + "</SDO_Read></SDO_Client_CANopen>")
                << QStringList{"SDO_Read", "256"};
        // The transmit PDO table holds 128 rows.
        QTest::newRow("129 transmit PDOs")
                << 1 << QStringLiteral("PDO_CANopen.xml")
                << QByteArray("<PDO_CANopen><Receive_PDO/><Transmit_PDO>"
                              + Repeat("<row COB-ID=\"1\" Dimension=\"1\" Address_B1=\"0\" Send_Time=\"0\"/>", 129)
                              + "</Transmit_PDO></PDO_CANopen>")
                << QStringList{"Transmit_PDO", "128"};
        // Each J1939 receive table holds 512 rows, since 512 entries of 32 bytes fill 0x4000
        // bytes.
        QTest::newRow("513 J1939 receive rows") << 2 << QStringLiteral("J1939_Rec_Frames.xml")
                                                << Rows("Receive_J1939", Repeat("<row PGN=\"1\" TP_NByte=\"1\"/>", 513))
                                                << QStringList{"J1939_Rec_Frames.xml", "512"};
        // The NMEA transmit file reuses the root name "Receive_NMEA_2000". The expected message
        // still names NMEA_Send_Frames.xml and the 512 limit.
        QTest::newRow("513 NMEA transmit rows")
                << 3 << QStringLiteral("NMEA_Send_Frames.xml")
                << Rows("Receive_NMEA_2000", Repeat("<row PGN=\"1\" TP_NByte=\"1\"/>", 513))
                << QStringList{"NMEA_Send_Frames.xml", "512"};
        // Numbers beyond the field they go into: refused, never cut.
        auto pdo_row = [](const QByteArray &section, const QByteArray &row) {
            // Wraps the row in the named PDO table. The other PDO table is left out of the file.
            return "<PDO_CANopen><" + section + ">" + row + "</" + section + "></PDO_CANopen>";
        };
        // A receive PDO with two addresses and Dimension left as "%D". The rows below replace
        // "%D", or a value in the row, to make one field bad.
        const QByteArray rpdo = "<row COB-ID=\"0x181\" Dimension=\"%D\" Address_B1=\"1\" Address_B2=\"2\" "
                                "TimeOut=\"0\"/>";
        // Dimensions above 8 and negative ones are refused, not cut down. The test accepts only a
        // message that carries the RPDO text LT(2592).
        const QString pdo_file = QStringLiteral("PDO_CANopen.xml");
        // A Dimension beyond the eight positions of an entry.
        for (const char *d : {"9", "20000000", "2147483647", "-1"})
            QTest::newRow(qPrintable(QStringLiteral("PDO Dimension %1").arg(d)))
                    << 1 << pdo_file << pdo_row("Receive_PDO", QByteArray(rpdo).replace("%D", d))
                    << QStringList{pdo_file, "Error row 1", LT(2592)};
        // For transmit PDOs the bad Dimension is on row 2, after a valid row 1. The message must
        // name that row and carry the transmit text LT(2593).
        for (const char *d : {"20000000", "-1"})
            QTest::newRow(qPrintable(QStringLiteral("TPDO Dimension %1").arg(d)))
                    << 1 << pdo_file
                    << pdo_row("Transmit_PDO", "<row COB-ID=\"1\" Dimension=\"1\" Address_B1=\"0\" Send_Time=\"0\"/>"
                                               "<row COB-ID=\"2\" Dimension=\""
                                                       + QByteArray(d) + "\" Address_B1=\"0\" Send_Time=\"0\"/>")
                    << QStringList{pdo_file, "Error row 2", LT(2593)};
        // Even with Dimension 0, Address_B1 is required. The canopen_rows data show that a
        // Dimension 0 row still stores Address_B1.
        QTest::newRow("PDO Dimension 0 without Address_B1")
                << 1 << pdo_file
                << pdo_row("Receive_PDO", "<row COB-ID=\"1\" Dimension=\"0\" Address_B1=\"\" TimeOut=\"0\"/>")
                << QStringList{pdo_file, "Receive_PDO", "row 1", "Address_B1"};
        // Replacing `"2" T` changes only Address_B2, the last value before TimeOut, to 65536. That
        // is one above the largest 16-bit position.
        QTest::newRow("PDO address beyond 16 bits")
                << 1 << pdo_file
                << pdo_row("Receive_PDO", QByteArray(rpdo).replace("%D", "2").replace("\"2\" T", "\"65536\" T"))
                << QStringList{pdo_file, "Receive_PDO", "row 1", "Address_B2", "65536"};
        // A negative COB-ID is refused, and the message quotes "-1".
        QTest::newRow("PDO negative COB-ID")
                << 1 << pdo_file << pdo_row("Receive_PDO", QByteArray(rpdo).replace("%D", "1").replace("0x181", "-1"))
                << QStringList{pdo_file, "row 1", "COB-ID", "-1"};
        // 0x12000 is outside the 16-bit Index field. The message quotes the text as it was
        // written.
        QTest::newRow("SDO Index beyond 16 bits")
                << 1 << QStringLiteral("SDO_Server_CANopen.xml")
                << sdo_row("<row Index=\"0x12000\" SubIndex=\"2\" NByte=\"1\" Address_B1=\"1\"/>")
                << QStringList{"SDO_Server_CANopen.xml", "SDO_Read", "row 2", "Index", "0x12000"};
        // A value that does not even fit in 32 bits is refused with the full range text "outside 0
        // to 65535". It is not treated as if no number had been written.
        QTest::newRow("SDO Index beyond 32 bits")
                << 1 << QStringLiteral("SDO_Server_CANopen.xml")
                << sdo_row("<row Index=\"99999999999\" SubIndex=\"2\" NByte=\"1\" Address_B1=\"1\"/>")
                << QStringList{"row 2", "Index", "\"99999999999\", outside 0 to 65535"};
        // SubIndex 256 is one past the 8-bit field.
        QTest::newRow("SDO SubIndex beyond 8 bits")
                << 1 << QStringLiteral("SDO_Server_CANopen.xml")
                << sdo_row("<row Index=\"0x2000\" SubIndex=\"256\" NByte=\"1\" Address_B1=\"1\"/>")
                << QStringList{"row 2", "SubIndex", "256"};
        // With NByte 2, Address_B2 is read, and 70000 does not fit in 16 bits.
        QTest::newRow("SDO address beyond 16 bits")
                << 1 << QStringLiteral("SDO_Server_CANopen.xml")
                << sdo_row("<row Index=\"0x2000\" SubIndex=\"2\" NByte=\"2\" Address_B1=\"1\" "
                           "Address_B2=\"70000\"/>")
                << QStringList{"row 2", "Address_B2", "70000"};
        // 0x101 (257) does not fit in the 8-bit device byte of an SDO client entry.
        QTest::newRow("SDO client Device_ID beyond 8 bits")
                << 1 << QStringLiteral("SDO_Client_CANopen.xml")
                << QByteArray("<SDO_Client_CANopen><SDO_Read><row Device_ID=\"0x101\" Index=\"0x2000\" "
                              "SubIndex=\"0\" NByte=\"1\" Poll_Time=\"10\" Address_B1=\"0\"/></SDO_Read>"
                              "</SDO_Client_CANopen>")
                << QStringList{"SDO_Client_CANopen.xml", "SDO_Read", "row 1", "Device_ID", "0x101"};
        // A valid enabled CAN receive row. The rows below copy it and change one field.
        const QByteArray can_row = "<row Enable=\"Y\" COBID=\"1\" Dim=\"1\" Byte1=\"0\"/>";
        // Replacing `"1" B` turns only the Dim of the second row into 9, because the COBID is
        // followed by a space and "D", not "B". The expected range is 0 to 8.
        QTest::newRow("CAN Dim 9") << 0 << QStringLiteral("CAN_Rec_Frames.xml")
                                   << Rows("Receive_Frames",
                                           can_row + QByteArray(can_row).replace("\"1\" B", "\"9\" B"))
                                   << QStringList{"CAN_Rec_Frames.xml", "row 2", "Dim", "9", "0 to 8"};
        // A value with bit 31 set is refused as written. The 29-bit flag is added only from
        // CAN_Type, as the "29 bits" rows show.
        QTest::newRow("CAN COBID beyond 29 bits")
                << 0 << QStringLiteral("CAN_Send_Frames.xml")
                << Rows("Transmit_Frames", QByteArray(can_row).replace("COBID=\"1\"", "COBID=\"0x80000181\""))
                << QStringList{"CAN_Send_Frames.xml", "row 1", "COBID"};
        // A Byte position of 65536 exceeds the 16-bit position field.
        QTest::newRow("CAN position beyond 16 bits")
                << 0 << QStringLiteral("CAN_Rec_Frames.xml")
                << Rows("Receive_Frames", QByteArray(can_row).replace("Byte1=\"0\"", "Byte1=\"65536\""))
                << QStringList{"row 1", "Byte1", "65536"};
        // A negative TimeOut is refused. A non-numeric TimeOut reads as 0, as the "receive TimeOut
        // abc" row shows.
        QTest::newRow("CAN negative TimeOut")
                << 0 << QStringLiteral("CAN_Rec_Frames.xml")
                << Rows("Receive_Frames", QByteArray(can_row).replace("/>", " TimeOut=\"-1\"/>"))
                << QStringList{"row 1", "TimeOut", "-1"};
        // A number beyond the system's 32-bit reading is refused too, not
        // taken as no number (TimeOut 0).
        QTest::newRow("CAN TimeOut beyond 32 bits")
                << 0 << QStringLiteral("CAN_Rec_Frames.xml")
                << Rows("Receive_Frames", QByteArray(can_row).replace("/>", " TimeOut=\"4294967296\"/>"))
                << QStringList{"row 1", "TimeOut", "4294967296", "0 to 4294967295"};
        // 0x40000 needs 19 bits, one more than the PGN field allows.
        QTest::newRow("J1939 PGN beyond 18 bits")
                << 2 << QStringLiteral("J1939_Rec_Frames.xml") << Rows("Receive_J1939", "<row PGN=\"0x40000\"/>")
                << QStringList{"J1939_Rec_Frames.xml", "row 1", "PGN"};
        // Priority 8 does not fit in 3 bits. The message gives the range 0 to 7.
        QTest::newRow("J1939 priority beyond 3 bits")
                << 2 << QStringLiteral("J1939_Send_Frames.xml")
                << Rows("Transmit_J1939", "<row PGN=\"1\"/><row Priority=\"8\" PGN=\"1\"/>")
                << QStringList{"J1939_Send_Frames.xml", "row 2", "Priority", "0 to 7"};
        // SA 256 does not fit in the 8-bit source address.
        QTest::newRow("NMEA source address beyond 8 bits") << 3 << QStringLiteral("NMEA_Send_Frames.xml")
                                                           << Rows("Receive_NMEA_2000", "<row PGN=\"1\" SA=\"256\"/>")
                                                           << QStringList{"NMEA_Send_Frames.xml", "row 1", "SA"};
        // TP_NByte 65536 does not fit in the 16-bit byte count.
        QTest::newRow("NMEA bytes beyond 16 bits")
                << 3 << QStringLiteral("NMEA_Rec_Frames.xml") << Rows("Receive_NMEA_2000", "<row TP_NByte=\"65536\"/>")
                << QStringList{"NMEA_Rec_Frames.xml", "row 1", "TP_NByte"};
        // The positions add up: row 1 starts at 0 and takes 65535 bytes, row 2 starts at 65535,
        // and row 3 would start at 65536. Row 3 is refused, and its position 65536 appears in the
        // message.
        QTest::newRow("position beyond 16 bits")
                << 2 << QStringLiteral("J1939_Rec_Frames.xml")
                << Rows("Receive_J1939", "<row TP_NByte=\"65535\"/><row TP_NByte=\"1\"/><row TP_NByte=\"1\"/>")
                << QStringList{"J1939_Rec_Frames.xml", "row 3", "65536"};
    }

    // Each row must stop the build with an empty section, and the error must contain every
    // expected part.
    void unreadable_files()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expect);
        // The file is written directly under Project_Path, the same place the named file constants
        // point to in the other slots.
        QVERIFY(Write_Test_File(Project_Path + QLatin1Char('/') + file, content));
        quint32 size = 0;
        const std::unique_ptr<TImageSection> s = Section_Of(kind, size);
        QString why;
        // An empty result from Build covers both a thrown Image_Build_Error and a wrong end
        // offset. The checks on `why` below confirm that it was an error.
        QVERIFY(Build(*s, size, &why).isEmpty());
        for (const QString &part : expect)
            QVERIFY2(why.contains(part), qPrintable(why));
    }

    // Kind 2 stands for both PGN kinds, since 2 and 3 build the same class with only the NMEA flag
    // differing.
    void sections_refuse_a_short_bank_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("CAN") << 0;
        QTest::newRow("CANopen") << 1;
        QTest::newRow("PGN") << 2;
    }

    // Save must check that the whole section fits in the bank before writing anything.
    void sections_refuse_a_short_bank()
    {
        QFETCH(int, kind);
        quint32 size = 0;
        const std::unique_ptr<TImageSection> s = Section_Of(kind, size);
        s->Clear();
        QByteArray bank(int(Bank_Size), '\x5A');
        // The section would end one byte past Bank_Size. For CAN (0x8000), the section would start
        // 0x7FFF before the end.
        const quint32 offset = Bank_Size - size + 1;
        // That single missing byte is enough for Save to throw.
        QVERIFY_THROWS_EXCEPTION(Image_Build_Error, s->Save(offset, bank, Bank_Max));
        // The bank is still all 0x5A after the throw, so no part of the section was written before
        // the size check.
        QCOMPARE(bank, QByteArray(int(Bank_Size), '\x5A'));
        // One byte earlier, the section ends exactly at the end of the bank. Save returns that end
        // offset, which is Bank_Size.
        QCOMPARE(s->Save(offset - 1, bank, Bank_Max), Bank_Size);
    }

    // ---- CANopen -----------------------------------------------------------

    void canopen_rows_data()
    {
        // `table` is a CANopen_Table value used as an int. `entry` is the expected first entry of
        // that table. Every other table must stay empty.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("table");
        QTest::addColumn<QByteArray>("entry");

        // Builds an SDO server file from its read and write rows, followed by a trailing comment.
        auto server = [](const QByteArray &read, const QByteArray &write) {
            return "<SDO_Server_CANopen><SDO_Read>" + read + "</SDO_Read><SDO_Write>" + write
                   + "</SDO_Write></SDO_Server_CANopen><!--SW_VERSION = 1.008-->";
        };
        // Short names for the six tables, in the same order as the count fields checked in
        // canopen_rows.
        const int SR = int(CANopen_Table::SDO_Server_Read), SW = int(CANopen_Table::SDO_Server_Write),
                  CR = int(CANopen_Table::SDO_Client_Read), CW = int(CANopen_Table::SDO_Client_Write),
                  RP = int(CANopen_Table::RPDO), TP = int(CANopen_Table::TPDO);
        const QString S = QStringLiteral("SDO_Server_CANopen.xml"), C = QStringLiteral("SDO_Client_CANopen.xml"),
                      P = QStringLiteral("PDO_CANopen.xml");
        // In SDO entries the addresses start at position 4. With NByte 1 only Address_B1 (10) is
        // used, and the other positions are 0, not 0xFFFF. Read rows get mode 0.
        QTest::newRow("server NByte 1, empty B2")
                << S
                << server("<row Index=\"0x2001\" SubIndex=\"3\" NByte=\"1\" Address_B1=\"10\" Address_B2=\"\" "
                          "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"m\"/>",
                          "")
                << SR << CANopen_Entry_Bytes(0, 0x2001, 3, 0, 0, {0, 0, 0, 0, 10, 0, 0, 0}, 1, 0);
        // Index "$2002" reads as hex 0x2002. Address_B3 "x" is ignored because NByte is 2. Write
        // rows get mode 1.
        QTest::newRow("server NByte 2") << S
                                        << server("", "<row Index=\"$2002\" SubIndex=\"0xFF\" NByte=\"2\" "
                                                      "Address_B1=\"10\" Address_B2=\"11\" Address_B3=\"x\"/>")
                                        << SW
                                        << CANopen_Entry_Bytes(0, 0x2002, 0xFF, 0, 0, {0, 0, 0, 0, 10, 11, 0, 0}, 2, 1);
        // Index "8192" is decimal for 0x2000. With NByte 3 only B1 and B2 are stored (positions 4
        // and 5), and B3 and B4 stay 0.
        QTest::newRow("server NByte 3")
                << S
                << server("<row Index=\"8192\" SubIndex=\"1\" NByte=\"3\" Address_B1=\"1\" Address_B2=\"2\" "
                          "Address_B3=\"3\" Address_B4=\"4\"/>",
                          "")
                << SR << CANopen_Entry_Bytes(0, 0x2000, 1, 0, 0, {0, 0, 0, 0, 1, 2, 0, 0}, 3, 0);
        // With NByte 4, all four addresses are stored in positions 4 to 7. Both "0x5A0" and the
        // decimal 1439 are taken as written.
        QTest::newRow("server NByte 4")
                << S
                << server("<row Index=\"0x5FFF\" SubIndex=\"1\" NByte=\"4\" Address_B1=\"1\" Address_B2=\"2\" "
                          "Address_B3=\"0x5A0\" Address_B4=\"1439\"/>",
                          "")
                << SR << CANopen_Entry_Bytes(0, 0x5FFF, 1, 0, 0, {0, 0, 0, 0, 1, 2, 0x5A0, 1439}, 4, 0);
        // Sub-indexes an EDS cannot describe are still the device's.
        QTest::newRow("server SubIndex 255")
                << S
                << server("<row Index=\"0x2000\" SubIndex=\"255\" NByte=\"1\" Address_B1=\"9\" Address_B2=\"\" "
                          "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>",
                          "")
                << SR << CANopen_Entry_Bytes(0, 0x2000, 0xFF, 0, 0, {0, 0, 0, 0, 9, 0, 0, 0}, 1, 0);
        // SubIndex 0 is accepted. NByte 2 stores Address_B1 and Address_B2 (9 and 1439).
        QTest::newRow("server SubIndex 0 of 2 bytes")
                << S
                << server("", "<row Index=\"0x2000\" SubIndex=\"0\" NByte=\"2\" Address_B1=\"9\" "
                              "Address_B2=\"1439\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>")
                << SW << CANopen_Entry_Bytes(0, 0x2000, 0, 0, 0, {0, 0, 0, 0, 9, 1439, 0, 0}, 2, 1);
        // A file without an SDO_Write element is read with an empty write table. It is not
        // refused.
        QTest::newRow("server: missing write section is empty")
                << S
                << QByteArray("<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" "
                              "Address_B1=\"7\"/></SDO_Read></SDO_Server_CANopen>")
                << SR << CANopen_Entry_Bytes(0, 0x2000, 1, 0, 0, {0, 0, 0, 0, 7, 0, 0, 0}, 1, 0);

        // Builds an SDO client file from its read and write rows.
        auto client = [](const QByteArray &read, const QByteArray &write) {
            return "<SDO_Client_CANopen><SDO_Read>" + read + "</SDO_Read><SDO_Write>" + write
                   + "</SDO_Write></SDO_Client_CANopen>";
        };
        // A client row with device 0x7F and Poll_Time 1000. These become the device byte and the
        // time field.
        const QByteArray crow = "<row Device_ID=\"0x7F\" Index=\"0x1000\" SubIndex=\"2\" Poll_Time=\"1000\" "
                                "NByte=\"2\" Address_B1=\"5\" Address_B2=\"6\" ";
        // A client read row gets mode 0.
        QTest::newRow("client read") << C << client(crow + "/>", "") << CR
                                     << CANopen_Entry_Bytes(0, 0x1000, 2, 0x7F, 1000, {0, 0, 0, 0, 5, 6, 0, 0}, 2, 0);
        // On_Change "Y" makes the write mode 3.
        QTest::newRow("client write on change")
                << C << client("", crow + "On_Change=\"Y\"/>") << CW
                << CANopen_Entry_Bytes(0, 0x1000, 2, 0x7F, 1000, {0, 0, 0, 0, 5, 6, 0, 0}, 2, 3);
        // On_Change "N", On_Change "y" and a missing On_Change all leave the write mode at 1.
        QTest::newRow("client write N") << C << client("", crow + "On_Change=\"N\"/>") << CW
                                        << CANopen_Entry_Bytes(0, 0x1000, 2, 0x7F, 1000, {0, 0, 0, 0, 5, 6, 0, 0}, 2,
                                                               1);
        QTest::newRow("client write y") << C << client("", crow + "On_Change=\"y\"/>") << CW
                                        << CANopen_Entry_Bytes(0, 0x1000, 2, 0x7F, 1000, {0, 0, 0, 0, 5, 6, 0, 0}, 2,
                                                               1);
        QTest::newRow("client write without On_Change")
                << C << client("", crow + "/>") << CW
                << CANopen_Entry_Bytes(0, 0x1000, 2, 0x7F, 1000, {0, 0, 0, 0, 5, 6, 0, 0}, 2, 1);

        // Builds a PDO file from its receive and transmit rows, followed by a trailing comment.
        auto pdo = [](const QByteArray &rx, const QByteArray &tx) {
            return "<PDO_CANopen><Receive_PDO>" + rx + "</Receive_PDO><Transmit_PDO>" + tx
                   + "</Transmit_PDO></PDO_CANopen><!--SW_VERSION = 1.008-->";
        };
        // PDO addresses start at position 0, not 4. NByte takes the Dimension (3), TimeOut goes
        // into the time field, and the empty Address_B4 to B8 are stored as 0.
        QTest::newRow("RPDO Dimension 3")
                << P
                << pdo("<row COB-ID=\"0x181\" Dimension=\"3\" Address_B1=\"1\" Address_B2=\"2\" Address_B3=\"3\" "
                       "Address_B4=\"4\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
                       "TimeOut=\"65535\" Mnemonic=\"\"/>",
                       "")
                << RP << CANopen_Entry_Bytes(0x181, 0, 0, 0, 65535, {1, 2, 3, 0, 0, 0, 0, 0}, 3, 0);
        // Dimension 0: Address_B1 and seven zeros.
        QTest::newRow("RPDO Dimension 0")
                << P
                << pdo("<row COB-ID=\"0x181\" Dimension=\"0\" Address_B1=\"7\" Address_B2=\"x\" Address_B3=\"\" "
                       "Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
                       "TimeOut=\"10\" Mnemonic=\"\"/>",
                       "")
                << RP << CANopen_Entry_Bytes(0x181, 0, 0, 0, 10, {7, 0, 0, 0, 0, 0, 0, 0}, 0, 0);
        // A transmit PDO takes Send_Time as its time. On_Change "Y" gives mode 3, and Dimension 0
        // still keeps Address_B1 (1439).
        QTest::newRow("TPDO Dimension 0")
                << P
                << pdo("", "<row COB-ID=\"0x201\" Dimension=\"0\" Address_B1=\"1439\" Send_Time=\"100\" "
                           "On_Change=\"Y\"/>")
                << TP << CANopen_Entry_Bytes(0x201, 0, 0, 0, 100, {1439, 0, 0, 0, 0, 0, 0, 0}, 0, 3);
        // COB-ID "X181" reads as 0x181. All eight addresses are used, and the Send_Time of
        // 100000000 fits the 32-bit time field.
        const QByteArray tx8 = "<row COB-ID=\"X181\" Dimension=\"8\" Address_B1=\"1\" Address_B2=\"2\" "
                               "Address_B3=\"3\" Address_B4=\"4\" Address_B5=\"5\" Address_B6=\"6\" Address_B7=\"7\" "
                               "Address_B8=\"8\" Send_Time=\"100000000\" ";
        // With On_Change "Y" the transmit PDO mode is 3.
        QTest::newRow("TPDO on change") << P << pdo("", tx8 + "On_Change=\"Y\"/>") << TP
                                        << CANopen_Entry_Bytes(0x181, 0, 0, 0, 100000000, {1, 2, 3, 4, 5, 6, 7, 8}, 8,
                                                               3);
        // On_Change "y" is not taken, so the mode stays 1.
        QTest::newRow("TPDO on change y")
                << P << pdo("", tx8 + "On_Change=\"y\"/>") << TP
                << CANopen_Entry_Bytes(0x181, 0, 0, 0, 100000000, {1, 2, 3, 4, 5, 6, 7, 8}, 8, 1);
    }

    // Builds the CANopen section from a single file. Exactly one table must then hold one entry,
    // and every other count must be 0.
    void canopen_rows()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(int, table);
        QFETCH(QByteArray, entry);
        // Only the named file exists, so the other CANopen files are absent and their tables stay
        // empty.
        QVERIFY(Write_Test_File(Project_Path + QLatin1Char('/') + file, content));
        TCANopen_Section s;
        QString error;
        const QByteArray section = Build(s, CANopen_Section_Size, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // This array is indexed by table number, so its order must match CANopen_Table.
        const quint32 counts[] = {Par::SDO_Server_Read_Count,
                                  Par::SDO_Server_Write_Count,
                                  Par::SDO_Client_Read_Count,
                                  Par::SDO_Client_Write_Count,
                                  Par::RPDO_Count,
                                  Par::TPDO_Count};
        for (int t = 0; t < CANopen_Table_Count; ++t)
            QCOMPARE(Parameters.U32(counts[t]), t == table ? 1u : 0u);
        // CANopen_Table_Offset gives where each table starts within the section. The single entry
        // is the first one in its table.
        const quint32 at = CANopen_Table_Offset(CANopen_Table(table));
        QCOMPARE(section.mid(at, 32).toHex(' '), entry.toHex(' '));
        // The slot after the one entry still holds the preset entry, with 0xFFFF positions and
        // zeros elsewhere.
        QCOMPARE(section.mid(at + 32, 32),
                 CANopen_Entry_Bytes(0, 0, 0, 0, 0, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 0,
                                     0));
    }

    // With no CANopen files, the whole 0xE000 bytes hold 1792 preset entries, and every count is
    // reset.
    void canopen_without_files()
    {
        // The counts are first set to 7, so the check below proves that they are cleared and not
        // merely left at their initial value.
        for (quint32 f : {Par::SDO_Server_Read_Count, Par::TPDO_Count})
            Parameters.Set_U32(f, 7);
        TCANopen_Section s;
        const QByteArray section = Build(s, 0xE000);
        QCOMPARE(section.size(), 57344);
        // 57344 divided by 32 is 1792 entries, covering all six tables.
        QCOMPARE(section,
                 Repeat(CANopen_Entry_Bytes(0, 0, 0, 0, 0,
                                            {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 0, 0),
                        1792));
        // Steps 4 bytes at a time through each field from the SDO server read count to the TPDO
        // count, which are the six counts in table order.
        for (quint32 f = Par::SDO_Server_Read_Count; f <= Par::TPDO_Count; f += 4)
            QCOMPARE(Parameters.U32(f), 0u);
    }

    // The table capacities are 512, 512, 256, 256, 128 and 128.
    void canopen_full_tables()
    {
        // Every table at its capacity: the last entry of each lands just
        // before the next table.
        const QByteArray srow = "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Address_B1=\"3\"/>";
        // The same client row fills both the read and the write table. Only the mode byte tells
        // them apart.
        const QByteArray crow = "<row Device_ID=\"1\" Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Poll_Time=\"5\" "
                                "Address_B1=\"3\"/>";
        const QByteArray rrow = "<row COB-ID=\"1\" Dimension=\"1\" Address_B1=\"3\" TimeOut=\"5\"/>";
        const QByteArray trow = "<row COB-ID=\"1\" Dimension=\"1\" Address_B1=\"3\" Send_Time=\"5\"/>";
        // The read and write tables each get 512 rows, exactly the capacity of an SDO server
        // table.
        QVERIFY(Write_Test_File(SDO_Server_CANopen_File, "<SDO_Server_CANopen><SDO_Read>" + Repeat(srow, 512)
                                                                 + "</SDO_Read><SDO_Write>" + Repeat(srow, 512)
                                                                 + "</SDO_Write></SDO_Server_CANopen>"));
        QVERIFY(Write_Test_File(SDO_Client_CANopen_File, "<SDO_Client_CANopen><SDO_Read>" + Repeat(crow, 256)
                                                                 + "</SDO_Read><SDO_Write>" + Repeat(crow, 256)
                                                                 + "</SDO_Write></SDO_Client_CANopen>"));
        QVERIFY(Write_Test_File(PDO_CANopen_File, "<PDO_CANopen><Receive_PDO>" + Repeat(rrow, 128)
                                                          + "</Receive_PDO><Transmit_PDO>" + Repeat(trow, 128)
                                                          + "</Transmit_PDO></PDO_CANopen>"));
        TCANopen_Section s;
        QString error;
        const QByteArray section = Build(s, CANopen_Section_Size, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(Parameters.U32(Par::SDO_Server_Write_Count), 512u);
        QCOMPARE(Parameters.U32(Par::SDO_Client_Read_Count), 256u);
        QCOMPARE(Parameters.U32(Par::TPDO_Count), 128u);
        // The expected mode of each table in order: reads and RPDO give 0, writes and TPDO give 1.
        // None of the rows set On_Change, so no 3 appears.
        const int modes[] = {0, 1, 0, 1, 0, 1};
        for (int t = 0; t < CANopen_Table_Count; ++t) {
            // The last slot of a table is offset + (capacity - 1) * 32. For the server read table
            // that is 0 + 511 * 32 = 0x3FE0, the final 32 bytes before the server write table at
            // 0x4000.
            const quint32 last =
                    CANopen_Table_Offset(CANopen_Table(t)) + quint32(CANopen_Table_Capacity(CANopen_Table(t)) - 1) * 32;
            // Offset 28 of an entry holds NByte and offset 29 holds the mode, matching the layout
            // of CANopen_Entry_Bytes.
            QCOMPARE(quint8(section[last + 28]), quint8(1));        // NByte
            QCOMPARE(quint8(section[last + 29]), quint8(modes[t])); // Mode
        }
    }

    // ---- J1939 and NMEA 2000 -------------------------------------------------

    void pgn_rows_data()
    {
        // `nmea` selects the NMEA 2000 files and section. `p2p` sets Par::Peer_To_Peer, and
        // `timeout` sets PGN_Timeout. `transmit` says whether the checked entry is in the transmit
        // table, which starts at 0x4000.
        QTest::addColumn<bool>("nmea");
        QTest::addColumn<bool>("p2p");
        QTest::addColumn<int>("timeout"); // PGN_Timeout
        QTest::addColumn<QByteArray>("rx");
        QTest::addColumn<QByteArray>("tx");
        QTest::addColumn<bool>("transmit"); // the entry checked
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("entry");

        // A null array, so the corresponding file is not written.
        const QByteArray none;
        // The J1939 receive key is DP << 24 | PGN << 8 | SA: 1 << 24 | 0xFEF1 << 8 | 0x10 =
        // 0x01FEF110. Delete "Y" copies PGN_Timeout (3000) into the timeout field. OnReq_Time 250
        // is stored although OnRequest is "N", and 20 bytes set the multi field to 1.
        QTest::newRow("J1939 receive key and fields")
                << false << false << 3000
                << QByteArray("<row DP=\"1\" PGN=\"0xFEF1\" SA=\"0x10\" Delete=\"Y\" TP=\"Y\" TP_Start=\"2\" "
                              "TP_NByte=\"20\" OnRequest=\"N\" OnReq_Time=\"250\" Mnemonic=\"x\"/>")
                << none << false << 0 << PGN_Entry_Bytes(0x01FEF110, 0, 3000, 0, 2, 20, 250, 1, 0);
        // An empty row gives key 0, timeouts 0 and 8 bytes.
        QTest::newRow("J1939 receive defaults") << false << false << 3000 << QByteArray("<row/>") << none << false << 0
                                                << PGN_Entry_Bytes(0, 0, 0, 0, 0, 8, 0, 0, 0);
        // Delete and TP need an exact "Y", so "y" adds neither. OnRequest "y" still sets flag
        // 0x80. PGN "abc" reads as 0.
        QTest::newRow("J1939 receive y: Delete and TP exact, OnRequest any case")
                << false << false << 3000 << QByteArray("<row PGN=\"abc\" Delete=\"y\" TP=\"y\" OnRequest=\"y\"/>")
                << none << false << 0 << PGN_Entry_Bytes(0, 0, 0, 0, 0, 8, 0, 0, 0x80);
        // Delete "Y" with PGN_Timeout 0 leaves the timeout at 0.
        QTest::newRow("J1939 Delete with timeout 0") << false << false << 0 << QByteArray("<row Delete=\"Y\"/>") << none
                                                     << false << 0 << PGN_Entry_Bytes(0, 0, 0, 0, 0, 8, 0, 0, 0);
        // With peer to peer on, a receive key drops its SA: 0xF004 << 8 = 0x00F00400 for both
        // rows. The second row's position of 8 shows that both rows are still kept.
        QTest::newRow("J1939 receive peer to peer")
                << false << true << 0 << QByteArray("<row PGN=\"0xF004\" SA=\"5\"/><row PGN=\"0xF004\" SA=\"9\"/>")
                << none << false << 1 << PGN_Entry_Bytes(0x00F00400, 0, 0, 8, 0, 8, 0, 0, 0);
        // Priority goes into bits 26 and up: 6 << 26 = 0x18000000, so 0x18F00421 keeps SA 0x21
        // even with peer to peer on. The flags are 0x01 + On_Data_Change "y" 0x20 + On_Request
        // 0x40 = 0x61. Transmit timeout and request time are the all-ones value.
        QTest::newRow("J1939 transmit keeps SA with peer to peer")
                << false << true << 0 << none
                << QByteArray("<row Priority=\"6\" DP=\"0\" PGN=\"0xF004\" SA=\"0x21\" TP_NByte=\"8\" "
                              "On_Request=\"Y\" On_Data_Change=\"y\" On_Timer=\"N\" SendTimer=\"500\"/>")
                << true << 0 << PGN_Entry_Bytes(0x18F00421, 0, None, 0, 0, 8, None, 0, 0x61);
        // 9 bytes, one more than a single frame, set the multi field to 1. On_Timer "y" adds 0x10
        // and puts SendTimer 500 into the send field.
        QTest::newRow("J1939 transmit 9 bytes on timer")
                << false << false << 0 << none
                << QByteArray("<row PGN=\"1\" TP_NByte=\"9\" On_Timer=\"y\" SendTimer=\"500\"/>") << true << 0
                << PGN_Entry_Bytes(0x100, 500, None, 0, 0, 9, None, 1, 0x11);
        // A T_Type of "on timer" decides the flags by itself: 0x11 with SendTimer 100. The
        // On_Request and On_Data_Change values are ignored.
        QTest::newRow("J1939 transmit T_Type on timer")
                << false << false << 0 << none
                << QByteArray("<row PGN=\"1\" T_Type=\"on timer\" SendTimer=\"100\" On_Request=\"Y\" "
                              "On_Data_Change=\"Y\"/>")
                << true << 0 << PGN_Entry_Bytes(0x100, 100, None, 0, 0, 8, None, 0, 0x11);
        // T_Type is matched without regard to case. "ON DATA CHANGE" gives 0x21 and a send time of
        // 0, even though On_Timer is "Y".
        QTest::newRow("J1939 transmit T_Type on data change")
                << false << false << 0 << none
                << QByteArray("<row PGN=\"1\" T_Type=\"ON DATA CHANGE\" SendTimer=\"100\" On_Timer=\"Y\"/>") << true
                << 0 << PGN_Entry_Bytes(0x100, 0, None, 0, 0, 8, None, 0, 0x21);
        // Even an empty T_Type overrides On_Timer, leaving only 0x01 and a send time of 0.
        QTest::newRow("J1939 transmit T_Type other")
                << false << false << 0 << none << QByteArray("<row PGN=\"1\" T_Type=\"\" On_Timer=\"Y\"/>") << true << 0
                << PGN_Entry_Bytes(0x100, 0, None, 0, 0, 8, None, 0, 0x01);

        // The NMEA key has no separate DP, so the 17-bit PGN 0x1F805 << 8 | 0x23 = 0x01F80523.
        // Delete "Y" takes PGN_Timeout 2000. TP and FP give 0x06, while 43 bytes leave the multi
        // field at 0 and the send and request times at the all-ones value.
        QTest::newRow("NMEA receive key and flags")
                << true << false << 2000
                << QByteArray("<row PGN=\"0x1F805\" SA=\"0x23\" Delete=\"Y\" TP=\"Y\" FP=\"Y\" TP_Start=\"1\" "
                              "TP_NByte=\"43\"/>")
                << none << false << 0 << PGN_Entry_Bytes(0x01F80523, None, 2000, 0, 1, 43, None, 0, 0x06);
        // Delete, TP and FP all need an exact "Y". With "y" the flags are 0 and the timeout is 0.
        QTest::newRow("NMEA receive y is not Y")
                << true << false << 2000 << QByteArray("<row PGN=\"1\" Delete=\"y\" TP=\"y\" FP=\"y\"/>") << none
                << false << 0 << PGN_Entry_Bytes(0x100, None, 0, 0, 0, 8, None, 0, 0);
        // With peer to peer on, an NMEA receive key also drops its SA, giving 0x01F80500.
        QTest::newRow("NMEA receive peer to peer")
                << true << true << 0 << QByteArray("<row PGN=\"0x1F805\" SA=\"0x23\"/>") << none << false << 0
                << PGN_Entry_Bytes(0x01F80500, None, 0, 0, 0, 8, None, 0, 0);
        // 3 << 26 = 0x0C000000 plus 0x1F805 << 8 plus SA 1 gives 0x0DF80501. On_Data_Change "Y"
        // adds 0x20 to 0x01.
        QTest::newRow("NMEA transmit key")
                << true << true << 0 << none
                << QByteArray("<row Priority=\"3\" PGN=\"0x1F805\" SA=\"1\" TP_NByte=\"8\" On_Data_Change=\"Y\"/>")
                << true << 0 << PGN_Entry_Bytes(0x0DF80501, 0, None, 0, 0, 8, None, 0, 0x21);
        // 9 bytes without FP give multi 1 and flags 0x03.
        QTest::newRow("NMEA transmit 9 bytes")
                << true << false << 0 << none << QByteArray("<row PGN=\"1\" TP_NByte=\"9\"/>") << true << 0
                << PGN_Entry_Bytes(0x100, 0, None, 0, 0, 9, None, 1, 0x03);
        // With FP "Y", 223 bytes give 0x04 and not 0x02. On_Request "y" adds 0x40, giving 0x45.
        QTest::newRow("NMEA transmit fast packet 223")
                << true << false << 0 << none
                << QByteArray("<row PGN=\"1\" TP_NByte=\"223\" FP=\"Y\" On_Request=\"y\"/>") << true << 0
                << PGN_Entry_Bytes(0x100, 0, None, 0, 0, 223, None, 1, 0x45);
        // One byte more, 224, with FP "Y" gives both 0x02 and 0x04, so the flags are 0x07.
        QTest::newRow("NMEA transmit fast packet 224")
                << true << false << 0 << none << QByteArray("<row PGN=\"1\" TP_NByte=\"224\" FP=\"Y\"/>") << true << 0
                << PGN_Entry_Bytes(0x100, 0, None, 0, 0, 224, None, 1, 0x07);
        // FP "y" is not taken. With 8 bytes the flags stay 0x01 and multi stays 0.
        QTest::newRow("NMEA transmit fast packet y")
                << true << false << 0 << none << QByteArray("<row PGN=\"1\" TP_NByte=\"8\" FP=\"y\"/>") << true << 0
                << PGN_Entry_Bytes(0x100, 0, None, 0, 0, 8, None, 0, 0x01);
        // For NMEA, On_Timer "N" and T_Type "ON TIMER" together leave only 0x01 with a send time
        // of 0.
        QTest::newRow("NMEA transmit timer off")
                << true << false << 0 << none
                << QByteArray("<row PGN=\"1\" On_Timer=\"N\" SendTimer=\"500\" T_Type=\"ON TIMER\"/>") << true << 0
                << PGN_Entry_Bytes(0x100, 0, None, 0, 0, 8, None, 0, 0x01);
    }

    // Writes the rows, sets the peer-to-peer parameter and PGN_Timeout, builds the PGN section,
    // and compares one entry and the preset slot after it.
    void pgn_rows()
    {
        QFETCH(bool, nmea);
        QFETCH(bool, p2p);
        QFETCH(int, timeout);
        QFETCH(QByteArray, rx);
        QFETCH(QByteArray, tx);
        QFETCH(bool, transmit);
        QFETCH(int, index);
        QFETCH(QByteArray, entry);
        // The NMEA rows always use the "Receive_NMEA_2000" root, while the J1939 root follows the
        // checked table.
        const QByteArray root = nmea ? "Receive_NMEA_2000" : (transmit ? "Transmit_J1939" : "Receive_J1939");
        if (!rx.isNull())
            QVERIFY(Write_Test_File(nmea ? NMEA_Rec_Frames_File : J1939_Rec_Frames_File, Rows(root, rx)));
        if (!tx.isNull())
            QVERIFY(Write_Test_File(nmea ? NMEA_Send_Frames_File : J1939_Send_Frames_File, Rows(root, tx)));
        // The section reads Peer_To_Peer from Parameters and the timeout from PGN_Timeout, so both
        // are set before Build.
        Parameters.Set_U32(Par::Peer_To_Peer, p2p ? 1 : 0);
        PGN_Timeout = timeout;
        TPGN_Section s(nmea);
        QString error;
        const QByteArray section = Build(s, PGN_Section_Size, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Receive entries start at 0 and transmit entries at 0x4000, with 32 bytes per entry.
        const int at = (transmit ? 0x4000 : 0) + index * 32;
        QCOMPARE(section.mid(at, 32).toHex(' '), entry.toHex(' '));
        // An unused PGN slot has all-ones times and request time, and zeros elsewhere.
        QCOMPARE(section.mid(at + 32, 32), PGN_Entry_Bytes(None, None, None, 0, 0, 0, None, 0, 0));
    }

    // The same counts and addresses are expected for J1939 and NMEA 2000.
    void pgn_positions_and_counts_data()
    {
        QTest::addColumn<bool>("nmea");
        QTest::newRow("J1939") << false;
        QTest::newRow("NMEA 2000") << true;
    }

    // Checks that each row's position is the sum of the earlier rows' byte counts. The sums also
    // become NB_Input and NB_Output.
    void pgn_positions_and_counts()
    {
        QFETCH(bool, nmea);
        // The receive rows have 8, 20 and 4 bytes, and the last row has no TP_NByte so it takes
        // the default 8. Their positions are 0, 8, 28 and 32, and the total is 40.
        QVERIFY(Write_Test_File(nmea ? NMEA_Rec_Frames_File : J1939_Rec_Frames_File,
                                Rows("R", "<row TP_NByte=\"8\"/><row TP_NByte=\"20\"/><row TP_NByte=\"4\"/><row/>")));
        // The transmit rows have 300 bytes, then "x", which reads as 8. The second row sits at
        // 300, and the total is 308.
        QVERIFY(Write_Test_File(nmea ? NMEA_Send_Frames_File : J1939_Send_Frames_File,
                                Rows("T", "<row TP_NByte=\"300\"/><row TP_NByte=\"x\"/>")));
        // The 99 is overwritten with the computed 40, so the section sets the input size itself.
        Parameters.Set_U32(Par::NB_Input, 99);
        TPGN_Section s(nmea);
        const QByteArray section = Build(s, PGN_Section_Size);
        QCOMPARE(section.size(), 32768);
        // Offset 12 of each entry is its 16-bit position.
        const int positions[] = {0, 8, 28, 32};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(qFromLittleEndian<quint16>(section.constData() + i * 32 + 12), quint16(positions[i]));
        // The second transmit entry is at 0x4000 + 32. Its position is 300, the bytes of the row
        // before it.
        QCOMPARE(qFromLittleEndian<quint16>(section.constData() + 0x4000 + 32 + 12), quint16(300));
        QCOMPARE(Parameters.U32(Par::NB_Input), 40u);
        QCOMPARE(Parameters.U32(Par::PGN_Rx_Count), 4u);
        QCOMPARE(Parameters.U32(Par::NB_Output), 308u);
        QCOMPARE(Parameters.U32(Par::PGN_Tx_Count), 2u);
        // The table base addresses are 0x80000 for receive and 0x80000 + 0x4000 for transmit.
        QCOMPARE(Parameters.U32(Par::PGN_Rx_Base_Address), 0x80000u);
        QCOMPARE(Parameters.U32(Par::PGN_Tx_Base_Address), 0x84000u);
    }

    // Without PGN files, every slot is preset. The counts and sizes set beforehand are reset to 0,
    // and the base addresses are still written.
    void pgn_without_files()
    {
        // These values are set before the build so that the check below shows the section clears
        // them.
        Parameters.Set_U32(Par::PGN_Rx_Count, 5);
        Parameters.Set_U32(Par::NB_Output, 5);
        TPGN_Section s(false);
        const QByteArray section = Build(s, 0x8000);
        // 1024 preset slots: 512 receive and 512 transmit.
        QCOMPARE(section, Repeat(PGN_Entry_Bytes(None, None, None, 0, 0, 0, None, 0, 0), 1024));
        QCOMPARE(Parameters.U32(Par::PGN_Rx_Count), 0u);
        QCOMPARE(Parameters.U32(Par::PGN_Tx_Count), 0u);
        QCOMPARE(Parameters.U32(Par::NB_Input), 0u);
        QCOMPARE(Parameters.U32(Par::NB_Output), 0u);
        QCOMPARE(Parameters.U32(Par::PGN_Rx_Base_Address), 0x80000u);
        QCOMPARE(Parameters.U32(Par::PGN_Tx_Base_Address), 0x84000u);
    }

    // The position field ends at 65535. A row may start there while its data runs past it: 65535 +
    // 100 gives NB_Input 65635.
    void pgn_last_position()
    {
        // A position of 65535 still fits; the data of the last row may run on.
        QVERIFY(Write_Test_File(J1939_Rec_Frames_File,
                                Rows("R", Repeat("<row TP_NByte=\"65535\"/>", 1) + "<row TP_NByte=\"100\"/>")));
        // 512 one-byte transmit rows fill the transmit table exactly.
        QVERIFY(Write_Test_File(J1939_Send_Frames_File, Rows("T", Repeat("<row TP_NByte=\"1\"/>", 512))));
        TPGN_Section s(false);
        QString error;
        const QByteArray section = Build(s, PGN_Section_Size, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The second receive row is at offset 32, and its position is the first row's 65535 bytes.
        QCOMPARE(qFromLittleEndian<quint16>(section.constData() + 32 + 12), quint16(65535));
        QCOMPARE(Parameters.U32(Par::NB_Input), 65635u);
        QCOMPARE(Parameters.U32(Par::PGN_Tx_Count), 512u);
        // The last transmit entry, 511, sits at position 511 because each row before it adds one
        // byte.
        QCOMPARE(qFromLittleEndian<quint16>(section.constData() + 0x4000 + 511 * 32 + 12), quint16(511));
    }

    // ---- the editors' files through the sections and the EDS writer ----------

    // The files the editors write (their golden files, made by driving the
    // editors' widgets) give these section entries and this EDS: an editor
    // and what reads its file cannot drift apart.
    void editor_files_round_trip_data()
    {
        // `offsets` and `entries` pair up: the 32 bytes at each section offset. `fields` and
        // `values` pair up as expected Parameters. `eds` names a golden EDS file to compare
        // against, or is empty when there is none.
        QTest::addColumn<int>("kind"); // 0 CAN, 1 CANopen, 2 J1939, 3 NMEA 2000
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<QByteArrayList>("entries");
        QTest::addColumn<QList<int>>("fields"); // of Parameters
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QString>("eds"); // golden EDS; empty: none

        // Four frames fill offsets 0 to 96. The fifth slot, at 128, is the preset entry, which
        // shows that the count of 4 matches what was written.
        QTest::newRow("CAN frames") << 0 << QStringList{"CAN_Rec_Frames.xml", "CAN_Send_Frames.xml"}
                                    << QList<int>{0, 32, 64, 96, 128}
                                    << QByteArrayList{CAN_Entry(0x181, 0, 0, 0, 2, {0, 1}),
                                                      CAN_Entry(0x80000181u, 0, 500, 0, 2, {0, 0xFFFF}),
                                                      CAN_Entry(0x201, 0, 0, 0x03, 2, {10, 11}),
                                                      CAN_Entry(0x81ABCDEFu, 250, 0, 0x0D, 1, {10}),
                                                      CAN_Entry(0, 0, 0, 0, 0,
                                                                {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                                                 0xFFFF})}
                                    << QList<int>{int(Par::CAN_Frame_Count)} << QList<int>{4} << QString();

        const QList<int> zeros{0, 0, 0, 0, 0, 0, 0, 0};
        // CANopen offsets: server read at 0, server write at 0x4000, client read at 0x8000, client
        // write at 0xA000, RPDO at 0xC000, TPDO at 0xD000. The entries at +0x20 and +0x40 are the
        // later rows of a table. The six counts 3, 2, 2, 2, 2 and 3 match these rows.
        QTest::newRow("CANopen")
                << 1 << QStringList{"PDO_CANopen.xml", "SDO_Client_CANopen.xml", "SDO_Server_CANopen.xml"}
                << QList<int>{0x0000, 0x0020, 0x0040, 0x4000, 0x4020, 0x8000, 0x8020,
                              0xA000, 0xA020, 0xC000, 0xC020, 0xD000, 0xD020, 0xD040}
                << QByteArrayList{CANopen_Entry_Bytes(0, 0x2000, 0, 0, 0, zeros, 1, 0),
                                  CANopen_Entry_Bytes(0, 0x2000, 1, 0, 0, {0, 0, 0, 0, 0, 7, 0, 0}, 2, 0),
                                  CANopen_Entry_Bytes(0, 0x2000, 0, 0, 0, zeros, 1, 0),
                                  CANopen_Entry_Bytes(0, 0x2000, 0, 0, 0, zeros, 1, 1),
                                  CANopen_Entry_Bytes(0, 0x5FFF, 0xFE, 0, 0, {0, 0, 0, 0, 0, 1, 2, 3}, 4, 1),
                                  CANopen_Entry_Bytes(0, 0x2000, 0, 1, 100, zeros, 1, 0),
                                  CANopen_Entry_Bytes(0, 0x6000, 0xFF, 0x7F, 100, {0, 0, 0, 0, 0, 1, 2, 3}, 4, 0),
                                  CANopen_Entry_Bytes(0, 0x2000, 0, 1, 0, zeros, 1, 1),
                                  CANopen_Entry_Bytes(0, 0x2000, 0, 1, 0, {0, 0, 0, 0, 0, 1439, 0, 0}, 2, 3),
                                  CANopen_Entry_Bytes(0x181, 0, 0, 0, 0, {0, 1, 0, 0, 0, 0, 0, 0}, 2, 0),
                                  CANopen_Entry_Bytes(0x202, 0, 0, 0, 65535, {0, 1, 1439, 0, 0, 0, 0, 0}, 3, 0),
                                  CANopen_Entry_Bytes(0x201, 0, 0, 0, 100, {10, 11, 0, 0, 0, 0, 0, 0}, 2, 3),
                                  CANopen_Entry_Bytes(385, 0, 0, 0, 100, {10, 0, 0, 0, 0, 0, 0, 0}, 1, 1),
                                  CANopen_Entry_Bytes(0x201, 0, 0, 0, 100, {10, 11, 0, 0, 0, 0, 0, 0}, 2, 1)}
                << QList<int>{int(Par::SDO_Server_Read_Count),
                              int(Par::SDO_Server_Write_Count),
                              int(Par::SDO_Client_Read_Count),
                              int(Par::SDO_Client_Write_Count),
                              int(Par::RPDO_Count),
                              int(Par::TPDO_Count)}
                << QList<int>{3, 2, 2, 2, 2, 3} << QStringLiteral("editors.eds");

        // J1939 sizes: the receive rows take 8 + 20 = 28 bytes, and the transmit rows take 8 + 24
        // = 32.
        QTest::newRow("J1939") << 2 << QStringList{"J1939_Rec_Frames.xml", "J1939_Send_Frames.xml"}
                               << QList<int>{0, 32, 0x4000, 0x4020}
                               << QByteArrayList{PGN_Entry_Bytes(0x00FEF100, 0, 2000, 0, 0, 8, 1000, 0, 0),
                                                 PGN_Entry_Bytes(0x01FEEE10, 0, 0, 8, 0, 20, 500, 1, 0x80),
                                                 PGN_Entry_Bytes(0x18F00401, 100, None, 0, 0, 8, None, 0, 0x51),
                                                 PGN_Entry_Bytes(0x0DFEF1FF, 0, None, 8, 0, 24, None, 1, 0x21)}
                               << QList<int>{int(Par::PGN_Rx_Count), int(Par::NB_Input), int(Par::PGN_Tx_Count),
                                             int(Par::NB_Output)}
                               << QList<int>{2, 28, 2, 32} << QString();

        // NMEA 2000 sizes: the receive rows take 8 + 40 = 48 bytes, and the one transmit row takes
        // 11.
        QTest::newRow("NMEA 2000") << 3 << QStringList{"NMEA_Rec_Frames.xml", "NMEA_Send_Frames.xml"}
                                   << QList<int>{0, 32, 0x4000}
                                   << QByteArrayList{PGN_Entry_Bytes(0x01F11201, None, 0, 0, 0, 8, None, 0, 0x04),
                                                     PGN_Entry_Bytes(0x01F80502, None, 2000, 8, 4, 40, None, 0, 0x02),
                                                     PGN_Entry_Bytes(0x09FD020A, 1000, None, 0, 0, 11, None, 1, 0x35)}
                                   << QList<int>{int(Par::PGN_Rx_Count), int(Par::NB_Input), int(Par::PGN_Tx_Count),
                                                 int(Par::NB_Output)}
                                   << QList<int>{2, 48, 1, 11} << QString();
    }

    // Copies the editors' golden files into the project, builds the section, and compares the
    // entries and parameters. Where a golden EDS is named, it also writes the EDS and compares it
    // byte for byte.
    void editor_files_round_trip()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, files);
        QFETCH(QList<int>, offsets);
        QFETCH(QByteArrayList, entries);
        QFETCH(QList<int>, fields);
        QFETCH(QList<int>, values);
        QFETCH(QString, eds);
        for (const QString &f : files) {
            // The golden files are found relative to this source file through __FILE__. An empty
            // read fails with the file's name.
            const QByteArray bytes = Golden_File(__FILE__, QStringLiteral("../forms/golden/") + f);
            QVERIFY2(!bytes.isEmpty(), qPrintable(f));
            QVERIFY(Write_Test_File(Project_Path + QLatin1Char('/') + f, bytes));
        }
        // The golden receive rows expect a timeout of 2000 wherever Delete is "Y", so PGN_Timeout
        // is set before the build.
        PGN_Timeout = 2000;
        quint32 size = 0;
        const std::unique_ptr<TImageSection> s = Section_Of(kind, size);
        QString error;
        const QByteArray section = Build(*s, size, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (int i = 0; i < offsets.size(); ++i)
            QCOMPARE(section.mid(offsets[i], 32).toHex(' '), entries[i].toHex(' '));
        // Parameters are read at the field numbers given in the data, so this works the same for
        // any section kind.
        for (int i = 0; i < fields.size(); ++i)
            QCOMPARE(Parameters.U32(quint32(fields[i])), quint32(values[i]));
        if (eds.isEmpty())
            return;
        const QString out = Project_Path + QStringLiteral("/editors.eds");
        // The writer gets a clock that returns a fixed time. Its output can then equal the golden
        // EDS byte for byte.
        TEDS_File_Writer writer([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 30)); });
        QVERIFY2(writer.Write(out, &error), qPrintable(error));
        const QByteArray written = Read_Test_File(out);
        // The written EDS must break none of the rules that Check_EDS_Rules checks, and must also
        // match the golden text.
        QCOMPARE(Check_EDS_Rules(written), QStringList());
        QCOMPARE(QString::fromLatin1(written), QString::fromLatin1(Golden_File(__FILE__, eds)));
    }

    // ---- the builders of the editions with the real sections ----------------

    void builders_data()
    {
        // `dt` is the edition to build, and `file` and `content` are its one input file. `pargen`
        // is extra ParGen content, with empty meaning none. The remaining columns give the
        // expected section size, the address after it, one count field and its value, and one
        // entry in bank 2.
        QTest::addColumn<int>("dt");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("pargen");
        QTest::addColumn<quint32>("section_size");
        QTest::addColumn<quint32>("iolink_base");
        QTest::addColumn<quint32>("count_field");
        QTest::addColumn<quint32>("count");
        QTest::addColumn<quint32>("entry_at"); // bank-2 offset of the entry checked
        QTest::addColumn<QByteArray>("entry");

        // A CAN transmit row with OnChange "Y" and OnCMD and OnTimer off, giving flags 0x03. The
        // empty Time gives 0. The empty Byte3 is not read because Dim is 2.
        QTest::newRow("CAN") << Edition::CAN << QStringLiteral("CAN_Send_Frames.xml")
                             << Rows("Transmit_Frames", "<row Enable=\"Y\" COBID=\"0x181\" CAN_Type=\"2.0A (11 bits)\" "
                                                        "Dim=\"2\" OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"N\" Time=\"\" "
                                                        "Byte1=\"0\" Byte2=\"1\" Byte3=\"\" Mnemonic=\"\"/>")
                             << QByteArray() << 0x8000u << 0x88000u << Par::CAN_Frame_Count << 1u << 0u
                             << CAN_Entry(0x181, 0, 0, 0x03, 2, {0, 1});
        // The one transmit PDO is the first TPDO entry at 0xD000. On_Change "Y" gives mode 3. The
        // address after the section is 0x80000 + 0xE000.
        QTest::newRow("CANopen") << Edition::CANopen << QStringLiteral("PDO_CANopen.xml")
                                 << QByteArray("<PDO_CANopen><Receive_PDO/><Transmit_PDO><row COB-ID=\"0x181\" "
                                               "Dimension=\"1\" Address_B1=\"4\" Send_Time=\"10\" On_Change=\"Y\"/>"
                                               "</Transmit_PDO></PDO_CANopen>")
                                 << QByteArray() << 0xE000u << 0x8E000u << Par::TPDO_Count << 1u << 0xD000u
                                 << CANopen_Entry_Bytes(0x181, 0, 0, 0, 10, {4, 0, 0, 0, 0, 0, 0, 0}, 1, 3);
        // A Dimension 0 receive PDO builds through the full builder too, storing Address_B1 with
        // NByte 0 at the start of the RPDO table (0xC000).
        QTest::newRow("CANopen PDO of Dimension 0")
                << Edition::CANopen << QStringLiteral("PDO_CANopen.xml")
                << QByteArray("<PDO_CANopen><Receive_PDO><row COB-ID=\"0x201\" Dimension=\"0\" Address_B1=\"5\" "
                              "TimeOut=\"0\"/></Receive_PDO><Transmit_PDO/></PDO_CANopen>")
                << QByteArray() << 0xE000u << 0x8E000u << Par::RPDO_Count << 1u << 0xC000u
                << CANopen_Entry_Bytes(0x201, 0, 0, 0, 0, {5, 0, 0, 0, 0, 0, 0, 0}, 0, 0);
        // A J1939_TIMEOUT of 2 shows up as 2000 in the entry, and a J1939_PEER_TO_PEER of 1
        // removes SA 3 from the second key. The second row has no TP_NByte, takes 8, and sits at
        // position 8, offset 32.
        QTest::newRow("J1939") << Edition::J1939 << QStringLiteral("J1939_Rec_Frames.xml")
                               << Rows("Receive_J1939", "<row DP=\"0\" PGN=\"0xFEEE\" SA=\"0\" Delete=\"Y\" "
                                                        "TP_NByte=\"8\"/><row DP=\"0\" PGN=\"0xFEEE\" SA=\"3\" "
                                                        "Delete=\"Y\"/>")
                               << QByteArray("<J1939_TIMEOUT>2</J1939_TIMEOUT><J1939_PEER_TO_PEER>1"
                                             "</J1939_PEER_TO_PEER>")
                               << 0x8000u << 0x88000u << Par::PGN_Rx_Count << 2u << 32u
                               << PGN_Entry_Bytes(0x00FEEE00, 0, 2000, 8, 0, 8, 0, 0, 0);
        // A transmit row with priority 2, PGN 0x1F801 and SA 7 gives key 0x09F80107. On_Timer "Y"
        // gives flags 0x11 with SendTimer 100.
        QTest::newRow("NMEA 2000") << Edition::NMEA2000 << QStringLiteral("NMEA_Send_Frames.xml")
                                   << Rows("Receive_NMEA_2000", "<row Priority=\"2\" PGN=\"0x1F801\" SA=\"7\" "
                                                                "TP_NByte=\"8\" On_Timer=\"Y\" SendTimer=\"100\"/>")
                                   << QByteArray("<NMEA2000_TIMEOUT>1</NMEA2000_TIMEOUT>") << 0x8000u << 0x88000u
                                   << Par::PGN_Tx_Count << 1u << 0x4000u
                                   << PGN_Entry_Bytes(0x09F80107, 100, None, 0, 0, 8, None, 0, 0x11);
    }

    // Runs the real builder of an edition. It then reads the parameter record from bank 1 and the
    // section from bank 2 of the main variant.
    void builders()
    {
        QFETCH(int, dt);
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, pargen);
        QFETCH(quint32, section_size);
        QFETCH(quint32, iolink_base);
        QFETCH(quint32, count_field);
        QFETCH(quint32, count);
        QFETCH(quint32, entry_at);
        QFETCH(QByteArray, entry);
        // The edition is set globally before the files are written and the builder runs. cleanup
        // puts it back to PROFINET.
        Device_Type = dt;
        QVERIFY(Write_Test_File(Project_Path + QLatin1Char('/') + file, content));
        if (!pargen.isEmpty())
            QVERIFY(Write_Test_File(ParGen_File, "<Par_Gen>" + pargen + "</Par_Gen>"));
        QString error;
        // Run_Builder must succeed. On failure, its error text becomes the failure message.
        QVERIFY2(Run_Builder(dt, &error), qPrintable(error));
        // Exactly two bank files are expected: bank 1 with the record and bank 2 with the section.
        QCOMPARE(Built_Bank_Files().size(), 2);
        const QByteArray bank2 = Bank_Content(Bank_Variant::Main, 2);
        QVERIFY(quint32(bank2.size()) >= section_size);
        QCOMPARE(bank2.mid(int(entry_at), 32).toHex(' '), entry.toHex(' '));
        // The record holds the parameters at the byte offsets named by Par, so each one is read
        // with U32 at that offset.
        const QByteArray record = Bank_Content(Bank_Variant::Main, 1);
        auto rec = [&](quint32 field) { return U32(record, field); };
        QCOMPARE(rec(count_field), count);
        QCOMPARE(rec(Par::IOLink_Base_Address), iolink_base);
        // The IO-Link data starts right after the section, at 0x80000 plus its size.
        QCOMPARE(iolink_base, 0x80000u + section_size);
        QCOMPARE(rec(Par::Web_Files_Base_Address), 0xC0000u);
        if (dt == Edition::CAN)
            QCOMPARE(rec(Par::CAN_Base_Address), 0x80000u);
        if (dt == Edition::CANopen) {
            // The six CANopen table bases are 0x80000 plus the table offsets 0, 0x4000, 0x8000,
            // 0xA000, 0xC000 and 0xD000. They are read as consecutive 4-byte fields.
            const quint32 bases[] = {0x80000, 0x84000, 0x88000, 0x8A000, 0x8C000, 0x8D000};
            for (int i = 0; i < 6; ++i)
                QCOMPARE(rec(Par::SDO_Server_Read_Base_Address + 4 * quint32(i)), bases[i]);
        }
        if (dt == Edition::J1939 || dt == Edition::NMEA2000) {
            QCOMPARE(rec(Par::PGN_Rx_Base_Address), 0x80000u);
            QCOMPARE(rec(Par::PGN_Tx_Base_Address), 0x84000u);
        }
    }

    // `reason` is a text that must appear in the builder's detail message, alongside the file
    // name.
    void builder_stops_on_a_bad_file_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("SDO NByte 2 without Address_B2")
                << QStringLiteral("SDO_Server_CANopen.xml")
                << QByteArray("<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\" "
                              "Address_B1=\"0\" Address_B2=\"\"/></SDO_Read></SDO_Server_CANopen>")
                << QStringLiteral("Address_B2");
        // Dimensions of 9 or more and negative ones stop the full build as they stop the section.
        // The message carries LT(2593), the transmit PDO text.
        for (const char *d : {"20000000", "9", "-1"})
            QTest::newRow(qPrintable(QStringLiteral("PDO Dimension %1").arg(d)))
                    << QStringLiteral("PDO_CANopen.xml")
                    << QByteArray("<PDO_CANopen><Receive_PDO/><Transmit_PDO><row COB-ID=\"0x201\" Dimension=\""
                                  + QByteArray(d)
                                  + "\" Address_B1=\"0\" Send_Time=\"0\"/></Transmit_PDO></PDO_CANopen>")
                    << LT(2593);
    }

    // A CANopen build with a bad file must fail as a whole. No bank files may be written, and a
    // bank already in bin must keep its old content.
    void builder_stops_on_a_bad_file()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        Device_Type = Edition::CANopen;
        QVERIFY(Write_Test_File(Project_Path + QLatin1Char('/') + file, content));
        // An older bank2.bin is placed in bin beforehand, so the last check can show that the
        // failed build did not overwrite it.
        const QString older = Project_Path + QStringLiteral("/bin/bank2.bin");
        QVERIFY(Write_Test_File(older, "older bank"));
        QString detail;
        // 1444 is the result this failure must produce, and the reason goes into `detail`.
        QCOMPARE(Build_And_Save_Banks(&detail), 1444);
        QVERIFY2(detail.contains(reason) && detail.contains(file), qPrintable(detail));
        // No bank file is reported as built after the failure.
        QVERIFY(Built_Bank_Files().isEmpty());
        QCOMPARE(Read_Test_File(older), QByteArray("older bank"));
    }
};

// A test main that does not create a GUI application, which these slots do not need.
QTEST_GUILESS_MAIN(TestCANSections)
#include "tst_can_sections.moc"
