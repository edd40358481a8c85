/*
 * Holds the IO-Link editor's ports as three containers sized together: the port settings
 * (Channels), the display rows (Port_Rows) and each port's decoded description (IODD_List). Show
 * creates the ports from the selected device model, loads the saved configuration over them and
 * then computes the automatic positions. Loading resets every port, takes the protocol byte limits
 * from the parameter file for the master family, then restores each saved port in order. Restoring
 * a port decodes its description copy, builds its variable, process-data and event lists with a
 * start value carried from port to port, and applies the saved choices by key. Saving writes
 * Channels and names texts through each port's description.
 */
#include "iolink/iolink_editor_state.h"

#include <QDir>
#include <QFileInfo>

#include "common/messages.h"
#include "common/numbers.h"
#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "iolink/exchange_positions.h"
#include "iolink/iodd_reader.h"
#include "iolink/iolink_setaccess_file.h"
#include "iolink/port_lists.h"
#include "params/pargen_document.h"

namespace {

using namespace IOLink_File;

// The path is shown with the platform's separators, followed by the reader's reason.
void Report_Unreadable(const QString &file, const QString &reason)
{
    Message_Dlg(Format_Lang(IOLink_Text::File_Not_Readable, {QDir::toNativeSeparators(file), reason}), MsgKind::Error,
                Msg_Ok);
}

} // namespace

// Any value other than the four known modes becomes "Disable", so the checks and rows only ever
// see these four.
QString Get_Pin4Mode(const QString &Pin4Mode)
{
    static const char *const modes[] = {"Disable", "IO-Link", "DIn", "DOut"};
    for (const char *m : modes)
        if (Pin4Mode == QLatin1String(m))
            return Pin4Mode;
    return QStringLiteral("Disable");
}

// The decimal separator is taken once, at construction, and used by the value and gradient checks.
TIOLink_Editor_State::TIOLink_Editor_State() : DecSep(Get_Decimal_Separator()) {}

TIOLink_Editor_State::~TIOLink_Editor_State() = default;

// Null for an index outside the list and for a port whose description was not decoded (or failed
// to decode).
TIODD *TIOLink_Editor_State::IODD(int index) const
{
    if (index < 0 || size_t(index) >= IODD_List.size())
        return nullptr;
    return IODD_List[size_t(index)].get();
}

// Copies the model's channel counts and protocol, then resets the ports, so any earlier ports,
// rows and descriptions are dropped.
void TIOLink_Editor_State::Create_Ports(const TConverterModel &model, int edition)
{
    Edition = edition;
    Num_Channels = model.Num_Channels;
    NChannelsA = model.NChannelsA;
    NChannelsB = model.NChannelsB;
    IndexDeviceCiabatta = model.IndexDeviceCiabatta;
    Protocol = model.Protocol;
    IIoT_Protocol = model.IIoT_Protocol;
    Fresh_Ports();
}

// Both byte limits go back to 1438 until a parameter file sets them. A negative channel count
// gives no ports. Channels, IODD_List and Port_Rows get the same size, so a port index is valid in
// all three. The label appends the 1-based number to "Channel #0": port 1 gives "Channel #01",
// port 12 gives "Channel #012".
void TIOLink_Editor_State::Fresh_Ports()
{
    Protocol_Max_Byte_In = 1438;
    Protocol_Max_Byte_Out = 1438;
    const int ports = qMax(0, Num_Channels);
    Channels = TChannels(ports);
    IODD_List.clear();
    IODD_List.resize(size_t(ports));
    Port_Rows = QVector<TIOLink_Port_Row>(ports);
    for (int i = 0; i < ports; ++i) {
        Channels[i].Pin4Mode = QStringLiteral("Disable");
        Channels[i].TypeA = IOLink_Port_Is_TypeA(Edition, i, NChannelsB);
        Port_Rows[i].Channel = QStringLiteral("Channel #0") + QString::number(i + 1);
        Port_Rows[i].ReadPin2_Editable = Channels[i].TypeA;
    }
}

// The order matters: the ports must exist before loading fills them, and positions are computed
// only after loading has built the lists.
void TIOLink_Editor_State::Show()
{
    Create_Ports(Get_ParGen_SelectDevice(ParGen_File, Device_Type), Device_Type);
    Load_Configuration();
    Calc_Auto_Position(Channels, Edition, Protocol);
}

// Only the master family shows a type; a type B port there shows ReadPin2 as "N" in its row,
// whatever the port holds.
void TIOLink_Editor_State::Class_Row(int k)
{
    const TChannel_IOLink &port = Channels[k];
    TIOLink_Port_Row &row = Port_Rows[k];
    row.ReadPin2_Editable = port.TypeA;
    if (!Is_Master_Family(Edition))
        return;
    row.Type = port.TypeA ? QStringLiteral("A") : QStringLiteral("B");
    if (!port.TypeA)
        row.ReadPin2 = QStringLiteral("N");
}

void TIOLink_Editor_State::Default_Rows()
{
    for (int k = 0; k < Channels.size(); ++k) {
        Port_Rows[k].Pin4Mode = Channels[k].Pin4Mode;
        Class_Row(k);
    }
}

