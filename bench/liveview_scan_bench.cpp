// The live view's scan of eight ports against the simulated converter, with
// an IODD catalog of N files (default 1000) in which the file matching the
// devices comes last in the catalog's order. Every port carries that device,
// so the scan finds it eight times and decodes it (full decode with the role
// menus) for every channel, as the view does. The goal: at most 1 s.
//
// The catalog is made of the corpus descriptions (devices/ and
// consortium-examples-V114/) copied round robin; the last file is the
// largest corpus description with its identity changed to one no other file
// has. The standard definitions come from the corpus.
//
//   liveview_scan_bench [FILES] [ROUNDS] [SIMULATOR] [CORPUS-IODD-FOLDER]
//
// SIMULATOR defaults to ../tools/livedata_sim beside this program.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

#include "common/ucomon.h"
#include "livedata/live_channels.h"
#include "livedata/live_scan.h"

namespace {

// Written into the matching file and into each scenario line alike, so the identity the simulator
// announces is the one the rewritten file carries.
constexpr int Vendor = 65000;
constexpr int Device = 16000000;

// Upper middle of a sorted copy for an even count; ms is never empty since rounds is at least 1.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // At least two files, count − 1 copies plus the matching one; a ROUNDS below 1, or one that is
    // not a number, becomes 1.
    const int count = args.size() > 1 ? std::max(2, args.at(1).toInt()) : 1000;
    const int rounds = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 7;
    const QString sim_path =
            args.size() > 3 ? args.at(3)
                            : QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/livedata_sim");
    const QString root = args.size() > 4 ? args.at(4) : QStringLiteral(CORPUS_DIR "/iodd");
    QTextStream out(stdout);

