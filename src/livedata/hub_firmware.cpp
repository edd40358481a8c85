/*
 * Decides whether a connected I/O hub has newer firmware, and drives the update. Free helpers
 * parse "major.minor" versions, pick the newest entry from a JSON version list, recognize hubs by
 * vendor and device id (overridable through environment variables) and build download URLs.
 * THub_Firmware_Check::CheckOnLineFirmware pings the maker's host, fetches the online list, asks
 * before downloading, falls back to the stored list, then compiles the update job and runs the
 * updater. Each step appends or rewrites a line in Lines, and Pump keeps events flowing during the
 * waits.
 */
#include "livedata/hub_firmware.h"

#include "common/maker_constants.h"
#include "common/pinger.h"
#include "common/project_xml.h"
#include "common/messages.h"
#include "common/ucomon.h"
#include "image/firmware_job.h"
#include "iolink/iodd_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Server path shared by the version list and the firmware files, joined to Maker_Base_Url().
const QString kFilesPath = QStringLiteral("/download/filefold/fw/hub/files/");

// Returns -1 for text that is not a decimal integer after trimming.
int read_number(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? v : -1;
}

// A setting's id: decimal, or hexadecimal after "0x"; -1 when not a number.
int read_id(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    int v = -1;
    // Only a "0x" or "0X" prefix selects base 16, e.g. "0x1A" and "26" both read as 26.
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toInt(&ok, 16);
    else
        v = t.toInt(&ok, 10);
    return ok ? v : -1;
}

// Reads a comma-separated id list from the environment variable name, or returns the defaults when
// it is unset or blank. Negative and non-numeric entries are dropped, so a variable holding only
// bad entries yields an empty list that matches no device.
QList<int> id_setting(const char *name, const QList<int> &defaults)
{
    const QString text = qEnvironmentVariable(name);
    if (text.trimmed().isEmpty())
        return defaults;
    QList<int> ids;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int id = read_id(part);
        if (id >= 0)
            ids << id;
    }
    return ids;
}

// The IPv4 address of `host`, looked up for at most timeout_ms; empty when
// it has none (or the network module cannot be loaded).
QString ipv4_of(const QString &host, int timeout_ms)
{
    TNet_Transport *net = Net_Transport();
    return net ? net->IPv4_Of(host, timeout_ms) : QString();
}

} // namespace

// Splits at the first dot, and both parts must be non-negative decimals: "2.15" gives 2 and 15,
// while "2" and "1.2.3" return false. Each part that fails stays -1.
bool ConvVersionJSon(const QString &Version, int &I1, int &I2)
{
    I1 = -1;
    I2 = -1;
    const qsizetype dot = Version.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    I1 = read_number(Version.left(dot));
    I2 = read_number(Version.mid(dot + 1));
    return I1 >= 0 && I2 >= 0;
}

qint64 Firm_Version_Key(const QString &Version)
{
    int i1 = 0, i2 = 0;
    if (!ConvVersionJSon(Version, i1, i2))
        return -1;
    // Packs major and minor into one comparable number, e.g. "2.15" becomes 2*65536 + 15 = 131087.
    return qint64(i1) * 65536 + i2;
}

bool CheckVersionIsMajor(const QString &VerToTest, const QString &LastVer)
{
    const qint64 a = Firm_Version_Key(VerToTest);
    const qint64 b = Firm_Version_Key(LastVer);
    // An unparsable version on either side makes the answer false, so such a version never counts
    // as newer.
    return a >= 0 && b >= 0 && a > b;
}

TFirmVersion FindLastVersion(const QByteArray &JsonVer)
{
    TFirmVersion result;
    const QJsonDocument doc = QJsonDocument::fromJson(JsonVer);
    if (!doc.isObject())
        return result;
    const QJsonValue versions = doc.object().value(QLatin1String("versions"));
    if (!versions.isArray())
        return result;
    for (const QJsonValue &v : versions.toArray()) {
        const QJsonObject entry = v.toObject();
        const QString file_name = entry.value(QLatin1String("file_name")).toString();
        const QString version = entry.value(QLatin1String("version")).toString();
        // While no file name is held, each entry is taken as is; after that, an entry replaces it
        // only when strictly newer, so equal versions keep the earlier entry. Invalid JSON, or
        // JSON without a versions array, yields an empty result.
        if (result.file_name.isEmpty() || CheckVersionIsMajor(version, result.version)) {
            result.file_name = file_name;
            result.version = version;
        }
    }
    return result;
}

// Both id lists are read from the environment on each call, falling back to the Maker constants.
QList<int> Hub_Vendor_IDs() { return id_setting("CONFIGURATOR_HUB_VENDOR_ID", {Maker::Hub_Vendor_Id}); }

