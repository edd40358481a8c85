#pragma once
// The BACnet EDE file (engineering data exchange, CSV).
#include "common/description_file.h"

#include <QString>

class TEDE_File_Writer : public TDescription_File_Writer {
public:
    TDescription_File_Spec Spec() const override;
    bool Write(const QString &path, QString *error) const override;
};

// The writer the main window's handler runs.
const TDescription_File_Writer &EDE_File_Writer();

// Writes the file of the open configuration to `file_name` (a full path).
// True when written.
bool Build_BACnet_EDE_File(const QString &file_name);
