// The live-data protocol without a network: commands and reply prefixes, the
// value codecs, the decoding of parameter replies with and without sub-index
// access, the write data, the read-before-write merge, process data, scan and
// protocols-status replies, the time-out rule and the reply routing.
#include "livedata/iolink_livedata.h"
#include "livedata/livedata_connection.h"

#include "livedata/livedata_entries.h"

#include <QTest>

#include <climits>

// Exercises the live-data protocol code of TIOLinkLiveData offline, feeding it hand-built command
// arguments, hex reply strings and datagrams and comparing the results. The decode rows build a
// TTest_Entry and let Param_Read_Request pick the sub-index and byte length before
// Decode_Param_Reply reads a reply of that length. The write rows fill RBWBytes from a reversed
// hex record, merge one item with Merge_Write_Value and read the record back in wire order through
// Record_Data. The routing tests set Step and the pending request fields directly, then pass
// datagrams to UDPS1UDPRead or Reply_Fits, so each one starts from a freshly constructed
// TIOLinkLiveData.
Q_DECLARE_METATYPE(TActualSimpleDataType)

namespace {

// Reply prefix for channel 1, index 10, sub-index 0, the same form ParamAnswerHeader gives and 17
// characters long; the decode tests build their entries with index 10 so it matches.
const QString Hdr = QStringLiteral("P:1.00010.000.R: ");

// Builds a byte array from int literals; each value is cut to its low 8 bits by the char cast, so
// 0xFF lands as one byte.
QByteArray bytes(std::initializer_list<int> l)
{
    QByteArray out;
    for (int b : l)
        out.append(char(b));
    return out;
}

} // namespace

class TestLiveDataProtocol : public QObject {
    Q_OBJECT

private slots:
    // Checks the protocol constants and the state of a freshly constructed TIOLinkLiveData.
    void constants()
    {
        QCOMPARE(LD_UDP_Port, 5000);
        QCOMPARE(LD_TimeOut, 5000);
        QCOMPARE(LD_Max_Retry, 3);
        QCOMPARE(QLatin1String(LD_Param_Read), QLatin1String("R"));
        QCOMPARE(QLatin1String(LD_Param_Write), QLatin1String("W"));
        QCOMPARE(QLatin1String(LD_PD_Read), QLatin1String("R"));
        QCOMPARE(QLatin1String(LD_PD_Write), QLatin1String("W"));
        // Both variables are cleared first so the constructor sees no override and falls back to
        // the defaults compared below.
        qunsetenv("CONFIGURATOR_LIVEDATA_PORT");
        qunsetenv("CONFIGURATOR_LIVEDATA_LISTEN_PORT");
        TIOLinkLiveData w;
        QCOMPARE(w.TimeOut, LD_TimeOut);
        QCOMPARE(w.UDP_Port, LD_UDP_Port);
        // With no listen override, the listen port equals the device port default.
        QCOMPARE(w.Listen_Port, LD_UDP_Port);
        QCOMPARE(w.TaskIndex, 0);
        QCOMPARE(w.Step, 0);
        QCOMPARE(w.Scan_Result(1).Found, false);
    }

    void settings_data()
    {
        QTest::addColumn<QByteArray>("port");
        QTest::addColumn<QByteArray>("listen");
        QTest::addColumn<int>("want_port");
        QTest::addColumn<int>("want_listen");
        // The device port takes 40001 and the listen port accepts 0.
        QTest::newRow("set") << QByteArray("40001") << QByteArray("0") << 40001 << 0;
        // 70000 is out of the 16-bit port range and "x" is not a number, so both fall back to
        // 5000.
        QTest::newRow("invalid gives the default") << QByteArray("70000") << QByteArray("x") << 5000 << 5000;
        // Port 0 is rejected for the device but accepted as a listen port, so only the device side
        // reverts to 5000.
        QTest::newRow("port 0 is no converter port") << QByteArray("0") << QByteArray("6000") << 5000 << 6000;
    }
    void settings()
    {
        QFETCH(QByteArray, port);
        QFETCH(QByteArray, listen);
        qputenv("CONFIGURATOR_LIVEDATA_PORT", port);
        qputenv("CONFIGURATOR_LIVEDATA_LISTEN_PORT", listen);
        QTEST(LiveData_Device_Port(), "want_port");
        QTEST(LiveData_Listen_Port(), "want_listen");
        // Cleared again so later tests that construct TIOLinkLiveData see the defaults.
        qunsetenv("CONFIGURATOR_LIVEDATA_PORT");
        qunsetenv("CONFIGURATOR_LIVEDATA_LISTEN_PORT");
    }

    // Checks command and reply-prefix formatting, including fields that overflow their zero-padded
    // widths.
    void commands()
    {
        // A read carries no data: the last argument is dropped and the fields are channel,
        // five-digit index, three-digit sub-index and three-digit length.
        QCOMPARE(TIOLinkLiveData::ParamCommand("R", 2, 0, 0, 16, "ignored"),
                 QStringLiteral("PARAMETER:R.2.00000.000.016"));
        QCOMPARE(TIOLinkLiveData::ParamCommand("W", 3, 1234, 5, 2, "FFFE"),
                 QStringLiteral("PARAMETER:W.3.01234.005.002.FFFE"));
        const QString h = TIOLinkLiveData::ParamAnswerHeader("R", 2, 0, 0);
        QCOMPARE(h, QStringLiteral("P:2.00000.000.R: "));
        // 17 is the prefix length the decode tests rely on through Hdr.
        QCOMPARE(h.size(), 17);
        QCOMPARE(TIOLinkLiveData::PDCommand("W", 0, 0, 2), QStringLiteral("PROCESS_DATA:W.0.000.002"));
        QCOMPARE(TIOLinkLiveData::PDAnswerHeader(2, 0, 2), QStringLiteral("D:2.000.002"));
        // fields wider than their digits, and negative ones, as printf writes them
        QCOMPARE(TIOLinkLiveData::ParamCommand("R", 12, 123456, -1, 1000, QString()),
                 QStringLiteral("PARAMETER:R.12.123456.-001.1000"));
        // The channel field has no padding, so INT_MIN comes out in full.
        QCOMPARE(TIOLinkLiveData::ParamAnswerHeader("R", INT_MIN, 0, 7), QStringLiteral("P:-2147483648.00000.007.R: "));
        TIOLinkLiveData w;
        // WriteProcessData is expected to store the outgoing bytes as upper-case hex and their
        // count.
        w.WriteProcessData(0, QStringLiteral("127.0.0.1"), bytes({0x12, 0xAB}));
        QCOMPARE(w.PC_Out_Data, QStringLiteral("12AB"));
        QCOMPARE(w.PD_NumByteOut, 2);
    }

