#pragma once
// Image sections of the Modbus master and BACnet slave editions.
#include "rules_fieldbus/bacnet_section.h"
#include "rules_fieldbus/modbus_section.h"
