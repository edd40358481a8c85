#pragma once
// Description files of the network editions.
#include <QString>

// Writes the SNMP MIB file of the open configuration to `file_name` (a full path).
bool Create_MIB_File(const QString &file_name);

// Writes the EtherCAT ESI file of the open configuration to `file_name` (a full path).
bool Create_ESI_File(const QString &file_name);
