#include "rules_fieldbus/forms/TFProfinetFileName.h"
#include "common/lang_texts.h"

TFProfinetFileName *FProfinetFileName = nullptr;

TFProfinetFileName::TFProfinetFileName(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FProfinetFileName"));
    Set_Lang();
}

void TFProfinetFileName::Set_Lang()
{
    // The form's own texts (block from 1800) come with its editor.
    setWindowTitle(LT(1800));
}
