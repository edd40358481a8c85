#pragma once
// Checks of the Modbus, BACnet and CAN-family panels of the parameters form.
// Each takes the panel's values keyed by element name (the texts the controls
// hold: combo boxes as their index in decimal, "-1" with no selection; check
// boxes as "1"/"0") and returns the first failure, in the panel's order.
#include "params/pargen_checks.h"

// Modbus RTU master (edition 0), RTU slave (1), TCP master (2), TCP slave (3, hub).
ParGen_Failure Check_Modbus_Master(const ParGen_Values &v);
ParGen_Failure Check_Modbus_Slave(const ParGen_Values &v);
ParGen_Failure Check_Modbus_TCP_Master(const ParGen_Values &v);
ParGen_Failure Check_Modbus_TCP_Slave(const ParGen_Values &v);

// Two stop bits go only with parity "NONE" (both indexes of their lists).
bool ParGen_Stop_Bits_Valid(const QString &parity_index, const QString &stop_bits_index);

// True when the BACnet device name holds a character that is neither a
// decimal digit nor an unaccented Latin letter (an empty name is right).
bool Check_Device_Name(const QString &name);
// BACnet type index: 0 is BACnet/IP, anything else (no selection too) MS/TP.
bool ParGen_BACnet_Is_IP(const QString &type_index);

// BACnet master (edition 4) and slave (edition 5): only the rows of the
// chosen link are checked.
ParGen_Failure Check_BACnet_Master(const ParGen_Values &v);
ParGen_Failure Check_BACnet_Slave(const ParGen_Values &v);

// CAN family: CANopen (7), DeviceNet master (8) and slave (9), J1939 (12),
// NMEA 2000 (15). The CAN panel (6) has nothing to check.
ParGen_Failure Check_CANopen(const ParGen_Values &v);
ParGen_Failure Check_DeviceNet_Master(const ParGen_Values &v);
ParGen_Failure Check_DeviceNet_Slave(const ParGen_Values &v);
ParGen_Failure Check_J1939(const ParGen_Values &v);
ParGen_Failure Check_NMEA2000(const ParGen_Values &v);
