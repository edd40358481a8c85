#include "common/maker_server.h"
#include "common/atomic_file.h"
#include "common/ucomon.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QTimer>

QString Maker_Extra_CA_File;
TDownload_Limits PLC_Setup_Download_Limits;

QString Maker_Extra_CA_Path()
{
    const QString env = qEnvironmentVariable("CONFIGURATOR_MAKER_CA_FILE");
    return env.isEmpty() ? Maker_Extra_CA_File : env;
}

QSslConfiguration Maker_Ssl_Configuration()
{
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setProtocol(QSsl::TlsV1_2OrLater);
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString ca = Maker_Extra_CA_Path();
    if (!ca.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(ca, QSsl::Pem);
        if (!extra.isEmpty())
            conf.addCaCertificates(extra);
    }
    return conf;
}

QUrl PLC_Setup_Url()
{
    return QUrl(Maker_Base_Url() + QStringLiteral("/download/Setup_BVK_PLC.zip"));
}

QString PLC_Setup_File_Name()
{
    return QStringLiteral("Setup_BVK_PLC.zip");
}

void Prepare_Maker_Request(QNetworkAccessManager &nam, QNetworkRequest &req)
{
    nam.setProxy(QNetworkProxy::NoProxy);
    req.setSslConfiguration(Maker_Ssl_Configuration());
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
}

bool Http_Status_Ok(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

TMaker_Reply Maker_Get(const QUrl &url, int timeout_ms, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QNetworkAccessManager nam;
    QNetworkRequest req(url);
    Prepare_Maker_Request(nam, req);
    for (const auto &h : headers)
        req.setRawHeader(h.first, h.second);
    req.setTransferTimeout(timeout_ms);

    QNetworkReply *reply = nam.get(req);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timed_out = false;
    QObject::connect(&deadline, &QTimer::timeout, reply, [&timed_out, reply] {
        timed_out = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeout_ms);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    TMaker_Reply r;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && !Http_Status_Ok(reply)) {
        r.status = TMaker_Reply::Http_Error;
        r.reason = QStringLiteral("HTTP %1 %2")
                           .arg(status.toInt())
                           .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                           .trimmed();
    } else if (reply->error() == QNetworkReply::SslHandshakeFailedError) {
        r.status = TMaker_Reply::Tls_Failed;
        r.reason = reply->errorString();
    } else if (timed_out || (reply->error() == QNetworkReply::OperationCanceledError)) {
        r.status = TMaker_Reply::Unreachable;
        r.reason = QStringLiteral("no answer within %1 s").arg((timeout_ms + 999) / 1000);
    } else if (reply->error() != QNetworkReply::NoError) {
        r.status = TMaker_Reply::Unreachable;
        r.reason = reply->errorString();
    } else {
        r.status = TMaker_Reply::Answered;
        r.body = reply->readAll();
    }
    delete reply;
    return r;
}

int Http_Work_Percent(QNetworkReply *reply, qint64 work_count)
{
    if (!reply)
        return -1;
    if (QString::fromLatin1(reply->rawHeader("Transfer-Encoding")).toLower().contains(QLatin1String("chunked")))
        return -1;
    bool ok = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (!ok || length <= 0)
        return -1;
    return int(work_count * 100 / length);
}

bool Download_File(const QUrl &url, const QString &target,
                   const std::function<void(QNetworkReply *, qint64)> &on_progress, QString *error,
                   const TDownload_Limits &limits, Download_Failure *failure)
{
    Download_Failure why = Download_Failure::Other;
    auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        if (failure)
            *failure = why;
        return false;
    };
    if (failure)
        *failure = Download_Failure::None;

    // A target that is a link is written where the link leads, as a save
    // dialog's choice is meant.
    const QFileInfo target_info(target);
    TAtomic_File file(target_info.isSymLink() ? target_info.symLinkTarget() : target);
    if (!file.Open())
        return fail(file.Error());

    QNetworkAccessManager nam;
    QNetworkRequest req(url);
    Prepare_Maker_Request(nam, req);
    req.setTransferTimeout(limits.idle_timeout_ms);

    QNetworkReply *reply = nam.get(req);
    bool write_failed = false;
    bool too_large = false;
    bool past_deadline = false;
    qint64 received = 0;
    // A size announced above the limit stops the transfer before its body.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        bool ok = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok && length > limits.max_bytes) {
            too_large = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (too_large || past_deadline || write_failed)
            return;
        const QByteArray chunk = reply->readAll();
        if (received + chunk.size() > limits.max_bytes) {
            too_large = true;
            reply->abort();
            return;
        }
        if (!file.Write(chunk)) {
            write_failed = true;
            reply->abort();
            return;
        }
        received += chunk.size();
        if (on_progress)
            on_progress(reply, received);
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
        past_deadline = true;
        reply->abort();
    });
    deadline.start(limits.deadline_ms);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();

    QString err;
    if (too_large) {
        why = Download_Failure::Too_Large;
        err = QStringLiteral("more than %1 bytes").arg(limits.max_bytes);
    } else if (past_deadline) {
        why = Download_Failure::Deadline;
        err = QStringLiteral("not finished within %1 s").arg(limits.deadline_ms / 1000.0);
    } else if (write_failed) {
        err = file.Error();
    } else if (reply->error() == QNetworkReply::OperationCanceledError) {
        // Only the transfer time-out cancels a request we did not abort.
        why = Download_Failure::Idle_Timeout;
        err = QStringLiteral("no data for %1 s").arg(limits.idle_timeout_ms / 1000.0);
    } else if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() && !Http_Status_Ok(reply)) {
        // An answer with an error status, whatever the transfer did after it.
        why = Download_Failure::Http_Status;
        err = QStringLiteral("HTTP status %1")
                  .arg(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    } else if (reply->error() != QNetworkReply::NoError) {
        err = reply->errorString();
    } else if (reply->bytesAvailable() > 0) {
        const QByteArray rest = reply->readAll();
        if (received + rest.size() > limits.max_bytes) {
            why = Download_Failure::Too_Large;
            err = QStringLiteral("more than %1 bytes").arg(limits.max_bytes);
        } else if (!file.Write(rest)) {
            err = file.Error();
        }
    }
    delete reply;
    if (!err.isEmpty()) {
        file.Cancel();
        return fail(err);
    }
    if (!file.Commit())
        return fail(file.Error());
    return true;
}

bool Can_Replace_Download_Target(const QString &path)
{
    const QFileInfo fi(path);
    if (fi.isDir())
        return false;
    return QFileInfo(fi.absolutePath()).isWritable();
}
