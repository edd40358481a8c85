/*
 * Translates the answers of the ParGen.xml configuration form into the global parameter record and
 * the protocol structures used by the image build. Read_ParGen serves the single-protocol
 * editions: it reads the network settings, the groups of Device_Type's edition and the web and PLC
 * settings. Read_ParGen_41X serves the configuration whose fieldbus and IIoT protocols are chosen
 * in the form. Both load the document through With_ParGen, which stores the configuration version
 * before any group is read. The helpers write straight into Parameters, MQTT_Config,
 * EtherCAT_Slave_Config and OPC_UA_Server_Config, and leave protocol codes and timeouts in the
 * globals defined here.
 */
#include "image/read_pargen.h"
#include "common/product_tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "common/code_tables.h"
#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "image/iiot_records.h"
#include "image/parameters.h"
#include "params/pargen_document.h"
#include "params/pargen_names.h"

// Set only by the J1939 and NMEA2000 groups, in milliseconds; other editions leave it at its last
// value.
int PGN_Timeout = 0;
// 1 when the form's description-length flag is set; written only by Read_BACnet.
quint8 BACnet_Long_Desc = 0;
// Protocol codes chosen by Read_41X_Groups; they keep their last values when Read_ParGen is used
// instead.
int Selected_Protocol = 0;
int Selected_IIoT_Protocol = 0;

