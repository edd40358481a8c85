// The EtherCAT section of the configuration image: layout, addresses,
// init values, groups, limits, and the builders that place it.
#include <QtEndian>
#include <QTest>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "image/banks.h"
#include "image/iiot_records.h"
#include "image/parameters.h"
#include "image/read_pargen.h"
#include "rules_iiot/ethercat_fixture.h"
#include "rules_iiot/ethercat_section.h"
#include "update/bank_builders.h"

namespace {

// Reads a little-endian 32-bit field at byte offset at. The section stores every multi-byte number
// little-endian, so every check here reads through these helpers rather than indexing bytes.
quint32 U32(const QByteArray &b, quint32 at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 U16(const QByteArray &b, quint32 at) { return qFromLittleEndian<quint16>(b.constData() + at); }
void Put32(QByteArray &b, quint32 at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }

// Gives the byte offset of the j-th slave-to-master (In) or master-to-slave (Out) entry. The empty
// section shows each table as 256 entries of 32 bytes: In starts at 40 and Out at 8232, and 40 +
// 256*32 = 8232.
quint32 In(int j) { return EtherCAT_pd_In_Offset + EtherCAT_Entry_Size * quint32(j); }
quint32 Out(int j) { return EtherCAT_pd_Out_Offset + EtherCAT_Entry_Size * quint32(j); }

// The section as the builders make it: clear, parameter reader, read, save.
QByteArray Build(quint32 base, quint32 offset = 0, quint32 *next = nullptr)
{
    TEtherCAT_Section s;
    s.Clear();
    HexStr_To_Bytes(QStringLiteral("800F00CC8813ff00000000800000"));
    // Every section built here carries node address 1, which lands at byte 14 of the configuration
    // block.
    EtherCAT_Slave_Config.node_address = 1;
    s.Set_Base(base);
    s.Read();
    QByteArray buf;
    // Bank_Max is the limit Save must stay below. A section that would pass it throws
    // Image_Build_Error instead (see does_not_fit).
    const quint32 end = s.Save(offset, buf, Bank_Max);
    if (next)
        *next = end;
    return buf.mid(int(offset), int(end - offset));
}

// Offsets of every address field of a section (used entries only).
QVector<quint32> Address_Fields(const QByteArray &b)
{
    // Bytes 20, 32 and 36 hold the absolute addresses of the group block, the In table and the Out
    // table. Only entries below the counts at 28 (In) and 30 (Out) are used, and only those carry
    // an init-value address (+20) and a name address (+28).
    QVector<quint32> at = {20, 32, 36};
    for (int j = 0; j < U16(b, 28); ++j)
        at << In(j) + 20 << In(j) + 28;
    for (int j = 0; j < U16(b, 30); ++j)
        at << Out(j) + 20 << Out(j) + 28;
    // Lists all 32 group-name slots of the group block. The first 16 belong to the first group
    // list and the next 16, from +64, to the second list.
    for (int i = 0; i < 32; ++i)
        at << EtherCAT_Group_Offset + 4 * quint32(i);
    return at;
}

} // namespace

// Each slot sets up its own EtherCAT_Project, and init resets Device_Type, so no test depends on
// the order the slots run in.
class TestEtherCATSection : public QObject {
    Q_OBJECT

private slots:
    // LT texts are needed for the build-error messages compared in lengths.
    void initTestCase() { Load_Default_Texts(); }
    void init() { Device_Type = Edition::EtherCAT; }

    // No files: the configuration block, 512 empty entries, a zero group
    // block and the NUL every empty name points to.
    void empty_section()
    {
        EtherCAT_Project p;
        quint32 next = 0;
        const QByteArray b = Build(0x80000, 100, &next);
        // Addresses in the section are measured from the base, never from the offset in the
        // buffer. So placing the section at 100 moves only the end offset, not any stored address.
        QCOMPARE(next, 100u + 16557u);

        QByteArray golden(16557, '\0');
        const QByteArray eeprom = QByteArray::fromHex("800F00CC8813ff00000000800000");
        golden.replace(0, 14, eeprom);
        golden[14] = 1; // node address 1
        // The three block addresses are base + 16424 (groups), base + 40 (In table) and base +
        // 8232 (Out table). 16424 = 8232 + 256*32.
        Put32(golden, 20, 0x80000 + 16424);
        Put32(golden, 32, 0x80000 + 40);
        Put32(golden, 36, 0x80000 + 8232);
        for (int j = 0; j < 256; ++j) {
            // Byte +16 of an entry is its group, and -1 (0xFFFFFFFF) means no group. Every unused
            // entry has it, while its name and init addresses stay 0.
            Put32(golden, In(j) + 16, 0xFFFFFFFF);
            Put32(golden, Out(j) + 16, 0xFFFFFFFF);
        }
        QCOMPARE(b.toHex(), golden.toHex());
    }

