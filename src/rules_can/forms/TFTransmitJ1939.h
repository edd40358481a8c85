#pragma once
// The J1939 parameter groups the converter sends (J1939 edition):
// J1939_Send_Frames.xml. Rows of the older form (T_Type) are read and
// written back in the current one.
#include "rules_can/forms/pgn_frame_editor.h"

class TFTransmitJ1939 : public TPGN_Frame_Editor {
    Q_OBJECT
public:
    explicit TFTransmitJ1939(QWidget *parent = nullptr);

    int NUM_BYTE_OUT() const { return Max_Bytes; }
    const QStringList &Hint_TransmitJ1939() const { return Hint_List(); }
};

extern TFTransmitJ1939 *FTransmitJ1939;
