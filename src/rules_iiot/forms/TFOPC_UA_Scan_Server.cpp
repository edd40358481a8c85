#include "rules_iiot/forms/TFOPC_UA_Scan_Server.h"

TFOPC_UA_Scan_Server *FOPC_UA_Scan_Server = nullptr;

TFOPC_UA_Scan_Server::TFOPC_UA_Scan_Server(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FOPC_UA_Scan_Server"));
    Set_Lang();
}

void TFOPC_UA_Scan_Server::Set_Lang()
{
}
