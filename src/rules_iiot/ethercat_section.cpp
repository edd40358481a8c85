#include "rules_iiot/ethercat_section.h"

#include "image/iiot_records.h"

void TEtherCAT_Section::Clear()
{
    Clear_EtherCAT();
}
