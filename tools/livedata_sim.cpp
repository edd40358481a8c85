// A simulated IO-Link master converter speaking the live-data protocol on
// 127.0.0.1, for the tests and the benchmarks.
//
//   livedata_sim [--port N] [--scenario FILE] [--log FILE] [--lifetime S]
//
// It listens on UDP 127.0.0.1:N (0, the default: a free port) and prints
// "PORT <n>" as its first output line. Every datagram is answered to its
// source address and port. With --log, every datagram received is logged as
// "<ms since start> <sender address>:<port> <text>" (bytes outside 32..126 as
// \xNN), one line each, flushed at once. The program ends by itself after
// --lifetime seconds (default 600).
//
// Scenario file, one setting a line ("#" starts a comment); ports are port
// numbers 1..8 throughout:
//   configuration TEXT        reply to READSTATU0 (default CONFIGURATION=0000052C)
//   protocols TEXT            reply to READ_PROTOCOLS_STATUS
//                             (default FIELD_STATUS=1 IOT_STATUS=1)
//   device PORT VENDOR DEVICE the device on a port (decimal ids); ports not
//                             named have no device
//   param PORT INDEX SUB HEX  a stored parameter value (written ones replace it)
//   pd_in PORT HEX            process data in of a port
//   pd_out_len PORT N         process-data-out length of a port
//   drop PREFIX K             the first K commands starting with PREFIX get
//                             no reply
//   ignore PREFIX             commands starting with PREFIX never get a reply
//   silent                    nothing is answered
//   delay MS                  every reply leaves MS milliseconds late
//   wrong_prefix PREFIX N     the N-th command starting with PREFIX (0: every
//                             one) is answered with a wrong prefix: a parameter
//                             reply names the next index, any other reply
//                             starts with "X" instead of its first character
//   short PREFIX [N]          replies that are not well formed, to the N-th
//   long PREFIX [N]           command starting with PREFIX (0 or none: every
//   garbage PREFIX [N]        one): short loses the reply's last two
//   empty PREFIX [N]          characters; long gets "0102" more at its end;
//   stale PREFIX [N]          garbage has bytes that are no hexadecimal digits
//                             in place of the data after a "P:" or "D:"
//                             prefix, and random bytes in place of any other
//                             reply; empty is a datagram without a byte;
//                             stale is the reply made for the last other
//                             command received before (a resend gets the
//                             same; empty when there was none)
//   flood COUNT [ADDRESS]     every command received gets COUNT datagrams of
//                             random bytes (1 to 64 of them) first, from the
//                             converter's address or from ADDRESS
//   reply_from ADDRESS        replies leave from ADDRESS (e.g. 127.0.0.2)
//   reply_port N              replies go to port N of the sender's address
//
// Replies: READSTATU0 and READ_PROTOCOLS_STATUS the texts above; a parameter
// read "P:c.iiiii.sss.R: " and the stored data (an unknown parameter: the
// requested number of zero bytes; index 0 subindex 0 of a port with a device:
// direct parameter page 1 with its vendor and device id; of a port without
// one: the prefix alone, at once); a parameter write is stored and answered
// "P:c.iiiii.sss.W: "; a process-data read "D:p.000.lll " and the port's data;
// a process-data write is stored and answered "D:p.000.lll OK".
#include "end_with_test.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>
#include <QUdpSocket>

#include <cctype>
#include <cstdio>

