#pragma once
// The CAN frames the converter receives (CAN edition): CAN_Rec_Frames.xml.
#include "rules_can/forms/can_frame_editor.h"

class TFReceiveCAN : public TCAN_Frame_Editor {
    Q_OBJECT
public:
    explicit TFReceiveCAN(QWidget *parent = nullptr);
    void Set_Lang() override;

    TRuleGrid *ACG_CAN_Receive() const { return Frames; }
    const QStringList &Hint_ReceiveCAN() const { return Hints(0); }

protected:
    QString File_Path() const override;
};

extern TFReceiveCAN *FReceiveCAN;
