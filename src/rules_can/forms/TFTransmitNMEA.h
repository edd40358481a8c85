#pragma once
// The NMEA 2000 parameter groups the converter sends (NMEA 2000 edition):
// NMEA_Send_Frames.xml, whose root carries the receive file's name.
#include "rules_can/forms/pgn_frame_editor.h"

class TFTransmitNMEA : public TPGN_Frame_Editor {
    Q_OBJECT
public:
    explicit TFTransmitNMEA(QWidget *parent = nullptr);

    int NUM_BYTE_OUT() const { return Max_Bytes; }
    const QStringList &Hint_TransmitNMEA() const { return Hint_List(); }
};

extern TFTransmitNMEA *FTransmitNMEA;
