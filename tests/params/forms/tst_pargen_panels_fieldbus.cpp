// Modbus, BACnet, CAN-family and serial panels of the parameters form:
// their elements, checks, loading and re-layouts, driven through the widgets.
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
#include "support/test_env.h"

namespace {

QByteArray read_all(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write_file(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A form of one edition over a fresh configuration folder.
struct Fixture {
    TempProgramDir dir;
    std::unique_ptr<TFParGen> form;

    explicit Fixture(int edition)
    {
        Device_Type = edition;
        Project_Path = dir.path();
        ParGen_File = dir.path() + QStringLiteral("/ParGen.xml");
        form = std::make_unique<TFParGen>();
    }
    // Opens the form on the file (or the new-file values when there is none).
    void show() { form->FormShow(); }

    template <class T> T *w(const QString &name) const
    {
        T *x = form->findChild<T *>(name);
        if (!x)
            qWarning("no widget %s", qPrintable(name));
        return x;
    }
    // Sets a control by its kind: edit text, combo index, check box "1"/"0".
    void set(const QString &name, const QString &value) const
    {
        if (auto *e = form->findChild<QLineEdit *>(name))
            e->setText(value);
        else if (auto *c = form->findChild<QComboBox *>(name))
            c->setCurrentIndex(value.toInt());
        else if (auto *b = form->findChild<QCheckBox *>(name)) {
            b->setChecked(value == QLatin1String("1"));
            form->On_Click(b);
        } else
            qFatal("no control %s", qPrintable(name));
    }
    // "Name=value;Name=value".
    void set_all(const QString &settings) const
    {
        for (const QString &pair : settings.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            set(pair.left(eq), pair.mid(eq + 1));
        }
    }
    ParGen_Elements elements() const { return form->Elements(); }
};

QString joined(const ParGen_Elements &els, const QString &prefix_a, const QString &prefix_b = QString())
{
    QStringList out;
    for (const ParGen_Element &e : els)
        if (e.name.startsWith(prefix_a) && (prefix_b.isEmpty() || !e.name.startsWith(prefix_b)))
            out << e.name + QLatin1Char('=') + e.value;
    return out.join(QLatin1Char(';'));
}

} // namespace

class TestParGenPanelsFieldbus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void cleanup() { Device_Type = 16; }

    // A new configuration's group, its place in the document and the element
    // count of the edition; reading the file back and pressing OK again
    // writes the same bytes.
    void newFile_data();
    void newFile();

    // Every check: (edition, settings, expected text id; 0 = passes).
    void checks_data();
    void checks();

    void loadDefaultsAndEncodings_data();
    void loadDefaultsAndEncodings();

    void bacnetMasterLayout();
    void bacnetSlaveLayoutAndEthernetPanel();
    void bacnetFileTypeSelectsRows();
    void bacnetNameEditsLowerCaseTypedLetters();
    void modbusTcpDisabledUnderCableDhcp();
    void modbusTcpSlaveInHub();
    void rs485PanelWritesNothing();
    void panelCaptionsAndHeights();
};

void TestParGenPanelsFieldbus::newFile_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("previous"); // element just ahead of the group
    QTest::addColumn<int>("count");

