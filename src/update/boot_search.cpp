#include "update/boot_search.h"
#include "common/ipv4_address.h"
#include "common/udp_port.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QByteArray Boot_Prefix("BOOT_IMXRT");
const QByteArray Mac_Key("MAC=");
constexpr int Mac_Length = 17;
// Room for the largest UDP datagram: every datagram is taken whole.
constexpr int Datagram_Room = 65535;

} // namespace

quint16 Boot_Search_Port()
{
    bool ok = false;
    const int port = qEnvironmentVariable("CONFIGURATOR_BOOT_SEARCH_PORT").trimmed().toInt(&ok);
    if (ok && port >= 1 && port <= 65535)
        return quint16(port);
    return Boot_Search_Default_Port;
}

bool Parse_Boot_Announcement(const QByteArray &datagram, QString *mac)
{
    if (datagram.size() <= Boot_Prefix.size() || !datagram.startsWith(Boot_Prefix))
        return false;
    if (mac) {
        mac->clear();
        const int at = datagram.indexOf(Mac_Key);
        if (at >= 0) {
            *mac = QString::fromLatin1(datagram.mid(at + Mac_Key.size(), Mac_Length)).trimmed();
            mac->replace(QLatin1Char(':'), QLatin1Char('-'));
        }
    }
    return true;
}

bool TBoot_Device_List::FindIPAdd(const QString &IPAdd) const
{
    for (const TDevice &d : devices_)
        if (d.IPAdd == IPAdd)
            return true;
    return false;
}

bool TBoot_Device_List::Take_Datagram(const QByteArray &datagram, const QString &sender)
{
    if (devices_.size() >= Boot_Search_Max_Devices || FindIPAdd(sender))
        return false;
    QString mac;
    if (!Parse_Boot_Announcement(datagram, &mac))
        return false;
    devices_.push_back({sender, mac});
    return true;
}

namespace {

// Why the port cannot be opened, in the words the search has always shown.
QString bind_failure_text(int why)
{
    switch (why) {
    case EADDRINUSE: return QStringLiteral("The bound address is already in use");
    case EACCES: return QStringLiteral("The address is protected");
    case EADDRNOTAVAIL: return QStringLiteral("The address is not available");
    default: return QString::fromLocal8Bit(std::strerror(why));
    }
}

} // namespace

TBoot_Listener::TBoot_Listener(QObject *parent) : QObject(parent) {}

TBoot_Listener::~TBoot_Listener() { Stop(); }

bool TBoot_Listener::Start(quint16 port, QString *error)
{
    Stop();
    // Not shared: another program holding the port must show as a failure,
    // not as a search that silently hears nothing.
    fd_ = Open_UDP_Port(port);
    if (fd_ < 0) {
        if (error)
            *error = bind_failure_text(errno);
        return false;
    }
    notifier_ = new QSocketNotifier(qintptr(fd_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TBoot_Listener::read_pending);
    return true;
}

void TBoot_Listener::Stop()
{
    if (fd_ < 0)
        return;
    // The notifier goes later: Stop may be called from a slot of
    // Devices_Added, inside the notifier's own signal.
    notifier_->setEnabled(false);
    notifier_->disconnect(this);
    notifier_->deleteLater();
    notifier_ = nullptr;
    ::close(fd_);
    fd_ = -1;
}

bool TBoot_Listener::Listening() const { return fd_ >= 0; }

void TBoot_Listener::read_pending()
{
    bool added = false;
    QByteArray room(Datagram_Room, Qt::Uninitialized);
    for (;;) {
        sockaddr_in from{};
        socklen_t from_size = sizeof from;
        const ssize_t got = ::recvfrom(fd_, room.data(), size_t(room.size()), MSG_DONTWAIT,
                                       reinterpret_cast<sockaddr *>(&from), &from_size);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break; // EAGAIN: all read (else the socket failed)
        }
        const QByteArray datagram = QByteArray::fromRawData(room.constData(), qsizetype(got));
        if (list_.Take_Datagram(datagram, IPv4_Text(ntohl(from.sin_addr.s_addr))))
            added = true;
    }
    if (added)
        emit Devices_Added();
}
