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

// Outcome of one version query.
struct TVersion_Reply {
    enum Status {
        Answered,    // a 2xx answer; `text` is its body
        Unreachable, // no connection, host not found, time-out, broken transfer
        Tls_Failed,  // the secure connection failed (certificate, host name, ...)
        Http_Error,  // the server answered with a status other than 2xx
    };
    Status status = Unreachable;
    QString text;
    QString reason; // why it failed, for the user
};

// Sends the version query of an edition. Blocks until the request ends or
// `timeout_ms` passed; user input is held back meanwhile.
TVersion_Reply Query_Version(int device_type, int timeout_ms = Version_Query_Timeout_Ms);

// The reply text of the version query; any failure gives "".
QString Query_Version_Reply(int device_type, int timeout_ms = Version_Query_Timeout_Ms);

// True when the server reports a version newer than the built-in one of
// the edition Device_Type. A failure counts as no newer version (the
// background check shows nothing).
bool Check_Version();

// Text ids of the check started by the user.
enum Version_Check_Text_Id {
    Txt_Update_Server_Unreachable = 322,
    Txt_Update_Server_Tls_Failed = 323,
    Txt_Update_Server_Http_Error = 324,
    Txt_Update_Server_No_Version = 325,
};

// The check started by the user: a newer version, none ("No Update
// Available" only when the server answered with a version that is not
// newer), or a failure with the text id of its kind and the reason.
struct TVersion_Check {
    enum Result { Newer, Not_Newer, Failed };
    Result result = Failed;
    int text_id = 0;
    QString reason;
};
TVersion_Check Check_Version_With_Reason(int timeout_ms = Version_Query_Timeout_Ms);
