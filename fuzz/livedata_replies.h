#pragma once
// One input of the fuzz target over the decoders of live-data replies
// (fuzz/livedata_replies_fuzz.cpp; the regression test reads its kept inputs
// through Fuzz_Run("livedata_replies", ...)).
//
// Input: byte 0 selects the type, the access kind and the character set;
// bytes 1..3 the bit length, the bit offset and the request length; the rest
// is the reply datagram.
#include <QByteArray>

void LiveData_Replies_Input(const QByteArray &data);
