#include "rules_iiot/forms/TFOPC_UA_Scan_Server_Min_Max_Vars.h"
#include "common/lang_texts.h"

TFOPC_UA_Scan_Server_Min_Max_Vars *FOPC_UA_Scan_Server_Min_Max_Vars = nullptr;

TFOPC_UA_Scan_Server_Min_Max_Vars::TFOPC_UA_Scan_Server_Min_Max_Vars(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FOPC_UA_Scan_Server_Min_Max_Vars"));
    Set_Lang();
}

void TFOPC_UA_Scan_Server_Min_Max_Vars::Set_Lang()
{
    // The form's own texts (block from 4600) come with its editor.
    setWindowTitle(LT(4600));
}
