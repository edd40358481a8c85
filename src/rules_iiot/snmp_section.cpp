#include "rules_iiot/snmp_section.h"

#include "image/parameters.h"

void TSNMP_Section::Read()
{
    Parameters.Set_U32(Par::SNMP_Read_Count, 0);
    Parameters.Set_U32(Par::SNMP_Write_Count, 0);
    Parameters.Set_U32(Par::SNMP_Read_Base_Address, 0x80000);
    Parameters.Set_U32(Par::SNMP_Write_Base_Address, 0x83000);
}
