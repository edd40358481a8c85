#include "rules_fieldbus/forms/TFBACnet_Eng_Unit.h"

TFBACnet_Eng_Unit *FBACnet_Eng_Unit = nullptr;

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FBACnet_Eng_Unit"));
    Set_Lang();
}

void TFBACnet_Eng_Unit::Set_Lang()
{
}
