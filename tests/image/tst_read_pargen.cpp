/*
 * Drives Read_ParGen and Read_ParGen_41X against ParGen.xml fixtures written into a temporary
 * project. It checks what reaches the global parameter record and the MQTT, EtherCAT, OPC UA and
 * converter globals. init points Project_Path and ParGen_File into a fresh TempProgramDir, and
 * cleanup restores Device_Type. Each test writes a fixture with Write_ParGen and reads it through
 * Run, which resets every record first so values from earlier tests cannot leak in. Data-driven
 * tests compare one slice of the record per row, so each row pins down one rule of the reader.
 */
#include <QTest>

#include "common/ucomon.h"
#include "image/iiot_records.h"
#include "image/parameters.h"
#include "image/read_pargen.h"
#include "support/test_env.h"
#include "support/test_files.h"

// Fixtures are ParGen.xml files written here in the form's layout: root
// Par_Gen, one element per value, the version comment after the root.
class TestReadParGen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newFileOfEdition16GivesPartsRecord();
    void converterRecord_data();
    void converterRecord();
    void missingFileKeepsDefaults();
    void malformedFileIsAnError();
    void converterGlobals();
    void mqttEditionRecord();
    void etherCatEdition();
    void hexStrToBytes_data();
    void hexStrToBytes();

    void familyRecord_data();
    void familyRecord();
    void familyProtocolsAndOpcUa();
    void familyMqttCertificates();
    void loadCertificateNames_data();
    void loadCertificateNames();

private:
    // ParGen.xml with this body; false when it cannot be written.
    [[nodiscard]] bool Write_ParGen(const QString &body);
    // Reads ParGen.xml as the edition does into cleared records; false (with
    // the reader's reason as a warning) when the reader fails.
    [[nodiscard]] bool Run(int edition);
    // Owns the temporary directory for one test; it is created in init and deleted in cleanup.
    TempProgramDir *dir_ = nullptr;
    // Device_Type as it was at init, put back in cleanup because Run changes it.
    int saved_type_ = 16;
};

namespace {

// Builds one element, with the value inserted exactly as given.
QString E(const QString &name, const QString &value)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, value);
}

// Expands a dotted address, mask and gateway into the 13 elements written for prefix p: _IP1 to
// _IP4, _SM1 to _SM4, _GAT1 to _GAT4, then _EN_GAT. Each string needs four dot-separated parts for
// a[i], m[i] and g[i] to exist.
QString IP(const QString &p, const char *ip, const char *sm, const char *gat, bool en_gat)
{
    const QStringList a = QString::fromLatin1(ip).split('.');
    const QStringList m = QString::fromLatin1(sm).split('.');
    const QStringList g = QString::fromLatin1(gat).split('.');
    QString s;
    for (int i = 0; i < 4; ++i)
        s += E(p + "_IP" + QString::number(i + 1), a[i]);
    for (int i = 0; i < 4; ++i)
        s += E(p + "_SM" + QString::number(i + 1), m[i]);
    for (int i = 0; i < 4; ++i)
        s += E(p + "_GAT" + QString::number(i + 1), g[i]);
    return s + E(p + "_EN_GAT", en_gat ? "1" : "0");
}

QByteArray Snapshot()
{
    // The whole record, so a test can compare it in one go against an expected copy.
    return Parameters.Bytes(0, Param_Record_Size);
}

} // namespace

void TestReadParGen::init()
{
    saved_type_ = Device_Type;
    // A fresh directory per test means no ParGen.xml exists until a test writes one.
    // missingFileKeepsDefaults depends on that.
    dir_ = new TempProgramDir;
    Project_Path = Path_Join(Projects_Path, "Plant");
    QVERIFY(QDir().mkpath(Project_Path));
    ParGen_File = Path_Join(Project_Path, "ParGen.xml");
    // Run does not reset these, so they are zeroed before each test.
    Selected_Protocol = 0;
    Selected_IIoT_Protocol = 0;
}

void TestReadParGen::cleanup()
{
    Device_Type = saved_type_;
    delete dir_;
    dir_ = nullptr;
    Project_Path.clear();
    ParGen_File.clear();
}

bool TestReadParGen::Write_ParGen(const QString &body)
{
    // The SW_VERSION comment is placed after the closing root element, outside Par_Gen.
    return Write_Test_File(ParGen_File, ("<Par_Gen>" + body + "</Par_Gen><!--SW_VERSION = 1.018-->").toUtf8());
}

bool TestReadParGen::Run(int edition)
{
    // Device_Type decides which groups the readers take, so it is set before the records are reset
    // and the file is read.
    Device_Type = edition;
    // Every record the readers fill is reset first, so a row sees only the defaults plus what its
    // own fixture sets.
    Init_Parameters();
    Init_MQTT();
    Clear_EtherCAT();
    Init_OPC_UA_Client();
    Init_OPC_UA_Server();
    QString err;
    // Editions of 10000 and above go to the family reader and the rest to the single-protocol
    // reader.
    const bool ok = edition >= 10000 ? Read_ParGen_41X(&err) : Read_ParGen(&err);
    if (!ok)
        qWarning("%s", qPrintable(err));
    return ok;
}

