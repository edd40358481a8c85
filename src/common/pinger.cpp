#include "common/pinger.h"

#include <QElapsedTimer>
#include <QHostAddress>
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

const QByteArray Ping_Payload("abcdefghijklmnopqrstuvwa");

namespace {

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
    int Ping(const QString &host, const QByteArray &payload, int timeout_ms, QString *error) override
    {
        QHostAddress addr;
        if (!addr.setAddress(host) || addr.protocol() != QAbstractSocket::IPv4Protocol) {
            if (error)
                *error = QStringLiteral("not an IPv4 address: ") + host;
            return -1;
        }
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd < 0)
            return ping_program(addr, payload, timeout_ms, error);
        const int r = ping_socket(fd, addr, payload, timeout_ms, error);
        ::close(fd);
        return r;
    }

private:
    quint16 seq_ = 0;

    int ping_socket(int fd, const QHostAddress &addr, const QByteArray &payload, int timeout_ms, QString *error)
    {
        const quint16 seq = ++seq_;
        QByteArray pkt(8, '\0');
        pkt[0] = 8; // echo request
        qToBigEndian<quint16>(seq, pkt.data() + 6);
        pkt += payload;
        qToBigEndian<quint16>(icmp_checksum(pkt), pkt.data() + 2);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(addr.toIPv4Address());
        if (::sendto(fd, pkt.constData(), size_t(pkt.size()), 0, reinterpret_cast<sockaddr *>(&to), sizeof to) < 0) {
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            return -1;
        }
        QElapsedTimer t;
        t.start();
        char buf[2048];
        for (;;) {
            const int left = timeout_ms - int(t.elapsed());
            if (left <= 0)
                return 0;
            pollfd p{fd, POLLIN, 0};
            const int n = ::poll(&p, 1, left);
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
            return int(got - 8);
        }
    }

    static int ping_program(const QHostAddress &addr, const QByteArray &payload, int timeout_ms, QString *error)
    {
        const QString ping = QStandardPaths::findExecutable(QStringLiteral("ping"));
        if (ping.isEmpty()) {
            if (error)
                *error = QStringLiteral("no ICMP socket and no ping program");
            return -1;
        }
        QProcess p;
        const int secs = qMax(1, (timeout_ms + 999) / 1000);
        p.start(ping, {QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                       QString::number(secs), QStringLiteral("-s"), QString::number(payload.size()),
                       addr.toString()});
        if (!p.waitForStarted()) {
            if (error)
                *error = p.errorString();
            return -1;
        }
        if (!p.waitForFinished(secs * 1000 + 2000)) {
            p.kill();
            p.waitForFinished();
            return 0;
        }
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? int(payload.size()) : 0;
    }
};

TPinger *&installed()
{
    static TPinger *p = nullptr;
    return p;
}

} // namespace

TPinger &Current_Pinger()
{
    static TSystem_Pinger system_pinger;
    return installed() ? *installed() : system_pinger;
}

void Set_Pinger(TPinger *pinger)
{
    installed() = pinger;
}

TPing_Outcome Send_Ping(const QString &host, const std::function<void()> &pump, int total_ms, int replies_needed)
{
    TPing_Outcome out;
    QElapsedTimer start;
    start.start();
    int replies = 0;
    for (;;) {
        QString err;
        const int got = Current_Pinger().Ping(host, Ping_Payload, Ping_Request_Timeout_Ms, &err);
        if (got < 0) {
            out.error = true;
            out.error_text = err;
            out.answered = false;
            return out;
        }
        out.ping_res = got > 0 ? 1 : 2;
        if (pump)
            pump();
        if (out.ping_res == 1)
            ++replies;
        if (replies >= replies_needed || start.elapsed() > total_ms)
            break;
    }
    out.answered = out.ping_res == 1;
    return out;
}
