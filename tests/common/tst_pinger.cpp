// The built-in pinger: its ICMP socket or the system's ping program, and
// what it says when this machine has neither.
#include <QTest>

#include "common/pinger.h"
#include "support/test_env.h"

#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Sets PATH for the time it lives.
class PathEnv {
public:
    explicit PathEnv(const QByteArray &path) : old_(qgetenv("PATH")) { qputenv("PATH", path); }
    ~PathEnv() { qputenv("PATH", old_); }

private:
    QByteArray old_;
};

} // namespace

class TestPinger : public QObject {
    Q_OBJECT
private slots:
    // No ICMP socket and no ping program: the request is not blamed on the
    // address, and the reason names both missing means.
    void no_means_to_ping()
    {
        QTemporaryDir empty;
        PathEnv path(empty.path().toLocal8Bit());
        auto pinger = Make_System_Pinger(false);
        QString why;
        QCOMPARE(pinger->Ping(QStringLiteral("127.0.0.1"), Ping_Payload, 400, &why), Ping_Unavailable);
        QVERIFY2(why.contains(QLatin1String("ICMP echo socket")), qPrintable(why));
        QVERIFY2(why.contains(QLatin1String("ping program: not found on PATH")), qPrintable(why));

        Set_Pinger(pinger.get());
        const TPing_Outcome o = Send_Ping(QStringLiteral("127.0.0.1"));
        Set_Pinger(nullptr);
        QVERIFY(o.error && o.unavailable && !o.answered);
        QCOMPARE(o.error_text, why);
    }

    void not_an_address()
    {
        auto pinger = Make_System_Pinger(false);
        QString why;
        QCOMPARE(pinger->Ping(QStringLiteral("192.168.0.256"), Ping_Payload, 400, &why), Ping_Failed);
        QVERIFY(why.contains(QLatin1String("192.168.0.256")));
    }

    // The ping program answers for the loopback address (the way a machine
    // without unprivileged ICMP sockets pings).
    void ping_program_answers()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ping")).isEmpty())
            QSKIP("no ping program (iputils-ping); scripts/install-deps installs it");
        auto pinger = Make_System_Pinger(false);
        QString why;
        QCOMPARE(pinger->Ping(QStringLiteral("127.0.0.1"), Ping_Payload, 400, &why), int(Ping_Payload.size()));
        Set_Pinger(pinger.get());
        const TPing_Outcome o = Send_Ping(QStringLiteral("127.0.0.1"));
        Set_Pinger(nullptr);
        QVERIFY2(o.answered, qPrintable(o.error_text));
    }
};

QTEST_GUILESS_MAIN(TestPinger)
#include "tst_pinger.moc"
