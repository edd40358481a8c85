#include "rules_fieldbus/forms/TFSetAccess.h"

TFSetAccess *FSetAccess = nullptr;

TFSetAccess::TFSetAccess(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FSetAccess"));
    Set_Lang();
}

void TFSetAccess::Set_Lang()
{
}
