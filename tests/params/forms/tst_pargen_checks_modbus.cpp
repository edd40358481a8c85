// The checks of the Modbus panels of the parameters form.
#include "params/forms/pargen_panel_fixture.h"

// The Modbus rows go through Check_Settings like the other panel tables.
class TestParGenChecksModbus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    // Restores the edition the Fixture left behind.
    void cleanup() { Device_Type = 16; }

    // Every check: (edition, settings, expected text id; 0 = passes).
    void checks_data()
    {
        pargen_panel_test::Check_Columns();
        const auto row = pargen_panel_test::Check_Row;
        // Modbus RTU master (0).
        row("0 defaults pass", 0, "", 0);
        // Two stop bits are refused only with parity at index 1 or 2; index 0 passes.
        row("0 two stop bits with NONE", 0, "CB_ModbusMaster_StopBits=1", 0);
        row("0 two stop bits with ODD", 0, "CB_ModbusMaster_StopBits=1;CB_ModbusMaster_Parity=1", 876);
        row("0 two stop bits with EVEN", 0, "CB_ModbusMaster_StopBits=1;CB_ModbusMaster_Parity=2", 876);
        row("0 one stop bit with EVEN", 0, "CB_ModbusMaster_Parity=2", 0);
        // The stop-bit text comes first even with a bad time-out, so stop bits are checked ahead
        // of the time-out.
        row("0 stop bits ahead of time-out", 0,
            "CB_ModbusMaster_StopBits=1;CB_ModbusMaster_Parity=1;E_ModbusMaster_TimeOut=x", 876);
        // 100000 is the largest time-out that passes; an empty field is refused like 100001.
        row("0 time-out 100000", 0, "E_ModbusMaster_TimeOut=100000", 0);
        row("0 time-out 100001", 0, "E_ModbusMaster_TimeOut=100001", 877);
        row("0 time-out empty", 0, "E_ModbusMaster_TimeOut=", 877);
        row("0 cyclic 10000", 0, "E_ModbusMaster_CyclicDelay=10000", 0);
        row("0 cyclic 10001", 0, "E_ModbusMaster_CyclicDelay=10001", 878);
        // A value starting with "$" passes the cyclic-delay check.
        row("0 cyclic hex $10", 0, "E_ModbusMaster_CyclicDelay=$10", 0);
        // Modbus RTU slave (1).
        row("1 two stop bits with ODD", 1, "CB_ModbusSlave_StopBits=1;CB_ModbusSlave_Parity=1", 879);
        // Slave IDs pass from 1 to 247; 0, 248 and an empty field are refused.
        row("1 ID 0", 1, "E_ModbusSlave_IDDevice=0", 880);
        row("1 ID 248", 1, "E_ModbusSlave_IDDevice=248", 880);
        row("1 ID 1", 1, "E_ModbusSlave_IDDevice=1", 0);
        row("1 ID 247", 1, "E_ModbusSlave_IDDevice=247", 0);
        row("1 ID empty", 1, "E_ModbusSlave_IDDevice=", 880);
        // Modbus TCP master (2).
        row("2 IP1 256", 2, "E_ModbusTCPMaster_IP1=256", 881);
        row("2 IP4 -1", 2, "E_ModbusTCPMaster_IP4=-1", 884);
        row("2 SM4 letters", 2, "E_ModbusTCPMaster_SM4=ab", 888);
        row("2 SM2 empty", 2, "E_ModbusTCPMaster_SM2=", 886);
        row("2 gateway 300 unticked", 2, "E_ModbusTCPMaster_GAT3=300", 0);
        row("2 gateway 300 ticked", 2, "CB_ModbusTCPMaster_En_GAT=1;E_ModbusTCPMaster_GAT3=300", 891);
        row("2 time-out 100001", 2, "E_ModbusTCPMaster_TimeOut=100001", 893);
        row("2 cyclic 10001", 2, "E_ModbusTCPMaster_CyclicDelay=10001", 894);
        // DHCP on the cable does not skip the IP octet checks.
        row("2 DHCP does not skip octets", 2, "CB_EthConn_En_DHCP_Cable=1;E_ModbusTCPMaster_IP2=999", 882);
        // Modbus TCP slave (3).
        row("3 SM4 256", 3, "E_ModbusTCPSlave_SM4=256", 902);
        row("3 gateway 1 ticked", 3, "CB_ModbusTCPSlave_En_GAT=1;E_ModbusTCPSlave_GAT1=x", 903);
        // The slave port is refused at 10000 and 65536; 0, 10001 and 65535 pass.
        row("3 port 10000", 3, "E_ModbusTCPSlave_Port=10000", 907);
        row("3 port 65536", 3, "E_ModbusTCPSlave_Port=65536", 907);
        row("3 port 0", 3, "E_ModbusTCPSlave_Port=0", 0);
        row("3 port 10001", 3, "E_ModbusTCPSlave_Port=10001", 0);
        row("3 port 65535", 3, "E_ModbusTCPSlave_Port=65535", 0);
    }

    // Each row is run through Check_Current_Row.
    void checks() { pargen_panel_test::Check_Current_Row(); }
};

QTEST_MAIN(TestParGenChecksModbus)
#include "tst_pargen_checks_modbus.moc"
