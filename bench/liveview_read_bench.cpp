// The live view's parameter read of every role-menu entry of the corpus IODD
// with the most entries, as one request (new worker, wait, results) against
// the simulated converter. The goal: the whole read within 1 s.
//
//   liveview_read_bench [SIMULATOR] [ROUNDS]
//
// SIMULATOR defaults to ../tools/livedata_sim beside this program; ROUNDS
// (default 10) is the number of reads timed.
#include "iolink/iodd_reader.h"
#include "livedata/live_requests.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Returns the element at index size/2 of a sorted copy: the middle one for an odd count, the upper
// middle for an even one (four values give the third smallest). The vector must not be empty;
// rounds is at least 1 here.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString sim_path =
            args.size() > 1 ? args[1]
                            : QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/livedata_sim");
    const int rounds = args.size() > 2 ? qMax(1, args[2].toInt()) : 10;

    const QString corpus = QStringLiteral(CORPUS_DIR);
    if (!QDir(corpus).exists()) {
        std::fprintf(stderr, "corpus folder %s is absent\n", qPrintable(corpus));
        return 1;
    }
    // Both standard definitions are linked into a temporary folder that every candidate below
    // uses; the folder goes when std_defs leaves scope at the end of main.
    QTemporaryDir std_defs;
    QFile::link(corpus + QStringLiteral("/iodd/standard/1.1/IODD-StandardDefinitions1.1.xml"),
                std_defs.filePath(QStringLiteral("IODD-StandardDefinitions1.1.xml")));
    QFile::link(corpus + QStringLiteral("/iodd/standard/1.0.1/IODD-StandardDefinitions1.0.1.xml"),
                std_defs.filePath(QStringLiteral("IODD-StandardDefinitions1.0.1.xml")));

    // The description with the most role-menu entries.
    std::unique_ptr<TIODD> best;
    QString best_name;
    // Only a strictly larger entry count replaces best, so on a tie the file met first is kept;
    // descriptions that fail to decode or have no role menus are skipped.
    for (const char *sub : {"devices", "consortium-examples-V114"}) {
        QDir d(corpus + QStringLiteral("/iodd/") + QLatin1String(sub));
        for (const QString &n : d.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            auto a = std::make_unique<TIODD>();
            a->Set_StandardDef_Path(std_defs.path() + QLatin1Char('/'));
            if (!a->Decode_IODD(d.filePath(n), false, true) || !a->MenuSRSet)
                continue;
            if (!best || a->MenuSRSet->ListVar.size() > best->MenuSRSet->ListVar.size()) {
                best = std::move(a);
                best_name = n;
            }
        }
    }
    if (!best) {
        std::fprintf(stderr, "no IODD of the corpus has role menus\n");
        return 1;
    }
    // Raw pointers into best's own entries: best must stay alive for every read below.
    std::vector<TMenuSetVar *> list;
    for (const auto &e : best->MenuSRSet->ListVar)
        list.push_back(e.get());

    QProcess sim;
    sim.start(sim_path, {QStringLiteral("--lifetime"), QStringLiteral("600")});
    // Waiting for output as well as for the start means the simulator has printed its first line,
    // which carries the port.
    if (!sim.waitForStarted() || !sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(sim_path));
        return 1;
    }
    // The first five characters of that line are dropped and the rest read as the number, so "PORT
    // 40123" gives 40123.
    const quint16 port = quint16(sim.readLine().trimmed().mid(5).toUInt());

    TLive_Requests r;
    r.IP_Address_Device = QStringLiteral("127.0.0.1");
    r.Device_Port = port;
    r.Listen_Port = 0;
    r.ReadParameters(1, list); // warm up

    std::vector<double> ms;
    bool all_finished = true;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        // The read runs before the && is tested, so every round performs it; one result other than
        // Finished makes all_finished false for the remaining rounds.
        all_finished = r.ReadParameters(1, list) == TLive_Requests::Finished && all_finished;
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("IODD: %s, %zu role-menu entries\n", qPrintable(best_name), list.size());
    // The exit status depends only on whether every read finished, not on the 1000 ms goal.
    std::printf("parameter read: median %.1f ms, worst %.1f ms over %d rounds (goal: at most 1000 ms)%s\n", median(ms),
                *std::max_element(ms.begin(), ms.end()), rounds, all_finished ? "" : "; a read did NOT finish");
    sim.kill();
    sim.waitForFinished();
    return all_finished ? 0 : 1;
}
