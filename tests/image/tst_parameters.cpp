/*
 * Checks the 2048-byte parameter record: the default bytes from Init_Parameters, how
 * Save_Parameters copies the record and its checksum into a byte buffer at a given offset, and the
 * text, version and little-endian accessors of TParameters. Each test calls Init_Parameters first
 * because the global Parameters record is shared by all tests. Device_Type is also global and is
 * put back after use. The expected bytes are written out by hand, so a layout change shows up as a
 * hex difference.
 */
#include <QTest>

#include "common/ucomon.h"
#include "image/parameters.h"

class TestParameters : public QObject {
    Q_OBJECT
private slots:
    void defaultRecordByteForByte();
    void saveWritesOnlyItsRange();
    void secondSaveFollowsChangedBaseAddress();
    void confVersion_data();
    void confVersion();
    void textFields();
    void littleEndianAccessors();
};

namespace {

// The default record written out by hand from the layout.
QByteArray Expected_Defaults()
{
    // Every byte not set below stays zero. put overwrites v.size() bytes at ofs without changing
    // the length, so the result stays 2048 bytes. Values are little-endian: 250000 is 0x0003D090,
    // written 90 d0 03 00.
    QByteArray b(2048, '\0');
    auto put = [&](int ofs, const char *hex) {
        const QByteArray v = QByteArray::fromHex(hex);
        b.replace(ofs, v.size(), v);
    };
    put(0x000, "90d00300");        // 250000
    put(0x004, "90d00300");
    put(0x00C, "80250000");        // 9600
    put(0x028, "c0a802cd");        // 192.168.2.205
    put(0x02C, "ffffff00");
    put(0x030, "ffffffff");
    put(0x034, "1027");            // 10000
    put(0x036, "1127");            // 10001
    put(0x038, "1127");
    put(0x1B4, "0808080808080808");
    put(0x6E4, "ffffffff");
    return b;
}

// Adds the unsigned byte values in [from, to). The quint8 cast keeps bytes above 0x7F from
// counting as negative chars.
quint32 Sum(const QByteArray &b, int from, int to)
{
    quint32 s = 0;
    for (int i = from; i < to; ++i)
        s += quint8(b.at(i));
    return s;
}

} // namespace

void TestParameters::defaultRecordByteForByte()
{
    Init_Parameters();
    QByteArray buf(0x20000, '\0');
    // Save_Parameters returns the offset just past the record it wrote, so a record saved at 0
    // gives 2048.
    QCOMPARE(Save_Parameters(0, buf, 0x1FFFF), quint32(2048));

    QByteArray expected = Expected_Defaults();
    // The checksum covers bytes 0 to 0x7FB and is stored at 0x7FC as a little-endian 32-bit word:
    // 4478 is 0x117E, written 7e 11 00 00.
    const quint32 sum = Sum(expected, 0, 0x7FC);
    QCOMPARE(sum, quint32(4478));
    expected.replace(0x7FC, 4, QByteArray::fromHex("7e110000"));
    QCOMPARE(buf.left(2048).toHex(), expected.toHex());
    // Saving also writes the checksum into the in-memory record, not only into the buffer.
    QCOMPARE(Parameters.U32(Par::Param_Checksum), quint32(0x117E));
}

void TestParameters::saveWritesOnlyItsRange()
{
    Init_Parameters();
    QByteArray buf(0x3000, char(0xAA));
    // A record placed at 0x800 ends at 0x800 + 2048 = 0x1000, which is the returned value. The
    // 0xAA fill before and after that range shows that nothing outside it is touched.
    QCOMPARE(Save_Parameters(0x800, buf, 0x1FFFF), quint32(0x1000));
    QCOMPARE(buf.size(), 0x3000);
    QCOMPARE(buf.left(0x800), QByteArray(0x800, char(0xAA)));
    QCOMPARE(buf.mid(0x1000), QByteArray(0x2000, char(0xAA)));
    QCOMPARE(Sum(buf, 0x800, 0x800 + 0x7FC), quint32(4478));

    // A buffer too short for the record grows instead of being overrun.
    QByteArray small(16, '\0');
    // 8 + 2048 = 2056: the buffer is extended to exactly the end of the record.
    QCOMPARE(Save_Parameters(8, small, 0), quint32(2056));
    QCOMPARE(small.size(), 2056);
    QCOMPARE(small.mid(8 + 0x7FC, 4).toHex(), QByteArray("7e110000"));
}

