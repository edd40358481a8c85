// The parameters form's address rows take addresses typed into them.
#include "params/forms/pargen_form_fixture.h"

// Every row hands an edition and a list of control=value choices to check_typed_addresses.
class TestParGenOctets : public QObject, public ParGen_Form_Fixture {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { start(); }
    void cleanup() { finish(); }
    void octetsTakeTypedAddress_data();
    void octetsTakeTypedAddress();
};

void TestParGenOctets::octetsTakeTypedAddress_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QStringList>("choices");
    // This gives a row for each edition from 0 to 19 except 10, so 19 rows with no choices, each
    // named by its number.
    for (int edition = 0; edition <= 19; ++edition)
        if (edition != 10) // shows no panel
            QTest::newRow(qPrintable(QString::number(edition))) << edition << QStringList{};
    // Editions 5 and 13 get a second row with one choice made, so check_typed_addresses also runs
    // on those editions with that control set to 1.
    QTest::newRow("5, MS/TP") << 5 << QStringList{"CB_BACnet_Slave_Type=1"};
    QTest::newRow("13, Wi-Fi DHCP") << 13 << QStringList{"CB_WiFi_En_DHCP=1"};
}

void TestParGenOctets::octetsTakeTypedAddress()
{
    QFETCH(int, edition);
    QFETCH(QStringList, choices);
    check_typed_addresses(edition, choices);
}

QTEST_MAIN(TestParGenOctets)
#include "tst_pargen_octets.moc"