namespace {

// The document's answers with the readers' conversions.
using Elements = ParGen_Reader;

// Record offsets of one Ethernet interface's address, mask and gateway, so the same form group can
// be written to either interface.
struct Interface {
    quint32 ip;
    quint32 sm;
    quint32 gat;
};

constexpr Interface First_Interface{Par::Eth_IP_Address, Par::Eth_Subnet_Mask, Par::Eth_Gateway};
constexpr Interface Second_Interface{Par::Eth_IP_Address_2, Par::Eth_Subnet_Mask_2, Par::Eth_Gateway_2};

struct Quad {
    int a, b, c, d;
};

// Each octet comes from the row p + suffix + k for k from 1 to 4; a missing row takes the matching
// default in ip or sm, and the gateway defaults to 192.168.0.1.
void Read_IP_Group(const Elements &x, const QString &p, Quad ip, const Interface &to,
                   Quad sm = {255, 255, 255, 0})
{
    TParameters &r = Parameters;
    // Octet k (1..4) of the row <p><suffix>.
    auto n = [&](const char *suffix, int k, int def) {
        // The quint8 cast keeps only the low 8 bits, so an answer of 300 is stored as 44.
        return quint8(x.Number(p + QLatin1String(suffix) + QString::number(k), def));
    };
    r.Set_IP(to.ip, n(PG::Suffix_IP, 1, ip.a), n(PG::Suffix_IP, 2, ip.b), n(PG::Suffix_IP, 3, ip.c),
             n(PG::Suffix_IP, 4, ip.d));
    r.Set_IP(to.sm, n(PG::Suffix_SM, 1, sm.a), n(PG::Suffix_SM, 2, sm.b), n(PG::Suffix_SM, 3, sm.c),
             n(PG::Suffix_SM, 4, sm.d));
    r.Set_IP(to.gat, n(PG::Suffix_GAT, 1, 192), n(PG::Suffix_GAT, 2, 168), n(PG::Suffix_GAT, 3, 0),
             n(PG::Suffix_GAT, 4, 1));
    if (!x.Flag(p + QLatin1String(PG::Suffix_EN_GAT)))
        r.Set_IP(to.gat, 255, 255, 255, 255);
}

// Value of an index in a bit-rate table, `other` outside it.
template <size_t N>
quint32 Rate(const quint32 (&table)[N], int index, quint32 other)
{
    // Example: Rate(Table_A, 7, 9600) gives 115200, while index 8 or -1 gives 9600.
    return (index >= 0 && index < int(N)) ? table[index] : other;
}

constexpr quint32 Table_A[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
constexpr quint32 Table_B[] = {9600, 19200, 38400, 57600, 76800, 115200};
constexpr quint32 Table_C[] = {10000, 20000, 50000, 62500, 100000, 125000, 250000, 500000, 800000, 1000000};
constexpr quint32 Table_D[] = {10000, 20000, 50000, 100000, 125000, 250000, 500000, 800000, 1000000};
constexpr quint32 Table_E[] = {125000, 250000};

// Text stored in the station-name fields when the form leaves them out.
const QString Default_Station = QStringLiteral("devicename1");

// Host name, DHCP flags and DNS servers (every edition).
void Read_Network(const Elements &x, bool wifi_dhcp)
{
    TParameters &r = Parameters;
    // Limit 31 in a 32-byte field keeps at least one zero byte after the name.
    r.Set_Text(Par::Device_Name, Par::Device_Name_Size, x.Text(PG::Eth_Conn_Device_Name), 31);
    quint32 flags = 0;
    // Bit 0 is DHCP on the cable interface, bit 1 DHCP on Wi-Fi; with wifi_dhcp false bit 1 stays
    // clear whatever the form says.
    if (x.Flag(PG::Eth_Conn_DHCP_Cable))
        flags |= 1;
    if (wifi_dhcp && x.Flag(PG::Eth_Conn_DHCP_WiFi))
        flags |= 2;
    r.Set_U16(Par::Ethernet_Flags, flags);
    if (x.Flag(PG::Eth_Conn_Enable_DNS)) {
        auto n = [&](const char *name, int def) { return quint8(x.Number(QLatin1String(name), def)); };
        r.Set_IP(Par::Primary_DNS, n(PG::Eth_Conn_Primary_DNS1, 8), n(PG::Eth_Conn_Primary_DNS2, 8),
                 n(PG::Eth_Conn_Primary_DNS3, 8), n(PG::Eth_Conn_Primary_DNS4, 8));
        r.Set_IP(Par::Secondary_DNS, n(PG::Eth_Conn_Secondary_DNS1, 8), n(PG::Eth_Conn_Secondary_DNS2, 8),
                 n(PG::Eth_Conn_Secondary_DNS3, 4), n(PG::Eth_Conn_Secondary_DNS4, 4));
    } else {
        r.Set_IP(Par::Primary_DNS, 0, 0, 0, 0);
        r.Set_IP(Par::Secondary_DNS, 0, 0, 0, 0);
    }
}

// Web server account and PLC (every edition).
void Read_Web_PLC(const Elements &x, quint32 plc_base)
{
    TParameters &r = Parameters;
    // Limit 7 in the 8-byte fields leaves a zero byte after the user name and the password.
    r.Set_Text(Par::Web_User, Par::Web_Text_Size, x.Text(PG::WebServer_Username), 7);
    r.Set_Text(Par::Web_Password, Par::Web_Text_Size, x.Text(PG::WebServer_Password), 7);
    // Both PLC fields are cleared first, so a disabled PLC stores zeros even when an earlier read
    // had set them.
    r.Set_U32(Par::PLC_Base_Address, 0);
    r.Set_U32(Par::PLC_Type_Code, 0);
    if (x.Flag(PG::PLC_ENABLE)) {
        r.Set_U32(Par::PLC_Base_Address, plc_base);
        r.Set_U32(Par::PLC_Type_Code, quint32(Get_Local_Remote_Code(x.Text(PG::PLC_TYPE))));
    }
}

void Read_Modbus_TCP_Slave(const Elements &x)
{
    TParameters &r = Parameters;
    Read_IP_Group(x, QLatin1String(PG::Modbus_TCP_Slave), {192, 168, 0, 5}, First_Interface);
    r.Set_U16(Par::TCP_Port, quint32(x.Number(PG::Modbus_TCP_Slave_Port, 502)));
    // The UDP port always copies the TCP port read just above.
    r.Set_U16(Par::UDP_Port, r.U16(Par::TCP_Port));
    // Bit 0x40 is ORed in only when the element exists and is exactly "0"; an absent element
    // leaves Serial_Options as it was.
    if (x.Has(PG::Modbus_TCP_Slave_Read_Input_Register)
        && x.Text(PG::Modbus_TCP_Slave_Read_Input_Register) == QLatin1String("0"))
        r.Set_U8(Par::Serial_Options, r.U8(Par::Serial_Options) | 0x40u);
}

void Read_EtherNetIP(const Elements &x)
{
    TParameters &r = Parameters;
    Read_IP_Group(x, QLatin1String(PG::EtherNetIP), {192, 168, 0, 5}, First_Interface);
    r.Set_U32(Par::NB_Input, quint32(x.Number(PG::EtherNetIP_NB_Input, 496)));
    r.Set_U32(Par::NB_Output, quint32(x.Number(PG::EtherNetIP_NB_Output, 496)));
}

void Read_PROFINET(const Elements &x)
{
    TParameters &r = Parameters;
    Read_IP_Group(x, QLatin1String(PG::PROFINET), {192, 168, 0, 5}, First_Interface);
    r.Set_U16(Par::PROFINET_Port, quint32(x.Number(PG::PROFINET_PORT, 2000)));
    r.Set_Text(Par::PN_Station_Name, Par::PN_Station_Name_Size, x.Text(PG::PROFINET_NAME_STA, Default_Station));
    // Both sizes are fixed at 1438 whatever the form says, overwriting any value stored earlier.
    r.Set_U32(Par::NB_Input, 1438);
    r.Set_U32(Par::NB_Output, 1438);
    r.Set_U32(Par::PROFINET_Diagnostic_Address, 0);
    if (x.Flag(PG::PROFINET_ENABLE_DIAGNOSTIC))
        r.Set_U32(Par::PROFINET_Diagnostic_Address, quint32(x.Number(PG::PROFINET_DIAGNOSTIC_ADDRESS, 0)));
    // Matched after trimming and uppercasing, so " extended " also sets bit 0; any other text
    // leaves the bit as it was and never clears it.
    if (x.Text(PG::PROFINET_DIAGNOSTIC_TYPE).trimmed().toUpper() == QLatin1String("EXTENDED"))
        r.Set_U32(Par::PROFINET_Options, r.U32(Par::PROFINET_Options) | 1u);
}

void Read_EtherCAT(const Elements &x)
{
    const QString eeprom = QLatin1String(PG::EtherCAT_Slave_Eeprom_Config);
    // A missing element uses the built-in hex text; the bytes go to
    // EtherCAT_Slave_Config.eeprom_config through HexStr_To_Bytes.
    HexStr_To_Bytes(x.Has(eeprom) ? x.Text(eeprom)
                                                           : QStringLiteral("800F00CC8813ff00000000800000"));
    // The form accepts the whole unsigned 32-bit range here.
    const QString rev = x.Text(PG::EtherCAT_Slave_Revision_Number).trimmed();
    bool big = false;
    // Parsed as decimal first so values above 2147483647, e.g. 4000000000, are kept; text that
    // does not parse, or exceeds 0xFFFFFFFF, falls back to x.Number.
    const qulonglong urev = rev.toULongLong(&big, 10);
    EtherCAT_Slave_Config.revision_number = (big && urev <= 0xFFFFFFFFull)
                                                ? quint32(urev)
                                                : quint32(x.Number(PG::EtherCAT_Slave_Revision_Number, 0));
    // Limit 15 keeps a zero byte at the end of the 16-byte station name.
    Parameters.Set_Text(Par::Station_Name, Par::Station_Name_Size, x.Text(PG::EtherCAT_Slave_Name, Default_Station), 15);
    EtherCAT_Slave_Config.node_address = quint16(x.Number(PG::EtherCAT_Slave_Node_Address, 1));
    EtherCAT_Slave_Config.clear_data = x.Flag(PG::EtherCAT_Slave_Clear_Data) ? 1 : 0;
}

void Read_MQTT(const Elements &x)
{
    TMQTT &m = MQTT_Config;
    // Mode is set to 2 on every read; further down the on-connect QoS is likewise fixed at 0 and
    // topic_answer_dali is reset to empty.
    m.Mode = 2;
    m.Server_Address = x.Text(PG::MQTT_Server_URL);
    m.Server_Port = quint16(x.Number(PG::MQTT_Server_Port, 1883));
    m.Connect_Data.ClientID.CString = x.Text(PG::MQTT_Client_ID);
    m.Connect_Data.KeepAliveInterval = quint16(x.Number(PG::MQTT_Keep_Alive, 0));
    m.Connect_Data.CleanSession = quint8(x.Number(PG::MQTT_Clean_Session, 0));
    m.Connect_Data.WillFlag = quint8(x.Number(PG::MQTT_WillFlag, 0));
    m.Connect_Data.Will.TopicName.CString = x.Text(PG::MQTT_Will_Topic_Name);
    m.Connect_Data.Will.WillMessage.CString = x.Text(PG::MQTT_Will_Message);
    m.Connect_Data.Will.Retained = quint8(x.Number(PG::MQTT_Will_Retained, 0));
    m.Connect_Data.Will.QoS = quint8(x.Number(PG::MQTT_Will_QoS, 0));
    m.onconnectFlag = quint8(x.Number(PG::MQTT_PublishTopicConnection, 0));
    m.onconnect.topicName.CString = x.Text(PG::MQTT_Connection_Topic_Name);
    m.onconnect.conn_message.CString = x.Text(PG::MQTT_Connection_Message);
    m.onconnect.reteined = quint8(x.Number(PG::MQTT_Connection_Retained, 0));
    m.onconnect.qos = 0;
    m.Connect_Data.Username.CString = x.Text(PG::MQTT_Username);
    m.Connect_Data.Password.CString = x.Text(PG::MQTT_Password);
    m.Time_Poll = quint32(x.Number(PG::MQTT_ASync_Send_Time, 10));
    m.topic_answer_dali = TMQTTString();
}

void Read_NTP(const Elements &x)
{
    MQTT_Config.NTP_Server_Address = x.Text(PG::NTP_Server_URL);
    MQTT_Config.NTP_Server_Poll = quint32(x.Number(PG::NTP_Poll_Time, 1000));
}

void Read_SNMP_Agent(const Elements &x)
{
    TParameters &r = Parameters;
    Read_IP_Group(x, QLatin1String(PG::SNMP_Agent), {192, 168, 0, 5}, First_Interface);
    r.Set_Text(Par::Station_Name, Par::Station_Name_Size, x.Text(PG::SNMP_Agent_Name_of_Station, Default_Station));
    r.Set_Text(Par::SNMP_Contact, Par::SNMP_Text_Size, x.Text(PG::SNMP_Agent_Contact));
    r.Set_Text(Par::SNMP_Location, Par::SNMP_Text_Size, x.Text(PG::SNMP_Agent_Location));
    quint32 f = 0;
    if (x.Flag(PG::SNMP_Agent_VERSION1))
        f |= SNMP_Bit::V1;
    if (x.Flag(PG::SNMP_Agent_VERSION2))
        f |= SNMP_Bit::V2c;
    if (x.Flag(PG::SNMP_Agent_VERSION3))
        f |= SNMP_Bit::V3;
    // The user, pass phrases and their mode bits are written only for version 3; otherwise those
    // text fields keep what they held before.
    if (f & SNMP_Bit::V3) {
        r.Set_Text(Par::SNMP_User, Par::SNMP_User_Size, x.Text(PG::SNMP_Agent_VER3_USER));
        const int level = SNMP_Get_Security_Level(x.Text(PG::SNMP_Agent_VER3_SECURITY_LEVEL));
        // Security level 1 sets Auth, level 2 sets Auth and Priv, any other level neither.
        // Example: versions 2c and 3 with level 2, SHA and AES give 2+4+16+32+128+512 = 694.
        if (level == 1 || level == 2)
            f |= SNMP_Bit::Auth;
        if (level == 2)
            f |= SNMP_Bit::Priv;
        if (f & SNMP_Bit::Auth) {
            r.Set_Text(Par::SNMP_Auth_Password, Par::SNMP_Password_Size, x.Text(PG::SNMP_Agent_VER3_AUTHORITY));
            f |= SNMP_Is_Auth_SHA(x.Text(PG::SNMP_Agent_VER3_AUTHORITY_MODE)) ? SNMP_Bit::Auth_SHA : SNMP_Bit::Auth_MD5;
        }
        if (f & SNMP_Bit::Priv) {
            r.Set_Text(Par::SNMP_Priv_Password, Par::SNMP_Password_Size, x.Text(PG::SNMP_Agent_VER3_PRIVACY));
            f |= SNMP_Is_Priv_AES(x.Text(PG::SNMP_Agent_VER3_PRIVACY_MODE)) ? SNMP_Bit::Priv_AES : SNMP_Bit::Priv_DES;
        }
    }
    r.Set_U32(Par::SNMP_Flags, f);
}

void Read_BACnet(const Elements &x)
{
    TParameters &r = Parameters;
    const int type = x.Number(PG::BACnet_Type, 0);
    // Stored before the type test, so it is set even for a type other than 0 or 1, which writes
    // nothing else.
    BACnet_Long_Desc = x.Flag(PG::BACnet_Desc_Chars_Limit) ? 1 : 0;
    if (type == 0) {
        Read_IP_Group(x, QLatin1String(PG::BACnet), {192, 168, 0, 5}, First_Interface);
        r.Set_U16(Par::BACnet_Port, quint32(x.Number(PG::BACnet_PORT, 47808)));
        r.Set_Text(Par::Station_Name, Par::Station_Name_Size, x.Text(PG::BACnet_NAME_STA, Default_Station));
        r.Set_U32(Par::BACnet_IP_Device_Instance, quint32(x.Number(PG::BACnet_DEV_IDE, 1)));
        // The flags are ORed onto the stored value, so a flag already set is never cleared here.
        quint32 bbmd = r.U32(Par::BACnet_BBMD_Flags);
        if (x.Flag(PG::BACnet_EN_BBMD))
            bbmd |= 1;
        if (x.Flag(PG::BACnet_EN_FDR))
            bbmd |= 2;
        r.Set_U32(Par::BACnet_BBMD_Flags, bbmd);
    } else if (type == 1) {
        // Default index 5 gives 115200; an index outside Table_B gives 9600.
        r.Set_U32(Par::Serial_Bit_Rate, Rate(Table_B, x.Number(PG::BACnet_Ser_Baudrate, 5), 9600));
        const int parity = x.Number(PG::BACnet_Ser_Parity, 0);
        // Form parity 1 is stored as 2; every other value is stored unchanged.
        r.Set_U8(Par::Serial_Parity, quint32(parity == 1 ? 2 : parity));
        r.Set_U8(Par::BACnet_MSTP_Address, quint32(x.Number(PG::BACnet_Ser_ID, 0)));
        r.Set_U8(Par::BACnet_Max_Master, quint32(x.Number(PG::BACnet_Ser_Max_Master, 1)));
        r.Set_U8(Par::BACnet_Max_Info_Frames, quint32(x.Number(PG::BACnet_Ser_Max_Info_Frames, 1)));
        r.Set_U32(Par::BACnet_MSTP_Device_Instance, quint32(x.Number(PG::BACnet_Ser_DEV_IDE, 0)));
        r.Set_U16(Par::BACnet_Network, quint32(x.Number(PG::BACnet_Ser_Network, 1)));
        r.Set_Text(Par::Station_Name, Par::Station_Name_Size, x.Text(PG::BACnet_Ser_NAME_STA, Default_Station));
    }
}

// Loads ParGen.xml and, when there is one, sets the configuration version
// and hands its answers to `read`. A missing file reads nothing.
template <class Reader> bool With_ParGen(QString *error, Reader read)
{
    ParGen_Reader pargen;
    bool present = false;
    // A load failure returns false with error filled by Load_Configuration; a missing file returns
    // true without touching the record.
    if (!pargen.Load_Configuration(&present, error))
        return false;
    if (present) {
        // The version is stored before the reader runs, and only when a document exists.
        Set_Conf_Version();
        read(pargen);
    }
    return true;
}

void Read_Edition_Groups(const Elements &x, int ed)
{
    TParameters &r = Parameters;
    auto num = [&](const char *name, int def) { return x.Number(QLatin1String(name), def); };
    // Form value 1 is stored as 2 and any other value unchanged, so 0 stays 0 and 2 stays 2.
    auto stop_bits = [](int v) { return quint32(v == 1 ? 2 : v); };

    // The Modbus RTU master's serial settings are read before the switches; Serial_Options is 1
    // only when ModbusM_SERIAL is present and exactly "0".
    if (ed == Edition::Modbus_RTU_Master) {
        r.Set_U8(Par::Serial_Options, x.Text(PG::ModbusM_SERIAL) == QLatin1String("0") && x.Has(PG::ModbusM_SERIAL) ? 1 : 0);
        r.Set_U32(Par::Serial_Bit_Rate, Rate(Table_A, num(PG::ModbusM_BAUDRATE, 7), 9600));
        r.Set_U8(Par::Serial_Parity, quint32(num(PG::ModbusM_PARITY, 0)));
        r.Set_U8(Par::Serial_Stop_Bits, stop_bits(num(PG::ModbusM_STOPBITS, 0)));
        r.Set_U8(Par::Serial_Data_Bits, 8);
        r.Set_U32(Par::Modbus_Timeout, quint32(num(PG::ModbusM_TIMEOUT, 1000)));
        r.Set_U32(Par::Modbus_Cycle_Time, quint32(num(PG::ModbusM_CYCLIC, 100)));
    }
    // These editions first take the Ethernet group on the first interface; a BACnet slave of type
    // 0 then overwrites it with its own group in Read_BACnet, so the order of the two switches
    // matters.
    switch (ed) {
    case Edition::Modbus_RTU_Master: case Edition::Modbus_RTU_Slave: case Edition::BACnet_Slave: case Edition::CAN: case Edition::CANopen: case Edition::DeviceNet_Master: case Edition::DeviceNet_Slave: case Edition::J1939: case Edition::MQTT: case Edition::NMEA0183: case Edition::NMEA2000: case Edition::EtherCAT:
        Read_IP_Group(x, QLatin1String(PG::Ethernet), {192, 168, 0, 10}, First_Interface);
        break;
    default:
        break;
    }
    switch (ed) {
    case Edition::Modbus_RTU_Slave: {
        r.Set_U8(Par::Serial_Options, 0);
        r.Set_U32(Par::Serial_Bit_Rate, Rate(Table_A, num(PG::MODBUS_SLAVE_BAUDRATE, 7), 9600));
        r.Set_U8(Par::Serial_Parity, quint32(num(PG::MODBUS_SLAVE_PARITY, 0)));
        r.Set_U8(Par::Serial_Stop_Bits, stop_bits(num(PG::MODBUS_SLAVE_STOPBITS, 0)));
        r.Set_U8(Par::Serial_Data_Bits, 8);
        r.Set_U32(Par::Modbus_Slave_Id, quint32(num(PG::MODBUS_SLAVE_IDDEVICE, 10)));
        // Bit 0x40 in Serial_Options and bit 0x80 in Serial_Parity are ORed onto the values just
        // written.
        if (x.Has(PG::MODBUS_SLAVE_READ_INPUT_REGISTER) && x.Text(PG::MODBUS_SLAVE_READ_INPUT_REGISTER) == QLatin1String("0"))
            r.Set_U8(Par::Serial_Options, r.U8(Par::Serial_Options) | 0x40u);
        if (x.Flag(PG::MODBUS_SLAVE_READ_END_LINE_RES))
            r.Set_U8(Par::Serial_Parity, r.U8(Par::Serial_Parity) | 0x80u);
        break;
    }
    case Edition::Modbus_TCP_Master:
        Read_IP_Group(x, QLatin1String(PG::Modbus_TCP_Master), {192, 168, 0, 5}, First_Interface);
        r.Set_U32(Par::Modbus_Timeout, quint32(num(PG::Modbus_TCP_Master_TimeOut, 1000)));
        r.Set_U32(Par::Modbus_Cycle_Time, quint32(num(PG::Modbus_TCP_Master_Cyclic, 100)));
        break;
    case Edition::Modbus_TCP_Slave:
        Read_Modbus_TCP_Slave(x);
        break;
    case Edition::BACnet_Slave:
        Read_BACnet(x);
        break;
    case Edition::CAN:
        // Default index 9 gives 1000000; both bit-rate fields carry the same value.
        r.Set_U32(Par::Bit_Rate, Rate(Table_C, num(PG::CAN_BAUDRATE, 9), 1000000));
        r.Set_U32(Par::Bit_Rate_2, r.U32(Par::Bit_Rate));
        break;
    case Edition::CANopen: {
        r.Set_U32(Par::CANopen_Node_Id, quint32(num(PG::CANopen_IDDev, 1)));
        r.Set_U32(Par::Bit_Rate, Rate(Table_D, num(PG::CANopen_BAUDRATE, 8), 1000000));
        quint32 f = 0;
        if (x.Flag(PG::CANopen_Set_Operational))
            f |= 1;
        if (x.Flag(PG::CANopen_Network_Start))
            f |= 2;
        r.Set_U32(Par::CANopen_Flags, f);
        // The form's delay is multiplied by 1000, so the default 10 is stored as 10000.
        r.Set_U32(Par::CANopen_Delay, quint32(num(PG::CANopen_Delay, 10)) * 1000u);
        r.Set_U32(Par::SDO_Timeout, quint32(num(PG::CANopen_SDO_TimeOut, 10000)));
        break;
    }
    case Edition::DeviceNet_Slave:
        r.Set_U32(Par::Device_Id, quint32(num(PG::DNETS_ID_DEV, 10)));
        // Table_E has only two entries, so the default index 2 falls outside it and gives 500000.
        r.Set_U32(Par::Bit_Rate, Rate(Table_E, num(PG::DNETS_BAUDRATE, 2), 500000));
        r.Set_U32(Par::NB_Input, quint32(num(PG::DNETS_NB_IN, 455)));
        r.Set_U32(Par::NB_Output, quint32(num(PG::DNETS_NB_OUT, 455)));
        break;
    case Edition::EtherNetIP:
        Read_EtherNetIP(x);
        break;
    case Edition::J1939: {
        PGN_Timeout = 0;
        r.Set_U32(Par::Bit_Rate, Rate(Table_C, num(PG::J1939_BAUDRATE, 6), 250000));
        r.Set_U32(Par::Bit_Rate_2, r.U32(Par::Bit_Rate));
        // The timeout answer is multiplied by 1000, so an answer of 3 gives a PGN_Timeout of 3000.
        PGN_Timeout = int(quint32(num(PG::J1939_TIMEOUT, 0)) * 1000u);
        r.Set_U32(Par::Peer_To_Peer, x.Flag(PG::J1939_PEER_TO_PEER) ? 1 : 0);
        r.Set_U32(Par::Device_Id, quint32(num(PG::J1939_Device_ID, 0)));
        break;
    }
    case Edition::MQTT:
        Read_MQTT(x);
        // The file elements hold the bare names of the files; this edition's
        // firmware takes the names.
        MQTT_Config.TLS_Flag = quint32(num(PG::TLS_Enable, 0));
        MQTT_Config.TLS_Server_Authentication = quint32(num(PG::TLS_En_Server_Auth, 0));
        MQTT_Config.TLS_Server_Cert = x.Text(PG::TLS_Server_Auth_Certificate);
        MQTT_Config.TLS_Client_Authentication = quint32(num(PG::TLS_En_Client_Auth, 0));
        MQTT_Config.TLS_Client_Cert = x.Text(PG::TLS_Client_Auth_Certificate);
        MQTT_Config.TLS_Client_Key = x.Text(PG::TLS_Client_Auth_Key);
        MQTT_Config.TLS_Client_Key_Pass = x.Text(PG::TLS_Client_Auth_Key_Password);
        Read_NTP(x);
        break;
    case Edition::NMEA2000:
        PGN_Timeout = 0;
        r.Set_U32(Par::Bit_Rate, Rate(Table_C, num(PG::NMEA2000_BAUDRATE, 6), 250000));
        r.Set_U32(Par::Bit_Rate_2, r.U32(Par::Bit_Rate));
        // Same scaling as J1939; the peer-to-peer bit is only ORed in here, whereas J1939 stores 0
        // or 1.
        PGN_Timeout = int(quint32(num(PG::NMEA2000_TIMEOUT, 0)) * 1000u);
        if (x.Flag(PG::NMEA2000_PEER_TO_PEER))
            r.Set_U32(Par::Peer_To_Peer, r.U32(Par::Peer_To_Peer) | 1u);
        break;
    case Edition::PROFINET:
        Read_PROFINET(x);
        break;
    case Edition::SNMP_Agent:
        Read_SNMP_Agent(x);
        break;
    case Edition::EtherCAT:
        Read_EtherCAT(x);
        break;
    default:
        break;
    }
}

} // namespace

// Splits Text into two-character pieces from the left; a last piece of one or two characters is
// taken whole, so "ABC" gives "AB" then "C". A piece that is not hex is skipped without using a
// slot, at most 14 bytes are stored, and slots not reached keep their previous contents.
void HexStr_To_Bytes(const QString &Text)
{
    QString rest = Text;
    int p = 0;
    // An empty Text runs the loop once with an empty piece, which fails to parse and stores
    // nothing.
    do {
        QString pair;
        if (rest.size() > 2) {
            pair = rest.left(2);
            rest.remove(0, 2);
        } else {
            pair = rest;
            rest.clear();
        }
        bool ok = false;
        const uint v = pair.toUInt(&ok, 16);
        if (ok && v <= 255 && p < 14)
            EtherCAT_Slave_Config.eeprom_config[size_t(p++)] = quint8(v);
    } while (!rest.isEmpty());
}

bool Read_ParGen(QString *error)
{
    return With_ParGen(error, [](const Elements &x) {
        // Wi-Fi DHCP is ignored only for the SNMP manager edition; the PLC base address for these
        // editions is 0xE0000.
        Read_Network(x, Device_Type != Edition::SNMP_Manager);
        Read_Edition_Groups(x, Device_Type);
        Read_Web_PLC(x, 0xE0000);
    });
}

QString Load_Certificate(const QString &Name, QString *refused)
{
    if (refused)
        refused->clear();
    // Only a bare file name in the project's Certificates folder is loaded; no project, a name
    // Is_Bare_Name rejects, a refused link or an unreadable file all give an empty text.
    if (Project_Path.isEmpty() || !Is_Bare_Name(Name))
        return QString();
    const QString path = Path_Join(Path_Join(Project_Path, QStringLiteral("Certificates")), Name);
    if (!Is_Link_Free(path, Project_Path)) {
        // A link could bring any file of the machine (a private key) into the image.
        if (refused)
            *refused = LT(5480).arg(QDir::toNativeSeparators(path));
        return QString();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray data = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    // Bytes that are not valid UTF-8 are taken as Latin-1 instead, and a leading byte-order mark
    // is dropped.
    if (utf8.hasError())
        text = QString::fromLatin1(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Lines end at CR LF, LF or CR; a final line break adds no empty line.
    QString out;
    QString line;
    bool pending = false;
    // Every line ends in CR LF: a, CR LF, b, LF, c becomes a, b and c each followed by CR LF,
    // while a followed by a single LF gives just a and CR LF. Empty lines between breaks are kept.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A CR directly followed by LF counts as one break.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += line;
            out += QLatin1String("\r\n");
            line.clear();
            pending = false;
        } else {
            line += c;
            pending = true;
        }
    }
    if (pending) {
        out += line;
        out += QLatin1String("\r\n");
    }
    return out;
}

namespace {

// The first certificate refused while the groups are read.
QString Certificate_Refusal;

void Read_41X_Groups(const Elements &x)
{
    TParameters &r = Parameters;
    // The codes are kept in globals so they outlast this call.
    Selected_Protocol = Get_Fieldbus_Protocol_Code(x.Text(PG::Select_Protocol_Select_Protocol));
    Selected_IIoT_Protocol = Get_IIoT_Protocol_Code(x.Text(PG::Select_IIoT_Protocol_Select_IIoT_Protocol));
    const int fb = Selected_Protocol;
    const int iiot = Selected_IIoT_Protocol;

    Read_Network(x, true);

    // Ethernet group: the IIoT addresses with EtherCAT (second interface when
    // an OPC UA protocol takes the first), else the MQTT addresses.
    const QString eth = QLatin1String(PG::Ethernet);
    // Example: EtherCAT (4) with an OPC UA client or server (2 or 3) puts the Ethernet group on
    // the second interface, leaving the first to the OPC UA group read below; any combination not
    // listed reads no Ethernet group.
    if (fb == 4 && (iiot == 0 || iiot == 1))
        Read_IP_Group(x, eth, {192, 168, 0, 10}, First_Interface);
    else if (fb == 4 && (iiot == 2 || iiot == 3))
        Read_IP_Group(x, eth, {192, 168, 0, 10}, Second_Interface);
    else if ((fb == 1 || fb == 2 || fb == 3) && iiot == 1)
        Read_IP_Group(x, eth, {192, 168, 0, 10}, Second_Interface);
    else if (fb == 0 && iiot == 1)
        Read_IP_Group(x, eth, {192, 168, 0, 10}, First_Interface);

    if (fb == 3)
        Read_Modbus_TCP_Slave(x);
    if (fb == 2) {
        Read_EtherNetIP(x);
        // Port 44818 replaces the TCP and UDP ports after the EtherNet/IP group is read.
        r.Set_U16(Par::TCP_Port, 44818);
        r.Set_U16(Par::UDP_Port, 44818);
    }
    if (iiot == 1) {
        Read_MQTT(x);
        TMQTT &m = MQTT_Config;
        m.TLS_Flag = quint32(x.Number(PG::TLS_Enable, 0));
        m.TLS_Server_Authentication = quint32(x.Number(PG::TLS_En_Server_Auth, 0));
        // A refusal is kept only when none was recorded yet, so the first refused file is
        // reported; a refused file yields an empty text.
        const auto cert = [](const QString &name) {
            QString refused;
            const QString text = Load_Certificate(name, &refused);
            if (Certificate_Refusal.isEmpty())
                Certificate_Refusal = refused;
            return text;
        };
        m.TLS_Server_Cert = cert(x.Text(PG::TLS_Server_Auth_Certificate));
        m.TLS_Client_Authentication = quint32(x.Number(PG::TLS_En_Client_Auth, 0));
        m.TLS_CA_Cert = cert(x.Text(PG::TLS_Client_CA_Certificate));
        m.TLS_Client_Cert = cert(x.Text(PG::TLS_Client_Auth_Certificate));
        m.TLS_Client_Key = cert(x.Text(PG::TLS_Client_Auth_Key));
        m.TLS_Client_Key_Pass = x.Text(PG::TLS_Client_Auth_Key_Password);
        Read_NTP(x);
    }
    if (fb == 1)
        Read_PROFINET(x);
    if (fb == 4)
        Read_EtherCAT(x);
    // The OPC UA group goes on the first interface with EtherCAT and on the second otherwise; the
    // client group's mask defaults to 255.255.255.255.
    const Interface &iiot_if = fb == 4 ? First_Interface : Second_Interface;
    if (iiot == 2)
        Read_IP_Group(x, QLatin1String(PG::OPC_UA_Client), {192, 168, 0, 10}, iiot_if, {255, 255, 255, 255});
    if (iiot == 3) {
        Read_IP_Group(x, QLatin1String(PG::OPC_UA_Server), {192, 168, 0, 10}, iiot_if);
        OPC_UA_Server_Config.Port = quint16(x.Number(PG::OPC_UA_Server_Port, 4840));
        // The form's value is multiplied by 60000, so 5 is stored as 300000 ms; with the flag
        // cleared the field stays 0.
        r.Set_U32(Par::OPC_UA_Inactivity_Time, 0);
        if (x.Flag(PG::OPC_UA_Server_Reset_Inactivity))
            r.Set_U32(Par::OPC_UA_Inactivity_Time,
                      quint32(x.Number(PG::OPC_UA_Server_Reset_Inactivity_Time, 0)) * 60000u);
    }
    // These settings use the PLC base address 0x703A0000 rather than the single-edition 0xE0000.
    Read_Web_PLC(x, 0x703A0000);
}

} // namespace

bool Read_ParGen_41X(QString *error)
{
    // Cleared first because the namespace variable would otherwise still hold the previous build's
    // refusal.
    Certificate_Refusal.clear();
    if (!With_ParGen(error, Read_41X_Groups))
        return false;
    // A refused certificate fails the read only after all groups are stored, with the refusal text
    // as the error.
    if (!Certificate_Refusal.isEmpty()) {
        if (error)
            *error = Certificate_Refusal;
        return false;
    }
    return true;
}
