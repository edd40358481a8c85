#pragma once
// The SNMP MIB module of the configured variables and traps.
#include "common/description_file.h"

#include <QString>

class TMIB_File_Writer : public TDescription_File_Writer {
public:
    TDescription_File_Spec Spec() const override;
    bool Write(const QString &path, QString *error) const override;
};

// The writer the main window's handler runs.
const TDescription_File_Writer &MIB_File_Writer();

// Writes the file of the open configuration to `file_name` (a full path).
// True when written.
bool Create_MIB_File(const QString &file_name);
