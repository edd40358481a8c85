// Stand-in external program for tests: writes its arguments, one per line,
// to the file named by the environment variable ARGRECORDER_OUT, then sleeps
// ARGRECORDER_SLEEP_MS milliseconds and exits with ARGRECORDER_EXIT. With
// ARGRECORDER_GATE naming a file it sleeps until that file exists instead (at
// most ARGRECORDER_SLEEP_MS) and removes it: a test then decides when the
// program ends, and no check of it depends on how fast a busy machine runs the
// program.
#include "end_with_test.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

int main(int argc, char *argv[])
{
    End_With_Test();
    QCoreApplication app(argc, argv);
    const QByteArray out = qgetenv("ARGRECORDER_OUT");
    if (!out.isEmpty()) {
        QFile f(QString::fromLocal8Bit(out));
        if (f.open(QIODevice::WriteOnly)) {
            const QStringList args = app.arguments().mid(1);
            for (const QString &a : args)
                f.write(a.toUtf8() + "\n");
        }
    }
    const int sleep_ms = qEnvironmentVariableIntValue("ARGRECORDER_SLEEP_MS");
    const QString gate = qEnvironmentVariable("ARGRECORDER_GATE");
    QElapsedTimer slept;
    slept.start();
    if (gate.isEmpty() && sleep_ms > 0)
        QThread::msleep(sleep_ms);
    while (!gate.isEmpty() && !QFile::exists(gate) && slept.elapsed() < sleep_ms)
        QThread::msleep(5);
    if (!gate.isEmpty())
        QFile::remove(gate); // gone past it: the test sees that
    return qEnvironmentVariableIntValue("ARGRECORDER_EXIT");
}
