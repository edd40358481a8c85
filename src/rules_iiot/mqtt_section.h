#pragma once
// Image section of the MQTT broker, TLS, time server and topic tables.
#include "image/empty_section.h"

// Variable size: nothing is encoded while its tables are empty.
class TMQTT_Section : public TEmpty_Table_Section {
public:
    TMQTT_Section() : TEmpty_Table_Section(0) {}
    void Clear() override; // Init_MQTT
};
