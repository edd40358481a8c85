#pragma once
// The parameter record: the 2048-byte block the converter reads as its
// communication settings and as the directory of its configuration image.
// It is the whole content of bank 1.
//
// Format (fixed by the firmware):
//   - every number is unsigned little-endian, whatever the machine's byte order;
//   - an IPv4 address or mask is 4 bytes in written order (first number at the
//     lowest offset);
//   - a text field holds one byte per character (the low 8 bits of the
//     character code) from its first byte, the rest zero; a text that fills its
//     field has no terminating zero;
//   - bytes not named in `Par` are reserved and keep their defaults;
//   - the last four bytes hold the byte sum of bytes 0..2043.
//
// The record is held as plain bytes and every field is written through the
// accessors below, so its content never depends on the machine.
//
// Use by an image builder (one build):
//   Init_Parameters();                       // defaults
//   Read_ParGen() / Read_ParGen_41X();       // settings (read_pargen.h)
//   section readers store their counts, e.g.
//     Parameters.Set_U32(Par::ModbusM_Count, n);
//   the builder stores each section's base address, e.g.
//     Parameters.Set_U32(Par::IOLink_Base_Address, 0x80000);
//   Save_Parameters(0, Bank1, 0x1FFFF);      // checksum, copy into bank 1
// A builder may change base addresses and call Save_Parameters again for
// another processor variant; each call recomputes the checksum.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>

// Size of the record and of its field runs.
constexpr quint32 Param_Record_Size = 2048;
constexpr quint32 Param_Checksum_Span = 0x7FC;   // bytes summed: 0 .. 0x7FB