    // Three slave-to-master variables: names, the empty name, init values.
    void three_variables()
    {
        EtherCAT_Project p;
        QVERIFY(p.Variables({Var("Bool", "A", "1"), Var("Int16"), Var("UInt32", "BC", "258")}));
        const quint32 base = 0x80000;
        quint32 next = 0;
        const QByteArray b = Build(base, 0, &next);
        // 16567 is 16557 fixed bytes plus 5 name bytes ("A\0BC\0") plus 5 init bytes (one for
        // Bool, four for UInt32).
        QCOMPARE(next, 16567u);
        QCOMPARE(U16(b, 28), quint16(3));
        QCOMPARE(U16(b, 30), quint16(0));

        // Entries: type, length, access, bit, position, subindex, entry
        // index, group, init value, name length, name.
        const QByteArray e0 = QByteArray::fromHex("01010100"
                                                  "00000000"
                                                  "00000000"
                                                  "00000000"
                                                  "ffffffff")
                              + QByteArray(4, 0) + QByteArray::fromHex("01000000") + QByteArray(4, 0);
        QByteArray a = e0;
        // Names are placed before init values. "A" sits at 16557 and "BC" at 16559, so A's init is
        // at 16562 and BC's at 16563.
        Put32(a, 20, base + 16562);
        Put32(a, 28, base + 16557);
        QCOMPARE(b.mid(int(In(0)), 32).toHex(), a.toHex());
        QCOMPARE(quint8(b[int(In(1))]), quint8(3));
        QCOMPARE(quint8(b[int(In(1)) + 1]), quint8(2));
        QCOMPARE(U32(b, In(1) + 8), 1u);
        QCOMPARE(U32(b, In(1) + 20), 0u);
        QCOMPARE(U32(b, In(1) + 24), 0u);
        // An unnamed variable points at base + 16556, the last byte of the fixed block. That byte
        // is a NUL every empty name shares, and its name length (+24) stays 0.
        QCOMPARE(U32(b, In(1) + 28), base + 16556);
        QCOMPARE(quint8(b[int(In(2))]), quint8(7));
        QCOMPARE(quint8(b[int(In(2)) + 1]), quint8(4));
        // Byte +8 is the subindex and counts the used entries in order, so the third variable gets
        // 2.
        QCOMPARE(U32(b, In(2) + 8), 2u);
        QCOMPARE(U32(b, In(2) + 20), base + 16563);
        QCOMPARE(U32(b, In(2) + 24), 2u);
        QCOMPARE(U32(b, In(2) + 28), base + 16559);
        QCOMPARE(U32(b, In(3) + 16), 0xFFFFFFFFu);
        QCOMPARE(U32(b, In(3) + 28), 0u);
        // From the empty name on: "A", "BC", 01, 02 01 00 00.
        QCOMPARE(b.mid(16556).toHex(), QByteArray("0041004243000102010000"));
    }

    // Init values by type; `reserved` is what the next init value moves by.
    void init_values_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("length");
        QTest::addColumn<QString>("init");
        QTest::addColumn<QByteArray>("bytes"); // empty: no init value

