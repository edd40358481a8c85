#include "rules_iiot/forms/TFMQTT_Set_Topic.h"
#include "common/lang_texts.h"

TFMQTT_Set_Topic *FMQTT_Set_Topic = nullptr;

TFMQTT_Set_Topic::TFMQTT_Set_Topic(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FMQTT_Set_Topic"));
    Set_Lang();
}

void TFMQTT_Set_Topic::Set_Lang()
{
    // The form's own texts (block from 3300) come with its editor.
    setWindowTitle(LT(3300));
}
