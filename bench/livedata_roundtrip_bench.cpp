// Parameter read of a 100-entry list by one live-data worker against the
// simulated converter, per entry, next to a raw UDP request/reply of the same
// commands with the same converter. The goal: the worker takes per entry at
// most 1.2 times the raw round trip.
//
//   livedata_roundtrip_bench [SIMULATOR] [ROUNDS]
//
// SIMULATOR defaults to ../tools/livedata_sim beside this program; ROUNDS
// (default 30) is the number of list reads of each kind.
#include "iolink/iodd_model.h"
#include "livedata/iolink_livedata.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int Entries = 100;
constexpr int First_Index = 100;

struct TEntry {
    TVariable var;
    TSimpleDataType sdt;
    TMenuSetVar e;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The same commands over a plain socket: microseconds per request/reply.
double raw_round(quint16 port, const std::vector<QByteArray> &commands)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    char buf[2048];
    QElapsedTimer t;
    t.start();
    for (const QByteArray &c : commands) {
        ::sendto(fd, c.constData(), size_t(c.size()), 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0 || ::recv(fd, buf, sizeof buf, 0) <= 0) {
            std::fprintf(stderr, "raw: no reply\n");
            break;
        }
    }
    const double us = double(t.nsecsElapsed()) / 1000.0 / double(commands.size());
    ::close(fd);
    return us;
}

// One worker reads the whole list: microseconds per entry from the start of
// its task to its end, as the worker measures them.
double worker_round(quint16 port, const std::vector<TMenuSetVar *> &list)
{
    TIOLinkLiveData w;
    w.UDP_Port = port;
    w.Listen_Port = 0;
    w.ReadParams(1, QStringLiteral("127.0.0.1"), list);
    w.start();
    w.Wait_Finish(10000, 1);
    w.Stop();
    if (!w.FinishRead)
        return -1;
    return double(w.Task_End_Ns - w.Task_Start_Ns) / 1000.0 / double(list.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString sim_path =
            args.size() > 1 ? args[1]
                            : QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/livedata_sim");
    const int rounds = args.size() > 2 ? qMax(1, args[2].toInt()) : 30;

    QTemporaryDir dir;
    const QString scenario = dir.filePath(QStringLiteral("scenario.txt"));
    {
        QFile f(scenario);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 0; i < Entries; ++i)
            f.write(QStringLiteral("param 1 %1 0 %2\n")
                            .arg(First_Index + i)
                            .arg(i * 257, 4, 16, QLatin1Char('0'))
                            .toLatin1());
    }
    QProcess sim;
    sim.start(sim_path, {QStringLiteral("--scenario"), scenario, QStringLiteral("--lifetime"), QStringLiteral("600")});
    if (!sim.waitForStarted() || !sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(sim_path));
        return 1;
    }
    const QByteArray line = sim.readLine().trimmed();
    const quint16 port = quint16(line.mid(5).toUInt());

    std::vector<std::unique_ptr<TEntry>> entries;
    std::vector<TMenuSetVar *> list;
    std::vector<QByteArray> commands;
    for (int i = 0; i < Entries; ++i) {
        auto t = std::make_unique<TEntry>();
        t->var.Index = First_Index + i;
        t->sdt.ActualSimpleDataType = asdtUIntegerT;
        t->sdt.BitLength = 16;
        t->e.SubIndex = QStringLiteral("0");
        t->e.RealVar = &t->var;
        t->e.SDT = &t->sdt;
        list.push_back(&t->e);
        commands.push_back(
                TIOLinkLiveData::ParamCommand(QStringLiteral("R"), 1, First_Index + i, 0, 2, QString()).toLatin1());
        entries.push_back(std::move(t));
    }

    // warm up both paths
    raw_round(port, commands);
    worker_round(port, list);

    std::vector<double> raw, worker;
    for (int r = 0; r < rounds; ++r) {
        raw.push_back(raw_round(port, commands));
        worker.push_back(worker_round(port, list));
    }
    bool values_ok = true;
    for (int i = 0; i < Entries; ++i)
        values_ok = values_ok && entries[size_t(i)]->e.Value == QVariant(quint64(i * 257));

    const double raw_med = median(raw), worker_med = median(worker);
    std::printf("rounds: %d of %d entries; values decoded: %s\n", rounds, Entries, values_ok ? "yes" : "NO");
    std::printf("raw request/reply      : median %.1f us, best %.1f us\n", raw_med,
                *std::min_element(raw.begin(), raw.end()));
    std::printf("worker, per entry      : median %.1f us, best %.1f us\n", worker_med,
                *std::min_element(worker.begin(), worker.end()));
    std::printf("ratio (median)         : %.2f (goal: at most 1.20)\n", worker_med / raw_med);
    sim.kill();
    sim.waitForFinished();
    return values_ok ? 0 : 1;
}