    void hex_to_bytes_rev_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("want");
        // Pairs are read left to right and stored last first: 11 22 33 44 becomes 44 33 22 11.
        QTest::newRow("reversed") << "11223344" << bytes({0x44, 0x33, 0x22, 0x11});
        QTest::newRow("lower case") << "abcd" << bytes({0xCD, 0xAB});
        // Seven digits give three whole pairs; the trailing 4 is dropped.
        QTest::newRow("odd: last digit ignored") << "1122334" << bytes({0x33, 0x22, 0x11});
        // A pair that is not hex still takes its place as a zero byte.
        QTest::newRow("unparsable pair 0") << "11ZZ33" << bytes({0x33, 0x00, 0x11});
        QTest::newRow("one digit") << "7" << QByteArray();
        QTest::newRow("empty") << "" << QByteArray();
    }
    void hex_to_bytes_rev()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, want);
        // Starting from "junk" shows that the output is replaced, not appended to, and the return
        // value counts the bytes written.
        QByteArray got("junk");
        QCOMPARE(TIOLinkLiveData::HexToBytesRev(text, got), int(want.size()));
        QCOMPARE(got, want);
    }

    // Checks bit-field extraction from a little-endian byte array, where the bit offset counts
    // from the lowest bit of the first byte.
    void field_readers()
    {
        const QByteArray rec = bytes({0x44, 0x33, 0x22, 0x11});
        // rec holds 0x11223344; bits 8 to 15 are the second byte, 0x33.
        QCOMPARE(TIOLinkLiveData::GetUInt64Val(rec, 8, 8), quint64(0x33));
        QCOMPARE(TIOLinkLiveData::GetBoolVal(rec, 0), false);
        // 0x44 is 0100 0100, so bit 0 is clear and bit 2 is set.
        QCOMPARE(TIOLinkLiveData::GetBoolVal(rec, 2), true);
        // 0x11223344 shifted right by 4 is 0x1122334; its low 12 bits are 0x334, whose top bit is
        // clear, so no sign is added.
        QCOMPARE(TIOLinkLiveData::GetInt64Val(rec, 4, 12), qint64(0x334));
        // 0x4321 shifted right by 4 is 0x432, and the low 8 bits give 0x32.
        QCOMPARE(TIOLinkLiveData::GetUInt64Val(bytes({0x21, 0x43}), 4, 8), quint64(0x32));
        // 64-bit fields keep every byte in place
        QCOMPARE(TIOLinkLiveData::GetUInt64Val(bytes({1, 2, 3, 4, 5, 6, 7, 0x88}), 0, 64), quint64(0x8807060504030201));
        QCOMPARE(TIOLinkLiveData::GetInt64Val(bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0, 64),
                 qint64(-1));
        // past the array: missing bits read 0, a Boolean False
        QCOMPARE(TIOLinkLiveData::GetUInt64Val(bytes({0xFF}), 4, 16), quint64(0x0F));
        QCOMPARE(TIOLinkLiveData::GetBoolVal(bytes({0xFF}), 8), false);
        // The bytes read little-endian as 0x3FC00000, the IEEE single for 1.5.
        QCOMPARE(TIOLinkLiveData::GetFloat32Val(bytes({0, 0, 0xC0, 0x3F}), 0), 1.5f);
        // Bit 11 is the sign bit of a 12-bit field, so 0xFFF turns into -1 while 0x7FF stays
        // positive.
        QCOMPARE(TIOLinkLiveData::SignExtend(0xFFF, 12), qint64(-1));
        QCOMPARE(TIOLinkLiveData::SignExtend(0x7FF, 12), qint64(0x7FF));
        QByteArray out;
        // 0x654321 shifted right by 4 is 0x65432; its low 16 bits, 0x5432, come out low byte first
        // as 32 54.
        TIOLinkLiveData::GetOctectStringVal(bytes({0x21, 0x43, 0x65}), 4, out, 16);
        QCOMPARE(out, bytes({0x32, 0x54}));
        QCOMPARE(TIOLinkLiveData::GetStringVal(bytes({'A', 'B'}), 0, 16, "US-ASCII"), QStringLiteral("AB"));
    }

    void single_hex()
    {
        // SingleToHex writes the IEEE bits most significant first, in upper case.
        QCOMPARE(TIOLinkLiveData::SingleToHex(1.5f), QStringLiteral("3FC00000"));
        QCOMPARE(TIOLinkLiveData::SingleToHex(-2.0f), QStringLiteral("C0000000"));
        bool ok = false;
        // Lower-case digits are accepted; the G in the next call makes the conversion fail through
        // ok.
        QCOMPARE(TIOLinkLiveData::HexToSingle("3fc00000", &ok), 1.5f);
        QVERIFY(ok);
        TIOLinkLiveData::HexToSingle("3FC0000G", &ok);
        QVERIFY(!ok);
        // GetString encodes the text and pads with zero bytes up to the given byte count: "AB" in
        // 8 bytes is 41 42 and six zero bytes.
        QCOMPARE(TIOLinkLiveData::GetString("AB", 8, "UTF-8"), QStringLiteral("4142000000000000"));
        // A text longer than the byte count is cut to it.
        QCOMPARE(TIOLinkLiveData::GetString("ABCD", 2, "UTF-8"), QStringLiteral("4142"));
        // é is two UTF-8 bytes, C3 A9, followed by one zero byte of padding.
        QCOMPARE(TIOLinkLiveData::GetString(QStringLiteral("\u00e9"), 3, "UTF-8"), QStringLiteral("C3A900"));
    }

    // A whole record read, the item cut out at its bit offset.
    void record_reply_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QVariant>("want");
        // Rows expecting this value check that a failed or unsupported decode leaves the previous
        // Value untouched.
        const QVariant unchanged = QVariant(QStringLiteral("old"));
        QTest::newRow("UIntegerT 8 @8") << int(asdtUIntegerT) << 8 << 8 << "11223344" << QVariant(quint64(0x33));
        QTest::newRow("BooleanT @0") << int(asdtBooleanT) << 1 << 0 << "11223344" << QVariant(false);
        QTest::newRow("IntegerT 12 @4") << int(asdtIntegerT) << 12 << 4 << "11223344" << QVariant(qint64(0x334));
        // 8F00 reversed is 00 8F, read as 0x8F00 = 36608; with bit 15 set this becomes 36608 -
        // 65536 = -28928.
        QTest::newRow("IntegerT 16 8F00") << int(asdtIntegerT) << 16 << 0 << "8F00" << QVariant(qint64(-28928));
        // The reply 4321 is stored as 21 43, the same bytes as in field_readers, giving 0x32
        // again.
        QTest::newRow("UIntegerT 8 @4 over 21 43") << int(asdtUIntegerT) << 8 << 4 << "4321" << QVariant(quint64(0x32));
        QTest::newRow("Float32T") << int(asdtFloat32T) << 32 << 0 << "3FC00000" << QVariant(1.5f);
        // string bytes are taken upwards through the reversed record, as a
        // write puts them (first character at the lowest offset)
        QTest::newRow("StringT 16 @8") << int(asdtStringT) << 16 << 8 << "414243" << QVariant(QStringLiteral("BA"));
        // 0A0B reversed is 0B 0A, and an octet string keeps that byte order.
        QTest::newRow("OctetStringT 16 @0")
                << int(asdtOctetStringT) << 16 << 0 << "0A0B" << QVariant(bytes({0x0B, 0x0A}));
        // 1122 reversed is 22 11; bits 8 to 23 take 0x11 and eight missing bits read as zero.
        QTest::newRow("field past the data") << int(asdtUIntegerT) << 16 << 8 << "1122" << QVariant(quint64(0x11));
        QTest::newRow("Boolean past the data") << int(asdtBooleanT) << 1 << 40 << "FFFF" << QVariant(false);
        // A single hex digit gives no whole byte, so nothing is decoded.
        QTest::newRow("one digit: unchanged") << int(asdtUIntegerT) << 8 << 0 << "1" << unchanged;
        QTest::newRow("prefix only: unchanged") << int(asdtUIntegerT) << 8 << 0 << "" << unchanged;
        // TimeSpanT has no decoder here, so the value stays as it was.
        QTest::newRow("TimeSpanT: unchanged") << int(asdtTimeSpanT) << 64 << 0 << "1122" << unchanged;
    }
    void record_reply()
    {
        QFETCH(int, type);
        QFETCH(int, bits);
        QFETCH(int, offset);
        QFETCH(QString, data);
        QFETCH(QVariant, want);
        // Index 10, then type and bit length; record(4, offset) makes the item part of a 4-byte
        // record at that bit offset, so it is cut out of the whole reply.
        TTest_Entry t(10, type, bits);
        t.record(4, offset);
        t.e.Value = QStringLiteral("old");
        // The length passed is the record size; the typeId check catches a right number held in
        // the wrong QVariant type.
        TIOLinkLiveData::Decode_Param_Reply(t.e, Hdr + data, 4);
        QCOMPARE(t.e.Value.typeId(), want.typeId());
        QCOMPARE(t.e.Value, want);
    }

    // An item read by its own subindex: the reply holds just the item.
    void subindex_reply_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QVariant>("want");
        const QVariant unchanged = QVariant(QStringLiteral("old"));
        QTest::newRow("Boolean 00") << int(asdtBooleanT) << 1 << "00" << QVariant(false);
        // Any nonzero byte reads as true.
        QTest::newRow("Boolean 7F") << int(asdtBooleanT) << 1 << "7F" << QVariant(true);
        QTest::newRow("Boolean nothing") << int(asdtBooleanT) << 1 << "" << unchanged;
        QTest::newRow("Boolean not hex") << int(asdtBooleanT) << 1 << "G0" << unchanged;
        QTest::newRow("IntegerT 12 0FFF") << int(asdtIntegerT) << 12 << "0FFF" << QVariant(qint64(-1));
        QTest::newRow("UIntegerT 12 0FFF") << int(asdtUIntegerT) << 12 << "0FFF" << QVariant(quint64(4095));
        // 12 bits need 2 bytes, four digits; three are too few, so the value stays.
        QTest::newRow("IntegerT short") << int(asdtIntegerT) << 12 << "0FF" << unchanged;
        // Here a non-hex reply of full length still replaces the value, with zero.
        QTest::newRow("IntegerT not hex gives 0") << int(asdtIntegerT) << 16 << "0X12" << QVariant(qint64(0));
        QTest::newRow("UIntegerT 64") << int(asdtUIntegerT) << 64 << "FFFFFFFFFFFFFFFE"
                                      << QVariant(quint64(0xFFFFFFFFFFFFFFFE));
        QTest::newRow("Float32T") << int(asdtFloat32T) << 32 << "C0000000" << QVariant(-2.0f);
        QTest::newRow("Float32T not hex") << int(asdtFloat32T) << 32 << "C000000Z" << unchanged;
        QTest::newRow("Float32T short") << int(asdtFloat32T) << 32 << "C000000" << unchanged;
        QTest::newRow("StringT 414200") << int(asdtStringT) << 24 << "414200" << QVariant(QStringLiteral("AB"));
        // A string reply may be shorter than the field; the characters present are kept.
        QTest::newRow("StringT short reply") << int(asdtStringT) << 24 << "41" << QVariant(QStringLiteral("A"));
        QTest::newRow("StringT nothing") << int(asdtStringT) << 24 << "" << unchanged;
        // The pair ZZ reads as 0 and the missing third byte is filled with 0, giving three bytes
        // for 24 bits.
        QTest::newRow("OctetStringT") << int(asdtOctetStringT) << 24 << "01ZZ" << QVariant(bytes({1, 0, 0}));
        QTest::newRow("TimeT") << int(asdtTimeT) << 64 << "0102030405060708" << unchanged;
    }
    void subindex_reply()
    {
        QFETCH(int, type);
        QFETCH(int, bits);
        QFETCH(QString, data);
        QFETCH(QVariant, want);
        TTest_Entry t(10, type, bits, QStringLiteral("2"));
        t.e.Value = QStringLiteral("old");
        int sub = -1, len = -1;
        // Param_Read_Request derives the sub-index and byte length from the entry; that length
        // then bounds the decode.
        TIOLinkLiveData::Param_Read_Request(t.e, 0, sub, len);
        QCOMPARE(sub, 2);
        TIOLinkLiveData::Decode_Param_Reply(t.e, Hdr + data, len);
        QCOMPARE(t.e.Value.typeId(), want.typeId());
        QCOMPARE(t.e.Value, want);
    }

    // Checks the byte length a read requests for each type: bits rounded up to whole bytes unless
    // a restriction or a fixed size applies.
    void request_lengths_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("restriction");
        QTest::addColumn<int>("want");
        QTest::newRow("BooleanT") << int(asdtBooleanT) << 1 << -1 << 1;
        // 12 bits round up to 2 bytes.
        QTest::newRow("UIntegerT 12") << int(asdtUIntegerT) << 12 << -1 << 2;
        QTest::newRow("IntegerT 32") << int(asdtIntegerT) << 32 << -1 << 4;
        QTest::newRow("Float32T") << int(asdtFloat32T) << 32 << -1 << 4;
        QTest::newRow("StringT fixed") << int(asdtStringT) << 80 << -1 << 10;
        // A positive FixedLengthRestriction replaces the 80-bit size: 4 bytes instead of 10.
        QTest::newRow("StringT restricted") << int(asdtStringT) << 80 << 4 << 4;
        // A restriction of 0 is ignored, so 24 bits still give 3 bytes.
        QTest::newRow("OctetStringT") << int(asdtOctetStringT) << 24 << 0 << 3;
        // TimeSpanT asks for 8 bytes even with a bit length of 0.
        QTest::newRow("TimeSpanT") << int(asdtTimeSpanT) << 0 << -1 << 8;
        // For asdtNONE the length argument (7) is returned unchanged.
        QTest::newRow("none: the previous length") << int(asdtNONE) << 0 << -1 << 7;
    }
    void request_lengths()
    {
        QFETCH(int, type);
        QFETCH(int, bits);
        QFETCH(int, restriction);
        TTest_Entry t(10, type, bits, QStringLiteral("x"));
        t.var.FixedLengthRestriction = restriction;
        int sub = -1, len = -1;
        // The sub-index text "x" does not parse, so the sub-index is 0.
        TIOLinkLiveData::Param_Read_Request(t.e, 7, sub, len);
        QCOMPARE(sub, 0); // not a number
        QTEST(len, "want");
        // Once the item is in a 6-byte record, the record size is requested whatever the type.
        t.record(6, 8);
        TIOLinkLiveData::Param_Read_Request(t.e, 7, sub, len);
        QCOMPARE(sub, 0);
        QCOMPARE(len, 6);
    }

    void subindex_write_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("want_len");
        QTest::addColumn<QString>("want_data");
        QTest::newRow("IntegerT16 -2") << int(asdtIntegerT) << 16 << QVariant(qint64(-2)) << 2 << "FFFE";
        // The expected data for -1 in a 12-bit field is the full two bytes, FFFF.
        QTest::newRow("IntegerT12 -1") << int(asdtIntegerT) << 12 << QVariant(-1) << 2 << "FFFF";
        QTest::newRow("UIntegerT8 255") << int(asdtUIntegerT) << 8 << QVariant(255) << 1 << "FF";
        QTest::newRow("UIntegerT24") << int(asdtUIntegerT) << 24 << QVariant(0x123456) << 3 << "123456";
        QTest::newRow("BooleanT") << int(asdtBooleanT) << 1 << QVariant(true) << 1 << "01";
        // A double is written as a single-precision float, 1.5 as 3FC00000.
        QTest::newRow("Float32T") << int(asdtFloat32T) << 32 << QVariant(1.5) << 4 << "3FC00000";
        // The string is zero-padded to 64 bits, 8 bytes.
        QTest::newRow("StringT 8 AB") << int(asdtStringT) << 64 << QVariant(QStringLiteral("AB")) << 8
                                      << "4142000000000000";
        // One given byte is padded with zeros to the 3-byte field.
        QTest::newRow("OctetStringT") << int(asdtOctetStringT) << 24 << QVariant(bytes({0xA1})) << 3 << "A10000";
        // A list of numbers is accepted as octet data and cut to the field's 2 bytes.
        QTest::newRow("OctetStringT from a list")
                << int(asdtOctetStringT) << 16 << QVariant(QVariantList{1, 2, 3}) << 2 << "0102";
        // TimeSpanT still yields a request, of 8 bytes but with empty data.
        QTest::newRow("TimeSpanT") << int(asdtTimeSpanT) << 64 << QVariant(5) << 8 << "";
    }
    void subindex_write()
    {
        QFETCH(int, type);
        QFETCH(int, bits);
        QFETCH(QVariant, value);
        TTest_Entry t(20, type, bits, QStringLiteral("3"));
        t.write(value);
        int sub = -1, len = -1;
        QString data;
        QVERIFY(TIOLinkLiveData::Param_Write_Request(t.e, 0, sub, len, data));
        QCOMPARE(sub, 3);
        QTEST(len, "want_len");
        QTEST(data, "want_data");
    }

    // With an encoding name no codec knows, the write request, the reply decode and the record
    // merge all fail.
    void unknown_character_set()
    {
        TTest_Entry t(20, asdtStringT, 16, QStringLiteral("1"));
        // Encodig is the entry's character-set field, spelled as it stands.
        t.sdt.Encodig = QStringLiteral("no-such-charset");
        t.write(QStringLiteral("AB"));
        int sub, len;
        QString data;
        QVERIFY(!TIOLinkLiveData::Param_Write_Request(t.e, 0, sub, len, data));
        t.e.Value = QStringLiteral("old");
        TIOLinkLiveData::Decode_Param_Reply(t.e, Hdr + "4142", 2);
        QCOMPARE(t.e.Value, QVariant(QStringLiteral("old")));
        TIOLinkLiveData w;
        // A 4-byte record is provided so the merge fails because of the encoding, not for lack of
        // a record.
        w.RBWBytes = QByteArray(4, '\0');
        t.record(4, 0);
        QVERIFY(!w.Merge_Write_Value(t.e));
    }

    // Read before write: the record read, the item merged, the record back
    // in wire order.
    void read_before_write_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("want");
        // The record 11223344 is held as 44 33 22 11; byte 1 (bits 8 to 15) becomes AA, giving 44
        // AA 22 11, which reads 1122AA44 in wire order.
        QTest::newRow("UIntegerT 8 @8") << int(asdtUIntegerT) << 8 << 8 << QVariant(0xAA) << "1122AA44";
        // -1 in 4 bits is F; bits 4 to 7 of byte 0 (0x44) become F, so 0x44 turns into 0xF4.
        QTest::newRow("IntegerT 4 @4 -1") << int(asdtIntegerT) << 4 << 4 << QVariant(-1) << "112233F4";
        // Bit 28 is bit 4 of byte 3 (0x11); clearing it leaves 0x01.
        QTest::newRow("BooleanT @28 off") << int(asdtBooleanT) << 1 << 28 << QVariant(false) << "01223344";
        QTest::newRow("Float32T @0") << int(asdtFloat32T) << 32 << 0 << QVariant(1.5f) << "3FC00000";
        // A at byte 2 and B at byte 3 give 44 33 41 42, read back as 42413344.
        QTest::newRow("StringT @16") << int(asdtStringT) << 16 << 16 << QVariant(QStringLiteral("AB")) << "42413344";
        // 0xBBCC is laid down low byte first; CC lands in byte 3 and BB falls past the record and
        // is dropped.
        QTest::newRow("past the record dropped") << int(asdtUIntegerT) << 16 << 24 << QVariant(0xBBCC) << "CC223344";
        QTest::newRow("OctetStringT @0") << int(asdtOctetStringT) << 16 << 0 << QVariant(bytes({0x0A, 0x0B}))
                                         << "11220B0A";
    }
    void read_before_write()
    {
        QFETCH(int, type);
        QFETCH(int, bits);
        QFETCH(int, offset);
        QFETCH(QVariant, value);
        TTest_Entry t(30, type, bits);
        t.record(4, offset).write(value);
        TIOLinkLiveData w;
        // HexToBytesRev fills RBWBytes with the record in its reversed form and returns 4 bytes.
        QCOMPARE(TIOLinkLiveData::HexToBytesRev("11223344", w.RBWBytes), 4);
        QVERIFY(w.Merge_Write_Value(t.e));
        QTEST(w.Record_Data(), "want");
        // merging again (a resend) gives the same record
        QVERIFY(w.Merge_Write_Value(t.e));
        QTEST(w.Record_Data(), "want");
    }

    // TimeSpanT is not merged, and a refused merge leaves the record bytes as they were.
    void timespan_not_merged()
    {
        TTest_Entry t(30, asdtTimeSpanT, 64);
        t.record(8, 0).write(5);
        TIOLinkLiveData w;
        w.RBWBytes = QByteArray(8, '\x11');
        QVERIFY(!w.Merge_Write_Value(t.e));
        QCOMPARE(w.RBWBytes, QByteArray(8, '\x11'));
    }

    // Checks how PutBits clips writes to the RBWBytes record at both ends and pads short values
    // with zeros.
    void put_bits_bounds()
    {
        TIOLinkLiveData w;
        w.RBWBytes = QByteArray(2, '\0');
        // 24 bits from bit 4 run past the 16-bit record, so only bits 4 to 15 are set: F0 FF.
        w.PutBits(bytes({0xFF, 0xFF, 0xFF}), 24, 4); // runs past the record
        QCOMPARE(w.RBWBytes, bytes({0xF0, 0xFF}));
        // One value byte for 64 bits: the rest is written as zero, clearing both record bytes.
        w.PutBits(bytes({0x00}), 64, 0); // value shorter than NBits: zeros
        QCOMPARE(w.RBWBytes, bytes({0, 0}));
        // An offset of -4 drops the first four value bits, so only bits 0 to 3 are set.
        w.PutBits(bytes({0xFF}), 8, -4); // negative offset: the bits before the record dropped
        QCOMPARE(w.RBWBytes, bytes({0x0F, 0}));
        // With an empty record nothing is written and the array stays empty.
        w.RBWBytes.clear();
        w.PutBits(bytes({0xFF}), 8, 0);
        QCOMPARE(w.RBWBytes, QByteArray());
    }

    void process_data_in_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("want"); // the first bytes
        QTest::newRow("0A1B") << "0A1B" << bytes({0x0A, 0x1B});
        // An odd digit count is read as if a leading 0 were present: ABC becomes 0A BC.
        QTest::newRow("odd ABC") << "ABC" << bytes({0x0A, 0xBC});
        QTest::newRow("unparsable") << "ZZ01" << bytes({0x00, 0x01});
        QString big;
        QByteArray want;
        // Builds 40 bytes, 01 to 28 in hex, of which only the first 32 are expected to be kept.
        for (int i = 0; i < 40; ++i) {
            big += QStringLiteral("%1").arg(i + 1, 2, 16, QLatin1Char('0'));
            if (i < 32)
                want.append(char(i + 1));
        }
        QTest::newRow("40 bytes cut to 32") << big << want;
    }
    void process_data_in()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, want);
        TIOLinkLiveData w;
        // Prefilled with 0x55 so the checks below show the size stays 32 and bytes past the
        // decoded ones are left as they were.
        w.ProcessDataIn = QByteArray(32, '\x55');
        w.HexToProcessDataIn(text);
        QCOMPARE(w.ProcessDataIn.size(), 32);
        QCOMPARE(w.ProcessDataIn.left(want.size()), want);
        QCOMPARE(w.ProcessDataIn.mid(want.size()), QByteArray(32 - want.size(), '\x55'));
    }

    void scan_reply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("device");
        // In this page the vendor is bytes 7 and 8 (01 36) and the device bytes 9 to 11 (02 AB
        // 12).
        const QString page = QStringLiteral("00000000000000013602AB12340000000000");
        QTest::newRow("device") << "P:4.00000.000.R: " + page << true << 0x0136 << 0x02AB12;
        // The reply names port 3 while port 4 is scanned, so it is refused.
        QTest::newRow("other port") << "P:3.00000.000.R: " + page << false << 0 << 0;
        // 42 characters already hold the vendor and device digits, yet the cut reply is refused.
        QTest::newRow("42 characters") << QString("P:4.00000.000.R: " + page).left(42) << false << 0 << 0;
        // The pair 0Z sits in the device bytes; the reply is refused and both outputs stay 0.
        QTest::newRow("bad pair") << "P:4.00000.000.R: 0000000000000001360ZAB12340000000000" << false << 0 << 0;
        QTest::newRow("prefix only") << "P:4.00000.000.R: " << false << 0 << 0;
    }
    void scan_reply()
    {
        QFETCH(QString, reply);
        int vendor = 0, device = 0;
        QTEST(TIOLinkLiveData::Decode_Scan_Reply(reply, 4, vendor, device), "found");
        QTEST(vendor, "vendor");
        QTEST(device, "device");
    }

    void protocols_status_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("field");
        QTest::addColumn<bool>("iiot");
        QTest::newRow("both") << "FIELD_STATUS=1;IOT_STATUS=1" << true << true;
        QTest::newRow("field only") << "FIELD_STATUS=1;IOT_STATUS=0" << true << false;
        QTest::newRow("no IOT_STATUS") << "FIELD_STATUS=1" << true << false;
        // The field status marker has no digit after it, so field reads false even though iiot is
        // found.
        QTest::newRow("marker at the end") << "IOT_STATUS=1 FIELD_STATUS=" << false << true;
        QTest::newRow("nothing") << "" << false << false;
    }
    void protocols_status()
    {
        QFETCH(QString, reply);
        // Both outputs start true, so the false results show the decoder sets them on every call
        // rather than only on a match.
        bool field = true, iiot = true;
        TIOLinkLiveData::Decode_Protocols_Status(reply, field, iiot);
        QTEST(field, "field");
        QTEST(iiot, "iiot");
    }

    void check_time_out_data()
    {
        QTest::addColumn<uint>("start");
        QTest::addColumn<uint>("now");
        QTest::addColumn<bool>("want");
        // The limit is strict: 5001 ms counts as a time-out, 5000 does not, both here with now
        // past a wrapped tick counter and in the unwrapped rows.
        QTest::newRow("wrapped 5001") << 0xFFFFF000u << 5001u << true;
        QTest::newRow("wrapped 5000") << 0xFFFFF000u << 5000u << false;
        QTest::newRow("5001 later") << 1000u << 6001u << true;
        QTest::newRow("5000 later") << 1000u << 6000u << false;
        // 15 ms before the counter reaches its top is no time-out.
        QTest::newRow("at the top") << 0xFFFFFFF0u << 0xFFFFFFFFu << false;
    }
    void check_time_out()
    {
        QFETCH(uint, start);
        QFETCH(uint, now);
        QTEST(TIOLinkLiveData::CheckTimeOut(start, now, LD_TimeOut), "want");
    }

    // A reply counts only while its request is pending, only from the
    // device's address and only when it fits the request.
    void reply_routing()
    {
        TTest_Entry e(10, asdtUIntegerT, 8, QStringLiteral("0"));
        TIOLinkLiveData w;
        // One parameter on channel 1; the entry has index 10 and sub-index 0, so "P:1.00010.000.R:
        // 01" is its one-byte reply.
        w.ReadParams(1, QStringLiteral("127.0.0.1"), {&e.e});
        w.ParamReqLen = 1;
        const quint32 dev = (127u << 24) + 1;
        w.Step = LD_Step::RP_Next; // nothing pending
        w.UDPS1UDPRead("P:1.00010.000.R: 01", dev);
        QVERIFY(!w.Answer_Arrived);
        QVERIFY(w.Answer_Scan_Str.isEmpty());

        w.Step = LD_Step::RP_Wait;
        // Right reply, wrong sender address: ignored.
        w.UDPS1UDPRead("P:1.00010.000.R: 01", dev + 1);
        QVERIFY(!w.Answer_Arrived);
        // One digit cannot be the requested byte, so this reply is dropped and nothing is stored.
        w.UDPS1UDPRead("P:1.00010.000.R: 0", dev);
        QVERIFY(!w.Answer_Arrived);
        QVERIFY(w.Answer_Scan_Str.isEmpty());
        w.UDPS1UDPRead("P:1.00010.000.R: 01", dev);
        QVERIFY(w.Answer_Arrived);
        // The whole datagram is kept, prefix included, for later decoding.
        QCOMPARE(w.Answer_Scan_Str, QStringLiteral("P:1.00010.000.R: 01"));

        w.Answer_Arrived = false;
        w.Step = LD_Step::Status_Wait;
        // The 0xFF byte comes back as U+00FF, so the configuration reply is read as Latin-1.
        w.UDPS1UDPRead(QByteArray("CONFIGURATION=0000052D\xff", 23), dev);
        QVERIFY(w.Answer_Arrived);
        QCOMPARE(w.ReadConfStr, QStringLiteral("CONFIGURATION=0000052D\u00ff"));

        // In these write waits any datagram from the device counts as the answer.
        for (int step : {LD_Step::WP_Wait, LD_Step::WP_Record_Wait, LD_Step::PW_Wait}) {
            w.Answer_Arrived = false;
            w.Step = step;
            w.UDPS1UDPRead(QByteArray::number(step), dev);
            QVERIFY2(w.Answer_Arrived, qPrintable(QString::number(step)));
            QCOMPARE(w.Answer_Scan_Str, QString::number(step));
        }
        // These steps, and the raw values 2 and 4, have no request pending, so nothing counts.
        for (int step : {LD_Step::Scan_Send, LD_Step::PD_End, LD_Step::WP_Record, 2, 4}) {
            w.Answer_Arrived = false;
            w.Step = step;
            w.UDPS1UDPRead("x", dev);
            QVERIFY2(!w.Answer_Arrived, qPrintable(QString::number(step)));
        }
    }

    // Which replies are well formed for the pending request. Entries: a
    // 32-bit unsigned read by sub-index 0 (index 16), a 4-byte string by
    // sub-index 1 (17), a 4-byte record read whole (18), a time span (19);
    // channel 2 (port index 2 for process data, 2 bytes of it); the scan of
    // port 3.
    void reply_forms_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("fits");
        // For reads the data must carry exactly the requested byte count, or no data at all.
        const int rp = LD_Step::RP_Wait;
        const QByteArray u = "P:2.00016.000.R: ";
        QTest::newRow("length asked for") << rp << 16 << u + "DEADBEEF" << true;
        QTest::newRow("lower case") << rp << 16 << u + "deadbeef" << true;
        QTest::newRow("prefix alone: no data") << rp << 16 << u << true;
        QTest::newRow("one byte for four") << rp << 16 << u + "DE" << false;
        QTest::newRow("trailing data") << rp << 16 << u + "DEADBEEF0102" << false;
        QTest::newRow("odd digit count") << rp << 16 << u + "DEADBEE" << false;
        // The eight bytes are neither hex digits nor a valid length, so the reply does not fit.
        QTest::newRow("NUL and 0xFF bytes") << rp << 16 << u + QByteArray("\0\xff\0\xff\0\xff\0\xff", 8) << false;
        QTest::newRow("a terminator after the data") << rp << 16 << u + "DEADBEEF\r" << false;
        QTest::newRow("other index") << rp << 16 << QByteArray("P:2.00017.000.R: DEADBEEF") << false;
        QTest::newRow("other channel") << rp << 16 << QByteArray("P:3.00016.000.R: DEADBEEF") << false;
        QTest::newRow("other sub-index") << rp << 16 << QByteArray("P:2.00016.001.R: DEADBEEF") << false;
        QTest::newRow("write prefix") << rp << 16 << QByteArray("P:2.00016.000.W: DEADBEEF") << false;
        QTest::newRow("no blank") << rp << 16 << QByteArray("P:2.00016.000.R:DEADBEEF") << false;
        QTest::newRow("prefix cut") << rp << 16 << QByteArray("P:2.00016") << false;
        QTest::newRow("empty datagram") << rp << 16 << QByteArray() << false;
        // The string entry's reply may carry fewer than its 4 bytes, never more.
        QTest::newRow("string: shorter") << rp << 17 << QByteArray("P:2.00017.001.R: 4142") << true;
        QTest::newRow("string: full") << rp << 17 << QByteArray("P:2.00017.001.R: 41424344") << true;
        QTest::newRow("string: longer") << rp << 17 << QByteArray("P:2.00017.001.R: 4142434445") << false;
        QTest::newRow("record") << rp << 18 << QByteArray("P:2.00018.000.R: 11223344") << true;
        QTest::newRow("record: short") << rp << 18 << QByteArray("P:2.00018.000.R: 112233") << false;
        // A time span reply is not decoded, but its digits must still be hex.
        QTest::newRow("time span: not decoded") << rp << 19 << QByteArray("P:2.00019.000.R: 0102") << true;
        QTest::newRow("time span: not hex") << rp << 19 << QByteArray("P:2.00019.000.R: 01G2") << false;
        const int wr = LD_Step::WP_Read_Wait;
        // The read before a write needs the full record length, like a plain record read.
        QTest::newRow("record before a write") << wr << 18 << QByteArray("P:2.00018.000.R: 11223344") << true;
        QTest::newRow("record before a write: short") << wr << 18 << QByteArray("P:2.00018.000.R: 1122") << false;
        const int sc = LD_Step::Scan_Wait;
        const QByteArray s = "P:3.00000.000.R: ";
        // 32 digits are 16 bytes, the full scan page; an empty reply means no device.
        QTest::newRow("scan") << sc << 0 << s + QByteArray(32, 'A') << true;
        QTest::newRow("scan: no device") << sc << 0 << s << true;
        QTest::newRow("scan: 15 bytes") << sc << 0 << s + QByteArray(30, 'A') << false;
        const int pd = LD_Step::PD_Wait;
        QTest::newRow("pd") << pd << 0 << QByteArray("D:2.000.002 0A1B") << true;
        // An odd number of digits is taken as a leading 0 left out, so three digits are two bytes.
        QTest::newRow("pd: odd, a leading 0 left out") << pd << 0 << QByteArray("D:2.000.002 ABC") << true;
        // Blanks and a line end around the data are allowed.
        QTest::newRow("pd: blanks around") << pd << 0 << QByteArray("D:2.000.002  0A1B \r\n") << true;
        QTest::newRow("pd: no data") << pd << 0 << QByteArray("D:2.000.002") << true;
        QTest::newRow("pd: one byte for two") << pd << 0 << QByteArray("D:2.000.002 CA") << false;
        QTest::newRow("pd: three bytes for two") << pd << 0 << QByteArray("D:2.000.002 0A1B0C") << false;
        QTest::newRow("pd: no blank") << pd << 0 << QByteArray("D:2.000.0020A1B") << false;
        QTest::newRow("pd: other length") << pd << 0 << QByteArray("D:2.000.004 0A1B") << false;
        QTest::newRow("pd: not hex") << pd << 0 << QByteArray("D:2.000.002 0A1G") << false;
        const int ps = LD_Step::PS_Wait;
        QTest::newRow("status") << ps << 0 << QByteArray("FIELD_STATUS=1 IOT_STATUS=0") << true;
        // The field status must be 0 or 1, while any character after IOT_STATUS= is taken.
        QTest::newRow("status: field bus neither 0 nor 1")
                << ps << 0 << QByteArray("FIELD_STATUS=2;IOT_STATUS=1") << false;
        QTest::newRow("status: any character after IOT_STATUS=")
                << ps << 0 << QByteArray("FIELD_STATUS=0;IOT_STATUS=x") << true;
        QTest::newRow("status: no IOT_STATUS") << ps << 0 << QByteArray("FIELD_STATUS=1") << true;
        QTest::newRow("status: IOT_STATUS only") << ps << 0 << QByteArray("IOT_STATUS=1") << false;
        QTest::newRow("status: cut") << ps << 0 << QByteArray("FIELD_ST") << false;
        // FIELD_STATUS= is required and must have a digit after it; IOT_STATUS alone does not fit.
        QTest::newRow("status: nothing after a marker") << ps << 0 << QByteArray("IOT_STATUS=1 FIELD_STATUS=") << false;
        QTest::newRow("status: empty") << ps << 0 << QByteArray() << false;
        const int cs = LD_Step::Status_Wait;
        QTest::newRow("configuration") << cs << 0 << QByteArray("VER=1 CONFIGURATION=0000052e;X") << true;
        // A blank after the marker is allowed, and the code may be lower case.
        QTest::newRow("configuration: blank") << cs << 0 << QByteArray("CONFIGURATION= 000052F") << true;
        // Reply_Fits needs the marker, while Configuration_Channels below still reads such a reply
        // from position 13.
        QTest::newRow("configuration: no marker") << cs << 0 << QByteArray("ABCDEFGHIJKLM0000052D") << false;
        QTest::newRow("configuration: no code") << cs << 0 << QByteArray("CONFIGURATION=") << false;
        QTest::newRow("configuration: not hex") << cs << 0 << QByteArray("CONFIGURATION=0000052G") << false;
        // Write replies are not checked, so even "?" or an empty datagram fits.
        QTest::newRow("write: not inspected") << int(LD_Step::WP_Wait) << 16 << QByteArray("?") << true;
        QTest::newRow("pd write: not inspected") << int(LD_Step::PW_Wait) << 0 << QByteArray() << true;
    }
    void reply_forms()
    {
        QFETCH(int, step);
        QFETCH(int, index);
        QFETCH(QByteArray, reply);
        TTest_Entries list;
        // Entries in index order 16 to 19, so IndexParam = index - 16 picks each one from the
        // list.
        list.push_back(std::make_unique<TTest_Entry>(16, asdtUIntegerT, 32, QStringLiteral("0")));
        list.push_back(std::make_unique<TTest_Entry>(17, asdtStringT, 32, QStringLiteral("1")));
        list.push_back(std::make_unique<TTest_Entry>(18, asdtUIntegerT, 8));
        list.back()->record(4, 8);
        list.push_back(std::make_unique<TTest_Entry>(19, asdtTimeSpanT, 64, QStringLiteral("0")));
        TIOLinkLiveData w;
        w.ReadParams(2, QStringLiteral("127.0.0.1"), Entry_List(list));
        w.IndexParam = qMax(0, index - 16);
        // Fills ParamReqSub and ParamReqLen as a real request would, so the length rules apply to
        // the chosen entry.
        TIOLinkLiveData::Param_Read_Request(list[size_t(w.IndexParam)]->e, 0, w.ParamReqSub, w.ParamReqLen);
        // The scan rows expect port 3 and the process-data rows two bytes in.
        w.IndexScanChannel = 3;
        w.PD_NumByteIn = 2;
        w.Step = step;
        QTEST(w.Reply_Fits(reply), "fits");
    }

    void configuration_channels_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("want");
        // The rows show D and F giving 4 channels, C and E giving 8, A giving 0, in upper or lower
        // case.
        QTest::newRow("52D: four") << "CONFIGURATION=0000052D" << 4;
        QTest::newRow("52C: eight") << "CONFIGURATION=0000052C" << 8;
        QTest::newRow("52E: eight") << "VER=1 CONFIGURATION=0000052e;X" << 8;
        QTest::newRow("52F: four") << "CONFIGURATION= 000052F" << 4;
        QTest::newRow("52A") << "CONFIGURATION=0000052A" << 0;
        QTest::newRow("empty") << "" << 0;
        // 13 letters stand where "CONFIGURATION=" would end, and with no marker the code is read
        // from there.
        QTest::newRow("no marker: from the 14th character") << "ABCDEFGHIJKLM0000052D" << 4;
        QTest::newRow("no marker, no code") << "HELLO" << 0;
        QTest::newRow("not hex") << "CONFIGURATION=0000052G" << 0;
    }
    void configuration_channels()
    {
        QFETCH(QString, reply);
        QTEST(Configuration_Channels(reply), "want");
    }

    void address_data()
    {
        QTest::addColumn<QStringList>("octets");
        QTest::addColumn<QString>("want");
        QTest::newRow("plain") << QStringList{"127", "0", "0", "1"} << "127.0.0.1";
        // Leading zeros do not make octal: 010 reads as 10.
        QTest::newRow("leading zeros are decimal") << QStringList{"192", "168", "000", "010"} << "192.168.0.10";
        QTest::newRow("blanks") << QStringList{" 10", "1 ", "2", "3"} << "10.1.2.3";
        // Each octet must be 0 to 255 and a number; otherwise the whole address is an empty
        // string.
        QTest::newRow("256") << QStringList{"192", "168", "0", "256"} << "";
        QTest::newRow("empty part") << QStringList{"192", "", "0", "1"} << "";
        QTest::newRow("not a number") << QStringList{"a", "1", "2", "3"} << "";
    }
    void address()
    {
        QFETCH(QStringList, octets);
        QTEST(LiveData_Address({octets[0], octets[1], octets[2], octets[3]}), "want");
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestLiveDataProtocol)
#include "tst_livedata_protocol.moc"
