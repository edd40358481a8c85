// Linked into every test program, run before main:
//
// - CONFIGURATOR_TEST_PID names this process to every program it starts
//   (the stand-ins under tools/ end when it ends, end_with_test.h).
// - CONFIGURATOR_TEST_TMPDIR, set by ctest to a folder of the test's own
//   under the build folder, holds a folder "run-<process id>" for each run
//   of the test, which becomes its TMPDIR. A run removes what earlier runs
//   that have ended left there (a killed test leaves its temporary files
//   behind), so nothing piles up, and keeps the folder of a run still going
//   (the same test started twice at once). The variable is then removed, so
//   that a test program started by the test makes no folder of its own
//   there.
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// Whether `name` is the folder of a run whose process still runs.
bool Run_Going(const std::string &name)
{
    if (name.rfind("run-", 0) != 0)
        return false;
    char *end = nullptr;
    const long pid = std::strtol(name.c_str() + 4, &end, 10);
    if (*end || pid <= 0 || pid != long(pid_t(pid)))
        return false;
    return kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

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
        // Nothing here may throw (before main, an exception ends the
        // program): the folder is walked with the overloads that report
        // through an error code, each step to the next entry included.
        std::error_code error;
        std::filesystem::directory_iterator entry(dir, error);
        for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
            if (!Run_Going(entry->path().filename().string())) {
                std::error_code kept; // what cannot go stays
                std::filesystem::remove_all(entry->path(), kept);
            }
        error.clear();
        const std::filesystem::path run = dir / ("run-" + std::to_string(getpid()));
        std::filesystem::create_directories(run, error);
        if (!error)
            setenv("TMPDIR", run.c_str(), 1);
    }
};

const Test_Start test_start;

} // namespace