void TIOLink_Editor_State::Load_Configuration() { Load_Configuration(ParGen_File, IOLink_SetAccess_File); }

// When the parameter file cannot be read, the error is reported and the settings file is not read
// at all, so the ports keep their fresh values.
void TIOLink_Editor_State::Load_Configuration(const QString &pargen_file, const QString &setaccess_file)
{
    // Over fresh ports; the rows of ports the file does not hold show their
    // creation values.
    Fresh_Ports();
    Default_Rows();
    if (Is_Master_Family(Edition) && !pargen_file.isEmpty() && QFileInfo(pargen_file).isFile()) {
        ParGen_Reader pargen;
        QString error;
        if (!pargen.Load(pargen_file, &error)) {
            Report_Unreadable(pargen_file, error);
            return;
        }
        IOLink_Protocol_Max_Bytes(pargen_file, Edition, Protocol_Max_Byte_In, Protocol_Max_Byte_Out);
    }
    if (setaccess_file.isEmpty() || !QFileInfo(setaccess_file).isFile())
        return;
    // A large file, read at every opening: its document reads it into a
    // pugixml tree, several times faster to build than the DOM one.
    TIOLink_SetAccess_File file;
    QString error;
    if (!file.Load(setaccess_file, &error)) {
        Report_Unreadable(setaccess_file, error);
        return;
    }
    // The start value runs across the ports, so each port's lists continue where the previous
    // port's ended. Saved ports beyond the channel count are ignored.
    int start = 0;
    for (int k = 0; k < file.Ports.size() && k < Channels.size(); ++k)
        Restore_Port(k, file.Ports[k], start);
}

