#include "rules_can/eds_file.h"

// The writer comes with the CANopen rules.
bool Write_EDS_File(const QString &file_name)
{
    Q_UNUSED(file_name);
    return false;
}
