#pragma once
// The simulated converter (tools/livedata_sim) for the live-data tests: it is
// started with a scenario text on a free port of 127.0.0.1 and its log of
// received datagrams is read back.
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "support/test_env.h"

class TLiveData_Sim {
public:
    struct Entry {
        qint64 ms = 0;  // since the simulator started
        QString sender; // address:port
        QString text;
    };

    ~TLiveData_Sim()
    {
        if (proc_.state() != QProcess::NotRunning) {
            proc_.kill();
            proc_.waitForFinished(3000);
        }
    }

    // Starts the simulator; false with the reason in `error`.
    bool start(const QByteArray &scenario, QString *error)
    {
        const QString scen = dir_.filePath(QStringLiteral("scenario.txt"));
        QFile f(scen);
        if (!f.open(QIODevice::WriteOnly) || f.write(scenario) != scenario.size()) {
            *error = QStringLiteral("cannot write the scenario");
            return false;
        }
        f.close();
        proc_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc_.start(Tools_Bin_Dir() + QStringLiteral("/livedata_sim"),
                    {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--scenario"), scen,
                     QStringLiteral("--log"), log_path(), QStringLiteral("--lifetime"), QStringLiteral("120")});
        if (!proc_.waitForStarted(30000)) {
            *error = proc_.errorString();
            return false;
        }
        while (!proc_.canReadLine()) {
            if (!proc_.waitForReadyRead(30000)) {
                *error = QStringLiteral("the simulator announced no port");
                return false;
            }
        }
        const QByteArray line = proc_.readLine().trimmed();
        if (!line.startsWith("PORT ")) {
            *error = QString::fromLatin1(line);
            return false;
        }
        port_ = quint16(line.mid(5).toUInt());
        return port_ != 0;
    }

    quint16 port() const { return port_; }

    QList<Entry> log() const
    {
        QList<Entry> out;
        QFile f(log_path());
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray &raw : f.readAll().split('\n')) {
            const QString line = QString::fromLatin1(raw);
            const qsizetype a = line.indexOf(QLatin1Char(' '));
            const qsizetype b = a < 0 ? -1 : line.indexOf(QLatin1Char(' '), a + 1);
            if (b < 0)
                continue;
            out.append(Entry{line.left(a).toLongLong(), line.mid(a + 1, b - a - 1), line.mid(b + 1)});
        }
        return out;
    }

    // The command texts received, in order.
    QStringList commands() const
    {
        QStringList out;
        for (const Entry &e : log())
            out << e.text;
        return out;
    }

private:
    QString log_path() const { return dir_.filePath(QStringLiteral("log.txt")); }
    QTemporaryDir dir_;
    QProcess proc_;
    quint16 port_ = 0;
};

// A simulator started on `scenario`, in `sim`; false, with the reason as a
// warning, when it did not start.
[[nodiscard]] inline bool Start_Live_Sim(std::unique_ptr<TLiveData_Sim> &sim, const QByteArray &scenario)
{
    sim = std::make_unique<TLiveData_Sim>();
    QString why;
    if (sim->start(scenario, &why))
        return true;
    qWarning("the simulated converter did not start: %s", qPrintable(why));
    return false;
}
