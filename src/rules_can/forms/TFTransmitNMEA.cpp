#include "rules_can/forms/TFTransmitNMEA.h"

TFTransmitNMEA *FTransmitNMEA = nullptr;

TFTransmitNMEA::TFTransmitNMEA(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FTransmitNMEA"));
    Set_Lang();
}

void TFTransmitNMEA::Set_Lang()
{
}
