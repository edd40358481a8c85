#pragma once
// Image section of the EtherCAT slave: configuration block, variables,
// groups, names and init values.
#include "image/empty_section.h"

// Variable size: nothing is encoded while its tables are empty.
class TEtherCAT_Section : public TEmpty_Table_Section {
public:
    TEtherCAT_Section() : TEmpty_Table_Section(0) {}
    void Clear() override; // Clear_EtherCAT
};
