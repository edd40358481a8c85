#include "rules_iiot/mqtt_section.h"

#include "image/iiot_records.h"

void TMQTT_Section::Clear()
{
    Init_MQTT();
}
