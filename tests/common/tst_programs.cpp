#include <QTest>

#include "common/programs.h"
#include "support/test_env.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

QString recorder()
{
    return QDir(Tools_Bin_Dir()).filePath(QStringLiteral("argrecorder"));
}

// Sets the stand-in's behaviour for the programs started while it lives.
// With a gate the program runs until the test makes the gate's file (at most
// sleep_ms), so that what a test sees does not hang on the machine's speed.
class RecorderEnv {
public:
    RecorderEnv(const QString &out, int sleep_ms, int exit_code, const QString &gate = QString())
    {
        qputenv("ARGRECORDER_OUT", out.toLocal8Bit());
        qputenv("ARGRECORDER_SLEEP_MS", QByteArray::number(sleep_ms));
        qputenv("ARGRECORDER_EXIT", QByteArray::number(exit_code));
        if (!gate.isEmpty())
            qputenv("ARGRECORDER_GATE", gate.toLocal8Bit());
    }
    ~RecorderEnv()
    {
        qunsetenv("ARGRECORDER_OUT");
        qunsetenv("ARGRECORDER_SLEEP_MS");
        qunsetenv("ARGRECORDER_EXIT");
        qunsetenv("ARGRECORDER_GATE");
    }
};

// Lets a program waiting at `gate` go on; false when the gate cannot be made.
[[nodiscard]] bool open_gate(const QString &gate)
{
    QFile f(gate);
    return f.open(QIODevice::WriteOnly);
}

// Lets it go on and waits until it has (it removes the gate), so that no
// program is left waiting when the test's folder goes; false when the gate
// cannot be made or stays.
[[nodiscard]] bool pass_gate(const QString &gate)
{
    return open_gate(gate) && QTest::qWaitFor([&] { return !QFile::exists(gate); }, 20000);
}

QStringList read_lines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestPrograms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void argumentsReachProgramUnchanged();
    void exitCodeAndQuickReturn();
    void stillRunningAtLimit();
    void pumpedWait();
    void missingProgram();
    void noWaitLauncher();
    void comPortsByName();
};

void TestPrograms::initTestCase()
{
    QVERIFY2(QFileInfo(recorder()).isExecutable(), qPrintable(recorder()));
}

void TestPrograms::argumentsReachProgramUnchanged()
{
    QTemporaryDir dir;
    const QString out = dir.filePath("args.txt");
    RecorderEnv env(out, 0, 0);
    const QStringList args = {"with blank", "\"quoted\"", "$(touch " + dir.filePath("pwned") + ")", "a;b|c&d",
                              "'single'", "*", "", "back\\slash"};
    const TProgram_Result r = Start_Program(recorder(), args, 0);
    QCOMPARE(r.status, TProgram_Result::Finished);
    QCOMPARE(r.exit_code, 0);
    QCOMPARE(read_lines(out), args);
    QVERIFY(!QFile::exists(dir.filePath("pwned")));
}

void TestPrograms::exitCodeAndQuickReturn()
{
    QTemporaryDir dir;
    RecorderEnv env(dir.filePath("a.txt"), 50, 3);
    // Returns when the program ends: the limit, an hour, lies far beyond
    // the test's own time-out, so a wait until the limit fails the test.
    const TProgram_Result r = Start_Program(recorder(), {}, 1, 3600000, 10);
    QCOMPARE(r.status, TProgram_Result::Finished);
    QCOMPARE(r.exit_code, 3);
    QVERIFY(!r.crashed);
}

void TestPrograms::stillRunningAtLimit()
{
    QTemporaryDir dir;
    const QString out = dir.filePath("a.txt");
    // The program runs until the test lets it end: the wait ends at its limit.
    const QString gate = dir.filePath("gate");
    RecorderEnv env(out, 60000, 0, gate);
    QElapsedTimer t;
    t.start();
    const TProgram_Result r = Start_Program(recorder(), {"x"}, 0, 300, 10);
    const qint64 waited = t.elapsed();
    QCOMPARE(r.status, TProgram_Result::Still_Running);
    QVERIFY2(waited >= 300, qPrintable(QString::number(waited)));
    // The program was left running: it still does its work and ends.
    QVERIFY(pass_gate(gate));
    QTRY_COMPARE_WITH_TIMEOUT(read_lines(out), QStringList{"x"}, 20000);
}

