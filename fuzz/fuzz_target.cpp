// A libFuzzer program for one reader: built once per target of
// Fuzz_Targets() with FUZZ_TARGET set to its name (fuzz/CMakeLists.txt).
#include <cstddef>
#include <cstdint>

#include "fuzz_inputs.h"

// The scratch folder, the language texts and the reader's first-use tables
// are set up here, before the first input: on a loaded machine that set-up
// alone can outlast the time allowed for one input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz_Run(QStringLiteral(FUZZ_TARGET), QByteArray());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz_Run(QStringLiteral(FUZZ_TARGET), QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
