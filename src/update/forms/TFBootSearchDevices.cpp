#include "update/forms/TFBootSearchDevices.h"
#include "common/lang_texts.h"

TFBootSearchDevices *FBootSearchDevices = nullptr;

TFBootSearchDevices::TFBootSearchDevices(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FBootSearchDevices"));
    Set_Lang();
}

void TFBootSearchDevices::Set_Lang()
{
    // The form's own texts (block from 5400) come with its editor.
    setWindowTitle(LT(5400));
}
