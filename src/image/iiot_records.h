#pragma once
// Configuration records of the MQTT, EtherCAT slave and OPC UA server
// sections of the image, as far as the readers of ParGen.xml fill them.
// The section readers and encoders (topics, variables, groups and the image
// layout of each section) extend these records; the fields named here keep
// their names and meaning.
#include <QString>
#include <QVector>
#include <QtGlobal>

#include "common/opcua_ids.h"

#include <array>

// A text as the converter's MQTT client takes it; the section encoder fills
// Address and Len when it places the text.
struct TMQTTString {
    QString CString;
    quint32 Address = 0;
    qint32 Len = 0;
};

struct TMQTTPacket_WillOption {
    std::array<char, 4> Struct_ID{{'M', 'Q', 'T', 'W'}};
    qint32 Struct_Version = 0;
    TMQTTString TopicName;
    TMQTTString WillMessage;
    quint8 Retained = 0;
    quint8 QoS = 0;
};

struct TMQTTPacket_ConnectData {
    std::array<char, 4> Struct_ID{{'M', 'Q', 'T', 'C'}};
    qint32 Struct_Version = 0;
    quint8 MQTTVersion = 4; // MQTT 3.1.1
    TMQTTString ClientID;
    quint16 KeepAliveInterval = 0;
    quint8 CleanSession = 0;
    quint8 WillFlag = 0;
    TMQTTPacket_WillOption Will;
    TMQTTString Username;
    TMQTTString Password;
};

struct TMQTTPacket_OnConnectOptions {
    TMQTTString topicName;
    TMQTTString conn_message;
    quint8 reteined = 0;
    quint8 qos = 0;
};

// One subscribe topic; its filter and QoS are in the parallel lists of TMQTT.
struct TMQTT_Subscribe_Data {
    quint32 Position = 0;     // byte index in the output array
    quint32 Length = 0;       // size of the value in bytes
    quint32 Type_SubData = 0; // type code in bits 0..7, 0x100 Swap, 0x200 Swap Word
    QString Input_Template;   // the row's template, line breaks kept
    quint32 Input_Template_Add = 0;
    QString Output_Template; // always empty
    quint32 Output_Template_Add = 0;
    quint32 IP_Address = 0;
    quint16 Port = 0;
    quint8 Proto = 0;
};

// One publish topic.
struct TMQTT_Publish_Data {
    QString Description; // the row's Mnemonic
    quint32 Desc_Add = 0;
    TMQTTString Publish_Topic;
    quint8 Retained = 0;
    qint32 QoS = 0;
    QString Input_Template; // always empty
    quint32 Input_Template_Add = 0;
    QString Output_Template; // the row's template without line breaks
    quint32 Output_Template_Add = 0;
    quint32 Source_IP_Address = 0;
    quint32 Position = 0; // byte index in the input array
    quint16 Length = 0;
    quint16 Type_Data = 0;
    quint32 Timer = 0;   // ms when OnTimer is set, else 0
    quint32 Options = 0; // 0x1 OnChange, 0x4 OnTimer, 0x100 Swap, 0x200 Swap Word
};

// The MQTT configuration (broker, TLS, time server, topics). Every *_Add
// field is an offset inside the section; the encoder adds the section's
// device address. Passwords and keys are held in memory only; the image
// needs their clear text.
struct TMQTT {
    quint32 Mode = 0;
    quint32 Time_Poll = 0;
    QString Server_Address;
    quint32 Server_Address_Add = 0;
    quint16 Server_Port = 0;
    TMQTTPacket_ConnectData Connect_Data;
    qint32 Topic_Filter_Count = 0;
    QVector<TMQTTString> Topic_Filters;
    quint32 Topic_Filters_Add = 0;
    QVector<qint32> Topic_Filter_QoS;
    quint32 Topic_Filter_QoS_Add = 0;
    QVector<TMQTT_Subscribe_Data> Subscribe_Data;
    quint32 Subscribe_Data_Add = 0;
    qint32 Publish_Topic_Count = 0;
    QVector<TMQTT_Publish_Data> Publish_Data;
    quint32 Publish_Data_Add = 0;
    quint32 TLS_Flag = 0;
    quint32 TLS_Server_Authentication = 0;
    QString TLS_Server_Cert;
    quint32 TLS_Server_Cert_Len = 0;
    quint32 TLS_Server_Cert_Add = 0;
    quint32 TLS_Client_Authentication = 0;
    QString TLS_Client_Cert;
    quint32 TLS_Client_Cert_Len = 0;
    quint32 TLS_Client_Cert_Add = 0;
    QString TLS_Client_Key;
    quint32 TLS_Client_Key_Len = 0;
    quint32 TLS_Client_Key_Add = 0;
    quint32 TLS_Client_Key_Password = 0;
    QString TLS_Client_Key_Pass;
    quint32 TLS_Client_Key_Add_Pass = 0;
    QString NTP_Server_Address;
    quint32 NTP_Server_Address_Add = 0;
    quint32 NTP_Server_Poll = 0;
    quint8 onconnectFlag = 0;
    TMQTTPacket_OnConnectOptions onconnect;
    TMQTTString topic_answer_dali;
    QString TLS_CA_Cert;
    quint32 TLS_CA_Cert_Len = 0;
    quint32 TLS_CA_Cert_Add = 0;
};

