// The checks of the parameters form's IIoT panels: each refusal with its
// message and nothing written, each accepted value written as typed.
#include "params/forms/pargen_iiot_fixture.h"
#include "support/test_files.h"

using pargen_test::File_Elements;

// The test inherits the fixture so the slots can call its protected start, finish, make, apply and
// ok directly; QObject comes first as moc requires.
class TestParGenChecksIIoT : public QObject, public ParGen_IIoT_Fixture {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    // start() makes a fresh TempProgramDir and opens configuration "Test" in it before each row.
    // finish() deletes the form and the folder, clears the file dialog handler and restores
    // Device_Type 16.
    void init() { start(); }
    void cleanup() { finish(); }
    void checks_data();
    void checks();
};

void TestParGenChecksIIoT::checks_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QStringList>("changes");
    // Unlike the panel tables, this column holds the whole expected text rather than a text id.
    QTest::addColumn<QString>("message"); // empty: OK passes
    // A valid poll time, added to rows that test other panels so that edition 13's NTP check does
    // not answer first.
    const QString poll = "E_NTP_Poll_Time=60";
    // NTP
    QTest::newRow("ntp empty") << 13 << QStringList{} << "Error NTP!! Poll Time must be between 0 and 10000000 seconds";
    // 10000000 is the largest poll time that passes.
    QTest::newRow("ntp max") << 13 << QStringList{"E_NTP_Poll_Time=10000000"} << "";
    QTest::newRow("ntp over") << 13 << QStringList{"E_NTP_Poll_Time=10000001"}
                              << "Error NTP!! Poll Time must be between 0 and 10000000 seconds";
    // Wi-Fi, checked before NTP
    QTest::newRow("wifi first") << 13 << QStringList{"E_WiFi_SM2=256"}
                                << "Error WiFi!! SubNet Mask 2 must be between 0 and 255";
    // The Wi-Fi port is refused at 10000 and 65536, while 10001 passes.
    QTest::newRow("wifi port 10000") << 13 << QStringList{poll, "E_WiFi_Port=10000"}
                                     << "Error WiFi!! PORT must be between 0 and 65535 or equal to 10000";
    QTest::newRow("wifi port 65536") << 13 << QStringList{poll, "E_WiFi_Port=65536"}
                                     << "Error WiFi!! PORT must be between 0 and 65535 or equal to 10000";
    QTest::newRow("wifi port 10001") << 13 << QStringList{poll, "E_WiFi_Port=10001"} << "";
    // Gateway octets are checked only once CB_WiFi_En_Gat is ticked. apply clicks a box only when
    // its state differs, so the form's click handling runs.
    QTest::newRow("wifi gateway off") << 13 << QStringList{poll, "E_WiFi_GAT1=300"} << "";
    QTest::newRow("wifi gateway on") << 13 << QStringList{poll, "CB_WiFi_En_Gat=1", "E_WiFi_GAT4=300"}
                                     << "Error WiFi!! Gateway IP 4 must be between 0 and 255";
    QTest::newRow("wifi dns on") << 13 << QStringList{poll, "CB_WiFi_En_DNS=1", "E_WiFi_DNS3=x"}
                                 << "Error WiFi!! DNS 3 must be between 0 and 255";
    // With the type at index 1 and automatic IP ticked, the IP octets are skipped; without
    // automatic IP, the next row shows them checked.
    QTest::newRow("wifi client auto") << 13
                                      << QStringList{poll, "CB_WiFi_Type=1", "CB_WiFi_IP_Auto=1", "E_WiFi_IP1=300"}
                                      << "";
    QTest::newRow("wifi client fixed") << 13 << QStringList{poll, "CB_WiFi_Type=1", "E_WiFi_IP1=300"}
                                       << "Error WiFi!! IP Address 1 must be between 0 and 255";
    // With the type left as the form opens, a lease time of 0 and a bad DHCP mask are refused.
    // With type 1 or 2, the same lease passes.
    QTest::newRow("wifi ap hidden lease") << 13 << QStringList{poll, "E_WiFi_Lease_Time=0"}
                                          << "Error WiFi!! Lease Time must be between 1 and 99999999 seconds";
    QTest::newRow("wifi ap dhcp mask") << 13 << QStringList{poll, "E_WiFi_DHCP_SM4=-1"}
                                       << "Error WiFi!! DHCP SubNet Mask 4 must be between 0 and 255";
    QTest::newRow("wifi client lease") << 13 << QStringList{poll, "CB_WiFi_Type=1", "E_WiFi_Lease_Time=0"} << "";
    // Under type 1, the DHCP fields are checked only once CB_WiFi_En_DHCP is ticked.
    QTest::newRow("wifi client dhcp on") << 13
                                         << QStringList{poll, "CB_WiFi_Type=1", "CB_WiFi_En_DHCP=1",
                                                        "E_WiFi_DHCP_First_IP2=x"}
                                         << "Error WiFi!! DHCP First IP Address 2 must be between 0 and 255";
    // Type 2 checks the fixed IP octets.
    QTest::newRow("wifi direct") << 13 << QStringList{poll, "CB_WiFi_Type=2", "E_WiFi_IP3=256"}
                                 << "Error WiFi!! IP Address 3 must be between 0 and 255";
    QTest::newRow("wifi direct lease") << 13 << QStringList{poll, "CB_WiFi_Type=2", "E_WiFi_Lease_Time=0"} << "";
    // SNMP
    QTest::newRow("manager mask") << 17 << QStringList{"E_SNMP_Manager_SM2=256"}
                                  << "Error SNMP Manager!! SubNet Mask 2 must be between 0 and 255";
    // The manager's gateway octets are checked only with its box ticked, and DHCP on the cable
    // does not skip them.
    QTest::newRow("manager gateway off") << 17 << QStringList{"E_SNMP_Manager_GAT1=300"} << "";
    QTest::newRow("manager gateway dhcp")
            << 17 << QStringList{"CB_SNMP_Manager_GAT=1", "CB_EthConn_En_DHCP_Cable=1", "E_SNMP_Manager_GAT3=300"}
            << "Error SNMP Manager!! Gateway IP 3 must be between 0 and 255";
    // An empty octet is refused like an out-of-range one.
    QTest::newRow("agent ip empty") << 18 << QStringList{"E_SNMP_Agent_IP4="}
                                    << "Error SNMP Agent!! IP Address 4 must be between 0 and 255";
    QTest::newRow("agent gateway") << 18 << QStringList{"CB_SNMP_Agent_GAT=1", "E_SNMP_Agent_GAT1=abc"}
                                   << "Error SNMP Agent!! Gateway IP 1 must be between 0 and 255";
    // EtherCAT
    const QString rev = "Error EtherCAT Slave!! Revision Number must be between 0x00000000 and 0xFFFFFFFF";
    // 4294967295 passes. 4294967296, an empty field and "1a" all give the same revision text.
    QTest::newRow("revision max") << 19 << QStringList{"E_EtherCAT_Slave_Revision_Number=4294967295"} << "";
    QTest::newRow("revision over") << 19 << QStringList{"E_EtherCAT_Slave_Revision_Number=4294967296"} << rev;
    QTest::newRow("revision empty") << 19 << QStringList{"E_EtherCAT_Slave_Revision_Number="} << rev;
    QTest::newRow("revision text") << 19 << QStringList{"E_EtherCAT_Slave_Revision_Number=1a"} << rev;
    // A name of spaces only counts as empty.
    QTest::newRow("slave name blank") << 19 << QStringList{"E_EtherCAT_Slave_Name=   "}
                                      << "Error EtherCAT Slave!! Slave Name cannot be empty";
    // Node addresses from 1 to 192 pass.
    QTest::newRow("node 0") << 19 << QStringList{"E_EtherCAT_Slave_Node_Address=0"}
                            << "Error EtherCAT Slave!! Node Address must be between 1 and 192";
    QTest::newRow("node 193") << 19 << QStringList{"E_EtherCAT_Slave_Node_Address=193"}
                              << "Error EtherCAT Slave!! Node Address must be between 1 and 192";
    QTest::newRow("node 192") << 19 << QStringList{"E_EtherCAT_Slave_Node_Address=192"} << "";
    // On edition 10000 the EtherCAT panel is checked only after CB_Select_Device is set. apply
    // finds that item by its text through findText.
    QTest::newRow("hub ethercat") << 10000
                                  << QStringList{"CB_Select_Device=QB41X8EK", "E_EtherCAT_Slave_Node_Address=0"}
                                  << "Error EtherCAT Slave!! Node Address must be between 1 and 192";
    // Without that device selected, node address 0 passes.
    QTest::newRow("hub ethercat hidden") << 10000 << QStringList{"E_EtherCAT_Slave_Node_Address=0"} << "";
    // OPC UA
    const QString server = "CB_Select_IIoT_Protocol=OPC UA Server";
    // This text and the reset text below are shared by several rows.
    const QString port = "Error OPC UA Server!! Port must be between 0 and 65535, and different from 10000";
    const QString reset = "Error OPC UA Server!! Reset Time for Inactivity must be between 1 and 60000 minutes";
    // The server port limits hold on editions 10000, 11000 and 20000 alike: 10000 and 65536 are
    // refused, and 0 passes.
    QTest::newRow("server port 10000") << 10000 << QStringList{server, poll, "E_OPC_UA_Server_Port=10000"} << port;
    QTest::newRow("server port 65536") << 11000 << QStringList{server, poll, "E_OPC_UA_Server_Port=65536"} << port;
    QTest::newRow("server port 0") << 20000 << QStringList{server, poll, "E_OPC_UA_Server_Port=0"} << "";
    // The inactivity value is checked only once L_OPC_UA_Server_Reset_Inactivity is set to "1";
    // then 0 and 60001 are refused.
    QTest::newRow("server reset off") << 10000 << QStringList{server, poll, "E_OPC_UA_Server_Reset_Inactivity=0"} << "";
    QTest::newRow("server reset on") << 10000
                                     << QStringList{server, poll, "L_OPC_UA_Server_Reset_Inactivity=1",
                                                    "E_OPC_UA_Server_Reset_Inactivity=0"}
                                     << reset;
    QTest::newRow("server reset 60001") << 10000
                                        << QStringList{server, poll, "L_OPC_UA_Server_Reset_Inactivity=1",
                                                       "E_OPC_UA_Server_Reset_Inactivity=60001"}
                                        << reset;
    // With the server gateway ticked, a bad octet gives a text of its own.
    QTest::newRow("server gateway") << 10000
                                    << QStringList{server, poll, "CB_OPC_UA_Server_En_GAT=1",
                                                   "E_OPC_UA_Server_GAT2=300"}
                                    << "Error OPC UA Server!! GATEWAY IP 2 must be between 0 and 255";
    // Choosing the OPC UA server on edition 10000 brings in the NTP check, so without `poll` the
    // NTP text is shown.
    QTest::newRow("server ntp") << 10000 << QStringList{server}
                                << "Error NTP!! Poll Time must be between 0 and 10000000 seconds";
    // Client IP octets are checked only with OPC UA Client chosen; under MQTT the same value
    // passes.
    QTest::newRow("client ip") << 10000
                               << QStringList{"CB_Select_IIoT_Protocol=OPC UA Client", poll, "E_OPC_UA_Client_IP1=256"}
                               << "Error OPC UA Client!! IP Address 1 must be between 0 and 255";
    QTest::newRow("client hidden") << 10000
                                   << QStringList{"CB_Select_IIoT_Protocol=MQTT", poll, "E_OPC_UA_Client_IP1=256"}
                                   << "";
    // On edition 11000 with no protocol chosen, neither the server port nor the poll time is
    // checked.
    QTest::newRow("hub none ntp") << 11000 << QStringList{"E_OPC_UA_Server_Port=10000"} << "";
}

