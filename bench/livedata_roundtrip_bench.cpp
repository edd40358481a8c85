// The live view's parameter read as the caller sees it, against the bare
// work of the same kind: one raw UDP request and its reply from a plain echo
// on loopback.
//
//   livedata_roundtrip_bench [ROUNDS]
//
// One child process answers on two sockets of 127.0.0.1: a plain echo, and
// a converter that answers each parameter read of the list with a reply made
// in advance (a table look-up, as cheap as the echo); being one process, it
// meets both sides with the same scheduling. Per round, in this order
// (A, B, A, B):
//   A  100 raw requests and replies to the echo over one socket,
//   B  one parameter read of a 100-entry list through the request layer
//      (TLive_Requests::ReadParameters, from the call to its return),
//   A  one raw request and reply (repeated, see Single_Repeats),
//   B  one parameter read of a 1-entry list through the request layer.
// The figure is the processor time of this process (every thread of it; the
// responders are not counted), per entry, B over A in each round; the
// median of the per-round ratios is printed beside its goal (100 entries:
// at most 1.2; one entry: at most 2), with the spread of the rounds and the
// wall-clock ratios for information. ROUNDS defaults to 31.
#include "iolink/iodd_model.h"
#include "livedata/live_requests.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Entries = 100;
constexpr int First_Index = 100;
// One request and reply takes some ten microseconds: a single-entry sample
// is this many of them, so that the clocks' own cost does not weigh.
constexpr int Single_Repeats = 50;

struct TEntry {
    TVariable var;
    TSimpleDataType sdt;
    TMenuSetVar e;
};

struct TSample {
    double cpu_us = 0;
    double wall_us = 0;
};

double clock_us(clockid_t id)
{
    timespec t{};
    clock_gettime(id, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

template <class F> TSample measure(F &&f, int per)
{
    const double c0 = clock_us(CLOCK_PROCESS_CPUTIME_ID), w0 = clock_us(CLOCK_MONOTONIC);
    f();
    const double c1 = clock_us(CLOCK_PROCESS_CPUTIME_ID), w1 = clock_us(CLOCK_MONOTONIC);
    return TSample{(c1 - c0) / per, (w1 - w0) / per};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int udp_socket(quint16 port, quint16 *bound)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) < 0)
        return -1;
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
    *bound = ntohs(a.sin_port);
    return fd;
}

// Serves both sockets in one child process until this process ends (one
// process, so that both sides meet the same scheduling): a datagram to
// `echo_fd` is sent back to its sender as it is, one to `device_fd` is
// answered with its reply of the table (none when it has none).
pid_t serve(int echo_fd, int device_fd, const std::unordered_map<std::string, std::string> &replies)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::alarm(3600);
    char buf[2048];
    pollfd p[2] = {{echo_fd, POLLIN, 0}, {device_fd, POLLIN, 0}};
    for (;;) {
        if (::poll(p, 2, -1) <= 0)
            continue;
        for (const pollfd &q : p) {
            if (!(q.revents & POLLIN))
                continue;
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n =
                    ::recvfrom(q.fd, buf, sizeof buf, MSG_DONTWAIT, reinterpret_cast<sockaddr *>(&from), &len);
            if (n < 0)
                continue;
            if (q.fd == echo_fd) {
                ::sendto(q.fd, buf, size_t(n), 0, reinterpret_cast<sockaddr *>(&from), len);
                continue;
            }
            const auto r = replies.find(std::string(buf, size_t(n)));
            if (r != replies.end())
                ::sendto(q.fd, r->second.data(), r->second.size(), 0, reinterpret_cast<sockaddr *>(&from), len);
        }
    }
}

// The raw side: `commands` sent one by one over `fd`, each reply awaited.
bool raw_requests(int fd, quint16 port, const std::vector<QByteArray> &commands, size_t count)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    char buf[2048];
    for (size_t i = 0; i < count; ++i) {
        const QByteArray &c = commands[i % commands.size()];
        ::sendto(fd, c.constData(), size_t(c.size()), 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0 || ::recv(fd, buf, sizeof buf, 0) <= 0)
            return false;
    }
    return true;
}

struct TFigure {
    const char *name;
    double goal;
    std::vector<double> cpu, wall;
    TSample last_a, last_b;
    std::vector<double> a_cpu, b_cpu;

