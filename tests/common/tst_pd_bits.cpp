/*
 * Checks the bit-field readers on byte arrays: single bits, unsigned and signed integers up to 64
 * bits at any bit offset, sign extension, 32-bit floats, byte runs and strings in a named
 * character set. The bits, integers, signExtend and bytes slots each pair a _data table with a
 * body that fetches one row and compares a single call's result. Reads that run past the array are
 * expected to give zero bits rather than fail. An unknown character set is expected to throw
 * PD_Encoding_Error and leave the output untouched.
 */
#include <QTest>

#include "common/pd_bits.h"

#include <cstring>

namespace {
// Turns a hex literal into bytes, so the rows show each byte in the order it lies in the array.
QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}
} // namespace

class TestPdBits : public QObject {
    Q_OBJECT
private slots:
    void bits_data();
    void bits();
    void integers_data();
    void integers();
    void signExtend_data();
    void signExtend();
    void floats();
    void bytes_data();
    void bytes();
    void strings();
    void unknownCharacterSet();
};

void TestPdBits::bits_data()
{
    QTest::addColumn<qint64>("p");
    QTest::addColumn<bool>("bit");
    // Bits are numbered from the least significant bit of byte 0 upward. 0xB4 is 10110100, so bit
    // 0 is clear and bits 2 and 7 are set; bit 10 is bit 2 of 0x6C and bit 16 is bit 0 of 0x01.
    QTest::newRow("2") << qint64(2) << true;
    QTest::newRow("0") << qint64(0) << false;
    QTest::newRow("7") << qint64(7) << true;
    QTest::newRow("8") << qint64(8) << false;
    QTest::newRow("10") << qint64(10) << true;
    QTest::newRow("16") << qint64(16) << true;
    // A position at or past 24, the end of the three bytes, and a negative position both read as a
    // clear bit instead of failing.
    QTest::newRow("beyond") << qint64(24) << false;
    QTest::newRow("negative") << qint64(-1) << false;
}

void TestPdBits::bits()
{
    QFETCH(qint64, p);
    QFETCH(bool, bit);
    QCOMPARE(PD_Get_Bit(hex("B46C01"), p), bit);
}

void TestPdBits::integers_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<qint64>("p");
    QTest::addColumn<int>("n");
    QTest::addColumn<quint64>("u");
    QTest::addColumn<qint64>("s");
    // Bits 4 to 11 take the high nibble of 0xB4 as the low nibble and the low nibble of 0x6C as
    // the high one: 0xCB is 203, and with bit 7 as the sign it is 203 - 256 = -53.
    QTest::newRow("nibbles across bytes") << hex("B46C01") << qint64(4) << 8 << quint64(203) << qint64(-53);
    QTest::newRow("16 bits") << hex("B46C01") << qint64(0) << 16 << quint64(27828) << qint64(27828);
    // With one more bit, the top bit is bit 0 of 0x01: 0x16CB4 is 93364, and as a 17-bit signed
    // value it is 93364 - 131072 = -37708.
    QTest::newRow("17 bits") << hex("B46C01") << qint64(0) << 17 << quint64(93364) << qint64(-37708);
    // 0xB4 shifted right by 2 is 0x2D; its low three bits, 101, give 5 unsigned or -3 signed.
    QTest::newRow("within one byte") << hex("B4") << qint64(2) << 3 << quint64(5) << qint64(-3);
    QTest::newRow("starts at bit 7") << hex("80FF00") << qint64(7) << 9 << quint64(0x1FF) << qint64(-1);
    // A zero width gives zero from both readers, whatever the data.
    QTest::newRow("n 0") << hex("FF") << qint64(0) << 0 << quint64(0) << qint64(0);
    QTest::newRow("64 bits") << hex("0102030405060708") << qint64(0) << 64 << quint64(0x0807060504030201ULL)
                             << qint64(0x0807060504030201LL);
    QTest::newRow("64 bits all set") << hex("FFFFFFFFFFFFFFFF") << qint64(0) << 64 << ~quint64(0) << qint64(-1);
    // A 64-bit field at an unaligned offset spans nine bytes, so these rows check that no bit is
    // lost at either end of the shift.
    QTest::newRow("64 bits at b 3") << hex("F8FFFFFFFFFFFFFF07") << qint64(3) << 64 << ~quint64(0) << qint64(-1);
    QTest::newRow("64 bits at b 4 top clear") << hex("0010000000000000F7") << qint64(4) << 64
                                              << quint64(0x7000000000000100ULL) << qint64(0x7000000000000100LL);
    QTest::newRow("field ends at array end") << hex("00F0") << qint64(12) << 4 << quint64(15) << qint64(-1);
    // Only bits 4 to 7 exist, which gives 0xF. The sign bit lies past the end and reads as zero,
    // so the signed result also stays 15.
    QTest::newRow("past the end reads 0") << hex("FF") << qint64(4) << 12 << quint64(0xF) << qint64(0xF);
    QTest::newRow("wholly past the end") << hex("FF") << qint64(40) << 8 << quint64(0) << qint64(0);
}

void TestPdBits::integers()
{
    QFETCH(QByteArray, data);
    QFETCH(qint64, p);
    QFETCH(int, n);
    QFETCH(quint64, u);
    QFETCH(qint64, s);
    QCOMPARE(PD_Get_Unsigned(data, p, n), u);
    QCOMPARE(PD_Get_Signed(data, p, n), s);
}