void TestParGenChecksIIoT::checks()
{
    QFETCH(int, edition);
    QFETCH(QStringList, changes);
    QFETCH(QString, message);
    // Each row starts from a file holding only the empty root, so a refusal can be checked as
    // leaving exactly these bytes.
    const QByteArray before = "<Par_Gen/>";
    QVERIFY(Write_Test_File(ParGen_File, before));
    // make deletes any earlier form, sets Device_Type to the row's edition and builds a new
    // TFParGen, which is then shown.
    make(edition)->show();
    // A control name missing from this edition fails the row before OK is pressed.
    QVERIFY(apply(changes));
    // The recorder is made just before OK, so only the messages from pressing OK are compared.
    MessageRecorder rec;
    ok();
    if (message.isEmpty()) {
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join("; ")));
        // A pass must also close the dialog as accepted.
        QCOMPARE(form_->result(), int(QDialog::Accepted));
        // Values the checks let through are written as typed.
        const QStringList els = File_Elements(ParGen_File);
        // Only the inactivity value is compared, under its file name. For example,
        // "E_OPC_UA_Server_Reset_Inactivity=0" in "server reset off" must be written as
        // "OPC_UA_Server_Reset_Inactivity_Time=0".
        for (const QString &c : changes)
            if (c.startsWith("E_OPC_UA_Server_Reset_Inactivity="))
                QVERIFY(els.contains("OPC_UA_Server_Reset_Inactivity_Time=" + c.section('=', 1)));
    } else {
        // A refusal shows exactly one message, of the error kind, keeps the form open and leaves
        // the file as it was.
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.entries().first().kind, MsgKind::Error);
        QVERIFY(form_->isVisible());
        QCOMPARE(Read_Test_File(ParGen_File), before);
    }
}

// QTEST_MAIN builds the application the form needs and runs every slot.
QTEST_MAIN(TestParGenChecksIIoT)
#include "tst_pargen_checks_iiot.moc"