void TestReadParGen::newFileOfEdition16GivesPartsRecord()
{
    // The 35 elements the parameters form writes for a new configuration.
    QVERIFY(Write_ParGen(E("Eth_Conn_Device_Name", "") + E("Eth_Conn_DHCP_Cable", "0") + E("Eth_Conn_DHCP_WiFi", "0")
                         + E("Eth_Conn_Enable_DNS", "0") + E("Eth_Conn_Primary_DNS1", "8")
                         + E("Eth_Conn_Primary_DNS2", "8") + E("Eth_Conn_Primary_DNS3", "8")
                         + E("Eth_Conn_Primary_DNS4", "8") + E("Eth_Conn_Secondary_DNS1", "8")
                         + E("Eth_Conn_Secondary_DNS2", "8") + E("Eth_Conn_Secondary_DNS3", "4")
                         + E("Eth_Conn_Secondary_DNS4", "4") + E("IOLink_SelectDevice", "QB41226-A1-4A")
                         + IP("PROFINET", "192.168.0.5", "255.255.255.0", "192.168.0.1", false)
                         + E("PROFINET_PORT", "2000") + E("PROFINET_NAME_STA", "devicename1")
                         + E("PROFINET_ENABLE_DIAGNOSTIC", "0") + E("PROFINET_DIAGNOSTIC_ADDRESS", "0")
                         + E("PROFINET_DIAGNOSTIC_TYPE", "Standard") + E("WebServer_Username", "")
                         + E("WebServer_Password", "") + E("PLC_ENABLE", "0") + E("PLC_TYPE", "Local")));
    // expected starts from Init_Parameters' own bytes and differs only where the fixture sets
    // something. Elements such as Eth_Conn_Enable_DNS 0, PLC_ENABLE 0 and IOLink_SelectDevice
    // leave the record unchanged.
    Init_Parameters();
    QByteArray expected = Snapshot();
    auto put = [&](int ofs, const QByteArray &v) { expected.replace(ofs, v.size(), v); };
    put(0x028, QByteArray::fromHex("c0a80005ffffff00ffffffff"));
    // Port 2000 is 0x07D0, stored low byte first.
    put(0x068, QByteArray::fromHex("d007"));
    // These are the same bytes the pn sizes row expects from an empty file, so none of the
    // fixture's elements change them.
    put(0x074, QByteArray::fromHex("9e0500009e050000"));
    put(0x3F4, QByteArray("devicename1"));
    // These are the same bytes confVersion expects for edition 16.
    put(0x66C, QByteArray("1.018"));
    QVERIFY(Run(16));
    QCOMPARE(Snapshot().toHex(), expected.toHex());
}

