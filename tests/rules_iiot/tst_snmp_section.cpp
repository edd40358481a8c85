// The SNMP section of the configuration image: entry layout, enabled rows,
// counts and addresses, rows taken as they stand (the editor's checks are
// not the section's), files that stop the build, and the edition-18 builder
// that places it at the start of bank 2.
#include <QtEndian>
#include <QTest>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "image/banks.h"
#include "image/parameters.h"
#include "iolink/iolink_image.h"
#include "rules_iiot/snmp_fixture.h"
#include "rules_iiot/snmp_section.h"
#include "update/bank_builders.h"

namespace {

// Reads a little-endian 32-bit value at byte offset `at`, the way the bank record stores its
// counts and addresses.
quint32 U32(const QByteArray &b, quint32 at) { return qFromLittleEndian<quint32>(b.constData() + at); }

// Entries are 48 bytes, the width every comparison below takes, so read entry 2 starts at byte 96
// of the section.
quint32 Read_Entry(int k) { return SNMP_Entry_Size * quint32(k); }
// Write entries follow the whole read table, so write entry k lies one table size plus 48 * k
// bytes in; the 0x3000 between the read and write base addresses checked below is that table size.
quint32 Write_Entry(int k) { return SNMP_Table_Size + SNMP_Entry_Size * quint32(k); }

// The section as the builder makes it: clear, read, save at `offset` of a
// buffer whose other bytes are 0xAA.
QByteArray Build(quint32 offset = 0, quint32 *next = nullptr)
{
    TSNMP_Section s;
    // Clear empties both tables before Read fills them from the trap file, so each call builds
    // from the current file alone.
    s.Clear();
    s.Read();
    // The 0xAA fill marks the bytes the section must not touch; no_file checks the bytes just
    // before and just after it.
    QByteArray buf(int(Bank_Size), char(0xAA));
    // Bank_Max is passed as the last index Save may write; Save returns the offset just past the
    // section, 100 + 24576 = 24676 for no_file's call.
    const quint32 end = s.Save(offset, buf, Bank_Max);
    if (next)
        *next = end;
    return buf;
}

// The address a read row gets when the fixture's row sets no IP_Address, as the defaults row
// shows; write entries hold 0 there.
const quint32 IP_192_168_1_125 = 0xC0A8017Du;

} // namespace

