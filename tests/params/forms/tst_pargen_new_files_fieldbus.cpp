// What a new configuration of each Modbus, BACnet and CAN-family edition
// writes.
#include "params/forms/pargen_form_fixture.h"

// Same scheme as the Ethernet editions: one row per fieldbus edition, checked by check_new_file
// with that row's edition, element list and version.
class TestParGenNewFilesFieldbus : public QObject, public ParGen_Form_Fixture {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { start(); }
    void cleanup() { finish(); }

    // Every expected list is eth_conn, the IO-Link line, the protocol elements and tail, in that
    // order. Editions 4, 2 and 3 leave out the ethernet() group.
    void newFileElements_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("elements");
        QTest::addColumn<QString>("version");
        // One row per edition; the panels of further protocols add their rows.
        auto io = [](int e) { return QStringList{QString("IOLink_SelectDevice=QB412%1-A1-4A").arg(10 + e)}; };
        // io(e) builds the device line "QB412" followed by 10 + e, so io(0) gives QB41210-A1-4A
        // and io(15) gives QB41225-A1-4A. list splits one semicolon-joined string, so "A=1;B=2"
        // gives two elements. Adjacent string literals are joined before the split, which lets a
        // name such as MODBUS_SLAVE_READ_INPUT_REGISTER be broken across source lines; only ';'
        // separates elements.
        auto list = [](const char *elements) { return QString::fromLatin1(elements).split(';'); };
        // Modbus master defaults: serial 0, baud rate index 7, parity and stop bits 0, timeout
        // 1000, cyclic 100.
        QTest::newRow("0") << 0
                           << eth_conn() + io(0) + ethernet()
                                      + list("ModbusM_SERIAL=0;ModbusM_BAUDRATE=7;ModbusM_PARITY=0;ModbusM_STOPBITS=0;"
                                             "ModbusM_TIMEOUT=1000;ModbusM_CYCLIC=100")
                                      + tail()
                           << "1.000";
        // The Modbus slave row is the only one here that expects version 1.104.
        QTest::newRow("1") << 1
                           << eth_conn() + io(1) + ethernet()
                                      + list("MODBUS_SLAVE_SERIAL=0;MODBUS_SLAVE_BAUDRATE=7;MODBUS_SLAVE_PARITY=0;"
                                             "MODBUS_SLAVE_STOPBITS=0;MODBUS_SLAVE_IDDEVICE=10;MODBUS_SLAVE_READ_INPUT_"
                                             "REGISTER=1;MODBUS_SLAVE_READ_END_LINE_RES=1")
                                      + tail()
                           << "1.104";
        // The Modbus TCP master and slave rows use address() with last octet 5 and no ethernet()
        // group. The slave adds port 502 and expects version 1.017.
        QTest::newRow("2") << 2
                           << eth_conn() + io(2) + address("Modbus_TCP_Master", {"192", "168", "0", "5"})
                                      + list("Modbus_TCP_Master_TimeOut=1000;Modbus_TCP_Master_Cyclic=100") + tail()
                           << "1.000";
        QTest::newRow("3") << 3
                           << eth_conn() + io(3) + address("Modbus_TCP_Slave", {"192", "168", "0", "5"})
                                      + list("Modbus_TCP_Slave_Port=502;Modbus_TCP_Slave_Read_Input_Register=0")
                                      + tail()
                           << "1.017";
        // The BACnet master writes its own IP, mask and gateway octets one by one as plain
        // elements, not through address(), and has no ethernet() group. Port 47808 and poll
        // timeout 2000 sit among the serial settings.
        QTest::newRow("4")
                << 4
                << eth_conn() + io(4)
                           + list("BACnet_Master_Type=0;BACnet_Master_IP1=192;BACnet_Master_IP2=168;BACnet_Master_IP3="
                                  "0;BACnet_Master_IP4=10;BACnet_Master_SM1=255;BACnet_Master_SM2=255;BACnet_Master_"
                                  "SM3=255;BACnet_Master_SM4=0;BACnet_Master_EN_GAT=0;BACnet_Master_GAT1=192;BACnet_"
                                  "Master_GAT2=168;BACnet_Master_GAT3=0;BACnet_Master_GAT4=1;BACnet_Master_Port=47808;"
                                  "BACnet_Master_IP_Device_Name=devicename1;BACnet_Master_Dev_Instance=0;BACnet_Master_"
                                  "TimeOut_Polling=2000;BACnet_Master_Ser_Baud=0;BACnet_Master_Ser_Par=0;BACnet_Master_"
                                  "Ser_Device_Name=devicename1;BACnet_Master_Ser_MAC_Address=0;BACnet_Master_Ser_Max_"
                                  "Master=1;BACnet_Master_Ser_Max_Info_Frames=1;BACnet_Master_Ser_Dev_Instance=0")
                           + tail()
                << "1.000";
        // BACnet_Type is written before the address() group and the remaining BACnet elements
        // after it, so the element order around the address differs from the Modbus TCP rows.
        QTest::newRow("5")
                << 5
                << eth_conn() + io(5) + ethernet() + list("BACnet_Type=0") + address("BACnet", {"192", "168", "0", "5"})
                           + list("BACnet_PORT=47808;BACnet_NAME_STA=devicename1;BACnet_DEV_IDE=1;BACnet_Ser_Baudrate="
                                  "3;BACnet_Ser_Parity=0;BACnet_Ser_ID=0;BACnet_Ser_NAME_STA=devicename1;BACnet_Ser_"
                                  "Max_Master=1;BACnet_Ser_Max_Info_Frames=1;BACnet_Ser_DEV_IDE=1;BACnet_Ser_Network=1;"
                                  "BACnet_Desc_Chars_Limit=0;BACnet_EN_BBMD=0;BACnet_EN_FDR=0")
                           + tail()
                << "1.101";
        // CAN writes a single element, CAN_BAUDRATE=9, and expects version 1.004.
        QTest::newRow("6") << 6 << eth_conn() + io(6) + ethernet() + list("CAN_BAUDRATE=9") + tail() << "1.004";
        // CANopen writes an SDO timeout of 10000 and expects version 1.008.
        QTest::newRow("7") << 7
                           << eth_conn() + io(7) + ethernet()
                                      + list("CANopen_IDDev=1;CANopen_BAUDRATE=5;CANopen_Set_Operational=0;CANopen_"
                                             "Network_Start=0;CANopen_Delay=0;CANopen_SDO_TimeOut=10000")
                                      + tail()
                           << "1.008";
        QTest::newRow("8") << 8 << eth_conn() + io(8) + ethernet() + list("DNETM_ID_DEV=0;DNETM_BAUDRATE=2") + tail()
                           << "1.000";
        // The DeviceNet slave writes device id 10 and 455 as both byte counts.
        QTest::newRow("9") << 9
                           << eth_conn() + io(9) + ethernet()
                                      + list("DNETS_ID_DEV=10;DNETS_BAUDRATE=2;DNETS_NB_IN=455;DNETS_NB_OUT=455")
                                      + tail()
                           << "1.001";
        // The J1939 and NMEA 2000 rows share baud rate 6, timeout 0 and peer-to-peer 0. Only J1939
        // adds a device id.
        QTest::newRow("12") << 12
                            << eth_conn() + io(12) + ethernet()
                                       + list("J1939_BAUDRATE=6;J1939_TIMEOUT=0;J1939_PEER_TO_PEER=0;J1939_Device_ID=0")
                                       + tail()
                            << "1.001";
        QTest::newRow("15") << 15
                            << eth_conn() + io(15) + ethernet()
                                       + list("NMEA2000_BAUDRATE=6;NMEA2000_TIMEOUT=0;NMEA2000_PEER_TO_PEER=0") + tail()
                            << "1.000";
    }

    // As in the Ethernet set, the fetched columns go straight to check_new_file.
    void newFileElements()
    {
        QFETCH(int, edition);
        QFETCH(QStringList, elements);
        QFETCH(QString, version);
        check_new_file(edition, elements, version);
    }
};

QTEST_MAIN(TestParGenNewFilesFieldbus)
#include "tst_pargen_new_files_fieldbus.moc"
