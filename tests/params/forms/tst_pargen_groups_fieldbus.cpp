// What a new configuration of each Modbus, BACnet, CAN-family and serial
// edition writes: its group, the group's place in the document and the
// element count, written again alike when read back.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "params/forms/TFParGen.h"
#include "params/forms/pargen_panel.h"
#include "params/pargen_check_fieldbus.h"
#include "params/pargen_document.h"
#include "params/forms/pargen_panel_fixture.h"
#include "support/test_env.h"
#include "support/test_files.h"

using namespace pargen_panel_test;

// Each row of newFile_data makes one Fixture for its edition. newFile checks the elements the new
// configuration holds and that two OKs in a row write the same bytes.
class TestParGenGroupsFieldbus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    // Device_Type is put back to 16 after each row, whatever edition that row used.
    void cleanup() { Device_Type = 16; }
    // A new configuration's group, its place in the document and the element
    // count of the edition; reading the file back and pressing OK again
    // writes the same bytes.
    void newFile_data();
    void newFile();
};

void TestParGenGroupsFieldbus::newFile_data()
{
    // Columns: the edition, the prefix that picks out the group's elements, the group as
    // name=value pairs joined by ';', the element ahead of the group, and the total element count.
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("previous"); // element just ahead of the group
    QTest::addColumn<int>("count");

    QTest::newRow("0 Modbus master")
            << 0 << "ModbusM_"
            << "ModbusM_SERIAL=0;ModbusM_BAUDRATE=7;ModbusM_PARITY=0;ModbusM_STOPBITS=0;ModbusM_TIMEOUT=1000;"
               "ModbusM_CYCLIC=100"
            << "Ethernet_UDP_Port" << 43;
    QTest::newRow("1 Modbus slave")
            << 1 << "MODBUS_SLAVE_"
            << "MODBUS_SLAVE_SERIAL=0;MODBUS_SLAVE_BAUDRATE=7;MODBUS_SLAVE_PARITY=0;MODBUS_SLAVE_STOPBITS=0;"
               "MODBUS_SLAVE_IDDEVICE=10;MODBUS_SLAVE_READ_INPUT_REGISTER=1;MODBUS_SLAVE_READ_END_LINE_RES=1"
            << "Ethernet_UDP_Port" << 44;
    QTest::newRow("2 Modbus TCP master")
            << 2 << "Modbus_TCP_Master_"
            << "Modbus_TCP_Master_IP1=192;Modbus_TCP_Master_IP2=168;Modbus_TCP_Master_IP3=0;Modbus_TCP_Master_IP4=5;"
               "Modbus_TCP_Master_SM1=255;Modbus_TCP_Master_SM2=255;Modbus_TCP_Master_SM3=255;Modbus_TCP_Master_SM4=0;"
               "Modbus_TCP_Master_GAT1=192;Modbus_TCP_Master_GAT2=168;Modbus_TCP_Master_GAT3=0;Modbus_TCP_Master_GAT4="
               "1;"
               "Modbus_TCP_Master_EN_GAT=0;Modbus_TCP_Master_TimeOut=1000;Modbus_TCP_Master_Cyclic=100"
            << "IOLink_SelectDevice" << 32;
    QTest::newRow("3 Modbus TCP slave")
            << 3 << "Modbus_TCP_Slave_"
            << "Modbus_TCP_Slave_IP1=192;Modbus_TCP_Slave_IP2=168;Modbus_TCP_Slave_IP3=0;Modbus_TCP_Slave_IP4=5;"
               "Modbus_TCP_Slave_SM1=255;Modbus_TCP_Slave_SM2=255;Modbus_TCP_Slave_SM3=255;Modbus_TCP_Slave_SM4=0;"
               "Modbus_TCP_Slave_GAT1=192;Modbus_TCP_Slave_GAT2=168;Modbus_TCP_Slave_GAT3=0;Modbus_TCP_Slave_GAT4=1;"
               "Modbus_TCP_Slave_EN_GAT=0;Modbus_TCP_Slave_Port=502;Modbus_TCP_Slave_Read_Input_Register=0"
            << "IOLink_SelectDevice" << 32;
    QTest::newRow("4 BACnet master")
            << 4 << "BACnet_Master_"
            << "BACnet_Master_Type=0;BACnet_Master_IP1=192;BACnet_Master_IP2=168;BACnet_Master_IP3=0;BACnet_Master_IP4="
               "10;"
               "BACnet_Master_SM1=255;BACnet_Master_SM2=255;BACnet_Master_SM3=255;BACnet_Master_SM4=0;"
               "BACnet_Master_EN_GAT=0;BACnet_Master_GAT1=192;BACnet_Master_GAT2=168;BACnet_Master_GAT3=0;"
               "BACnet_Master_GAT4=1;BACnet_Master_Port=47808;BACnet_Master_IP_Device_Name=devicename1;"
               "BACnet_Master_Dev_Instance=0;BACnet_Master_TimeOut_Polling=2000;BACnet_Master_Ser_Baud=0;"
               "BACnet_Master_Ser_Par=0;BACnet_Master_Ser_Device_Name=devicename1;BACnet_Master_Ser_MAC_Address=0;"
               "BACnet_Master_Ser_Max_Master=1;BACnet_Master_Ser_Max_Info_Frames=1;BACnet_Master_Ser_Dev_Instance=0"
            << "IOLink_SelectDevice" << 42;
    QTest::newRow("5 BACnet slave")
            << 5 << "BACnet_"
            << "BACnet_Type=0;BACnet_IP1=192;BACnet_IP2=168;BACnet_IP3=0;BACnet_IP4=5;BACnet_SM1=255;BACnet_SM2=255;"
               "BACnet_SM3=255;BACnet_SM4=0;BACnet_GAT1=192;BACnet_GAT2=168;BACnet_GAT3=0;BACnet_GAT4=1;"
               "BACnet_EN_GAT=0;BACnet_PORT=47808;BACnet_NAME_STA=devicename1;BACnet_DEV_IDE=1;"
               "BACnet_Ser_Baudrate=3;BACnet_Ser_Parity=0;BACnet_Ser_ID=0;BACnet_Ser_NAME_STA=devicename1;"
               "BACnet_Ser_Max_Master=1;BACnet_Ser_Max_Info_Frames=1;BACnet_Ser_DEV_IDE=1;BACnet_Ser_Network=1;"
               "BACnet_Desc_Chars_Limit=0;BACnet_EN_BBMD=0;BACnet_EN_FDR=0"
            << "Ethernet_UDP_Port" << 65;
    // The CAN group has a single element, so the prefix is that element's full name.
    QTest::newRow("6 CAN") << 6 << "CAN_BAUDRATE"
                           << "CAN_BAUDRATE=9"
                           << "Ethernet_UDP_Port" << 38;
    QTest::newRow("7 CANopen")
            << 7 << "CANopen_"
            << "CANopen_IDDev=1;CANopen_BAUDRATE=5;CANopen_Set_Operational=0;CANopen_Network_Start=0;CANopen_Delay=0;"
               "CANopen_SDO_TimeOut=10000"
            << "Ethernet_UDP_Port" << 43;
    QTest::newRow("8 DeviceNet master") << 8 << "DNETM_"
                                        << "DNETM_ID_DEV=0;DNETM_BAUDRATE=2"
                                        << "Ethernet_UDP_Port" << 39;
    QTest::newRow("9 DeviceNet slave") << 9 << "DNETS_"
                                       << "DNETS_ID_DEV=10;DNETS_BAUDRATE=2;DNETS_NB_IN=455;DNETS_NB_OUT=455"
                                       << "Ethernet_UDP_Port" << 41;
    QTest::newRow("12 J1939") << 12 << "J1939_"
                              << "J1939_BAUDRATE=6;J1939_TIMEOUT=0;J1939_PEER_TO_PEER=0;J1939_Device_ID=0"
                              << "Ethernet_UDP_Port" << 41;
    // Empty group and empty previous: joined must give an empty text, and the position check is
    // skipped, leaving only the count of 37 and the round trip.
    QTest::newRow("14 NMEA 0183") << 14 << "RS485"
                                  << ""
                                  << "" << 37;
    QTest::newRow("15 NMEA 2000") << 15 << "NMEA2000_"
                                  << "NMEA2000_BAUDRATE=6;NMEA2000_TIMEOUT=0;NMEA2000_PEER_TO_PEER=0"
                                  << "Ethernet_UDP_Port" << 40;
}

