/*
 * Checks the per-edition product tables: for each edition number, the software code, hardware
 * model code, description, about and parameter-generator versions, document code and PROFINET
 * device ID, plus the master device ID by index. The hardware-model and PROFINET getters take no
 * edition and read the global Device_Type instead. For that reason the editions slot sets this
 * global for each row and restores the old value at the end.
 */
#include <QTest>

#include "common/product_tables.h"
#include "common/ucomon.h"

class TestProductTables : public QObject {
    Q_OBJECT
private slots:
    void editions_data();
    void editions();
    void masterModelIds_data();
    void masterModelIds();
};

void TestProductTables::editions_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("pargenVersion");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("pnId");
    QTest::newRow("16") << 16 << "QS41226" << "QB41226" << "IO-Link / PROFINET - Converter" << "1.018" << "1.018" << "QM41226" << "0x01F8";
    QTest::newRow("0") << 0 << "QS41210" << "QB41210" << "IO-Link / Modbus Master - Converter" << "1.000" << "1.000" << "QM41210" << "0x01E8";
    // Some editions have no hardware model or PROFINET ID and give empty strings for them, and the
    // parameter-generator version can differ from the about version.
    QTest::newRow("19") << 19 << "QS41229" << "" << "IO-Link / EtherCAT Slave - Converter" << "1.006" << "1.000" << "QM41229" << "";
    QTest::newRow("10000") << 10000 << "QS41X" << "QB41X" << "IO-Link Master Interface" << "1.005" << "1.005" << "QM41X" << "0x01E8";
    QTest::newRow("11000") << 11000 << "P-NOVA" << "P-NOVA" << "IO-Link Master Interface" << "1.005" << "1.005" << "" << "0x01E8";
    QTest::newRow("20000") << 20000 << "QS41-HUB" << "" << "I/O Interface" << "1.000" << "1.005" << "QM41-HUB" << "";
    // An edition absent from the tables gives an empty string from every getter.
    QTest::newRow("unknown") << 21 << "" << "" << "" << "" << "" << "" << "";
}

void TestProductTables::editions()
{
    QFETCH(int, edition);
    QFETCH(QString, code);
    QFETCH(QString, model);
    QFETCH(QString, desc);
    QFETCH(QString, version);
    QFETCH(QString, pargenVersion);
    QFETCH(QString, document);
    QFETCH(QString, pnId);
    // The old Device_Type is kept so that later rows and tests see the value they started with.
    const int saved = Device_Type;
    Device_Type = edition;
    QCOMPARE(SW_Code_Of(edition), code);
    QCOMPARE(Get_HW_Model_Code(), model);
    QCOMPARE(SW_Desc_Of(edition), desc);
    QCOMPARE(Version_About(edition), version);
    QCOMPARE(Version_ParGen(edition), pargenVersion);
    QCOMPARE(Document_Code(edition), document);
    QCOMPARE(Get_PROFINET_DeviceID(), pnId);
    Device_Type = saved;
}

void TestProductTables::masterModelIds_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("id");
    QTest::newRow("0") << 0 << "0x52C";
    QTest::newRow("1") << 1 << "0x52C";
    QTest::newRow("3") << 3 << "0x52D";
    QTest::newRow("4") << 4 << "0x52E";
    QTest::newRow("7") << 7 << "0x52F";
    // Indexes 9 and -1 give the same ID as index 0, so indexes outside the listed ones are
    // expected to fall back to it.
    QTest::newRow("9") << 9 << "0x52C";
    QTest::newRow("-1") << -1 << "0x52C";
}

void TestProductTables::masterModelIds()
{
    QFETCH(int, index);
    QFETCH(QString, id);
    QCOMPARE(Get_PROFINET_DeviceID_Master(index), id);
}

QTEST_GUILESS_MAIN(TestProductTables)
#include "tst_product_tables.moc"
