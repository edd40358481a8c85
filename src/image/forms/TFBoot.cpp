#include "image/forms/TFBoot.h"

TFBoot *FBoot = nullptr;

TFBoot::TFBoot(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FBoot"));
    Set_Lang();
}

void TFBoot::Set_Lang()
{
}
