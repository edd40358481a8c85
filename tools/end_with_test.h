#pragma once
// A stand-in started while a test runs ends when that test program ends,
// also when the test is killed (a time-out of ctest sends SIGKILL, which no
// handler of the test sees). The test programs put their process id into
// CONFIGURATOR_TEST_PID at start; every program they start, directly, from
// a worker thread or detached through the configurator's code, inherits it.
// A stand-in then watches that process, not its parent: a parent-death
// signal would come with the end of the thread that started it (a worker
// thread of the code under test ends long before the test does) and never
// for a detached start, whose parent is gone at once.
//
// Without the variable (a stand-in run by hand or by a benchmark) nothing is
// watched. When it ends a program, it says why in one line on stderr (the
// test process has ended, or was not there at the start: a variable left
// set from elsewhere), so that no end comes unexplained.
#include <cerrno>
#include <cstdlib>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

// Writes `why` on stderr and ends the program with status 125.
[[noreturn]] inline void End_With_Test_Because(const std::string &why)
{
    const ssize_t written = write(STDERR_FILENO, why.data(), why.size());
    (void)written;
    _exit(125);
}

inline void End_With_Test()
{
    const char *text = std::getenv("CONFIGURATOR_TEST_PID");
    if (!text || !*text)
        return;
    char *end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    if (*end || pid <= 1)
        return;
    const std::string said = std::string(program_invocation_short_name) + ": the test process " + std::to_string(pid)
                             + " (CONFIGURATOR_TEST_PID) ";
    // A process descriptor reports the end of the whole process as soon as
    // it comes; a kernel without them (before Linux 5.3) is asked in turns.
    const int fd = int(syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (fd < 0 && (errno == ESRCH || (kill(pid_t(pid), 0) != 0 && errno == ESRCH)))
        End_With_Test_Because(said + "is not there; ending.\n");
    std::thread([fd, pid, ended = said + "has ended; ending.\n"] {
        if (fd >= 0) {
            pollfd p{fd, POLLIN, 0};
            while (poll(&p, 1, -1) < 0 && errno == EINTR) {
            }
        } else {
            while (kill(pid_t(pid), 0) == 0 || errno == EPERM)
                usleep(200 * 1000);
        }
        End_With_Test_Because(ended);
    }).detach();
}
