// IPv4 address texts read without the network library: crafted forms, and
// the same verdict and number as the network layer's parser for many
// generated texts.
#include <QTest>

#include "common/ipv4_address.h"

#include <QHostAddress>
#include <QRandomGenerator>

namespace {

// The network layer's reading: an address only when it is an IPv4 one.
bool network_layer_reads(const QString &text, quint32 *ip)
{
    // A text that QHostAddress reads as IPv6 is refused as well, so only an IPv4 reading counts.
    QHostAddress a;
    if (!a.setAddress(text) || a.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    *ip = a.toIPv4Address();
    return true;
}

// The text with every character outside printable ASCII as \uXXXX.
QString shown(const QString &text)
{
    QString out;
    for (QChar c : text)
        out += c.unicode() >= 0x20 && c.unicode() < 0x7f ? QString(c)
                                                         : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    return out;
}

// Compares both readings of `text`; the first difference fails the test.
bool same_reading(const QString &text)
{
    // Both numbers start at 0, so the warning prints 00000000 for a side that refused the text.
    quint32 ours = 0, theirs = 0;
    const bool ok = Parse_IPv4_Address(text, &ours);
    const bool expected = network_layer_reads(text, &theirs);
    // The two numbers are compared only when both sides accept; a differing verdict fails on its
    // own.
    if (ok == expected && (!ok || ours == theirs))
        return true;
    qWarning("\"%s\": read %s (%08x), the network layer %s (%08x)", qPrintable(shown(text)), ok ? "yes" : "no", ours,
             expected ? "yes" : "no", theirs);
    return false;
}

} // namespace

// Checks Parse_IPv4_Address against hand-made rows and against QHostAddress on generated texts,
// then checks IPv4_Text against QHostAddress::toString.
class TestIPv4Address : public QObject {
    Q_OBJECT
private slots:
    void crafted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<uint>("ip");
        // Accepted rows carry the expected address; refused rows carry 0, which crafted() does not
        // use.
        const auto ok = [](const char *name, const QString &text, uint ip) {
            QTest::newRow(name) << text << true << ip;
        };
        const auto no = [](const char *name, const QString &text) { QTest::newRow(name) << text << false << 0u; };
        ok("dotted", "192.168.2.205", 0xC0A802CD);
        ok("zero", "0.0.0.0", 0);
        ok("all ones", "255.255.255.255", 0xFFFFFFFF);
        // With fewer than four parts the last part fills the remaining low bytes: "127.1" gives
        // 0x7F000001 and "1.2.3" gives 0x01020003.
        ok("two parts", "127.1", 0x7F000001);
        ok("three parts", "1.2.3", 0x01020003);
        ok("one number", "16909060", 0x01020304);
        ok("largest number", "4294967295", 0xFFFFFFFF);
        ok("last of two parts fills three bytes", "1.0xffffff", 0x01FFFFFF);
        ok("last of three parts fills two bytes", "1.2.0xffff", 0x0102FFFF);
        // A leading zero selects octal, so "010" is 8.
        ok("octal", "010.0.0.01", 0x08000001);
        ok("octal bytes", "0377.0377.0377.0377", 0xFFFFFFFF);
        ok("hexadecimal", "0x7f.0X1", 0x7F000001);
        ok("hexadecimal digits either case", "0xaBcDeF01", 0xABCDEF01);
        // A "0b" prefix selects binary: "101" is 5.
        ok("binary", "0b101.0B1", 0x05000001);
        ok("lone zeros", "0.00.0.0", 0);
        ok("plus signs", "+1.+2.3.+0x4", 0x01020304);
        ok("long leading zeros", "00000000000000000000001.2.3.4", 0x01020304);
        ok("blanks around", " \t1.2.3.4\r\n", 0x01020304);
        ok("blank before a part", "1. 2.\t\t+3. 4", 0x01020304);
        // A no-break space, an ideographic space and U+0085 count as blanks, like the ASCII ones.
        ok("other blanks simplified", QStringLiteral("1.\u00a0\u30002.3.4\u0085"), 0x01020304);
        // Text after a NUL is ignored here ("::x"), while a DEL or é after it makes the text
        // refused (rows below).
        ok("NUL ends the address", QStringLiteral("1.2.3.4") + QChar(0) + QStringLiteral("::x"), 0x01020304);

