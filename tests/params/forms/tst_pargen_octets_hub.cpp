// The address rows of the hub editions' parameters form take addresses
// typed into them, for each protocol chosen.
#include "params/forms/pargen_form_fixture.h"

// Rows differ only in edition and in the choices applied before check_typed_addresses runs, so
// each protocol combination of a hub edition gets its own pass.
class TestParGenOctetsHub : public QObject, public ParGen_Form_Fixture {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { start(); }
    void cleanup() { finish(); }
    void octetsTakeTypedAddress_data();
    void octetsTakeTypedAddress();
};

void TestParGenOctetsHub::octetsTakeTypedAddress_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QStringList>("choices");
    // Each of the three hub editions gets four rows: no choices, two that set both the protocol
    // and the IIoT protocol, and one that sets only the IIoT protocol to 1.
    for (int edition : {10000, 11000, 20000}) {
        // The row name is the edition number followed by a description, and qPrintable turns it
        // into the char string newRow takes.
        const QString e = QString::number(edition);
        QTest::newRow(qPrintable(e + ", PROFINET")) << edition << QStringList{};
        QTest::newRow(qPrintable(e + ", EtherNet/IP, OPC UA client"))
                << edition << QStringList{"CB_Select_Protocol=1", "CB_Select_IIoT_Protocol=2"};
        QTest::newRow(qPrintable(e + ", Modbus TCP, OPC UA server"))
                << edition << QStringList{"CB_Select_Protocol=2", "CB_Select_IIoT_Protocol=3"};
        QTest::newRow(qPrintable(e + ", MQTT")) << edition << QStringList{"CB_Select_IIoT_Protocol=1"};
    }
    // Only edition 10000 gets the row that sets CB_Select_Device to 4, making 13 rows in all.
    QTest::newRow("10000, EtherCAT") << 10000 << QStringList{"CB_Select_Device=4"};
}

void TestParGenOctetsHub::octetsTakeTypedAddress()
{
    QFETCH(int, edition);
    QFETCH(QStringList, choices);
    check_typed_addresses(edition, choices);
}

QTEST_MAIN(TestParGenOctetsHub)
#include "tst_pargen_octets_hub.moc"