void TestReadParGen::converterRecord_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    // Each row gives the edition, the file body, an offset and the bytes expected there after the
    // read.
    auto row = [](const char *name, int ed, const QString &xml, int ofs, const char *hex) {
        QTest::newRow(name) << ed << xml << ofs << QByteArray::fromHex(hex);
    };
    const QString dns = E("Eth_Conn_Primary_DNS1", "1") + E("Eth_Conn_Primary_DNS2", "1")
                        + E("Eth_Conn_Primary_DNS3", "1") + E("Eth_Conn_Primary_DNS4", "1");

    // Common groups.
    row("dns off keeps zero", 16, E("Eth_Conn_Enable_DNS", "0") + dns, 0x58C, "00000000");
    row("dns on, given", 16, E("Eth_Conn_Enable_DNS", "1") + dns, 0x58C, "01010101");
    row("dns on, missing primary", 16, E("Eth_Conn_Enable_DNS", "1"), 0x58C, "08080808");
    row("dns on, missing secondary", 16, E("Eth_Conn_Enable_DNS", "1"), 0x53C, "08080404");
    row("dns on, bad octet", 16, E("Eth_Conn_Enable_DNS", "1") + E("Eth_Conn_Secondary_DNS3", "x"), 0x53C, "08080404");
    // The cable flag gives 1 and the WiFi flag 2 at 0x4E8, so both together give 3. Edition 17
    // takes only the cable flag, and only the exact text 1 counts as set.
    row("dhcp both", 16, E("Eth_Conn_DHCP_Cable", "1") + E("Eth_Conn_DHCP_WiFi", "1"), 0x4E8, "0300");
    row("dhcp wifi ignored on 17", 17, E("Eth_Conn_DHCP_Cable", "1") + E("Eth_Conn_DHCP_WiFi", "1"), 0x4E8, "0100");
    row("dhcp flag needs exactly 1", 16, E("Eth_Conn_DHCP_Cable", "true"), 0x4E8, "0000");
    // A 40-character device name keeps 31 characters and then a zero byte. The web user name below
    // keeps 7.
    row("device name cut at 31", 16, E("Eth_Conn_Device_Name", QString(40, 'h')), 0x514,
        "68686868686868686868686868686868686868686868686868686868686868" "00");
    row("web user cut at 7", 16, E("WebServer_Username", "administrator"), 0x724, "61646d696e697300");
    row("web password", 16, E("WebServer_Password", "pw"), 0x72C, "7077000000000000");
    // PLC_ENABLE 1 sets the bytes at 0x6DC with or without a type. The type is matched exactly, so
    // remote leaves 0x6E0 zero, and PLC_ENABLE 0 zeroes all eight bytes even when a type is given.
    row("plc local+remote base", 16, E("PLC_ENABLE", "1") + E("PLC_TYPE", "Local + Remote"), 0x6DC, "00000e0003000000");
    row("plc enabled, no type", 16, E("PLC_ENABLE", "1"), 0x6DC, "00000e0000000000");
    row("plc disabled", 16, E("PLC_ENABLE", "0") + E("PLC_TYPE", "Remote"), 0x6DC, "0000000000000000");
    row("plc type is exact", 16, E("PLC_ENABLE", "1") + E("PLC_TYPE", "remote"), 0x6E0, "00000000");

    // Edition 16: PROFINET.
    row("pn address", 16, IP("PROFINET", "10.1.2.3", "255.255.0.0", "10.1.2.254", true), 0x028, "0a010203ffff00000a0102fe");
    // The gateway is stored only when _EN_GAT is 1. A lone _GAT1 with no _EN_GAT also gives
    // ffffffff.
    row("pn no gateway", 16, IP("PROFINET", "10.1.2.3", "255.255.0.0", "10.1.2.254", false), 0x030, "ffffffff");
    row("pn gateway missing box", 16, E("PROFINET_GAT1", "10"), 0x030, "ffffffff");
    row("pn defaults", 16, "", 0x028, "c0a80005ffffff00ffffffff");
    // 34964 is 0x8894, stored 94 88. Text that is not a whole number, such as 20x0, keeps the port
    // at 2000.
    row("pn port", 16, E("PROFINET_PORT", "34964"), 0x068, "9488");
    row("pn port bad", 16, E("PROFINET_PORT", "20x0"), 0x068, "d007");
    row("pn name", 16, E("PROFINET_NAME_STA", "plc-io"), 0x3F4, "706c632d696f0000");
    // A missing name element keeps devicename1, while an empty element clears the field.
    row("pn name missing", 16, "", 0x3F4, "6465766963656e616d653100");
    row("pn name empty", 16, E("PROFINET_NAME_STA", ""), 0x3F4, "0000");
    // The diagnostic address is stored only when diagnostics are enabled; otherwise 0x180 stays
    // zero even with an address given.
    row("pn diag on", 16, E("PROFINET_ENABLE_DIAGNOSTIC", "1") + E("PROFINET_DIAGNOSTIC_ADDRESS", "100"), 0x180, "64000000");
    row("pn diag off", 16, E("PROFINET_ENABLE_DIAGNOSTIC", "0") + E("PROFINET_DIAGNOSTIC_ADDRESS", "100"), 0x180, "00000000");
    // The diagnostic type is trimmed and compared without case, so " extended " gives 1.
    row("pn extended", 16, E("PROFINET_DIAGNOSTIC_TYPE", " extended "), 0x638, "01000000");
    row("pn standard", 16, E("PROFINET_DIAGNOSTIC_TYPE", "Standard"), 0x638, "00000000");
    row("pn sizes", 16, "", 0x074, "9e0500009e050000");
    row("pn version", 16, "", 0x66C, "312e303138000000");

    // Edition 0: Modbus RTU master.
    row("0 baud 3", 0, E("ModbusM_BAUDRATE", "3"), 0x190, "80250000");
    // Indexes 3 and 9 store the same 9600 bytes. With no element, the reader's own default is
    // written at 0x190.
    row("0 baud 9", 0, E("ModbusM_BAUDRATE", "9"), 0x190, "80250000");
    row("0 baud missing", 0, "", 0x190, "00c20100");
    // A stop-bit value of 1 is stored as 2.
    row("0 stop 1 as 2", 0, E("ModbusM_STOPBITS", "1"), 0x1AE, "02");
    row("0 parity", 0, E("ModbusM_PARITY", "2"), 0x1A8, "02");
    // The serial element is inverted: 0 sets 0x061 to 1, and 1 clears it.
    row("0 rs232", 0, E("ModbusM_SERIAL", "0"), 0x061, "01");
    row("0 rs485", 0, E("ModbusM_SERIAL", "1"), 0x061, "00");
    row("0 timeouts default", 0, "", 0x020, "e803000064000000");
    row("0 ethernet default", 0, "", 0x028, "c0a8000affffff00ffffffff");
    row("0 version", 0, "", 0x66C, "312e303030000000");
    // Edition 1: Modbus RTU slave.
    row("1 input register", 1, E("MODBUS_SLAVE_READ_INPUT_REGISTER", "0"), 0x061, "40");
    // Read input register 0 sets 0x40 at 0x061 and 1 clears it, as in the edition 3 row.
    row("1 input register 1", 1, E("MODBUS_SLAVE_READ_INPUT_REGISTER", "1"), 0x061, "00");
    // The end-line flag ORs 0x80 into the parity byte, so parity 2 becomes 0x82.
    row("1 end line", 1, E("MODBUS_SLAVE_READ_END_LINE_RES", "1") + E("MODBUS_SLAVE_PARITY", "2"), 0x1A8, "82");
    row("1 id default", 1, "", 0x018, "0a000000");
    row("1 baud", 1, E("MODBUS_SLAVE_BAUDRATE", "0"), 0x190, "b0040000");
    // Edition 2: Modbus TCP master.
    row("2 address", 2, IP("Modbus_TCP_Master", "10.0.0.9", "255.0.0.0", "10.0.0.1", true), 0x028, "0a000009ff0000000a000001");
    // Timeout 250 is 0xFA and cyclic 20 is 0x14, each stored as a little-endian word.
    row("2 timeout", 2, E("Modbus_TCP_Master_TimeOut", "250") + E("Modbus_TCP_Master_Cyclic", "20"), 0x020, "fa00000014000000");
    // Edition 2 reads its address from the Modbus_TCP_Master group only. An Ethernet group leaves
    // the first interface as it is with no group at all.
    row("2 ethernet not read", 2, IP("Ethernet", "10.0.0.9", "255.0.0.0", "10.0.0.1", true), 0x028, "c0a80005");
    // Edition 3: Modbus TCP slave.
    row("3 port", 3, E("Modbus_TCP_Slave_Port", "1502"), 0x036, "de05de05");
    row("3 port default", 3, "", 0x036, "f601f601");
    row("3 input register", 3, E("Modbus_TCP_Slave_Read_Input_Register", "0"), 0x061, "40");
    // Edition 5: BACnet.
    row("5 ip port default", 5, "", 0x03A, "c0ba");
    row("5 ip address", 5, IP("BACnet", "10.5.5.5", "255.255.255.0", "10.5.5.1", true), 0x028, "0a050505");
    // The BBMD and FDR flags combine into 3 at 0x564.
    row("5 bbmd fdr", 5, E("BACnet_EN_BBMD", "1") + E("BACnet_EN_FDR", "1"), 0x564, "03000000");
    // BACnet names are cut at 16 bytes and the next byte stays zero. Edition 19 cuts at 15.
    row("5 name cut at 16", 5, E("BACnet_NAME_STA", "ABCDEFGHIJKLMNOPQRST"), 0x050, "4142434445464748494a4b4c4d4e4f50" "00");
    // 70000 is 0x00011170, stored 70 11 01 00.
    row("5 device instance", 5, E("BACnet_DEV_IDE", "70000"), 0x134, "70110100");
    // Serial parity 1 and parity 2 both store 2.
    row("5 mstp parity 1", 5, E("BACnet_Type", "1") + E("BACnet_Ser_Parity", "1"), 0x1A8, "02");
    row("5 mstp parity 2", 5, E("BACnet_Type", "1") + E("BACnet_Ser_Parity", "2"), 0x1A8, "02");
    row("5 mstp baud default", 5, E("BACnet_Type", "1"), 0x190, "00c20100");
    row("5 mstp baud 4", 5, E("BACnet_Type", "1") + E("BACnet_Ser_Baudrate", "4"), 0x190, "002c0100");
    // Station id 12, max master 127 and max info frames 3 take three consecutive bytes from 0x100.
    row("5 mstp station", 5, E("BACnet_Type", "1") + E("BACnet_Ser_ID", "12") + E("BACnet_Ser_Max_Master", "127")
        + E("BACnet_Ser_Max_Info_Frames", "3"), 0x100, "0c7f03");
    row("5 mstp network", 5, E("BACnet_Type", "1"), 0x10E, "0100");
    row("5 mstp instance", 5, E("BACnet_Type", "1") + E("BACnet_Ser_DEV_IDE", "5"), 0x12C, "05000000");
    // Type 1 zeroes the IP port at 0x03A. Type 2 skips the IP port, the MS/TP baud and the name.
    row("5 mstp no ip port", 5, E("BACnet_Type", "1"), 0x03A, "0000");
    row("5 type 2 no ip", 5, E("BACnet_Type", "2") + E("BACnet_PORT", "1234"), 0x03A, "0000");
    row("5 type 2 no mstp", 5, E("BACnet_Type", "2") + E("BACnet_Ser_Baudrate", "1"), 0x190, "00000000");
    row("5 type 2 no name", 5, E("BACnet_Type", "2"), 0x050, "00000000");
    // Edition 6: CAN.
    row("6 can 3", 6, E("CAN_BAUDRATE", "3"), 0x000, "24f4000024f40000");
    // The CAN baud is written to both 0x000 and 0x004. Index 12 gives the same bytes as having no
    // element.
    row("6 can default", 6, "", 0x000, "40420f0040420f00");
    row("6 can 12", 6, E("CAN_BAUDRATE", "12"), 0x000, "40420f00");
    // Edition 7: CANopen.
    row("7 baud 3", 7, E("CANopen_BAUDRATE", "3"), 0x000, "a0860100");
    // CANopen writes the baud only at 0x000; 0x004 keeps the record's 250000.
    row("7 baud keeps copy", 7, E("CANopen_BAUDRATE", "3"), 0x004, "90d00300");
    // Set operational and network start combine into 3 in the word after the node id.
    row("7 node and flags", 7, E("CANopen_IDDev", "5") + E("CANopen_Set_Operational", "1") + E("CANopen_Network_Start", "1"),
        0x09C, "0500000003000000");
    // Delay 2 is stored as 0x07D0 = 2000, and the next word holds 10000 with no element given.
    row("7 delay and sdo", 7, E("CANopen_Delay", "2"), 0x0A4, "d007000010270000");
    // Edition 9: DeviceNet slave.
    row("9 baud default", 9, "", 0x000, "20a10700");
    // Index 1 stores 250000, while no element gives a different default.
    row("9 baud 1", 9, E("DNETS_BAUDRATE", "1"), 0x000, "90d00300");
    row("9 id and sizes", 9, "", 0x01C, "0a000000");
    // DNETS_NB_OUT 32 sets the output size at 0x078 to 0x20; the input size keeps its default.
    row("9 sizes", 9, E("DNETS_NB_OUT", "32"), 0x074, "c701000020000000");
    // Edition 11: EtherNet/IP.
    row("11 sizes", 11, E("EtherNetIP_NB_Input", "100"), 0x074, "64000000f0010000");
    // EtherNet/IP treats EN_GAT 0 the same way PROFINET does.
    row("11 address", 11, IP("EtherNetIP", "10.0.0.7", "255.255.255.0", "10.0.0.1", false), 0x028, "0a000007ffffff00ffffffff");
    // Edition 12: J1939.
    row("12 baud 12", 12, E("J1939_BAUDRATE", "12"), 0x000, "90d0030090d00300");
    // J1939 also writes both baud copies.
    row("12 baud 7", 12, E("J1939_BAUDRATE", "7"), 0x000, "20a1070020a10700");
    row("12 peer and id", 12, E("J1939_PEER_TO_PEER", "1") + E("J1939_Device_ID", "33"), 0x098, "01000000");
    // Device id 33 is stored as 0x21 at 0x01C, and the peer-to-peer flag goes to 0x098.
    row("12 device id", 12, E("J1939_Device_ID", "33"), 0x01C, "21000000");
    // Edition 15: NMEA 2000.
    row("15 baud", 15, E("NMEA2000_BAUDRATE", "9"), 0x000, "40420f0040420f00");
    row("15 peer", 15, E("NMEA2000_PEER_TO_PEER", "1"), 0x098, "01000000");
    // Edition 18: SNMP agent.
    const QString v3 = E("SNMP_Agent_VERSION3", "1") + E("SNMP_Agent_VER3_USER", "admin")
                       + E("SNMP_Agent_VER3_SECURITY_LEVEL", "Authority Privacy")
                       + E("SNMP_Agent_VER3_AUTHORITY", "authpass1") + E("SNMP_Agent_VER3_AUTHORITY_MODE", "SHA")
                       + E("SNMP_Agent_VER3_PRIVACY", "privpass1") + E("SNMP_Agent_VER3_PRIVACY_MODE", "AES");
    // The flags word named in the row, 692 = 0x2B4, is stored b4 02 00 00.
    row("18 flags 692", 18, v3, 0x5AC, "b4020000");
    // The user, authority password and privacy password are zero-terminated texts at 0x5B0, 0x5C4
    // and 0x5D4.
    row("18 user", 18, v3, 0x5B0, "61646d696e00");
    row("18 auth pass", 18, v3, 0x5C4, "6175746870617373310000");
    row("18 priv pass", 18, v3, 0x5D4, "7072697670617373310000");
    // With version 3 off, only versions 1 and 2 set flags, giving 3, and the user field stays
    // empty.
    row("18 v3 off", 18, E("SNMP_Agent_VERSION1", "1") + E("SNMP_Agent_VERSION2", "1")
        + QString(v3).replace(E("SNMP_Agent_VERSION3", "1"), E("SNMP_Agent_VERSION3", "0")), 0x5AC, "03000000");
    row("18 v3 off no user", 18, QString(v3).replace(E("SNMP_Agent_VERSION3", "1"), E("SNMP_Agent_VERSION3", "0")),
        0x5B0, "0000000000");
    // Authority NoPrivacy with MD5 gives 0x54 even though a privacy text is present. The security
    // level is trimmed and compared without case, as the next row shows.
    row("18 auth md5 nopriv", 18, E("SNMP_Agent_VERSION3", "1") + E("SNMP_Agent_VER3_SECURITY_LEVEL", "Authority NoPrivacy")
        + E("SNMP_Agent_VER3_AUTHORITY_MODE", "MD5") + E("SNMP_Agent_VER3_PRIVACY", "x"), 0x5AC, "54000000");
    row("18 auth des", 18, E("SNMP_Agent_VERSION3", "1") + E("SNMP_Agent_VER3_SECURITY_LEVEL", " authority privacy"),
        0x5AC, "74010000");
    // The contact fills its 16 bytes and the location follows directly at 0x750.
    row("18 contact full", 18, E("SNMP_Agent_Contact", "0123456789abcdef") + E("SNMP_Agent_Location", "Hall"), 0x740,
        "30313233343536373839616263646566" "48616c6c00");
    // The station name keeps devicename1 when no element is given.
    row("18 station default", 18, "", 0x050, "6465766963656e616d653100");
    row("18 address", 18, IP("SNMP_Agent", "10.9.9.9", "255.255.255.0", "10.9.9.1", true), 0x028, "0a090909ffffff000a090901");
    // Edition 19: EtherCAT.
    row("19 name cut at 15", 19, E("EtherCAT_Slave_Name", "ABCDEFGHIJKLMNOPQRST"), 0x050, "4142434445464748494a4b4c4d4e4f00");
    // The EtherCAT edition reads the Ethernet group into the first interface.
    row("19 ethernet", 19, IP("Ethernet", "10.2.2.2", "255.255.255.0", "10.2.2.1", false), 0x028, "0a020202");
    // Groups of other editions are not read.
    row("16 ignores modbus", 16, E("ModbusM_BAUDRATE", "0") + E("CAN_BAUDRATE", "0"), 0x190, "00000000");
    // Edition 16 reads none of the Modbus, CAN or Ethernet groups, so these bytes are the
    // edition's own defaults.
    row("16 ignores ethernet", 16, IP("Ethernet", "10.0.0.1", "255.0.0.0", "10.0.0.2", true), 0x028, "c0a80005");
}

