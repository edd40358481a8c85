// IODD decode against a bare QXmlStreamReader pass over the same files.
//
// The files: every IODD of the corpus (devices/ and consortium-examples-V114/,
// those whose root is IODevice). Each round times, in processor time, one
// after the other on one thread:
//  A  the bare pass: each file read from disk and run through a
//     QXmlStreamReader that builds nothing (the reference);
//  B  the simple decode of each file, as the catalog's caller makes it: a
//     TIODD made, Decode_IODD(file, true, false), the TIODD destroyed;
//  C  the full decode of each file the same way, with the standard
//     definitions; their cache is emptied at the round's start, so their
//     parse is paid once per round, as a session of the program pays it at
//     its first decode;
//  D  as C with the cache emptied before each file: every decode the first
//     of its session (the parse paid 52 times; no goal).
// The figures are the medians of the per-round ratios B/A, C/A and D/A,
// with their spread over the rounds and the goal each is held to.
//
// Usage: iodd_decode_bench [corpus-iodd-folder] [rounds]
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>
#include <algorithm>

#include "iolink/iodd_reader.h"
#include "ratio_rounds.h"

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString root = args.size() > 1 ? args.at(1) : QStringLiteral(CORPUS_DIR "/iodd");
    const int rounds = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 21;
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
    qint64 bytes = 0;
    for (const QString &sub : {QStringLiteral("devices"), QStringLiteral("consortium-examples-V114")}) {
        QDir d(root + QLatin1Char('/') + sub);
        for (const QString &n : d.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            QFile f(d.filePath(n));
            if (f.open(QIODevice::ReadOnly) && f.read(4096).contains("<IODevice")) {
                files << d.filePath(n);
                bytes += f.size();
            }
        }
    }

    int decoded = 0;
    auto bare = [&] {
        for (const QString &f : files)
            Bare_Pass(f);
    };
    auto simple = [&] {
        for (const QString &f : files)
            Decode(f, sd, true);
    };
    auto full = [&] {
        TIODD::Clear_StandardDef_Cache();
        decoded = 0;
        for (const QString &f : files)
            decoded += Decode(f, sd, false) ? 1 : 0;
    };
    auto cold = [&] {
        for (const QString &f : files) {
            TIODD::Clear_StandardDef_Cache();
            Decode(f, sd, false);
        }
    };
    // One round unmeasured: the file cache and the allocator warm.
    bare();
    simple();
    full();

    std::vector<double> reference;
    Ratio_Rounds simpleRatio, fullRatio, coldRatio;
    for (int r = 0; r < rounds; ++r) {
        const double a = Cpu_Ms(bare);
        reference.push_back(a);
        simpleRatio.Add(Cpu_Ms(simple), a);
        fullRatio.Add(Cpu_Ms(full), a);
        coldRatio.Add(Cpu_Ms(cold), a);
    }

    out << QStringLiteral("%1 IODD files, %2 bytes, %3 decoded in full; %4 rounds, processor time, medians\n")
                    .arg(files.size())
                    .arg(bytes)
                    .arg(decoded)
                    .arg(rounds);
    out << QStringLiteral("%1 %2 ms\n")
                    .arg("A bare QXmlStreamReader pass", -44)
                    .arg(Ratio_Rounds::Median(reference), 8, 'f', 1);
    simpleRatio.Print(out, QStringLiteral("B simple decode (identity, texts) / A"), 0.7);
    fullRatio.Print(out, QStringLiteral("C full decode, definitions once / A"), 1.3);
    coldRatio.Print(out, QStringLiteral("D full decode, definitions each file / A"), 0);
    return decoded == files.size() ? 0 : 1;
}
