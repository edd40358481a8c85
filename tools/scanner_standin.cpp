// Stand-in for the external OPC UA scanner, used by the tests. It is started
// with the server address, the least and the most number of variables to
// find, and writes search.txt in its current folder, one node per line:
//   Name: <name> Type: <type> Value: <node id>
//
// Environment:
//   SCANNER_STANDIN_OUT       file that receives what it was given:
//                               argc=<number of arguments>
//                               arg=<argument>      (one line each)
//                               stale=<yes|no>      (search.txt was there at the start)
//   SCANNER_STANDIN_MODE      copy (default): search.txt gets the bytes of
//                               SCANNER_STANDIN_INPUT, or four sample nodes
//                               without it;
//                             none: no search.txt;
//                             empty: an empty search.txt;
//                             slow: the copy written line by line, with
//                               SCANNER_STANDIN_PAUSE_MS between the lines;
//                             many: the most number asked for plus five nodes;
//                             linger: the copy, then it keeps running for
//                               SCANNER_STANDIN_LINGER_MS before it ends.
//                             Except in slow mode search.txt appears whole
//                             (written beside it, then renamed), so that no
//                             check sees it half written, however busy the
//                             machine.
//   SCANNER_STANDIN_DELAY_MS  sleep before writing anything to search.txt.
//   SCANNER_STANDIN_GATE      a file: the delay and the linger last until it
//                             exists (at most their milliseconds), and it is
//                             removed then, so that a test decides when the
//                             scanner goes on and sees that it did.
#include "end_with_test.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdio>

namespace {

QByteArray Sample()
{
    return "Name: Temperature Type: Float Value: ns=2;i=1001\n"
           "Name: Label Type: String Value: ns=3;s=Line.Label\n"
           "Name: Batch Type: Int32 Value: g=09087e75-8e5e-499b-954f-f2a9603db28a\n"
           "Name: Raw Type: ByteString Value: ns=1;b=QUJD\n";
}

// Sleeps the milliseconds the variable `name` gives; a gated sleep ends as
// soon as the file SCANNER_STANDIN_GATE names exists (and removes it), when
// it names one.
void Sleep_Env(const char *name, bool gated = false)
{
    const int ms = qEnvironmentVariableIntValue(name);
    const QString gate = gated ? qEnvironmentVariable("SCANNER_STANDIN_GATE") : QString();
    QElapsedTimer slept;
    slept.start();
    if (gate.isEmpty() && ms > 0)
        QThread::msleep(ulong(ms));
    while (!gate.isEmpty() && !QFile::exists(gate) && slept.elapsed() < ms)
        QThread::msleep(5);
    if (!gate.isEmpty())
        QFile::remove(gate); // gone past it: the test sees that
}

} // namespace

int main(int argc, char *argv[])
{
    End_With_Test();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString result = QStringLiteral("search.txt");
    const bool stale = QFile::exists(result);

    const QString out = qEnvironmentVariable("SCANNER_STANDIN_OUT");
    if (!out.isEmpty()) {
        QFile o(out);
        if (o.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            o.write("argc=" + QByteArray::number(args.size()) + "\n");
            for (const QString &a : args)
                o.write("arg=" + a.toUtf8() + "\n");
            o.write(stale ? "stale=yes\n" : "stale=no\n");
        }
    }

    const QString mode = qEnvironmentVariable("SCANNER_STANDIN_MODE", QStringLiteral("copy"));
    QByteArray content = Sample();
    const QString input = qEnvironmentVariable("SCANNER_STANDIN_INPUT");
    if (!input.isEmpty()) {
        QFile in(input);
        content = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    if (mode == QLatin1String("many")) {
        const int count = (args.size() > 2 ? args.at(2).toInt() : 0) + 5;
        content.clear();
        for (int i = 1; i <= count; ++i)
            content += "Name: V" + QByteArray::number(i) + " Type: Int16 Value: ns=1;i=" + QByteArray::number(i) + "\n";
    }

    Sleep_Env("SCANNER_STANDIN_DELAY_MS", true);
    if (mode == QLatin1String("none"))
        return 0;
    if (mode != QLatin1String("slow")) {
        const QString part = result + QStringLiteral(".part");
        QFile f(part);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 3;
        if (mode != QLatin1String("empty") && f.write(content) != content.size())
            return 3;
        f.close();
        if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(result).constData()) != 0)
            return 3;
        if (mode == QLatin1String("linger"))
            Sleep_Env("SCANNER_STANDIN_LINGER_MS", true);
        return 0;
    }
    QFile f(result);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 3;
    const QList<QByteArray> lines = content.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            Sleep_Env("SCANNER_STANDIN_PAUSE_MS");
        f.write(lines.at(i) + (i + 1 < lines.size() ? "\n" : ""));
        f.flush();
    }
    return 0;
}
