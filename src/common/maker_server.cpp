/*
 * Runs HTTPS GETs against the maker's server through the network transport and turns their
 * outcomes into results for the caller. Maker_Get gathers a short body in memory through
 * TBody_Sink and sorts the outcome into a TMaker_Reply. Download_File streams into a TAtomic_File
 * through TFile_Sink, which enforces the size limit and reports progress. It then either cancels
 * or commits that file. Both build their request with maker_request, which fills in the extra CA
 * file and the two time limits, and both return early when the transport cannot be loaded.
 */
#include "common/maker_server.h"
#include "common/atomic_file.h"
#include "common/ucomon.h"

#include <QFileInfo>

QString Maker_Extra_CA_File;
TDownload_Limits PLC_Setup_Download_Limits;

QString Maker_Extra_CA_Path()
{
    const QString env = qEnvironmentVariable("CONFIGURATOR_MAKER_CA_FILE");
    // The environment variable wins only when it is non-empty; an empty variable counts as unset.
    return env.isEmpty() ? Maker_Extra_CA_File : env;
}

QUrl PLC_Setup_Url() { return QUrl(Maker_Base_Url() + QStringLiteral("/download/Setup_BVK_PLC.zip")); }

QString PLC_Setup_File_Name() { return QStringLiteral("Setup_BVK_PLC.zip"); }

// For example, 200 and 204 pass, while 199 and 301 do not.
bool Http_Status_Ok(const THttp_Headers &headers) { return headers.status >= 200 && headers.status < 300; }

namespace {

THttp_Request maker_request(const QUrl &url, int idle_timeout_ms, int deadline_ms)
{
    THttp_Request r;
    r.url = url;
    // The CA path is read again for every request, so a changed setting or environment applies to
    // the next call.
    r.extra_ca_file = Maker_Extra_CA_Path();
    r.idle_timeout_ms = idle_timeout_ms;
    r.deadline_ms = deadline_ms;
    return r;
}

// The body of a short answer, whole.
class TBody_Sink : public THttp_Sink {
public:
    bool Headers(const THttp_Headers &) override { return true; }
    bool Data(const QByteArray &bytes) override
    {
        body += bytes;
        return true;
    }
    QByteArray body;
};

} // namespace

TMaker_Reply Maker_Get(const QUrl &url, int timeout_ms, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    TMaker_Reply r;
    QString error;
    TNet_Transport *net = Net_Transport(&error);
    if (!net) {
        r.status = TMaker_Reply::Unreachable;
        r.reason = error;
        return r;
    }
    // The same value is used as both idle time and deadline, so a short GET ends within timeout_ms
    // even when bytes keep trickling in.
    THttp_Request req = maker_request(url, timeout_ms, timeout_ms);
    req.headers = headers;
    req.hold_user_input = true;
    TBody_Sink sink;
    const THttp_Outcome got = net->Http_Get(req, sink);
    // The status is tested first: an error status line wins over whatever the transfer did
    // afterwards, so a 404 that later timed out reports Http_Error.
    if (got.headers.has_status && !Http_Status_Ok(got.headers)) {
        r.status = TMaker_Reply::Http_Error;
        r.reason = QStringLiteral("HTTP %1 %2")
                           .arg(QString::number(got.headers.status), got.headers.reason_phrase)
                           .trimmed();
    } else if (got.kind == THttp_Outcome::Tls_Failed) {
        r.status = TMaker_Reply::Tls_Failed;
        r.reason = got.error;
    } else if (got.kind == THttp_Outcome::Deadline || got.kind == THttp_Outcome::Idle_Timeout) {
        r.status = TMaker_Reply::Unreachable;
        // Rounds up to whole seconds: 1500 ms reads "2 s" and 30000 ms reads "30 s".
        r.reason = QStringLiteral("no answer within %1 s").arg((timeout_ms + 999) / 1000);
    } else if (got.kind != THttp_Outcome::Done) {
        r.status = TMaker_Reply::Unreachable;
        r.reason = got.error;
    } else {
        r.status = TMaker_Reply::Answered;
        r.body = sink.body;
    }
    return r;
}

int Http_Work_Percent(const THttp_Headers &headers, qint64 work_count)
{
    // An example: with content_length 2000 and 500 bytes received, the result is 25.
    if (headers.chunked || headers.content_length <= 0)
        return -1;
    // Multiplying before dividing keeps the precision of integer division; qint64 holds the
    // product.
    return int(work_count * 100 / headers.content_length);
}