namespace {

struct TDevice {
    int vendor = 0;
    int device = 0;
};

struct TScenario {
    QByteArray configuration = "CONFIGURATION=0000052C";
    QByteArray protocols = "FIELD_STATUS=1 IOT_STATUS=1";
    QMap<int, TDevice> devices;
    QHash<QString, QByteArray> params; // "port/index/sub" -> hex
    QMap<int, QByteArray> pd_in;
    QMap<int, int> pd_out_len;
    QMap<int, QByteArray> pd_out;
    QList<QPair<QByteArray, int>> drop; // prefix, count left
    QList<QByteArray> ignore;
    bool silent = false;
    int delay_ms = 0;
    QList<QPair<QByteArray, int>> wrong; // prefix, n (0 all)
    // Replies that are not well formed: kind, prefix, n (0 all).
    struct TBad {
        QByteArray kind;
        QByteArray prefix;
        int n = 0;
        int seen = 0;
    };
    QList<TBad> bad;
    int flood = 0;
    QString flood_from;
    QString reply_from;
    int reply_port = 0;
};

QString key(int port, int index, int sub) { return QStringLiteral("%1/%2/%3").arg(port).arg(index).arg(sub); }

bool load_scenario(const QString &path, TScenario &s, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    int line_no = 0;
    while (!f.atEnd()) {
        ++line_no;
        const QByteArray line = f.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const int sp = line.indexOf(' ');
        const QByteArray word = sp < 0 ? line : line.left(sp);
        const QByteArray rest = sp < 0 ? QByteArray() : line.mid(sp + 1).trimmed();
        const QList<QByteArray> a = rest.simplified().split(' ');
        bool ok = true;
        auto num = [&](int i) {
            bool good = false;
            const int v = i < a.size() ? a[i].toInt(&good) : 0;
            ok = ok && good;
            return v;
        };
        if (word == "configuration") {
            s.configuration = rest;
        } else if (word == "protocols") {
            s.protocols = rest;
        } else if (word == "device") {
            s.devices[num(0)] = TDevice{num(1), num(2)};
        } else if (word == "param") {
            const int p = num(0), i = num(1), sub = num(2);
            s.params[key(p, i, sub)] = a.value(3).toUpper();
        } else if (word == "pd_in") {
            s.pd_in[num(0)] = a.value(1).toUpper();
        } else if (word == "pd_out_len") {
            s.pd_out_len[num(0)] = num(1);
        } else if (word == "drop") {
            s.drop.append({a.value(0), num(1)});
        } else if (word == "ignore") {
            s.ignore.append(rest);
        } else if (word == "silent") {
            s.silent = true;
        } else if (word == "delay") {
            s.delay_ms = num(0);
        } else if (word == "wrong_prefix") {
            s.wrong.append({a.value(0), num(1)});
        } else if (word == "short" || word == "long" || word == "garbage" || word == "empty" || word == "stale") {
            ok = !a.value(0).isEmpty();
            s.bad.append({word, a.value(0), a.size() > 1 ? num(1) : 0, 0});
        } else if (word == "flood") {
            s.flood = num(0);
            s.flood_from = QString::fromLatin1(a.value(1));
        } else if (word == "reply_port") {
            s.reply_port = num(0);
        } else if (word == "reply_from") {
            s.reply_from = QString::fromLatin1(rest);
        } else {
            ok = false;
        }
        if (!ok) {
            *error = QStringLiteral("line %1: %2").arg(line_no).arg(QString::fromLatin1(line));
            return false;
        }
    }
    return true;
}

QByteArray printable(const QByteArray &b)
{
    QByteArray out;
    for (char c : b) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 32 && u < 127 && c != '\\')
            out += c;
        else
            out += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
    }
    return out;
}

class TSim : public QObject {
public:
    TSim(TScenario s, QFile *log) : s_(std::move(s)), log_(log) { clock_.start(); }

    bool open(quint16 port, QString *error)
    {
        // loopback only: no proxy to look up
        sock_.setProxy(QNetworkProxy::NoProxy);
        from_.setProxy(QNetworkProxy::NoProxy);
        if (!sock_.bind(QHostAddress(QStringLiteral("127.0.0.1")), port)) {
            *error = sock_.errorString();
            return false;
        }
        if (!s_.reply_from.isEmpty() && !from_.bind(QHostAddress(s_.reply_from), 0)) {
            *error = from_.errorString();
            return false;
        }
        flood_.setProxy(QNetworkProxy::NoProxy);
        if (!s_.flood_from.isEmpty() && !flood_.bind(QHostAddress(s_.flood_from), 0)) {
            *error = flood_.errorString();
            return false;
        }
        connect(&sock_, &QUdpSocket::readyRead, this, [this] { read(); });
        return true;
    }
    quint16 port() const { return sock_.localPort(); }

private:
    TScenario s_;
    QFile *log_;
    QUdpSocket sock_, from_, flood_;
    QElapsedTimer clock_;
    QHash<QByteArray, int> seen_; // commands seen per wrong_prefix entry
    QByteArray last_command_;     // the last command received
    QByteArray last_reply_;       // made for it
    QByteArray stale_reply_;      // made for the last other command before it
    QRandomGenerator random_{20240611u};

