// A number of a project file read once and checked against its field.
#include <QTest>

#include "common/field_numbers.h"
#include "common/lang_texts.h"

#include <optional>

// Data-driven checks of Field_Number on its own, then of the range helpers Field_Bits, Read_Field
// and Field_Fits, and last of the message that Field_Range_Text builds for a value outside its
// range.
class TestFieldNumbers : public QObject {
    Q_OBJECT
private slots:
    void number_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unsigned_hex");
        QTest::addColumn<bool>("is_number");
        QTest::addColumn<qint64>("value");
        // Rows that are not numbers carry 0 as their value; number() compares the value only when
        // is_number is true.
        auto row = [](const char *name, const char *text, bool unsigned_hex, bool is_number, qint64 value) {
            QTest::newRow(name) << QString::fromUtf8(text) << unsigned_hex << is_number << value;
        };
        row("decimal", "12", false, true, 12);
        row("leading blanks", "  -7", false, true, -7);
        // Leading spaces are taken, but a trailing space or a tab before the digits makes plain
        // "12" no number.
        row("trailing blank", "12 ", false, false, 0);
        row("tab before", "\t12", false, false, 0);
        row("empty", "", false, false, 0);
        row("text", "abc", false, false, 0);
        row("hexadecimal", "$FF", false, true, 255);
        // Under the signed pattern eight hex digits are a 32-bit two's complement pattern, so
        // $FFFFFFFF reads as -1; the unsigned pattern reads 0xFFFFFFFF as 4294967295. Both "$" and
        // "0x" are accepted as hex prefixes.
        row("eight hex digits, signed", "$FFFFFFFF", false, true, -1);
        row("eight hex digits, unsigned", "0xFFFFFFFF", true, true, 4294967295LL);
        row("signed hex stays negative", "-$1", true, true, -1);
        row("plus before unsigned hex", " +$80000000", true, true, 2147483648LL);
        // Nine hex digits need 33 bits, so the text is refused under either pattern.
        row("nine hex digits", "$1FFFFFFFF", true, false, 0);
        // Beyond the parser's 32 bits: a number, so that the field refuses it.
        row("beyond 32 bits", "99999999999", false, true, 99999999999LL);
        row("beyond 32 bits, negative", "-2147483649", false, true, -2147483649LL);
        row("beyond 32 bits, blanks around", "\t4294967296 ", false, true, 4294967296LL);
        // Twenty decimal digits lie beyond qint64, so the text is not a number at all.
        row("beyond 64 bits", "99999999999999999999", false, false, 0);
    }

    void number()
    {
        QFETCH(QString, text);
        QFETCH(bool, unsigned_hex);
        QFETCH(bool, is_number);
        QFETCH(qint64, value);
        // The unsigned_hex column picks the pattern used for eight-digit hex texts.
        const std::optional<qint64> n =
                Field_Number(text, unsigned_hex ? THex_Pattern::Unsigned : THex_Pattern::Signed);
        QCOMPARE(n.has_value(), is_number);
        // The value is read only when the optional holds one.
        if (is_number)
            QCOMPARE(*n, value);
    }

    void field_ranges()
    {
        // Field_Bits(8) spans 0 to 2^8 - 1 = 255.
        QCOMPARE(Field_Bits(8).lo, 0);
        QCOMPARE(Field_Bits(8).hi, 255);
        QCOMPARE(Field_Bits(32).hi, 4294967295LL);
        // A signed field takes its bit pattern as an unsigned number too.
        QCOMPARE(Field_Bits(16, true).lo, -32768);
        // A signed 16-bit field spans -32768 up to 65535, so both -1 and 0xFFFF fit its bit
        // pattern.
        QCOMPARE(Field_Bits(16, true).hi, 65535);

        QCOMPARE(Read_Field(QStringLiteral("255"), 0, 255).state, TField_Value::Fits);
        // 4294967296 is 2^32, one above hi. Read_Field reports Outside but still returns the value
        // it read.
        const TField_Value big = Read_Field(QStringLiteral("4294967296"), 0, 0xFFFFFFFFLL);
        QCOMPARE(big.state, TField_Value::Outside);
        QCOMPARE(big.value, 4294967296LL);
        QCOMPARE(Read_Field(QStringLiteral("x1G"), 0, 255).state, TField_Value::Not_A_Number);
        // No number fits (its reader takes a default); a number must lie within.
        QVERIFY(Field_Fits(QStringLiteral("abc"), 0, 255));
        QVERIFY(!Field_Fits(QStringLiteral("256"), 0, 255));
        // Under the default signed pattern $FFFFFFFF is -1, below lo 0, so it does not fit. Under
        // THex_Pattern::Unsigned it is 4294967295, which equals hi.
        QVERIFY(!Field_Fits(QStringLiteral("$FFFFFFFF"), 0, 0xFFFFFFFFLL));
        QVERIFY(Field_Fits(QStringLiteral("$FFFFFFFF"), 0, 0xFFFFFFFFLL, THex_Pattern::Unsigned));
    }

    void range_message()
    {
        // "%1, section %2, row %3: the attribute %4 is "%5", outside %6 to %7, ..."
        const QString m = Field_Range_Text(5159, {"f.xml", "PDO", "3", "Dimension", "%6"}, 1, 8);
        QVERIFY2(m.startsWith(QStringLiteral(
                         "f.xml, section PDO, row 3: the attribute Dimension is \"%6\", outside 1 to 8")),
                 qPrintable(m));
        QVERIFY(!m.contains(QStringLiteral("%7")));
    }
};

QTEST_GUILESS_MAIN(TestFieldNumbers)
#include "tst_field_numbers.moc"