    QTest::newRow("0 Modbus master") << 0 << "ModbusM_"
        << "ModbusM_SERIAL=0;ModbusM_BAUDRATE=7;ModbusM_PARITY=0;ModbusM_STOPBITS=0;ModbusM_TIMEOUT=1000;"
           "ModbusM_CYCLIC=100"
        << "Ethernet_UDP_Port" << 43;
    QTest::newRow("1 Modbus slave") << 1 << "MODBUS_SLAVE_"
        << "MODBUS_SLAVE_SERIAL=0;MODBUS_SLAVE_BAUDRATE=7;MODBUS_SLAVE_PARITY=0;MODBUS_SLAVE_STOPBITS=0;"
           "MODBUS_SLAVE_IDDEVICE=10;MODBUS_SLAVE_READ_INPUT_REGISTER=1;MODBUS_SLAVE_READ_END_LINE_RES=1"
        << "Ethernet_UDP_Port" << 44;
    QTest::newRow("2 Modbus TCP master") << 2 << "Modbus_TCP_Master_"
        << "Modbus_TCP_Master_IP1=192;Modbus_TCP_Master_IP2=168;Modbus_TCP_Master_IP3=0;Modbus_TCP_Master_IP4=5;"
           "Modbus_TCP_Master_SM1=255;Modbus_TCP_Master_SM2=255;Modbus_TCP_Master_SM3=255;Modbus_TCP_Master_SM4=0;"
           "Modbus_TCP_Master_GAT1=192;Modbus_TCP_Master_GAT2=168;Modbus_TCP_Master_GAT3=0;Modbus_TCP_Master_GAT4=1;"
           "Modbus_TCP_Master_EN_GAT=0;Modbus_TCP_Master_TimeOut=1000;Modbus_TCP_Master_Cyclic=100"
        << "IOLink_SelectDevice" << 32;
    QTest::newRow("3 Modbus TCP slave") << 3 << "Modbus_TCP_Slave_"
        << "Modbus_TCP_Slave_IP1=192;Modbus_TCP_Slave_IP2=168;Modbus_TCP_Slave_IP3=0;Modbus_TCP_Slave_IP4=5;"
           "Modbus_TCP_Slave_SM1=255;Modbus_TCP_Slave_SM2=255;Modbus_TCP_Slave_SM3=255;Modbus_TCP_Slave_SM4=0;"
           "Modbus_TCP_Slave_GAT1=192;Modbus_TCP_Slave_GAT2=168;Modbus_TCP_Slave_GAT3=0;Modbus_TCP_Slave_GAT4=1;"
           "Modbus_TCP_Slave_EN_GAT=0;Modbus_TCP_Slave_Port=502;Modbus_TCP_Slave_Read_Input_Register=0"
        << "IOLink_SelectDevice" << 32;
    QTest::newRow("4 BACnet master") << 4 << "BACnet_Master_"
        << "BACnet_Master_Type=0;BACnet_Master_IP1=192;BACnet_Master_IP2=168;BACnet_Master_IP3=0;BACnet_Master_IP4=10;"
           "BACnet_Master_SM1=255;BACnet_Master_SM2=255;BACnet_Master_SM3=255;BACnet_Master_SM4=0;"
           "BACnet_Master_EN_GAT=0;BACnet_Master_GAT1=192;BACnet_Master_GAT2=168;BACnet_Master_GAT3=0;"
           "BACnet_Master_GAT4=1;BACnet_Master_Port=47808;BACnet_Master_IP_Device_Name=devicename1;"
           "BACnet_Master_Dev_Instance=0;BACnet_Master_TimeOut_Polling=2000;BACnet_Master_Ser_Baud=0;"
           "BACnet_Master_Ser_Par=0;BACnet_Master_Ser_Device_Name=devicename1;BACnet_Master_Ser_MAC_Address=0;"
           "BACnet_Master_Ser_Max_Master=1;BACnet_Master_Ser_Max_Info_Frames=1;BACnet_Master_Ser_Dev_Instance=0"
        << "IOLink_SelectDevice" << 42;
    QTest::newRow("5 BACnet slave") << 5 << "BACnet_"
        << "BACnet_Type=0;BACnet_IP1=192;BACnet_IP2=168;BACnet_IP3=0;BACnet_IP4=5;BACnet_SM1=255;BACnet_SM2=255;"
           "BACnet_SM3=255;BACnet_SM4=0;BACnet_GAT1=192;BACnet_GAT2=168;BACnet_GAT3=0;BACnet_GAT4=1;"
           "BACnet_EN_GAT=0;BACnet_PORT=47808;BACnet_NAME_STA=devicename1;BACnet_DEV_IDE=1;"
           "BACnet_Ser_Baudrate=3;BACnet_Ser_Parity=0;BACnet_Ser_ID=0;BACnet_Ser_NAME_STA=devicename1;"
           "BACnet_Ser_Max_Master=1;BACnet_Ser_Max_Info_Frames=1;BACnet_Ser_DEV_IDE=1;BACnet_Ser_Network=1;"
           "BACnet_Desc_Chars_Limit=0;BACnet_EN_BBMD=0;BACnet_EN_FDR=0"
        << "Ethernet_UDP_Port" << 65;
    QTest::newRow("6 CAN") << 6 << "CAN_BAUDRATE" << "CAN_BAUDRATE=9" << "Ethernet_UDP_Port" << 38;
    QTest::newRow("7 CANopen") << 7 << "CANopen_"
        << "CANopen_IDDev=1;CANopen_BAUDRATE=5;CANopen_Set_Operational=0;CANopen_Network_Start=0;CANopen_Delay=0;"
           "CANopen_SDO_TimeOut=10000"
        << "Ethernet_UDP_Port" << 43;
    QTest::newRow("8 DeviceNet master") << 8 << "DNETM_" << "DNETM_ID_DEV=0;DNETM_BAUDRATE=2" << "Ethernet_UDP_Port"
                                        << 39;
    QTest::newRow("9 DeviceNet slave") << 9 << "DNETS_"
        << "DNETS_ID_DEV=10;DNETS_BAUDRATE=2;DNETS_NB_IN=455;DNETS_NB_OUT=455" << "Ethernet_UDP_Port" << 41;
    QTest::newRow("12 J1939") << 12 << "J1939_"
        << "J1939_BAUDRATE=6;J1939_TIMEOUT=0;J1939_PEER_TO_PEER=0;J1939_Device_ID=0" << "Ethernet_UDP_Port" << 41;
    QTest::newRow("14 NMEA 0183") << 14 << "RS485" << "" << "" << 37;
    QTest::newRow("15 NMEA 2000") << 15 << "NMEA2000_"
        << "NMEA2000_BAUDRATE=6;NMEA2000_TIMEOUT=0;NMEA2000_PEER_TO_PEER=0" << "Ethernet_UDP_Port" << 40;
}

void TestParGenPanelsFieldbus::newFile()
{
    QFETCH(int, edition);
    QFETCH(QString, prefix);
    QFETCH(QString, group);
    QFETCH(QString, previous);
    QFETCH(int, count);

    Fixture fx(edition);
    fx.show();
    const ParGen_Elements els = fx.elements();
    QCOMPARE(els.size(), count);
    // BACnet_ also prefixes the master's group, which edition 5 does not write.
    QCOMPARE(joined(els, prefix, prefix == QLatin1String("BACnet_") ? QStringLiteral("BACnet_Master_") : QString()), group);
    if (!previous.isEmpty()) {
        int at = -1;
        for (int i = 0; i < els.size(); ++i)
            if (els.at(i).name.startsWith(prefix)) {
                at = i;
                break;
            }
        QVERIFY(at > 0);
        QCOMPARE(els.at(at - 1).name, previous);
    }

    MessageRecorder messages;
    fx.form->Btn_OKClick();
    QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('|')));
    const QByteArray first = read_all(ParGen_File);
    QVERIFY(!first.isEmpty());

    // The form lives for the whole run: opened again it reads the file.
    fx.show();
    fx.form->Btn_OKClick();
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(read_all(ParGen_File), first);
}

