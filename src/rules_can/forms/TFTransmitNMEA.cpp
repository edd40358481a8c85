/*
 * Sets up the NMEA 2000 transmit editor on the shared PGN form, with width 810 and the NMEA send
 * file path.
 */
#include "rules_can/forms/TFTransmitNMEA.h"

#include "common/ucomon.h"

TFTransmitNMEA *FTransmitNMEA = nullptr;

TFTransmitNMEA::TFTransmitNMEA(QWidget *parent)
        : TPGN_Frame_Editor(NMEA2000_Transmit_Frames, QStringLiteral("FTransmitNMEA"), 810, &NMEA_Send_Frames_File, parent)
{
    Finish_Create();
}