        // "2" for a Bool keeps only its lowest bit, giving 00. "$3", "0x1FF" and "x80000000" show
        // the $, 0x and x hex prefixes. Integers keep their low bytes, so 0x1FF as UInt8 becomes
        // ff.
        QTest::newRow("Bool 1") << QByteArray("Bool") << QByteArray("1") << "1" << QByteArray("01");
        QTest::newRow("Bool 2 lowest bit") << QByteArray("Bool") << QByteArray("1") << "2" << QByteArray("00");
        QTest::newRow("Bool hex $3") << QByteArray("Bool") << QByteArray("1") << "$3" << QByteArray("01");
        QTest::newRow("Int8 -1") << QByteArray("Int8") << QByteArray("1") << "-1" << QByteArray("ff");
        QTest::newRow("Int8 not a number") << QByteArray("Int8") << QByteArray("1") << "abc" << QByteArray("00");
        QTest::newRow("UInt8 0x1FF low byte") << QByteArray("UInt8") << QByteArray("1") << "0x1FF" << QByteArray("ff");
        QTest::newRow("Int16 -2") << QByteArray("Int16") << QByteArray("2") << "-2" << QByteArray("feff");
        QTest::newRow("UInt16 258") << QByteArray("UInt16") << QByteArray("2") << "258" << QByteArray("0201");
        QTest::newRow("Int32 -2") << QByteArray("Int32") << QByteArray("4") << "-2" << QByteArray("feffffff");
        QTest::newRow("UInt32 4294967295")
                << QByteArray("UInt32") << QByteArray("4") << "4294967295" << QByteArray("ffffffff");
        QTest::newRow("UInt32 x80000000")
                << QByteArray("UInt32") << QByteArray("4") << "x80000000" << QByteArray("00000080");
        QTest::newRow("Float32 1.5") << QByteArray("Float32") << QByteArray("4") << "1.5" << QByteArray("0000c03f");
        // A comma decimal separator reads the same as a point. Text that is not a number gives
        // zero bytes of the type's size.
        QTest::newRow("Float32 1,5") << QByteArray("Float32") << QByteArray("4") << "1,5" << QByteArray("0000c03f");
        QTest::newRow("Float32 not a number")
                << QByteArray("Float32") << QByteArray("4") << "x" << QByteArray("00000000");
        // Strings are cut or NUL-padded to Length. Array text is read as hex pairs: a trailing
        // lone digit gives 00, and a pair with a non-hex character ("G1") gives 00 while the
        // following pair (12) still reads.
        QTest::newRow("String cut") << QByteArray("String") << QByteArray("2") << "ABCD" << QByteArray("4142");
        QTest::newRow("String padded") << QByteArray("String") << QByteArray("4") << "AB" << QByteArray("41420000");
        QTest::newRow("Array lone digit") << QByteArray("Array") << QByteArray("3") << "0A1" << QByteArray("0a0000");
        QTest::newRow("Array bad pair") << QByteArray("Array") << QByteArray("3") << "0aG112" << QByteArray("0a0012");
        // An empty init value or a type the section does not know gives no init bytes at all, and
        // the init address stays 0.
        QTest::newRow("empty init value") << QByteArray("Int16") << QByteArray("2") << "" << QByteArray();
        QTest::newRow("unknown type") << QByteArray("Word") << QByteArray("3") << "5" << QByteArray();
    }
    void init_values()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, length);
        QFETCH(QString, init);
        QFETCH(QByteArray, bytes);
        EtherCAT_Project p;
        // The variable under test, then a Bool whose init value follows it.
        QVERIFY(p.Variables(
                {Var(type.constData(), "", init.toUtf8().constData(), length.constData()), Var("Bool", "", "1")}));
        const quint32 base = 0xA0000;
        quint32 next = 0;
        const QByteArray b = Build(base, 0, &next);
        // Both variables are unnamed, so no name bytes come first and the first init value starts
        // right at the fixed size.
        const quint32 first = base + EtherCAT_Fixed_Size;
        const int n = int(bytes.size() / 2);
        if (bytes.isEmpty()) {
            QCOMPARE(U32(b, In(0) + 20), 0u);
            QCOMPARE(U32(b, In(1) + 20), first);
        } else {
            QCOMPARE(U32(b, In(0) + 20), first);
            // The Bool's init follows the tested value directly, so its address is first + n. For
            // Int16 -2, n is 2.
            QCOMPARE(U32(b, In(1) + 20), first + quint32(n));
        }
        QCOMPARE(b.mid(int(EtherCAT_Fixed_Size)).toHex(), bytes + "01");
        // One byte more than the tested value's bytes: the trailing Bool's 01.
        QCOMPARE(next, EtherCAT_Fixed_Size + quint32(n) + 1);
    }

    // The entry's length: the type's size, else the Length, 1 when it is no
    // number, whatever the variable editor would say of it; a Length the
    // entry's 8 bits cannot hold stops the build, naming file and row.
    void lengths_data()
    {
        QTest::addColumn<bool>("s2m");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("length");
        QTest::addColumn<int>("entry_length"); // -1: refused
        QTest::addColumn<int>("text_id");

        // Length 0 for an Array is kept as 0. Length "ten" or empty falls back to 1. A known fixed
        // type such as Int16 ignores Length (300 still gives 2), and an unknown type takes its
        // Length (3).
        QTest::newRow("Array of Length 0") << true << QByteArray("Array") << QByteArray("0") << 0 << 0;
        QTest::newRow("Array, Length no number") << true << QByteArray("Array") << QByteArray("ten") << 1 << 0;
        QTest::newRow("String, Length empty") << false << QByteArray("String") << QByteArray("") << 1 << 0;
        QTest::newRow("String of Length 255") << true << QByteArray("String") << QByteArray("255") << 255 << 0;
        QTest::newRow("unknown type of Length 3") << true << QByteArray("Word") << QByteArray("3") << 3 << 0;
        QTest::newRow("Int16 of Length 300") << true << QByteArray("Int16") << QByteArray("300") << 2 << 0;
        QTest::newRow("Bool of Length -1") << false << QByteArray("Bool") << QByteArray("-1") << 1 << 0;
        // A Length outside 0..255 throws. Here Array 256 and String -1 are reported with text
        // 3770, and an empty type with Length 0x100 with text 3771.
        QTest::newRow("Array of Length 256") << true << QByteArray("Array") << QByteArray("256") << -1 << 3770;
        QTest::newRow("String of Length -1") << true << QByteArray("String") << QByteArray("-1") << -1 << 3770;
        QTest::newRow("unknown type of Length 0x100") << false << QByteArray("") << QByteArray("0x100") << -1 << 3771;
    }
    void lengths()
    {
        QFETCH(bool, s2m);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, length);
        QFETCH(int, entry_length);
        QFETCH(int, text_id);
        EtherCAT_Project p;
        // Only slave-to-master rows get the init value "0A". Master-to-slave rows have none, so
        // their init address must stay 0.
        const QList<QByteArray> rows{Var(type.constData(), "", s2m ? "0A" : "", length.constData())};
        QVERIFY(s2m ? p.Variables(rows) : p.Variables({}, rows));
        if (entry_length < 0) {
            try {
                Build(0x80000);
                QFAIL("built");
            } catch (const Image_Build_Error &e) {
                // The message is the native path of the variable file, ": ", text 3751, the row
                // number (1 for the single row) and the length text.
                QCOMPARE(e.message(),
                         QDir::toNativeSeparators(EtherCAT_Slave_File) + ": " + LT(3751) + "1" + LT(text_id));
            }
            return;
        }
        quint32 next = 0;
        const QByteArray b = Build(0x80000, 0, &next);
        const quint32 at = s2m ? In(0) : Out(0);
        int size = 0;
        // Get_EtherCAT_DataType gives the type code the entry's first byte must equal. The size it
        // also returns is not used here.
        const quint8 code = Get_EtherCAT_DataType(QString::fromLatin1(type), size);
        QCOMPARE(quint8(b[int(at)]), code);
        QCOMPARE(int(quint8(b[int(at) + 1])), entry_length);
        // An init value of a known type takes the entry's length in bytes.
        const bool init = s2m && code != EC_Unset;
        QCOMPARE(U32(b, at + 20), init ? 0x80000u + EtherCAT_Fixed_Size : 0u);
        // With an unnamed row, the only bytes past the fixed block are the init value, whose
        // length equals the entry length. Array of Length 0 so ends exactly at the fixed size, yet
        // its init address is still set.
        QCOMPARE(next, EtherCAT_Fixed_Size + quint32(init ? entry_length : 0));
    }

    // Disabled rows take no entry; groups count enabled variables in order.
    void entries_and_groups_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QByteArray>("enabled"); // one letter per row, Y or N
        QTest::addColumn<QList<int>>("group_of_entry");

        // Groups take consecutive enabled entries by their counts: G0:2 and G1:3 cover entries 0-1
        // and 2-4, and the sixth entry has no group (-1). A disabled row takes no entry, so the
        // table looks the same with one in between.
        QTest::newRow("2 and 3 of six") << QStringList{"G0:2", "G1:3"} << QByteArray("YYYYYY")
                                        << QList<int>{0, 0, 1, 1, 1, -1};
        QTest::newRow("disabled row between")
                << QStringList{"G0:2", "G1:3"} << QByteArray("YNYYYYY") << QList<int>{0, 0, 1, 1, 1, -1};
        QTest::newRow("no groups") << QStringList{} << QByteArray("YY") << QList<int>{-1, -1};
        // An unnamed group takes no entries, so G1 follows G0 directly at entry 1.
        QTest::newRow("unnamed group passed over")
                << QStringList{"G0:1", ":5", "G1:1"} << QByteArray("YYY") << QList<int>{0, 1, -1};
        // Counts the group editor refuses are taken as they are, 0 for a
        // text that is no number.
        QTest::newRow("count not a number")
                << QStringList{"G0:abc", "G1:2"} << QByteArray("YYY") << QList<int>{1, 1, -1};
        QTest::newRow("count above 256") << QStringList{"G0:300"} << QByteArray("YYY") << QList<int>{0, 0, 0};
        QTest::newRow("negative count") << QStringList{"G0:-1", "G1:2"} << QByteArray("YYY") << QList<int>{1, -1, -1};
    }
    void entries_and_groups()
    {
        QFETCH(QStringList, groups);
        QFETCH(QByteArray, enabled);
        QFETCH(QList<int>, group_of_entry);
        EtherCAT_Project p;
        QList<QByteArray> rows;
        for (int i = 0; i < enabled.size(); ++i)
            rows << Var("UInt8", QByteArray::number(i).constData(), "", nullptr, enabled[i] == 'Y' ? "Y" : "N");
        QVERIFY(p.Variables({}, rows));
        QVERIFY(p.Groups({}, groups));
        const QByteArray b = Build(0x80000);
        QCOMPARE(int(U16(b, 30)), int(group_of_entry.size()));
        QStringList names;
        for (int j = 0; j < group_of_entry.size(); ++j) {
            // Subindex counts the used entries, not the rows, so a disabled row leaves no gap.
            QCOMPARE(U32(b, Out(j) + 8), quint32(j));                  // subindex
            QCOMPARE(U32(b, Out(j) + 16), quint32(group_of_entry[j])); // -1 is 0xFFFFFFFF
            // Master-to-slave entries have access 0; slave-to-master entries use 1, as
            // names_and_fields shows.
            QCOMPARE(quint8(b[int(Out(j)) + 2]), quint8(0));           // access
            names << QString::fromUtf8(b.constData() + (U32(b, Out(j) + 28) - 0x80000));
        }
        // Enabled rows only, in row order.
        QStringList expected;
        for (int i = 0; i < enabled.size(); ++i)
            if (enabled[i] == 'Y')
                expected << QString::number(i);
        QCOMPARE(names, expected);
        // The named groups, their names where their addresses say.
        int named = 0;
        for (const QString &g : groups) {
            const QString name = g.section(QLatin1Char(':'), 0, 0);
            if (name.isEmpty())
                continue;
            // Groups passed as the second list are stored from slot 16 (+64), numbered by named
            // groups only, so ":5" takes no slot.
            const quint32 at = U32(b, EtherCAT_Group_Offset + 64 + 4 * quint32(named)) - 0x80000;
            QCOMPARE(QString::fromUtf8(b.constData() + at), name);
            ++named;
        }
        // Byte +128 counts the first list's named groups and +129 the second list's. Here only the
        // second list has groups, so +128 must be 0.
        QCOMPARE(int(quint8(b[int(EtherCAT_Group_Offset) + 129])), named);
        QCOMPARE(quint8(b[int(EtherCAT_Group_Offset) + 128]), quint8(0));
    }

    // Names are counted in UTF-8 bytes; the row fields are taken as they are.
    void names_and_fields()
    {
        EtherCAT_Project p;
        // A row without Type and Length becomes code 0 and length 1. Position and BitStart go to
        // +4 and byte +3 unchanged.
        QVERIFY(p.Variables({QByteArray("Enable=\"Y\" Type=\"String\" Length=\"255\" Name=\"Ä€x\" InitValue=\"\" "
                                        "Position=\"17\" BitStart=\"5\""),
                             QByteArray("Enable=\"Y\" Name=\"B\"")},
                            {Var("Bool", "C")}));
        QVERIFY(p.Groups({QStringLiteral("Grüppe:1")}));
        const quint32 base = 0x80000;
        const QByteArray b = Build(base);
        QCOMPARE(quint8(b[int(In(0))]), quint8(9));
        QCOMPARE(quint8(b[int(In(0)) + 1]), quint8(255));
        QCOMPARE(quint8(b[int(In(0)) + 2]), quint8(1));
        QCOMPARE(quint8(b[int(In(0)) + 3]), quint8(5));
        QCOMPARE(U32(b, In(0) + 4), 17u);
        QCOMPARE(U32(b, In(0) + 24), 6u); // Ä 2 bytes, € 3, x 1
        QCOMPARE(U32(b, In(0) + 28), base + 16557);
        // "Grüppe:1" is a slave-to-master group of one, so the first In entry is in group 0 and
        // the second has none (-1).
        QCOMPARE(U32(b, In(0) + 16), 0u); // in the group
        // A row without Type and Length: code 0, length 1.
        QCOMPARE(quint8(b[int(In(1))]), quint8(0));
        QCOMPARE(quint8(b[int(In(1)) + 1]), quint8(1));
        QCOMPARE(U32(b, In(1) + 16), 0xFFFFFFFFu);
        // Names are packed as In names, then Out names, then group names, each NUL-terminated.
        // "Ä€x\0" is 7 bytes, so "B" sits at +7, "C" at +9 and "Grüppe" at +11.
        QCOMPARE(U32(b, In(1) + 28), base + 16557 + 7);
        QCOMPARE(U32(b, Out(0) + 28), base + 16557 + 9);
        QCOMPARE(U32(b, EtherCAT_Group_Offset), base + 16557 + 11);
        QCOMPARE(b.mid(16557), QByteArray("Ä€x\0B\0C\0Grüppe\0", 6 + 1 + 2 + 2 + 8));
    }

    // The image takes every element named "row" whose Enable is "Y", also
    // below a row without Type, which ends the editor's table.
    void rows_the_image_takes()
    {
        EtherCAT_Project p;
        // Only elements named row with Enable exactly "Y" count. The var element and Enable="y"
        // are passed over, but a row with an empty Type still takes an entry (EC_Unset).
        QVERIFY(Write_Test_File(
                EtherCAT_Slave_File,
                "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
                "<row Enable=\"Y\" Type=\"Int8\" Name=\"a\"/><row Enable=\"Y\" Type=\"\" Name=\"b\"/>"
                "<var Enable=\"Y\" Type=\"Int8\" Name=\"x\"/><row Enable=\"y\" Type=\"Int8\" Name=\"x\"/>"
                "<row Enable=\"Y\" Type=\"UInt8\" Name=\"c\" Position=\"4294967295\"/>"
                "</EtherCAT_Slave_To_Master></EtherCAT_Slave_Variables></EtherCAT_Slave>"));
        const QByteArray b = Build(0);
        QCOMPARE(U16(b, 28), quint16(3));
        QCOMPARE(quint8(b[int(In(1))]), quint8(EC_Unset));
        QCOMPARE(quint8(b[int(In(2))]), quint8(EC_UInt8));
        // Position is stored as a full 32-bit value, so 4294967295 is kept as it is.
        QCOMPARE(U32(b, In(2) + 4), 4294967295u);
        // Base 0 makes each stored address equal to its offset in the section.
        QCOMPARE(b.mid(16557), QByteArray("a\0b\0c\0", 6));
    }

    // Read with two bases: only the addresses differ, by the bases' distance.
    void two_bases()
    {
        EtherCAT_Project p;
        QVERIFY(p.Variables(
                {Var("Bool", "A", "1"), Var("Int16"), Var("String", "S", "xy", "3"), Var("UInt8", "", "", "1", "N")},
                {Var("Int32", "Out"), Var("Float32")}));
        QVERIFY(p.Groups({QStringLiteral("In:2")}, {QStringLiteral("Out:1"), QStringLiteral("More:1")}));
        // The builders read again without clearing between the copies.
        TEtherCAT_Section s;
        s.Clear();
        QByteArray a, b;
        s.Set_Base(0xA0000);
        s.Read();
        const quint32 end_a = s.Save(0, a, Bank_Max);
        s.Set_Base(0x08100000);
        s.Read();
        const quint32 end_b = s.Save(0, b, Bank_Max);
        QCOMPARE(end_a, end_b);
        QCOMPARE(a.size(), b.size());
        const QVector<quint32> fields = Address_Fields(a);
        QByteArray a_rest = a, b_rest = b;
        int moved = 0;
        // Each address field that is 0 in one copy must be 0 in the other. Every other one must
        // differ by exactly 0x08100000 - 0xA0000 and is zeroed before the remaining bytes are
        // compared.
        for (quint32 at : fields) {
            const quint32 va = U32(a, at), vb = U32(b, at);
            if (va == 0) {
                QCOMPARE(vb, 0u);
                continue;
            }
            QCOMPARE(vb - va, 0x08100000u - 0xA0000u);
            Put32(a_rest, at, 0);
            Put32(b_rest, at, 0);
            ++moved;
        }
        // The block's 3; In: A's init and name, the empty name, S's init and
        // name; Out: a name and the empty name; three group names.
        QCOMPARE(moved, 3 + 5 + 2 + 3);
        QCOMPARE(a_rest, b_rest);
    }

    // Limits stop the build with a message naming the file; files that
    // cannot be read too.
    void limits_and_bad_files()
    {
        EtherCAT_Project p;
        TEtherCAT_Section s;
        s.Set_Base(0x80000);
        auto error_of = [&s]() -> QString {
            try {
                s.Clear();
                s.Read();
            } catch (const Image_Build_Error &e) {
                return e.message();
            }
            return QString();
        };
        const QString var_file = QDir::toNativeSeparators(EtherCAT_Slave_File);
        const QString group_file = QDir::toNativeSeparators(EtherCAT_Slave_Group_File);

        // 257 enabled master-to-slave rows exceed the 256 entries of a table and throw. Disabling
        // one row brings the enabled count to 256, which passes, so the limit counts enabled rows
        // only.
        QList<QByteArray> rows(257, Var("Bool"));
        QVERIFY(p.Variables({}, rows));
        QVERIFY(error_of().startsWith(var_file + QStringLiteral(": 257 Master to Slave variables")));
        rows[3] = Var("Bool", "", "", nullptr, "N"); // 256 enabled of 257 rows
        QVERIFY(p.Variables(rows, rows));
        QCOMPARE(error_of(), QString());
        QCOMPARE(EtherCAT_Slave_Config.num_pd_In, quint16(256));

        QVERIFY(p.Variables({}));
        QStringList groups;
        // 17 named groups in one list throw. Naming one of them ":1" leaves 16 named and the build
        // passes, so only named groups count towards the limit.
        for (int i = 0; i < 17; ++i)
            groups << QStringLiteral("G%1:1").arg(i);
        QVERIFY(p.Groups(groups));
        QVERIFY(error_of().startsWith(group_file + QStringLiteral(": 17 Slave to Master groups")));
        groups[5] = QStringLiteral(":1"); // 16 named
        QVERIFY(p.Groups(groups));
        QCOMPARE(error_of(), QString());
        QCOMPARE(EtherCAT_Groups.Num_In, quint8(16));

        // A group file that is not well-formed XML throws with the group file's path. After it is
        // removed, a missing group file gives no error, as the empty result below shows.
        QVERIFY(Write_Test_File(EtherCAT_Slave_Group_File, "<a><Slave_to_Master>"));
        QVERIFY(error_of().contains(group_file));
        QVERIFY(QFile::remove(EtherCAT_Slave_Group_File));
        QVERIFY(Write_Test_File(EtherCAT_Slave_File, "<EtherCAT_Slave><row"));
        QVERIFY(error_of().contains(var_file));
        // A well-formed file without the tables gives empty tables.
        QVERIFY(Write_Test_File(EtherCAT_Slave_File, "<EtherCAT_Slave/>"));
        QCOMPARE(error_of(), QString());
        QCOMPARE(EtherCAT_Slave_Config.num_pd_In, quint16(0));
    }

    // A section longer than the room before Max writes nothing.
    void does_not_fit()
    {
        EtherCAT_Project p;
        const QByteArray name(3000, 'n');
        QList<QByteArray> rows(200, Var("Bool", name.constData()));
        QVERIFY(p.Variables(rows));
        TEtherCAT_Section s;
        s.Clear();
        s.Set_Base(0x80000);
        s.Read();
        // EtherCAT_Section_Size counts each Bool as its 3000 name bytes plus a NUL, and no init
        // value since none is given: 16557 + 200*3001 = 616757.
        QCOMPARE(EtherCAT_Section_Size(), quint64(16557 + 200 * 3001));
        QByteArray buf(int(Bank_Size), '\x5A');
        // Save checks the size before writing, so when the section would pass Bank_Max it throws
        // and the pre-filled buffer stays byte for byte unchanged.
        QVERIFY_THROWS_EXCEPTION(Image_Build_Error, s.Save(0, buf, Bank_Max));
        QCOMPARE(buf, QByteArray(int(Bank_Size), '\x5A'));
        // It fits with a larger room.
        QByteArray big;
        // With 0xFFFFF as the limit, the 616757 bytes fit and Save returns their end.
        QCOMPARE(s.Save(0, big, 0xFFFFF), 16557u + 200u * 3001u);
    }

    // Edition 19: the section opens bank 2 at 0x80000 with the identity the
    // parameter reader took from ParGen.xml.
    void edition19_build()
    {
        EtherCAT_Project p;
        Device_Type = Edition::EtherCAT;
        // The tags set the values checked below: the node address as 7 at byte 14, clear data as 1
        // at byte 16, and the revision as 26 at byte 24.
        QVERIFY(p.ParGen("<EtherCAT_Slave_Name>Dev</EtherCAT_Slave_Name>"
                         "<EtherCAT_Slave_Revision_Number>26</EtherCAT_Slave_Revision_Number>"
                         "<EtherCAT_Slave_Node_Address>7</EtherCAT_Slave_Node_Address>"
                         "<EtherCAT_Slave_Clear_Data>1</EtherCAT_Slave_Clear_Data>"));
        QVERIFY(p.Variables({Var("Bool", "A", "1")}, {Var("UInt16", "B")}));
        QString why;
        QVERIFY2(Run_Builder(Edition::EtherCAT, &why), qPrintable(why));
        const QByteArray b = Bank_Content(Bank_Variant::Main, 2);
        // The parameter bank 1 holds the section's base at Par::EtherCAT_Base_Address. For this
        // edition it is 0x80000, the base all of bank 2's addresses use.
        QCOMPARE(U32(Bank_Content(Bank_Variant::Main, 1), Par::EtherCAT_Base_Address), 0x80000u);
        // 16557 fixed bytes, "A\0", "B\0" and A's one init byte.
        QCOMPARE(b.size(), 16557 + 2 + 2 + 1);
        QCOMPARE(b.left(14).toHex(), QByteArray("800f00cc8813ff00000000800000"));
        QCOMPARE(U16(b, 14), quint16(7));
        QCOMPARE(quint8(b[16]), quint8(1));
        QCOMPARE(U32(b, 24), 26u);
        QCOMPARE(U32(b, 32), 0x80000u + 40);
        // In names come before Out names and init values last: "A" at 16557, "B" at 16559 and A's
        // init at 16561.
        QCOMPARE(U32(b, In(0) + 28), 0x80000u + 16557);
        QCOMPARE(U32(b, Out(0) + 28), 0x80000u + 16559);
        QCOMPARE(U32(b, In(0) + 20), 0x80000u + 16561);
    }

    // The IO-Link master family with "EtherCAT Slave": bank 3 of each of
    // the three copies, every address from that copy's base.
    void family_build()
    {
        EtherCAT_Project p;
        Device_Type = Edition::IOLink_Master;
        QVERIFY(p.ParGen("<Select_Protocol_Select_Protocol>EtherCAT Slave</Select_Protocol_Select_Protocol>"
                         "<EtherCAT_Slave_Node_Address>3</EtherCAT_Slave_Node_Address>"));
        QVERIFY(p.Variables({Var("UInt8", "V", "9")}));
        QVERIFY(p.Groups({QStringLiteral("G:1")}));
        QString why;
        QVERIFY2(Run_Builder(Edition::IOLink_Master, &why), qPrintable(why));
        // Each copy has its own base, 0xA0000, 0x08100000 and 0x70260000, and bank 3 of each copy
        // must use that base for every stored address.
        const struct {
            Bank_Variant v;
            quint32 base;
        } copies[] = {
                {Bank_Variant::Main, 0xA0000}, {Bank_Variant::STM32, 0x08100000}, {Bank_Variant::IMXRT, 0x70260000}};
        for (const auto &c : copies) {
            const QByteArray b = Bank_Content(c.v, 3);
            QCOMPARE(U32(Bank_Content(c.v, 1), Par::EtherCAT_Base_Address), c.base);
            QCOMPARE(b.size(), 16557 + 2 + 2 + 1);
            QCOMPARE(U16(b, 14), quint16(3));
            QCOMPARE(U32(b, 20), c.base + 16424);
            QCOMPARE(U32(b, In(0) + 28), c.base + 16557);
            // "G" is named right after "V", so the first group slot points at 16559, and V's init
            // value 9 follows at 16561.
            QCOMPARE(U32(b, EtherCAT_Group_Offset), c.base + 16559);
            QCOMPARE(U32(b, In(0) + 20), c.base + 16561);
            QCOMPARE(quint8(b[16561]), quint8(9));
        }
        // The IMXRT copy's bank 3 must also be among the bank files the builder reports.
        QVERIFY(Built_Bank_Files().contains(TBank_File{Bank_Variant::IMXRT, 3}));
    }
};

QTEST_GUILESS_MAIN(TestEtherCATSection)
#include "tst_ethercat_section.moc"
