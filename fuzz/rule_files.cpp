/*
 * Runs each rule-file fuzz target: the input becomes one configuration file in a scratch
 * configuration, goes through the document's reader, the editor's grids, check and writer, then
 * the edition's image builder and, where there is one, the description file built from it.
 * Rule_File_Run finds the target by name in the targets table and calls its input function. Each
 * input function first creates a Rules_Run, which points the global Project_Name, Project_Path and
 * Device_Type at the scratch folder, recomputes the file paths through Set_Files and deletes what
 * the previous input left. Its destructor puts all three back. Mode reads the option byte of the
 * targets that take one.
 */
#include "rule_files.h"

#include <QDir>
#include <QFile>

#include <map>
#include <tuple>

#include "app/configurations.h"
#include "common/product_tables.h"
#include "common/rule_file.h"
#include "common/ucomon.h"
#include "rules_can/can_frames_file.h"
#include "rules_can/canopen_files.h"
#include "rules_can/eds_file.h"
#include "rules_can/pgn_frames_file.h"
#include "rules_fieldbus/bacnet_bdt.h"
#include "rules_fieldbus/bacnet_objects.h"
#include "rules_fieldbus/ede_file.h"
#include "rules_fieldbus/modbus_master_file.h"
#include "rules_iiot/esi_file.h"
#include "rules_iiot/ethercat_files.h"
#include "rules_iiot/mib_file.h"
#include "rules_iiot/mqtt_set_topic_file.h"
#include "rules_iiot/nmea0183_set_access_file.h"
#include "rules_iiot/opcua_client_checks.h"
#include "rules_iiot/opcua_client_file.h"
#include "rules_iiot/opcua_client_tables.h"
#include "rules_iiot/opcua_server_rules.h"
#include "rules_iiot/snmp_trap_file.h"
#include "update/bank_builders.h"

namespace {

// Truncates so no tail of a longer earlier file survives; if the open fails nothing is written and
// the reader meets the path as Rules_Run left it, removed.
void Put(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}

// The configuration the inputs go into, a folder of its own: the files the
// other targets write (ParGen.xml, IOLink_SetAccess.xml) never reach it, so
// an input gives the same run whatever ran before it in the process.
const QString &Rules_Folder()
{
    // Built on the first call only, so Projects_Path must already hold the scratch program folder
    // by then; mkpath creates both rules and rules/bin in one step.
    static const QString folder = [] {
        const QString f = Projects_Path + QStringLiteral("/rules");
        QDir().mkpath(f + QStringLiteral("/bin"));
        return f;
    }();
    return folder;
}

// One input's run: the edition and the configuration set, every file of the
// configuration removed (what an earlier input left must not count); the
// program's state is restored at the end.
class Rules_Run {
public:
    // The old edition, name and path are saved before anything changes so the destructor can
    // restore them. Project_Path must be set before Set_Files, since Set_Files derives every file
    // path from it, and the removal loop must come after, so it deletes inside the rules folder
    // and not in the previous configuration.
    explicit Rules_Run(int edition) : type_(Device_Type), name_(Project_Name), path_(Project_Path)
    {
        Project_Name = QStringLiteral("rules");
        Project_Path = Rules_Folder();
        Set_Files();
        Device_Type = edition;
        // The list covers every file a target here writes, companions and ParGen.xml included, so
        // each run starts from an empty configuration.
        for (const QString *f : {&ParGen_File,
                                 &IOLink_SetAccess_File,
                                 &IO_Configuration_File,
                                 &ModbusM_SetAccess_File,
                                 &ModbusTCPM_SetAccess_File,
                                 &BACnet_Slave_SetAccess_File,
                                 &BACnet_BDT_File,
                                 &CAN_Rec_Frames_File,
                                 &CAN_Send_Frames_File,
                                 &SDO_Server_CANopen_File,
                                 &SDO_Client_CANopen_File,
                                 &PDO_CANopen_File,
                                 &J1939_Rec_Frames_File,
                                 &J1939_Send_Frames_File,
                                 &NMEA_Rec_Frames_File,
                                 &NMEA_Send_Frames_File,
                                 &SNMP_Trap_File,
                                 &MQTT_Set_Topic_File,
                                 &NMEA_0183_Set_Access_File,
                                 &EtherCAT_Slave_File,
                                 &EtherCAT_Slave_Group_File,
                                 &OPC_UA_Client_File,
                                 &OPC_UA_Server_File})
            QFile::remove(*f);
    }
    // Set_Files runs again so the path globals follow the restored Project_Path; if that was
    // empty, Set_Files leaves every file path empty.
    ~Rules_Run()
    {
        Device_Type = type_;
        Project_Name = name_;
        Project_Path = path_;
        Set_Files();
    }
    // A copy's destructor would restore the saved globals while the original run still uses the
    // scratch configuration.
    Rules_Run(const Rules_Run &) = delete;
    Rules_Run &operator=(const Rules_Run &) = delete;

