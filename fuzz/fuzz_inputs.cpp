/*
 * Runs one fuzz input through one of the application's readers: Fuzz_Run first calls scratch(),
 * which builds a scratch folder once and puts the project globals back if a reader moved them. It
 * then dispatches on the target name to a function that writes the bytes to the file the reader
 * expects, or hands them over directly, and calls the reader; unknown names go to Rule_File_Run.
 * The iodd targets also check that the catalog listing agrees with a simple decode and end the
 * process when it does not. Readers depending on Device_Type run for several editions, restoring
 * the earlier value after the loop.
 */
#include "fuzz_inputs.h"

#include "livedata_replies.h"
#include "rule_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/configurations.h"
#include "app/settings.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/banks.h"
#include "image/job_file.h"
#include "image/read_pargen.h"
#include "image/section.h"
#include "iolink/iodd_catalog.h"
#include "iolink/iodd_reader.h"
#include "iolink/iolink_image.h"
#include "iolink/iolink_setaccess_file.h"
#include "iolink/port_lists.h"
#include "livedata/hub_firmware.h"
#include "params/pargen_document.h"

namespace {

// The IODD copy the configuration's channels name ("device.xml"): enough for
// the physical layer the IO-Link section reads from it.
const char Device_IODD[] =
        "<IODevice><ProfileBody><DeviceIdentity vendorId=\"1\" deviceId=\"2\"/><DeviceFunction/></ProfileBody>"
        "<CommNetworkProfile><TransportLayers><PhysicalLayer bitrate=\"COM2\" minCycleTime=\"2300\"/>"
        "</TransportLayers></CommNetworkProfile></IODevice>";

// Three fixed paths reused by every input of their targets: each input overwrites the previous
// file through Put.
struct Scratch {
    QTemporaryDir dir;
    QString iodd_file;
    QString settings_file;
    QString language_file;

    // The folder goes under /dev/shm when that exists, else the system temp folder; QTemporaryDir
    // fills in the XXXXXX and removes the folder when destroyed.
    Scratch()
            : dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/fuzz-XXXXXX")
                                                            : QDir::tempPath() + QStringLiteral("/fuzz-XXXXXX"))
    {
        Load_Default_Texts();
        Exe_Path = dir.path();
        Projects_Path = Exe_Path + QStringLiteral("/PROJECTS");
        Language_Path = Exe_Path + QStringLiteral("/LANGUAGE");
        IOLink_StaDef_Path = Exe_Path + QStringLiteral("/IOLink_StaDef/");
        QDir().mkpath(Language_Path);
        QDir().mkpath(IOLink_StaDef_Path);
        Project_Name = QStringLiteral("fuzz");
        Project_Path = Projects_Path + QStringLiteral("/fuzz");
        QDir().mkpath(Project_Path + QStringLiteral("/IODD"));
        // Set_Files runs only after Project_Name and Project_Path are set, the same order
        // scratch() keeps when it resets them.
        Set_Files();
        // The small IODD above is stored as the project's device.xml; if the file cannot be opened
        // it is simply absent.
        QFile copy(Project_Path + QStringLiteral("/IODD/device.xml"));
        if (copy.open(QIODevice::WriteOnly))
            copy.write(Device_IODD);
#ifdef CORPUS_DIR
        const QString corpus = QStringLiteral(CORPUS_DIR);
        QFile::link(corpus + QStringLiteral("/iodd/standard/1.1/IODD-StandardDefinitions1.1.xml"),
                    IOLink_StaDef_Path + QStringLiteral("IODD-StandardDefinitions1.1.xml"));
        QFile::link(corpus + QStringLiteral("/iodd/standard/1.0.1/IODD-StandardDefinitions1.0.1.xml"),
                    IOLink_StaDef_Path + QStringLiteral("IODD-StandardDefinitions1.0.1.xml"));
#endif
        iodd_file = Exe_Path + QStringLiteral("/input.xml");
        settings_file = Exe_Path + QStringLiteral("/Tessaro.xml");
        language_file = Language_Path + QStringLiteral("/Fuzz.lng");
    }
};