namespace {

// A download's body into its file, within the size limit, with progress.
class TFile_Sink : public THttp_Sink {
public:
    TFile_Sink(TAtomic_File &file, qint64 max_bytes, const std::function<void(const THttp_Headers &, qint64)> &progress)
            : file_(file), max_bytes_(max_bytes), progress_(progress)
    {
    }

    // A size announced above the limit stops the transfer before its body.
    bool Headers(const THttp_Headers &headers) override
    {
        headers_ = headers;
        // A content_length of -1 (no length announced) never exceeds the limit, so such a reply is
        // only checked chunk by chunk in Data.
        if (headers.content_length > max_bytes_) {
            too_large = true;
            return false;
        }
        return true;
    }

    bool Data(const QByteArray &bytes) override
    {
        // The chunk that would cross the limit is not written. With a limit of 100, 90 bytes
        // received and a chunk of 20, the transfer stops at 90.
        if (received + bytes.size() > max_bytes_) {
            too_large = true;
            return false;
        }
        if (!file_.Write(bytes)) {
            write_failed = true;
            return false;
        }
        received += bytes.size();
        // Progress is reported only after the bytes are in the file, together with the last head
        // that was seen.
        if (progress_)
            progress_(headers_, received);
        return true;
    }

    bool too_large = false;
    bool write_failed = false;
    qint64 received = 0;

private:
    TAtomic_File &file_;
    qint64 max_bytes_;
    const std::function<void(const THttp_Headers &, qint64)> &progress_;
    THttp_Headers headers_;
};

} // namespace

bool Download_File(const QUrl &url, const QString &target,
                   const std::function<void(const THttp_Headers &, qint64)> &on_progress, QString *error,
                   const TDownload_Limits &limits, Download_Failure *failure)
{
    // Branches that know the cause set why before calling fail; a write failure or a generic
    // transfer failure stays Other.
    Download_Failure why = Download_Failure::Other;
    auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        if (failure)
            *failure = why;
        return false;
    };
    // Reset up front, so a successful download leaves None.
    if (failure)
        *failure = Download_Failure::None;

    QString net_error;
    TNet_Transport *net = Net_Transport(&net_error);
    if (!net)
        return fail(net_error);

    // A target that is a link is written where the link leads, as a save
    // dialog's choice is meant.
    const QFileInfo target_info(target);
    TAtomic_File file(target_info.isSymLink() ? target_info.symLinkTarget() : target);
    if (!file.Open())
        return fail(file.Error());

    TFile_Sink sink(file, limits.max_bytes, on_progress);
    const THttp_Outcome got = net->Http_Get(maker_request(url, limits.idle_timeout_ms, limits.deadline_ms), sink);

    QString err;
    // The order of these tests decides which reason wins when several hold. For example, a sink
    // stop for size also ends the transfer early, and it is reported as Too_Large rather than by
    // its transfer kind.
    if (sink.too_large) {
        why = Download_Failure::Too_Large;
        err = QStringLiteral("more than %1 bytes").arg(limits.max_bytes);
    } else if (got.kind == THttp_Outcome::Deadline) {
        why = Download_Failure::Deadline;
        // The limit is shown in seconds as a double, so 600000 ms reads "600".
        err = QStringLiteral("not finished within %1 s").arg(limits.deadline_ms / 1000.0);
    } else if (sink.write_failed) {
        err = file.Error();
    } else if (got.kind == THttp_Outcome::Idle_Timeout) {
        why = Download_Failure::Idle_Timeout;
        err = QStringLiteral("no data for %1 s").arg(limits.idle_timeout_ms / 1000.0);
    } else if (got.headers.has_status && !Http_Status_Ok(got.headers)) {
        // An answer with an error status, whatever the transfer did after it.
        why = Download_Failure::Http_Status;
        err = QStringLiteral("HTTP status %1").arg(got.headers.status);
    } else if (got.kind != THttp_Outcome::Done) {
        err = got.error.isEmpty() ? QStringLiteral("the transfer failed") : got.error;
    }
    // Any error discards the temporary file, so target keeps what it had.
    if (!err.isEmpty()) {
        file.Cancel();
        return fail(err);
    }
    // Only here does the new file replace target.
    if (!file.Commit())
        return fail(file.Error());
    return true;
}

bool Can_Replace_Download_Target(const QString &path)
{
    const QFileInfo fi(path);
    // A folder cannot be replaced by a file. Otherwise only the containing folder's write
    // permission is tested, because the new file is created beside the target.
    if (fi.isDir())
        return false;
    return QFileInfo(fi.absolutePath()).isWritable();
}