    // ParGen.xml with these elements: what the builder and the writers read
    // of the edition.
    void ParGen(const QByteArray &elements) const
    {
        // ParGen({}) writes an empty Par_Gen root, which still gives the builder a file to read.
        Put(ParGen_File, "<Par_Gen>" + elements + "</Par_Gen><!--SW_VERSION = 1.000-->");
    }

    // The edition's image builder: ParGen.xml, the sections' reading and
    // their encoding into the bank buffers of every processor variant. A
    // refused file is its documented outcome.
    void Build() const
    {
        // The error text and the outcome are dropped; a refusal is an accepted result, only a
        // crash or hang counts.
        QString error;
        Run_Builder(Device_Type, &error);
    }

    // Where a description file goes.
    QString Out(const char *suffix) const { return Project_Path + QStringLiteral("/description.") + suffix; }

private:
    // Saved Device_Type, Project_Name and Project_Path, written back by the destructor.
    int type_;
    QString name_;
    QString path_;
};

// An editor's grid as a showing leaves it: column 0 numbers the rows, the
// enable column (when there is one) holds "Y", every other cell is empty.
TRule_Rows Grid(int rows, int columns, int enable_column = 0)
{
    // Grids are cached per (rows, columns, enable column) and built once per key; for example
    // Grid(2, 3, 2) gives rows {"1", "", "Y"} and {"2", "", "Y"}. With the default enable column 0
    // no cell gets "Y", because column 0 is the row number and the loop starts at 1.
    static std::map<std::tuple<int, int, int>, TRule_Rows> made;
    TRule_Rows &g = made[std::make_tuple(rows, columns, enable_column)];
    if (g.isEmpty()) {
        g.resize(rows);
        for (int r = 0; r < rows; ++r) {
            QStringList &row = g[r];
            row << QString::number(r + 1);
            for (int c = 1; c < columns; ++c)
                row << (c == enable_column ? QStringLiteral("Y") : QString());
        }
    }
    // Returned by value, so each caller gets its own TRule_Rows to fill.
    return g;
}

// Runs the document's writer into a buffer that is thrown away.
template <typename Doc> void Compose(const Doc &doc)
{
    QByteArray out;
    QString error;
    doc.Compose(out, &error);
}

// An empty input gives mode 0, so every option bit reads as off, and data.mid(1) then gives an
// empty file.
quint8 Mode(const QByteArray &data) { return data.isEmpty() ? 0 : quint8(data.at(0)); }

// --- Modbus, BACnet -----------------------------------------------------------

void Modbus_Master_Input(const QByteArray &data)
{
    // Example: first byte 0x05 selects the TCP master, working mode 0 and the topic column shown.
    const quint8 mode = Mode(data);
    const bool tcp = mode & 1;
    const TModbus_Master_Variant &v = tcp ? Modbus_TCP_Master : Modbus_RTU_Master;
    Rules_Run run(tcp ? Edition::Modbus_TCP_Master : Edition::Modbus_RTU_Master);
    run.ParGen({});
    const QString path = tcp ? ModbusTCPM_SetAccess_File : ModbusM_SetAccess_File;
    Put(path, data.mid(1));
    TModbus_Master_File doc(v);
    // Check and Compose run only on a file that was read; Build runs in every case because the
    // builder reads the file on its own.
    if (doc.Load(path, Modbus_Table_Rows).read) {
        doc.Check((mode >> 1) & 1, v.nbytes, v.nbytes, (mode >> 2) & 1);
        Compose(doc);
    }
    run.Build();
}

void BACnet_Objects_Input(const QByteArray &data)
{
    const bool long_desc = Mode(data) & 1;
    Rules_Run run(Edition::BACnet_Slave);
    // The same long_desc bit sets the ParGen limit and the object limit given to Load and Check,
    // so the builder and the editor judge descriptions alike.
    run.ParGen(QByteArray("<BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>77</BACnet_DEV_IDE>"
                          "<BACnet_Desc_Chars_Limit>")
               + (long_desc ? "1" : "0") + "</BACnet_Desc_Chars_Limit>");
    const QString path = BACnet_Slave_SetAccess_File;
    Put(path, data.mid(1));
    TBACnet_Objects_File doc;
    if (doc.Load(path, BACnet_Object_Limit(long_desc)).read) {
        doc.Check(long_desc);
        Compose(doc);
    }
    run.Build();
    // The EDE description is made after the build, into description.csv of the scratch folder.
    Build_BACnet_EDE_File(run.Out("csv"));
}

void BACnet_BDT_Input(const QByteArray &data)
{
    Rules_Run run(Edition::BACnet_Slave);
    run.ParGen("<BACnet_Type>0</BACnet_Type><BACnet_EN_BBMD>1</BACnet_EN_BBMD>");
    const QString path = BACnet_BDT_File;
    // This target has no option byte, so the whole input is the file.
    Put(path, data);
    TBACnet_BDT_File doc;
    if (doc.Load(path, BACnet_BDT_Rows).read) {
        doc.Check();
        Compose(doc);
    }
    run.Build();
}

// --- CAN, CANopen, J1939, NMEA 2000 ---------------------------------------------

void CAN_Frames_Input(const QByteArray &data)
{
    const bool transmit = Mode(data) & 1;
    const TCAN_Frame_Variant &v = transmit ? CAN_Transmit_Frames : CAN_Receive_Frames;
    Rules_Run run(Edition::CAN);
    run.ParGen({});
    const QString path = transmit ? CAN_Send_Frames_File : CAN_Rec_Frames_File;
    Put(path, data.mid(1));
    TCAN_Frames_File doc(v);
    // Editor_Read fills the grid in place; CAN_Frame_Check and Compose then read what it left
    // there.
    QVector<TRule_Rows> grids{Grid(CAN_Frame_Rows, v.columns, CAN_Col_Enable)};
    if (doc.Editor_Read(path, grids).read) {
        CAN_Frame_Check(v, grids.at(0), CAN_Frame_Max_Byte);
        QByteArray out;
        QString error;
        doc.Compose(grids, out, &error);
    }
    run.Build();
}

void CANopen_Input(const QByteArray &data)
{
    const auto kind = TCANopen_Kind(Mode(data) % 3);
    Rules_Run run(Edition::CANopen);
    run.ParGen({});
    QString path;
    QVector<TRule_Rows> grids;
    switch (kind) {
    case TCANopen_Kind::PDO:
        path = PDO_CANopen_File;
        grids = {Grid(PDO_Rows, PDO_Receive_Columns), Grid(PDO_Rows, PDO_Transmit_Columns)};
        break;
    case TCANopen_Kind::SDO_Client:
        path = SDO_Client_CANopen_File;
        grids = {Grid(SDO_Client_Rows, SDO_Client_Read_Columns), Grid(SDO_Client_Rows, SDO_Client_Write_Columns)};
        break;
    case TCANopen_Kind::SDO_Server:
        path = SDO_Server_CANopen_File;
        // The SDO server's two tables have the same shape, hence two identical grids.
        grids = {Grid(SDO_Server_Rows, SDO_Server_Columns), Grid(SDO_Server_Rows, SDO_Server_Columns)};
        break;
    }
    Put(path, data.mid(1));
    TCANopen_File doc(kind);
    if (doc.Editor_Read(path, grids).read) {
        const int n = CANopen_NByte;
        switch (kind) {
        case TCANopen_Kind::PDO: PDO_Check(grids.at(0), grids.at(1), n, n); break;
        case TCANopen_Kind::SDO_Client: SDO_Client_Check(grids.at(0), grids.at(1), n, n); break;
        case TCANopen_Kind::SDO_Server: SDO_Server_Check(grids.at(0), grids.at(1), n, n); break;
        }
        QByteArray out;
        QString error;
        doc.Compose(grids, out, &error);
    }
    run.Build();
    // The EDS description is written after the build, into description.eds.
    Write_EDS_File(run.Out("eds"));
}

void PGN_Frames_Input(const QByteArray &data)
{
    const quint8 mode = Mode(data);
    // Example: first byte 0x06 gives which 2, the third entry of both arrays below, and peer "1"
    // from bit 2.
    const int which = mode % 4;
    const bool nmea = which >= 2;
    const QByteArray peer = (mode >> 2) & 1 ? "1" : "0";
    // This array and paths below must keep the same order, since the one index which picks from
    // both.
    const TPGN_Variant *const variants[] = {&J1939_Receive_Frames, &J1939_Transmit_Frames, &NMEA2000_Receive_Frames,
                                            &NMEA2000_Transmit_Frames};
    const TPGN_Variant &v = *variants[which];
    Rules_Run run(nmea ? Edition::NMEA2000 : Edition::J1939);
    // The timeout and peer tags follow the edition, so the builder reads the options of the bus it
    // encodes.
    if (nmea)
        run.ParGen("<NMEA2000_TIMEOUT>1</NMEA2000_TIMEOUT><NMEA2000_PEER_TO_PEER>" + peer + "</NMEA2000_PEER_TO_PEER>");
    else
        run.ParGen("<J1939_TIMEOUT>2</J1939_TIMEOUT><J1939_PEER_TO_PEER>" + peer + "</J1939_PEER_TO_PEER>");
    const QString *const paths[] = {&J1939_Rec_Frames_File, &J1939_Send_Frames_File, &NMEA_Rec_Frames_File,
                                    &NMEA_Send_Frames_File};
    const QString path = *paths[which];
    Put(path, data.mid(1));
    TPGN_Frames_File doc(v);
    QVector<TRule_Rows> grids{Grid(v.rows, v.columns)};
    if (doc.Editor_Read(path, grids).read) {
        PGN_Check(v, grids.at(0), v.max_bytes);
        QByteArray out;
        QString error;
        doc.Compose(grids, out, &error);
    }
    run.Build();
}

// --- SNMP, MQTT, NMEA 0183 ------------------------------------------------------

void SNMP_Trap_Input(const QByteArray &data)
{
    Rules_Run run(Edition::SNMP_Agent);
    run.ParGen({});
    Put(SNMP_Trap_File, data);
    TSNMP_Trap_File doc;
    QVector<TRule_Rows> grids{Grid(SNMP_Table_Rows, SNMP_Read_Columns, SNMP_Col::Enable),
                              Grid(SNMP_Table_Rows, SNMP_Write_Columns, SNMP_Col::Enable)};
    // Load's result feeds Fill_Editor_Tables, which fills both grids; a fresh document then takes
    // the grids, as the editor would, for the check and the file it writes.
    if (doc.Fill_Editor_Tables(doc.Load(SNMP_Trap_File), grids).read) {
        TSNMP_Trap_File editor;
        editor.read = grids.at(0);
        editor.write = grids.at(1);
        QStringList descriptions;
        editor.Check(&descriptions);
        Compose(editor);
    }
    run.Build();
    Create_MIB_File(run.Out("mib"));
}

void MQTT_Set_Topic_Input(const QByteArray &data)
{
    const bool master = Mode(data) & 1;
    Rules_Run run(master ? Edition::IOLink_Master : Edition::MQTT);
    // The IO-Link master serves MQTT only when ParGen selects it as the IIoT protocol; the
    // converter edition gets an empty root.
    run.ParGen(master ? "<Select_IIoT_Protocol_Select_IIoT_Protocol>MQTT</Select_IIoT_Protocol_Select_IIoT_Protocol>"
                      : "");
    Put(MQTT_Set_Topic_File, data.mid(1));
    TMQTT_Set_Topic_File doc;
    QVector<TRule_Rows> grids{Grid(MQTT_Table_Rows, MQTT_Pub::Columns), Grid(MQTT_Table_Rows, MQTT_Sub::Columns)};
    if (doc.Fill_Editor_Tables(doc.Load(MQTT_Set_Topic_File), grids).read) {
        TMQTT_Set_Topic_File editor;
        editor.publish = grids.at(0);
        editor.subscribe = grids.at(1);
        editor.Check();
        Compose(editor);
    }
    run.Build();
}

void NMEA0183_Set_Access_Input(const QByteArray &data)
{
    // The edition has no image builder and no description file: the editor
    // is the file's only reader.
    Rules_Run run(Edition::NMEA0183);
    // The Rules_Run above is still needed: it sets the file's path and removes what an earlier
    // input wrote.
    Put(NMEA_0183_Set_Access_File, data);
    TNMEA0183_Set_Access_File doc;
    QVector<TRule_Rows> grids{Grid(NMEA0183::Rows, NMEA0183::Columns, NMEA0183::Col_Enable)};
    if (doc.Fill_Editor_Table(doc.Load(NMEA_0183_Set_Access_File), grids).read) {
        TNMEA0183_Set_Access_File editor;
        editor.rows = grids.at(0);
        // Each row goes through NMEA0183_Row_Loaded before the check.
        for (QStringList &row : editor.rows)
            NMEA0183_Row_Loaded(row);
        editor.Check();
        Compose(editor);
    }
}

// --- EtherCAT ---------------------------------------------------------------------

// The other file of the pair, as its editor writes it: the variables name
// the groups, the groups count the variables.
const QByteArray EtherCAT_Slave_Companion =
        "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
        "<row Enable=\"Y\" Type=\"Bool\" Length=\"1\" Name=\"a\" InitValue=\"1\" Position=\"0\" BitStart=\"0\" "
        "Group=\"In\" Mnemonic=\"\"/>"
        "<row Enable=\"Y\" Type=\"Array\" Length=\"2\" Name=\"\" InitValue=\"0a0b\" Position=\"1\" BitStart=\"0\" "
        "Group=\"In\" Mnemonic=\"\"/>"
        "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>"
        "<row Enable=\"Y\" Type=\"String\" Length=\"10\" Name=\"Text\" Position=\"0\" BitStart=\"0\" Group=\"Out\" "
        "Mnemonic=\"\"/>"
        "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave><!--SW_VERSION = 1.006-->";
// Matches the slave companion: group In with two variables and Out with one, so the unfuzzed file
// of the pair agrees with itself.
const QByteArray EtherCAT_Group_Companion =
        "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>"
        "<row Group_Name=\"In\" Num_Variables=\"2\" Mnemonic=\"\"/></Slave_to_Master><Master_to_Slave>"
        "<row Group_Name=\"Out\" Num_Variables=\"1\" Mnemonic=\"\"/></Master_to_Slave>"
        "</PROFINET_Master_to_Modbus_TCP_Master><!--SW_VERSION = 1.006-->";

// Both editions get the slave name; only the IO-Link master also needs EtherCAT Slave chosen as
// its protocol.
void EtherCAT_ParGen(const Rules_Run &run, bool master)
{
    run.ParGen(QByteArray(master ? "<Select_Protocol_Select_Protocol>EtherCAT Slave</Select_Protocol_Select_Protocol>"
                                 : "")
               + "<EtherCAT_Slave_Name>Fuzz</EtherCAT_Slave_Name>");
}

void EtherCAT_Slave_Input(const QByteArray &data)
{
    const bool master = Mode(data) & 1;
    Rules_Run run(master ? Edition::IOLink_Master : Edition::EtherCAT);
    EtherCAT_ParGen(run, master);
    // The companion is written before the fuzzed file, and both before the load, so the reader
    // sees a complete pair.
    Put(EtherCAT_Slave_Group_File, EtherCAT_Group_Companion);
    Put(EtherCAT_Slave_File, data.mid(1));
    TEtherCAT_Slave_File file;
    // The first grid takes the shape of EtherCAT_Columns(true), the second of
    // EtherCAT_Columns(false), in the same order as {&file.s2m, &file.m2s} below.
    QVector<TRule_Rows> grids{Grid(EtherCAT_Table_Rows, EtherCAT_Columns(true).count, EtherCAT_Columns(true).enable),
                              Grid(EtherCAT_Table_Rows, EtherCAT_Columns(false).count, EtherCAT_Columns(false).enable)};
    if (Fill_Rule_Tables(file.Load(EtherCAT_Slave_File), {&file.s2m, &file.m2s}, grids).read) {
        EtherCAT_Check_Variables(grids.at(0), grids.at(1));
        TEtherCAT_Slave_File editor;
        editor.s2m = grids.at(0);
        editor.m2s = grids.at(1);
        Compose(editor);
    }
    run.Build();
    // The ESI description is written after the build, into description.xml.
    Create_ESI_File(run.Out("xml"));
}

void EtherCAT_Group_Input(const QByteArray &data)
{
    const bool master = Mode(data) & 1;
    Rules_Run run(master ? Edition::IOLink_Master : Edition::EtherCAT);
    EtherCAT_ParGen(run, master);
    Put(EtherCAT_Slave_File, EtherCAT_Slave_Companion);
    Put(EtherCAT_Slave_Group_File, data.mid(1));
    TEtherCAT_Group_File file;
    QVector<TRule_Rows> grids{Grid(EtherCAT_Group_Rows, EtherCAT_Group_Columns),
                              Grid(EtherCAT_Group_Rows, EtherCAT_Group_Columns)};
    if (Fill_Rule_Tables(file.Load(EtherCAT_Slave_Group_File), {&file.s2m, &file.m2s}, grids).read) {
        EtherCAT_Check_Groups(grids.at(0), grids.at(1));
        TEtherCAT_Group_File editor;
        editor.s2m = grids.at(0);
        editor.m2s = grids.at(1);
        Compose(editor);
        // The variable editor's group lists.
        EtherCAT_Editor_Groups(file, true);
        EtherCAT_Editor_Groups(file, false);
    }
    run.Build();
}

// --- OPC UA -----------------------------------------------------------------------

void OPC_UA_Client_Input(const QByteArray &data)
{
    Rules_Run run(Edition::IOLink_Master);
    run.ParGen("<Select_IIoT_Protocol_Select_IIoT_Protocol>OPC UA Client</Select_IIoT_Protocol_Select_IIoT_Protocol>");
    Put(OPC_UA_Client_File, data);
    TOPC_UA_Server_List servers;
    // Its result is not tested: the editor rows, check and writer run on whatever list the load
    // leaves, an empty one included.
    Load_OPC_UA_Client_File(OPC_UA_Client_File, servers);
    // The editor's tables, its check and the file it writes.
    for (const auto &s : servers) {
        OPC_UA_Server_Row(*s);
        for (const auto &v : s->Var_List_R)
            OPC_UA_Variable_Row(*v, false);
        for (const auto &v : s->Var_List_W)
            OPC_UA_Variable_Row(*v, true);
    }
    OPC_UA_Client_Check(servers);
    QByteArray out;
    QString error;
    Compose_OPC_UA_Client_File(servers, out, &error);
    // Runs after Compose, the last step that reads the list.
    Clear_Servers(servers);
    run.Build();
}

void OPC_UA_Server_Input(const QByteArray &data)
{
    Rules_Run run(Edition::IOLink_Master);
    run.ParGen("<Select_IIoT_Protocol_Select_IIoT_Protocol>OPC UA Server</Select_IIoT_Protocol_Select_IIoT_Protocol>");
    Put(OPC_UA_Server_File, data);
    // Built once from the empty rows 1..OPC_UA_Server_Rows; each input copies it, so the loader
    // always fills an unused grid.
    static const TRule_Rows empty = [] {
        TRule_Rows rows;
        for (int r = 1; r <= OPC_UA_Server_Rows; ++r)
            rows << OPC_UA_Server_Empty_Row(r);
        return rows;
    }();
    TRule_Rows grid = empty;
    if (Load_OPC_UA_Server_File(OPC_UA_Server_File, grid).read) {
        // The check's result is turned into its message, as the editor would show it.
        OPC_UA_Server_Check_Message(OPC_UA_Server_Check(grid));
        QByteArray out;
        QString error;
        Compose_OPC_UA_Server_File(grid, out, &error);
    }
    run.Build();
}

struct Target {
    const char *name;
    void (*run)(const QByteArray &);
};

// The names here are the ones Fuzz_Run and the regression folders use; the table order is the
// order Rule_File_Targets returns.
const Target targets[] = {
        {"modbus_master", Modbus_Master_Input},
        {"bacnet_objects", BACnet_Objects_Input},
        {"bacnet_bdt", BACnet_BDT_Input},
        {"can_frames", CAN_Frames_Input},
        {"canopen", CANopen_Input},
        {"pgn_frames", PGN_Frames_Input},
        {"snmp_trap", SNMP_Trap_Input},
        {"mqtt_set_topic", MQTT_Set_Topic_Input},
        {"nmea0183_set_access", NMEA0183_Set_Access_Input},
        {"ethercat_slave", EtherCAT_Slave_Input},
        {"ethercat_group", EtherCAT_Group_Input},
        {"opcua_client", OPC_UA_Client_Input},
        {"opcua_server", OPC_UA_Server_Input},
};

} // namespace

QStringList Rule_File_Targets()
{
    QStringList names;
    for (const Target &t : targets)
        names << QLatin1String(t.name);
    return names;
}

// Exact, case-sensitive comparison over the table; an unknown name returns false before anything
// is written or changed.
bool Rule_File_Run(const QString &target, const QByteArray &data)
{
    for (const Target &t : targets)
        if (target == QLatin1String(t.name)) {
            t.run(data);
            return true;
        }
    return false;
}