// A saved port without settings keeps its fresh values, with its description file cleared.
void TIOLink_Editor_State::Restore_Port(int k, const TIOLink_File_Port &saved, int &start)
{
    TChannel_IOLink &port = Channels[k];
    TIOLink_Port_Row &row = Port_Rows[k];
    const bool master = Is_Master_Family(Edition);
    port.IODD_File.clear();
    if (!saved.Has_Settings)
        return;
    const TIOLink_File_Settings &f = saved.Settings;
    port.IODD_File = f.Text(Port_Attr::FileName);

    // The lists from the port's IODD copy, the running start value carried
    // through the input, output and event builders.
    const int S = start;
    // S is the port's start value and S1 the end of its input list; the process-data rebuild below
    // reuses both.
    int S1 = start;
    if (!port.IODD_File.isEmpty()) {
        const QString copy = IODD_Copy_Path(port.IODD_File);
        if (!copy.isEmpty()) {
            auto iodd = std::make_unique<TIODD>();
            iodd->Set_StandardDef_Path(IOLink_StaDef_Path);
            bool readable = true;
            try {
                // Only an exception marks the copy as unreadable; the returned flag is not looked
                // at. An unreadable copy gets no lists and no stored description, and the running
                // start value stays where it was.
                iodd->Decode_IODD(copy, false, false);
            } catch (const EIODDError &e) {
                readable = false;
                Report_Unreadable(copy, e.Message);
            }
            if (readable) {
                const TDeviceIdentity &id = iodd->ProfileBody.DeviceIdentity;
                row.Vendor = iodd->GetDesc_ExtTextCol(false, id.VendorName);
                row.Device = iodd->GetDesc_ExtTextCol(false, id.DeviceName);
                row.FileName = port.IODD_File;
                Create_List_Variables(port, *iodd);
                S1 = Create_List_ProcessDataIn(port, *iodd, S);
                const int S2 = Create_List_ProcessDataOut(port, *iodd, S1);
                start = Create_List_Event(port, *iodd, S2);
                port.VendorID = id.VendorId;
                port.VendorName = row.Vendor;
                port.DeviceID = id.DeviceId;
                port.DeviceName = row.Device;
                // Stored for the port only after the lists are built; later checks, naming and
                // saving find it through IODD(k).
                IODD_List[size_t(k)] = std::move(iodd);
            }
        }
    }

    // Port settings; a missing attribute gives the value after it.
    port.Pin4Mode = Get_Pin4Mode(f.Text(Port_Attr::Pin4Mode, QStringLiteral("Disable")));
    row.Pin4Mode = port.Pin4Mode;
    port.ReadPin2 = f.Text(Port_Attr::ReadPin2, QStringLiteral("N"));
    row.ReadPin2 = port.ReadPin2;
    if (master)
        port.TypeA = !f.Has(Port_Attr::Type) || f.Is(Port_Attr::Type, "1");
    Class_Row(k);
    port.Pin2_Pos = f.Text(Port_Attr::Pin2Pos);
    port.Pin2_Bit = f.Text(Port_Attr::Pin2Bit);
    port.Pin2_Inv = f.Text(Port_Attr::Pin2Inv, QStringLiteral("N"));
    port.Pin2_In_Type = f.Text(Port_Attr::Pin2InType, QStringLiteral("None"));
    port.Pin2_Mne = f.Text(Port_Attr::Pin2Mne);
    port.Pin4_Pos = f.Text(Port_Attr::Pin4Pos);
    port.Pin4_Bit = f.Text(Port_Attr::Pin4Bit);
    port.Pin4_Inv = f.Text(Port_Attr::Pin4Inv, QStringLiteral("N"));
    port.Pin4_Mne = f.Text(Port_Attr::Pin4Mne);
    port.TimeOut = f.Text(Port_Attr::TimeOut);
    row.TimeOut = port.TimeOut;
    if (master) {
        port.MaxCurrent = f.Text(Port_Attr::MaxCurrent, QStringLiteral("0.25A"));
        row.MaxCurrent = port.MaxCurrent;
        port.ResetOnInvalidData = f.Text(Port_Attr::ResetOnInvalidData, QStringLiteral("N"));
        row.ResetOnInvalidData = port.ResetOnInvalidData;
    }
    // Without a description file there are no lists, so no saved choices are applied.
    if (port.IODD_File.isEmpty())
        return;

    // The saved choices, applied to the rebuilt lists by key; a saved entry
    // the lists do not hold is dropped.
    for (const TIOLink_File_Variable &v : saved.Variables) {
        // The saved variable is found by its Index and SubIndex; a negative result means the
        // rebuilt list has no such entry.
        const int i = port.Get_Index(v.Text(Var_Attr::Index), v.Text(Var_Attr::SubIndex));
        if (i < 0)
            continue;
        IOLink_File_Variable_Choices(v, port.Var_List[i]);
    }

    if (saved.Has_Process_Data) {
        // An unparsable saved condition is taken as variant 0. The lists are erased and rebuilt
        // for the chosen variant from the same S and S1 used above.
        port.ProcDataCondition = Str_To_Int_Def(saved.Condition, 0);
        port.ProcessData_Erase();
        if (const TIODD *iodd = IODD(k)) {
            // A saved variant the IODD does not have is variant 0.
            port.ProcDataCondition = IOLink_PD_Variant(port, *iodd);
            Create_List_ProcessDataIn(port, *iodd, S);
            start = Create_List_ProcessDataOut(port, *iodd, S1);
        }
        // Input first, then output; each saved record is matched by variable id and sub-index, and
        // only position-related fields are copied.
        for (bool in : {true, false}) {
            for (const TIOLink_File_PD_Record &r : saved.PD(in)) {
                const int i = port.PD_Get_Index(in, r.Text(PD_Attr::VariableId), r.Text(PD_Attr::SubIndex));
                if (i < 0)
                    continue;
                TProcDataObjValue &item = port.PD_List(in)[i];
                item.gradient = r.Text(PD_Attr::Gradient);
                item.offset = r.Text(PD_Attr::Offset);
                item.unitCode = r.Text(PD_Attr::UnitCode);
                item.position = r.Text(PD_Attr::Position);
                item.bit = r.Text(PD_Attr::Bit);
            }
        }
    }

    for (const TIOLink_File_Event &e : saved.Events) {
        // A missing code reads as -1 and goes through the same look-up. The enable flag is set
        // only by the exact text "True"; the other fields have fixed defaults.
        const int i = port.Event_Get_Index(e.Int(Event_Attr::Code, -1, -1));
        if (i < 0)
            continue;
        TEventObjValue &ev = port.Event_List[i];
        ev.Enable = e.Is(Event_Attr::Enable, "True");
        ev.TimeOut = e.Text(Event_Attr::TimeOut, QStringLiteral("1000"));
        ev.Position = e.Text(Event_Attr::Position, QStringLiteral("0"));
        ev.Bit = e.Text(Event_Attr::Bit, QStringLiteral("0"));
        ev.Mnemonic = e.Text(Event_Attr::Mnemonic, QStringLiteral("0"));
    }
}

// Only ports with a decoded description get names; the others are left as they are.
void TIOLink_Editor_State::Add_Name_to_Configuration()
{
    for (int k = 0; k < Channels.size(); ++k)
        if (const TIODD *iodd = IODD(k)) {
            Add_Name_to_Configuration_Variables(Channels[k], *iodd);
            Add_Name_to_Configuration_ProcessData(Channels[k], *iodd);
        }
}

namespace {

// Resolves a text id through the port's description texts, or returns the id itself for a port
// without one. The callback holds the state by reference, so it must not outlive the state; both
// callers use it at once.
TRangeNameText Range_Names(const TIOLink_Editor_State &state)
{
    return [&state](int port, const QString &id) {
        const TIODD *iodd = state.IODD(port);
        return iodd ? iodd->GetDesc_ExtTextCol(false, id) : id;
    };
}

} // namespace

QByteArray TIOLink_Editor_State::Configuration_Bytes() const
{
    return Write_IOLink_SetAccess(Channels, Edition, Range_Names(*this));
}

bool TIOLink_Editor_State::Save_Configuration(const QString &path, QString *error) const
{
    return Save_IOLink_SetAccess(path, Channels, Edition, Range_Names(*this), error);
}
