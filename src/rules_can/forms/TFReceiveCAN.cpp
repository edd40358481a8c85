#include "rules_can/forms/TFReceiveCAN.h"

TFReceiveCAN *FReceiveCAN = nullptr;

TFReceiveCAN::TFReceiveCAN(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FReceiveCAN"));
    Set_Lang();
}

void TFReceiveCAN::Set_Lang()
{
}
