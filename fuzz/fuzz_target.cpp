// A libFuzzer program for one reader: built once per target of
// Fuzz_Targets() with FUZZ_TARGET set to its name (fuzz/CMakeLists.txt).
#include <cstddef>
#include <cstdint>

#include "fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz_Run(QStringLiteral(FUZZ_TARGET), QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
