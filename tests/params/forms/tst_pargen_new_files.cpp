// What a new configuration of each Ethernet, IO-Link and SNMP edition writes.
#include "params/forms/pargen_form_fixture.h"

// Each row names one edition and gives the elements a new configuration of it must write, in
// order, plus the version string; newFileElements passes all three to check_new_file unchanged.
class TestParGenNewFiles : public QObject, public ParGen_Form_Fixture {
    Q_OBJECT
private slots:
    // The default texts are loaded once, before the first row, and every form built in later rows
    // uses them.
    void initTestCase() { Load_Default_Texts(); }
    // start and finish bracket every row, so each row begins from the fixture's own starting state
    // and not from what an earlier row wrote.
    void init() { start(); }
    void cleanup() { finish(); }

    // Each expected list is eth_conn, then the edition's single IO-Link device line, then that
    // protocol's elements, then tail. QStringList's operator+ keeps this order, and the order is
    // part of what the row expects.
    void newFileElements_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("elements");
        QTest::addColumn<QString>("version");
        // One row per edition; the panels of further protocols add their rows.
        QTest::newRow("16") << 16 << eth_conn() + QStringList{"IOLink_SelectDevice=QB41226-A1-4A"} + profinet() + tail()
                            << "1.018";
        // Edition 10 adds no protocol elements between its IO-Link line and tail.
        QTest::newRow("10") << 10 << eth_conn() + QStringList{"IOLink_SelectDevice=QB41220-A1-4A"} + tail() << "1.000";
        QTest::newRow("11") << 11
                            << eth_conn() + QStringList{"IOLink_SelectDevice=QB41221-A1-4A"} + ethernet_ip() + tail()
                            << "1.004";
        QTest::newRow("14") << 14 << eth_conn() + QStringList{"IOLink_SelectDevice=QB41224-A1-4A"} + ethernet() + tail()
                            << "1.000";
        // Editions 17 and 18 build their address group with address() from four octet strings, not
        // from a protocol helper. The manager's last octet is 10 and the agent's is 5.
        QTest::newRow("17") << 17
                            << eth_conn() + QStringList{"IOLink_SelectDevice=QB41227-A1-4A"}
                                       + address("SNMP_Manager", {"192", "168", "0", "10"})
                                       + QStringList{"SNMP_Manager_Name_of_Station=devicename1"} + tail()
                            << "1.000";
        // The agent's defaults: every version flag 0, contact, location, user and both keys empty,
        // security level "NoAuthority NoPrivacy", and MD5 and DES as the two modes.
        QTest::newRow("18") << 18
                            << eth_conn() + QStringList{"IOLink_SelectDevice=QB41228-A1-4A"}
                                       + address("SNMP_Agent", {"192", "168", "0", "5"})
                                       + QStringList{"SNMP_Agent_Name_of_Station=devicename1",
                                                     "SNMP_Agent_Contact=",
                                                     "SNMP_Agent_Location=",
                                                     "SNMP_Agent_VERSION1=0",
                                                     "SNMP_Agent_VERSION2=0",
                                                     "SNMP_Agent_VERSION3=0",
                                                     "SNMP_Agent_VER3_USER=",
                                                     "SNMP_Agent_VER3_SECURITY_LEVEL=NoAuthority NoPrivacy",
                                                     "SNMP_Agent_VER3_AUTHORITY=",
                                                     "SNMP_Agent_VER3_AUTHORITY_MODE=MD5",
                                                     "SNMP_Agent_VER3_PRIVACY=",
                                                     "SNMP_Agent_VER3_PRIVACY_MODE=DES"}
                                       + tail()
                            << "1.000";
        // Edition 19's IO-Link line has nothing before "-A1-4A". Its EtherCAT elements come after
        // the ethernet() group, with revision 0, node address 1 and clear-data 0.
        QTest::newRow("19") << 19
                            << eth_conn() + QStringList{"IOLink_SelectDevice=-A1-4A"} + ethernet()
                                       + QStringList{"EtherCAT_Slave_Revision_Number=0",
                                                     "EtherCAT_Slave_Name=devicename1", "EtherCAT_Slave_Node_Address=1",
                                                     "EtherCAT_Slave_Clear_Data=0"}
                                       + tail()
                            << "1.000";
    }

    void newFileElements()
    {
        QFETCH(int, edition);
        QFETCH(QStringList, elements);
        QFETCH(QString, version);
        // Only the fetched values reach check_new_file, so this method is the same for every row.
        check_new_file(edition, elements, version);
    }
};

QTEST_MAIN(TestParGenNewFiles)
#include "tst_pargen_new_files.moc"
