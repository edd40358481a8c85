/*
 * Checks the common library's text conversions table by table: integers with hexadecimal prefixes,
 * IPv4 address checks and byte conversions, floats read with either decimal separator, 64-bit
 * decimals, and OPC UA GUID and node id text. Each _data slot fills a table, and Qt Test runs the
 * slot of the same name once per row. The rows pin down the accepted forms and also the exact
 * outcome on refusal, including what the out-parameters hold then. Outputs are seeded with values
 * such as -777, 9, 42, "a" and 5, so a row can tell a written value from one left alone.
 */
#include <QTest>
#include <limits>

#include "common/ip_address.h"
#include "common/numbers.h"
#include "common/opcua_ids.h"

class TestTextConversions : public QObject {
    Q_OBJECT
private slots:
    void intParser_data();
    void intParser();
    void checkIp_data();
    void checkIp();
    void checkIpKeepsUnsplitParts();
    void ipToBytes_data();
    void ipToBytes();
    void ipToBytesEmptyLeavesBytes();
    void ipFromOctets_data();
    void ipFromOctets();
    void decimalSeparator();
    void floats_data();
    void floats();
    void decimalInt64_data();
    void decimalInt64();
    void floatsWithOneSeparator_data();
    void floatsWithOneSeparator();
    void guidText();
    void guidFromText_data();
    void guidFromText();
    void nodeIdText();
};

void TestTextConversions::intParser_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // D is the default handed to Str_To_Int_Def, so a row expecting D is a text the parser
    // refuses.
    const int D = -777;
    QTest::newRow("decimal") << "123" << 123;
    QTest::newRow("leading blanks, sign") << "   -42" << -42;
    QTest::newRow("plus") << "+7" << 7;
    // $, x, X, 0x and 0X each mark hexadecimal, so $C0 is 12*16 = 192.
    QTest::newRow("dollar hex") << "$C0" << 192;
    QTest::newRow("x hex") << "xff" << 255;
    QTest::newRow("X hex") << "XFF" << 255;
    QTest::newRow("0x hex") << "0x1F" << 31;
    QTest::newRow("0X hex") << "0X1f" << 31;
    QTest::newRow("negative hex") << "-$10" << -16;
    // Eight hex digits are taken as a 32-bit pattern, so $FFFFFFFF wraps to -1. Nine digits are
    // refused even when the first is a zero.
    QTest::newRow("eight F is -1") << "$FFFFFFFF" << -1;
    QTest::newRow("nine hex digits") << "$0FFFFFFFF" << D;
    QTest::newRow("max int") << "2147483647" << 2147483647;
    QTest::newRow("min int") << "-2147483648" << int(-2147483647 - 1);
    // 2147483648 is one above the int maximum and is refused, while an eight-digit hex text wraps
    // instead.
    QTest::newRow("beyond int") << "2147483648" << D;
    QTest::newRow("empty") << "" << D;
    QTest::newRow("blanks only") << "   " << D;
    QTest::newRow("sign only") << "-" << D;
    QTest::newRow("prefix only") << "0x" << D;
    // Only spaces before the number are skipped: a trailing blank or a leading tab makes the whole
    // text refused.
    QTest::newRow("trailing blank") << "12 " << D;
    QTest::newRow("tab before") << "\t12" << D;
    QTest::newRow("decimal point") << "1.5" << D;
    QTest::newRow("bad hex digit") << "$1G" << D;
    QTest::newRow("zero") << "0" << 0;
}

void TestTextConversions::intParser()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(Str_To_Int_Def(text, -777), expected);
}

void TestTextConversions::checkIp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("plain") << "192.168.1.1" << true;
    // Blanks around each dotted part are accepted, and a part may use the $ hex form of the
    // integer parser, as in $C0.
    QTest::newRow("blanks around parts") << "192. 168 .1.1" << true;
    QTest::newRow("hex part") << "$C0.168.1.1" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("three parts") << "192.168.1" << false;
    QTest::newRow("octet 256") << "192.168.1.256" << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << false;
    // Each part must read as an integer from 0 to 255, so -3 and an empty part both fail.
    QTest::newRow("negative part") << "1.2.-3.4" << false;
    QTest::newRow("empty part") << "1..3.4" << false;
}

void TestTextConversions::checkIp()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QString a, b, c, d;
    QCOMPARE(Check_IP_Address(text, a, b, c, d), ok);
}

