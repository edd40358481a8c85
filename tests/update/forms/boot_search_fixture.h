#pragma once
// The update dialog of the IO-Link master family with its boot-mode search,
// as the forms tests of the update area drive them: a program folder of its
// own, the pinger replaced, the search listening on a free port of
// 127.0.0.1 and announcements sent to it from other loopback addresses.
#include "update/forms/TFBoot.h"
#include "update/forms/TFBootSearchDevices.h"

#include "common/pinger.h"
#include "common/ucomon.h"
#include "support/test_env.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QUdpSocket>

#include <memory>
#include <vector>

// Answers every ping as told and keeps the hosts it was asked for.
class TFake_Boot_Pinger : public TPinger {
public:
    int reply = 24;        // bytes of every reply; 0 time-out; -1 error
    int replies_after = 0; // requests that time out before the replies start
    int wait_ms = 0;       // how long a request takes
    QStringList hosts;
    int Ping(const QString &host, const QByteArray &, int, QString *error) override
    {
        hosts << host;
        if (wait_ms > 0)
            QThread::msleep(wait_ms);
        if (reply < 0 && error)
            *error = QStringLiteral("bad address");
        if (hosts.size() <= replies_after)
            return 0;
        return reply;
    }
};

inline quint16 Free_Udp_Port()
{
    QUdpSocket s;
    s.bind(QHostAddress::LocalHost, 0);
    return s.localPort();
}

// Edition 10000, the last device address 192.168.2.205, the update dialog
// in its Ethernet form (not shown yet) and the search it opens. Everything
// goes back at the end.
struct Boot_Search_Setup {
    TempProgramDir dir;
    TFake_Boot_Pinger pinger;
    quint16 port = Free_Udp_Port();
    std::unique_ptr<TFBootSearchDevices> search;
    std::unique_ptr<TFBoot> boot;
    std::vector<std::unique_ptr<QUdpSocket>> senders;

    Boot_Search_Setup()
    {
        Project_Path.clear();
        Device_Type = 10000;
        Boot_IP_Address = QStringLiteral("192.168.2.205");
        Set_Pinger(&pinger);
        qputenv("CONFIGURATOR_BOOT_SEARCH_PORT", QByteArray::number(port));
        search = std::make_unique<TFBootSearchDevices>();
        FBootSearchDevices = search.get();
        boot = std::make_unique<TFBoot>();
        boot->Form_Type = 1;
    }
    ~Boot_Search_Setup()
    {
        boot.reset();
        FBootSearchDevices = nullptr;
        search.reset();
        senders.clear();
        Set_Pinger(nullptr);
        qunsetenv("CONFIGURATOR_BOOT_SEARCH_PORT");
        Device_Type = 16;
    }

    QTableWidget *grid() const { return search->findChild<QTableWidget *>(QStringLiteral("ACG")); }
    QLineEdit *edit(int i) const { return boot->findChild<QLineEdit *>(QStringLiteral("E_IP%1").arg(i)); }
    // Sends a datagram to the search from 127.0.0.<host>; false when it
    // cannot be sent.
    [[nodiscard]] bool announce(int host, const QByteArray &data)
    {
        auto s = std::make_unique<QUdpSocket>();
        if (!s->bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(host)), 0)
            || s->writeDatagram(data, QHostAddress::LocalHost, port) != data.size())
            return false;
        senders.push_back(std::move(s));
        return true;
    }
};
