#include "rules_fieldbus/description_files.h"

// The writers come with the PROFINET and BACnet rules.
bool Save_GSDML_File(const QString &file_name)
{
    Q_UNUSED(file_name);
    return false;
}

bool Build_BACnet_EDE_File(const QString &file_name)
{
    Q_UNUSED(file_name);
    return false;
}
