#pragma once
// The PROFINET GSDML description file.
#include "common/description_file.h"

#include <QString>

class TGSDML_File_Writer : public TDescription_File_Writer {
public:
    TDescription_File_Spec Spec() const override;
    bool Write(const QString &path, QString *error) const override;
};

// The writer the main window's handler runs.
const TDescription_File_Writer &GSDML_File_Writer();

// Writes the file of the open configuration to `file_name` (a full path).
// True when written.
bool Save_GSDML_File(const QString &file_name);
