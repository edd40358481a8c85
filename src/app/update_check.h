#pragma once
// Software update check against the maker's web server (see
// common/maker_server.h for the HTTPS client and its trust settings).
#include <QString>
#include <QUrl>

// Time-out of the version query, in milliseconds.
constexpr int Version_Query_Timeout_Ms = 10000;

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

// Sends the version query of an edition and returns the reply text; any
// failure (no connection, TLS error, error status, time-out) gives "".
// Blocks until the request ends; user input is held back meanwhile.
QString Query_Version_Reply(int device_type, int timeout_ms = Version_Query_Timeout_Ms);

// True when the server reports a version newer than the built-in one of
// the edition Device_Type.
bool Check_Version();
