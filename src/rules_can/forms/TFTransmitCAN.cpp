#include "rules_can/forms/TFTransmitCAN.h"

#include "common/ucomon.h"
#include "rules_can/forms/can_editor_style.h"

TFTransmitCAN *FTransmitCAN = nullptr;

TFTransmitCAN::TFTransmitCAN(QWidget *parent)
        : TCAN_Frame_Editor(CAN_Transmit_Frames, QStringLiteral("FTransmitCAN"), QStringLiteral("ACG_CAN_Transmit"),
                            1100, parent)
{
    Finish_Create();
}

QString TFTransmitCAN::File_Path() const { return CAN_Send_Frames_File; }

void TFTransmitCAN::Set_Lang()
{
    TRule_Frame_Texts f;
    f.caption = 2400;
    f.desc = 2401;
    for (int i = 0; i < 6; ++i) {
        f.buttons[i] = 2402 + i;
        f.hints[i] = 2425 + i;
    }
    Apply_Frame_Texts(f);
    Apply_Grid_Texts();
}

void TFTransmitCAN::Apply_Grid_Texts()
{
    using CAN_Style::Ids;
    // The OnCMD column came later than its neighbours: its texts sit at the
    // end of the block.
    Apply_Table_Texts(0, 0, Ids(2408, 2413) + QVector<int>{2462} + Ids(2414, 2424),
                      Ids(2431, 2435) + QVector<int>{2463} + Ids(2436, 2446));
}

void TFTransmitCAN::Prepare_Show()
{
    TCAN_Frame_Editor::Prepare_Show();
    Apply_Grid_Texts(); // the header hints once more
}