class TestSNMPSection : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init()
    {
        // Each test runs as the SNMP agent edition with fresh parameters, so counts and addresses
        // left by one test do not reach the next.
        Device_Type = Edition::SNMP_Agent;
        Init_Parameters();
    }
    void cleanup() { Device_Type = 16; }

    // No file: counts 0, the two addresses, 512 zero entries; the size never
    // depends on the file.
    void no_file()
    {
        SNMP_Project p;
        Parameters.Set_U32(Par::SNMP_Read_Count, 7); // left by an earlier build
        quint32 next = 0;
        // Building at 100 rather than 0 shows that the section starts exactly at its offset: 24576
        // bytes from 100 to 24675, with bytes 99 and 24676 still 0xAA.
        const QByteArray b = Build(100, &next);
        QCOMPARE(next, 100u + 24576u);
        QCOMPARE(b.mid(100, 24576), QByteArray(24576, '\0'));
        QCOMPARE(quint8(b.at(99)), quint8(0xAA));
        QCOMPARE(quint8(b.at(100 + 24576)), quint8(0xAA));
        // Read sets both counts to 0 over the stored 7, so no count from an earlier build stays
        // when there is no file.
        QCOMPARE(Parameters.U32(Par::SNMP_Read_Count), 0u);
        QCOMPARE(Parameters.U32(Par::SNMP_Write_Count), 0u);
        // The base addresses are set with or without a file; they lie 0x3000 apart, one table's
        // size.
        QCOMPARE(Parameters.U32(Par::SNMP_Read_Base_Address), 0x80000u);
        QCOMPARE(Parameters.U32(Par::SNMP_Write_Base_Address), 0x83000u);

        // An empty file and a file without sections give the same.
        QVERIFY(p.Rows({}, {}));
        QCOMPARE(Build(0).left(24576), QByteArray(24576, '\0'));
        // A bare root element with neither table also gives an all-zero section of the same size.
        QVERIFY(Write_Test_File(SNMP_Trap_File, "<SNMP_Trap/>"));
        QCOMPARE(Build(0, &next).left(24576), QByteArray(24576, '\0'));
        QCOMPARE(next, 24576u);
    }

    // One row of either table -> its entry.
    void entries_data()
    {
        QTest::addColumn<bool>("read");
        QTest::addColumn<SNMP_Attrs>("row");
        // The 48 bytes expected at the row's entry; `read` chooses the read or the write table for
        // both the row and the entry.
        QTest::addColumn<QByteArray>("entry");

        const QByteArray pub = "Public";
        const quint32 ip = IP_192_168_1_125;
        // SNMP_Entry's arguments run position, bit, bit count, conversion code, trigger flags,
        // time, community, description, address, as the "every field" row lays them out; a row
        // with no attributes of its own gives an Int of 8 bits with flags 0x08.
        QTest::newRow("defaults: Int 8 bits") << true << SNMP_Attrs{} << SNMP_Entry(0, 0, 8, 0, 0x08, 0, pub, "", ip);
        QTest::newRow("every field") << true
                                     << SNMP_Attrs{{"Community_Name", "Private7"},
                                                   {"On_Timer", "Y"},
                                                   {"Time", "1000000000"},
                                                   {"Position", "1439"},
                                                   {"Bit", "7"},
                                                   {"NumBits", "64"},
                                                   {"Description", "temp1"},
                                                   {"IP_Address", "10.20.30.40"},
                                                   {"Conversion", "Float / 100"}}
                                     << SNMP_Entry(1439, 7, 64, 5, 0x0C, 1000000000, "Private7", "temp1", 0x0A141E28u);
        // The flags combine bit by bit, as these rows show: 0x08 marks an Int, 0x04 On_Timer, 0x02
        // On_Command and 0x01 On_Change, so an Int with change and timer gives 0x08 | 0x04 | 0x01
        // = 0x0D and a String with the same gives 0x05.
        QTest::newRow("Int, triggers Y N Y")
                << true << SNMP_Attrs{{"On_Change", "Y"}, {"On_Timer", "Y"}, {"Time", "250"}}
                << SNMP_Entry(0, 0, 8, 0, 0x0D, 250, pub, "", ip);
        QTest::newRow("String, triggers Y N Y")
                << true << SNMP_Attrs{{"Type", "String"}, {"On_Change", "Y"}, {"On_Timer", "Y"}, {"Time", "250"}}
                << SNMP_Entry(0, 0, 64, 0, 0x05, 250, pub, "", ip);
        // Type and the Y values are matched without regard to case: "int" still sets 0x08 and "y"
        // sets the On_Command bit, 0x08 | 0x02 = 0x0A.
        QTest::newRow("lower-case int and y") << true << SNMP_Attrs{{"Type", "int"}, {"On_Command", "y"}}
                                              << SNMP_Entry(0, 0, 8, 0, 0x0A, 0, pub, "", ip);
        // For a String, NumBits counts bytes and the entry holds bits: 16 bytes become 128, and
        // the default that gives an Int 8 bits gives a String 64.
        QTest::newRow("String 16 bytes") << true << SNMP_Attrs{{"Type", "String"}, {"NumBits", "16"}}
                                         << SNMP_Entry(0, 0, 128, 0, 0, 0, pub, "", ip);
        QTest::newRow("Int 16 bits") << true << SNMP_Attrs{{"NumBits", "16"}}
                                     << SNMP_Entry(0, 0, 16, 0, 0x08, 0, pub, "", ip);
        // Numbers that are none: 0, NumBits 1 (a String row's byte, 8 bits);
        // an attribute the row element lacks leaves its field 0.
        QTest::newRow("numbers that are none give 0")
                << true << SNMP_Attrs{{"Time", "soon"}, {"Position", ""}, {"Bit", "b"}, {"On_Timer", "Y"}}
                << SNMP_Entry(0, 0, 8, 0, 0x0C, 0, pub, "", ip);
        // A NumBits that is no number, or is empty, counts as 1: one byte, 8 bits, for a String,
        // and 1 bit for an Int, as the next row shows.
        QTest::newRow("String NumBits not a number") << true << SNMP_Attrs{{"Type", "String"}, {"NumBits", "x"}}
                                                     << SNMP_Entry(0, 0, 8, 0, 0, 0, pub, "", ip);
        QTest::newRow("Int NumBits empty")
                << false << SNMP_Attrs{{"NumBits", ""}} << SNMP_Entry(0, 0, 1, 0, 0x08, 0, pub, "", 0);
        // A NumBits the element lacks altogether differs from an empty one: the field stays 0 for
        // either type.
        QTest::newRow("NumBits missing leaves 0")
                << true << SNMP_Attrs{{"NumBits", SNMP_Missing}} << SNMP_Entry(0, 0, 0, 0, 0x08, 0, pub, "", ip);
        QTest::newRow("String NumBits missing leaves 0")
                << false << SNMP_Attrs{{"Type", "String"}, {"NumBits", SNMP_Missing}}
                << SNMP_Entry(0, 0, 0, 0, 0, 0, pub, "", 0);
        // Without a Type attribute the row is a String: no 0x08 flag, and 64 bits.
        QTest::newRow("type missing: string")
                << true << SNMP_Attrs{{"Type", SNMP_Missing}} << SNMP_Entry(0, 0, 64, 0, 0, 0, pub, "", ip);
        // The address is trimmed before it is parsed.
        QTest::newRow("address with blanks") << true << SNMP_Attrs{{"IP_Address", " 10.0.0.1 "}}
                                             << SNMP_Entry(0, 0, 8, 0, 0x08, 0, pub, "", 0x0A000001u);
        QTest::newRow("address with an octet over 255") << true << SNMP_Attrs{{"IP_Address", "192.168.1.300"}}
                                                        << SNMP_Entry(0, 0, 8, 0, 0x08, 0, pub, "", 0xC0A80100u);
        // An empty or missing address gives 0, not the address a row gets when it leaves
        // IP_Address as the fixture sets it.
        QTest::newRow("address empty") << true << SNMP_Attrs{{"IP_Address", ""}}
                                       << SNMP_Entry(0, 0, 8, 0, 0x08, 0, pub, "", 0);
        QTest::newRow("address missing") << true << SNMP_Attrs{{"IP_Address", SNMP_Missing}}
                                         << SNMP_Entry(0, 0, 8, 0, 0x08, 0, pub, "", 0);
        // An empty conversion is code 0.
        QTest::newRow("conversion empty")
                << true << SNMP_Attrs{{"Conversion", ""}} << SNMP_Entry(0, 0, 8, 0, 0x08, 0, pub, "", ip);
        // 65535 is the largest value the 16-bit bit-count field holds.
        QTest::newRow("NumBits at their fields' ends")
                << true << SNMP_Attrs{{"NumBits", "65535"}} << SNMP_Entry(0, 0, 65535, 0, 0x08, 0, pub, "", ip);
        // 8191 bytes is the largest String, 8191 * 8 = 65528 bits; 8192 bytes would need 65536 and
        // is refused in refused_data.
        QTest::newRow("String of 8191 bytes") << true << SNMP_Attrs{{"Type", "String"}, {"NumBits", "8191"}}
                                              << SNMP_Entry(0, 0, 65528, 0, 0, 0, pub, "", ip);
        // What the editor refuses, the device takes as it stands.
        QTest::newRow("description a\"b c") << true << SNMP_Attrs{{"Description", "a&quot;b c"}}
                                            << SNMP_Entry(0, 0, 8, 0, 0x08, 0, pub, "a\"b c", ip);
        QTest::newRow("description Temp")
                << true << SNMP_Attrs{{"Description", "Temp"}} << SNMP_Entry(0, 0, 8, 0, 0x08, 0, pub, "Temp", ip);
        QTest::newRow("description 1abc")
                << true << SNMP_Attrs{{"Description", "1abc"}} << SNMP_Entry(0, 0, 8, 0, 0x08, 0, pub, "1abc", ip);
        QTest::newRow("description my var")
                << false << SNMP_Attrs{{"Description", "my var"}} << SNMP_Entry(0, 0, 8, 0, 0x08, 0, pub, "my var", 0);
        QTest::newRow("description a-b") << false << SNMP_Attrs{{"Description", "a-b"}}
                                         << SNMP_Entry(0, 0, 8, 0, 0x08, 0, pub, "a-b", 0);
        // The UTF-8 form of é is stored as its single Latin-1 byte 0xE9; characters beyond one
        // byte are refused instead, in refused_data.
        QTest::newRow("description accented: one byte each") << true << SNMP_Attrs{{"Description", "temp\xc3\xa9"}}
                                                             << SNMP_Entry(0, 0, 8, 0, 0x08, 0, pub, "temp\xe9", ip);
        QTest::newRow("description a reserved word") << true << SNMP_Attrs{{"Description", "current"}}
                                                     << SNMP_Entry(0, 0, 8, 0, 0x08, 0, pub, "current", ip);
        QTest::newRow("description a name the module defines") << false << SNMP_Attrs{{"Description", "trapval1"}}
                                                               << SNMP_Entry(0, 0, 8, 0, 0x08, 0, pub, "trapval1", 0);
        QTest::newRow("community with a hyphen") << true << SNMP_Attrs{{"Community_Name", "pub-lic"}}
                                                 << SNMP_Entry(0, 0, 8, 0, 0x08, 0, "pub-lic", "", ip);
        // An empty community name is stored as empty; the default is not put in its place.
        QTest::newRow("community empty") << true << SNMP_Attrs{{"Community_Name", ""}}
                                         << SNMP_Entry(0, 0, 8, 0, 0x08, 0, "", "", ip);
        // A String keeps the start bit it is given.
        QTest::newRow("string start bit 3")
                << false << SNMP_Attrs{{"Type", "String"}, {"Bit", "3"}} << SNMP_Entry(0, 3, 64, 0, 0, 0, pub, "", 0);
        // NumBits 0 is stored as 0, whereas an empty NumBits gives 1.
        QTest::newRow("Int of 0 bits") << true << SNMP_Attrs{{"NumBits", "0"}}
                                       << SNMP_Entry(0, 0, 0, 0, 0x08, 0, pub, "", ip);
        // On_Timer with an empty Time sets the timer bit and leaves the time 0.
        QTest::newRow("on timer without a time")
                << true << SNMP_Attrs{{"On_Timer", "Y"}, {"Time", ""}} << SNMP_Entry(0, 0, 8, 0, 0x0C, 0, pub, "", ip);
        // A three-part address puts its last part in the low byte: 192.168.1 gives 0xC0A80001.
        QTest::newRow("address of three parts") << true << SNMP_Attrs{{"IP_Address", "192.168.1"}}
                                                << SNMP_Entry(0, 0, 8, 0, 0x08, 0, pub, "", 0xC0A80001u);
        QTest::newRow("write: conversion empty")
                << false << SNMP_Attrs{{"Conversion", ""}} << SNMP_Entry(0, 0, 8, 0, 0x08, 0, pub, "", 0);
        // Time also takes a hexadecimal form with "$": $7FFFFFFF gives 0x7FFFFFFF; Position and
        // Bit take up to 65535, the top of their 16-bit fields.
        QTest::newRow("numbers at their fields' ends")
                << true << SNMP_Attrs{{"Time", "$7FFFFFFF"}, {"Position", "65535"}, {"Bit", "65535"}}
                << SNMP_Entry(65535, 65535, 8, 0, 0x08, 0x7FFFFFFFu, pub, "", ip);
        // The section trims and upper-cases the conversion before it looks up the code, so " float
        // / 10 " gives 4 although Get_SNMP_Conversion alone returns 0 for " FLOAT" or "Float".
        QTest::newRow("conversion float / 10 with blanks")
                << true << SNMP_Attrs{{"Conversion", " float / 10 "}} << SNMP_Entry(0, 0, 8, 4, 0x08, 0, pub, "", ip);
        // The community and description fields hold 16 bytes each: 15 characters leave room for
        // exactly the terminating zero.
        QTest::newRow("15 characters fill the field but its zero")
                << true << SNMP_Attrs{{"Community_Name", "abcdefghijklmno"}, {"Description", "zyxwvutsrqponml"}}
                << SNMP_Entry(0, 0, 8, 0, 0x08, 0, "abcdefghijklmno", "zyxwvutsrqponml", ip);
        // A write String of 3 bytes gives 24 bits, and "FLOAT" alone is code 1.
        QTest::newRow("write: String, Float") << false
                                              << SNMP_Attrs{{"Type", "String"},
                                                            {"NumBits", "3"},
                                                            {"Position", "12"},
                                                            {"Description", "out1"},
                                                            {"Conversion", "FLOAT"}}
                                              << SNMP_Entry(12, 0, 24, 1, 0, 0, pub, "out1", 0);
        // Write entries ignore the triggers, Time and IP_Address, so the flags stay 0x08 for the
        // Int and the time and address stay 0, while the conversion "Float * 10" is still taken as
        // code 2.
        QTest::newRow("write: triggers, Time and address are not read") << false
                                                                        << SNMP_Attrs{{"On_Change", "Y"},
                                                                                      {"On_Timer", "Y"},
                                                                                      {"Time", "100"},
                                                                                      {"IP_Address", "1.2.3.4"},
                                                                                      {"Conversion", "Float * 10"}}
                                                                        << SNMP_Entry(0, 0, 8, 2, 0x08, 0, pub, "", 0);
    }
    void entries()
    {
        QFETCH(bool, read);
        QFETCH(SNMP_Attrs, row);
        QFETCH(QByteArray, entry);
        SNMP_Project p;
        const QByteArray r = SNMP_Row(read, row);
        // Rows takes the read rows first and the write rows second, so a write row goes in the
        // second list.
        QVERIFY(read ? p.Rows({r}) : p.Rows({}, {r}));
        const QByteArray b = Build();
        const quint32 at = read ? Read_Entry(0) : Write_Entry(0);
        // Comparing hex text shows which byte differs when an entry does not match.
        QCOMPARE(b.mid(int(at), 48).toHex(' '), entry.toHex(' '));
        // One enabled row sets its own table's count to 1 and leaves the other's at 0.
        QCOMPARE(Parameters.U32(Par::SNMP_Read_Count), read ? 1u : 0u);
        QCOMPARE(Parameters.U32(Par::SNMP_Write_Count), read ? 0u : 1u);
    }

    // Only enabled rows, in order, take entries; the rest stays zero.
    void enabled_rows()
    {
        SNMP_Project p;
        // Read: positions 1 and 3 are enabled, 2 has Enable N, and 4 lacks Enable, which the
        // section takes as not enabled; so the read count is 2 and the enabled rows fill entries 0
        // and 1 with no gap. Write: the "n" row is skipped and Position 9 takes entry 0.
        QVERIFY(p.Rows({SNMP_Row(true, {{"Position", "1"}, {"Description", "a1"}}),
                        SNMP_Row(true, {{"Enable", "N"}, {"Position", "2"}}),
                        SNMP_Row(true, {{"Enable", "y"}, {"Position", "3"}, {"Description", "a3"}}),
                        SNMP_Row(true, {{"Enable", SNMP_Missing}, {"Position", "4"}})},
                       {SNMP_Row(false, {{"Enable", "n"}}), SNMP_Row(false, {{"Position", "9"}})}));
        const QByteArray b = Build();
        QCOMPARE(Parameters.U32(Par::SNMP_Read_Count), 2u);
        QCOMPARE(Parameters.U32(Par::SNMP_Write_Count), 1u);
        // An entry begins with the low byte of its position, so positions 1 and 3 show at entries
        // 0 and 1.
        QCOMPARE(quint8(b.at(int(Read_Entry(0)))), quint8(1));
        QCOMPARE(quint8(b.at(int(Read_Entry(1)))), quint8(3));
        // Everything from read entry 2 to the end of the read table stays zero.
        QCOMPARE(b.mid(int(Read_Entry(2)), int(SNMP_Table_Size - Read_Entry(2))),
                 QByteArray(int(SNMP_Table_Size - Read_Entry(2)), '\0'));
        QCOMPARE(quint8(b.at(int(Write_Entry(0)))), quint8(9));
        // SNMP_Table_Size - 48 bytes is the rest of the write table after its first entry.
        QCOMPARE(b.mid(int(Write_Entry(1)), int(SNMP_Table_Size - 48)), QByteArray(int(SNMP_Table_Size - 48), '\0'));

        // A second build of a smaller file leaves nothing of the first.
        QVERIFY(p.Rows({SNMP_Row(true, {{"Position", "5"}})}));
        const QByteArray c = Build();
        QCOMPARE(quint8(c.at(int(Read_Entry(0)))), quint8(5));
        // Read entry 1 and write entry 0, both filled by the first build, are zero again.
        QCOMPARE(c.mid(int(Read_Entry(1)), 48), QByteArray(48, '\0'));
        QCOMPARE(c.mid(int(Write_Entry(0)), 48), QByteArray(48, '\0'));
    }

    // Descriptions the editor refuses together (equal ones, two empty ones,
    // a name the module defines) are no matter of the image: each variable
    // takes its entry.
    void descriptions_as_they_stand_data()
    {
        QTest::addColumn<QList<QByteArray>>("read");
        QTest::addColumn<QList<QByteArray>>("write");
        QTest::addColumn<QList<QByteArray>>("read_descriptions");
        QTest::addColumn<QList<QByteArray>>("write_descriptions");
        // r and w make a read or a write row that sets only the description.
        const auto r = [](const QByteArray &d) { return SNMP_Row(true, {{"Description", d}}); };
        const auto w = [](const QByteArray &d) { return SNMP_Row(false, {{"Description", d}}); };
        using L = QList<QByteArray>;
        QTest::newRow("temp1 in both tables") << L{r("temp1")} << L{w("temp1")} << L{"temp1"} << L{"temp1"};
        QTest::newRow("temp1 twice in the read table")
                << L{r("temp1"), r("other"), r("temp1")} << L{} << L{"temp1", "other", "temp1"} << L{};
        // An empty description is stored as 16 zero bytes.
        QTest::newRow("two empty descriptions") << L{r("")} << L{w("")} << L{""} << L{""};
        QTest::newRow("a name the module defines")
                << L{r("first"), r("bufferinval2")} << L{} << L{"first", "bufferinval2"} << L{};
        // Disabled rows take no entry, so "my var" goes to read entry 0 and the read count is 1.
        QTest::newRow("after disabled rows")
                << L{SNMP_Row(true, {{"Enable", "N"}}), SNMP_Row(true, {{"Enable", "n"}, {"Description", "Bad one"}}),
                     r("my var")}
                << L{w("first"), w("my var")} << L{"my var"} << L{"first", "my var"};
    }
    void descriptions_as_they_stand()
    {
        QFETCH(QList<QByteArray>, read);
        QFETCH(QList<QByteArray>, write);
        QFETCH(QList<QByteArray>, read_descriptions);
        QFETCH(QList<QByteArray>, write_descriptions);
        SNMP_Project p;
        QVERIFY(p.Rows(read, write));
        const QByteArray b = Build();
        // Each listed description is one enabled row, so the counts equal the list sizes.
        QCOMPARE(Parameters.U32(Par::SNMP_Read_Count), quint32(read_descriptions.size()));
        QCOMPARE(Parameters.U32(Par::SNMP_Write_Count), quint32(write_descriptions.size()));
        // The description is 16 bytes at offset 28 of an entry; leftJustified pads the expected
        // text with zeros to that size.
        const auto field = [&b](quint32 entry) { return b.mid(int(entry + 28), 16); };
        for (int k = 0; k < read_descriptions.size(); ++k)
            QCOMPARE(field(Read_Entry(k)), read_descriptions.at(k).leftJustified(16, '\0'));
        for (int k = 0; k < write_descriptions.size(); ++k)
            QCOMPARE(field(Write_Entry(k)), write_descriptions.at(k).leftJustified(16, '\0'));
    }

    // Files the tables cannot hold stop the build with a message naming the
    // file (and the row); the tables keep what they held.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("expected"); // in the message beside the file name

        // 257 rows is one more than a table's 256 entries: the 24576-byte section holds 512
        // entries of 48 bytes, half for each table.
        QByteArray many_read, many_write;
        for (int i = 0; i < 257; ++i) {
            many_read += "<row " + SNMP_Row(true) + "/>";
            many_write += "<row " + SNMP_Row(false) + "/>";
        }
        // 300 disabled rows, more than a table holds, must pass, since only enabled rows are
        // counted.
        QByteArray disabled;
        for (int i = 0; i < 300; ++i)
            disabled += "<row " + SNMP_Row(true, {{"Enable", "N"}}) + "/>";
        const QByteArray row_257 = "<SNMP_Trap><SNMP_Trap_Read>" + many_read + "</SNMP_Trap_Read></SNMP_Trap>";
        QTest::newRow("257 enabled read rows") << row_257 << QString("SNMP_Trap_Read: 257 rows are enabled");
        QTest::newRow("257 enabled write rows")
                << "<SNMP_Trap><SNMP_Trap_Write>" + many_write + "</SNMP_Trap_Write></SNMP_Trap>"
                << QString("SNMP_Trap_Write: 257 rows are enabled");
        // Row numbers count every row, disabled ones too, so the bad community is reported as row
        // 2 although it would take entry 0; refused also checks that the name itself is kept out
        // of the message.
        QTest::newRow("community name of 16")
                << "<SNMP_Trap><SNMP_Trap_Read><row " + SNMP_Row(true, {{"Enable", "N"}}) + "/><row "
                           + SNMP_Row(true, {{"Community_Name", "secretcommunity1"}})
                           + "/></SNMP_Trap_Read></SNMP_Trap>"
                << QString("SNMP_Trap_Read, row 2: the community name has 16 characters; the device holds at most 15.");
        // A write description of 20 characters is refused, since the field holds 15 and a zero.
        QTest::newRow("write description of 20")
                << "<SNMP_Trap><SNMP_Trap_Write><row " + SNMP_Row(false, {{"Description", "abcdefghijklmnopqrst"}})
                           + "/></SNMP_Trap_Write></SNMP_Trap>"
                << QString("SNMP_Trap_Write, row 1: the description \"abcdefghijklmnopqrst\" has 20 characters");
        // An unclosed element makes the file unreadable.
        QTest::newRow("not well-formed") << QByteArray("<SNMP_Trap><SNMP_Trap_Read>") << QString("cannot be read");
        const auto one_read = [](const SNMP_Attrs &a) {
            return "<SNMP_Trap><SNMP_Trap_Read><row " + SNMP_Row(true, a) + "/></SNMP_Trap_Read></SNMP_Trap>";
        };
        // Numbers are checked against their fields before they are stored: Position, Bit and an
        // Int's NumBits take 0 to 65535, and Time takes 0 to 4294967295.
        QTest::newRow("position past 16 bits")
                << one_read({{"Position", "65536"}})
                << QString("SNMP_Trap_Read, row 1: Position 65536 does not fit into the device's field (0 to 65535)");
        QTest::newRow("negative position") << one_read({{"Position", "-1"}}) << QString("Position -1 does not fit");
        // Time is checked even when On_Timer is not set.
        QTest::newRow("negative time without its trigger")
                << one_read({{"Time", "-5"}})
                << QString("Time -5 does not fit into the device's field (0 to 4294967295)");
        QTest::newRow("bit past 16 bits") << one_read({{"Bit", "65536"}}) << QString("Bit 65536 does not fit");
        // A value past 32 bits is refused rather than read as no number, which would have given 0.
        QTest::newRow("time past 32 bits, not taken as no number")
                << one_read({{"Time", "4294967296"}})
                << QString("Time 4294967296 does not fit into the device's field (0 to 4294967295)");
        QTest::newRow("Int NumBits past 16 bits")
                << one_read({{"NumBits", "65536"}})
                << QString("SNMP_Trap_Read, row 1: NumBits 65536 does not fit into the device's field (0 to 65535)");
        // For a String the limit is in bytes, 0 to 8191, since 8192 bytes are 65536 bits.
        QTest::newRow("String of 8192 bytes past 16 bits")
                << one_read({{"Type", "String"}, {"NumBits", "8192"}})
                << QString("NumBits 8192 does not fit into the device's field (0 to 8191)");
        QTest::newRow("negative NumBits") << one_read({{"NumBits", "-8"}}) << QString("NumBits -8 does not fit");
        // A character the one byte per character cannot hold is not cut to
        // its low eight bits.
        QTest::newRow("description beyond one byte")
                << one_read({{"Description", "t\xe2\x82\xac\xe6\xb8\xa9"}})
                << QString("SNMP_Trap_Read, row 1: Description holds a character the device cannot store");
        QTest::newRow("community beyond one byte")
                << "<SNMP_Trap><SNMP_Trap_Write><row " + SNMP_Row(false, {{"Community_Name", "secret\xe2\x82\xac"}})
                           + "/></SNMP_Trap_Write></SNMP_Trap>"
                << QString("SNMP_Trap_Write, row 1: Community_Name holds a character the device cannot store");
        // A row without Enable shows enabled in the editor, but the device
        // takes it as not enabled: it is not checked.
        QTest::newRow("a bad row without Enable passes")
                << one_read({{"Enable", SNMP_Missing}, {"Description", "a b"}}) << QString();
        // Disabled rows are never counted.
        QTest::newRow("300 disabled rows pass")
                << "<SNMP_Trap><SNMP_Trap_Read>" + disabled + "</SNMP_Trap_Read></SNMP_Trap>" << QString();
    }
    void refused()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, expected);
        SNMP_Project p;
        // A valid row at Position 77 is built first, so that a refused file can be seen to leave
        // the tables as they were.
        QVERIFY(p.Rows({SNMP_Row(true, {{"Position", "77"}})}));
        Build();
        QVERIFY(Write_Test_File(SNMP_Trap_File, xml));
        try {
            // Read_SNMP_Trap is called by itself so that its exception reaches the test.
            Read_SNMP_Trap();
            // An empty expected text means the file must be taken.
            QVERIFY2(expected.isEmpty(), "the file was taken");
        } catch (const Image_Build_Error &e) {
            QVERIFY2(!expected.isEmpty(), qPrintable(e.message()));
            // The message names the file with the platform's native separators.
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(SNMP_Trap_File)), qPrintable(e.message()));
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
            QVERIFY2(!e.message().contains("secretcommunity1"), "a community name is shown in the clear");
            // The read table still holds Position 77 from the earlier build and the write table is
            // still empty: a refused file changes neither.
            QCOMPARE(SNMP_Read_Table[0].Position, quint16(77));
            QCOMPARE(SNMP_Write_Table[0].Position, quint16(0));
        }
    }

    void does_not_fit()
    {
        SNMP_Project p;
        // Clear gives an all-zero section to save.
        Clear_SNMP_Trap();
        QByteArray buf(30000, char(0xAA));
        // At offset 10000 the section would end at 10000 + 24576 = 34576, past the last index
        // 29999.
        QVERIFY_THROWS_EXCEPTION(Image_Build_Error, Save_SNMP_Trap(10000, buf, 29999));
        // The limit is the last usable index: from offset 0 the section needs index 24575, one
        // past 24574.
        QVERIFY_THROWS_EXCEPTION(Image_Build_Error, Save_SNMP_Trap(0, buf, 24574));
        // Neither refused save wrote a byte, so the size is checked before anything is written.
        QCOMPARE(buf, QByteArray(30000, char(0xAA)));
        // 5424 + 24576 = 30000, so the section ends exactly at the buffer's end and Save returns
        // 30000.
        QCOMPARE(Save_SNMP_Trap(5424, buf, 29999), 30000u);
    }

    void conversion_codes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("FLOAT") << "FLOAT" << 1;
        QTest::newRow("FLOAT * 10") << "FLOAT * 10" << 2;
        QTest::newRow("FLOAT * 100") << "FLOAT * 100" << 3;
        QTest::newRow("FLOAT / 10") << "FLOAT / 10" << 4;
        QTest::newRow("FLOAT / 100") << "FLOAT / 100" << 5;
        QTest::newRow("NONE") << "NONE" << 0;
        QTest::newRow("empty") << "" << 0;
        // Get_SNMP_Conversion matches the text exactly, with no trimming, case folding or
        // respacing; any other text is 0, the same code as NONE.
        QTest::newRow("not trimmed") << " FLOAT" << 0;
        QTest::newRow("not upper-cased") << "Float" << 0;
        QTest::newRow("other spacing") << "FLOAT/10" << 0;
    }
    void conversion_codes()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QCOMPARE(int(Get_SNMP_Conversion(text)), code);
    }

    // The edition-18 builder: the SNMP tables first in bank 2, the IO-Link
    // section after them, the counts and addresses in the record.
    void edition_18_build()
    {
        SNMP_Project p;
        // Read rows: temp1, a disabled row, and a String at Position 8; the read count is
        // therefore 2, and the String takes read entry 1.
        QVERIFY(p.Rows({SNMP_Row(true, {{"Description", "temp1"}}), SNMP_Row(true, {{"Enable", "N"}}),
                        SNMP_Row(true, {{"Type", "String"}, {"Position", "8"}, {"Description", "label2"}})},
                       {SNMP_Row(false, {{"Position", "3"}})}));
        QString why;
        // The SNMP agent edition is built by Build_Banks_228.
        QCOMPARE(Build_Builder_Name(), QString("Build_Banks_228"));
        QVERIFY2(Build_Banks(&why), qPrintable(why));
        // The bank-1 record holds the read count, write count, read base and write base at 0x59C,
        // 0x5A0, 0x5A4 and 0x5A8, four bytes each.
        const QByteArray rec = Bank_Content(Bank_Variant::Main, 1);
        QCOMPARE(U32(rec, 0x59C), 2u);
        QCOMPARE(U32(rec, 0x5A0), 1u);
        QCOMPARE(U32(rec, 0x5A4), 0x80000u);
        QCOMPARE(U32(rec, 0x5A8), 0x83000u);
        // The IO-Link section starts right after both SNMP tables: 0x80000 + 24576 = 0x86000.
        QCOMPARE(U32(rec, Par::IOLink_Base_Address), 0x86000u);
        const QByteArray b2 = Bank_Content(Bank_Variant::Main, 2);
        // Bank 2 is exactly the SNMP section followed by the IO-Link section, so the SNMP tables
        // sit at its start and section offsets are bank offsets.
        QCOMPARE(quint32(b2.size()), 24576u + IOLink_Section_Size());
        // A String with no NumBits of its own gets 64 bits here too, as in entries.
        QCOMPARE(b2.mid(int(Read_Entry(1)), 48), SNMP_Entry(8, 0, 64, 0, 0, 0, "Public", "label2", IP_192_168_1_125));
        QCOMPARE(quint8(b2.at(int(Write_Entry(0)))), quint8(3));

        // A file the tables cannot hold stops the update: no bank file.
        QByteArray rows;
        for (int i = 0; i < 257; ++i)
            rows += "<row " + SNMP_Row(false) + "/>";
        QVERIFY(Write_Test_File(SNMP_Trap_File,
                                "<SNMP_Trap><SNMP_Trap_Write>" + rows + "</SNMP_Trap_Write></SNMP_Trap>"));
        QString detail;
        // Build_And_Save_Banks reports the refused file with the code 1444 and names the file in
        // detail.
        QCOMPARE(Build_And_Save_Banks(&detail), 1444);
        QVERIFY2(detail.contains(QDir::toNativeSeparators(SNMP_Trap_File)), qPrintable(detail));
        // Nothing is written: no bank file is listed and the project's bin directory holds no
        // file.
        QVERIFY(Built_Bank_Files().isEmpty());
        QCOMPARE(QDir(Project_Path + "/bin").entryList(QDir::Files), QStringList());

        // A description the editor refuses is no matter of the image: the
        // update builds.
        QVERIFY(p.Rows({SNMP_Row(true, {{"Description", "my var"}})}));
        // The description "my var", which the editor refuses, still gives code 0 and bank files.
        QCOMPARE(Build_And_Save_Banks(&detail), 0);
        QVERIFY(!QDir(Project_Path + "/bin").entryList(QDir::Files).isEmpty());
        QCOMPARE(Bank_Content(Bank_Variant::Main, 2).mid(int(Read_Entry(0)), 48),
                 SNMP_Entry(0, 0, 8, 0, 0x08, 0, "Public", "my var", IP_192_168_1_125));
    }

private:
    // The builder name chosen for the current device type, which init sets to the SNMP agent
    // edition.
    static QString Build_Builder_Name() { return Builder_Name(Device_Type); }
};

QTEST_GUILESS_MAIN(TestSNMPSection)
#include "tst_snmp_section.moc"
