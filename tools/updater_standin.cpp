// Stand-in for the external updater, used by the tests. It reads the job
// file named by UPDATER_STANDIN_JOB (else its first argument, else
// Ethernet_Update.xml in the current folder), checks that every bank file the
// job names exists, and writes what it read to the file named by
// UPDATER_STANDIN_OUT:
//   args=<its arguments joined by blanks>
//   ip=<IP_Address_Dev>
//   protection=<Protection>
//   op=<section>|<Ope_FileName>|<Ope_Start_Address>|<Ope_Bank_Type>|<ok or missing>
// It exits with UPDATER_STANDIN_EXIT (default 0), 2 when a bank file is
// missing, 3 when the job cannot be read; after sleeping
// UPDATER_STANDIN_SLEEP_MS milliseconds, or, with UPDATER_STANDIN_GATE naming
// a file, until that file exists (at most UPDATER_STANDIN_SLEEP_MS; it then
// removes the file). With
// UPDATER_STANDIN_CRASH set it ends by a crash (abort) instead.
#include "end_with_test.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdlib>

int main(int argc, char *argv[])
{
    End_With_Test();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString job = qEnvironmentVariable("UPDATER_STANDIN_JOB");
    if (job.isEmpty())
        job = args.isEmpty() ? QStringLiteral("Ethernet_Update.xml") : args.first();

    QStringList lines;
    lines << QStringLiteral("args=") + args.join(QLatin1Char(' '));
    int rc = qEnvironmentVariableIntValue("UPDATER_STANDIN_EXIT");
    QFile f(job);
    QDomDocument doc;
    if (!f.open(QIODevice::ReadOnly) || !doc.setContent(&f)) {
        lines << QStringLiteral("job=unreadable");
        rc = 3;
    } else {
        const QDomElement root = doc.documentElement();
        lines << QStringLiteral("root=") + root.tagName();
        lines << QStringLiteral("ip=") + root.firstChildElement(QStringLiteral("IP_Address_Dev")).text();
        lines << QStringLiteral("protection=")
                         + root.firstChildElement(QStringLiteral("Protections"))
                                   .firstChildElement(QStringLiteral("Protection"))
                                   .text();
        auto list = [&](const QString &section, const QDomElement &parent) {
            const QDomElement ops = parent.firstChildElement(QStringLiteral("Operations"));
            for (QDomElement o = ops.firstChildElement(QStringLiteral("Operation")); !o.isNull();
                 o = o.nextSiblingElement(QStringLiteral("Operation"))) {
                const QString file = o.firstChildElement(QStringLiteral("Ope_FileName")).text();
                const QString bank_type = o.firstChildElement(QStringLiteral("Ope_Bank_Type")).text();
                QString state = QStringLiteral("-");
                if (bank_type == QLatin1String("2")) {
                    state = QFileInfo(file).isFile() ? QStringLiteral("ok") : QStringLiteral("missing");
                    if (state == QLatin1String("missing"))
                        rc = 2;
                }
                lines << QStringLiteral("op=%1|%2|%3|%4|%5")
                                 .arg(section, file, o.firstChildElement(QStringLiteral("Ope_Start_Address")).text(),
                                      bank_type, state);
            }
        };
        list(QStringLiteral("main"), root);
        for (const char *tag : {"ESP32", "STM32", "IMXRT"}) {
            const QDomElement s = root.firstChildElement(QLatin1String(tag));
            if (!s.isNull())
                list(QLatin1String(tag), s);
        }
    }
    const QString out = qEnvironmentVariable("UPDATER_STANDIN_OUT");
    if (!out.isEmpty()) {
        QFile o(out);
        if (o.open(QIODevice::WriteOnly | QIODevice::Truncate))
            o.write(lines.join(QLatin1Char('\n')).toUtf8() + "\n");
    }
    const int sleep_ms = qEnvironmentVariableIntValue("UPDATER_STANDIN_SLEEP_MS");
    const QString gate = qEnvironmentVariable("UPDATER_STANDIN_GATE");
    QElapsedTimer slept;
    slept.start();
    if (gate.isEmpty() && sleep_ms > 0)
        QThread::msleep(sleep_ms);
    while (!gate.isEmpty() && !QFile::exists(gate) && slept.elapsed() < sleep_ms)
        QThread::msleep(5);
    if (!gate.isEmpty())
        QFile::remove(gate); // gone past it: the test sees that
    if (qEnvironmentVariableIsSet("UPDATER_STANDIN_CRASH"))
        std::abort();
    return rc;
}