void TestReadParGen::converterRecord()
{
    QFETCH(int, edition);
    QFETCH(QString, xml);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QVERIFY(Write_ParGen(xml));
    QVERIFY(Run(edition));
    // Only the slice named by the row is compared. Run returns false on a read error, and the
    // QVERIFY above ends the row.
    QCOMPARE(Parameters.Bytes(quint32(offset), quint32(bytes.size())).toHex(), bytes.toHex());
}

void TestReadParGen::missingFileKeepsDefaults()
{
    Init_Parameters();
    const QByteArray defaults = Snapshot();
    // No fixture is written, so each reader finds no file, succeeds, and leaves the whole record,
    // version field included, at Init_Parameters' bytes.
    for (int ed : {16, 0, 18, 10000}) {
        QVERIFY(Run(ed));
        QCOMPARE(Snapshot(), defaults);
    }
    // Reading without a file leaves the selected protocols unset.
    QCOMPARE(Selected_Protocol, 0);
    QCOMPARE(Selected_IIoT_Protocol, 0);
}

void TestReadParGen::malformedFileIsAnError()
{
    // The unclosed open element makes the XML unreadable.
    QVERIFY(Write_ParGen("<PROFINET_PORT>1</PROFINET_PORT><open>"));
    Device_Type = 16;
    QString err;
    QVERIFY(!Read_ParGen(&err));
    // The error text names the file.
    QVERIFY(err.contains("ParGen.xml"));
    Device_Type = 10000;
    // The family reader rejects the same file.
    QVERIFY(!Read_ParGen_41X(&err));
}

