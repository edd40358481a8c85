#include "rules_can/forms/TFReceiveNMEA.h"
#include "common/lang_texts.h"

TFReceiveNMEA *FReceiveNMEA = nullptr;

TFReceiveNMEA::TFReceiveNMEA(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FReceiveNMEA"));
    Set_Lang();
}

void TFReceiveNMEA::Set_Lang()
{
    // The form's own texts (block from 3000) come with its editor.
    setWindowTitle(LT(3000));
}
