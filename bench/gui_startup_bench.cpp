// Start-up of the configurator, as a user starts it, against a bare
// one-window Qt Widgets program.
//
// Each round starts, as processes of their own and in turns (the order
// turns each round, so none always runs first):
//  - the program: the configurator built beside this benchmark, unchanged,
//    from its start to the main window's first frame (its data folder a
//    temporary one, filled by a first start that is not counted and that
//    closes the window, saving the settings, so the counted starts are
//    ordinary ones);
//  - the bare window: bare_window --text, linked with Qt Widgets only, one
//    window with a label and a button, to its first frame. It is the measure
//    of the goals: the bare work of the program's kind, a window that shows
//    text (which loads the font database and a font, as any such window);
//  - the empty window: bare_window, the same window without text, for
//    comparison: it shows what the font database alone costs.
// Every child gets the same small preloaded library (first_frame_watch),
// which ends it with _exit once its first window has drawn its first frame.
//
// What counts is the processor time of each child (user + system, from
// wait4), not the wall time, which on a display mostly waits on the display
// server; and the child's peak resident memory. Each round gives the
// program's ratio to each bare window; the figures are the medians of those
// per-round ratios, printed beside their goals, with the middle half of the
// rounds as the spread.
//
// Usage: gui_startup_bench [rounds [program]]   (default 21, the configurator
// built beside it; another build of it can be given to compare)
// Runs headless (QT_QPA_PLATFORM=offscreen) unless a display is set; as
// users start the program it is best run on a display (CONTRIBUTING.md),
// from a release build.
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr double Goal_Processor = 1.3;
constexpr double Goal_Memory = 1.3;

struct Sample {
    double wall_ms = 0;
    double cpu_ms = 0; // user + system time of the child
    double peak_mb = 0;
};

bool Spawn(const std::string &file, const char *arg, Sample &s)
{
    std::vector<char *> args = {const_cast<char *>(file.c_str())};
    if (arg)
        args.push_back(const_cast<char *>(arg));
    args.push_back(nullptr);
    timespec a{}, b{};
    clock_gettime(CLOCK_MONOTONIC, &a);
    pid_t pid = 0;
    if (posix_spawn(&pid, file.c_str(), nullptr, nullptr, args.data(), environ) != 0)
        return false;
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid)
        return false;
    clock_gettime(CLOCK_MONOTONIC, &b);
    s.wall_ms = double(b.tv_sec - a.tv_sec) * 1e3 + double(b.tv_nsec - a.tv_nsec) / 1e6;
    s.cpu_ms = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3
               + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    s.peak_mb = double(ru.ru_maxrss) / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Median and the middle half (first and third quartile).
struct Spread {
    double median, low, high;
};

Spread Spread_Of(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return {v[n / 2], v[n / 4], v[n - 1 - n / 4]};
}

struct Runner {
    const char *name;
    std::string file;
    const char *arg;
    std::vector<Sample> samples;
};

std::vector<double> Field(const Runner &r, double Sample::*f)
{
    std::vector<double> v;
    for (const Sample &s : r.samples)
        v.push_back(s.*f);
    return v;
}

std::vector<double> Ratios(const Runner &a, const Runner &b, double Sample::*f)
{
    std::vector<double> v;
    for (size_t i = 0; i < a.samples.size(); ++i)
        v.push_back(a.samples[i].*f / b.samples[i].*f);
    return v;
}