// With a pump the caller's events go on while the program runs; the wait
// still ends with the program and still stops at the limit.
void TestPrograms::pumpedWait()
{
    QTemporaryDir dir;
    // The program ends once the caller's events have been handled five
    // times during the wait.
    const QString gate = dir.filePath("gate");
    RecorderEnv env(dir.filePath("a.txt"), 60000, 4, gate);
    int pumped = 0;
    bool gate_opened = false;
    TProgram_Wait wait;
    wait.pump = [&pumped, &gate_opened, gate] {
        if (++pumped == 5)
            gate_opened = open_gate(gate);
    };
    wait.working_dir = dir.path();
    TProgram_Result r = Start_Program(recorder(), {}, 0, 120000, 10, wait);
    QVERIFY(gate_opened);
    QCOMPARE(r.status, TProgram_Result::Finished);
    QCOMPARE(r.exit_code, 4);
    QVERIFY2(pumped >= 5, qPrintable(QString::number(pumped)));

    pumped = 0;
    r = Start_Program(recorder(), {}, 0, 200, 10, TProgram_Wait{[&pumped] { ++pumped; }, dir.path()});
    QCOMPARE(r.status, TProgram_Result::Still_Running);
    QVERIFY(pumped > 0);
    QVERIFY(pass_gate(gate));
}

void TestPrograms::missingProgram()
{
    QTemporaryDir dir;
    const TProgram_Result r = Start_Program(dir.filePath("no-such-program"), {"a"});
    QCOMPARE(r.status, TProgram_Result::Not_Started);
    QVERIFY(!r.error.isEmpty());
    QVERIFY(!Shell_Run_No_Wait(dir.filePath("no-such-program"), {}));
}

void TestPrograms::noWaitLauncher()
{
    QTemporaryDir dir;
    const QString out = dir.filePath("a.txt");
    // The program runs until the test lets it end (at most a minute): the
    // launcher has returned while it still waits at its gate, which it
    // then passes. A launcher that waited for the end would return only
    // once the program gave up waiting, and the gate would stay.
    const QString gate = dir.filePath("gate");
    RecorderEnv env(out, 60000, 0, gate);
    QVERIFY(Shell_Run_No_Wait(recorder(), {"opc.tcp://127.0.0.1:4840", "1 2", "$HOME"}, true));
    QVERIFY(pass_gate(gate));
    QTRY_COMPARE_WITH_TIMEOUT(read_lines(out), (QStringList{"opc.tcp://127.0.0.1:4840", "1 2", "$HOME"}), 20000);
}

void TestPrograms::comPortsByName()
{
    QTemporaryDir dev;
    QTemporaryDir sys;
    // Device nodes stand in as unreadable files, and one as a FIFO with no
    // writer, on which an open for reading would block.
    for (const char *name : {"ttyUSB10", "ttyACM0", "ttyS0", "ttyS1", "ttyS3", "tty0", "null", "ttyUSB",
                             "ttyS4"}) {
        QFile f(dev.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        f.setPermissions(QFileDevice::Permissions());
    }
    QCOMPARE(mkfifo(QFile::encodeName(dev.filePath("ttyUSB2")).constData(), 0600), 0);
    auto set_type = [&](const char *name, const char *type) {
        QDir(sys.path()).mkpath(name);
        QFile t(QDir(sys.path()).filePath(QString(name) + "/type"));
        return t.open(QIODevice::WriteOnly) && t.write(type) > 0;
    };
    QVERIFY(set_type("ttyS0", "4\n"));  // a UART
    QVERIFY(set_type("ttyS1", "0\n"));  // no UART behind it
    QVERIFY(set_type("ttyS3", "17\n")); // a UART
    // ttyS4 has no type: not listed
    const QStringList ports = Get_COM_Port_List(dev.path(), sys.path());
    const QStringList expected = {dev.filePath("ttyACM0"), dev.filePath("ttyS0"), dev.filePath("ttyS3"),
                                  dev.filePath("ttyUSB2"), dev.filePath("ttyUSB10")};
    QCOMPARE(ports, expected);
    QVERIFY(Get_COM_Port_List(dev.filePath("missing"), sys.path()).isEmpty());

    // The machine's own list: every entry is a device path under /dev.
    for (const QString &p : Get_COM_Port_List())
        QVERIFY(p.startsWith("/dev/tty") || p.startsWith("/dev/rfcomm"));
}

QTEST_GUILESS_MAIN(TestPrograms)
#include "tst_programs.moc"
