#include "rules_iiot/forms/TFEtherCATSlave.h"
#include "common/lang_texts.h"

TFEtherCATSlave *FEtherCATSlave = nullptr;

TFEtherCATSlave::TFEtherCATSlave(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FEtherCATSlave"));
    Set_Lang();
}

void TFEtherCATSlave::Set_Lang()
{
    // The form's own texts (block from 3700) come with its editor.
    setWindowTitle(LT(3700));
}
