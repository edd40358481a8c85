// Listing time of the IODD catalog against `xmllint --noout` over the same
// files.
//
// Builds a catalog folder of N files (default 1000) by copying the corpus
// descriptions (devices/ and consortium-examples-V114/, every .xml) round
// robin, then, for several rounds, one after the other:
//  A  xmllint --noout with all the files as arguments (one process, one
//     thread: the reference), its processor time taken from the finished
//     process;
//  B  Read_Catalog on one thread, as the catalog dialog's caller makes it
//     (names, order, every file read and checked), in processor time;
//  C  Read_Catalog on as many threads as the machine has cores, in
//     processor time of all its threads (the figure per core) and in
//     elapsed time.
// The figures are the medians of the per-round ratios B/A and C/A, with
// their spread and goal. It checks that the listing lists exactly the files
// the reader's simple decode accepts, with the same texts.
//
// Usage: iodd_catalog_bench [files] [rounds] [corpus-iodd-folder]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

#include "iolink/iodd_catalog.h"
#include "iolink/iodd_reader.h"
#include "ratio_rounds.h"

namespace {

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

// Runs `program args`, output discarded; the processor time of the process
// in milliseconds, negative when it could not run or failed.
double Child_Cpu_Ms(const QString &program, const QStringList &args)
{
    std::vector<QByteArray> store;
    store.push_back(QFile::encodeName(program));
    for (const QString &a : args)
        store.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &s : store)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return Rusage_Cpu_Ms(usage);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 1000;
    const int rounds = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 11;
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
    if (xmllint.isEmpty()) {
        out << "xmllint not found (libxml2-utils)\n";
        return 0;
    }

    QTemporaryDir catalog;
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString src = sources.at(i % sources.size());
        const QString dst = catalog.filePath(
                QStringLiteral("%1_%2").arg(i, 4, 10, QLatin1Char('0')).arg(QFileInfo(src).fileName()));
        QFile::copy(src, dst);
        files << dst;
    }
    const QStringList lintArgs = QStringList{QStringLiteral("--noout")} + files;

    // Warm the file cache, check the listing once.
    const QVector<TIODD_Catalog_Entry> listing = Read_Catalog(catalog.path());
    const QVector<TIODD_Catalog_Entry> reader = Reader_Listing(catalog.path());
    bool same = listing.size() == reader.size();
    for (int i = 0; same && i < listing.size(); ++i)
        same = listing[i].FileName == reader[i].FileName && listing[i].Vendor == reader[i].Vendor
               && listing[i].Device == reader[i].Device;
    if (Child_Cpu_Ms(xmllint, lintArgs) < 0) {
        out << "xmllint --noout failed over the catalog files\n";
        return 1;
    }

    const int threads = QThread::idealThreadCount();
    std::vector<double> reference, elapsed;
    Ratio_Rounds single, parallel;
    for (int r = 0; r < rounds; ++r) {
        const double a = Child_Cpu_Ms(xmllint, lintArgs);
        reference.push_back(a);
        single.Add(Cpu_Ms([&] { Read_Catalog(catalog.path(), 1); }), a);
        QElapsedTimer t;
        t.start();
        parallel.Add(Cpu_Ms([&] { Read_Catalog(catalog.path(), threads); }), a);
        elapsed.push_back(t.nsecsElapsed() / 1e6);
    }

    out << QStringLiteral("%1 files (%2 corpus descriptions copied round robin), %3 listed, %4 rounds, "
                          "processor time, medians\n")
                    .arg(count)
                    .arg(sources.size())
                    .arg(listing.size())
                    .arg(rounds);
    out << QStringLiteral("listing equals the reader's simple decode: %1\n").arg(same ? "yes" : "NO");
    out << QStringLiteral("%1 %2 ms\n").arg("A xmllint --noout", -44).arg(Ratio_Rounds::Median(reference), 8, 'f', 1);
    single.Print(out, QStringLiteral("B Read_Catalog, one thread / A"), 1.0);
    parallel.Print(out, QStringLiteral("C Read_Catalog, %1 threads, per core / A").arg(threads), 1.0);
    out << QStringLiteral("%1 %2 ms elapsed\n")
                    .arg("  C on the clock", -44)
                    .arg(Ratio_Rounds::Median(elapsed), 8, 'f', 1);
    return same ? 0 : 1;
}
