#pragma once
// Configuration records of the MQTT, EtherCAT slave and OPC UA server
// sections of the image, as far as the readers of ParGen.xml fill them.
// The section readers and encoders (topics, variables, groups and the image
// layout of each section) extend these records; the fields named here keep
// their names and meaning.
#include <QString>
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

// The MQTT configuration (broker, TLS, time server). Passwords and keys are
// held in memory only; the image needs their clear text.
struct TMQTT {
    quint32 Mode = 0;
    quint32 Time_Poll = 0;
    QString Server_Address;
    quint16 Server_Port = 0;
    TMQTTPacket_ConnectData Connect_Data;
    quint32 TLS_Flag = 0;
    quint32 TLS_Server_Authentication = 0;
    QString TLS_Server_Cert;
    quint32 TLS_Client_Authentication = 0;
    QString TLS_Client_Cert;
    QString TLS_Client_Key;
    QString TLS_Client_Key_Pass;
    QString NTP_Server_Address;
    quint32 NTP_Server_Poll = 0;
    quint8 onconnectFlag = 0;
    TMQTTPacket_OnConnectOptions onconnect;
    TMQTTString topic_answer_dali;
    QString TLS_CA_Cert;
};

extern TMQTT MQTT_Config;

// Numbers 0, texts empty, structure ids and protocol version set.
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