void TestParGenGroupsFieldbus::newFile()
{
    QFETCH(int, edition);
    QFETCH(QString, prefix);
    QFETCH(QString, group);
    QFETCH(QString, previous);
    QFETCH(int, count);

    // The fixture is made for the row's edition, and show loads its configuration.
    Fixture fx(edition);
    fx.show();
    // The elements of the configuration as shown, in document order; the count must match the row.
    const ParGen_Elements els = fx.elements();
    QCOMPARE(els.size(), count);
    // BACnet_ also prefixes the master's group, which edition 5 does not write.
    QCOMPARE(joined(els, prefix, prefix == QLatin1String("BACnet_") ? QStringLiteral("BACnet_Master_") : QString()),
             group);
    if (!previous.isEmpty()) {
        // Finds the first element that carries the prefix; at stays -1 if there is none.
        int at = -1;
        for (int i = 0; i < els.size(); ++i)
            if (els.at(i).name.startsWith(prefix)) {
                at = i;
                break;
            }
        // at > 0 fails both when no element has the prefix and when the group comes first, so the
        // group always has an element ahead of it.
        QVERIFY(at > 0);
        QCOMPARE(els.at(at - 1).name, previous);
    }

    MessageRecorder messages;
    // Btn_OKClick is called directly. The recorder must stay empty, so a new configuration passes
    // every check of its edition.
    fx.form->Btn_OKClick();
    QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('|')));
    const QByteArray first = Read_Test_File(ParGen_File);
    QVERIFY(!first.isEmpty());

    // The form lives for the whole run: opened again it reads the file.
    fx.show();
    fx.form->Btn_OKClick();
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(Read_Test_File(ParGen_File), first);
}

QTEST_MAIN(TestParGenGroupsFieldbus)
#include "tst_pargen_groups_fieldbus.moc"
