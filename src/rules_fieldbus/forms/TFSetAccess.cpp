#include "rules_fieldbus/forms/TFSetAccess.h"
#include "common/lang_texts.h"

TFSetAccess *FSetAccess = nullptr;

TFSetAccess::TFSetAccess(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FSetAccess"));
    Set_Lang();
}

void TFSetAccess::Set_Lang()
{
    // The form's own texts (block from 1600) come with its editor.
    setWindowTitle(LT(1600));
}
