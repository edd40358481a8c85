#include "image/forms/TFBoot.h"
#include "common/lang_texts.h"

TFBoot *FBoot = nullptr;

TFBoot::TFBoot(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FBoot"));
    Set_Lang();
}

void TFBoot::showEvent(QShowEvent *event)
{
    Set_Lang();
    TBaseForm::showEvent(event);
}

void TFBoot::Set_Lang()
{
    // The form's own texts (block from 1400) come with its editor.
    setWindowTitle(LT(1400));
}
