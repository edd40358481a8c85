#include "rules_fieldbus/forms/TFBACnetSlaveSetAccess.h"
#include "common/lang_texts.h"

TFBACnetSlaveSetAccess *FBACnetSlaveSetAccess = nullptr;

TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FBACnetSlaveSetAccess"));
    Set_Lang();
}

void TFBACnetSlaveSetAccess::Set_Lang()
{
    // The form's own texts (block from 2100) come with its editor.
    setWindowTitle(LT(2100));
}
