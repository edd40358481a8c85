/*
 * Defines the four shared configuration records. Each reset function assigns a value-initialized
 * record, which brings back its field defaults.
 */
#include "image/iiot_records.h"

TMQTT MQTT_Config;
TEtherCAT_Slave_Config EtherCAT_Slave_Config;
TOPC_UA_Server_Config OPC_UA_Server_Config;
TOPC_UA_Main OPC_UA_Client_Config;

void Init_MQTT()
{
    MQTT_Config = TMQTT();
}

void Clear_EtherCAT()
{
    EtherCAT_Slave_Config = TEtherCAT_Slave_Config();
}

void Init_OPC_UA_Server()
{
    OPC_UA_Server_Config = TOPC_UA_Server_Config();
}

void Init_OPC_UA_Client()
{
    OPC_UA_Client_Config = TOPC_UA_Main();
}
