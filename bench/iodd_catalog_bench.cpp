// Listing time of the IODD catalog against `xmllint --noout` over the same
// files, timed in one run.
//
// Builds a catalog folder of N files (default 1000) by copying the corpus
// descriptions (devices/ and consortium-examples-V114/, every .xml) round
// robin, then times in turns, for several rounds:
//  - Read_Catalog, the catalog's listing (one-pass decode, several threads);
//  - the same listing on one thread;
//  - the reader's simple decode of every file one after the other (TIODD,
//    as the listing was made before);
//  - xmllint --noout with all the files as arguments.
// Prints the best and the median of each, and checks that the listing lists
// exactly the files the reader's simple decode accepts, with the same texts.
//
// Usage: iodd_catalog_bench [files] [rounds] [corpus-iodd-folder]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <functional>
#include <vector>

#include "iolink/iodd_catalog.h"
#include "iolink/iodd_reader.h"

namespace {

struct Figures {
    std::vector<double> ms;
    double best() const { return *std::min_element(ms.begin(), ms.end()); }
    double median() const
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
};

double Time_Ms(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

QVector<TIODD_Catalog_Entry> Reader_Listing(const QString &folder)
{
    QVector<TIODD_Catalog_Entry> rows;
    const QDir dir(folder);
    for (const QString &name : IODD_Catalog_File_Names(folder)) {
        TIODD iodd;
        try {
            if (!iodd.Decode_IODD(dir.filePath(name), true, false))
                continue;
        } catch (const EIODDError &) {
            continue;
        }
        const TDeviceIdentity &id = iodd.ProfileBody.DeviceIdentity;
        rows.append(TIODD_Catalog_Entry{iodd.GetDesc_ExtTextCol(false, id.VendorName),
                                        iodd.GetDesc_ExtTextCol(false, id.DeviceName), name});
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 1000;
    const int rounds = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 7;
    const QString root = args.size() > 3 ? args.at(3) : QStringLiteral(CORPUS_DIR "/iodd");
    QTextStream out(stdout);

    QStringList sources;
    for (const QString &sub : {QStringLiteral("devices"), QStringLiteral("consortium-examples-V114")}) {
        const QDir d(root + QLatin1Char('/') + sub);
        for (const QString &n : d.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
            sources << d.filePath(n);
    }
    if (sources.isEmpty()) {
        out << "no corpus descriptions under " << root << "\n";
        return 0;
    }
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));

    QTemporaryDir catalog;
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString src = sources.at(i % sources.size());
        const QString dst = catalog.filePath(
                QStringLiteral("%1_%2").arg(i, 4, 10, QLatin1Char('0')).arg(QFileInfo(src).fileName()));
        QFile::copy(src, dst);
        files << dst;
    }

    // Warm the file cache, check the listing once.
    const QVector<TIODD_Catalog_Entry> listing = Read_Catalog(catalog.path());
    const QVector<TIODD_Catalog_Entry> reader = Reader_Listing(catalog.path());
    bool same = listing.size() == reader.size();
    for (int i = 0; same && i < listing.size(); ++i)
        same = listing[i].FileName == reader[i].FileName && listing[i].Vendor == reader[i].Vendor
               && listing[i].Device == reader[i].Device;

    Figures parallel, single, sequential, lint;
    for (int r = 0; r < rounds; ++r) {
        parallel.ms.push_back(Time_Ms([&] { Read_Catalog(catalog.path()); }));
        single.ms.push_back(Time_Ms([&] { Read_Catalog(catalog.path(), 1); }));
        sequential.ms.push_back(Time_Ms([&] { Reader_Listing(catalog.path()); }));
        if (!xmllint.isEmpty())
            lint.ms.push_back(Time_Ms([&] {
                QProcess p;
                p.setProgram(xmllint);
                p.setArguments(QStringList{QStringLiteral("--noout")} + files);
                p.setStandardOutputFile(QProcess::nullDevice());
                p.setStandardErrorFile(QProcess::nullDevice());
                p.start();
                p.waitForFinished(-1);
            }));
    }

    out << QStringLiteral("%1 files (%2 corpus descriptions copied round robin), %3 listed, %4 rounds, %5 cores\n")
                    .arg(count)
                    .arg(sources.size())
                    .arg(listing.size())
                    .arg(rounds)
                    .arg(QThread::idealThreadCount());
    out << QStringLiteral("listing equals the reader's simple decode: %1\n").arg(same ? "yes" : "NO");
    auto line = [&](const char *what, const Figures &f) {
        out << QStringLiteral("%1  best %2 ms  median %3 ms\n")
                        .arg(QLatin1String(what), -34)
                        .arg(f.best(), 8, 'f', 1)
                        .arg(f.median(), 8, 'f', 1);
    };
    line("Read_Catalog (threads)", parallel);
    line("Read_Catalog (one thread)", single);
    line("reader simple decode, sequential", sequential);
    if (lint.ms.empty())
        out << "xmllint not found\n";
    else
        line("xmllint --noout", lint);
    return same ? 0 : 1;
}
