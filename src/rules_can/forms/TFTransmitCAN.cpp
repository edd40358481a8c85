#include "rules_can/forms/TFTransmitCAN.h"
#include "common/lang_texts.h"

TFTransmitCAN *FTransmitCAN = nullptr;

TFTransmitCAN::TFTransmitCAN(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FTransmitCAN"));
    Set_Lang();
}

void TFTransmitCAN::Set_Lang()
{
    // The form's own texts (block from 2400) come with its editor.
    setWindowTitle(LT(2400));
}
