#pragma once
// Image sections of the CAN family. Their tables stay empty until the rule
// editors of these protocols fill them; the sizes are those the converter
// expects.
#include "image/empty_section.h"

// CAN frames, 1024 entries of 32 bytes.
class TCAN_Frames_Section : public TEmpty_Table_Section {
public:
    TCAN_Frames_Section() : TEmpty_Table_Section(0x8000) {}
    void Read() override; // stores CAN_Frame_Count
};

// CANopen SDO server, SDO client and PDO tables.
class TCANopen_Section : public TEmpty_Table_Section {
public:
    TCANopen_Section() : TEmpty_Table_Section(0xE000) {}
    void Read() override; // stores the six counts
};

// J1939 or NMEA 2000 receive and transmit PGN tables.
class TPGN_Section : public TEmpty_Table_Section {
public:
    explicit TPGN_Section(bool nmea) : TEmpty_Table_Section(0x8000), nmea_(nmea) {}
    void Read() override; // stores counts and table addresses
    bool Is_NMEA() const { return nmea_; }

private:
    bool nmea_;
};
