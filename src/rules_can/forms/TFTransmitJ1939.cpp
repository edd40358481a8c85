/*
 * Sets up the J1939 transmit editor on the shared PGN form, with width 800 and the J1939 send file
 * path.
 */
#include "rules_can/forms/TFTransmitJ1939.h"

#include "common/ucomon.h"

TFTransmitJ1939 *FTransmitJ1939 = nullptr;

TFTransmitJ1939::TFTransmitJ1939(QWidget *parent)
        : TPGN_Frame_Editor(J1939_Transmit_Frames, QStringLiteral("FTransmitJ1939"), 800, &J1939_Send_Frames_File, parent)
{
    Finish_Create();
}
