#pragma once
// Image sections of SNMP, MQTT, EtherCAT and OPC UA. Their tables stay empty
// until the rule editors of these protocols fill them.
#include "image/empty_section.h"

// SNMP read and write tables, 256 entries of 48 bytes each.
class TSNMP_Section : public TEmpty_Table_Section {
public:
    TSNMP_Section() : TEmpty_Table_Section(0x6000) {}
    void Read() override; // stores counts and table addresses
};

// Variable-size sections: nothing is encoded while their tables are empty.
class TMQTT_Section : public TEmpty_Table_Section {
public:
    TMQTT_Section() : TEmpty_Table_Section(0) {}
    void Clear() override; // Init_MQTT
};

class TEtherCAT_Section : public TEmpty_Table_Section {
public:
    TEtherCAT_Section() : TEmpty_Table_Section(0) {}
    void Clear() override; // Clear_EtherCAT
};

class TOPC_UA_Client_Section : public TEmpty_Table_Section {
public:
    TOPC_UA_Client_Section() : TEmpty_Table_Section(0) {}
    void Clear() override; // Init_OPC_UA_Client
};

class TOPC_UA_Server_Section : public TEmpty_Table_Section {
public:
    TOPC_UA_Server_Section() : TEmpty_Table_Section(0) {}
    void Clear() override; // Init_OPC_UA_Server
};
