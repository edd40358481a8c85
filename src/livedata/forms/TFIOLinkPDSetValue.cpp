#include "livedata/forms/TFIOLinkPDSetValue.h"

TFIOLinkPDSetValue *FIOLinkPDSetValue = nullptr;

TFIOLinkPDSetValue::TFIOLinkPDSetValue(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FIOLinkPDSetValue"));
    Set_Lang();
}

void TFIOLinkPDSetValue::Set_Lang()
{
}