void TestTextConversions::checkIpKeepsUnsplitParts()
{
    // The parts are seeded so the test can see which of them the check writes back.
    QString a = "a", b = "b", c = "c", d = "d";
    // Blanks around the whole address and around each part are dropped from the parts handed back.
    QVERIFY(Check_IP_Address("  10 . 0 . 0 . 1\t ", a, b, c, d));
    QCOMPARE(QStringList({a, b, c, d}), QStringList({"10", "0", "0", "1"}));

    a = "a", b = "b", c = "c", d = "d";
    // With only two parts the check fails after writing just the first part, "192". b, c and d
    // keep their seeds, so on failure not every part is set.
    QVERIFY(!Check_IP_Address("192.168", a, b, c, d));
    QCOMPARE(QStringList({a, b, c, d}), QStringList({"192", "b", "c", "d"}));
}

void TestTextConversions::ipToBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("bytes");
    // error is true when IP_To_Bytes reports a failure: its return value is true on error.
    QTest::addColumn<bool>("error");
    QTest::newRow("valid") << "10.0.0.1" << QList<int>{10, 0, 0, 1} << false;
    QTest::newRow("256") << "256.1.1.1" << QList<int>{0, 1, 1, 1} << true;
    // With three parts the third lands in the fourth byte and the third byte is zeroed: 1.2.3
    // gives 1, 2, 0, 3.
    QTest::newRow("three parts") << "1.2.3" << QList<int>{1, 2, 0, 3} << true;
    QTest::newRow("five parts") << "1.2.3.4.5" << QList<int>{1, 2, 3, 0} << true;
    // "4 " is refused by the integer parser because of its trailing blank, so the last byte is 0
    // and an error is reported.
    QTest::newRow("trailing blank") << "1.2.3.4 " << QList<int>{1, 2, 3, 0} << true;
    QTest::newRow("hex") << "$FF.0.0.1" << QList<int>{255, 0, 0, 1} << false;
}

void TestTextConversions::ipToBytes()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, bytes);
    QFETCH(bool, error);
    // The 9 seeds show that in every row each byte is written, even when an error is reported.
    quint8 b[4] = {9, 9, 9, 9};
    QCOMPARE(IP_To_Bytes(text, b[0], b[1], b[2], b[3]), error);
    QCOMPARE((QList<int>{b[0], b[1], b[2], b[3]}), bytes);
}

void TestTextConversions::ipToBytesEmptyLeavesBytes()
{
    quint8 b[4] = {1, 2, 3, 4};
    // An empty text reports an error and writes none of the four bytes.
    QVERIFY(IP_To_Bytes(QString(), b[0], b[1], b[2], b[3]));
    QCOMPARE((QList<int>{b[0], b[1], b[2], b[3]}), (QList<int>{1, 2, 3, 4}));
}

// The address of four octet edits is rebuilt from their numbers: a leading
// zero is no octal mark.
void TestTextConversions::ipFromOctets_data()
{
    QTest::addColumn<QStringList>("octets");
    QTest::addColumn<QString>("address");
    QTest::newRow("plain") << QStringList{"192", "168", "2", "205"} << "192.168.2.205";
    QTest::newRow("leading zeros") << QStringList{"192", "168", "000", "010"} << "192.168.0.10";
    // Each octet is read as decimal, so 010 is 10, and 08 and 09 are accepted although they are
    // not octal.
    QTest::newRow("octal-looking") << QStringList{"010", "08", "09", "0255"} << "10.8.9.255";
    // Blanks and tabs around an octet are dropped here, unlike Str_To_Int_Def, which refuses a
    // leading tab.
    QTest::newRow("blanks around") << QStringList{" 10", "0 ", "\t0", "1"} << "10.0.0.1";
    // The hex forms of the integer parser work here too: $C0 = 192 and 0xA8 = 168.
    QTest::newRow("hexadecimal form") << QStringList{"$C0", "0xA8", "0", "1"} << "192.168.0.1";
    // A bad octet or an octet count other than four gives an empty string, never a partial
    // address.
    QTest::newRow("empty octet") << QStringList{"10", "", "0", "1"} << "";
    QTest::newRow("blank octet") << QStringList{"10", " ", "0", "1"} << "";
    QTest::newRow("above 255") << QStringList{"10", "0", "0", "256"} << "";
    QTest::newRow("negative") << QStringList{"10", "-1", "0", "1"} << "";
    QTest::newRow("letters") << QStringList{"10", "0", "a", "1"} << "";
    QTest::newRow("dot inside") << QStringList{"10.0", "0", "0", "1"} << "";
    QTest::newRow("three octets") << QStringList{"10", "0", "1"} << "";
}

void TestTextConversions::ipFromOctets()
{
    QFETCH(QStringList, octets);
    QFETCH(QString, address);
    QCOMPARE(IP_From_Octets(octets), address);
    // The four-argument overload must agree with the list form; only rows with exactly four octets
    // can call it.
    if (octets.size() == 4)
        QCOMPARE(IP_From_Octets(octets[0], octets[1], octets[2], octets[3]), address);
}

