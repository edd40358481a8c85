// The IO-Link channel editor's opening and the IO-Link section's building,
// each against decoding the same IODDs.
//
// A configuration of edition 16 with eight ports, each assigned a real IODD
// of the corpus (the first eight of devices/ by name that decode with
// process data), saved by the editor's own state. Measured from the caller's
// side, as the user meets it:
//  - opening: the editor dialog shown until its first frame is drawn (the
//    model from ParGen.xml, IOLink_SetAccess.xml restored with its eight
//    IODD copies decoded, the placement, the port rows and the panels of
//    port 1), once on an editor opened before and once on a new one whose
//    widgets are not yet built (a user's first opening);
//  - the section: the image builder's steps for the IO-Link section
//    (clear, read, encode);
//  - the reference: the full decoding of the same eight copies alone.
// The four alternate within every round (their order turns from round to
// round), and each round gives the ratio of each to that round's decoding;
// the figures are the medians of those ratios. Times are processor time of
// the whole process (all its threads), so that other programs on the
// machine weigh little; wall times are shown beside them.
// Goal: opening at most 1.5 times the decoding. The section has no bound of
// its own: it stays at its earlier figure.
//
// Usage: iolink_editor_bench [corpus-iodd-folder] [rounds]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWindow>
#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "common/product_tables.h"
#include "common/ucomon.h"
#include "iolink/exchange_positions.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "iolink/iodd_reader.h"
#include "iolink/iolink_editor_state.h"
#include "iolink/iolink_image.h"
#include "iolink/port_lists.h"