QList<int> Hub_Device_IDs()
{
    return id_setting("CONFIGURATOR_HUB_DEVICE_IDS", {Maker::Hub_Device_Id_1, Maker::Hub_Device_Id_2});
}

QString Hub_Firmware_Revision(const TIODD *a)
{
    if (!a)
        return QString();
    const int vendor = read_number(a->ProfileBody.DeviceIdentity.VendorId);
    const int device = read_number(a->ProfileBody.DeviceIdentity.DeviceId);
    // Only a device whose vendor and device ids both parse and appear in the hub lists counts; a
    // vendor id of "abc", for instance, ends here with an empty result.
    if (vendor == -1 || device == -1 || !Hub_Vendor_IDs().contains(vendor) || !Hub_Device_IDs().contains(device))
        return QString();
    if (!a->MenuSRSet)
        return QString();
    // The revision is the first V_FirmwareRevision variable in MenuSRSet; null entries are
    // skipped.
    for (const auto &var : a->MenuSRSet->ListVar)
        if (var && var->VariableID == QLatin1String("V_FirmwareRevision"))
            return var->Value.toString();
    return QString();
}

QUrl Hub_Version_List_Url() { return QUrl(Maker_Base_Url() + kFilesPath + QLatin1String(Hub_Version_List_Name)); }

// setPath replaces any path of the base URL, while the list URL appends to the base text.
QUrl Hub_Firmware_Url(const QString &file_name)
{
    QUrl url(Maker_Base_Url());
    url.setPath(kFilesPath + file_name);
    return url;
}

bool Hub_Firmware_Present(const QString &file_name)
{
    // A name Is_Bare_Name rejects counts as absent without touching the disk; a zero-byte file
    // also counts as absent.
    if (!Is_Bare_Name(file_name))
        return false;
    const QFileInfo fi(Path_Join(FW_Download_Path, file_name));
    return fi.isFile() && fi.size() > 0;
}

// ---------------------------------------------------------------- the check

int THub_Firmware_Check::Add_Line(const QString &text)
{
    Lines << text;
    Log_Changed();
    // Returns the index of the new line, so a caller can rewrite it later through Set_Line.
    return int(Lines.size()) - 1;
}

void THub_Firmware_Check::Set_Line(int index, const QString &text)
{
    // Out-of-range indexes are ignored, such as a stale index after Lines was cleared.
    if (index < 0 || index >= Lines.size())
        return;
    Lines[index] = text;
    Log_Changed();
}

void THub_Firmware_Check::Log_Changed()
{
    if (On_Log_Changed)
        On_Log_Changed();
}

void THub_Firmware_Check::Stop_With_Message(const QString &text) { Message_Dlg(text, MsgKind::Error, Msg_Ok); }

bool THub_Firmware_Check::CheckInternetByPing(bool *unavailable, QString *reason)
{
    // ping_res ends as 1 for an answer and 2 for any failure; unavailable and reason are filled
    // only when the ping reports an error.
    ping_res = 0;
    if (unavailable)
        *unavailable = false;
    // The maker's host is resolved first; having no IPv4 address counts as offline, not
    // unavailable.
    const QString host = ipv4_of(QUrl(Maker_Base_Url()).host(), Ping_Timeout_Ms);
    if (host.isEmpty()) {
        ping_res = 2;
        return false;
    }
    const TPing_Outcome out = Send_Ping(host, Pump, Ping_Timeout_Ms, 1);
    if (out.error) {
        if (unavailable)
            *unavailable = out.unavailable;
        if (reason)
            *reason = out.error_text;
        ping_res = 2;
        return false;
    }
    ping_res = out.answered ? 1 : 2;
    return ping_res == 1;
}

TMaker_Reply THub_Firmware_Check::ReadVersionJSonFromBVK()
{
    return Maker_Get(Hub_Version_List_Url(), List_Timeout_Ms);
}

void THub_Firmware_Check::HttpWork(const THttp_Headers &headers, qint64 work_count)
{
    // Negative percentages are ignored, and the log line is rewritten only when the value changes:
    // 42% followed by 42% writes once. Pump still runs on every call.
    const int percent = Http_Work_Percent(headers, work_count);
    if (percent < 0)
        return;
    IndexPerCent = percent;
    if (IndexPerCent != OldIndexPerCent) {
        OldIndexPerCent = IndexPerCent;
        Set_Line(Index_OutText,
                 QStringLiteral("Download file %1...%2%").arg(NameFileDownload, QString::number(IndexPerCent)));
    }
    if (Pump)
        Pump();
}