// Offsets of the named fields (type in the comment; "n × u32" is a run).
namespace Par {
constexpr quint32 Bit_Rate = 0x000;                       // u32, default 250000
constexpr quint32 Bit_Rate_2 = 0x004;                     // u32, default 250000
constexpr quint32 Reserved_9600 = 0x00C;                  // u32, always 9600
constexpr quint32 Modbus_Slave_Id = 0x018;                // u32
constexpr quint32 Device_Id = 0x01C;                      // u32
constexpr quint32 Modbus_Timeout = 0x020;                 // u32, ms
constexpr quint32 Modbus_Cycle_Time = 0x024;              // u32, ms
constexpr quint32 Eth_IP_Address = 0x028;                 // 4 × u8, default 192.168.2.205
constexpr quint32 Eth_Subnet_Mask = 0x02C;                // 4 × u8, default 255.255.255.0
constexpr quint32 Eth_Gateway = 0x030;                    // 4 × u8, default 255.255.255.255
constexpr quint32 App_Port = 0x034;                       // u16, default 10000
constexpr quint32 TCP_Port = 0x036;                       // u16, default 10001
constexpr quint32 UDP_Port = 0x038;                       // u16, default 10001
constexpr quint32 BACnet_Port = 0x03A;                    // u16
constexpr quint32 ModbusM_Count = 0x048;                  // u32
constexpr quint32 Station_Name = 0x050;                   // 16-byte text
constexpr quint32 Serial_Options = 0x061;                 // u8
constexpr quint32 PROFINET_Port = 0x068;                  // u16
constexpr quint32 OPC_UA_Inactivity_Time = 0x06C;         // u32, ms
constexpr quint32 CAN_Frame_Count = 0x070;                // u32
constexpr quint32 NB_Input = 0x074;                       // u32
constexpr quint32 NB_Output = 0x078;                      // u32
constexpr quint32 PGN_Rx_Count = 0x090;                   // u32
constexpr quint32 PGN_Tx_Count = 0x094;                   // u32
constexpr quint32 Peer_To_Peer = 0x098;                   // u32
constexpr quint32 CANopen_Node_Id = 0x09C;                // u32
constexpr quint32 CANopen_Flags = 0x0A0;                  // u32
constexpr quint32 CANopen_Delay = 0x0A4;                  // u32, ms
constexpr quint32 SDO_Timeout = 0x0A8;                    // u32, ms
constexpr quint32 SDO_Server_Read_Count = 0x0AC;          // u32
constexpr quint32 SDO_Server_Write_Count = 0x0B0;         // u32
constexpr quint32 SDO_Client_Read_Count = 0x0B4;          // u32
constexpr quint32 SDO_Client_Write_Count = 0x0B8;         // u32
constexpr quint32 RPDO_Count = 0x0BC;                     // u32
constexpr quint32 TPDO_Count = 0x0C0;                     // u32
constexpr quint32 ModbusM_Base_Address = 0x0C4;           // u32
constexpr quint32 CAN_Base_Address = 0x0C8;               // u32
constexpr quint32 PGN_Rx_Base_Address = 0x0CC;            // u32
constexpr quint32 PGN_Tx_Base_Address = 0x0D0;            // u32
constexpr quint32 SDO_Server_Read_Base_Address = 0x0E0;   // u32
constexpr quint32 SDO_Server_Write_Base_Address = 0x0E4;  // u32
constexpr quint32 SDO_Client_Read_Base_Address = 0x0E8;   // u32
constexpr quint32 SDO_Client_Write_Base_Address = 0x0EC;  // u32
constexpr quint32 RPDO_Base_Address = 0x0F0;              // u32
constexpr quint32 TPDO_Base_Address = 0x0F4;              // u32
constexpr quint32 BACnet_Objects_Base_Address = 0x0F8;    // u32
constexpr quint32 BACnet_MSTP_Address = 0x100;            // u8
constexpr quint32 BACnet_Max_Master = 0x101;              // u8
constexpr quint32 BACnet_Max_Info_Frames = 0x102;         // u8
constexpr quint32 BACnet_Network = 0x10E;                 // u16
constexpr quint32 BACnet_MSTP_Device_Instance = 0x12C;    // u32
constexpr quint32 BACnet_IP_Device_Instance = 0x134;      // u32
constexpr quint32 BACnet_Object_Counts = 0x138;           // 18 × u32 (by object type)
constexpr quint32 PROFINET_Diagnostic_Address = 0x180;    // u32
constexpr quint32 Eth_IP_Address_2 = 0x184;               // 4 × u8
constexpr quint32 Eth_Subnet_Mask_2 = 0x188;              // 4 × u8
constexpr quint32 Eth_Gateway_2 = 0x18C;                  // 4 × u8
constexpr quint32 Serial_Bit_Rate = 0x190;                // u32
constexpr quint32 Serial_Parity = 0x1A8;                  // u8
constexpr quint32 Serial_Stop_Bits = 0x1AE;               // u8
constexpr quint32 Serial_Data_Bits = 0x1B4;               // u8, default 8 (0x1B5..0x1BB also 8)
constexpr quint32 PN_Station_Name = 0x3F4;                // 32-byte text
constexpr quint32 Ethernet_Flags = 0x4E8;                 // u16
constexpr quint32 Device_Name = 0x514;                    // 32-byte text (31 characters at most)
constexpr quint32 Secondary_DNS = 0x53C;                  // 4 × u8
constexpr quint32 BACnet_BBMD_Flags = 0x564;              // u32
constexpr quint32 BACnet_BDT_Base_Address = 0x568;        // u32
constexpr quint32 Primary_DNS = 0x58C;                    // 4 × u8
constexpr quint32 MQTT_Base_Address = 0x590;              // u32
constexpr quint32 SNMP_Read_Count = 0x59C;                // u32
constexpr quint32 SNMP_Write_Count = 0x5A0;               // u32
constexpr quint32 SNMP_Read_Base_Address = 0x5A4;         // u32
constexpr quint32 SNMP_Write_Base_Address = 0x5A8;        // u32
constexpr quint32 SNMP_Flags = 0x5AC;                     // u32 (bits below)
constexpr quint32 SNMP_User = 0x5B0;                      // 20-byte text
constexpr quint32 SNMP_Auth_Password = 0x5C4;             // 16-byte text
constexpr quint32 SNMP_Priv_Password = 0x5D4;             // 16-byte text
constexpr quint32 IOLink_Port_Count = 0x5F4;              // u32
constexpr quint32 IOLink_Base_Address = 0x5F8;            // u32
constexpr quint32 OPC_UA_Server_Base_Address = 0x620;     // u32
constexpr quint32 OPC_UA_Client_Base_Address = 0x624;     // u32
constexpr quint32 PROFINET_Options = 0x638;               // u32, bit 0 extended diagnosis
constexpr quint32 Conf_Version = 0x66C;                   // 8-byte text
constexpr quint32 PLC_Base_Address = 0x6DC;               // u32
constexpr quint32 PLC_Type_Code = 0x6E0;                  // u32
constexpr quint32 Ciabatta_Num_Channels = 0x6E4;          // u8, default 255
constexpr quint32 Ciabatta_Protocol_Code = 0x6E5;         // u8, default 255
constexpr quint32 Ciabatta_IIoT_Code = 0x6E6;             // u8, default 255
constexpr quint32 Reserved_255 = 0x6E7;                   // u8, always 255
constexpr quint32 EtherCAT_Base_Address = 0x6F0;          // u32
constexpr quint32 Web_Files_Base_Address = 0x70C;         // u32
constexpr quint32 Web_User = 0x724;                       // 8-byte text (7 characters at most)
constexpr quint32 Web_Password = 0x72C;                   // 8-byte text (7 characters at most)
constexpr quint32 SNMP_Contact = 0x740;                   // 16-byte text
constexpr quint32 SNMP_Location = 0x750;                  // 16-byte text
constexpr quint32 Param_Checksum = 0x7FC;                 // u32

// Widths of the text fields.
constexpr quint32 Station_Name_Size = 16;
constexpr quint32 PN_Station_Name_Size = 32;
constexpr quint32 Device_Name_Size = 32;
constexpr quint32 SNMP_User_Size = 20;
constexpr quint32 SNMP_Password_Size = 16;
constexpr quint32 Conf_Version_Size = 8;
constexpr quint32 Web_Text_Size = 8;
constexpr quint32 SNMP_Text_Size = 16;
constexpr quint32 BACnet_Object_Types = 18;
} // namespace Par

