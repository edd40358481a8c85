// The network module: the program's HTTPS client and host-name lookup over
// Qt Network, loaded by the program when first needed (common/net_transport.h
// says why). It uses nothing of the program but that header's types.
#include "common/net_transport.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

namespace {

// Peer verified, TLS 1.2 or later, the system's CAs plus the extra CA.
QSslConfiguration ssl_configuration(const QString &extra_ca_file)
{
    // Starts from the application-wide default configuration, so the system's CA list stays and
    // any extra CAs are added to it.
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setProtocol(QSsl::TlsV1_2OrLater);
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // An empty path, or a file from which no PEM certificate is read, leaves only the default CAs.
    if (!extra_ca_file.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(extra_ca_file, QSsl::Pem);
        if (!extra.isEmpty())
            conf.addCaCertificates(extra);
    }
    return conf;
}

// Reads the reply as it stands, so it is called on every metaDataChanged and once more after the
// reply finishes. has_status is false when there is no HTTP status, content_length is -1 when the
// header is absent or not a number, and chunked is matched case-insensitively within
// Transfer-Encoding.
THttp_Headers headers_of(QNetworkReply *reply)
{
    THttp_Headers h;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    h.has_status = status.isValid();
    h.status = status.toInt();
    h.reason_phrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    bool ok = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    h.content_length = ok ? length : -1;
    h.chunked = QString::fromLatin1(reply->rawHeader("Transfer-Encoding")).toLower().contains(QLatin1String("chunked"));
    return h;
}

class THttps_Transport final : public TNet_Transport {
public:
    THttp_Outcome Http_Get(const THttp_Request &request, THttp_Sink &sink) override
    {
        // The manager lives only for this call, and the reply is deleted before the manager goes.
        // Requests go direct, with no proxy.
        QNetworkAccessManager nam;
        nam.setProxy(QNetworkProxy::NoProxy);
        QNetworkRequest req(request.url);
        req.setSslConfiguration(ssl_configuration(request.extra_ca_file));
        // Redirects are not followed, so a 3xx reaches the sink as headers. Cookies are neither
        // sent nor stored, and HTTP/2 is off.
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        for (const auto &h : request.headers)
            req.setRawHeader(h.first, h.second);
        // This is an idle limit: a transfer that gets no data for this long is cancelled by Qt
        // with OperationCanceledError, which is reported below as Idle_Timeout.
        req.setTransferTimeout(request.idle_timeout_ms);

        QNetworkReply *reply = nam.get(req);
        // The handlers check both flags, so after an abort the sink gets no further call. The
        // outcome tests stopped first, then past_deadline.
        bool stopped = false;
        bool past_deadline = false;
        // The handlers run only inside loop.exec below. The locals they capture by reference stay
        // alive because the loop returns only when the reply has finished.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
            if (!stopped && !past_deadline && !sink.Headers(headers_of(reply))) {
                stopped = true;
                reply->abort();
            }
        });
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
            if (stopped || past_deadline)
                return;
            if (!sink.Data(reply->readAll())) {
                stopped = true;
                reply->abort();
            }
        });
        // Unlike the transfer time-out, this bounds the whole request from start to finish,
        // however steadily data arrives.
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
            past_deadline = true;
            reply->abort();
        });
        deadline.start(request.deadline_ms);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A reply that has already finished will not emit finished again, so the loop is skipped
        // rather than waiting forever. Excluding user input keeps the user out while timers and
        // network events still run.
        if (!reply->isFinished())
            loop.exec(request.hold_user_input ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
        deadline.stop();

        THttp_Outcome out;
        out.headers = headers_of(reply);
        if (stopped) {
            out.kind = THttp_Outcome::Stopped;
        } else if (past_deadline) {
            out.kind = THttp_Outcome::Deadline;
        } else if (reply->error() == QNetworkReply::OperationCanceledError) {
            // Only the transfer time-out cancels a request not aborted here.
            out.kind = THttp_Outcome::Idle_Timeout;
        } else if (reply->error() == QNetworkReply::SslHandshakeFailedError) {
            out.kind = THttp_Outcome::Tls_Failed;
            out.error = reply->errorString();
        } else if (reply->error() != QNetworkReply::NoError) {
            out.kind = THttp_Outcome::Failed;
            out.error = reply->errorString();
        } else {
            out.kind = THttp_Outcome::Done;
            // What came after the last readyRead.
            if (reply->bytesAvailable() > 0 && !sink.Data(reply->readAll()))
                out.kind = THttp_Outcome::Stopped;
        }
        delete reply;
        return out;
    }

    // A literal address needs no lookup. An IPv4 literal comes back in Qt's normal form, and an
    // IPv6 literal gives an empty string.
    QString IPv4_Of(const QString &host, int timeout_ms) override
    {
        QHostAddress a;
        if (a.setAddress(host))
            return a.protocol() == QAbstractSocket::IPv4Protocol ? a.toString() : QString();
        QString found;
        QEventLoop loop;
        // The callback runs in the loop's thread. It takes the first IPv4 address in the results,
        // or none, and ends the wait.
        const int id = QHostInfo::lookupHost(host, &loop, [&](const QHostInfo &info) {
            for (const QHostAddress &addr : info.addresses()) {
                if (addr.protocol() == QAbstractSocket::IPv4Protocol) {
                    found = addr.toString();
                    break;
                }
            }
            loop.quit();
        });
        // Whichever comes first, the result or this time-out, ends the wait. An empty result after
        // it means a time-out or no IPv4 address, and the lookup is then abandoned.
        QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (found.isEmpty())
            QHostInfo::abortHostLookup(id);
        return found;
    }
};

} // namespace

// The exported C entry point hands out one static transport, built on the first call and shared by
// every caller.
extern "C" Q_DECL_EXPORT TNet_Transport *configurator_net_transport()
{
    static THttps_Transport transport;
    return &transport;
}
