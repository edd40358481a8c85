#include "rules_can/forms/TFReceiveJ1939.h"

TFReceiveJ1939 *FReceiveJ1939 = nullptr;

TFReceiveJ1939::TFReceiveJ1939(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FReceiveJ1939"));
    Set_Lang();
}

void TFReceiveJ1939::Set_Lang()
{
}
