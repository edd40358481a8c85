#include "livedata/live_channels.h"

bool TLive_Channels::Set_Num_Channels(int N)
{
    if (N == fNumChannels)
        return false;
    fNumChannels = N;
    Channel_List.clear();
    Channel_List.resize(size_t(qMax(N, 0)));
    return true;
}

QString TLive_Channels::Channel_Text(int channel) { return QStringLiteral("Channel ") + QString::number(channel); }
