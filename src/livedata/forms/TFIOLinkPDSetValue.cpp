#include "livedata/forms/TFIOLinkPDSetValue.h"
#include "common/lang_texts.h"

TFIOLinkPDSetValue *FIOLinkPDSetValue = nullptr;

TFIOLinkPDSetValue::TFIOLinkPDSetValue(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FIOLinkPDSetValue"));
    Set_Lang();
}

void TFIOLinkPDSetValue::Set_Lang()
{
    // The form's own texts (block from 5300) come with its editor.
    setWindowTitle(LT(5300));
}