void TestTextConversions::decimalSeparator()
{
    // Only "." maps to a point. Anything else, including the empty string and U+066B, gives a
    // comma. Get_Decimal_Separator always returns one of the two.
    QCOMPARE(Decimal_Separator_From("."), QChar('.'));
    QCOMPARE(Decimal_Separator_From(","), QChar(','));
    QCOMPARE(Decimal_Separator_From(""), QChar(','));
    QCOMPARE(Decimal_Separator_From(QString(QChar(0x066B))), QChar(','));
    const QChar sep = Get_Decimal_Separator();
    QVERIFY(sep == QChar(',') || sep == QChar('.'));
}

void TestTextConversions::floats_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    // In failing rows, value is what Str_To_Float_Dec leaves in its output on failure: 1.0.
    QTest::addColumn<float>("value");
    QTest::newRow("comma") << "2,5" << true << 2.5f;
    QTest::newRow("point") << "2.5" << true << 2.5f;
    // Blanks around the text, a sign and an exponent are all accepted: -1.5e2 = -150.
    QTest::newRow("blanks sign exponent") << "  -1.5e2 " << true << -150.0f;
    QTest::newRow("integer") << "7" << true << 7.0f;
    QTest::newRow("leading separator") << ".5" << true << 0.5f;
    // A text holding both separators, as in grouped 1.234,5, is refused.
    QTest::newRow("group separator") << "1.234,5" << false << 1.0f;
    QTest::newRow("not a number") << "abc" << false << 1.0f;
    QTest::newRow("empty") << "" << false << 1.0f;
    // 1e39 exceeds the largest float, about 3.4e38, so it fails although a double could hold it.
    QTest::newRow("beyond single") << "1e39" << false << 1.0f;
    QTest::newRow("beyond double") << "1e400" << false << 1.0f;
    // The text "inf" is refused and is not read as infinity.
    QTest::newRow("inf text") << "inf" << false << 1.0f;
}

void TestTextConversions::floats()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(float, value);
    // Each row runs with both separators and expects the same result, so a point and a comma are
    // each accepted whichever one is passed.
    for (QChar sep : {QChar('.'), QChar(',')}) {
        // From the seeds of 42: on failure Str_To_Float_Dec writes 1.0, while Try_Str_To_Float_Dec
        // leaves its output alone. The two take separator and text in opposite orders.
        float v = 42.0f;
        QCOMPARE(Str_To_Float_Dec(text, sep, v), ok);
        QCOMPARE(v, value);
        float w = 42.0f;
        QCOMPARE(Try_Str_To_Float_Dec(sep, text, w), ok);
        QCOMPARE(w, ok ? value : 42.0f);
    }
}

void TestTextConversions::decimalInt64_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("value");
    QTest::newRow("plain") << "42" << true << qint64(42);
    QTest::newRow("signs") << "-7" << true << qint64(-7);
    QTest::newRow("plus") << "+7" << true << qint64(7);
    QTest::newRow("largest") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
    QTest::newRow("smallest") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
    // One above the qint64 maximum is refused, and the output is 0.
    QTest::newRow("beyond") << "9223372036854775808" << false << qint64(0);
    // Unlike Str_To_Int_Def, no leading blank and no $ hex prefix is accepted.
    QTest::newRow("blank") << " 1" << false << qint64(0);
    QTest::newRow("hexadecimal") << "$10" << false << qint64(0);
    QTest::newRow("sign only") << "-" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("decimals") << "1.0" << false << qint64(0);
}

void TestTextConversions::decimalInt64()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, value);
    qint64 v = 0;
    QCOMPARE(Decimal_To_Int64(text, v), ok);
    QCOMPARE(v, value);
}

void TestTextConversions::floatsWithOneSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("comma") << "2,5" << QChar(',') << true << 2.5;
    // Str_To_Float_Sep accepts only the separator it is given: a point is refused when the comma
    // is the separator, and the other way round.
    QTest::newRow("point where the comma is the separator") << "2.5" << QChar(',') << false << 0.0;
    QTest::newRow("point") << "-2.5E2" << QChar('.') << true << -250.0;
    QTest::newRow("comma where the point is the separator") << "2,5" << QChar('.') << false << 0.0;
    QTest::newRow("integer") << "7" << QChar(',') << true << 7.0;
    // A leading blank is refused here, unlike Str_To_Float_Dec, which accepts blanks around the
    // text.
    QTest::newRow("blanks") << " 7" << QChar(',') << false << 0.0;
    QTest::newRow("beyond double") << "1e400" << QChar('.') << false << 0.0;
    QTest::newRow("empty") << "" << QChar('.') << false << 0.0;
}

