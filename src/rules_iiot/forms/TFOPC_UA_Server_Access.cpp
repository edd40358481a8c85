#include "rules_iiot/forms/TFOPC_UA_Server_Access.h"
#include "common/lang_texts.h"

TFOPC_UA_Server_Access *FOPC_UA_Server_Access = nullptr;

TFOPC_UA_Server_Access::TFOPC_UA_Server_Access(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FOPC_UA_Server_Access"));
    Set_Lang();
}

void TFOPC_UA_Server_Access::Set_Lang()
{
    // The form's own texts (block from 4900) come with its editor.
    setWindowTitle(LT(4900));
}