// The scratch folder, with its configuration open: a reader that changes the
// open configuration (the settings file names the last one) must not move
// the next input, of any target, elsewhere.
Scratch &scratch()
{
    static Scratch s;
    const QString path = Projects_Path + QStringLiteral("/fuzz");
    // Resets the project globals only when a reader has changed them, so an unchanged state costs
    // no Set_Files call.
    if (Project_Path != path || Project_Name != QLatin1String("fuzz")) {
        Project_Name = QStringLiteral("fuzz");
        Project_Path = path;
        Set_Files();
    }
    return s;
}

void Put(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}

void IODD(const QByteArray &data, bool menu)
{
    Put(scratch().iodd_file, data);
    // The catalog lists what the simple decode reads, with the same texts.
    QString simple_verdict = QStringLiteral("error"), catalog_verdict = QStringLiteral("error");
    try {
        TIODD simple;
        simple_verdict = QStringLiteral("no");
        if (simple.Decode_IODD(scratch().iodd_file, true, false)) {
            const TDeviceIdentity &id = simple.ProfileBody.DeviceIdentity;
            simple_verdict = simple.GetDesc_ExtTextCol(false, id.VendorName) + QLatin1Char('|')
                             + simple.GetDesc_ExtTextCol(false, id.DeviceName);
        }
    } catch (const EIODDError &) {
        simple_verdict = QStringLiteral("error");
    }
    try {
        TIODD_Catalog_Entry entry;
        catalog_verdict = IODD_Catalog_Decode(scratch().iodd_file, entry)
                                  ? entry.Vendor + QLatin1Char('|') + entry.Device
                                  : QStringLiteral("no");
    } catch (const EIODDError &) {
    }
    // qFatal ends the process, so a disagreement stops the run on that input.
    if (simple_verdict != catalog_verdict)
        qFatal("catalog listing \"%s\" differs from the simple decode \"%s\"", qPrintable(catalog_verdict),
               qPrintable(simple_verdict));
    // Second, full decode with the standard definitions; `menu` is the third Decode_IODD argument,
    // true only for iodd_menu, and a refused or throwing decode ends this target quietly.
    TIODD iodd;
    iodd.Set_StandardDef_Path(IOLink_StaDef_Path);
    try {
        if (!iodd.Decode_IODD(scratch().iodd_file, false, menu))
            return;
    } catch (const EIODDError &) {
        return;
    }
    // The lists a port builds from it, as the channel editor does.
    TChannel_IOLink port;
    const auto variants = iodd.ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List.size();
    // The input's length picks the process-data variant when there is more than one: three
    // variants and a 1000-byte input give 1000 % 3 = 1.
    port.ProcDataCondition = variants > 1 ? int(data.size() % variants) : 0;
    IOLink_Build_Port_Lists(port, iodd, 0, 0);
    Add_Name_to_Configuration_Variables(port, iodd);
    Add_Name_to_Configuration_ProcessData(port, iodd);
}

void ParGen_Document(const QByteArray &data)
{
    ParGen_Reader r;
    if (!r.Parse(data))
        return;
    // After one successful parse, each query is asked for these five editions in turn.
    for (int edition : {16, 10000, 11000, 20000, 5}) {
        r.Master_Model(edition);
        r.BACnet_Type(edition);
    }
    r.Fieldbus_Protocol();
    r.IIoT_Protocol();
    r.IOLink_Select_Device();
    r.EtherNetIP_NB_Input();
    r.EtherNetIP_NB_Output();
}

