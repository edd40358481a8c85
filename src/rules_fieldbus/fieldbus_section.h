#pragma once
// Image sections of the Modbus master and BACnet tables. Their tables stay
// empty until the rule editors of these protocols fill them; the sizes are
// those the converter expects.
#include "image/empty_section.h"

// Modbus master requests (RTU or TCP file), 1024 entries of 32 bytes.
class TModbusM_Section : public TEmpty_Table_Section {
public:
    explicit TModbusM_Section(bool tcp) : TEmpty_Table_Section(0x8000), tcp_(tcp) {}
    bool Is_TCP() const { return tcp_; }

private:
    bool tcp_;
};

// BACnet objects and their description area.
class TBACnet_Objects_Section : public TEmpty_Table_Section {
public:
    TBACnet_Objects_Section() : TEmpty_Table_Section(0x10800) {}
};

// BACnet broadcast distribution table, 10 entries and padding.
class TBACnet_BDT_Section : public TEmpty_Table_Section {
public:
    TBACnet_BDT_Section() : TEmpty_Table_Section(0x100) {}
};
