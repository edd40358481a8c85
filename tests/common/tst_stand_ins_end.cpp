// The programs a test starts end with the test, also when the test is
// killed (ctest's time-out sends SIGKILL): a test program of this file's
// own, run as a child, starts each stand-in the way the tests and the code
// under test start them (on the main thread, from a worker thread that ends
// at once, detached, as a run left going) and is then killed; every
// stand-in is gone soon after, long before its own lifetime would end it.
// And what a killed test left in its temporary folder goes at its next run.
#include <QTest>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QUuid>

#include <cstdio>
#include <cstring>
#include <signal.h>
#include <thread>
#include <unistd.h>

#include "common/programs.h"
#include "support/test_env.h"

namespace {

// How long the stand-ins would run if nothing ended them: ten minutes,
// waiting at gates that never open.
constexpr int Standin_Life_Ms = 600000;
// How long the test lets them take to go once the test is killed.
constexpr int Gone_Within_Ms = 60000;

// The processes whose command line holds `token` and that have not ended
// (a zombie waiting for its parent has).
QList<qint64> running_with(const QByteArray &token)
{
    QList<qint64> out;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : pids) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (!ok)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly) || !cmdline.readAll().contains(token))
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray s = stat.readAll();
        const qsizetype close = s.lastIndexOf(')');
        if (close < 0 || s.mid(close + 2, 1) != "Z")
            out << pid;
    }
    return out;
}

// The child: starts the four stand-ins, each with the token of
// STANDIN_TOKEN among its arguments (not among the child's own), says READY
// and waits to be killed.
int child_main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString token = qEnvironmentVariable("STANDIN_TOKEN");
    const QDir dir(QString::fromLocal8Bit(argv[2]));
    const QString never = dir.filePath(QStringLiteral("never"));
    const QByteArray life = QByteArray::number(Standin_Life_Ms);
    for (const char *stem : {"ARGRECORDER", "UPDATER_STANDIN", "SCANNER_STANDIN"}) {
        qputenv(QByteArray(stem) + "_GATE", QFile::encodeName(never));
        qputenv(QByteArray(stem) + "_SLEEP_MS", life);
    }
    qputenv("SCANNER_STANDIN_DELAY_MS", life);
    qputenv("SCANNER_STANDIN_OUT", QFile::encodeName(dir.filePath(QStringLiteral("scanner.txt"))));

    // The simulated converter, as the live-data tests start it.
    QProcess sim;
    sim.start(Tools_Bin_Dir() + QStringLiteral("/livedata_sim"),
              {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--lifetime"),
               QString::number(Standin_Life_Ms / 1000), QStringLiteral("--log"), dir.filePath(token)});
    // From a worker thread that ends right after: the code under test may
    // start a program so.
    bool started = false;
    std::thread worker([&] {
        started = Start_Program(Tools_Bin_Dir() + QStringLiteral("/argrecorder"), {token}, 0, 1, 1).status
                  == TProgram_Result::Still_Running;
    });
    worker.join();
    // Detached, its parent gone at once.
    started = started && Shell_Run_No_Wait(Tools_Bin_Dir() + QStringLiteral("/updater_standin"), {token});
    // A run left going.
    TProgram_Run scanner;
    started = started
              && scanner.Start(Tools_Bin_Dir() + QStringLiteral("/scanner_standin"),
                               {token, QStringLiteral("1"), QStringLiteral("2")}, dir.path());
    if (!sim.waitForStarted(30000) || !started) {
        std::puts("FAILED");
        return 1;
    }
    std::puts("READY");
    std::fflush(stdout);
    return app.exec();
}

// The child of the temporary folder: prints the folder temporary files go
// to, what the test's folder above it holds and whether the variable that
// named that folder is still set.
int temp_main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QDir above(QDir::tempPath());
    above.cdUp();
    std::printf("%s\n%s\n%s\n", qPrintable(QDir::tempPath()),
                qPrintable(above.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)
                                   .join(QLatin1Char('|'))),
                qEnvironmentVariableIsSet("CONFIGURATOR_TEST_TMPDIR") ? "set" : "unset");
    return 0;
}

} // namespace

class TestStandInsEnd : public QObject {
    Q_OBJECT

private slots:
    void standInsEndWhenTheTestIsKilled();
    void standInSaysWhyItEnds_data();
    void standInSaysWhyItEnds();
    void temporaryFolderOfEachRun();
};