void TestParameters::secondSaveFollowsChangedBaseAddress()
{
    Init_Parameters();
    Parameters.Set_U32(Par::IOLink_Base_Address, 0x80000);
    QByteArray a, b;
    Save_Parameters(0, a, 0x1FFFF);
    Parameters.Set_U32(Par::IOLink_Base_Address, 0x08100000);
    Save_Parameters(0, b, 0x1FFFF);
    // Only the word at 0x5F8 differs between the saves. 0x80000 is stored as 00 00 08 00 and
    // 0x08100000 as 00 00 10 08, so the sum rises by 0x10 + 0x08 - 0x08 = 0x10.
    QCOMPARE(a.mid(0x5F8, 4).toHex(), QByteArray("00000800"));
    QCOMPARE(b.mid(0x5F8, 4).toHex(), QByteArray("00001008"));
    const quint32 ca = Sum(a, 0, 0x7FC), cb = Sum(b, 0, 0x7FC);
    QCOMPARE(cb - ca, quint32(0x10 + 0x08 - 0x08));
    // The two low checksum bytes alone read back as cb, so this check holds only while the sum
    // stays below 0x10000.
    QCOMPARE(quint32(quint8(b[0x7FC]) | quint8(b[0x7FD]) << 8), cb);
}

void TestParameters::confVersion_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("16") << 16 << QByteArray::fromHex("312e303138000000");
    QTest::newRow("1") << 1 << QByteArray("1.104\0\0\0", 8);
    QTest::newRow("19") << 19 << QByteArray("1.006\0\0\0", 8);
    QTest::newRow("18") << 18 << QByteArray("1.000\0\0\0", 8);
    QTest::newRow("13") << 13 << QByteArray("1.005\0\0\0", 8);
    QTest::newRow("10000") << 10000 << QByteArray(8, '\0');
    QTest::newRow("11000") << 11000 << QByteArray(8, '\0');
    QTest::newRow("20000") << 20000 << QByteArray(8, '\0');
}

void TestParameters::confVersion()
{
    QFETCH(int, edition);
    QFETCH(QByteArray, bytes);
    // Device_Type is put back before the compare, because a failing QCOMPARE returns from the
    // test.
    const int saved = Device_Type;
    Init_Parameters();
    // Filling the field with X first shows that Set_Conf_Version rewrites all 8 bytes, padding
    // included. Editions 10000, 11000 and 20000 clear the field entirely.
    Parameters.Set_Text(Par::Conf_Version, 8, QStringLiteral("XXXXXXXX"));
    Device_Type = edition;
    Set_Conf_Version();
    Device_Type = saved;
    QCOMPARE(Parameters.Bytes(Par::Conf_Version, 8).toHex(), bytes.toHex());
}

void TestParameters::textFields()
{
    Init_Parameters();
    Parameters.Set_Text(Par::SNMP_Contact, 16, QStringLiteral("0123456789abcdef"));
    Parameters.Set_Text(Par::SNMP_Location, 16, QStringLiteral("Hall 3"));
    // A 16-character contact fills its field with no terminator, and the location field starts
    // right after it at 0x750.
    QCOMPARE(Parameters.Bytes(0x740, 16), QByteArray("0123456789abcdef"));
    QCOMPARE(Parameters.Bytes(0x750, 8), QByteArray("Hall 3\0\0", 8));
    // Longer texts are cut at the field; a shorter rewrite clears the rest;
    // characters are stored as their low 8 bits.
    Parameters.Set_Text(Par::Station_Name, 16, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    // The 17th byte stays zero, so the cut stops at the field's 16 bytes.
    QCOMPARE(Parameters.Bytes(0x050, 17), QByteArray("abcdefghijklmnop\0", 17));
    Parameters.Set_Text(Par::Station_Name, 16, QString::fromUtf8("\xc3\xa9x"), 15);
    // U+00E9 keeps only its low byte e9, and the bytes after the new text are zero.
    QCOMPARE(Parameters.Bytes(0x050, 4).toHex(), QByteArray("e9780000"));
}

void TestParameters::littleEndianAccessors()
{
    // A local TParameters rather than the global Parameters, so these writes leave the shared
    // record alone.
    TParameters p;
    p.Set_U32(0x10, 0x70240000);
    p.Set_U16(0x20, 0xBAC0);
    QCOMPARE(p.Bytes(0x10, 4).toHex(), QByteArray("00002470"));
    QCOMPARE(p.Bytes(0x20, 2).toHex(), QByteArray("c0ba"));
    QCOMPARE(p.U32(0x10), quint32(0x70240000));
    QCOMPARE(p.U16(0x20), quint16(0xBAC0));
    // Outside the record: ignored, never written.
    p.Set_U32(2046, 0xFFFFFFFF);
    // The write at 2046 covers 2046 to 2049. The two bytes inside the record take 0xFF, the two
    // past 2048 are dropped, and a read at 2048 returns 0.
    QCOMPARE(p.U16(2046), quint16(0xFFFF));
    QCOMPARE(p.U8(2048), quint8(0));
}

QTEST_GUILESS_MAIN(TestParameters)
#include "tst_parameters.moc"