        no("empty", "");
        no("blanks only", " \t ");
        // An 8 or a 9 is not an octal digit, so a part with a leading zero that holds one is
        // refused.
        no("8 in octal", "08.0.0.1");
        no("9 in octal", "1.2.3.09");
        no("minus", "-1");
        no("minus zero", "1.-0");
        no("dot at the end", "1.2.3.4.");
        no("dot at the start", ".1.2.3");
        no("empty part", "1..2.3");
        no("five parts", "1.2.3.4.5");
        no("text after", "1.2.3.4 x");
        // A blank before a part is taken, but a blank after one is not.
        no("blank after a part", "1 .2.3.4");
        no("byte too large", "1.2.3.256");
        no("first byte too large", "256.1");
        no("octal byte too large", "0400.0.0.0");
        // 4294967296 is 2^32, one beyond the largest address.
        no("number too large", "4294967296");
        no("beyond 64 bits", "18446744073709551616");
        // The last of two parts may fill at most three bytes (0xFFFFFF), and the last of three
        // parts at most two (0xFFFF).
        no("two parts, last too large", "1.0x1000000");
        no("three parts, last too large", "1.2.0x10000");
        no("0x without digits", "0x");
        no("0x before a dot", "0x.1");
        no("0b before a non-binary digit", "0b2");
        no("sign alone", "+");
        no("two signs", "++1");
        no("blank after the sign", "1.+ 2");
        no("exponent", "1e2");
        no("commas", "1,2,3,4");
        no("IPv4-mapped IPv6", "::ffff:1.2.3.4");
        no("IPv6", "::1");
        no("scope", "1.2.3.4%1");
        no("full-width digit", QStringLiteral("\uff11.2.3.4"));
        no("DEL after the NUL", QStringLiteral("1.2.3.4") + QChar(0) + QChar(0x7f));
        no("non-ASCII after the NUL", QStringLiteral("1.2.3.4") + QChar(0) + QChar(0xe9));
    }
    void crafted()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(uint, ip);
        // The result starts at a marker value so the test can see that a refused text leaves it
        // untouched.
        quint32 got = 0x5A5A5A5A;
        QCOMPARE(Parse_IPv4_Address(text, &got), valid);
        QCOMPARE(got, valid ? ip : 0x5A5A5A5A); // untouched when refused
        // Each crafted row is also checked against the network layer's verdict and number.
        QVERIFY(same_reading(text));
    }

    // Random texts of the address alphabet, and random parts of every base
    // and prefix, read as the network layer reads them; dotted decimal as it
    // writes it.
    void matches_the_network_layer()
    {
        // A fixed seed makes every run draw the same texts, so a failure can be repeated.
        QRandomGenerator random(20240611);
        // The alphabet mixes digits, prefix letters, signs, dots, colons, blanks, NUL, a no-break
        // space, é and DEL.
        const QString alphabet = QStringLiteral("0123456789.xX+- \t:abcdefABCDEFbB\u00a0\u00e9\u007f") + QChar(0);
        for (int i = 0; i < 40000; ++i) {
            QString text;
            // bounded(21) gives 0 to 20 characters, so empty texts are drawn too.
            for (int n = random.bounded(21); n > 0; --n)
                text += alphabet[random.bounded(int(alphabet.size()))];
            QVERIFY(same_reading(text));
        }

        // The empty prefix appears three times so plain parts are drawn most often; "-" exercises
        // refused signs.
        static const char *const prefixes[] = {"", "", "", "0", "00", "0x", "0X", "0b", "+", " ", "+0x", "-"};
        static const char *const digits[] = {"0123456789", "01234567", "0123456789abcdefABCDEF", "01"};
        for (int i = 0; i < 40000; ++i) {
            QString text;
            // Each text has 1 to 5 parts of up to 12 digits. Digit set and prefix are drawn
            // independently, so mismatches such as "0b9" or "0x" with no digits occur.
            for (int parts = 1 + random.bounded(5), p = 0; p < parts; ++p) {
                if (p)
                    text += u'.';
                text += QLatin1String(prefixes[random.bounded(int(std::size(prefixes)))]);
                const QLatin1String set(digits[random.bounded(int(std::size(digits)))]);
                for (int n = random.bounded(13); n > 0; --n)
                    text += set[random.bounded(int(set.size()))];
            }
            QVERIFY(same_reading(text));
        }

        // Dotted output is checked at zero, a mixed address and all ones, then for 1000 random
        // addresses.
        for (quint32 ip : {0u, 0x01020304u, 0xFFFFFFFFu})
            QCOMPARE(IPv4_Text(ip), QHostAddress(ip).toString());
        for (int i = 0; i < 1000; ++i) {
            const quint32 ip = random.generate();
            QCOMPARE(IPv4_Text(ip), QHostAddress(ip).toString());
        }
    }
};

QTEST_GUILESS_MAIN(TestIPv4Address)
#include "tst_ipv4_address.moc"
