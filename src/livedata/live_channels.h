#pragma once
// The live view's channels: how many ports the converter has (8 or 4; 0
// before the first setting) and the decoded IODD of each port's device.
#include <QString>

#include <memory>
#include <vector>

#include "iolink/iodd_reader.h"

class TLive_Channels {
public:
    // Channel count; 0 until the first Set_Num_Channels.
    int fNumChannels = 0;
    // Entry c - 1 is channel c: its IODD, or none. Owned.
    std::vector<std::unique_ptr<TIODD>> Channel_List;

    // A new count frees every IODD and leaves N empty entries; the same count
    // changes nothing. True when the count changed.
    bool Set_Num_Channels(int N);

    // "Channel " and the channel number counted from 1.
    static QString Channel_Text(int channel);
};