void TestReadParGen::converterGlobals()
{
    QVERIFY(Write_ParGen(E("J1939_TIMEOUT", "5")));
    // PGN_Timeout is preset to 77 to show that it gets overwritten: 5 becomes 5000, and unreadable
    // text gives 0 rather than keeping the old value.
    PGN_Timeout = 77;
    QVERIFY(Run(12));
    QCOMPARE(PGN_Timeout, 5000);
    QVERIFY(Write_ParGen(E("NMEA2000_TIMEOUT", "bad")));
    PGN_Timeout = 77;
    QVERIFY(Run(15));
    QCOMPARE(PGN_Timeout, 0);

    // BACnet_Long_Desc follows Desc_Chars_Limit whether or not BACnet_Type is present.
    QVERIFY(Write_ParGen(E("BACnet_Desc_Chars_Limit", "1") + E("BACnet_Type", "1")));
    QVERIFY(Run(5));
    QCOMPARE(int(BACnet_Long_Desc), 1);
    QVERIFY(Write_ParGen(E("BACnet_Desc_Chars_Limit", "0")));
    QVERIFY(Run(5));
    QCOMPARE(int(BACnet_Long_Desc), 0);
}

void TestReadParGen::mqttEditionRecord()
{
    // New-file values of the form, then changed ones.
    QVERIFY(Write_ParGen(E("MQTT_Server_URL", "") + E("MQTT_Server_Port", "1883") + E("MQTT_Keep_Alive", "")
                         + E("MQTT_ASync_Send_Time", "") + E("NTP_Poll_Time", "") + E("TLS_Enable", "0")));
    // Empty elements give the readers' defaults: keep-alive 0, send time 10, NTP poll 1000. Mode,
    // Struct_ID and MQTTVersion are set although the file names none of them.
    QVERIFY(Run(13));
    QCOMPARE(MQTT_Config.Mode, quint32(2));
    QCOMPARE(MQTT_Config.Server_Port, quint16(1883));
    QCOMPARE(MQTT_Config.Connect_Data.KeepAliveInterval, quint16(0));
    QCOMPARE(MQTT_Config.Time_Poll, quint32(10));
    QCOMPARE(MQTT_Config.NTP_Server_Poll, quint32(1000));
    QCOMPARE(QByteArray(MQTT_Config.Connect_Data.Struct_ID.data(), 4), QByteArray("MQTC"));
    QCOMPARE(MQTT_Config.Connect_Data.MQTTVersion, quint8(4));

    QVERIFY(Write_ParGen(
            E("MQTT_Server_URL", "broker.local") + E("MQTT_Server_Port", "70000") + E("MQTT_Client_ID", "cid")
            + E("MQTT_Keep_Alive", "60") + E("MQTT_Clean_Session", "1") + E("MQTT_WillFlag", "1")
            + E("MQTT_Will_Topic_Name", "wt") + E("MQTT_Will_Message", "wm") + E("MQTT_Will_Retained", "1")
            + E("MQTT_Will_QoS", "2") + E("MQTT_PublishTopicConnection", "1") + E("MQTT_Connection_Topic_Name", "ct")
            + E("MQTT_Connection_Message", "cm") + E("MQTT_Connection_Retained", "1") + E("MQTT_Username", "u")
            + E("MQTT_Password", "p") + E("MQTT_ASync_Send_Time", "50") + E("TLS_Enable", "1")
            + E("TLS_En_Server_Auth", "1") + E("TLS_Server_Auth_Certificate", "ca.pem") + E("TLS_En_Client_Auth", "1")
            + E("TLS_Client_CA_Certificate", "root.pem") + E("TLS_Client_Auth_Certificate", "client.pem")
            + E("TLS_Client_Auth_Key", "client.key") + E("TLS_Client_Auth_Key_Password", "kp")
            + E("NTP_Server_URL", "pool.ntp.org") + E("NTP_Poll_Time", "600")
            + IP("Ethernet", "10.3.3.3", "255.255.255.0", "10.3.3.1", true)));
    QVERIFY(Run(13));
    const TMQTT &m = MQTT_Config;
    QCOMPARE(m.Server_Address, QString("broker.local"));
    // The port is truncated to 16 bits: 70000 - 65536 = 4464.
    QCOMPARE(m.Server_Port, quint16(70000 & 0xFFFF));
    QCOMPARE(m.Connect_Data.ClientID.CString, QString("cid"));
    QCOMPARE(m.Connect_Data.KeepAliveInterval, quint16(60));
    QCOMPARE(m.Connect_Data.CleanSession, quint8(1));
    QCOMPARE(m.Connect_Data.WillFlag, quint8(1));
    QCOMPARE(m.Connect_Data.Will.TopicName.CString, QString("wt"));
    QCOMPARE(m.Connect_Data.Will.WillMessage.CString, QString("wm"));
    QCOMPARE(m.Connect_Data.Will.Retained, quint8(1));
    QCOMPARE(m.Connect_Data.Will.QoS, quint8(2));
    QCOMPARE(m.onconnectFlag, quint8(1));
    QCOMPARE(m.onconnect.topicName.CString, QString("ct"));
    QCOMPARE(m.onconnect.conn_message.CString, QString("cm"));
    QCOMPARE(m.onconnect.reteined, quint8(1));
    // There is no QoS element for the connection message, so it stays 0.
    QCOMPARE(m.onconnect.qos, quint8(0));
    QCOMPARE(m.Connect_Data.Username.CString, QString("u"));
    QCOMPARE(m.Connect_Data.Password.CString, QString("p"));
    QCOMPARE(m.Time_Poll, quint32(50));
    QCOMPARE(m.TLS_Flag, quint32(1));
    QCOMPARE(m.TLS_Server_Authentication, quint32(1));
    QCOMPARE(m.TLS_Client_Authentication, quint32(1));
    // This edition stores the file names; it never takes the CA element.
    QCOMPARE(m.TLS_Server_Cert, QString("ca.pem"));
    QCOMPARE(m.TLS_Client_Cert, QString("client.pem"));
    QCOMPARE(m.TLS_Client_Key, QString("client.key"));
    QCOMPARE(m.TLS_Client_Key_Pass, QString("kp"));
    QVERIFY(m.TLS_CA_Cert.isEmpty());
    QCOMPARE(m.NTP_Server_Address, QString("pool.ntp.org"));
    QCOMPARE(m.NTP_Server_Poll, quint32(600));
    // Edition 13 also reads the Ethernet group into the first interface.
    QCOMPARE(Parameters.Bytes(0x028, 4).toHex(), QByteArray("0a030303"));
}