    QByteArray random_bytes(int n, bool hex_digits)
    {
        QByteArray out;
        while (out.size() < n) {
            const char c = char(random_.bounded(256));
            if (hex_digits || !std::isxdigit(static_cast<unsigned char>(c)))
                out += c;
        }
        return out;
    }

    // The reply as a bad kind makes it.
    QByteArray spoilt(const QByteArray &kind, const QByteArray &reply)
    {
        if (kind == "short")
            return reply.left(qMax<qsizetype>(0, reply.size() - 2));
        if (kind == "long")
            return reply + "0102";
        if (kind == "empty")
            return QByteArray();
        if (kind == "stale")
            return stale_reply_;
        // garbage: the data after a reply prefix, or the whole reply
        const qsizetype head = reply.startsWith("P:")   ? qMin<qsizetype>(17, reply.size())
                               : reply.startsWith("D:") ? qMin<qsizetype>(12, reply.size())
                                                        : 0;
        return reply.left(head) + random_bytes(int(qMax<qsizetype>(reply.size() - head, 2)), head == 0);
    }

    void read()
    {
        while (sock_.hasPendingDatagrams()) {
            const QNetworkDatagram d = sock_.receiveDatagram();
            const QByteArray text = d.data();
            if (log_) {
                log_->write(QByteArray::number(clock_.elapsed()) + ' ' + d.senderAddress().toString().toLatin1() + ':'
                            + QByteArray::number(d.senderPort()) + ' ' + printable(text) + '\n');
                log_->flush();
            }
            const QHostAddress to = d.senderAddress();
            const quint16 to_port = s_.reply_port > 0 ? quint16(s_.reply_port) : d.senderPort();
            for (int i = 0; i < s_.flood; ++i)
                (s_.flood_from.isEmpty() ? sock_ : flood_)
                        .writeDatagram(random_bytes(1 + int(random_.bounded(64)), true), to, to_port);
            bool wrong = false;
            if (!answered(text, &wrong))
                continue;
            QByteArray reply;
            if (!make_reply(text, wrong, reply))
                continue;
            if (text != last_command_) {
                stale_reply_ = last_reply_;
                last_command_ = text;
            }
            const QByteArray good = reply;
            for (auto &b : s_.bad) {
                if (!text.startsWith(b.prefix))
                    continue;
                const int n = ++b.seen;
                if (b.n == 0 || b.n == n)
                    reply = spoilt(b.kind, reply);
            }
            last_reply_ = good;
            if (s_.delay_ms > 0)
                QTimer::singleShot(s_.delay_ms, this, [this, reply, to, to_port] { send(reply, to, to_port); });
            else
                send(reply, to, to_port);
        }
    }

    void send(const QByteArray &reply, const QHostAddress &to, quint16 port)
    {
        (s_.reply_from.isEmpty() ? sock_ : from_).writeDatagram(reply, to, port);
    }

    // False when the command is to go unanswered; `wrong` when its reply is
    // to carry a wrong prefix.
    bool answered(const QByteArray &text, bool *wrong)
    {
        for (auto &w : s_.wrong) {
            if (!text.startsWith(w.first))
                continue;
            const int n = ++seen_[w.first];
            if (w.second == 0 || w.second == n)
                *wrong = true;
        }
        if (s_.silent)
            return false;
        for (const QByteArray &p : s_.ignore)
            if (text.startsWith(p))
                return false;
        for (auto &d : s_.drop) {
            if (text.startsWith(d.first) && d.second > 0) {
                --d.second;
                return false;
            }
        }
        return true;
    }

