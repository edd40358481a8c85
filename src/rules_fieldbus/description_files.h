#pragma once
// Description files of the fieldbus editions.
#include <QString>

// Writes the PROFINET GSDML description file of the open configuration to
// `file_name` (a full path). True when written.
bool Save_GSDML_File(const QString &file_name);

// Writes the BACnet EDE file (CSV) of the open configuration to `file_name`
// (a full path). True when written.
bool Build_BACnet_EDE_File(const QString &file_name);
