#pragma once
// The CANopen EDS file.
#include <QString>

// Writes the CANopen EDS file of the open configuration to `file_name`
// (a full path), replacing any file. True when written.
bool Write_EDS_File(const QString &file_name);
