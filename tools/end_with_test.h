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
// watched.
#include <cerrno>
#include <cstdlib>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

inline void End_With_Test()
{
    const char *text = std::getenv("CONFIGURATOR_TEST_PID");
    if (!text || !*text)
        return;
    char *end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    if (*end || pid <= 1)
        return;
    // A process descriptor reports the end of the whole process as soon as
    // it comes; a kernel without them (before Linux 5.3) is asked in turns.
    const int fd = int(syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (fd < 0 && errno == ESRCH)
        _exit(125); // the test is gone already
    std::thread([fd, pid] {
        if (fd >= 0) {
            pollfd p{fd, POLLIN, 0};
            while (poll(&p, 1, -1) < 0 && errno == EINTR) {
            }
        } else {
            while (kill(pid_t(pid), 0) == 0 || errno == EPERM)
                usleep(200 * 1000);
        }
        _exit(125);
    }).detach();
}