static_assert(Par::Param_Checksum + 4 == Param_Record_Size, "checksum closes the record");
static_assert(Par::Param_Checksum == Param_Checksum_Span, "checksum follows the summed bytes");
static_assert(Par::BACnet_Object_Counts + 4 * Par::BACnet_Object_Types == Par::PROFINET_Diagnostic_Address,
              "BACnet object counts end where the diagnosis address starts");
static_assert(Par::SNMP_Contact + Par::SNMP_Text_Size == Par::SNMP_Location, "contact then location");
static_assert(Par::Web_User + Par::Web_Text_Size == Par::Web_Password, "web user then password");
static_assert(Par::SNMP_User + Par::SNMP_User_Size == Par::SNMP_Auth_Password, "SNMP user then pass phrases");
static_assert(Par::SNMP_Auth_Password + Par::SNMP_Password_Size == Par::SNMP_Priv_Password, "SNMP pass phrases");
static_assert(Par::Device_Name + Par::Device_Name_Size <= Par::Secondary_DNS, "device name field");
static_assert(Par::PN_Station_Name + Par::PN_Station_Name_Size == 0x414, "station name field");

// Bits of SNMP_Flags.
namespace SNMP_Bit {
constexpr quint32 V1 = 1u << 0;
constexpr quint32 V2c = 1u << 1;
constexpr quint32 V3 = 1u << 2;
constexpr quint32 Auth = 1u << 4;
constexpr quint32 Priv = 1u << 5;
constexpr quint32 Auth_MD5 = 1u << 6;
constexpr quint32 Auth_SHA = 1u << 7;
constexpr quint32 Priv_DES = 1u << 8;
constexpr quint32 Priv_AES = 1u << 9;
} // namespace SNMP_Bit

// The record as bytes, with little-endian accessors. Offsets outside the
// record are ignored on write and read as 0 (they are programming errors).
class TParameters {
public:
    TParameters() { bytes_.fill(0); }

    void Set_U8(quint32 ofs, quint32 v);
    void Set_U16(quint32 ofs, quint32 v);
    void Set_U32(quint32 ofs, quint32 v);
    quint8 U8(quint32 ofs) const;
    quint16 U16(quint32 ofs) const;
    quint32 U32(quint32 ofs) const;

    // Four address bytes in written order.
    void Set_IP(quint32 ofs, quint8 a, quint8 b, quint8 c, quint8 d);

    // A text field of `width` bytes: cleared, then at most `limit` characters
    // (and never more than `width`) stored one byte each.
    void Set_Text(quint32 ofs, quint32 width, const QString &text, quint32 limit = 0xFFFFFFFFu);

    // The bytes in [ofs, ofs+len) as a byte array (for tests and encoders).
    QByteArray Bytes(quint32 ofs, quint32 len) const;

    // Sum of bytes 0 .. 0x7FB as unsigned bytes.
    quint32 Byte_Sum() const;

    const quint8 *data() const { return bytes_.data(); }
    quint8 *data() { return bytes_.data(); }

private:
    std::array<quint8, Param_Record_Size> bytes_;
};

// The one record of the image build.
extern TParameters Parameters;

// Every byte to its default (the first call of every build).
void Init_Parameters();

// Configuration format version text of an edition ("1.018" for 16; empty for
// editions without one, such as 10000 and 11000).
QString Conf_Version_Text(int device_type);

// Clears Conf_Version and stores the version text of Device_Type.
void Set_Conf_Version();

// Stores the checksum, then copies the 2048 bytes into Buffer at Offset and
// returns Offset + 2048. Max is accepted like the section encoders' and not
// checked; a Buffer shorter than Offset + 2048 is enlarged (zero-filled), so
// nothing is ever written outside it.
quint32 Save_Parameters(quint32 Offset, QByteArray &Buffer, quint32 Max);
