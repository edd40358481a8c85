#include "rules_iiot/description_files.h"

// The writers come with the SNMP and EtherCAT rules.
bool Create_MIB_File(const QString &file_name)
{
    Q_UNUSED(file_name);
    return false;
}

bool Create_ESI_File(const QString &file_name)
{
    Q_UNUSED(file_name);
    return false;
}
