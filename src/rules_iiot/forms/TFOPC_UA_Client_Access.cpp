#include "rules_iiot/forms/TFOPC_UA_Client_Access.h"
#include "common/lang_texts.h"

TFOPC_UA_Client_Access *FOPC_UA_Client_Access = nullptr;

TFOPC_UA_Client_Access::TFOPC_UA_Client_Access(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FOPC_UA_Client_Access"));
    Set_Lang();
}

void TFOPC_UA_Client_Access::Set_Lang()
{
    // The form's own texts (block from 4700) come with its editor.
    setWindowTitle(LT(4700));
}
