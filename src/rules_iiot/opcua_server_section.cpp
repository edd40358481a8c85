#include "rules_iiot/opcua_server_section.h"

#include "image/iiot_records.h"

void TOPC_UA_Server_Section::Clear()
{
    Init_OPC_UA_Server();
}
