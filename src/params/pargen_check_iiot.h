#pragma once
// Checks and reading rules of the IIoT and network panels of the parameters
// form: NTP, Wi-Fi, SNMP manager and agent, EtherCAT slave, OPC UA client and
// server. Each check takes the panel's values keyed by element name (check
// boxes "1"/"0", lists by index or text as they are written) and returns the
// first failure.
#include <QString>

#include "params/pargen_checks.h"

ParGen_Failure Check_NTP(const ParGen_Values &v);
ParGen_Failure Check_WiFi(const ParGen_Values &v);
ParGen_Failure Check_SNMP_Manager(const ParGen_Values &v);
ParGen_Failure Check_SNMP_Agent(const ParGen_Values &v);
ParGen_Failure Check_EtherCAT_Slave(const ParGen_Values &v);
ParGen_Failure Check_OPC_UA_Client(const ParGen_Values &v);
ParGen_Failure Check_OPC_UA_Server(const ParGen_Values &v);

// The shared integer syntax read into 64 bits; -1 when the text is not a number.
qint64 ParGen_Number64(const QString &text);

// SNMPv3 choices as stored (trimmed, letter case ignored).