void TestReadParGen::etherCatEdition()
{
    // Revision 4294967295 is 0xFFFFFFFF. The eeprom element is absent and the node address is
    // empty.
    QVERIFY(Write_ParGen(E("EtherCAT_Slave_Revision_Number", "4294967295") + E("EtherCAT_Slave_Name", "slave")
                         + E("EtherCAT_Slave_Node_Address", "") + E("EtherCAT_Slave_Clear_Data", "1")));
    QVERIFY(Run(19));
    // With no eeprom element the reader fills in its 14 default bytes.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(EtherCAT_Slave_Config.eeprom_config.data()), 14).toHex(),
             QByteArray("800f00cc8813ff00000000800000"));
    // The whole unsigned range the form accepts reaches the record.
    QCOMPARE(EtherCAT_Slave_Config.revision_number, quint32(0xFFFFFFFF));
    // An empty node address gives 1.
    QCOMPARE(EtherCAT_Slave_Config.node_address, quint16(1));
    QCOMPARE(EtherCAT_Slave_Config.clear_data, quint8(1));
    QCOMPARE(Parameters.Bytes(0x050, 6), QByteArray("slave\0", 6));

    // The second Run starts from Clear_EtherCAT again, so clear_data falls back to 0 when its
    // element is missing.
    QVERIFY(Write_ParGen(E("EtherCAT_Slave_Eeprom_Config", "0102") + E("EtherCAT_Slave_Revision_Number", "7x")
                         + E("EtherCAT_Slave_Node_Address", "42")));
    QVERIFY(Run(19));
    // 0102 fills only the first two bytes; the rest stay zero.
    QCOMPARE(EtherCAT_Slave_Config.eeprom_config[0], quint8(1));
    QCOMPARE(EtherCAT_Slave_Config.eeprom_config[1], quint8(2));
    QCOMPARE(EtherCAT_Slave_Config.eeprom_config[2], quint8(0));
    // 7x is not a number, so the revision is 0.
    QCOMPARE(EtherCAT_Slave_Config.revision_number, quint32(0));
    QCOMPARE(EtherCAT_Slave_Config.node_address, quint16(42));
    QCOMPARE(EtherCAT_Slave_Config.clear_data, quint8(0));
    // These are the same bytes confVersion expects for edition 19.
    QCOMPARE(Parameters.Bytes(0x66C, 8), QByteArray("1.006\0\0\0", 8));
}

void TestReadParGen::hexStrToBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("default") << "800F00CC8813ff00000000800000" << QByteArray::fromHex("800f00cc8813ff00000000800000");
    // An odd length decodes AB, then the lone C as 0x0C.
    QTest::newRow("odd") << "ABC" << QByteArray::fromHex("ab0c000000000000000000000000");
    // A pair that cannot be decoded writes nothing, so the next pair, 12, becomes byte 0.
    QTest::newRow("bad pair") << "8G12" << QByteArray::fromHex("120000000000000000000000000000").left(14);
    QTest::newRow("empty") << "" << QByteArray(14, '\0');
    // Of 20 pairs, only the first 14 bytes are kept.
    QTest::newRow("too long") << QString("11").repeated(20) << QByteArray(14, char(0x11));
}

void TestReadParGen::hexStrToBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Clear_EtherCAT resets eeprom_config so every row starts from the same bytes.
    Clear_EtherCAT();
    HexStr_To_Bytes(text);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(EtherCAT_Slave_Config.eeprom_config.data()), 14).toHex(),
             bytes.toHex());
}

