/*
 * Image sections of the IIoT protocols: the SNMP section stores empty counts and fixed table
 * addresses, and the others reset through their protocol's init routine.
 */
#include "rules_iiot/iiot_section.h"

#include "image/iiot_records.h"
#include "image/parameters.h"

void TSNMP_Section::Read()
{
    // Both counts start at 0; the two base addresses are stored whatever the counts are.
    Parameters.Set_U32(Par::SNMP_Read_Count, 0);
    Parameters.Set_U32(Par::SNMP_Write_Count, 0);
    Parameters.Set_U32(Par::SNMP_Read_Base_Address, 0x80000);
    Parameters.Set_U32(Par::SNMP_Write_Base_Address, 0x83000);
}

void TMQTT_Section::Clear()
{
    Init_MQTT();
}

void TEtherCAT_Section::Clear()
{
    Clear_EtherCAT();
}

void TOPC_UA_Client_Section::Clear()
{
    Init_OPC_UA_Client();
}

void TOPC_UA_Server_Section::Clear()
{
    Init_OPC_UA_Server();
}
