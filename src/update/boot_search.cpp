#include "update/boot_search.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {

const QByteArray Boot_Prefix("BOOT_IMXRT");
const QByteArray Mac_Key("MAC=");
constexpr int Mac_Length = 17;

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

TBoot_Listener::TBoot_Listener(QObject *parent) : QObject(parent) {}

TBoot_Listener::~TBoot_Listener() = default;

bool TBoot_Listener::Start(quint16 port, QString *error)
{
    Stop();
    socket_ = new QUdpSocket(this);
    // Not shared: another program holding the port must show as a failure,
    // not as a search that silently hears nothing.
    if (!socket_->bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress)) {
        if (error)
            *error = socket_->errorString();
        delete socket_;
        socket_ = nullptr;
        return false;
    }
    connect(socket_, &QUdpSocket::readyRead, this, &TBoot_Listener::read_pending);
    return true;
}

void TBoot_Listener::Stop()
{
    if (!socket_)
        return;
    socket_->disconnect(this);
    socket_->close();
    socket_->deleteLater();
    socket_ = nullptr;
}

bool TBoot_Listener::Listening() const { return socket_ != nullptr; }

void TBoot_Listener::read_pending()
{
    bool added = false;
    while (socket_ && socket_->hasPendingDatagrams()) {
        const QNetworkDatagram d = socket_->receiveDatagram();
        if (!d.isValid())
            break;
        QHostAddress from = d.senderAddress();
        bool v4 = false;
        const quint32 a = from.toIPv4Address(&v4);
        if (v4)
            from = QHostAddress(a); // an IPv4-mapped address as plain dotted decimal
        if (list_.Take_Datagram(d.data(), from.toString()))
            added = true;
    }
    if (added)
        emit Devices_Added();
}