void TestReadParGen::familyRecord_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("iiot");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    auto row = [](const char *name, const char *p, const char *i, int ofs, const char *hex) {
        QTest::newRow(name) << QString(p) << QString(i) << ofs << QByteArray::fromHex(hex);
    };
    // The fixture holds every group with distinct addresses:
    //   PROFINET 10.0.0.1, EtherNetIP 10.0.0.2, Modbus_TCP_Slave 10.0.0.3,
    //   Ethernet 10.0.0.4, OPC_UA_Client 10.0.0.5, OPC_UA_Server 10.0.0.6,
    //   all with gateway x.x.x.254 enabled.
    row("pn+mqtt first", "PROFINET Slave", "MQTT", 0x028, "0a000001ffffff000a0000fe");
    // 0x028 holds the first interface and 0x184 the second, each as address, mask and gateway.
    // PROFINET with MQTT puts PROFINET first and the Ethernet group second; PROFINET alone leaves
    // the second empty.
    row("pn+mqtt second", "PROFINET Slave", "MQTT", 0x184, "0a000004ffffff000a0000fe");
    // Family editions leave the version field zero, as confVersion shows for edition 10000.
    row("pn+mqtt no version", "PROFINET Slave", "MQTT", 0x66C, "0000000000000000");
    row("pn port", "PROFINET Slave", "None", 0x068, "9488");
    row("pn sizes", "PROFINET Slave", "None", 0x074, "9e0500009e050000");
    row("pn alone second empty", "PROFINET Slave", "None", 0x184, "000000000000000000000000");
    // EtherCAT alone or with MQTT puts the Ethernet group first. With an OPC UA server or client,
    // the OPC UA group comes first and Ethernet second.
    row("ecat alone first", "EtherCAT Slave", "None", 0x028, "0a000004ffffff000a0000fe");
    row("ecat alone second", "EtherCAT Slave", "None", 0x184, "000000000000000000000000");
    row("ecat+mqtt first", "EtherCAT Slave", "MQTT", 0x028, "0a000004");
    row("ecat+opcs first", "EtherCAT Slave", "OPC UA Server", 0x028, "0a000006ffffff000a0000fe");
    row("ecat+opcs second", "EtherCAT Slave", "OPC UA Server", 0x184, "0a000004ffffff000a0000fe");
    row("ecat+opcc first", "EtherCAT Slave", "OPC UA Client", 0x028, "0a000005ffffff000a0000fe");
    row("ecat+opcc second", "EtherCAT Slave", "OPC UA Client", 0x184, "0a000004");
    row("ecat name", "EtherCAT Slave", "None", 0x050, "6563617400");
    // EtherNet/IP and Modbus TCP put their own group first, and the IIoT choice decides the second
    // interface.
    row("eip first", "EtherNet/IP Slave", "None", 0x028, "0a000002");
    row("eip ports", "EtherNet/IP Slave", "None", 0x036, "12af12af");
    row("eip sizes", "EtherNet/IP Slave", "None", 0x074, "2000000040000000");
    row("eip+opcs second", "EtherNet/IP Slave", "OPC UA Server", 0x184, "0a000006ffffff000a0000fe");
    row("mb first", "Modbus TCP Slave", "None", 0x028, "0a000003");
    row("mb ports", "Modbus TCP Slave", "None", 0x036, "de05de05");
    row("mb input register", "Modbus TCP Slave", "None", 0x061, "40");
    row("mb+opcc second", "Modbus TCP Slave", "OPC UA Client", 0x184, "0a000005");
    row("mb+mqtt second", "Modbus TCP Slave", "MQTT", 0x184, "0a000004");
    row("none+mqtt first", "None", "MQTT", 0x028, "0a000004");
    row("unknown protocol", "Profinet", "None", 0x028, "c0a802cdffffff00ffffffff");
    row("unknown second", "Profinet", "None", 0x184, "000000000000000000000000");
    // An empty protocol with an OPC UA server still puts the server group in the second interface.
    row("none+opcs second", "", "OPC UA Server", 0x184, "0a000006");
    // Reset inactivity time 5 is stored as 0x000493E0 = 300000 = 5 × 60000. With MQTT the field
    // stays zero.
    row("opcs inactivity", "PROFINET Slave", "OPC UA Server", 0x06C, "e0930400");
    row("mqtt no inactivity", "PROFINET Slave", "MQTT", 0x06C, "00000000");
    row("plc base", "PROFINET Slave", "None", 0x6DC, "00003a7001000000");
    row("dns", "PROFINET Slave", "None", 0x58C, "08080808");
    row("device name", "PROFINET Slave", "None", 0x514, "6875620000");
}

void TestReadParGen::familyRecord()
{
    QFETCH(QString, protocol);
    QFETCH(QString, iiot);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QVERIFY(Write_ParGen(
            E("Select_Device_Select_Device", "QB41X8MK") + E("Select_Protocol_Select_Protocol", protocol)
            + E("Select_IIoT_Protocol_Select_IIoT_Protocol", iiot) + E("Eth_Conn_Device_Name", "hub")
            + E("Eth_Conn_Enable_DNS", "1") + IP("Ethernet", "10.0.0.4", "255.255.255.0", "10.0.0.254", true)
            + IP("Modbus_TCP_Slave", "10.0.0.3", "255.255.255.0", "10.0.0.254", true)
            + E("Modbus_TCP_Slave_Port", "1502") + E("Modbus_TCP_Slave_Read_Input_Register", "0")
            + IP("EtherNetIP", "10.0.0.2", "255.255.255.0", "10.0.0.254", true) + E("EtherNetIP_NB_Input", "32")
            + E("EtherNetIP_NB_Output", "64") + IP("PROFINET", "10.0.0.1", "255.255.255.0", "10.0.0.254", true)
            + E("PROFINET_PORT", "34964") + E("EtherCAT_Slave_Name", "ecat")
            + IP("OPC_UA_Client", "10.0.0.5", "255.255.255.0", "10.0.0.254", true)
            + IP("OPC_UA_Server", "10.0.0.6", "255.255.255.0", "10.0.0.254", true)
            + E("OPC_UA_Server_Reset_Inactivity", "1") + E("OPC_UA_Server_Reset_Inactivity_Time", "5")
            + E("PLC_ENABLE", "1") + E("PLC_TYPE", "Local")));
    // Edition 10000 selects the family reader.
    QVERIFY(Run(10000));
    QCOMPARE(Parameters.Bytes(quint32(offset), quint32(bytes.size())).toHex(), bytes.toHex());
}

