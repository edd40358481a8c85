#include "rules_can/forms/TFSet_SDO_Client_Access.h"
#include "common/lang_texts.h"

TFSet_SDO_Client_Access *FSet_SDO_Client_Access = nullptr;

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FSet_SDO_Client_Access"));
    Set_Lang();
}

void TFSet_SDO_Client_Access::Set_Lang()
{
    // The form's own texts (block from 2600) come with its editor.
    setWindowTitle(LT(2600));
}