void TestParGenPanelsFieldbus::checks_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("id");

    auto row = [](const char *name, int edition, const char *settings, int id) {
        QTest::newRow(name) << edition << QString::fromLatin1(settings) << id;
    };
    // Modbus RTU master (0).
    row("0 defaults pass", 0, "", 0);
    row("0 two stop bits with NONE", 0, "CB_ModbusMaster_StopBits=1", 0);
    row("0 two stop bits with ODD", 0, "CB_ModbusMaster_StopBits=1;CB_ModbusMaster_Parity=1", 876);
    row("0 two stop bits with EVEN", 0, "CB_ModbusMaster_StopBits=1;CB_ModbusMaster_Parity=2", 876);
    row("0 one stop bit with EVEN", 0, "CB_ModbusMaster_Parity=2", 0);
    row("0 stop bits ahead of time-out", 0, "CB_ModbusMaster_StopBits=1;CB_ModbusMaster_Parity=1;E_ModbusMaster_TimeOut=x", 876);
    row("0 time-out 100000", 0, "E_ModbusMaster_TimeOut=100000", 0);
    row("0 time-out 100001", 0, "E_ModbusMaster_TimeOut=100001", 877);
    row("0 time-out empty", 0, "E_ModbusMaster_TimeOut=", 877);
    row("0 cyclic 10000", 0, "E_ModbusMaster_CyclicDelay=10000", 0);
    row("0 cyclic 10001", 0, "E_ModbusMaster_CyclicDelay=10001", 878);
    row("0 cyclic hex $10", 0, "E_ModbusMaster_CyclicDelay=$10", 0);
    // Modbus RTU slave (1).
    row("1 two stop bits with ODD", 1, "CB_ModbusSlave_StopBits=1;CB_ModbusSlave_Parity=1", 879);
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
    row("2 DHCP does not skip octets", 2, "CB_EthConn_En_DHCP_Cable=1;E_ModbusTCPMaster_IP2=999", 882);
    // Modbus TCP slave (3).
    row("3 SM4 256", 3, "E_ModbusTCPSlave_SM4=256", 902);
    row("3 gateway 1 ticked", 3, "CB_ModbusTCPSlave_En_GAT=1;E_ModbusTCPSlave_GAT1=x", 903);
    row("3 port 10000", 3, "E_ModbusTCPSlave_Port=10000", 907);
    row("3 port 65536", 3, "E_ModbusTCPSlave_Port=65536", 907);
    row("3 port 0", 3, "E_ModbusTCPSlave_Port=0", 0);
    row("3 port 10001", 3, "E_ModbusTCPSlave_Port=10001", 0);
    row("3 port 65535", 3, "E_ModbusTCPSlave_Port=65535", 0);
    // BACnet master (4), BACnet/IP.
    row("4 IP3 300", 4, "E_BACnet_IP_Master_IP3=300", 910);
    row("4 SM1 x", 4, "E_BACnet_IP_Master_SM1=x", 912);
    row("4 gateway ticked", 4, "CB_BACnet_IP_Master_GAT=1;E_BACnet_IP_Master_GAT4=256", 919);
    row("4 port 10000", 4, "E_BACnet_IP_Master_Port=10000", 920);
    row("4 port 10001", 4, "E_BACnet_IP_Master_Port=10001", 0);
    row("4 name with hyphen", 4, "E_BACnet_IP_Master_Device_Name=dev-1", 921);
    row("4 name with capitals", 4, "E_BACnet_IP_Master_Device_Name=Dev1", 0);
    row("4 name empty", 4, "E_BACnet_IP_Master_Device_Name=", 0);
    row("4 identifier 4194304", 4, "E_BACnet_IP_Master_Device_Identifier=4194304", 926);
    row("4 polling 1000000000", 4, "E_BACnet_IP_Master_TimeOut_Polling=1000000000", 0);
    row("4 polling 0", 4, "E_BACnet_IP_Master_TimeOut_Polling=0", 0);
    row("4 polling 1000000001", 4, "E_BACnet_IP_Master_TimeOut_Polling=1000000001", 922);
    row("4 MS/TP rows unchecked under IP", 4, "E_BACnet_MSTP_Master_MAC_Address=999", 0);
    // BACnet master, MS/TP.
    row("4 MS/TP IP rows unchecked", 4, "CB_BACnet_Master_Type=1;E_BACnet_IP_Master_IP1=300;E_BACnet_IP_Master_Device_Name=a b", 0);
    row("4 MS/TP name with dot", 4, "CB_BACnet_Master_Type=1;E_BACnet_MSTP_Master_Device_Name=a.b", 921);
    row("4 MS/TP MAC 128", 4, "CB_BACnet_Master_Type=1;E_BACnet_MSTP_Master_MAC_Address=128", 923);
    row("4 MS/TP MAC 127", 4, "CB_BACnet_Master_Type=1;E_BACnet_MSTP_Master_MAC_Address=127", 0);
    row("4 MS/TP max master 0", 4, "CB_BACnet_Master_Type=1;E_BACnet_MSTP_Master_Max_Master=0", 924);
    row("4 MS/TP max master 128", 4, "CB_BACnet_Master_Type=1;E_BACnet_MSTP_Master_Max_Master=128", 924);
    row("4 MS/TP info frames 101", 4, "CB_BACnet_Master_Type=1;E_BACnet_MSTP_Master_Max_Info_Frame=101", 925);
    row("4 MS/TP instance 4194304", 4, "CB_BACnet_Master_Type=1;E_BACnet_MSTP_Master_Device_Instance=4194304", 926);
    // BACnet slave (5), BACnet/IP.
    row("5 IP1 x", 5, "E_BACnet_IP_Slave_IP1=x", 927);
    row("5 SM3 256", 5, "E_BACnet_IP_Slave_SM3=256", 933);
    row("5 gateway ticked", 5, "CB_BACnet_IP_Slave_GAT=1;E_BACnet_IP_Slave_GAT2=256", 936);
    row("5 port 10001", 5, "E_BACnet_IP_Slave_Port=10001", 939);
    row("5 port 10000", 5, "E_BACnet_IP_Slave_Port=10000", 939);
    row("5 port 65535", 5, "E_BACnet_IP_Slave_Port=65535", 0);
    row("5 name with underscore", 5, "E_BACnet_IP_Slave_Device_Name=dev_1", 940);
    row("5 name accented", 5, "E_BACnet_IP_Slave_Device_Name=caf\xc3\xa9", 940);
    row("5 identifier 4194303", 5, "E_BACnet_IP_Slave_Device_Identifier=4194303", 0);
    row("5 identifier 4194304", 5, "E_BACnet_IP_Slave_Device_Identifier=4194304", 941);
    // BACnet slave, MS/TP: the name ahead of the MAC address.
    row("5 MS/TP name ahead of MAC", 5, "CB_BACnet_Slave_Type=1;E_BACnet_MSTP_Slave_MAC_Address=200;E_BACnet_MSTP_Slave_Device_Name=a b", 940);
    row("5 MS/TP MAC 128", 5, "CB_BACnet_Slave_Type=1;E_BACnet_MSTP_Slave_MAC_Address=128", 942);
    row("5 MS/TP max master 0", 5, "CB_BACnet_Slave_Type=1;E_BACnet_MSTP_Slave_Max_Master=0", 943);
    row("5 MS/TP info frames 0", 5, "CB_BACnet_Slave_Type=1;E_BACnet_MSTP_Slave_Max_Info_Frame=0", 944);
    row("5 MS/TP instance 4194304", 5, "CB_BACnet_Slave_Type=1;E_BACnet_MSTP_Slave_Device_Instance=4194304", 945);
    row("5 MS/TP network 0", 5, "CB_BACnet_Slave_Type=1;E_BACnet_MSTP_Slave_Network=0", 946);
    row("5 MS/TP network 65535", 5, "CB_BACnet_Slave_Type=1;E_BACnet_MSTP_Slave_Network=65535", 946);
    row("5 MS/TP network 65534", 5, "CB_BACnet_Slave_Type=1;E_BACnet_MSTP_Slave_Network=65534", 0);
    row("5 MS/TP IP port unchecked", 5, "CB_BACnet_Slave_Type=1;E_BACnet_IP_Slave_Port=10001;E_BACnet_IP_Slave_IP1=300", 0);
    row("5 MS/TP Ethernet panel checked", 5, "CB_BACnet_Slave_Type=1;E_Ethernet_IP1=300", 858);
    row("5 IP Ethernet panel hidden, unchecked", 5, "E_Ethernet_IP1=300", 0);
    // CAN family.
    row("6 CAN nothing to check", 6, "CB_CAN_Baudrate=0", 0);
    row("7 ID 0", 7, "E_CANopen_IDDevice=0", 947);
    row("7 ID 128", 7, "E_CANopen_IDDevice=128", 947);
    row("7 ID 127", 7, "E_CANopen_IDDevice=127", 0);
    row("7 delay 300 without network start", 7, "E_CANopen_NetOpe_Delay=300", 0);
    row("7 delay abc without network start", 7, "E_CANopen_NetOpe_Delay=abc", 0);
    row("7 delay 300 with network start", 7, "CB_CANopen_NetOpe=1;E_CANopen_NetOpe_Delay=300", 948);
    row("7 delay abc with network start", 7, "CB_CANopen_NetOpe=1;E_CANopen_NetOpe_Delay=abc", 948);
    row("7 delay 255 with network start", 7, "CB_CANopen_NetOpe=1;E_CANopen_NetOpe_Delay=255", 0);
    row("7 SDO time-out 100001", 7, "E_CANopen_SDO_Timeout=100001", 949);
    row("8 ID 63", 8, "E_DeviceNet_Master_IDDevice=63", 0);
    row("8 ID 64", 8, "E_DeviceNet_Master_IDDevice=64", 950);
    row("9 ID 64", 9, "E_DeviceNet_Slave_IDDevice=64", 951);
    row("9 ID 0", 9, "E_DeviceNet_Slave_IDDevice=0", 0);
    row("9 bytes in 456", 9, "E_DeviceNet_Slave_NumByteIn=456", 952);
    row("9 bytes out 456", 9, "E_DeviceNet_Slave_NumByteOut=456", 953);
    row("9 bytes 0", 9, "E_DeviceNet_Slave_NumByteIn=0;E_DeviceNet_Slave_NumByteOut=0", 0);
    row("12 time-out 100000", 12, "E_J1939_TimeOut=100000", 0);
    row("12 time-out 100001", 12, "E_J1939_TimeOut=100001", 970);
    row("12 ID 255", 12, "E_J1939_ID_Device=255", 0);
    row("12 ID 256", 12, "E_J1939_ID_Device=256", 971);
    row("15 time-out 100001", 15, "E_NMEA2000_TimeOut=100001", 999);
    row("15 time-out empty", 15, "E_NMEA2000_TimeOut=", 999);
}

