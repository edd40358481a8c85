#include "rules_iiot/forms/TFSNMP_Trap_Access.h"

TFSNMP_Trap_Access *FSNMP_Trap_Access = nullptr;

TFSNMP_Trap_Access::TFSNMP_Trap_Access(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FSNMP_Trap_Access"));
    Set_Lang();
}

void TFSNMP_Trap_Access::Set_Lang()
{
}
