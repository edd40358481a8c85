#include "rules_iiot/forms/TFSNMP_Trap_Access.h"
#include "common/lang_texts.h"

TFSNMP_Trap_Access *FSNMP_Trap_Access = nullptr;

TFSNMP_Trap_Access::TFSNMP_Trap_Access(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FSNMP_Trap_Access"));
    Set_Lang();
}

void TFSNMP_Trap_Access::Set_Lang()
{
    // The form's own texts (block from 3200) come with its editor.
    setWindowTitle(LT(3200));
}
