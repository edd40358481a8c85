#include "rules_iiot/forms/TFEtherCATSlave.h"

TFEtherCATSlave *FEtherCATSlave = nullptr;

TFEtherCATSlave::TFEtherCATSlave(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FEtherCATSlave"));
    Set_Lang();
}

void TFEtherCATSlave::Set_Lang()
{
}
