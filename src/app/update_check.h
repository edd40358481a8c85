#pragma once
// Software update check and downloads from the maker's web server.
//
// Every request goes over HTTPS to Maker_Base_Url() with the certificate
// and the host name verified. The trusted certificates are the system's CA
// store plus, only when one is set, one extra CA certificate file (PEM):
// the setting Maker_Extra_CA_File, overridden by the environment variable
// CONFIGURATOR_MAKER_CA_FILE. Tests use it to trust their own local server.
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkReply;

// PEM file of an extra CA certificate trusted for the maker's server
// (empty: the system store only).
extern QString Maker_Extra_CA_File;

// The extra CA file in force (environment override applied); empty for none.
QString Maker_Extra_CA_Path();

// TLS settings of every request to the maker's server: peer verified,
// TLS 1.2 or later, system CAs plus the extra CA when set.
QSslConfiguration Maker_Ssl_Configuration();

// Time-out of the version query, in milliseconds.
constexpr int Version_Query_Timeout_Ms = 10000;
// A download is stopped when no byte arrives for this long.
constexpr int Download_Idle_Timeout_Ms = 30000;

// What the version query uses for an edition.
struct VersionQueryInfo {
    QString sw_name;     // name sent with the query
    QString version;     // built-in version compared with the reply
    QString model_code;  // fragment of the download-page link
};
VersionQueryInfo Version_Query_Info(int device_type);

// Version number of a version text ("VER. 1.104" gives 1104, "1.018" gives
// 1018); -1 when it holds none.
int Conv_Version(const QString &Ver_str);

// True when the server's reply names a version newer than `builtin`.
bool Is_Newer_Version(const QString &reply, const QString &builtin);

// Address of the version query of an edition.
QUrl Version_Query_Url(int device_type);
// Address of the download page of an edition.
QString Download_Page_Url(int device_type);
// The download-page link as an HTML anchor with the given text.
QString Download_Link_Html(int device_type, const QString &text);
// Address of the PLC tool setup archive.
QUrl PLC_Setup_Url();
// Default file name of the PLC tool setup archive.
QString PLC_Setup_File_Name();

// Sends the version query of an edition and returns the reply text; any
// failure (no connection, TLS error, error status, time-out) gives "".
// Blocks until the request ends; user input is held back meanwhile.
QString Query_Version_Reply(int device_type, int timeout_ms = Version_Query_Timeout_Ms);

// True when the server reports a version newer than the built-in one of
// the edition Device_Type.
bool Check_Version();

// Progress rule of a download: the percentage to show after `work_count`
// bytes, or -1 when the bar is to stay as it is (chunked transfer, or no
// content length).
int Http_Work_Percent(QNetworkReply *reply, qint64 work_count);

// Downloads `url` into `target`: the body goes into a temporary file beside
// it, which replaces `target` only when the whole transfer succeeded; on
// failure nothing is left under `target` and a file that was there stays.
// `on_progress` is called with the reply and the bytes received so far.
// Returns false with an error text on failure.
bool Download_File(const QUrl &url, const QString &target,
                   const std::function<void(QNetworkReply *, qint64)> &on_progress,
                   QString *error, int idle_timeout_ms = Download_Idle_Timeout_Ms);