void TestTextConversions::floatsWithOneSeparator()
{
    QFETCH(QString, text);
    QFETCH(QChar, sep);
    QFETCH(bool, ok);
    QFETCH(double, value);
    double v = 0;
    QCOMPARE(Str_To_Float_Sep(text, sep, v), ok);
    QCOMPARE(v, value);
}

void TestTextConversions::guidText()
{
    opcua_structure n;
    // Type 4 selects the GUID form, in upper-case hex: data1 as eight digits, data2 and data3 as
    // four each, then data4 as two bytes and six bytes.
    n.identifierType = 4;
    n.guide1 = 0x12AB34CD;
    n.guide2 = 1;
    n.guide3 = 0xBEEF;
    const quint8 tail[8] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
    memcpy(n.guide4, tail, 8);
    QString text;
    OPCUA_NodeId_To_Text(n, text);
    QCOMPARE(text, QString("12AB34CD-0001-BEEF-0011-223344556677"));

    TOPC_UA_Guid g;
    // Parsing the text back yields the same four fields.
    QVERIFY(OPCUA_Text_To_Guid(text, g));
    QCOMPARE(g.data1, n.guide1);
    QCOMPARE(g.data2, n.guide2);
    QCOMPARE(g.data3, n.guide3);
    QCOMPARE(memcmp(g.data4, n.guide4, 8), 0);

    TOPC_UA_Guid lower;
    // Lower-case hex parses to the same GUID, compared byte for byte over the whole struct.
    QVERIFY(OPCUA_Text_To_Guid(text.toLower(), lower));
    QCOMPARE(memcmp(&lower, &g, sizeof g), 0);
}

void TestTextConversions::guidFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<uint>("data1");
    QTest::addColumn<int>("data2");
    QTest::addColumn<int>("last");
    // 34 characters is too short and is refused. data1 and data4[7] still end up as 0, not their
    // seeds of 5.
    QTest::newRow("34 characters") << QString(34, '1') << false << 0u << 0 << 0;
    // 35 characters is accepted; the one digit left for the last byte reads as 1.
    QTest::newRow("35 characters") << "FFFFFFFF-0002-0003-0405-06070809101" << true << 0xFFFFFFFFu << 2 << 1;
    // The characters between the groups are not checked, so +, *, / and a blank are all accepted
    // as separators.
    QTest::newRow("other separators") << "00000001+0002*0003/0405 060708091011" << true << 1u << 2 << 0x11;
    // A group holding a non-hex digit reads as 0, yet the call still succeeds and the other groups
    // parse.
    QTest::newRow("bad group") << "0000000G-0002-0003-0405-060708091011" << true << 0u << 2 << 0x11;
}

void TestTextConversions::guidFromText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(uint, data1);
    QFETCH(int, data2);
    QFETCH(int, last);
    TOPC_UA_Guid g;
    // Seeds of 5 show which fields a call writes.
    g.data1 = 5;
    g.data4[7] = 5;
    QCOMPARE(OPCUA_Text_To_Guid(text, g), ok);
    QCOMPARE(g.data1, quint32(data1));
    QCOMPARE(int(g.data2), data2);
    QCOMPARE(int(g.data4[7]), last);
}

void TestTextConversions::nodeIdText()
{
    opcua_structure n;
    QString text = "x";
    n.identifierType = 0;
    // The numeric form prints the full unsigned 32-bit value: 4000000000 is above the int maximum
    // and shows without a sign.
    n.numeric = 4000000000u;
    OPCUA_NodeId_To_Text(n, text);
    QCOMPARE(text, QString("4000000000"));

    // Type 3 text stops at the first NUL even though stringLength covers all 16 bytes, giving
    // "Motor.Speed".
    QByteArray s("Motor.Speed\0tail", 16);
    n.identifierType = 3;
    n.stringname = s.constData();
    n.stringLength = 16;
    OPCUA_NodeId_To_Text(n, text);
    QCOMPARE(text, QString("Motor.Speed"));

    n.identifierType = 5;
    // Type 5 takes byteString as a C string; a null pointer gives an empty text.
    n.byteString = "AB";
    OPCUA_NodeId_To_Text(n, text);
    QCOMPARE(text, QString("AB"));
    n.byteString = nullptr;
    OPCUA_NodeId_To_Text(n, text);
    QCOMPARE(text, QString());

    // Types 1, 2 and 6 have no text form here, and the call clears text, which was seeded with
    // "x".
    for (quint16 type : {1, 2, 6}) {
        text = "x";
        n.identifierType = type;
        OPCUA_NodeId_To_Text(n, text);
        QCOMPARE(text, QString());
    }
}

QTEST_GUILESS_MAIN(TestTextConversions)
#include "tst_text_conversions.moc"
