// BACnet engineering units: the names of the codes and the 23 categories of
// the unit picker.
#include <QTest>

#include "rules_fieldbus/bacnet_units.h"

// Checks the unit lookups of bacnet_units.h. Desc_Unit turns a code into its name, and the
// category functions split the codes among the picker's 23 categories, so that each code from 0 to
// BACnet_Unit_Last sits in exactly one of them.
class TestBACnetUnits : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a code and the exact name expected for it. The last three rows test codes
    // outside the table: 237, the first code past 236; a negative code; and 65535, the top of the
    // 16-bit range. All three must read "unknown".
    void names_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        const struct {
            int code;
            const char *name;
        } rows[] = {
                {0, "square-meters"},
                {51, "housepower"},
                {62, "degrees-Celsius"},
                {65, "degree-days-Celsius"},
                {77, "feet-per-meters"},
                {102, "psi-per-degree-Fahrenheit"},
                {103, "radiants"},
                {105, "currency1"},
                {114, "currency10"},
                {121, "delta-degrees-Kelvin"},
                {127, "joules-per-degree-Kelvin"},
                {128, "btus-per-kilogram-degree-Kelvin"},
                {139, "megajoules-per-square-meter"},
                {141, "watts-per-square-meter-degree-kelvin"},
                {153, "newton"},
                {160, "newton-meters"},
                {172, "ohm-meters"},
                {185, "square-meters-per-Newton"},
                {187, "newton-seconds"},
                {188, "newtons-per-meter"},
                {189, "watts-per-meter-per-degree-Kelvin"},
                {190, "microsiemens"},
                {202, "millisiemens"},
                {207, "per-mille"},
                {234, "pH"},
                {236, "minutes-per-degree-kelvin"},
                {237, "unknown"},
                {-1, "unknown"},
                {65535, "unknown"},
        };
        // The row tag is the code as text, so a failing row names its code. The codes in the table
        // are distinct, so no two tags clash.
        for (const auto &r : rows)
            QTest::newRow(qPrintable(QString::number(r.code))) << r.code << QString::fromLatin1(r.name);
    }
    // QCOMPARE tests the whole text, case included. So "degrees-Celsius" would not pass as
    // "degrees-celsius".
    void names()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(Desc_Unit(code), name);
    }

    // Every name of 0..236 is its own, made of lower-case words joined by
    // hyphens, but for the capitals of Celsius, Fahrenheit, Kelvin, Newton and pH.
    void names_are_identifiers()
    {
        // Collects every name seen so far. A second code with the same name fails, and the message
        // shows that name.
        QSet<QString> seen;
        // The pattern is anchored and needs at least one character. So an empty piece fails unless
        // it is one of the capitals: a double hyphen, or a hyphen at the start or end of a name,
        // leaves such a piece after split.
        const QRegularExpression word(QStringLiteral("^[a-z0-9]+$"));
        const QSet<QString> capitals = {"Celsius", "Fahrenheit", "Kelvin", "Newton", "pH"};
        // The bound is inclusive, so BACnet_Unit_Last itself is checked, not just the codes below
        // it.
        for (int c = 0; c <= BACnet_Unit_Last; ++c) {
            const QString n = Desc_Unit(c);
            QVERIFY2(!seen.contains(n), qPrintable(n));
            seen.insert(n);
            for (const QString &w : n.split(QLatin1Char('-')))
                QVERIFY2(word.match(w).hasMatch() || capitals.contains(w), qPrintable(QString::number(c) + " " + n));
        }
    }

    // Spot checks on single categories: the index, the name, how many codes it holds, and the code
    // at one position. For example, Currency is index 2 and holds 10 codes; its item 9, the tenth,
    // is 114, the code the names table gives as "currency10".
    void categories_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("code");
        QTest::newRow("Acceleration") << 0 << "Acceleration" << 1 << 0 << 166;
        QTest::newRow("Area") << 1 << "Area" << 4 << 1 << 116;
        QTest::newRow("Currency") << 2 << "Currency" << 10 << 9 << 114;
        QTest::newRow("Electrical") << 3 << "Electrical" << 35 << 11 << 172;
        QTest::newRow("Mass Flow") << 13 << "Mass Flow" << 9 << 8 << 156;
        QTest::newRow("Pressure") << 15 << "Pressure" << 12 << 0 << 53;
        QTest::newRow("Volumetric Flow") << 21 << "Volumetric Flow" << 13 << 12 << 192;
        QTest::newRow("Other") << 22 << "Other" << 59 << 9 << 139;
        // Item 58 is count minus one, so this row checks that Other ends in the order expected.
        // The row before it checks a code from the middle of the same list.
        QTest::newRow("Other, last") << 22 << "Other" << 59 << 58 << 236;
    }
    void categories()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(int, item);
        QFETCH(int, code);
        QCOMPARE(BACnet_Unit_Category_Name(index), name);
        // The size is compared before at() is called. A list of the wrong length therefore fails
        // on the count, and at() is only reached once the length matches the row.
        const QVector<int> codes = BACnet_Unit_Category_Codes(index);
        QCOMPARE(codes.size(), count);
        QCOMPARE(codes.at(item), code);
    }

    // Makes sure the categories split all codes between them with no overlap. Every code lands in
    // exactly one category, and every category has a name.
    void every_code_in_one_category()
    {
        QCOMPARE(BACnet_Unit_Category_Count, 23);
        // Holds, for each code from 0 to BACnet_Unit_Last, the index of the category that claimed
        // it, or -1 while no category has.
        QVector<int> seen(BACnet_Unit_Last + 1, -1);
        for (int i = 0; i < BACnet_Unit_Category_Count; ++i) {
            QVERIFY(!BACnet_Unit_Category_Name(i).isEmpty());
            for (int c : BACnet_Unit_Category_Codes(i)) {
                QVERIFY2(c >= 0 && c <= BACnet_Unit_Last, qPrintable(QString::number(c)));
                // Once one category has set a code, any later category holding it fails. The
                // message gives the code, the first category and the second one.
                QVERIFY2(seen[c] == -1, qPrintable(QStringLiteral("%1 in %2 and %3").arg(c).arg(seen[c]).arg(i)));
                seen[c] = i;
            }
        }
        // No -1 left means every code up to BACnet_Unit_Last was claimed, so no unit is missing
        // from the picker.
        QCOMPARE(seen.count(-1), 0);
        // Indexes outside the range give empty results on both sides: 23, one past the last
        // category, gives an empty name, and -1 gives an empty list of codes.
        QCOMPARE(BACnet_Unit_Category_Name(23), QString());
        QVERIFY(BACnet_Unit_Category_Codes(-1).isEmpty());
    }
};

// Only pure lookups are tested, so the test runs without any QApplication object.
QTEST_APPLESS_MAIN(TestBACnetUnits)
#include "tst_bacnet_units.moc"
