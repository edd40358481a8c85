#include "rules_can/forms/TFTransmitJ1939.h"
#include "common/lang_texts.h"

TFTransmitJ1939 *FTransmitJ1939 = nullptr;

TFTransmitJ1939::TFTransmitJ1939(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FTransmitJ1939"));
    Set_Lang();
}

void TFTransmitJ1939::Set_Lang()
{
    // The form's own texts (block from 2900) come with its editor.
    setWindowTitle(LT(2900));
}