    bool make_reply(const QByteArray &text, bool wrong, QByteArray &reply)
    {
        static const QRegularExpression param(
                QStringLiteral("^PARAMETER:([RW])\\.(\\d+)\\.(\\d+)\\.(\\d+)\\.(\\d+)(?:\\.([0-9A-Fa-f]*))?$"));
        static const QRegularExpression pd(
                QStringLiteral("^PROCESS_DATA:([RW])\\.(\\d+)\\.(\\d+)\\.(\\d+)(?:\\.([0-9A-Fa-f]*))?$"));
        const QString t = QString::fromLatin1(text);
        if (text == "READSTATU0") {
            reply = s_.configuration;
        } else if (text == "READ_PROTOCOLS_STATUS") {
            reply = s_.protocols;
        } else if (const auto m = param.match(t); m.hasMatch()) {
            const bool write = m.captured(1) == QLatin1String("W");
            const int port = m.captured(2).toInt(), index = m.captured(3).toInt(), sub = m.captured(4).toInt();
            const int len = m.captured(5).toInt();
            const int shown_index = wrong ? index + 1 : index;
            reply = QString::asprintf("P:%d.%05d.%03d.%s: ", port, shown_index, sub, write ? "W" : "R").toLatin1();
            if (write) {
                s_.params[key(port, index, sub)] = m.captured(6).toUpper().toLatin1();
                return true;
            }
            const auto stored = s_.params.constFind(key(port, index, sub));
            if (stored != s_.params.constEnd()) {
                reply += *stored;
            } else if (index == 0 && sub == 0) {
                if (!s_.devices.contains(port))
                    return true; // no device: a reply that does not qualify
                const TDevice dv = s_.devices.value(port);
                QByteArray page(16, '\0');
                page[7] = char((dv.vendor >> 8) & 0xFF);
                page[8] = char(dv.vendor & 0xFF);
                page[9] = char((dv.device >> 16) & 0xFF);
                page[10] = char((dv.device >> 8) & 0xFF);
                page[11] = char(dv.device & 0xFF);
                reply += page.toHex().toUpper();
            } else {
                reply += QByteArray(qBound(0, len, 4096) * 2, '0');
            }
            return true;
        } else if (const auto m = pd.match(t); m.hasMatch()) {
            const bool write = m.captured(1) == QLatin1String("W");
            const int index = m.captured(2).toInt();
            const QByteArray head =
                    QString::asprintf("D:%d.%03d.%03d", index, m.captured(3).toInt(), m.captured(4).toInt()).toLatin1();
            if (write) {
                s_.pd_out[index + 1] = m.captured(5).toUpper().toLatin1();
                reply = head + " OK";
            } else {
                reply = head + ' ' + s_.pd_in.value(index + 1);
            }
        } else {
            return false; // not a command of the protocol
        }
        if (wrong && !reply.isEmpty())
            reply[0] = 'X';
        return true;
    }
};

} // namespace

int main(int argc, char **argv)
{
    End_With_Test();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    quint16 port = 0;
    QString scenario_path, log_path;
    int lifetime_s = 600;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString &opt = args[i];
        const QString &val = args[i + 1];
        if (opt == QLatin1String("--port"))
            port = quint16(val.toUInt());
        else if (opt == QLatin1String("--scenario"))
            scenario_path = val;
        else if (opt == QLatin1String("--log"))
            log_path = val;
        else if (opt == QLatin1String("--lifetime"))
            lifetime_s = val.toInt();
    }

    TScenario s;
    QString error;
    if (!scenario_path.isEmpty() && !load_scenario(scenario_path, s, &error)) {
        std::fprintf(stderr, "livedata_sim: scenario %s: %s\n", qPrintable(scenario_path), qPrintable(error));
        return 2;
    }
    QFile log(log_path);
    if (!log_path.isEmpty() && !log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "livedata_sim: log %s: %s\n", qPrintable(log_path), qPrintable(log.errorString()));
        return 2;
    }
    TSim sim(s, log_path.isEmpty() ? nullptr : &log);
    if (!sim.open(port, &error)) {
        std::fprintf(stderr, "livedata_sim: %s\n", qPrintable(error));
        return 2;
    }
    std::printf("PORT %u\n", unsigned(sim.port()));
    std::fflush(stdout);
    QTimer::singleShot(qMax(1, lifetime_s) * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}
