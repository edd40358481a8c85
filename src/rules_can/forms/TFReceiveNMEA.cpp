/*
 * Sets up the NMEA 2000 receive editor on the shared PGN form, with width 810 and the NMEA receive
 * file path.
 */
#include "rules_can/forms/TFReceiveNMEA.h"

#include "common/ucomon.h"

TFReceiveNMEA *FReceiveNMEA = nullptr;

TFReceiveNMEA::TFReceiveNMEA(QWidget *parent)
        : TPGN_Frame_Editor(NMEA2000_Receive_Frames, QStringLiteral("FReceiveNMEA"), 810, &NMEA_Rec_Frames_File, parent)
{
    Finish_Create();
}
