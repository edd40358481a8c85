#include "rules_can/forms/TFReceiveNMEA.h"

TFReceiveNMEA *FReceiveNMEA = nullptr;

TFReceiveNMEA::TFReceiveNMEA(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FReceiveNMEA"));
    Set_Lang();
}

void TFReceiveNMEA::Set_Lang()
{
}
