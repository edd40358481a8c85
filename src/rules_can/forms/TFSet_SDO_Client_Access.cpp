#include "rules_can/forms/TFSet_SDO_Client_Access.h"

TFSet_SDO_Client_Access *FSet_SDO_Client_Access = nullptr;

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FSet_SDO_Client_Access"));
    Set_Lang();
}

void TFSet_SDO_Client_Access::Set_Lang()
{
}
