// Linked into every test program, run before main:
//
// - CONFIGURATOR_TEST_PID names this process to every program it starts
//   (the stand-ins under tools/ end when it ends, end_with_test.h).
// - CONFIGURATOR_TEST_TMPDIR, set by ctest to a folder of the test's own
//   under the build folder, is emptied and becomes TMPDIR: what a killed
//   test left there goes at its next run instead of piling up. The variable
//   is then removed, so that a test program started by the test does not
//   empty the folder again under it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

struct Test_Start {
    Test_Start()
    {
        setenv("CONFIGURATOR_TEST_PID", std::to_string(getpid()).c_str(), 1);

        const char *own = std::getenv("CONFIGURATOR_TEST_TMPDIR");
        if (!own || !*own)
            return;
        const std::filesystem::path dir(own);
        unsetenv("CONFIGURATOR_TEST_TMPDIR");
        if (!dir.is_absolute() || dir == dir.root_path())
            return;
        std::error_code error;
        for (const auto &entry : std::filesystem::directory_iterator(dir, error))
            std::filesystem::remove_all(entry.path(), error);
        std::filesystem::create_directories(dir, error);
        setenv("TMPDIR", dir.c_str(), 1);
    }
};

const Test_Start test_start;

} // namespace