void TestStandInsEnd::standInsEndWhenTheTestIsKilled()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray token = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("STANDIN_TOKEN"), QString::fromLatin1(token));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), dir.path()});
    QVERIFY2(child.waitForStarted(30000), qPrintable(child.errorString()));
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += child.readAllStandardOutput()).contains('\n')
                                     || child.state() == QProcess::NotRunning,
                             Gone_Within_Ms);
    QCOMPARE(said.trimmed(), QByteArray("READY"));

    QList<qint64> standins = running_with(token);
    auto end_them = qScopeGuard([&] {
        for (qint64 pid : running_with(token))
            ::kill(pid_t(pid), SIGKILL);
    });
    QCOMPARE(standins.size(), 4); // the one of the ended worker thread included

    child.kill();
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QTRY_VERIFY_WITH_TIMEOUT(running_with(token).isEmpty(), Gone_Within_Ms);
}

// A stand-in ended because of the test process named to it says so in one
// line on stderr: that process was not there when it started (a variable
// left set from elsewhere), or has ended since.
void TestStandInsEnd::standInSaysWhyItEnds_data()
{
    QTest::addColumn<bool>("running"); // the named process when the stand-in starts
    QTest::addColumn<QString>("why");
    QTest::newRow("not there") << false << "is not there";
    QTest::newRow("ended since") << true << "has ended";
}

void TestStandInsEnd::standInSaysWhyItEnds()
{
    QFETCH(bool, running);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A process in the test's place.
    QProcess named;
    named.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--wait")});
    QVERIFY2(named.waitForStarted(30000), qPrintable(named.errorString()));
    const qint64 pid = named.processId();
    if (!running) {
        named.kill();
        QVERIFY(named.waitForFinished(30000));
    }
    const QString out = dir.filePath(QStringLiteral("args"));
    QProcess standin;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CONFIGURATOR_TEST_PID"), QString::number(pid));
    env.insert(QStringLiteral("ARGRECORDER_OUT"), out);
    env.insert(QStringLiteral("ARGRECORDER_GATE"), dir.filePath(QStringLiteral("never")));
    env.insert(QStringLiteral("ARGRECORDER_SLEEP_MS"), QString::number(Standin_Life_Ms));
    standin.setProcessEnvironment(env);
    standin.start(Tools_Bin_Dir() + QStringLiteral("/argrecorder"), {});
    QVERIFY2(standin.waitForStarted(30000), qPrintable(standin.errorString()));
    if (running) {
        // It watches the process once it runs on (its arguments written).
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out) || standin.state() == QProcess::NotRunning, Gone_Within_Ms);
        QVERIFY(QFile::exists(out));
        named.kill();
        QVERIFY(named.waitForFinished(30000));
    }
    QVERIFY(standin.waitForFinished(Gone_Within_Ms));
    QCOMPARE(standin.exitCode(), 125);
    QCOMPARE(
            QString::fromLocal8Bit(standin.readAllStandardError()),
            QStringLiteral("argrecorder: the test process %1 (CONFIGURATOR_TEST_PID) %2; ending.\n").arg(pid).arg(why));
}

// A run of a test gets a folder of its own in the test's folder; what runs
// that have ended left there goes, the folder of a run still going stays.
void TestStandInsEnd::temporaryFolderOfEachRun()
{
    QTemporaryDir own;
    QVERIFY(own.isValid());
    const QDir dir(own.path());
    const QString going = QStringLiteral("run-%1").arg(QCoreApplication::applicationPid());
    for (const QString &folder : {QStringLiteral("left/behind"), QStringLiteral("run-999999999"), going})
        QVERIFY(dir.mkpath(folder));
    for (const QString &name :
         {QStringLiteral("left-over.txt"), QStringLiteral("run-999999999/file"), going + QStringLiteral("/file")}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CONFIGURATOR_TEST_TMPDIR"), own.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--temp-folder")});
    QVERIFY(child.waitForStarted(Gone_Within_Ms));
    const QString run = QStringLiteral("run-%1").arg(child.processId());
    QVERIFY(child.waitForFinished(Gone_Within_Ms));
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    QVERIFY(lines.size() >= 3);
    QCOMPARE(QString::fromLocal8Bit(lines[0]), dir.filePath(run));
    QStringList expected{going, run};
    expected.sort();
    QCOMPARE(QString::fromLocal8Bit(lines[1]), expected.join(QLatin1Char('|')));
    QCOMPARE(lines[2], QByteArray("unset"));
    QVERIFY(QFile::exists(dir.filePath(going + QStringLiteral("/file"))));
}

int main(int argc, char *argv[])
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return child_main(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--temp-folder") == 0)
        return temp_main(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--wait") == 0) {
        pause(); // until it is killed
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestStandInsEnd test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stand_ins_end.moc"
