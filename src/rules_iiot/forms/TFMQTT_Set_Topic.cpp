#include "rules_iiot/forms/TFMQTT_Set_Topic.h"

TFMQTT_Set_Topic *FMQTT_Set_Topic = nullptr;

TFMQTT_Set_Topic::TFMQTT_Set_Topic(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FMQTT_Set_Topic"));
    Set_Lang();
}

void TFMQTT_Set_Topic::Set_Lang()
{
}
