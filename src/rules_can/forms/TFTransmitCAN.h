/*
 * Declares the transmit form. It overrides Prepare_Show and keeps a private Apply_Grid_Texts, so
 * the grid's headers and hints can be applied again after the base showing.
 */
#pragma once
// The CAN frames the converter sends (CAN edition): CAN_Send_Frames.xml.
#include "rules_can/forms/can_frame_editor.h"

class TFTransmitCAN : public TCAN_Frame_Editor {
    Q_OBJECT
public:
    explicit TFTransmitCAN(QWidget *parent = nullptr);
    void Set_Lang() override;

    TRuleGrid *ACG_CAN_Transmit() const { return Frames; }
    const QStringList &Hint_TransmitCAN() const { return Hints(0); }

protected:
    QString File_Path() const override;
    void Prepare_Show() override;

private:
    void Apply_Grid_Texts();
};

extern TFTransmitCAN *FTransmitCAN;
