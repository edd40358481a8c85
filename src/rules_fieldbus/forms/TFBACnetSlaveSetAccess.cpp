#include "rules_fieldbus/forms/TFBACnetSlaveSetAccess.h"

TFBACnetSlaveSetAccess *FBACnetSlaveSetAccess = nullptr;

TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FBACnetSlaveSetAccess"));
    Set_Lang();
}

void TFBACnetSlaveSetAccess::Set_Lang()
{
}