extern TMQTT MQTT_Config;

// Numbers 0, texts and lists empty, offsets 0, structure ids and protocol
// version set.
void Init_MQTT();

// The EtherCAT section's configuration block (40 bytes in the image).
struct TEtherCAT_Slave_Config {
    std::array<quint8, 14> eeprom_config{};
    quint16 node_address = 0;
    quint8 clear_data = 0;
    quint32 group_add = 0;
    quint32 revision_number = 0;
    quint16 num_pd_In = 0;
    quint16 num_pd_Out = 0;
    quint32 pd_In_Add = 0;
    quint32 pd_Out_Add = 0;
};

extern TEtherCAT_Slave_Config EtherCAT_Slave_Config;

// Zeroes EtherCAT_Slave_Config (its EEPROM bytes included).
void Clear_EtherCAT();

// One variable the converter's OPC UA server offers.
struct TOPC_UA_Var {
    quint32 VarType = 0; // data type code (Get_OPC_UA_Server_Type)
    quint16 Position = 0;
    quint16 Length = 0;
    quint16 BitStart = 0;
    quint16 Options = 0; // 0x0001 read/write, 0x0010 swap, 0x0020 swap word, 0x0040 swap all, 0x0100 string node id
    quint32 Add_Name = 0;
    QString Name;
};

// The OPC UA server configuration: the port from the parameters, the
// variables from OPC_UA_Server.xml.
struct TOPC_UA_Server_Config {
    quint16 Port = 4840;
    quint16 Num_Var = 0;
    QVector<TOPC_UA_Var> Variables;
    quint32 Add_Num_Var = 0;
    QString NTP;
    quint32 Add_NTP = 0;
    quint32 NTP_Time = 10;
};

extern TOPC_UA_Server_Config OPC_UA_Server_Config;

// One request of the OPC UA client to a remote server. All four identifier
// fields come from the same node id text; identifierType selects the one the
// image carries.
struct TOPC_UA_Client_Var {
    quint16 namespaceIndex = 0;
    quint16 identifierType = 0; // 0 numeric, 3 string, 4 GUID, 5 byte string
    quint32 numeric = 0;
    QString Astring;
    quint32 Astring_add = 0;
    TOPC_UA_Guid Guid;
    QString byteString;
    quint32 byteString_add = 0;
    quint32 position = 0;
    quint32 time = 0;
    quint8 Atype = 0;
    quint8 is_read = 0;
    quint8 options = 0; // 0x01 on change, 0x02 on command, 0x04 timed, 0x10/0x20/0x40 swaps
    quint8 StartBit = 0;
    quint16 Start = 0;
    quint16 Tot = 0;
};

// One remote server of the OPC UA client with its requests.
struct TOPC_UA_Client_Server {
    QString server_address;
    quint32 server_address_add = 0;
    quint32 user_pass_auth_flag = 0;
    QString username;
    quint32 username_add = 0;
    QString password;
    quint32 password_add = 0;
    QString cert;
    quint32 cert_add = 0;
    QString priv_key;
    quint32 priv_key_add = 0;
    quint32 security_type = 0;
    quint32 security_policy = 0;
    quint32 num_requests = 0;
    QVector<TOPC_UA_Client_Var> requests;
    quint32 requests_add = 0;
};

// The OPC UA client configuration from OPC_UA_Client.xml.
struct TOPC_UA_Main {
    quint32 server_number = 0;
    quint32 ntp_poll = 0;
    QString ntp_address;
    quint32 ntp_address_add = 0;
    QVector<TOPC_UA_Client_Server> opcua_server;
    quint32 opcua_server_add = 0;
};

extern TOPC_UA_Main OPC_UA_Client_Config;

// Port 4840, no variables, empty NTP text, NTP time 10.
void Init_OPC_UA_Server();
// No servers, every field 0 or empty.
void Init_OPC_UA_Client();