namespace {

struct TTimes {
    double cpu_ns = 0;
    double wall_ns = 0;
};

qint64 Cpu_Ns()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

TTimes Time(const std::function<void()> &f)
{
    QElapsedTimer wall;
    const qint64 cpu = Cpu_Ns();
    wall.start();
    f();
    return {double(Cpu_Ns() - cpu), double(wall.nsecsElapsed())};
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::unique_ptr<TIODD> Decode(const QString &path)
{
    auto iodd = std::make_unique<TIODD>();
    iodd->Set_StandardDef_Path(IOLink_StaDef_Path);
    try {
        if (!iodd->Decode_IODD(path, false, false))
            return nullptr;
    } catch (const EIODDError &) {
        return nullptr;
    }
    return iodd;
}

// The dialog shown as the main window shows it, until its first frame is
// drawn; hidden again outside the timing.
void Open(TFIO_Link_Set_Access &editor)
{
    editor.show();
    for (int k = 0; k < 100 && !(editor.windowHandle() && editor.windowHandle()->isExposed()); ++k)
        QApplication::processEvents();
    QApplication::processEvents(); // the frame
}

void Close(TFIO_Link_Set_Access &editor)
{
    editor.hide();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString root = args.size() > 1 ? args.at(1) : QStringLiteral(CORPUS_DIR "/iodd");
    const int rounds = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 15;
    QTextStream out(stdout);
    if (!QDir(root).exists()) {
        out << "corpus folder " << root << " is absent\n";
        return 0;
    }

    // The program's folders and a configuration "P" with its IODD folder.
    QTemporaryDir dir;
    Exe_Path = dir.path();
    QDir(dir.path()).mkpath(QStringLiteral("sd"));
    QDir(dir.path()).mkpath(QStringLiteral("P/IODD"));
    IOLink_StaDef_Path = dir.filePath(QStringLiteral("sd")) + QLatin1Char('/');
    QFile::link(root + "/standard/1.1/IODD-StandardDefinitions1.1.xml",
                IOLink_StaDef_Path + "IODD-StandardDefinitions1.1.xml");
    QFile::link(root + "/standard/1.0.1/IODD-StandardDefinitions1.0.1.xml",
                IOLink_StaDef_Path + "IODD-StandardDefinitions1.0.1.xml");
    Project_Path = dir.filePath(QStringLiteral("P"));
    ParGen_File = Project_Path + QStringLiteral("/ParGen.xml");
    IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
    {
        QFile f(ParGen_File);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write("<Par_Gen/>");
    }
    Device_Type = Edition::PROFINET;

    // Eight ports, each with its own IODD copy, as the editor would save them.
    TIOLink_Editor_State state;
    state.Create_Ports(TConverterModel(), Device_Type);
    QStringList copies;
    QDir devices(root + QStringLiteral("/devices"));
    for (const QString &n : devices.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        if (copies.size() == state.Channels.size())
            break;
        std::unique_ptr<TIODD> iodd = Decode(devices.filePath(n));
        if (!iodd)
            continue;
        const int k = int(copies.size());
        TChannel_IOLink &port = state.Channels[k];
        int in = 0, out_byte = 0;
        Find_First_Address_Data_Free(state.Channels, k, in, out_byte);
        IOLink_Build_Port_Lists(port, *iodd, in, out_byte);
        if (!port.ProcDataIn_List || port.ProcDataIn_List->isEmpty()) {
            port.Var_List.clear();
            port.ProcessData_Erase();
            port.Event_List.clear();
            continue;
        }
        port.IODD_File = n;
        port.Pin4Mode = QStringLiteral("IO-Link");
        port.VendorID = iodd->ProfileBody.DeviceIdentity.VendorId;
        port.DeviceID = iodd->ProfileBody.DeviceIdentity.DeviceId;
        const QString copy = Project_Path + QStringLiteral("/IODD/") + n;
        QFile::copy(devices.filePath(n), copy);
        copies << copy;
        state.IODD_List[size_t(k)] = std::move(iodd);
    }
    if (copies.size() < state.Channels.size()) {
        out << "fewer than " << state.Channels.size() << " corpus IODDs with process data decode\n";
        return 0;
    }
    Calc_Auto_Position(state.Channels, Device_Type, 0);
    state.Add_Name_to_Configuration();
    QString why;
    if (!state.Save_Configuration(IOLink_SetAccess_File, &why)) {
        out << "cannot save the configuration: " << why << "\n";
        return 1;
    }

    // The editor the warm openings use, opened once (the file cache, the
    // standard definitions and the widgets are then as a second opening
    // finds them).
    TFIO_Link_Set_Access editor;
    Open(editor);
    Close(editor);
    if (!editor.State.IODD(0) || editor.State.Channels.size() != copies.size()) {
        out << "the editor did not restore the configuration\n";
        return 1;
    }
    QByteArray bank;
    auto section = [&] {
        TIOLink_Section s;
        s.Clear();
        s.Read();
        s.Set_Base(0x80000);
        bank.clear();
        s.Save(0, bank, 0x3FFFF);
    };
    section();
    if (bank.size() <= int(IOLink_Port_Header_Size) * 8) {
        out << "the section holds no lists\n";
        return 1;
    }

    // Each measure: what goes before it, what is timed, what follows it.
    enum { Decoding, Opening, First_Opening, Section, Count };
    struct TStep {
        std::function<void()> before, timed, after;
    };
    std::unique_ptr<TFIO_Link_Set_Access> fresh; // the first opening's editor
    const TStep steps[Count] = {
            {{},
             [&] {
                 for (const QString &c : copies)
                     Decode(c);
             },
             {}},
            {{}, [&] { Open(editor); }, [&] { Close(editor); }},
            {[&] { fresh = std::make_unique<TFIO_Link_Set_Access>(); }, [&] { Open(*fresh); },
             [&] {
                 Close(*fresh);
                 fresh.reset();
             }},
            {{}, section, {}},
    };
    std::vector<double> cpu[Count], wall[Count], ratio[Count];
    for (int r = 0; r < rounds; ++r) {
        TTimes t[Count];
        for (int step = 0; step < Count; ++step) {
            const int k = (step + r) % Count;
            if (steps[k].before)
                steps[k].before();
            t[k] = Time(steps[k].timed);
            if (steps[k].after)
                steps[k].after();
        }
        for (int k = 0; k < Count; ++k) {
            cpu[k].push_back(t[k].cpu_ns);
            wall[k].push_back(t[k].wall_ns);
            ratio[k].push_back(t[k].cpu_ns / t[Decoding].cpu_ns);
        }
    }

    qint64 bytes = 0;
    for (const QString &c : copies) {
        out << QStringLiteral("%1  %2\n").arg(QFileInfo(c).size(), 9).arg(QFileInfo(c).fileName());
        bytes += QFileInfo(c).size();
    }
    out << QStringLiteral("%1 IODDs, %2 bytes; %3 (%4 bytes); %5 rounds, medians\n")
                    .arg(copies.size())
                    .arg(bytes)
                    .arg(QFileInfo(IOLink_SetAccess_File).fileName())
                    .arg(QFileInfo(IOLink_SetAccess_File).size())
                    .arg(rounds);
    const char *names[Count] = {"decoding the eight IODDs", "opening the editor", "first opening (widgets built)",
                                "building the IO-Link section"};
    out << QStringLiteral("%1 %2 %3\n")
                    .arg(QString(), -32)
                    .arg(QStringLiteral("processor ms"), 13)
                    .arg(QStringLiteral("wall ms"), 9);
    for (int k = 0; k < Count; ++k)
        out << QStringLiteral("%1 %2 %3\n")
                        .arg(QString::fromLatin1(names[k]), -32)
                        .arg(Median(cpu[k]) / 1e6, 13, 'f', 3)
                        .arg(Median(wall[k]) / 1e6, 9, 'f', 3);
    out << QStringLiteral("ratio opening / decoding:        %1 (goal at most 1.50)\n")
                    .arg(Median(ratio[Opening]), 0, 'f', 2);
    out << QStringLiteral("ratio first opening / decoding:  %1 (goal at most 1.50)\n")
                    .arg(Median(ratio[First_Opening]), 0, 'f', 2);
    out << QStringLiteral("ratio section / decoding:        %1 (no bound: not above its earlier figure)\n")
                    .arg(Median(ratio[Section]), 0, 'f', 2);
    return 0;
}
