#include "rules_can/can_section.h"

#include "image/parameters.h"

void TCAN_Frames_Section::Read()
{
    Parameters.Set_U32(Par::CAN_Frame_Count, 0);
}

void TCANopen_Section::Read()
{
    for (quint32 f : {Par::SDO_Server_Read_Count, Par::SDO_Server_Write_Count, Par::SDO_Client_Read_Count,
                      Par::SDO_Client_Write_Count, Par::RPDO_Count, Par::TPDO_Count})
        Parameters.Set_U32(f, 0);
}

void TPGN_Section::Read()
{
    Parameters.Set_U32(Par::PGN_Rx_Base_Address, 0x80000);
    Parameters.Set_U32(Par::PGN_Tx_Base_Address, 0x84000);
    Parameters.Set_U32(Par::PGN_Rx_Count, 0);
    Parameters.Set_U32(Par::PGN_Tx_Count, 0);
    Parameters.Set_U32(Par::NB_Input, 0);
    Parameters.Set_U32(Par::NB_Output, 0);
}