void TestParGenPanelsFieldbus::checks()
{
    QFETCH(int, edition);
    QFETCH(QString, settings);
    QFETCH(int, id);

    Fixture fx(edition);
    fx.show();
    {
        MessageRecorder quiet;
        fx.form->Btn_OKClick(); // the defaults pass and give the file to compare with
        QVERIFY(quiet.texts().isEmpty());
    }
    const QByteArray before = read_all(ParGen_File);
    fx.show();
    fx.set_all(settings);

    MessageRecorder messages;
    fx.form->Btn_OKClick();
    if (id == 0) {
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('|')));
        // What was typed is written as typed.
        ParGen_Reader r;
        QVERIFY(r.Load(ParGen_File));
        for (const ParGen_Element &e : fx.elements())
            QCOMPARE(r.Text(e.name, QStringLiteral("<missing>")), e.value);
    } else {
        QCOMPARE(messages.texts(), QStringList{LT(id)});
        QVERIFY(!LT(id).isEmpty());
        QCOMPARE(read_all(ParGen_File), before);
    }
}

void TestParGenPanelsFieldbus::loadDefaultsAndEncodings_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("file");     // elements of the file: "name=text;..."
    QTest::addColumn<QString>("expected"); // "Control=text or index" after loading

    QTest::newRow("0 baud 3 is 9600") << 0 << "ModbusM_BAUDRATE=3" << "CB_ModbusMaster_Baudrate=9600";
    QTest::newRow("0 baud missing") << 0 << "" << "CB_ModbusMaster_Baudrate=115200;E_ModbusMaster_TimeOut=1000";
    QTest::newRow("0 baud not a number") << 0 << "ModbusM_BAUDRATE=fast" << "CB_ModbusMaster_Baudrate=115200";
    QTest::newRow("0 baud empty") << 0 << "ModbusM_BAUDRATE=" << "CB_ModbusMaster_Baudrate=115200";
    QTest::newRow("0 out-of-range edit kept") << 0 << "ModbusM_TIMEOUT=999999" << "E_ModbusMaster_TimeOut=999999";
    QTest::newRow("1 boxes missing are ticked") << 1 << ""
        << "CB_ModbusSlave_ReadInput=1;CB_ModbusSlave_EndLineRes=1;E_ModbusSlave_IDDevice=10";
    QTest::newRow("1 boxes 0, true") << 1
        << "MODBUS_SLAVE_READ_INPUT_REGISTER=0;MODBUS_SLAVE_READ_END_LINE_RES=true"
        << "CB_ModbusSlave_ReadInput=0;CB_ModbusSlave_EndLineRes=0";
    QTest::newRow("3 slave defaults") << 3 << "" << "E_ModbusTCPSlave_Port=502;CB_ModbusTCPSlave_ReadInput=0";
    QTest::newRow("4 missing ser baud is 9600") << 4 << "BACnet_Master_Type=1" << "CB_BACnet_MSTP_Master_Baudrate=9600";
    QTest::newRow("5 missing ser baud is 57600") << 5 << "" << "CB_BACnet_MSTP_Slave_Baudrate=57600";
    QTest::newRow("5 box 01 is cleared") << 5 << "BACnet_EN_BBMD=01;BACnet_EN_FDR=1"
        << "CB_BACnet_Slave_Enable_BBMD=0;CB_BACnet_Slave_Enable_Accept_FDR=1";
    QTest::newRow("7 missing group") << 7 << "CAN_BAUDRATE=3"
        << "E_CANopen_IDDevice=1;CB_CANopen_Baudrate=250K;CB_CANopen_SetOpe=0;CB_CANopen_NetOpe=0;"
           "E_CANopen_NetOpe_Delay=0;E_CANopen_SDO_Timeout=10000";
    QTest::newRow("7 empty tenth item") << 7 << "CANopen_BAUDRATE=9" << "CB_CANopen_Baudrate=#9";
    QTest::newRow("6 missing") << 6 << "" << "CB_CAN_Baudrate=1000K";
    QTest::newRow("6 index 3") << 6 << "CAN_BAUDRATE=3" << "CB_CAN_Baudrate=62.5K";
    QTest::newRow("8 missing") << 8 << "" << "E_DeviceNet_Master_IDDevice=0;CB_DeviceNet_Master_Baudrate=500K";
    QTest::newRow("9 missing") << 9 << ""
        << "E_DeviceNet_Slave_IDDevice=10;CB_DeviceNet_Slave_Baudrate=500K;E_DeviceNet_Slave_NumByteIn=455;"
           "E_DeviceNet_Slave_NumByteOut=455";
    QTest::newRow("12 missing") << 12 << ""
        << "CB_J1939_Baudrate=250K;E_J1939_TimeOut=0;CB_J1939_Enable_Peer_To_Peer=0;E_J1939_ID_Device=0";
    QTest::newRow("12 values") << 12 << "J1939_BAUDRATE=0;J1939_PEER_TO_PEER=1;J1939_Device_ID=abc"
        << "CB_J1939_Baudrate=10K;CB_J1939_Enable_Peer_To_Peer=1;E_J1939_ID_Device=abc";
    QTest::newRow("15 missing") << 15 << "" << "CB_NMEA2000_Baudrate=250K;E_NMEA2000_TimeOut=0;CB_NMEA2000_Peer_To_Peer=0";
}

