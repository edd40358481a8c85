// Decode timing of the IODD reader against a bare QXmlStreamReader pass.
//
// For every IODD of the corpus (devices/ and consortium-examples-V114/) it
// times, in the same run: a bare QXmlStreamReader pass over the file's bytes
// that builds nothing, a simple (catalog) decode and a full decode with the
// standard definitions. Each figure is the best of several rounds; the file is
// read from disk in each of the three, as a decode does.
//
// Usage: iodd_decode_bench [corpus-iodd-folder] [rounds]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>

#include "iolink/iodd_reader.h"

namespace {

qint64 Bare_Pass(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = f.readAll();
    QXmlStreamReader r(bytes);
    qint64 tokens = 0;
    while (!r.atEnd()) {
        r.readNext();
        ++tokens;
    }
    return tokens;
}

bool Decode(const QString &path, const QString &sd, bool simple)
{
    TIODD i;
    i.Set_StandardDef_Path(sd);
    try {
        return i.Decode_IODD(path, simple, false);
    } catch (const EIODDError &) {
        return false;
    }
}

template <class F> qint64 Best_Ns(int rounds, F &&f)
{
    qint64 best = -1;
    for (int k = 0; k < rounds; ++k) {
        QElapsedTimer t;
        t.start();
        f();
        const qint64 ns = t.nsecsElapsed();
        if (best < 0 || ns < best)
            best = ns;
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString root = args.size() > 1 ? args.at(1) : QStringLiteral(CORPUS_DIR "/iodd");
    const int rounds = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 15;
    QTextStream out(stdout);

    if (!QDir(root).exists()) {
        out << "corpus folder " << root << " is absent\n";
        return 0;
    }
    // One folder holding both standard-definitions files, as the program folder does.
    QTemporaryDir sdDir;
    QFile::link(root + "/standard/1.1/IODD-StandardDefinitions1.1.xml", sdDir.filePath("IODD-StandardDefinitions1.1.xml"));
    QFile::link(root + "/standard/1.0.1/IODD-StandardDefinitions1.0.1.xml", sdDir.filePath("IODD-StandardDefinitions1.0.1.xml"));
    const QString sd = sdDir.path() + QLatin1Char('/');

    QStringList files;
    for (const QString &sub : {QStringLiteral("devices"), QStringLiteral("consortium-examples-V114")}) {
        QDir d(root + QLatin1Char('/') + sub);
        for (const QString &n : d.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            QFile f(d.filePath(n));
            if (f.open(QIODevice::ReadOnly) && f.read(4096).contains("<IODevice"))
                files << d.filePath(n);
        }
    }

    qint64 totBare = 0, totSimple = 0, totFull = 0;
    out << QStringLiteral("%1 %2 %3 %4  %5\n").arg("bare us", 9).arg("simple us", 10).arg("full us", 9).arg("bytes", 8).arg("file");
    for (const QString &f : files) {
        Decode(f, sd, false);   // warm the file cache and the standard definitions
        const qint64 bare = Best_Ns(rounds, [&] { Bare_Pass(f); });
        const qint64 simple = Best_Ns(rounds, [&] { Decode(f, sd, true); });
        const qint64 full = Best_Ns(rounds, [&] { Decode(f, sd, false); });
        totBare += bare;
        totSimple += simple;
        totFull += full;
        out << QStringLiteral("%1 %2 %3 %4  %5\n")
                   .arg(bare / 1000.0, 9, 'f', 1)
                   .arg(simple / 1000.0, 10, 'f', 1)
                   .arg(full / 1000.0, 9, 'f', 1)
                   .arg(QFileInfo(f).size(), 8)
                   .arg(QFileInfo(f).fileName());
    }
    out << QStringLiteral("files %1, best of %2 rounds\n").arg(files.size()).arg(rounds);
    out << QStringLiteral("total: bare %1 ms, simple %2 ms, full %3 ms\n")
               .arg(totBare / 1e6, 0, 'f', 3)
               .arg(totSimple / 1e6, 0, 'f', 3)
               .arg(totFull / 1e6, 0, 'f', 3);
    if (totBare > 0)
        out << QStringLiteral("ratio full/bare %1, simple/bare %2\n")
                   .arg(double(totFull) / totBare, 0, 'f', 2)
                   .arg(double(totSimple) / totBare, 0, 'f', 2);
    return 0;
}
