#include "rules_iiot/opcua_client_section.h"

#include "image/iiot_records.h"

void TOPC_UA_Client_Section::Clear()
{
    Init_OPC_UA_Client();
}
