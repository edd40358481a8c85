#include "app/update_check.h"
#include "common/product_tables.h"
#include "common/ucomon.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslCertificate>
#include <QTimer>

QString Maker_Extra_CA_File;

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

VersionQueryInfo Version_Query_Info(int d)
{
    int index = 0;
    if (d >= 0 && d <= 19)
        index = d;
    else if (d == 10000)
        index = 20;
    else if (d == 20000)
        index = 21;
    VersionQueryInfo info;
    info.sw_name = SW_Update_Name_Table.at(index);
    // Editions outside the table (the private label) ask as edition 0.
    const int as = (index == 20) ? 10000 : (index == 21) ? 20000 : index;
    info.version = Version_Query(as);
    if (as >= 0 && as <= 19)
        info.model_code = QStringLiteral("QB412%1").arg(10 + as);
    else if (as == 10000)
        info.model_code = QStringLiteral("QB41X");
    else
        info.model_code = QStringLiteral("QB41-HUB");
    return info;
}

int Conv_Version(const QString &Ver_str)
{
    const qsizetype blank = Ver_str.indexOf(QLatin1Char(' '));
    const QString s = (blank < 0 ? Ver_str : Ver_str.mid(blank + 1)).trimmed();
    if (s.size() < 5)
        return -1;
    const QString digits = QString(s[0]) + s[2] + s[3] + s[4];
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    return digits.toInt();
}

bool Is_Newer_Version(const QString &reply, const QString &builtin)
{
    const QString r = reply.trimmed();
    const QString up = r.toUpper();
    if (up.isEmpty() || up == QLatin1String("VER. 0.000"))
        return false;
    const int own = Conv_Version(builtin);
    const int server = Conv_Version(r);
    return own != -1 && server != -1 && server > own;
}

QUrl Version_Query_Url(int device_type)
{
    return QUrl(Maker_Base_Url() + QStringLiteral("/home/download/GetversionSW.asp?nomesw=")
                + Version_Query_Info(device_type).sw_name);
}

QString Download_Page_Url(int device_type)
{
    return Maker_Base_Url() + QStringLiteral("/Home/download/download.asp#")
           + Version_Query_Info(device_type).model_code;
}

QString Download_Link_Html(int device_type, const QString &text)
{
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(Download_Page_Url(device_type).toHtmlEscaped(), text.toHtmlEscaped());
}

QUrl PLC_Setup_Url()
{
    return QUrl(Maker_Base_Url() + QStringLiteral("/download/Setup_BVK_PLC.zip"));
}

QString PLC_Setup_File_Name()
{
    return QStringLiteral("Setup_BVK_PLC.zip");
}

namespace {

void prepare(QNetworkAccessManager &nam, QNetworkRequest &req)
{
    nam.setProxy(QNetworkProxy::NoProxy);
    req.setSslConfiguration(Maker_Ssl_Configuration());
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
}

bool status_ok(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

} // namespace

QString Query_Version_Reply(int device_type, int timeout_ms)
{
    QNetworkAccessManager nam;
    QNetworkRequest req(Version_Query_Url(device_type));
    prepare(nam, req);
    req.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    req.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    req.setTransferTimeout(timeout_ms);

    QNetworkReply *reply = nam.get(req);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeout_ms);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    QString text;
    if (reply->error() == QNetworkReply::NoError && status_ok(reply))
        text = QString::fromUtf8(reply->readAll());
    delete reply;
    return text;
}

bool Check_Version()
{
    const VersionQueryInfo info = Version_Query_Info(Device_Type);
    return Is_Newer_Version(Query_Version_Reply(Device_Type), info.version);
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
                   const std::function<void(QNetworkReply *, qint64)> &on_progress,
                   QString *error, int idle_timeout_ms)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());

    QNetworkAccessManager nam;
    QNetworkRequest req(url);
    prepare(nam, req);
    req.setTransferTimeout(idle_timeout_ms);

    QNetworkReply *reply = nam.get(req);
    bool write_failed = false;
    qint64 received = 0;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        const QByteArray chunk = reply->readAll();
        if (file.write(chunk) != chunk.size()) {
            write_failed = true;
            reply->abort();
            return;
        }
        received += chunk.size();
        if (on_progress)
            on_progress(reply, received);
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();

    QString err;
    if (write_failed)
        err = file.errorString();
    else if (reply->error() != QNetworkReply::NoError)
        err = reply->errorString();
    else if (!status_ok(reply))
        err = QStringLiteral("HTTP status %1")
                  .arg(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    else if (reply->bytesAvailable() > 0) {
        const QByteArray rest = reply->readAll();
        if (file.write(rest) != rest.size())
            err = file.errorString();
    }
    delete reply;
    if (!err.isEmpty()) {
        file.cancelWriting();
        return fail(err);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
