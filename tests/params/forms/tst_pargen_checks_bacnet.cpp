// The checks of the BACnet panels of the parameters form.
#include "params/forms/pargen_panel_fixture.h"

// Each row goes through pargen_panel_test::Check_Settings. A new configuration of the edition is
// saved once with its defaults, then reopened, and the row's settings are made. OK must then do
// one of two things: show exactly the text with the row's id and leave the saved file byte for
// byte as it was, or show nothing and write every element as typed.
class TestParGenChecksBACnet : public QObject {
    Q_OBJECT
private slots:
    // The expected messages are compared with LT(id), so the default texts must be loaded before
    // any row runs. Check_Settings also requires that text to be non-empty.
    void initTestCase() { Load_Default_Texts(); }
    // Fixture's constructor sets the global Device_Type to the row's edition and nothing in it
    // sets it back, so every row ends by restoring edition 16.
    void cleanup() { Device_Type = 16; }

    // Every check: (edition, settings, expected text id; 0 = passes).
    void checks_data()
    {
        pargen_panel_test::Check_Columns();
        // Check_Row is held as a function pointer so the rows below read as a table; each call
        // adds one named row of edition, settings and id.
        const auto row = pargen_panel_test::Check_Row;
        // BACnet master (4), BACnet/IP.
        row("4 IP3 300", 4, "E_BACnet_IP_Master_IP3=300", 910);
        row("4 SM1 x", 4, "E_BACnet_IP_Master_SM1=x", 912);
        // The gateway octets are checked only with the gateway box ticked; Fixture::set ticks it
        // with setChecked and then calls On_Click, so the form reacts as to a real click.
        row("4 gateway ticked", 4, "CB_BACnet_IP_Master_GAT=1;E_BACnet_IP_Master_GAT4=256", 919);
        row("4 port 10000", 4, "E_BACnet_IP_Master_Port=10000", 920);
        // The master refuses port 10000 and takes 10001; the slave rows below refuse both.
        row("4 port 10001", 4, "E_BACnet_IP_Master_Port=10001", 0);
        // A hyphen is refused, while capitals and an empty name both pass.
        row("4 name with hyphen", 4, "E_BACnet_IP_Master_Device_Name=dev-1", 921);
        row("4 name with capitals", 4, "E_BACnet_IP_Master_Device_Name=Dev1", 0);
        row("4 name empty", 4, "E_BACnet_IP_Master_Device_Name=", 0);
        row("4 identifier 4194304", 4, "E_BACnet_IP_Master_Device_Identifier=4194304", 926);
        // The polling time passes from 0 to 1000000000 inclusive; one more is refused.
        row("4 polling 1000000000", 4, "E_BACnet_IP_Master_TimeOut_Polling=1000000000", 0);
        row("4 polling 0", 4, "E_BACnet_IP_Master_TimeOut_Polling=0", 0);
        row("4 polling 1000000001", 4, "E_BACnet_IP_Master_TimeOut_Polling=1000000001", 922);
        // With the default IP type, MS/TP values are not checked, so a MAC address of 999 passes.
        row("4 MS/TP rows unchecked under IP", 4, "E_BACnet_MSTP_Master_MAC_Address=999", 0);
        // BACnet master, MS/TP.
        row("4 MS/TP IP rows unchecked", 4,
            "CB_BACnet_Master_Type=1;E_BACnet_IP_Master_IP1=300;E_BACnet_IP_Master_Device_Name=a b", 0);
        // A dot in the MS/TP name gives the same text id, 921, as a hyphen in the IP name.
        row("4 MS/TP name with dot", 4, "CB_BACnet_Master_Type=1;E_BACnet_MSTP_Master_Device_Name=a.b", 921);
        // 127 is the largest MAC address that passes.
        row("4 MS/TP MAC 128", 4, "CB_BACnet_Master_Type=1;E_BACnet_MSTP_Master_MAC_Address=128", 923);
        row("4 MS/TP MAC 127", 4, "CB_BACnet_Master_Type=1;E_BACnet_MSTP_Master_MAC_Address=127", 0);
        // Max master is refused at both 0 and 128.
        row("4 MS/TP max master 0", 4, "CB_BACnet_Master_Type=1;E_BACnet_MSTP_Master_Max_Master=0", 924);
        row("4 MS/TP max master 128", 4, "CB_BACnet_Master_Type=1;E_BACnet_MSTP_Master_Max_Master=128", 924);
        row("4 MS/TP info frames 101", 4, "CB_BACnet_Master_Type=1;E_BACnet_MSTP_Master_Max_Info_Frame=101", 925);
        row("4 MS/TP instance 4194304", 4, "CB_BACnet_Master_Type=1;E_BACnet_MSTP_Master_Device_Instance=4194304", 926);
        // BACnet slave (5), BACnet/IP.
        row("5 IP1 x", 5, "E_BACnet_IP_Slave_IP1=x", 927);
        row("5 SM3 256", 5, "E_BACnet_IP_Slave_SM3=256", 933);
        row("5 gateway ticked", 5, "CB_BACnet_IP_Slave_GAT=1;E_BACnet_IP_Slave_GAT2=256", 936);
        // The slave refuses 10000 and 10001 with one text, and 65535 passes.
        row("5 port 10001", 5, "E_BACnet_IP_Slave_Port=10001", 939);
        row("5 port 10000", 5, "E_BACnet_IP_Slave_Port=10000", 939);
        row("5 port 65535", 5, "E_BACnet_IP_Slave_Port=65535", 0);
        // An underscore or non-ASCII characters in the slave name give text 940.
        row("5 name with underscore", 5, "E_BACnet_IP_Slave_Device_Name=dev_1", 940);
        row("5 name accented", 5, "E_BACnet_IP_Slave_Device_Name=caf\xc3\xa9", 940);
        // 4194303 is the largest identifier accepted; 4194304 is refused.
        row("5 identifier 4194303", 5, "E_BACnet_IP_Slave_Device_Identifier=4194303", 0);
        row("5 identifier 4194304", 5, "E_BACnet_IP_Slave_Device_Identifier=4194304", 941);
        // BACnet slave, MS/TP: the name ahead of the MAC address.
        row("5 MS/TP name ahead of MAC", 5,
            "CB_BACnet_Slave_Type=1;E_BACnet_MSTP_Slave_MAC_Address=200;E_BACnet_MSTP_Slave_Device_Name=a b", 940);
        row("5 MS/TP MAC 128", 5, "CB_BACnet_Slave_Type=1;E_BACnet_MSTP_Slave_MAC_Address=128", 942);
        row("5 MS/TP max master 0", 5, "CB_BACnet_Slave_Type=1;E_BACnet_MSTP_Slave_Max_Master=0", 943);
        row("5 MS/TP info frames 0", 5, "CB_BACnet_Slave_Type=1;E_BACnet_MSTP_Slave_Max_Info_Frame=0", 944);
        row("5 MS/TP instance 4194304", 5, "CB_BACnet_Slave_Type=1;E_BACnet_MSTP_Slave_Device_Instance=4194304", 945);
        // The MS/TP network is refused at both 0 and 65535, while 65534 passes.
        row("5 MS/TP network 0", 5, "CB_BACnet_Slave_Type=1;E_BACnet_MSTP_Slave_Network=0", 946);
        row("5 MS/TP network 65535", 5, "CB_BACnet_Slave_Type=1;E_BACnet_MSTP_Slave_Network=65535", 946);
        row("5 MS/TP network 65534", 5, "CB_BACnet_Slave_Type=1;E_BACnet_MSTP_Slave_Network=65534", 0);
        // With MS/TP chosen, the IP panel's port and octets go unchecked.
        row("5 MS/TP IP port unchecked", 5,
            "CB_BACnet_Slave_Type=1;E_BACnet_IP_Slave_Port=10001;E_BACnet_IP_Slave_IP1=300", 0);
        // Under MS/TP the Ethernet panel is checked and its octet gives text 858; the next row
        // shows it unchecked under IP.
        row("5 MS/TP Ethernet panel checked", 5, "CB_BACnet_Slave_Type=1;E_Ethernet_IP1=300", 858);
        row("5 IP Ethernet panel hidden, unchecked", 5, "E_Ethernet_IP1=300", 0);
    }

    // Check_Current_Row fetches the current row's three columns and runs Check_Settings. A QVERIFY
    // that fails inside it returns only from the helper, but the row is still recorded as failed.
    void checks() { pargen_panel_test::Check_Current_Row(); }
};

// The form is a widget, so the QApplication that QTEST_MAIN builds when widgets are included must
// exist before any slot runs.
QTEST_MAIN(TestParGenChecksBACnet)
#include "tst_pargen_checks_bacnet.moc"
