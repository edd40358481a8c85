#include "rules_iiot/forms/TFTopicTemplate.h"

TFTopicTemplate *FTopicTemplate = nullptr;

TFTopicTemplate::TFTopicTemplate(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FTopicTemplate"));
    Set_Lang();
}

void TFTopicTemplate::Set_Lang()
{
}
