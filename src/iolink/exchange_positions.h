#pragma once
// Places of the IO-Link data in the converter's exchange memory: automatic
// placement for the editions that use it, and the first free bytes for the
// editions where the user places the data.
#include "iolink/channel_iolink.h"

// True where the positions are computed (and their grid columns locked):
// editions 16, 1016 and 19, and the master family with protocol 1 or 4.
bool IOLink_Auto_Placement(int device_type, int protocol);

// Recomputes every position of every port when automatic placement applies;
// otherwise changes nothing. Returns whether it applied.
bool Calc_Auto_Position(TChannels &channels, int device_type, int protocol);

// First free byte of the input and output area after the data of ports
// 0 .. RowInUse-1.
void Find_First_Address_Data_Free(const TChannels &channels, int RowInUse, int &Num_In, int &Num_Out);
