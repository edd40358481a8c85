#include "rules_iiot/forms/TFTopicTemplate.h"
#include "common/lang_texts.h"

TFTopicTemplate *FTopicTemplate = nullptr;

TFTopicTemplate::TFTopicTemplate(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FTopicTemplate"));
    Set_Lang();
}

void TFTopicTemplate::Set_Lang()
{
    // The form's own texts (block from 3400) come with its editor.
    setWindowTitle(LT(3400));
}
