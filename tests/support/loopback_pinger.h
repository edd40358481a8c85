#pragma once
// A pinger for the tests that reach a converter on 127.0.0.1: the loopback
// address answers every ping, any other address times out, and the hosts
// asked are kept in order.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "common/pinger.h"

class TLoopback_Pinger : public TPinger {
public:
    QStringList hosts;
    int Ping(const QString &host, const QByteArray &payload, int, QString *) override
    {
        hosts << host;
        return host == QLatin1String("127.0.0.1") ? int(payload.size()) : 0;
    }
};
