// The checks of the CAN-family panels of the parameters form.
#include "params/forms/pargen_panel_fixture.h"

// The CAN-family rows use the same Check_Settings path as the other panel tables: text id or 0,
// with the file unchanged on a refusal.
class TestParGenChecksCan : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    // The Fixture leaves Device_Type at the row's edition, so each row ends by restoring 16.
    void cleanup() { Device_Type = 16; }

    // Every check: (edition, settings, expected text id; 0 = passes).
    void checks_data()
    {
        pargen_panel_test::Check_Columns();
        const auto row = pargen_panel_test::Check_Row;
        // CAN family.
        row("6 CAN nothing to check", 6, "CB_CAN_Baudrate=0", 0);
        row("7 ID 0", 7, "E_CANopen_IDDevice=0", 947);
        row("7 ID 128", 7, "E_CANopen_IDDevice=128", 947);
        row("7 ID 127", 7, "E_CANopen_IDDevice=127", 0);
        // The network-start delay is checked only once CB_CANopen_NetOpe is ticked. Then 300 and
        // "abc" are refused, and 255 passes.
        row("7 delay 300 without network start", 7, "E_CANopen_NetOpe_Delay=300", 0);
        row("7 delay abc without network start", 7, "E_CANopen_NetOpe_Delay=abc", 0);
        row("7 delay 300 with network start", 7, "CB_CANopen_NetOpe=1;E_CANopen_NetOpe_Delay=300", 948);
        row("7 delay abc with network start", 7, "CB_CANopen_NetOpe=1;E_CANopen_NetOpe_Delay=abc", 948);
        row("7 delay 255 with network start", 7, "CB_CANopen_NetOpe=1;E_CANopen_NetOpe_Delay=255", 0);
        row("7 SDO time-out 100001", 7, "E_CANopen_SDO_Timeout=100001", 949);
        row("8 ID 63", 8, "E_DeviceNet_Master_IDDevice=63", 0);
        row("8 ID 64", 8, "E_DeviceNet_Master_IDDevice=64", 950);
        // Edition 9 accepts ID 0 and refuses 64, while edition 7 refuses ID 0.
        row("9 ID 64", 9, "E_DeviceNet_Slave_IDDevice=64", 951);
        row("9 ID 0", 9, "E_DeviceNet_Slave_IDDevice=0", 0);
        row("9 bytes in 456", 9, "E_DeviceNet_Slave_NumByteIn=456", 952);
        row("9 bytes out 456", 9, "E_DeviceNet_Slave_NumByteOut=456", 953);
        // Byte counts of 0 pass in both directions; 456 is refused, with a separate text for each
        // direction.
        row("9 bytes 0", 9, "E_DeviceNet_Slave_NumByteIn=0;E_DeviceNet_Slave_NumByteOut=0", 0);
        row("12 time-out 100000", 12, "E_J1939_TimeOut=100000", 0);
        row("12 time-out 100001", 12, "E_J1939_TimeOut=100001", 970);
        row("12 ID 255", 12, "E_J1939_ID_Device=255", 0);
        row("12 ID 256", 12, "E_J1939_ID_Device=256", 971);
        row("15 time-out 100001", 15, "E_NMEA2000_TimeOut=100001", 999);
        // An empty time-out gives the same text as 100001.
        row("15 time-out empty", 15, "E_NMEA2000_TimeOut=", 999);
    }

    // Each row is run through pargen_panel_test::Check_Current_Row.
    void checks() { pargen_panel_test::Check_Current_Row(); }
};

QTEST_MAIN(TestParGenChecksCan)
#include "tst_pargen_checks_can.moc"
