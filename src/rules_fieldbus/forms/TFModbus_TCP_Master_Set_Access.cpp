#include "rules_fieldbus/forms/TFModbus_TCP_Master_Set_Access.h"
#include "common/lang_texts.h"

TFModbus_TCP_Master_Set_Access *FModbus_TCP_Master_Set_Access = nullptr;

TFModbus_TCP_Master_Set_Access::TFModbus_TCP_Master_Set_Access(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FModbus_TCP_Master_Set_Access"));
    Set_Lang();
}

void TFModbus_TCP_Master_Set_Access::Set_Lang()
{
    // The form's own texts (block from 1900) come with its editor.
    setWindowTitle(LT(1900));
}
