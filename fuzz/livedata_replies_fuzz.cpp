// libFuzzer program over the decoders of live-data replies (see
// livedata_replies.h). Built and run by scripts/fuzz, not by the tests.
#include <cstddef>
#include <cstdint>

#include "livedata_replies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LiveData_Replies_Input(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
