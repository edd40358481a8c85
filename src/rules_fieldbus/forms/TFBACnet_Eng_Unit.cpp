#include "rules_fieldbus/forms/TFBACnet_Eng_Unit.h"
#include "common/lang_texts.h"

TFBACnet_Eng_Unit *FBACnet_Eng_Unit = nullptr;

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FBACnet_Eng_Unit"));
    Set_Lang();
}

void TFBACnet_Eng_Unit::Set_Lang()
{
    // The form's own texts (block from 2200) come with its editor.
    setWindowTitle(LT(2200));
}
