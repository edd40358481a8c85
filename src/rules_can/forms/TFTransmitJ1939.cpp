#include "rules_can/forms/TFTransmitJ1939.h"

TFTransmitJ1939 *FTransmitJ1939 = nullptr;

TFTransmitJ1939::TFTransmitJ1939(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FTransmitJ1939"));
    Set_Lang();
}

void TFTransmitJ1939::Set_Lang()
{
}
