/*
 * Starts external programs and lists serial-port device nodes. Start_Program runs a program and
 * polls it until it ends or a time limit passes; a program still running then is left alive.
 * TProgram_Run starts one program per object and can be asked whether it still runs; its
 * destructor never kills it. Get_COM_Port_List scans a device directory for serial-port names and
 * returns their paths in numeric order.
 */
#include "common/programs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

TProgram_Result Start_Program(const QString &program, const QStringList &arguments, int tipo, int limit_ms, int poll_ms,
                              const TProgram_Wait &wait)
{
    Q_UNUSED(tipo);
    TProgram_Result result;
    // A poll time of 0 or below is raised to 1, because waitForFinished(-1) would block without
    // limit and the pump would never run.
    if (poll_ms < 1)
        poll_ms = 1;
    // On the heap: a program still running at the limit must outlive this
    // call (destroying a QProcess kills its program). The object deletes
    // itself when the program ends later and is otherwise left to the end of
    // the run, so the program is never killed by us.
    auto *process = new QProcess;
    // The program writes straight to this process's output. Its input is the null device, so it
    // cannot stall waiting for input.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    if (!wait.working_dir.isEmpty())
        process->setWorkingDirectory(wait.working_dir);
    process->start(program, arguments, QIODevice::ReadOnly);
    // Waits for the start without a time limit; a failed start returns the error text with status
    // left at its default.
    if (!process->waitForStarted(-1)) {
        result.error = process->errorString();
        delete process;
        return result;
    }
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // The state is checked first, so a program that has already ended is not waited on for
        // poll_ms.
        bool ended = process->state() == QProcess::NotRunning || process->waitForFinished(poll_ms);
        if (!ended && wait.pump) {
            wait.pump();
            // The pump may have taken the program's end.
            ended = process->state() == QProcess::NotRunning;
        }
        if (ended) {
            result.status = TProgram_Result::Finished;
            result.crashed = process->exitStatus() == QProcess::CrashExit;
            result.exit_code = result.crashed ? -1 : process->exitCode();
            delete process;
            return result;
        }
        // The limit is checked only after a poll and the pump, so a return can come up to poll_ms
        // plus the pump's time late. A limit of 0 returns after the first poll.
        if (timer.elapsed() >= limit_ms) {
            result.status = TProgram_Result::Still_Running;
            // The finished signal needs the event loop to arrive, so deletion happens only while
            // events are processed later.
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
            return result;
        }
    }
}

bool Shell_Run_No_Wait(const QString &program, const QStringList &arguments, bool hidden)
{
    Q_UNUSED(hidden);
    // The detached program is not tracked, and hidden has no effect.
    return QProcess::startDetached(program, arguments);
}

TProgram_Run::~TProgram_Run()
{
    if (!process_)
        return;
    if (Running()) {
        // Left to run; the object goes when the program ends.
        QObject::connect(process_, &QProcess::finished, process_, &QObject::deleteLater);
        return;
    }
    delete process_;
}

bool TProgram_Run::Start(const QString &program, const QStringList &arguments, const QString &working_dir)
{
    // An object starts at most one program; a second call fails and keeps the first.
    if (process_) {
        error_ = QStringLiteral("already started");
        return false;
    }
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    if (!working_dir.isEmpty())
        process->setWorkingDirectory(working_dir);
    process->start(program, arguments, QIODevice::ReadOnly);
    if (!process->waitForStarted(-1)) {
        error_ = process->errorString();
        delete process;
        return false;
    }
    process_ = process;
    return true;
}

bool TProgram_Run::Running() const
{
    if (!process_ || process_->state() == QProcess::NotRunning)
        return false;
    // A zero wait lets the object notice that the program ended even when no events have been
    // processed.
    return !process_->waitForFinished(0);
}

QStringList Get_COM_Port_List(const QString &dev_dir, const QString &sys_tty_dir)
{
    static const QRegularExpression name_re(
        QStringLiteral("^(ttyS|ttyUSB|ttyACM|ttyAMA|ttymxc|ttyO|ttySAC|ttyXRUSB|rfcomm)([0-9]+)$"));
    struct Port {
        QString prefix;
        int number;
        QString name;
    };
    QVector<Port> ports;
    const QDir dir(dev_dir);
    // QDir::System is needed because device nodes are not regular files.
    const QStringList names = dir.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        const QRegularExpressionMatch m = name_re.match(name);
        if (!m.hasMatch())
            continue;
        const QString prefix = m.captured(1);
        if (prefix == QLatin1String("ttyS")) {
            // Every possible 8250 port has a node; only those with a UART
            // behind them have a type other than 0 (unknown).
            QFile type(QDir(sys_tty_dir).filePath(name + QStringLiteral("/type")));
            if (!type.open(QIODevice::ReadOnly))
                continue;
            bool ok = false;
            const int t = QString::fromLatin1(type.readAll()).trimmed().toInt(&ok);
            if (!ok || t == 0)
                continue;
        }
        ports.push_back({prefix, m.captured(2).toInt(), name});
    }
    // Sorts by prefix, then by the number as an integer, so ttyS2 comes before ttyS10, unlike the
    // name order entryList gives.
    std::sort(ports.begin(), ports.end(), [](const Port &a, const Port &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return a.number < b.number;
    });
    QStringList out;
    for (const Port &p : ports)
        out << dir.filePath(p.name);
    return out;
}
