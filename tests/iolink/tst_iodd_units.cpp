#include <QTest>

#include "iolink/iodd_units.h"

class TestIoddUnits : public QObject {
    Q_OBJECT
private slots:
    void textCodes_data();
    void textCodes();
    void intCodes_data();
    void intCodes();
    void table();
};

void TestIoddUnits::textCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("symbol");
    QTest::newRow("1001") << "1001" << QString::fromUtf8("°C");
    QTest::newRow("empty record") << "1530" << "1530";
    QTest::newRow("above") << "1567" << "1567";
    QTest::newRow("not a number") << "abc" << "abc";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("no closing parenthesis") << "1151" << QString::fromUtf8("mmH2O (68°F");
    QTest::newRow("1017") << "1017" << QString::fromUtf8("æ");
    QTest::newRow("last before gap") << "1520" << "kL/d";
    QTest::newRow("first after gap") << "1551" << "S/cm";
}

void TestIoddUnits::textCodes()
{
    QFETCH(QString, code);
    QFETCH(QString, symbol);
    QCOMPARE(UnitCode_To_Str(code), symbol);
}

void TestIoddUnits::intCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("symbol");
    QTest::newRow("1530") << 1530 << "";
    QTest::newRow("999") << 999 << "";
    QTest::newRow("1567") << 1567 << "";
    QTest::newRow("-1") << -1 << "";
    QTest::newRow("1566") << 1566 << QString::fromUtf8("mg/m³");
    QTest::newRow("1000") << 1000 << "K";
    QTest::newRow("pH value") << 1422 << "pH";
    QTest::newRow("picohenry") << 1274 << "pH";
}

void TestIoddUnits::intCodes()
{
    QFETCH(int, code);
    QFETCH(QString, symbol);
    QCOMPARE(UnitCode_To_Str_Int(code), symbol);
}

void TestIoddUnits::table()
{
    int filled = 0;
    for (int i = 0; i < IOLink_Unit_Count; ++i) {
        const TIOLink_Unit u = IOLink_Unit_Table(i);
        QCOMPARE(u.Code, 1000 + i);
        const bool gap = u.Code >= 1521 && u.Code <= 1550;
        QCOMPARE(u.Symbol.isEmpty(), gap);
        QCOMPARE(u.Description.isEmpty(), gap);
        filled += gap ? 0 : 1;
    }
    QCOMPARE(filled, 537);
    QCOMPARE(IOLink_Unit_Table(1).Description, QString::fromUtf8("degree Celsius; delta-T 1°C = delta-T 1K"));
}

QTEST_GUILESS_MAIN(TestIoddUnits)
#include "tst_iodd_units.moc"
