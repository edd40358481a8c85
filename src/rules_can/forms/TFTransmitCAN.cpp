#include "rules_can/forms/TFTransmitCAN.h"

TFTransmitCAN *FTransmitCAN = nullptr;

TFTransmitCAN::TFTransmitCAN(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FTransmitCAN"));
    Set_Lang();
}

void TFTransmitCAN::Set_Lang()
{
}
