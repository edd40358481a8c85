#pragma once
// Image section of the OPC UA client: servers and requests.
#include "image/empty_section.h"

// Variable size: nothing is encoded while its tables are empty.
class TOPC_UA_Client_Section : public TEmpty_Table_Section {
public:
    TOPC_UA_Client_Section() : TEmpty_Table_Section(0) {}
    void Clear() override; // Init_OPC_UA_Client
};