void TestPdBits::signExtend_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<qint64>("v");
    QTest::addColumn<qint64>("result");
    QTest::newRow("positive") << 8 << qint64(0x7F) << qint64(127);
    QTest::newRow("negative") << 8 << qint64(0x80) << qint64(-128);
    // Bits above the width are dropped before the sign bit is looked at: 0x1F7 keeps 0111, which
    // is 7.
    QTest::newRow("masks high bits") << 4 << qint64(0x1F7) << qint64(7);
    QTest::newRow("one bit set") << 1 << qint64(1) << qint64(-1);
    // Width 0 gives 0, and width 64 returns the value unchanged, so both ends of the range are
    // covered.
    QTest::newRow("n 0") << 0 << qint64(-5) << qint64(0);
    QTest::newRow("n 64 unchanged") << 64 << qint64(-5) << qint64(-5);
    QTest::newRow("n 63") << 63 << qint64(0x4000000000000000LL) << qint64(-0x4000000000000000LL);
}

void TestPdBits::signExtend()
{
    QFETCH(int, n);
    QFETCH(qint64, v);
    QFETCH(qint64, result);
    QCOMPARE(PD_Sign_Extend(n, v), result);
}

void TestPdBits::floats()
{
    // The four bytes are read little-endian as an IEEE single, so 00 00 80 3F is 0x3F800000, which
    // is 1.0. The second call reads the same pattern starting at bit 4.
    QCOMPARE(PD_Get_Float32(hex("0000803F"), 0), 1.0f);
    QCOMPARE(PD_Get_Float32(hex("000000F803"), 4), 1.0f);
    QCOMPARE(PD_Get_Float32(hex("000020C1"), 0), -10.0f);
    const float nan = PD_Get_Float32(hex("0000C07F"), 0);
    QVERIFY(nan != nan); // the bit pattern is taken unchanged
}

void TestPdBits::bytes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<qint64>("p");
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("out");
    // A 12-bit field gives two whole bytes. The second holds field bits 8 to 11 and, above them,
    // the four source bits that follow the field (the 1 of 0x01), so it is 0x16 rather than 0x06.
    QTest::newRow("keeps bits after field") << hex("B46C01") << qint64(4) << 12 << hex("CB16");
    QTest::newRow("aligned") << hex("B46C01") << qint64(8) << 16 << hex("6C01");
    QTest::newRow("n 0") << hex("B46C01") << qint64(0) << 0 << QByteArray();
    QTest::newRow("unaligned end of array") << hex("10243404") << qint64(4) << 24 << hex("414243");
    // When those following bits lie past the array, they read as zero and the second byte is 0x00.
    QTest::newRow("last byte past the end") << hex("FF0F") << qint64(4) << 12 << hex("FF00");
}

void TestPdBits::bytes()
{
    QFETCH(QByteArray, data);
    QFETCH(qint64, p);
    QFETCH(int, n);
    QFETCH(QByteArray, out);
    // got starts out holding text, so the row shows that the output is replaced rather than
    // appended to.
    QByteArray got("junk");
    QVERIFY(PD_Get_Bytes(data, p, n, got));
    QCOMPARE(got, out);
}

void TestPdBits::strings()
{
    QString text;
    PD_Get_String(hex("41424300"), 0, 24, "us-ascii", text);
    QCOMPARE(text, QString("ABC"));
    // Character-set names match regardless of case, and an unaligned start works as it does in the
    // byte readers: the nibble-shifted bytes give ABC.
    PD_Get_String(hex("10243404"), 4, 24, "US-ASCII", text);
    QCOMPARE(text, QString("ABC"));
    // In windows-1252, 0x80 is the euro sign; CP1252 below is accepted as a name for the same set.
    PD_Get_String(hex("41004280"), 0, 32, "windows-1252", text);
    QCOMPARE(text, QString::fromUtf8("A\0B\xE2\x82\xAC", 6)); // zero bytes kept
    PD_Get_String(hex("E9"), 0, 8, "CP1252", text);
    QCOMPARE(text, QString::fromUtf8("\xC3\xA9"));
    PD_Get_String(hex("C3A9"), 0, 16, "utf-8", text);
    QCOMPARE(text, QString::fromUtf8("\xC3\xA9"));
    // A zero width gives a null string even though a byte is present.
    PD_Get_String(hex("41"), 0, 0, "utf-8", text);
    QCOMPARE(text, QString());
}

void TestPdBits::unknownCharacterSet()
{
    // text holds a value beforehand, so the test can show that a failed decode leaves it as it
    // was.
    QString text = "kept";
    bool raised = false;
    try {
        PD_Get_String(hex("414243"), 0, 24, "no-such-charset", text);
    } catch (const PD_Encoding_Error &e) {
        raised = true;
        // The exception carries the character-set name exactly as it was given.
        QCOMPARE(e.name(), QString("no-such-charset"));
    }
    QVERIFY(raised);
    QCOMPARE(text, QString("kept"));
    // The lower-level PD_Bytes_To_String also throws when given an empty character-set name.
    QVERIFY_THROWS_EXCEPTION(PD_Encoding_Error, PD_Bytes_To_String(hex("41"), QString(), text));
}

QTEST_GUILESS_MAIN(TestPdBits)
#include "tst_pd_bits.moc"