    void add(TSample a, TSample b)
    {
        cpu.push_back(b.cpu_us / a.cpu_us);
        wall.push_back(b.wall_us / a.wall_us);
        a_cpu.push_back(a.cpu_us);
        b_cpu.push_back(b.cpu_us);
    }
    void print() const
    {
        std::vector<double> s = cpu;
        std::sort(s.begin(), s.end());
        const double m = median(cpu);
        std::printf("%-34s: %6.2f (goal: at most %.1f)  %s\n", name, m, goal, m <= goal ? "met" : "NOT met");
        std::printf("  rounds' ratios: min %.2f, quartiles %.2f .. %.2f, max %.2f; wall-clock ratio %.2f\n", s.front(),
                    s[s.size() / 4], s[(3 * s.size()) / 4], s.back(), median(wall));
        std::printf("  processor time per entry: request layer %.1f us, raw %.1f us (medians)\n", median(b_cpu),
                    median(a_cpu));
    }
};

} // namespace

int main(int argc, char **argv)
{
    // The responder: forked before anything of Qt runs.
    quint16 echo_port = 0, device_port = 0;
    const int echo_fd = udp_socket(0, &echo_port);
    const int device_fd = udp_socket(0, &device_port);
    if (echo_fd < 0 || device_fd < 0) {
        std::perror("responder sockets");
        return 1;
    }
    std::unordered_map<std::string, std::string> replies;
    std::vector<QByteArray> commands;
    for (int i = 0; i < Entries; ++i) {
        const QByteArray c =
                TIOLinkLiveData::ParamCommand(QStringLiteral("R"), 1, First_Index + i, 0, 2, QString()).toLatin1();
        const QByteArray r = TIOLinkLiveData::ParamAnswerHeader(QStringLiteral("R"), 1, First_Index + i, 0).toLatin1()
                             + QByteArray::number(i * 257, 16).rightJustified(4, '0').toUpper();
        commands.push_back(c);
        replies.emplace(c.toStdString(), r.toStdString());
    }
    const pid_t responder = serve(echo_fd, device_fd, replies);
    ::close(echo_fd);
    ::close(device_fd);

    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = args.size() > 1 ? qMax(3, args[1].toInt()) : 31;

    std::vector<std::unique_ptr<TEntry>> entries;
    std::vector<TMenuSetVar *> list;
    for (int i = 0; i < Entries; ++i) {
        auto t = std::make_unique<TEntry>();
        t->var.Index = First_Index + i;
        t->sdt.ActualSimpleDataType = asdtUIntegerT;
        t->sdt.BitLength = 16;
        t->e.SubIndex = QStringLiteral("0");
        t->e.RealVar = &t->var;
        t->e.SDT = &t->sdt;
        list.push_back(&t->e);
        entries.push_back(std::move(t));
    }
    const std::vector<TMenuSetVar *> one{list.front()};

    // The request layer as the live view holds it: one object for every
    // request, the listen port a free one (the converter's side is the
    // responder above).
    quint16 listen_port = 0;
    ::close(udp_socket(0, &listen_port));
    TLive_Requests requests;
    requests.IP_Address_Device = QStringLiteral("127.0.0.1");
    requests.Device_Port = device_port;
    requests.Listen_Port = listen_port;
    quint16 raw_port = 0;
    const int raw_fd = udp_socket(0, &raw_port);

    bool ok = true;
    auto layer = [&](const std::vector<TMenuSetVar *> &l, int times) {
        for (int i = 0; i < times; ++i)
            ok = requests.ReadParameters(1, l) == TLive_Requests::Finished && ok;
    };
    auto raw = [&](size_t count) { ok = raw_requests(raw_fd, echo_port, commands, count) && ok; };

    // warm-up of both sides
    raw(Entries);
    layer(list, 3);
    layer(one, Single_Repeats);

    TFigure many{"100 entries, per entry (processor)", 1.2, {}, {}, {}, {}, {}, {}};
    TFigure single{"1 entry (processor)", 2.0, {}, {}, {}, {}, {}, {}};
    for (int r = 0; r < rounds; ++r) {
        const TSample a = measure([&] { raw(Entries); }, Entries);
        const TSample b = measure([&] { layer(list, 1); }, Entries);
        many.add(a, b);
        const TSample a1 = measure([&] { raw(Single_Repeats); }, Single_Repeats);
        const TSample b1 = measure([&] { layer(one, Single_Repeats); }, Single_Repeats);
        single.add(a1, b1);
    }

    bool values_ok = true;
    for (int i = 0; i < Entries; ++i)
        values_ok = values_ok && entries[size_t(i)]->e.Value == QVariant(quint64(i * 257));
    std::printf("%d rounds, interleaved; every request answered: %s; values decoded: %s\n", rounds, ok ? "yes" : "NO",
                values_ok ? "yes" : "NO");
    many.print();
    single.print();

    ::close(raw_fd);
    ::kill(responder, SIGKILL);
    ::waitpid(responder, nullptr, 0);
    return ok && values_ok ? 0 : 1;
}