void TestReadParGen::familyProtocolsAndOpcUa()
{
    QVERIFY(Write_ParGen(E("Select_Protocol_Select_Protocol", "EtherCAT Slave")
                         + E("Select_IIoT_Protocol_Select_IIoT_Protocol", "OPC UA Server")
                         + E("OPC_UA_Server_Port", "4841")));
    // Edition 11000 also uses the family reader. EtherCAT Slave maps to 4 and OPC UA Server to 3.
    QVERIFY(Run(11000));
    QCOMPARE(Selected_Protocol, 4);
    QCOMPARE(Selected_IIoT_Protocol, 3);
    QCOMPARE(OPC_UA_Server_Config.Port, quint16(4841));
    // Missing EtherCAT elements: the reader's defaults.
    QCOMPARE(EtherCAT_Slave_Config.node_address, quint16(1));
    QCOMPARE(EtherCAT_Slave_Config.eeprom_config[0], quint8(0x80));
    QCOMPARE(Parameters.Bytes(0x050, 12), QByteArray("devicename1\0", 12));
    // OPC UA server defaults: 192.168.0.10 into the first interface.
    QCOMPARE(Parameters.Bytes(0x028, 12).toHex(), QByteArray("c0a8000affffff00ffffffff"));

    // OPC UA client with its own mask default 255.255.255.255.
    QVERIFY(Write_ParGen(E("Select_Protocol_Select_Protocol", "PROFINET Slave")
                         + E("Select_IIoT_Protocol_Select_IIoT_Protocol", "OPC UA Client")));
    // PROFINET Slave maps to 1 and OPC UA Client to 2. The client's defaults go to the second
    // interface with mask and gateway ffffffff. With no port element, the server port is back to
    // 4840 after Init_OPC_UA_Server.
    QVERIFY(Run(10000));
    QCOMPARE(Selected_Protocol, 1);
    QCOMPARE(Selected_IIoT_Protocol, 2);
    QCOMPARE(Parameters.Bytes(0x184, 12).toHex(), QByteArray("c0a8000affffffffffffffff"));
    QCOMPARE(OPC_UA_Server_Config.Port, quint16(4840));

    // With no IIoT element, Selected_IIoT_Protocol stays 0.
    QVERIFY(Write_ParGen(E("Select_Protocol_Select_Protocol", "Modbus TCP Slave")));
    QVERIFY(Run(10000));
    QCOMPARE(Selected_Protocol, 3);
    QCOMPARE(Selected_IIoT_Protocol, 0);
}

void TestReadParGen::familyMqttCertificates()
{
    // Certificate files are looked up in this folder under the project.
    const QString certs = Path_Join(Project_Path, "Certificates");
    QVERIFY(QDir().mkpath(certs));
    auto put = [&](const char *name, const QByteArray &data) { return Write_Test_File(Path_Join(certs, name), data); };
    QVERIFY(put("ca.pem", "-----BEGIN CERTIFICATE-----\nAAAA")); // no final line break
    QVERIFY(put("server.pem", "line1\r\nline2\r\n"));
    QVERIFY(put("client.pem", "c1\rc2\n\nc3\n"));
    // client.key exists but is empty, and the fixture names missing.key instead.
    QVERIFY(put("client.key", ""));
    QVERIFY(Write_ParGen(E("Select_Protocol_Select_Protocol", "PROFINET Slave")
                         + E("Select_IIoT_Protocol_Select_IIoT_Protocol", "MQTT") + E("MQTT_Server_URL", "10.1.1.1")
                         + E("TLS_Enable", "1") + E("TLS_Client_CA_Certificate", "ca.pem")
                         + E("TLS_Server_Auth_Certificate", "server.pem")
                         + E("TLS_Client_Auth_Certificate", "client.pem") + E("TLS_Client_Auth_Key", "missing.key")
                         + E("TLS_Client_Auth_Key_Password", "secret") + E("NTP_Server_URL", "ntp")));
    // MQTT maps to IIoT 1.
    QVERIFY(Run(10000));
    QCOMPARE(Selected_IIoT_Protocol, 1);
    const TMQTT &m = MQTT_Config;
    QCOMPARE(m.Mode, quint32(2));
    QCOMPARE(m.Server_Address, QString("10.1.1.1"));
    QCOMPARE(m.TLS_Flag, quint32(1));
    // Certificate text is rebuilt line by line with CRLF endings. A missing final line break gains
    // one, lone CR and lone LF both become CRLF, and the empty line in client.pem is kept.
    QCOMPARE(m.TLS_CA_Cert, QString("-----BEGIN CERTIFICATE-----\r\nAAAA\r\n"));
    QCOMPARE(m.TLS_Server_Cert, QString("line1\r\nline2\r\n"));
    QCOMPARE(m.TLS_Client_Cert, QString("c1\r\nc2\r\n\r\nc3\r\n"));
    // A key file that does not exist gives an empty string.
    QCOMPARE(m.TLS_Client_Key, QString());
    QCOMPARE(m.TLS_Client_Key_Pass, QString("secret"));
    QCOMPARE(m.NTP_Server_Address, QString("ntp"));
    // There is no NTP_Poll_Time element, so the poll default 1000 applies.
    QCOMPARE(m.NTP_Server_Poll, quint32(1000));
}

void TestReadParGen::loadCertificateNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Only a bare name of a file directly in Certificates loads. Its lone A comes back followed by
    // CRLF.
    QTest::newRow("bare") << "a.pem" << "A\r\n";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("missing") << "b.pem" << "";
    // ParGen.xml exists one level up, so the empty result shows a parent path gives no text even
    // when the file is there.
    QTest::newRow("parent") << "../ParGen.xml" << "";
    // sub/a.pem exists too, yet a name that includes a folder gives empty text.
    QTest::newRow("subfolder") << "sub/a.pem" << "";
    QTest::newRow("absolute") << "/etc/hostname" << "";
    QTest::newRow("dotdot") << ".." << "";
}

void TestReadParGen::loadCertificateNames()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    const QString certs = Path_Join(Project_Path, "Certificates");
    // Both a.pem and sub/a.pem are created so the names that give empty text point at real files.
    QVERIFY(QDir().mkpath(Path_Join(certs, "sub")));
    for (const char *n : {"a.pem", "sub/a.pem"}) {
        QFile f(Path_Join(certs, n));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("A");
    }
    // Writes ParGen.xml in the project folder so that ../ParGen.xml names an existing file.
    QVERIFY(Write_ParGen(E("X", "1")));
    QCOMPARE(Load_Certificate(name), text);
}

QTEST_GUILESS_MAIN(TestReadParGen)
#include "tst_read_pargen.moc"
