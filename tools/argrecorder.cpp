// Stand-in external program for tests: writes its arguments, one per line,
// to the file named by the environment variable ARGRECORDER_OUT, then sleeps
// ARGRECORDER_SLEEP_MS milliseconds and exits with ARGRECORDER_EXIT.
#include <QCoreApplication>
#include <QFile>
#include <QThread>

int main(int argc, char *argv[])
{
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
    if (sleep_ms > 0)
        QThread::msleep(sleep_ms);
    return qEnvironmentVariableIntValue("ARGRECORDER_EXIT");
}
