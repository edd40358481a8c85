// Opening time of the IO-Link channel editor against decoding its IODDs.
//
// A configuration of edition 16 with eight ports, each assigned a real IODD
// of the corpus (the first eight of devices/ by name that decode with
// process data), saved by the editor's own state. Timed, in the same run:
//  - opening: the editor's showing (FormShow: the model from ParGen.xml,
//    fresh ports, IOLink_SetAccess.xml restored with its eight IODD copies
//    decoded, the placement, the port rows and the panels of port 1 filled),
//    with the widgets already built;
//  - decoding: the full decoding of the same eight copies alone.
// Each figure is the best of several rounds. Goal: opening at most 1.5 times
// decoding. The output also splits the opening: the state restored alone
// (of which the saved file read into a tree) and the port rows and panels.
//
// Usage: iolink_editor_bench [corpus-iodd-folder] [rounds]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

#include "common/product_tables.h"
#include "common/ucomon.h"
#include "common/project_xml.h"
#include "iolink/exchange_positions.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "iolink/iodd_reader.h"
#include "iolink/iolink_editor_state.h"
#include "iolink/port_lists.h"

namespace {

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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString root = args.size() > 1 ? args.at(1) : QStringLiteral(CORPUS_DIR "/iodd");
    const int rounds = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 10;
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

    TFIO_Link_Set_Access editor;
    editor.Ensure_Built();
    editor.FormShow(); // warm the file cache and the standard definitions
    if (!editor.State.IODD(0) || editor.State.Channels.size() != copies.size()) {
        out << "the editor did not restore the configuration\n";
        return 1;
    }
    // The opening and the decoding alternate round by round, so a change of
    // the machine's load weighs on both alike.
    qint64 opening = -1;
    qint64 decoding = -1;
    for (int k = 0; k < rounds; ++k) {
        const qint64 o = Best_Ns(1, [&] { editor.FormShow(); });
        const qint64 d = Best_Ns(1, [&] {
            for (const QString &c : copies)
                Decode(c);
        });
        opening = opening < 0 ? o : std::min(opening, o);
        decoding = decoding < 0 ? d : std::min(decoding, d);
    }
    // Where the opening goes: the state restored alone, the panels of port 1.
    const qint64 restoring = Best_Ns(rounds, [&] { editor.State.Show(); });
    const qint64 panels = Best_Ns(rounds, [&] {
        editor.Prepare_Panels();
        editor.Show_Port_Rows();
        editor.Show_Data_IODD(0);
    });
    // Of the restoring: the saved file read into a tree.
    const qint64 tree = Best_Ns(rounds, [&] {
        pugi::xml_document doc;
        Load_Xml_File(IOLink_SetAccess_File, doc);
    });

    qint64 bytes = 0;
    for (const QString &c : copies) {
        out << QStringLiteral("%1  %2\n").arg(QFileInfo(c).size(), 9).arg(QFileInfo(c).fileName());
        bytes += QFileInfo(c).size();
    }
    out << QStringLiteral("%1 IODDs, %2 bytes, best of %3 rounds\n").arg(copies.size()).arg(bytes).arg(rounds);
    out << QStringLiteral("opening the editor (FormShow): %1 ms\n").arg(opening / 1e6, 0, 'f', 3);
    out << QStringLiteral("  the state restored alone:    %1 ms\n").arg(restoring / 1e6, 0, 'f', 3);
    out << QStringLiteral("    of which %1 (%2 bytes) read into a tree: %3 ms\n")
               .arg(QFileInfo(IOLink_SetAccess_File).fileName())
               .arg(QFileInfo(IOLink_SetAccess_File).size())
               .arg(tree / 1e6, 0, 'f', 3);
    out << QStringLiteral("  the port rows and panels:    %1 ms\n").arg(panels / 1e6, 0, 'f', 3);
    out << QStringLiteral("decoding the eight IODDs:      %1 ms\n").arg(decoding / 1e6, 0, 'f', 3);
    out << QStringLiteral("ratio %1 (goal at most 1.50)\n").arg(double(opening) / double(decoding), 0, 'f', 2);
    return 0;
}