void Print_Ratio(const char *what, const Runner &a, const Runner &b, double Sample::*f, double goal)
{
    const Spread s = Spread_Of(Ratios(a, b, f));
    std::printf("%-16s program / %-22s %5.2f  (middle half %.2f-%.2f)", what, b.name, s.median, s.low, s.high);
    if (goal > 0)
        std::printf("  goal <= %.2f: %s", goal, s.median <= goal ? "holds" : "NOT reached");
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string program = argc > 2 ? argv[2] : CONFIGURATOR_FILE;
    const std::string bare = BARE_WINDOW_FILE;
    const std::string watch = FIRST_FRAME_WATCH_FILE;
    for (const std::string &f : {program, bare, watch}) {
        if (access(f.c_str(), R_OK) != 0) {
            std::fprintf(stderr, "cannot find %s\n", f.c_str());
            return 1;
        }
    }
    QTemporaryDir home; // removed at the end (the children end with _exit)
    if (!home.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    setenv("CONFIGURATOR_HOME", home.path().toLocal8Bit().constData(), 1);
    // As in a desktop session (without it every Qt program warns at start).
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const std::string runtime = home.path().toStdString() + "/runtime";
        if (mkdir(runtime.c_str(), 0700) == 0)
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    setenv("LD_PRELOAD", watch.c_str(), 1);
    // In a sanitizer build (whose figures say little) the preloaded library
    // comes before the sanitizer's, and leaks are not this measure's matter.
    const char *asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0:detect_leaks=0").c_str(), 1);

    std::vector<Runner> runners = {
            {"program", program, nullptr, {}},
            {"bare window", bare, "--text", {}},
            {"empty window", bare, nullptr, {}},
    };
    // One of each first, not counted: the files are in the cache for all,
    // and the program's first start fills its data folder and, closed as a
    // user closes it, saves its settings, so the counted starts read them.
    for (const Runner &r : runners) {
        Sample s;
        const bool close = &r == &runners[0];
        if (close)
            setenv("FIRST_FRAME_WATCH_CLOSE", "1", 1);
        const bool ok = Spawn(r.file, r.arg, s);
        unsetenv("FIRST_FRAME_WATCH_CLOSE");
        if (!ok) {
            std::fprintf(stderr, "%s did not start or did not end at its first frame\n", r.file.c_str());
            return 1;
        }
    }
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        std::printf("note: no session bus; every start forks to look for one (on a desktop there is one:\n"
                    "      run under dbus-run-session)\n");
    std::printf("processor ms (user + system) and peak MB of each start; wall ms for comparison\n");
    std::printf("round   program: cpu   peak   wall   bare: cpu   peak   wall  empty: cpu   peak   wall\n");
    for (int i = 0; i < rounds; ++i) {
        std::vector<size_t> order = {0, 1, 2};
        std::rotate(order.begin(), order.begin() + i % 3, order.end());
        for (size_t k : order) {
            Sample s;
            if (!Spawn(runners[k].file, runners[k].arg, s)) {
                std::fprintf(stderr, "round %d: %s failed\n", i + 1, runners[k].name);
                return 1;
            }
            runners[k].samples.push_back(s);
        }
        std::printf("%5d", i + 1);
        for (const Runner &r : runners)
            std::printf("  %12.1f %6.1f %6.1f", r.samples.back().cpu_ms, r.samples.back().peak_mb,
                        r.samples.back().wall_ms);
        std::printf("\n");
    }
    std::printf("\nmedians\n");
    for (const Runner &r : runners)
        std::printf("  %-22s %6.1f ms processor, %5.1f MB peak, %6.1f ms wall\n", r.name,
                    Spread_Of(Field(r, &Sample::cpu_ms)).median, Spread_Of(Field(r, &Sample::peak_mb)).median,
                    Spread_Of(Field(r, &Sample::wall_ms)).median);
    std::printf("\nmedians of the per-round ratios\n");
    const Runner &p = runners[0];
    Print_Ratio("processor time", p, runners[1], &Sample::cpu_ms, Goal_Processor);
    Print_Ratio("peak memory", p, runners[1], &Sample::peak_mb, Goal_Memory);
    std::printf("for comparison (a window without text loads no fonts):\n");
    Print_Ratio("processor time", p, runners[2], &Sample::cpu_ms, 0);
    Print_Ratio("peak memory", p, runners[2], &Sample::peak_mb, 0);
    Print_Ratio("wall time", p, runners[1], &Sample::wall_ms, 0);
    return 0;
}
