#include "rules_fieldbus/forms/TFBACnet_BDT.h"
#include "common/lang_texts.h"

TFBACnet_BDT *FBACnet_BDT = nullptr;

TFBACnet_BDT::TFBACnet_BDT(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FBACnet_BDT"));
    Set_Lang();
}

void TFBACnet_BDT::Set_Lang()
{
    // The form's own texts (block from 3900) come with its editor.
    setWindowTitle(LT(3900));
}
