#pragma once
// The NMEA 2000 parameter groups the converter takes from the bus (NMEA 2000
// edition): NMEA_Rec_Frames.xml.
#include "rules_can/forms/pgn_frame_editor.h"

class TFReceiveNMEA : public TPGN_Frame_Editor {
    Q_OBJECT
public:
    explicit TFReceiveNMEA(QWidget *parent = nullptr);

    int NUM_BYTE_IN() const { return Max_Bytes; }
    const QStringList &Hint_ReceiveNMEA() const { return Hint_List(); }
};

extern TFReceiveNMEA *FReceiveNMEA;
