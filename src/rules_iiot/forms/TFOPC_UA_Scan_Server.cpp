#include "rules_iiot/forms/TFOPC_UA_Scan_Server.h"
#include "common/lang_texts.h"

TFOPC_UA_Scan_Server *FOPC_UA_Scan_Server = nullptr;

TFOPC_UA_Scan_Server::TFOPC_UA_Scan_Server(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FOPC_UA_Scan_Server"));
    Set_Lang();
}

void TFOPC_UA_Scan_Server::Set_Lang()
{
    // The form's own texts (block from 4500) come with its editor.
    setWindowTitle(LT(4500));
}
