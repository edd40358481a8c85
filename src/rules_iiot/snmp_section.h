#pragma once
// Image section of the SNMP variable and trap tables.
#include "image/empty_section.h"

// SNMP read and write tables, 256 entries of 48 bytes each.
class TSNMP_Section : public TEmpty_Table_Section {
public:
    TSNMP_Section() : TEmpty_Table_Section(0x6000) {}
    void Read() override; // stores counts and table addresses
};
