#include "rules_can/forms/TFTransmitNMEA.h"
#include "common/lang_texts.h"

TFTransmitNMEA *FTransmitNMEA = nullptr;

TFTransmitNMEA::TFTransmitNMEA(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FTransmitNMEA"));
    Set_Lang();
}

void TFTransmitNMEA::Set_Lang()
{
    // The form's own texts (block from 3100) come with its editor.
    setWindowTitle(LT(3100));
}
