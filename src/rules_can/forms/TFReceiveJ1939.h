#pragma once
// The J1939 parameter groups the converter takes from the bus (J1939 edition):
// J1939_Rec_Frames.xml.
#include "rules_can/forms/pgn_frame_editor.h"

class TFReceiveJ1939 : public TPGN_Frame_Editor {
    Q_OBJECT
public:
    explicit TFReceiveJ1939(QWidget *parent = nullptr);

    int NUM_BYTE_IN() const { return Max_Bytes; }
    const QStringList &Hint_ReceiveJ1939() const { return Hint_List(); }
};

extern TFReceiveJ1939 *FReceiveJ1939;