bool THub_Firmware_Check::DownloadFileFormBrivak(const QString &LocalPath, const QString &FileName)
{
    IndexPerCent = 0;
    // -1 makes the first reported percentage, even 0, differ and rewrite the line.
    OldIndexPerCent = -1;
    NameFileDownload = FileName;
    if (!Is_Bare_Name(FileName)) {
        Add_Line(QStringLiteral("Firmware file name refused: %1").arg(FileName));
        return false;
    }
    QDir().mkpath(LocalPath);
    if (!QFileInfo(LocalPath).isDir())
        return false;
    const QString target = Path_Join(LocalPath, FileName);
    Index_OutText = Add_Line(QStringLiteral("Download file %1...").arg(FileName));
    // The new file replaces the old one only when it has fully arrived, and
    // never through a link out of the folder.
    QString error;
    Download_Failure failure = Download_Failure::None;
    bool ok = false;
    // A directory at the target, or a link leading outside LocalPath, blocks the download and
    // takes the error path.
    if (QFileInfo(target).isDir() || !Is_Link_Free(target, LocalPath)) {
        error = QStringLiteral("cannot write %1").arg(QDir::toNativeSeparators(target));
    } else {
        ok = Download_File(
                Hub_Firmware_Url(FileName), target,
                [this](const THttp_Headers &headers, qint64 count) { HttpWork(headers, count); }, &error,
                Download_Limits, &failure);
    }
    if (ok) {
        Set_Line(Index_OutText, QStringLiteral("Download file %1...Finished").arg(FileName));
        return true;
    }
    const QString line = QStringLiteral("Read Last Version of Main Firmware...Failed [") + error + QLatin1Char(']');
    Set_Line(Index_OutText, line);
    // An HTTP status failure is only logged; every other failure also shows a message box.
    if (failure != Download_Failure::Http_Status)
        Stop_With_Message(QStringLiteral("Download file %1...Failed [%2]").arg(FileName, error));
    return false;
}

bool THub_Firmware_Check::Accept_File_Name(const QString &file_name)
{
    if (Is_Bare_Name(file_name))
        return true;
    Add_Line(QStringLiteral("Firmware file name refused: %1").arg(file_name));
    return false;
}

void THub_Firmware_Check::Offline_Check(const QString &FirmVerDev, QString &FWFile)
{
    const int l3 = Add_Line(QStringLiteral("Check for version offline..."));
    // The stored list is the copy that the online path downloads into FW_Download_Path when the
    // user agrees to download.
    QFile list(Path_Join(FW_Download_Path, QLatin1String(Hub_Version_List_Name)));
    if (!list.exists() || !list.open(QIODevice::ReadOnly)) {
        Set_Line(l3, QStringLiteral("Check for version offline...Not Available"));
        return;
    }
    const TFirmVersion v = FindLastVersion(list.readAll());
    // An unparsable or empty list leaves the line at "Check for version offline..." and FWFile
    // unchanged.
    if (v.version.isEmpty())
        return;
    Set_Line(l3, QStringLiteral("Check for version offline...%1").arg(v.version));
    if (CheckVersionIsMajor(v.version, FirmVerDev) && Accept_File_Name(v.file_name))
        FWFile = v.file_name;
}

bool THub_Firmware_Check::Start_Update(const QString &FWFile)
{
    if (!Hub_Firmware_Present(FWFile)) {
        Add_Line(QStringLiteral("Firmware file %1 not present offline").arg(FWFile));
        return false;
    }
    const int line = Add_Line(QStringLiteral("Start Firmware Update"));
    QString why;
    // The job is built from the file, IP_Address_Device and Channel_Item, which the caller sets
    // before the check.
    if (!Compile_XML_IO_LINK_Firmware_Update(FWFile, IP_Address_Device, Channel_Item, &why)) {
        Set_Line(line, QStringLiteral("Start Firmware Update...Failed [%1]").arg(why));
        return false;
    }
    TProgram_Wait wait;
    wait.pump = Pump;
    wait.working_dir = Exe_Path;
    // Set before starting and cleared only when the program could not be started, so it tells
    // whether the updater ran at all.
    Updater_Started = true;
    Updater_Result =
            Start_Program(IO_Link_Firmware_Updater_Program(), {}, 0, Updater_Limit_Ms, Start_Program_Poll_Ms, wait);
    QString failed;
    switch (Updater_Result.status) {
    case TProgram_Result::Not_Started:
        Updater_Started = false;
        failed = QStringLiteral("the updater could not be started: %1").arg(Updater_Result.error);
        break;
    case TProgram_Result::Still_Running:
        failed = QStringLiteral("the updater is still running after %1 s").arg(Updater_Limit_Ms / 1000);
        break;
    case TProgram_Result::Finished:
        // A normal exit with code 0 leaves failed empty and counts as success.
        if (Updater_Result.crashed)
            failed = QStringLiteral("the updater crashed");
        else if (Updater_Result.exit_code != 0)
            failed = QStringLiteral("the updater ended with code %1").arg(Updater_Result.exit_code);
        break;
    }
    if (!failed.isEmpty()) {
        Set_Line(line, QStringLiteral("Start Firmware Update...Failed [%1]").arg(failed));
        return false;
    }
    return true;
}