void TestParGenPanelsFieldbus::loadDefaultsAndEncodings()
{
    QFETCH(int, edition);
    QFETCH(QString, file);
    QFETCH(QString, expected);

    Fixture fx(edition);
    QByteArray xml = "<Par_Gen>";
    for (const QString &pair : file.split(';', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf('=');
        xml += "<" + pair.left(eq).toUtf8() + ">" + pair.mid(eq + 1).toUtf8() + "</" + pair.left(eq).toUtf8() + ">";
    }
    xml += "</Par_Gen>";
    write_file(ParGen_File, xml);
    fx.show();

    for (const QString &pair : expected.split(';', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf('=');
        const QString name = pair.left(eq);
        const QString value = pair.mid(eq + 1);
        if (auto *e = fx.form->findChild<QLineEdit *>(name))
            QCOMPARE(e->text(), value);
        else if (auto *b = fx.form->findChild<QCheckBox *>(name))
            QCOMPARE(b->isChecked() ? "1" : "0", value);
        else if (auto *c = fx.form->findChild<QComboBox *>(name)) {
            if (value.startsWith('#'))
                QCOMPARE(c->currentIndex(), value.mid(1).toInt());
            else
                QCOMPARE(c->currentText(), value);
        } else
            QFAIL(qPrintable("no control " + name));
    }
    // What was loaded is written back as it was read (inside the lists).
    if (edition == 7 && file == QLatin1String("CANopen_BAUDRATE=9")) {
        MessageRecorder messages;
        fx.form->Btn_OKClick();
        ParGen_Reader r;
        QVERIFY(r.Load(ParGen_File));
        QCOMPARE(r.Text("CANopen_BAUDRATE", ""), QStringLiteral("9"));
    }
}

void TestParGenPanelsFieldbus::bacnetMasterLayout()
{
    Fixture fx(4);
    fx.show();
    QWidget *cp = fx.w<QWidget>("CP_BACnet_Master");
    auto visible = [&](const char *n) { return fx.w<QWidget>(QLatin1String(n))->isVisibleTo(cp); };

    QVERIFY(visible("E_BACnet_IP_Master_IP1"));
    QVERIFY(visible("E_BACnet_IP_Master_TimeOut_Polling"));
    QVERIFY(!visible("CB_BACnet_MSTP_Master_Baudrate"));
    QVERIFY(!visible("E_BACnet_MSTP_Master_Device_Instance"));
    QCOMPARE(fx.w<QLabel>("L_BACnet_IP_Master_TimeOut_Polling")->y(), 208);
    QCOMPARE(fx.w<QWidget>("E_BACnet_IP_Master_TimeOut_Polling")->y(), 205);
    QCOMPARE(fx.w<QWidget>("E_BACnet_IP_Master_IP3")->geometry(), QRect(313, 37, 55, 21));
    const int ip_height = qobject_cast<TCategoryPanel *>(cp)->fullHeight();
    QCOMPARE(ip_height, 205 + 21 + 12 + 24);
    QCOMPARE(qobject_cast<TCategoryPanel *>(cp)->caption(), QStringLiteral("3. BACnet Master"));

    fx.set("CB_BACnet_Master_Type", "1");
    QVERIFY(!visible("E_BACnet_IP_Master_IP1"));
    QVERIFY(!visible("E_BACnet_IP_Master_IP_Dot1"));
    QVERIFY(!visible("CB_BACnet_IP_Master_GAT"));
    QVERIFY(!visible("L_BACnet_IP_Master_Port"));
    QVERIFY(visible("CB_BACnet_MSTP_Master_Baudrate"));
    QCOMPARE(fx.w<QLabel>("L_BACnet_MSTP_Master_Baudrate")->y(), 40);
    QCOMPARE(fx.w<QWidget>("CB_BACnet_MSTP_Master_Baudrate")->y(), 37);
    QCOMPARE(fx.w<QWidget>("E_BACnet_MSTP_Master_Device_Instance")->y(), 205);
    QCOMPARE(fx.w<QLineEdit>("E_BACnet_MSTP_Master_Device_Instance")->text(), QStringLiteral("0"));
    QCOMPARE(fx.w<QComboBox>("CB_BACnet_MSTP_Master_Parity")->currentText(), QStringLiteral("NONE"));
    // The IO-Link list is rebuilt for MS/TP (short list) and no Ethernet panel comes in.
    QVERIFY(!fx.form->Panel_Shown("CP_Ethernet"));
    QCOMPARE(fx.w<QComboBox>("CB_IOLink_SelectDevice")->count(), 7);
}

void TestParGenPanelsFieldbus::bacnetSlaveLayoutAndEthernetPanel()
{
    Fixture fx(5);
    fx.show();
    QWidget *cp = fx.w<QWidget>("CP_BACnet_Slave");
    auto visible = [&](const char *n) { return fx.w<QWidget>(QLatin1String(n))->isVisibleTo(cp); };
    auto shown = [&] {
        QStringList out;
        for (TParPanel *p : fx.form->Shown_Panels())
            out << p->Name();
        return out;
    };

    QCOMPARE(shown(), (QStringList{"CP_Ethernet_Connection", "CP_IOLink", "CP_BACnet_Slave", "CP_WebServer", "CP_PLC"}));
    QCOMPARE(fx.w<QWidget>("CB_BACnet_Slave_Desc_32_Chars")->y(), 208);
    QCOMPARE(fx.w<QWidget>("CB_BACnet_Slave_Enable_BBMD")->y(), 236);
    QCOMPARE(fx.w<QWidget>("CB_BACnet_Slave_Enable_Accept_FDR")->y(), 264);
    QVERIFY(visible("CB_BACnet_Slave_Enable_BBMD"));
    QVERIFY(!visible("E_BACnet_MSTP_Slave_Network"));
    auto *fdr = fx.w<QWidget>("CB_BACnet_Slave_Enable_Accept_FDR");
    QCOMPARE(qobject_cast<TCategoryPanel *>(cp)->fullHeight(), fdr->y() + fdr->height() + 12 + 24);

    fx.set("CB_BACnet_Slave_Type", "1");
    QCOMPARE(shown(), (QStringList{"CP_Ethernet_Connection", "CP_IOLink", "CP_BACnet_Slave", "CP_Ethernet",
                                   "CP_WebServer", "CP_PLC"}));
    QCOMPARE(qobject_cast<TCategoryPanel *>(fx.w<QWidget>("CP_WebServer"))->caption(), QStringLiteral("5. WebServer"));
    QVERIFY(!visible("CB_BACnet_Slave_Enable_BBMD"));
    QVERIFY(!visible("CB_BACnet_Slave_Enable_Accept_FDR"));
    QVERIFY(!visible("E_BACnet_IP_Slave_GAT4"));
    QVERIFY(visible("E_BACnet_MSTP_Slave_Network"));
    QCOMPARE(fx.w<QLabel>("L_BACnet_MSTP_Slave_Network")->y(), 236);
    QCOMPARE(fx.w<QWidget>("CB_BACnet_Slave_Desc_32_Chars")->y(), 264);
    QCOMPARE(fx.w<QComboBox>("CB_BACnet_MSTP_Slave_Baudrate")->currentText(), QStringLiteral("57600"));
    auto *desc = fx.w<QWidget>("CB_BACnet_Slave_Desc_32_Chars");
    QCOMPARE(qobject_cast<TCategoryPanel *>(cp)->fullHeight(), desc->y() + desc->height() + 12 + 24);

    fx.set("CB_BACnet_Slave_Type", "0");
    QVERIFY(!fx.form->Panel_Shown("CP_Ethernet"));
    QCOMPARE(qobject_cast<TCategoryPanel *>(fx.w<QWidget>("CP_WebServer"))->caption(), QStringLiteral("4. WebServer"));
}

void TestParGenPanelsFieldbus::bacnetFileTypeSelectsRows()
{
    Fixture fx(5);
    write_file(ParGen_File, "<Par_Gen><BACnet_Type>1</BACnet_Type><BACnet_IP1>300</BACnet_IP1></Par_Gen>");
    fx.show();
    QVERIFY(fx.form->Panel_Shown("CP_Ethernet"));
    QVERIFY(fx.w<QWidget>("E_BACnet_MSTP_Slave_MAC_Address")->isVisibleTo(fx.w<QWidget>("CP_BACnet_Slave")));
    // The hidden IP rows keep and write what they hold.
    MessageRecorder messages;
    fx.form->Btn_OKClick();
    QVERIFY(messages.texts().isEmpty());
    ParGen_Reader r;
    QVERIFY(r.Load(ParGen_File));
    QCOMPARE(r.Text("BACnet_IP1", ""), QStringLiteral("300"));
    QCOMPARE(r.Text("BACnet_Type", ""), QStringLiteral("1"));
}

void TestParGenPanelsFieldbus::bacnetNameEditsLowerCaseTypedLetters()
{
    Fixture fx(5);
    fx.show();
    auto *name = fx.w<QLineEdit>("E_BACnet_IP_Slave_Device_Name");
    name->clear();
    QTest::keyClicks(name, "Dev1ABCDEFGHIJKLMNOP");
    QCOMPARE(name->text(), QStringLiteral("dev1abcdefghijk")); // 15 characters at most
    // Text from the file is taken as it stands.
    write_file(ParGen_File, "<Par_Gen><BACnet_NAME_STA>Dev1</BACnet_NAME_STA></Par_Gen>");
    fx.show();
    QCOMPARE(name->text(), QStringLiteral("Dev1"));
}

void TestParGenPanelsFieldbus::modbusTcpDisabledUnderCableDhcp()
{
    Fixture fx(2);
    fx.show();
    QVERIFY(fx.w<QLineEdit>("E_ModbusTCPMaster_IP1")->isEnabled());
    QCOMPARE(fx.w<QWidget>("E_ModbusTCPMaster_GAT4")->geometry(), QRect(374, 65, 55, 21));
    fx.set("CB_EthConn_En_DHCP_Cable", "1");
    for (const char *n : {"E_ModbusTCPMaster_IP1", "E_ModbusTCPMaster_SM4", "E_ModbusTCPMaster_GAT2",
                          "CB_ModbusTCPMaster_En_GAT"})
        QVERIFY2(!fx.w<QWidget>(QLatin1String(n))->isEnabled(), n);
    QVERIFY(fx.w<QWidget>("E_ModbusTCPMaster_TimeOut")->isEnabled());
    fx.set("CB_EthConn_En_DHCP_Cable", "0");
    QVERIFY(fx.w<QLineEdit>("E_ModbusTCPMaster_GAT2")->isEnabled());

    // "." moves along the address chain and is never entered.
    auto *ip1 = fx.w<QLineEdit>("E_ModbusTCPMaster_IP1");
    fx.form->show();
    QApplication::setActiveWindow(fx.form.get());
    QVERIFY(QTest::qWaitForWindowActive(fx.form.get()));
    ip1->setFocus();
    ip1->clear();
    QTest::keyClicks(ip1, "10.");
    QCOMPARE(ip1->text(), QStringLiteral("10"));
    QCOMPARE(QApplication::focusWidget(), fx.w<QWidget>("E_ModbusTCPMaster_IP2"));
    fx.form->hide();
}

void TestParGenPanelsFieldbus::modbusTcpSlaveInHub()
{
    Fixture fx(10000);
    fx.show();
    fx.set("E_ModbusTCPSlave_Port", "10000");
    // Hidden while another protocol is chosen: written, not checked.
    QVERIFY(!fx.form->Panel_Shown("CP_Modbus_TCP_Slave"));
    bool written = false;
    for (const ParGen_Element &e : fx.elements())
        if (e.name == QLatin1String("Modbus_TCP_Slave_Port")) {
            written = true;
            QCOMPARE(e.value, QStringLiteral("10000"));
        }
    QVERIFY(written);
    const ParGen_Failure hidden = fx.form->Panel("CP_Modbus_TCP_Slave")->Check(10000);
    QCOMPARE(hidden.id, 907); // the panel's own check, which the form skips while hidden
    {
        MessageRecorder messages;
        fx.form->Controllo_Dati();
        QVERIFY(!messages.texts().contains(LT(907)));
    }
    fx.set("CB_Select_Protocol", "2");
    QVERIFY(fx.form->Panel_Shown("CP_Modbus_TCP_Slave"));
    MessageRecorder messages;
    QVERIFY(!fx.form->Controllo_Dati());
    QCOMPARE(messages.texts(), QStringList{LT(907)});
}

void TestParGenPanelsFieldbus::rs485PanelWritesNothing()
{
    Fixture fx(14);
    fx.show();
    QVERIFY(fx.form->Panel_Shown("CP_RS485_1"));
    QCOMPARE(fx.w<QComboBox>("CB_RS485_1_Baud")->currentText(), QStringLiteral("115200"));
    QCOMPARE(fx.w<QComboBox>("CB_RS485_1_Stop_Bits")->currentText(), QStringLiteral("1 bit"));
    QVERIFY(!fx.w<QCheckBox>("CB_RS485_1_Enable")->isChecked());
    fx.set("CB_RS485_1_Baud", "2");
    // Kept while the program runs, across showings.
    fx.show();
    QCOMPARE(fx.w<QComboBox>("CB_RS485_1_Baud")->currentText(), QStringLiteral("4800"));
    for (const ParGen_Element &e : fx.elements())
        QVERIFY2(!e.name.contains(QLatin1String("RS485")) && !e.name.contains(QLatin1String("RS232")), qPrintable(e.name));
    QVERIFY(fx.w<QWidget>("CP_RS232"));
    QVERIFY(!fx.form->Panel_Shown("CP_RS232"));
    QVERIFY(!fx.form->Panel_Shown("CP_RS485_2"));
}

void TestParGenPanelsFieldbus::panelCaptionsAndHeights()
{
    struct Case {
        int edition;
        const char *panel;
        const char *caption;
        const char *last;
    };
    const Case cases[] = {
        {0, "CP_Modbus_Master", "3. Modbus Master", "E_ModbusMaster_CyclicDelay"},
        {1, "CP_Modbus_Slave", "3. Modbus Slave", "CB_ModbusSlave_EndLineRes"},
        {2, "CP_Modbus_TCP_Master", "3. Modbus TCP Master", "E_ModbusTCPMaster_CyclicDelay"},
        {3, "CP_Modbus_TCP_Slave", "3. Modbus TCP Slave", "CB_ModbusTCPSlave_ReadInput"},
        {6, "CP_CAN", "3. CAN", "CB_CAN_Baudrate"},
        {7, "CP_CANopen", "3. CANopen", "E_CANopen_SDO_Timeout"},
        {8, "CP_DeviceNet_Master", "3. DeviceNet Master", "CB_DeviceNet_Master_Baudrate"},
        {9, "CP_DeviceNet_Slave", "3. DeviceNet Slave", "E_DeviceNet_Slave_NumByteOut"},
        {12, "CP_J1939", "3. J1939", "E_J1939_ID_Device"},
        {14, "CP_RS485_1", "3. RS485 - 1", "CB_RS485_1_Stop_Bits"},
        {15, "CP_NMEA2000", "3. NMEA 2000", "CB_NMEA2000_Peer_To_Peer"},
    };
    for (const Case &c : cases) {
        Fixture fx(c.edition);
        fx.show();
        auto *cp = qobject_cast<TCategoryPanel *>(fx.w<QWidget>(QLatin1String(c.panel)));
        QVERIFY2(cp && fx.form->Panel_Shown(QLatin1String(c.panel)), c.panel);
        QCOMPARE(cp->caption(), QLatin1String(c.caption));
        QWidget *last = fx.w<QWidget>(QLatin1String(c.last));
        QCOMPARE(cp->fullHeight(), last->y() + last->height() + 12 + 24);
        // Labels and hints come from the language table.
        for (QLabel *l : cp->findChildren<QLabel *>())
            if (l->objectName().startsWith(QLatin1String("L_")))
                QVERIFY2(!l->text().isEmpty(), qPrintable(l->objectName()));
    }
    Fixture fx(7);
    fx.show();
    QCOMPARE(fx.w<QWidget>("E_CANopen_NetOpe_Delay")->geometry(), QRect(313, 93, 116, 21));
    QCOMPARE(fx.w<QWidget>("E_CANopen_SDO_Timeout")->geometry(), QRect(252, 121, 177, 21));
    QCOMPARE(fx.w<QWidget>("CB_CANopen_Baudrate")->geometry(), QRect(191, 37, 238, 22));
    QCOMPARE(fx.w<QWidget>("E_CANopen_IDDevice")->toolTip(), LT(623));
}

QTEST_MAIN(TestParGenPanelsFieldbus)
#include "tst_pargen_panels_fieldbus.moc"
