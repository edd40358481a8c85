#include "rules_iiot/forms/TFOPC_UA_Add_Server.h"

TFOPC_UA_Add_Server *FOPC_UA_Add_Server = nullptr;

TFOPC_UA_Add_Server::TFOPC_UA_Add_Server(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FOPC_UA_Add_Server"));
    Set_Lang();
}

void TFOPC_UA_Add_Server::Set_Lang()
{
}
