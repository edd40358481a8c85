/*
 * Builds the CAN receive-frame editor on the shared frame form, with the receive variant, the
 * ACG_CAN_Receive grid and the 2300 block of texts.
 */
#include "rules_can/forms/TFReceiveCAN.h"

#include "common/ucomon.h"
#include "rules_can/forms/can_editor_style.h"

TFReceiveCAN *FReceiveCAN = nullptr;

TFReceiveCAN::TFReceiveCAN(QWidget *parent)
        : TCAN_Frame_Editor(CAN_Receive_Frames, QStringLiteral("FReceiveCAN"), QStringLiteral("ACG_CAN_Receive"), 1010,
                            parent)
{
    Finish_Create();
}

QString TFReceiveCAN::File_Path() const { return CAN_Rec_Frames_File; }

void TFReceiveCAN::Set_Lang()
{
    TRule_Frame_Texts f;
    f.caption = 2300;
    f.desc = 2301;
    for (int i = 0; i < 6; ++i) {
        f.buttons[i] = 2302 + i;
        f.hints[i] = 2323 + i;
    }
    Apply_Frame_Texts(f);
    // The hints skip text 2333: they use ids 2329 to 2332, then 2334 to 2343.
    Apply_Table_Texts(0, 0, CAN_Style::Ids(2308, 2322), CAN_Style::Ids(2329, 2332) + CAN_Style::Ids(2334, 2343));
}
