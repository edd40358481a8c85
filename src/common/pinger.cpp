/*
 * Checks whether an IPv4 host answers ICMP echo requests. TSystem_Pinger first tries an
 * unprivileged ICMP datagram socket. If that socket cannot be opened, it runs the ping program,
 * and the error text then names both failures. Current_Pinger returns the installed pinger or the
 * built-in one. Send_Ping repeats requests through it until enough replies arrive or the total
 * time runs out.
 */
#include "common/pinger.h"
#include "common/ipv4_address.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// These are 24 data bytes; a reply that echoes them gives a positive count.
const QByteArray Ping_Payload("abcdefghijklmnopqrstuvwa");

namespace {

// Computes the ones'-complement sum of big-endian 16-bit words. An odd last byte counts as the
// high half of a word, and the loop folds carries back in until the sum fits in 16 bits.
quint16 icmp_checksum(const QByteArray &b)
{
    quint32 sum = 0;
    for (int i = 0; i + 1 < b.size(); i += 2)
        sum += (quint8(b[i]) << 8) | quint8(b[i + 1]);
    if (b.size() % 2)
        sum += quint8(b[b.size() - 1]) << 8;
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

class TSystem_Pinger : public TPinger {
public:
    explicit TSystem_Pinger(bool use_icmp_socket) : use_socket_(use_icmp_socket) {}

    int Ping(const QString &host, const QByteArray &payload, int timeout_ms, QString *error) override
    {
        quint32 addr = 0;
        if (!Parse_IPv4_Address(host, &addr)) {
            if (error)
                *error = QStringLiteral("not an IPv4 address: ") + host;
            return Ping_Failed;
        }
        // The text "not used" appears in the combined message when the socket was not tried.
        QString socket_error = QStringLiteral("not used");
        if (use_socket_) {
            // A new socket is opened for each request and closed right after it.
            const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
            if (fd >= 0) {
                const int r = ping_socket(fd, addr, payload, timeout_ms, error);
                ::close(fd);
                return r;
            }
            // errno is read at once, before any other call can change it.
            socket_error = QString::fromLocal8Bit(std::strerror(errno));
        }
        return ping_program(addr, payload, timeout_ms, socket_error, error);
    }

private:
    bool use_socket_;
    quint16 seq_ = 0;

    int ping_socket(int fd, quint32 addr, const QByteArray &payload, int timeout_ms, QString *error)
    {
        // The sequence number grows by one per request of this pinger and wraps after 65535. It is
        // how the reply is told apart from stale ones.
        const quint16 seq = ++seq_;
        QByteArray pkt(8, '\0');
        pkt[0] = 8; // echo request
        qToBigEndian<quint16>(seq, pkt.data() + 6);
        pkt += payload;
        // The checksum is computed over the header and payload while its own field is still zero,
        // as ICMP requires.
        qToBigEndian<quint16>(icmp_checksum(pkt), pkt.data() + 2);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(addr);
        if (::sendto(fd, pkt.constData(), size_t(pkt.size()), 0, reinterpret_cast<sockaddr *>(&to), sizeof to) < 0) {
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            return Ping_Failed;
        }
        QElapsedTimer t;
        t.start();
        char buf[2048];
        for (;;) {
            // The remaining time is recomputed on every pass, so replies that are skipped do not
            // extend the wait beyond timeout_ms.
            const int left = timeout_ms - int(t.elapsed());
            if (left <= 0)
                return 0;
            pollfd p{fd, POLLIN, 0};
            const int n = ::poll(&p, 1, left);
            // A poll that times out or fails loops back; the next pass then finds no time left and
            // returns 0.
            if (n <= 0)
                continue;
            sockaddr_in from{};
            socklen_t fl = sizeof from;
            const ssize_t got = ::recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr *>(&from), &fl);
            if (got < 8)
                continue;
            // Only the echo reply to this request, from the address it went to.
            if (from.sin_addr.s_addr != to.sin_addr.s_addr || quint8(buf[0]) != 0
                || qFromBigEndian<quint16>(buf + 6) != seq)
                continue;
            // The data count is what follows the 8-byte ICMP header of the received datagram.
            return int(got - 8);
        }
    }

    // Names both means that failed, so that the user knows what to set up.
    static QString no_means(const QString &socket_error, const QString &program_error)
    {
        return QStringLiteral("ICMP echo socket: %1 (allowed by net.ipv4.ping_group_range)\n"
                              "ping program: %2 (package iputils-ping, installed by scripts/install-deps)")
                .arg(socket_error, program_error);
    }

    static int ping_program(quint32 addr, const QByteArray &payload, int timeout_ms, const QString &socket_error,
                            QString *error)
    {
        const QString ping = QStandardPaths::findExecutable(QStringLiteral("ping"));
        if (ping.isEmpty()) {
            if (error)
                *error = no_means(socket_error, QStringLiteral("not found on PATH"));
            return Ping_Unavailable;
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Forcing the C locale keeps the program's error messages in English, which the text
        // checks below rely on.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        p.setProcessEnvironment(env);
        // Rounds up to whole seconds, at least 1: 400 ms gives 1 and 1500 ms gives 2.
        const int secs = qMax(1, (timeout_ms + 999) / 1000);
        p.start(ping, {QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                       QString::number(secs), QStringLiteral("-s"), QString::number(payload.size()), IPv4_Text(addr)});
        if (!p.waitForStarted()) {
            if (error)
                *error = no_means(socket_error, ping + QStringLiteral(": ") + p.errorString());
            return Ping_Unavailable;
        }
        // The program gets 2 s beyond its own wait. If it hangs, it is killed and counted as no
        // answer.
        if (!p.waitForFinished(secs * 1000 + 2000)) {
            p.kill();
            p.waitForFinished();
            return 0;
        }
        if (p.exitStatus() != QProcess::NormalExit) {
            if (error)
                *error = no_means(socket_error, ping + QStringLiteral(": ") + p.errorString());
            return Ping_Unavailable;
        }
        // 0: answered, 1: no answer, anything else: the request could not be sent.
        if (p.exitCode() == 0)
            return int(payload.size());
        if (p.exitCode() == 1)
            return 0;
        const QString why = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        // A ping program without the right to open its socket cannot ping
        // any address; other errors are the address's (no route, ...).
        if (why.contains(QLatin1String("socket"), Qt::CaseInsensitive)
            || why.contains(QLatin1String("not permitted"), Qt::CaseInsensitive)
            || why.contains(QLatin1String("permission denied"), Qt::CaseInsensitive)) {
            if (error)
                *error = no_means(socket_error, ping + QStringLiteral(": ") + why);
            return Ping_Unavailable;
        }
        if (error)
            *error = why.isEmpty() ? QStringLiteral("ping ended with code %1").arg(p.exitCode()) : why;
        return Ping_Failed;
    }
};

// This is the pointer Set_Pinger installs. It is not owned here, so the installed pinger must
// outlive its use.
TPinger *&installed()
{
    static TPinger *p = nullptr;
    return p;
}

} // namespace

TPinger &Current_Pinger()
{
    // The built-in pinger tries the socket and keeps its sequence counter for the whole run.
    static TSystem_Pinger system_pinger(true);
    return installed() ? *installed() : system_pinger;
}

std::unique_ptr<TPinger> Make_System_Pinger(bool use_icmp_socket)
{
    return std::make_unique<TSystem_Pinger>(use_icmp_socket);
}

void Set_Pinger(TPinger *pinger) { installed() = pinger; }

// Each request waits Ping_Request_Timeout_Ms on the socket path. With the defaults, two answered
// requests end the loop at once; a silent host keeps getting requests until more than 5000 ms have
// passed.
TPing_Outcome Send_Ping(const QString &host, const std::function<void()> &pump, int total_ms, int replies_needed)
{
    TPing_Outcome out;
    QElapsedTimer start;
    start.start();
    int replies = 0;
    for (;;) {
        QString err;
        const int got = Current_Pinger().Ping(host, Ping_Payload, Ping_Request_Timeout_Ms, &err);
        // A pinger failure ends the loop at once and reports no answer, whatever earlier requests
        // returned.
        if (got < 0) {
            out.error = true;
            out.unavailable = got == Ping_Unavailable;
            out.error_text = err;
            out.answered = false;
            return out;
        }
        out.ping_res = got > 0 ? 1 : 2;
        if (pump)
            pump();
        if (out.ping_res == 1)
            ++replies;
        // Replies are counted in total, not in a row, and elapsed time is checked only after each
        // request. The loop therefore always sends at least one.
        if (replies >= replies_needed || start.elapsed() > total_ms)
            break;
    }
    out.answered = out.ping_res == 1;
    return out;
}
