#pragma once
// Configuration records of the MQTT, EtherCAT slave and OPC UA server
// sections of the image, as far as the readers of ParGen.xml fill them.
// The section readers and encoders (topics, variables, groups and the image
// layout of each section) extend these records; the fields named here keep
// their names and meaning.
#include <QString>
#include <QVector>
#include <QtGlobal>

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

// The OPC UA server configuration, as far as the parameters set it.
struct TOPC_UA_Server_Config {
    quint16 Port = 4840;
    quint16 Num_Var = 0;
};

extern TOPC_UA_Server_Config OPC_UA_Server_Config;

// Port 4840, no variables.
void Init_OPC_UA_Server();
// Nothing to reset for the OPC UA client here.
void Init_OPC_UA_Client();
