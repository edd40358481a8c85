#pragma once
// Firmware of the maker's I/O hubs seen through the live view: the version
// list of the firmware server ("versions.json"), the choice of the newest
// entry, the download into FW_Download_Path and the hand-over to the
// updater, with the log lines the Firmware Update page shows.
//
// The list is a JSON object whose member "versions" is an array of objects
// with the string members "version" ("M.m") and "file_name". A version's
// key is M * 65536 + m; a version that does not read as two non-negative
// numbers is never newer, and nothing is newer than it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

#include "common/maker_server.h"
#include "common/programs.h"

class TIODD;

// One entry of the version list.
struct TFirmVersion {
    QString file_name;
    QString version;
};

// Splits a version "M.m" at its first "." into two numbers (each trimmed,
// decimal, -1 when not a number). True when both are 0 or more.
bool ConvVersionJSon(const QString &Version, int &I1, int &I2);
// The ordering key M * 65536 + m of a version, -1 when it does not convert.
qint64 Firm_Version_Key(const QString &Version);
// True when VerToTest is newer than LastVer (both must convert).
bool CheckVersionIsMajor(const QString &VerToTest, const QString &LastVer);
// The newest entry of a version list: the first entry with a file name,
// then each later entry whose version is newer. Empty for a text that is not
// a JSON object with a "versions" array.
TFirmVersion FindLastVersion(const QByteArray &JsonVer);

// The hub identity: the maker's IO-Link vendor id and its hubs' device ids.
// Defaults from common/maker_constants.h; the settings
// CONFIGURATOR_HUB_VENDOR_ID (one id) and CONFIGURATOR_HUB_DEVICE_IDS (ids
// separated by ",") replace them. Decimal, or hexadecimal after "0x".
QList<int> Hub_Vendor_IDs();
QList<int> Hub_Device_IDs();

// The firmware version of a hub: the value of the first role-menu variable
// "V_FirmwareRevision" as text, when the IODD's vendor id and device id are a
// hub's; empty for any other device (and for none).
QString Hub_Firmware_Revision(const TIODD *a);

// Where the list and the firmware files lie on the maker's server.
QUrl Hub_Version_List_Url();
QUrl Hub_Firmware_Url(const QString &file_name);
inline constexpr char Hub_Version_List_Name[] = "versions.json";

// Wait for the echo reply of the internet check, and for the version list.
constexpr int Ping_Internet_TimeOut = 2000;
constexpr int Hub_List_Timeout_Ms = 10000;

// True when `file_name` lies in FW_Download_Path as a file that is not empty.
bool Hub_Firmware_Present(const QString &file_name);

// One check of the Firmware Update page: internet check, version list online
// or stored, download on the user's consent, job file and updater. The
// questions go through the message layer; everything else is written to
// the log, one entry per line of the page.
class THub_Firmware_Check {
public:
    // The converter's address and the selected item of the channel list
    // (0 for channel 1).
    QString IP_Address_Device;
    int Channel_Item = 0;

    // The page's log; On_Log_Changed runs after every change.
    QStringList Lines;
    std::function<void()> On_Log_Changed;
    // Runs during the waits (the page processes its pending events there).
    std::function<void()> Pump;

    TDownload_Limits Download_Limits;
    int List_Timeout_Ms = Hub_List_Timeout_Ms;
    int Ping_Timeout_Ms = Ping_Internet_TimeOut;
    int Updater_Limit_Ms = Start_Program_Limit_Ms;

    // Outcome of the internet check (1 reply with data, 2 none); download
    // progress: percentage shown, the one before, the line being updated and
    // the file in transfer.
    int ping_res = 0;
    int IndexPerCent = 0;
    int OldIndexPerCent = -1;
    int Index_OutText = -1;
    QString NameFileDownload;

    // What the last check did with the updater.
    bool Updater_Started = false;
    TProgram_Result Updater_Result;

    // The whole check for a hub whose firmware version is FirmVerDev. True
    // when the updater ran and ended without an error.
    bool CheckOnLineFirmware(const QString &FirmVerDev);

    // Sends echo requests to the firmware server's host for at most
    // Ping_Timeout_Ms. True when one was answered with data; a host
    // that cannot be resolved or reached counts as no answer. `unavailable`
    // is set (with the reason) when this machine has no means to ping.
    bool CheckInternetByPing(bool *unavailable = nullptr, QString *reason = nullptr);

    // GETs the version list from the firmware server.
    TMaker_Reply ReadVersionJSonFromBVK();

    // Downloads the file FileName of the server into LocalPath + FileName,
    // with the progress line. The old file there stays until the new one has
    // fully arrived. False (after a log line and, for a failure other than
    // an HTTP status, a message) when it failed.
    bool DownloadFileFormBrivak(const QString &LocalPath, const QString &FileName);

    // Progress of a download: the percentage when the length is known and
    // the body is not chunked.
    void HttpWork(const THttp_Headers &headers, qint64 work_count);

    int Add_Line(const QString &text);
    void Set_Line(int index, const QString &text);

private:
    // The check of the stored list; sets FWFile for a newer version.
    void Offline_Check(const QString &FirmVerDev, QString &FWFile);
    // Takes `file_name` for the update when it is one bare name; else logs
    // the refusal and returns false.
    bool Accept_File_Name(const QString &file_name);
    bool Start_Update(const QString &FWFile);
    void Stop_With_Message(const QString &text);
    void Log_Changed();
};
