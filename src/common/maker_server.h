#pragma once
// HTTPS client of the maker's web server: the trust settings of every
// request, downloads into a file with progress, and the PLC tool archive's
// address. The transfers run in the network module (common/net_transport.h).
//
// Every request goes over HTTPS to Maker_Base_Url() with the certificate
// and the host name verified. The trusted certificates are the system's CA
// store plus, only when one is set, one extra CA certificate file (PEM):
// the setting Maker_Extra_CA_File, overridden by the environment variable
// CONFIGURATOR_MAKER_CA_FILE. Tests use it to trust their own local server.
#include "common/net_transport.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>

// PEM file of an extra CA certificate trusted for the maker's server
// (empty: the system store only).
extern QString Maker_Extra_CA_File;

// The extra CA file in force (environment override applied); empty for none.
QString Maker_Extra_CA_Path();

// True for a 2xx status.
bool Http_Status_Ok(const THttp_Headers &headers);

// Outcome of one short GET from the maker's server.
struct TMaker_Reply {
    enum Status {
        Answered,    // a 2xx answer; `body` holds it
        Unreachable, // no connection, host not found, time-out, broken transfer
        Tls_Failed,  // the secure connection failed (certificate, host name, ...)
        Http_Error,  // the server answered with a status other than 2xx
    };
    Status status = Unreachable;
    QByteArray body;
    QString reason; // why it failed, for the user
};

// GETs `url` from the maker's server (the settings above) with the extra
// request headers given. Blocks until the request ends or `timeout_ms`
// passed; user input is held back meanwhile.
TMaker_Reply Maker_Get(const QUrl &url, int timeout_ms, const QList<QPair<QByteArray, QByteArray>> &headers = {});

// A download is stopped when no byte arrives for this long, when it has
// not ended after the deadline, or when it brings more than the size limit.
constexpr int Download_Idle_Timeout_Ms = 30000;
constexpr int Download_Deadline_Ms = 10 * 60 * 1000;
constexpr qint64 Download_Max_Bytes = qint64(512) * 1024 * 1024;

struct TDownload_Limits {
    int idle_timeout_ms = Download_Idle_Timeout_Ms;
    int deadline_ms = Download_Deadline_Ms;
    qint64 max_bytes = Download_Max_Bytes;
};

// Why a download failed.
// Http_Status: the server answered with a status other than 2xx.
enum class Download_Failure { None, Idle_Timeout, Deadline, Too_Large, Http_Status, Other };

// Limits of the PLC tool download (the defaults above; tests shorten them).
extern TDownload_Limits PLC_Setup_Download_Limits;

// Address of the PLC tool setup archive.
QUrl PLC_Setup_Url();
// Default file name of the PLC tool setup archive.
QString PLC_Setup_File_Name();

// Progress rule of a download: the percentage to show after `work_count`
// bytes, or -1 when the bar is to stay as it is (chunked transfer, or no
// content length).
int Http_Work_Percent(const THttp_Headers &headers, qint64 work_count);

// Downloads `url` into `target`: the body goes into a temporary file beside
// it, which replaces `target` only when the whole transfer succeeded; on
// failure nothing is left under `target` and a file that was there stays.
// `on_progress` is called with the reply's head and the bytes received so
// far.
// The transfer is stopped by the limits (a size announced above the limit
// stops it before any byte is written). Returns false with an error text
// and the kind of failure on failure.
bool Download_File(const QUrl &url, const QString &target,
                   const std::function<void(const THttp_Headers &, qint64)> &on_progress, QString *error,
                   const TDownload_Limits &limits = {}, Download_Failure *failure = nullptr);

// Replace policy of a download target that exists: it can be replaced when
// it is a plain file (or a link's name) in a folder we may write into. The
// old file is replaced only when the new one has fully arrived.
bool Can_Replace_Download_Target(const QString &path);
