#include "rules_can/forms/TFSet_PDO_Access.h"
#include "common/lang_texts.h"

TFSet_PDO_Access *FSet_PDO_Access = nullptr;

TFSet_PDO_Access::TFSet_PDO_Access(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FSet_PDO_Access"));
    Set_Lang();
}

void TFSet_PDO_Access::Set_Lang()
{
    // The form's own texts (block from 2500) come with its editor.
    setWindowTitle(LT(2500));
}
