// Start-up of the program against a bare one-window Qt Widgets program.
//
// Every form of the program is created at start, the rule editors with their
// grids of 512 or 1024 rows among them; this measures what that costs. Side
// by side, alternately, it runs `rounds` times each:
//  - the program: this file run with --program does what the program's main
//    does (every form created, the main window shown; the program's folders
//    in a temporary folder, made by a first run that is not counted, so that
//    the counted runs are ordinary starts) and ends at the main window's
//    first paint;
//  - the bare program: this file run with --bare shows one empty QWidget and
//    ends at its first paint; run with --bare-text, one window with a label
//    and a button (the least a program that shows text loads: the font
//    database and a font);
//    ends at its first paint.
// Then, to show where the difference lies, the main window alone (--main-window:
// the program's start without the other 44 forms).
// Each run is a process of its own; its wall time runs from the spawn to its
// end and its peak memory is the child's maximum resident set. Both children
// end with _exit at the first paint, so neither pays for tearing down.
//
// Usage: gui_startup_bench [rounds]        (default 15)
// Runs headless (QT_QPA_PLATFORM=offscreen) unless a display is set; best
// from a release build on a quiet machine.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/forms/TFMaravelloFirmWare.h"
#include "app/forms/forms_registry.h"
#include "common/forms/gui_platform.h"
#include "common/ucomon.h"

extern char **environ;

namespace {

// Ends the process at the first paint of the watched window.
class First_Paint : public QObject {
public:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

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

int Run_Bare(int argc, char **argv, bool text)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(800, 600);
    if (text) {
        auto *label = new QLabel(QStringLiteral("Configuration"), &w);
        label->move(20, 20);
        auto *button = new QPushButton(QStringLiteral("OK"), &w);
        button->move(20, 60);
    }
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

Sample Spawn(const char *self, const char *mode)
{
    Sample s;
    char *args[] = {const_cast<char *>(self), const_cast<char *>(mode), nullptr};
    timespec a{}, b{};
    clock_gettime(CLOCK_MONOTONIC, &a);
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, args, environ) != 0)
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

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--program") == 0)
        return Run_Program(argc, argv, true);
    if (argc > 1 && std::strcmp(argv[1], "--main-window") == 0)
        return Run_Program(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0)
        return Run_Bare(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "--bare-text") == 0)
        return Run_Bare(argc, argv, true);

    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0) {
        std::fprintf(stderr, "cannot find this program's file\n");
        return 1;
    }
    QTemporaryDir home; // removed at the end (the children end with _exit)
    if (!home.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    setenv("GUI_STARTUP_BENCH_HOME", home.path().toLocal8Bit().constData(), 1);
    // One of each first, not counted: the files are in the cache for both,
    // and the program's first start has made its folders and installed its
    // files.
    Spawn(self, "--bare");
    Spawn(self, "--program");
    std::vector<double> prog_ms, bare_ms, text_ms, prog_cpu, bare_cpu, text_cpu;
    std::vector<long> prog_kb, bare_kb, text_kb;
    std::printf("round  program ms  peak KB   bare ms  peak KB   text ms  peak KB\n");
    for (int i = 0; i < rounds; ++i) {
        // The order turns each round, so none of the three always runs first.
        const char *order[3] = {"--program", "--bare", "--bare-text"};
        std::rotate(order, order + i % 3, order + 3);
        Sample p, b, t;
        for (const char *mode : order) {
            const Sample s = Spawn(self, mode);
            if (!s.ok) {
                std::fprintf(stderr, "round %d: a run failed (%s)\n", i + 1, mode);
                return 1;
            }
            (std::strcmp(mode, "--program") == 0 ? p : std::strcmp(mode, "--bare") == 0 ? b : t) = s;
        }
        prog_ms.push_back(p.ms);
        bare_ms.push_back(b.ms);
        text_ms.push_back(t.ms);
        prog_cpu.push_back(p.cpu_ms);
        bare_cpu.push_back(b.cpu_ms);
        text_cpu.push_back(t.cpu_ms);
        prog_kb.push_back(p.peak_kb);
        bare_kb.push_back(b.peak_kb);
        text_kb.push_back(t.peak_kb);
        std::printf("%5d  %10.1f  %7ld  %8.1f  %7ld  %8.1f  %7ld\n", i + 1, p.ms, p.peak_kb, b.ms, b.peak_kb,
                    t.ms, t.peak_kb);
    }
    const double pm = Median(prog_ms), bm = Median(bare_ms), tm = Median(text_ms);
    const long pk = Median(prog_kb), bk = Median(bare_kb), tk = Median(text_kb);
    std::printf("median program:   %.1f ms, %ld KB peak\n", pm, pk);
    std::printf("median bare:      %.1f ms, %ld KB peak\n", bm, bk);
    std::printf("median bare text: %.1f ms, %ld KB peak\n", tm, tk);
    std::printf("ratio to the empty window: time %.2f, peak memory %.2f\n", pm / bm, double(pk) / double(bk));
    std::printf("ratio to the window with text: time %.2f, peak memory %.2f\n", pm / tm, double(pk) / double(tk));
    // Processor time (user + system) is steadier than the wall time when the
    // machine is busy.
    const double pc = Median(prog_cpu), bc = Median(bare_cpu), tc = Median(text_cpu);
    std::printf("median processor time: program %.1f ms, bare %.1f ms, bare text %.1f ms; ratios %.2f and %.2f\n",
                pc, bc, tc, pc / bc, pc / tc);
    // Where it goes: the main window alone, without the other 44 forms.
    std::vector<double> main_ms;
    std::vector<long> main_kb;
    for (int i = 0; i < rounds; ++i) {
        const Sample m = Spawn(self, "--main-window");
        if (!m.ok)
            return 1;
        main_ms.push_back(m.ms);
        main_kb.push_back(m.peak_kb);
    }
    std::printf("main window without the other forms: %.1f ms, %ld KB peak\n", Median(main_ms), Median(main_kb));
    return 0;
}
