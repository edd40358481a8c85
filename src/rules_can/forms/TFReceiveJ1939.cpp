/*
 * Sets up the J1939 receive editor on the shared PGN form, with width 876 and the J1939 receive
 * file path.
 */
#include "rules_can/forms/TFReceiveJ1939.h"

#include "common/ucomon.h"

TFReceiveJ1939 *FReceiveJ1939 = nullptr;

TFReceiveJ1939::TFReceiveJ1939(QWidget *parent)
        : TPGN_Frame_Editor(J1939_Receive_Frames, QStringLiteral("FReceiveJ1939"), 876, &J1939_Rec_Frames_File, parent)
{
    Finish_Create();
}
