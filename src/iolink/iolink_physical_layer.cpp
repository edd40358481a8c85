#include "iolink/iolink_image.h"

// Placeholder until the IODD reader is in: no physical layer known.
void IOLink_Read_Physical_Layer(const QString &, quint8 &bit_rate, quint32 &min_cycle_time)
{
    bit_rate = 0;
    min_cycle_time = 0;
}
