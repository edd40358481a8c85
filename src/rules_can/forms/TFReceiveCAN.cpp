#include "rules_can/forms/TFReceiveCAN.h"
#include "common/lang_texts.h"

TFReceiveCAN *FReceiveCAN = nullptr;

TFReceiveCAN::TFReceiveCAN(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FReceiveCAN"));
    Set_Lang();
}

void TFReceiveCAN::Set_Lang()
{
    // The form's own texts (block from 2300) come with its editor.
    setWindowTitle(LT(2300));
}
