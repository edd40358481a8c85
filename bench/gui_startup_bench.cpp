// Start-up of the program against a bare one-window Qt Widgets program.
//
// Every form of the program is created at start, the rule editors with their
// grids of 512 or 1024 rows among them; this measures what that costs. Side
// by side, in turns, it runs `rounds` times each:
//  - the program: this file run with --program does what the program's main
//    does (every form created, the main window shown; the program's folders
//    in a temporary folder, made by a first run that is not counted, so that
//    the counted runs are ordinary starts) and ends at the main window's
//    first paint;
//  - the bare program: bare_window (built beside this file, linked with Qt
//    Widgets only) shows one empty QWidget and ends at its first paint; with
//    --text, one window with a label and a button (the least a program that
//    shows text loads: the font database and a font);
//  - this file run with --bare: the empty window from the program's own file,
//    which loads the program's libraries and code but runs none of it.
// Then, to show where the difference lies, the main window alone (--main-window:
// the program's start without the other 44 forms).
// Each run is a process of its own; its wall time runs from the spawn to its
// end and its peak memory is the child's maximum resident set. All children
// end with _exit at the first paint, so none pays for tearing down.
//
// Usage: gui_startup_bench [rounds]        (default 15)
// Runs headless (QT_QPA_PLATFORM=offscreen) unless a display is set; best
// from a release build on a quiet machine.
#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/forms/TFMaravelloFirmWare.h"
#include "app/forms/forms_registry.h"
#include "common/forms/gui_platform.h"
#include "common/ucomon.h"
#include "first_paint.h"

extern char **environ;

namespace {

int Run_Program(int argc, char **argv, bool dialogs)
{
    QApplication app(argc, argv);
    Install_Gui_Platform();
    // The program's folders: one folder for every run, made by the first
    // (uncounted) run's start-up, so the counted runs are ordinary starts.
    Exe_Path = QString::fromLocal8Bit(qgetenv("GUI_STARTUP_BENCH_HOME"));
    FMaravelloFirmWare = new TFMaravelloFirmWare();
    if (dialogs)
        Create_All_Forms();
    First_Paint watch;
    FMaravelloFirmWare->installEventFilter(&watch);
    FMaravelloFirmWare->show();
    return app.exec();
}

int Run_Bare(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(800, 600);
    First_Paint watch;
    w.installEventFilter(&watch);
    w.show();
    return app.exec();
}

struct Sample {
    double ms = 0;
    double cpu_ms = 0; // user + system time of the child
    long peak_kb = 0;
    bool ok = false;
};

Sample Spawn(const char *file, const char *mode)
{
    Sample s;
    char *args[] = {const_cast<char *>(file), const_cast<char *>(mode), nullptr};
    timespec a{}, b{};
    clock_gettime(CLOCK_MONOTONIC, &a);
    pid_t pid = 0;
    if (posix_spawn(&pid, file, nullptr, nullptr, args, environ) != 0)
        return s;
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid)
        return s;
    clock_gettime(CLOCK_MONOTONIC, &b);
    s.ms = double(b.tv_sec - a.tv_sec) * 1000.0 + double(b.tv_nsec - a.tv_nsec) / 1e6;
    s.peak_kb = ru.ru_maxrss;
    s.cpu_ms = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000.0
               + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000.0;
    s.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return s;
}

template <class T> T Median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? T() : v[v.size() / 2];
}

struct Runner {
    const char *name;
    std::string file;
    const char *mode;
    std::vector<Sample> samples;
};

double Median_Ms(const Runner &r, double Sample::*field)
{
    std::vector<double> v;
    for (const Sample &s : r.samples)
        v.push_back(s.*field);
    return Median(v);
}

long Median_Kb(const Runner &r)
{
    std::vector<long> v;
    for (const Sample &s : r.samples)
        v.push_back(s.peak_kb);
    return Median(v);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--program") == 0)
        return Run_Program(argc, argv, true);
    if (argc > 1 && std::strcmp(argv[1], "--main-window") == 0)
        return Run_Program(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0)
        return Run_Bare(argc, argv);

    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0) {
        std::fprintf(stderr, "cannot find this program's file\n");
        return 1;
    }
    std::string bare = self;
    bare = bare.substr(0, bare.rfind('/') + 1) + "bare_window";
    if (access(bare.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "cannot find %s (built with this benchmark)\n", bare.c_str());
        return 1;
    }
    QTemporaryDir home; // removed at the end (the children end with _exit)
    if (!home.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    setenv("GUI_STARTUP_BENCH_HOME", home.path().toLocal8Bit().constData(), 1);

    std::vector<Runner> runners = {
        {"program", self, "--program", {}},
        {"bare window", bare, "--empty", {}},
        {"bare window with text", bare, "--text", {}},
        {"empty window of the program's file", self, "--bare", {}},
    };
    // One of each first, not counted: the files are in the cache for all,
    // and the program's first start has made its folders and installed its
    // files.
    for (const Runner &r : runners)
        Spawn(r.file.c_str(), r.mode);
    std::printf("round  program ms  peak KB   bare ms  peak KB   text ms  peak KB  bare-in-program ms\n");
    for (int i = 0; i < rounds; ++i) {
        // The order turns each round, so none always runs first.
        std::vector<size_t> order = {0, 1, 2, 3};
        std::rotate(order.begin(), order.begin() + i % 4, order.end());
        for (size_t k : order) {
            const Sample s = Spawn(runners[k].file.c_str(), runners[k].mode);
            if (!s.ok) {
                std::fprintf(stderr, "round %d: a run failed (%s)\n", i + 1, runners[k].name);
                return 1;
            }
            runners[k].samples.push_back(s);
        }
        std::printf("%5d  %10.1f  %7ld  %8.1f  %7ld  %8.1f  %7ld  %8.1f\n", i + 1, runners[0].samples.back().ms,
                    runners[0].samples.back().peak_kb, runners[1].samples.back().ms,
                    runners[1].samples.back().peak_kb, runners[2].samples.back().ms,
                    runners[2].samples.back().peak_kb, runners[3].samples.back().ms);
    }
    for (const Runner &r : runners)
        std::printf("median %-36s %6.1f ms, %6.1f ms processor, %ld KB peak\n", (r.name + std::string(":")).c_str(),
                    Median_Ms(r, &Sample::ms), Median_Ms(r, &Sample::cpu_ms), Median_Kb(r));
    const Runner &p = runners[0];
    for (size_t k = 1; k < runners.size(); ++k) {
        const Runner &b = runners[k];
        std::printf("ratio to the %s: time %.2f, processor time %.2f, peak memory %.2f\n", b.name,
                    Median_Ms(p, &Sample::ms) / Median_Ms(b, &Sample::ms),
                    Median_Ms(p, &Sample::cpu_ms) / Median_Ms(b, &Sample::cpu_ms),
                    double(Median_Kb(p)) / double(Median_Kb(b)));
    }
    // Where it goes: the main window alone, without the other 44 forms.
    Runner main_window{"main window without the other forms", self, "--main-window", {}};
    for (int i = 0; i < rounds; ++i) {
        const Sample m = Spawn(self, "--main-window");
        if (!m.ok)
            return 1;
        main_window.samples.push_back(m);
    }
    std::printf("main window without the other forms: %.1f ms, %ld KB peak\n", Median_Ms(main_window, &Sample::ms),
                Median_Kb(main_window));
    return 0;
}