bool THub_Firmware_Check::CheckOnLineFirmware(const QString &FirmVerDev)
{
    bool Abort = false;
    QString FWFile;
    // Results of a previous run are reset; clearing Lines and calling Log_Changed lets
    // On_Log_Changed show the emptied log.
    Updater_Started = false;
    Updater_Result = TProgram_Result();

    Lines.clear();
    Log_Changed();
    Add_Line(QStringLiteral("Firmware Update Start..."));
    const int l1 = Add_Line(QStringLiteral("Check Internet Connection..."));

    bool unavailable = false;
    QString reason;
    const bool online = CheckInternetByPing(&unavailable, &reason);
    // Only an unavailable ping ends the check; a ping that simply got no answer goes on to the
    // offline check.
    if (unavailable) {
        Set_Line(l1, QStringLiteral("Check Internet Connection...Failed [%1]").arg(reason));
        Stop_With_Message(QStringLiteral("Check Internet Connection...Failed [%1]").arg(reason));
        return false;
    }
    if (online) {
        Set_Line(l1, QStringLiteral("Check Internet Connection...OK"));
        const int l2 = Add_Line(QStringLiteral("Check for new version online..."));
        const TMaker_Reply reply = ReadVersionJSonFromBVK();
        // Other reply statuses fall through: a reply that is not Answered, or a body without
        // versions, logs Error and the stored list is tried.
        if (reply.status == TMaker_Reply::Unreachable || reply.status == TMaker_Reply::Tls_Failed) {
            // A connection or a handshake that failed ends the check.
            const QString text = QStringLiteral("Check for new version online...Failed [%1]").arg(reply.reason);
            Set_Line(l2, text);
            Stop_With_Message(text);
            return false;
        }
        const TFirmVersion v = reply.status == TMaker_Reply::Answered ? FindLastVersion(reply.body) : TFirmVersion();
        if (v.version.isEmpty()) {
            Set_Line(l2, QStringLiteral("Check for new version online...Error"));
        } else {
            Set_Line(l2, QStringLiteral("Check for new version online...%1").arg(v.version));
            Add_Line(QStringLiteral("Current firmware version of device...%1").arg(FirmVerDev));
            if (CheckVersionIsMajor(v.version, FirmVerDev) && Accept_File_Name(v.file_name)) {
                if (Hub_Firmware_Present(v.file_name)) {
                    Add_Line(QStringLiteral("Firmware Version %1 already present offline").arg(v.version));
                    FWFile = v.file_name;
                } else {
                    // Yes downloads the list and then the file, No skips the download but still
                    // tries the stored list, and Cancel ends the check without any update.
                    const int answer = Message_Dlg(
                            QStringLiteral("A New Main Firmware Version is Available. Do you Want to Download it?"),
                            MsgKind::Confirmation, Msg_Yes | Msg_No | Msg_Cancel);
                    if (answer == Msg_Yes) {
                        // The list download comes first, and a failure of either download ends the
                        // check before any update.
                        if (!DownloadFileFormBrivak(FW_Download_Path, QLatin1String(Hub_Version_List_Name))
                            || !DownloadFileFormBrivak(FW_Download_Path, v.file_name))
                            return false;
                        FWFile = v.file_name;
                    } else if (answer == Msg_No) {
                        Add_Line(QStringLiteral("Aborting Download New Version of Firmware"));
                    } else {
                        Add_Line(QStringLiteral("Aborting Update"));
                        Abort = true;
                    }
                }
            }
        }
        // Also reached when the online version is not newer or its file name was refused; the
        // stored list may then still offer a file.
        if (!Abort && FWFile.isEmpty())
            Offline_Check(FirmVerDev, FWFile);
    } else {
        Set_Line(l1, QStringLiteral("Check Internet Connection...Not Available"));
        Offline_Check(FirmVerDev, FWFile);
    }
    // Only a file chosen online, found present, or taken from the stored list leads to
    // Start_Update, which checks again that the file exists.
    if (Abort || FWFile.isEmpty())
        return false;
    return Start_Update(FWFile);
}