    QStringList sources;
    for (const QString &sub : {QStringLiteral("devices"), QStringLiteral("consortium-examples-V114")}) {
        const QDir d(root + QLatin1Char('/') + sub);
        for (const QString &n : d.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
            sources << d.filePath(n);
    }
    // With no corpus descriptions the bench exits with status 0 after the message, not as a
    // failure.
    if (sources.isEmpty()) {
        out << "no corpus descriptions under " << root << "\n";
        return 0;
    }

    QTemporaryDir home;
    // These globals point the scan's catalog and standard definitions into the temporary folder;
    // IOLink_StaDef_Path ends in a slash because the link names below are appended to it directly.
    Exe_Path = home.path();
    IODD_Catalog_Path = home.filePath(QStringLiteral("IODD_Catalog"));
    IOLink_StaDef_Path = home.filePath(QStringLiteral("IOLink_StaDef")) + QLatin1Char('/');
    QDir().mkpath(IODD_Catalog_Path);
    QDir().mkpath(IOLink_StaDef_Path);
    QFile::link(root + QStringLiteral("/standard/1.1/IODD-StandardDefinitions1.1.xml"),
                IOLink_StaDef_Path + QStringLiteral("IODD-StandardDefinitions1.1.xml"));
    QFile::link(root + QStringLiteral("/standard/1.0.1/IODD-StandardDefinitions1.0.1.xml"),
                IOLink_StaDef_Path + QStringLiteral("IODD-StandardDefinitions1.0.1.xml"));

    qint64 bytes = 0;
    QString largest;
    for (const QString &s : sources)
        if (largest.isEmpty() || QFileInfo(s).size() > QFileInfo(largest).size())
            largest = s;
    // Round robin: with, say, 30 sources and 1000 files, copies 0..998 take sources[i % 30], so
    // the first nine sources appear 34 times and the rest 33. The four-digit index prefix, as in
    // 0007_name.xml, keeps repeated sources apart, and zzzz_match.xml sorts after every name that
    // starts with a digit.
    for (int i = 0; i < count - 1; ++i) {
        const QString src = sources.at(i % sources.size());
        QFile::copy(src, QDir(IODD_Catalog_Path)
                                 .filePath(QStringLiteral("%1_%2")
                                                   .arg(i, 4, 10, QLatin1Char('0'))
                                                   .arg(QFileInfo(src).fileName())));
        bytes += QFileInfo(src).size();
    }
    {
        QFile f(largest);
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        QString text = QString::fromUtf8(f.readAll());
        // Every vendorId and deviceId attribute in the text is rewritten, not only the first:
        // vendorId="888" becomes vendorId="65000". Static, so each pattern is compiled once.
        static const QRegularExpression vendor(QStringLiteral("vendorId=\"[^\"]*\""));
        static const QRegularExpression device(QStringLiteral("deviceId=\"[^\"]*\""));
        text.replace(vendor, QStringLiteral("vendorId=\"%1\"").arg(Vendor));
        text.replace(device, QStringLiteral("deviceId=\"%1\"").arg(Device));
        QFile o(QDir(IODD_Catalog_Path).filePath(QStringLiteral("zzzz_match.xml")));
        if (!o.open(QIODevice::WriteOnly))
            return 1;
        o.write(text.toUtf8());
        bytes += o.size();
    }

    // One line per port 1..8 with the same identity, e.g. "device 3 65000 16000000".
    QByteArray scenario;
    for (int p = 1; p <= 8; ++p)
        scenario += QStringLiteral("device %1 %2 %3\n").arg(p).arg(Vendor).arg(Device).toLatin1();
    const QString scen = home.filePath(QStringLiteral("scenario.txt"));
    {
        QFile f(scen);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(scenario);
    }
    QProcess sim;
    sim.start(sim_path, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--scenario"), scen,
                         QStringLiteral("--lifetime"), QStringLiteral("600")});
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) {
        out << "the simulator " << sim_path << " did not start\n";
        return 1;
    }
    const QByteArray line = sim.readLine().trimmed();
    if (!line.startsWith("PORT ")) {
        out << "the simulator announced no port\n";
        return 1;
    }
    // The digits after "PORT " go into the environment before the first round, so every scan in
    // this process sees the same port.
    qputenv("CONFIGURATOR_LIVEDATA_PORT", line.mid(5));
    qputenv("CONFIGURATOR_LIVEDATA_LISTEN_PORT", "0");

    out << "catalog: " << count << " files, " << bytes / 1024
        << " KiB; matching file last: " << QFileInfo(largest).fileName() << " (" << QFileInfo(largest).size() / 1024
        << " KiB)\n";
    std::vector<double> ms;
    bool all_found = true;
    for (int r = 0; r < rounds; ++r) {
        // New channels each round, so no description decoded in an earlier round is still in
        // place.
        TLive_Channels channels;
        channels.Set_Num_Channels(8);
        TLive_Scan_Hooks hooks;
        // Decodes each file the scan opens into the channel at that index and records the first
        // index that got a description, only while FirstIndex is still -1; the other hooks do
        // nothing or decline.
        hooks.Open_File = [&](const QString &file, int index, int &FirstIndex) {
            channels.Channel_List[size_t(index)] = Live_Decode_IODD(file);
            if (channels.Channel_List[size_t(index)] && FirstIndex == -1)
                FirstIndex = index;
        };
        hooks.Plain_Item = [](int) {};
        hooks.Ask = [](const QString &) { return false; };
        hooks.Open_From_Catalog = [](int, int &) { return false; };
        QElapsedTimer t;
        // Only Live_Scan is timed, with the decodes its Open_File calls make; building the catalog
        // and the channels is outside.
        t.start();
        const int first = Live_Scan(8, QStringLiteral("127.0.0.1"), IODD_Catalog_Path, hooks);
        ms.push_back(t.nsecsElapsed() / 1e6);
        // A round passes only if all eight channels hold a description with role menus and the
        // scan returned 0 as its first index; one failure keeps all_found false for the remaining
        // rounds.
        for (int c = 0; c < 8; ++c)
            all_found = all_found && channels.IODD(c) && channels.IODD(c)->MenuSRSet;
        all_found = all_found && first == 0;
        out << "round " << r + 1 << ": " << QString::number(ms.back(), 'f', 1) << " ms\n";
        out.flush();
    }
    // Best is the fastest round; the exit status depends only on all_found, not on the 1000 ms
    // goal.
    out << "scan of 8 ports: best " << QString::number(*std::min_element(ms.begin(), ms.end()), 'f', 1)
        << " ms, median " << QString::number(median(ms), 'f', 1) << " ms (goal: 1000 ms)\n";
    out << (all_found ? "every port got the matching description\n" : "NOT every port got the description\n");
    sim.kill();
    sim.waitForFinished(3000);
    return all_found ? 0 : 1;
}