void ParGen_Record(const QByteArray &data)
{
    Put(ParGen_File, data);
    const int saved = Device_Type;
    // This build's edition, the IO-Link master family, and one more chosen by the input.
    const int other = int(data.size() % 20);
    for (int edition : {16, 10000, other}) {
        Device_Type = edition;
        try {
            if (edition == 10000)
                Read_ParGen_41X();
            else
                Read_ParGen();
        } catch (const Image_Build_Error &) {
        }
    }
    Device_Type = saved;
}

void SetAccess_Ports(const QByteArray &data)
{
    TChannels channels;
    Parse_IOLink_SetAccess_Channels(data, channels);
}

void SetAccess_Section(const QByteArray &data)
{
    Put(IOLink_SetAccess_File, data);
    const int saved = Device_Type;
    for (int edition : {16, 10000}) {
        Device_Type = edition;
        // Cleared before each edition, so the second read starts empty instead of adding to the
        // channels of the first.
        Clear_IOLink_Channels();
        try {
            Read_IOLink_SetAccess();
            QByteArray bank(int(Bank_Size), '\0');
            Save_IOLink_Channels(0x40000, 0, bank, Bank_Max);
        } catch (const Image_Build_Error &) {
        }
    }
    Device_Type = saved;
}

void Settings(const QByteArray &data)
{
    Put(scratch().settings_file, data);
    // The read's result is not checked: Setting_Document runs after every input.
    Read_Setting_File(scratch().settings_file);
    Setting_Document();
}

void Language(const QByteArray &data)
{
    Put(scratch().language_file, data);
    Read_Language_File(scratch().language_file);
}

// The firmware server's version list, as the hub's firmware check takes it:
// the newest entry, compared with a device's version.
void Hub_Versions(const QByteArray &data)
{
    const TFirmVersion v = FindLastVersion(data);
    Firm_Version_Key(v.version);
    CheckVersionIsMajor(v.version, QStringLiteral("1.0"));
}

// The updater's job file read back before the updater starts.
void Update_Job(const QByteArray &data)
{
    const QString path = Update_Job_Path();
    Put(path, data);
    Job_Missing_Images(path);
}

} // namespace

QStringList Fuzz_Targets()
{
    // These names must match the branches of Fuzz_Run; the rule-file targets appended after them
    // are handled by Rule_File_Run.
    return QStringList{QStringLiteral("iodd_full"),        QStringLiteral("iodd_menu"),
                       QStringLiteral("pargen_document"),  QStringLiteral("pargen_record"),
                       QStringLiteral("setaccess_ports"),  QStringLiteral("setaccess_section"),
                       QStringLiteral("settings"),         QStringLiteral("language"),
                       QStringLiteral("livedata_replies"), QStringLiteral("hub_versions"),
                       QStringLiteral("update_job")}
           + Rule_File_Targets();
}

bool Fuzz_Run(const QString &target, const QByteArray &data)
{
    // Called first so the project globals are back in place before every target, including those
    // that write to global file paths such as ParGen_File rather than to scratch's own files.
    scratch();
    if (target == QLatin1String("iodd_full"))
        IODD(data, false);
    else if (target == QLatin1String("iodd_menu"))
        IODD(data, true);
    else if (target == QLatin1String("pargen_document"))
        ParGen_Document(data);
    else if (target == QLatin1String("pargen_record"))
        ParGen_Record(data);
    else if (target == QLatin1String("setaccess_ports"))
        SetAccess_Ports(data);
    else if (target == QLatin1String("setaccess_section"))
        SetAccess_Section(data);
    else if (target == QLatin1String("settings"))
        Settings(data);
    else if (target == QLatin1String("language"))
        Language(data);
    else if (target == QLatin1String("livedata_replies"))
        LiveData_Replies_Input(data);
    else if (target == QLatin1String("hub_versions"))
        Hub_Versions(data);
    else if (target == QLatin1String("update_job"))
        Update_Job(data);
    else
        return Rule_File_Run(target, data);
    // Every named target reports true whatever its reader did; only Rule_File_Run can give false.
    return true;
}
