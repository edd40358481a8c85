/*
 * Asks the maker's web server for the latest software version of an edition and compares it with
 * the built-in one. Version_Query_Info maps an edition to the name it sends, its built-in version
 * and its download-page fragment; the URL builders and both checks start from it. Query_Version
 * makes the blocking request and turns the client's outcome into a TVersion_Reply. Check_Version
 * reduces that to yes or no for the background check, while Check_Version_With_Reason keeps the
 * kind of failure and a reason for the user.
 */
#include "app/update_check.h"
#include "common/maker_server.h"
#include "common/product_tables.h"
#include "common/ucomon.h"


// Converter editions use their own number as the table index, IOLink_Master uses 20 and IO_Hub 21,
// and these indexes are mapped back to the edition for the version and the model code. Example:
// converter edition d gives QB412 followed by 10 + d, so d = 3 gives QB41213.
VersionQueryInfo Version_Query_Info(int d)
{
    int index = 0;
    if (Is_Converter_Edition(d))
        index = d;
    else if (d == Edition::IOLink_Master)
        index = 20;
    else if (d == Edition::IO_Hub)
        index = 21;
    VersionQueryInfo info;
    info.sw_name = SW_Update_Name_Table.at(index);
    // Editions outside the table (the private label) ask as edition 0.
    const int as = (index == 20) ? Edition::IOLink_Master : (index == 21) ? Edition::IO_Hub : index;
    info.version = Version_Query(as);
    if (Is_Converter_Edition(as))
        info.model_code = QStringLiteral("QB412%1").arg(10 + as);
    else if (as == Edition::IOLink_Master)
        info.model_code = QStringLiteral("QB41X");
    else
        info.model_code = QStringLiteral("QB41-HUB");
    return info;
}

// Takes the text after the first blank, or all of it, then reads the first character and the three
// after the second, skipping the dot. Example: "1.1049" gives 1104. "1.2" is too short and "12.34"
// has a dot where a digit should be, so both give -1.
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
    // The server's no-version answer never counts as newer, whatever the built-in version.
    if (up.isEmpty() || up == QLatin1String("VER. 0.000"))
        return false;
    const int own = Conv_Version(builtin);
    const int server = Conv_Version(r);
    // If either side cannot be read, the reply counts as not newer. Example: built-in "VER. 1.018"
    // (1018) and reply "1.104" (1104) give true.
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

TVersion_Reply Query_Version(int device_type, int timeout_ms)
{
    const TMaker_Reply got =
            Maker_Get(Version_Query_Url(device_type), timeout_ms,
                      {{"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                       {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}});
    TVersion_Reply r;
    switch (got.status) {
    case TMaker_Reply::Answered: r.status = TVersion_Reply::Answered; break;
    case TMaker_Reply::Unreachable: r.status = TVersion_Reply::Unreachable; break;
    case TMaker_Reply::Tls_Failed: r.status = TVersion_Reply::Tls_Failed; break;
    case TMaker_Reply::Http_Error: r.status = TVersion_Reply::Http_Error; break;
    }
    // Decoded whatever the status; callers look at the text only when the status is Answered.
    r.text = QString::fromUtf8(got.body);
    r.reason = got.reason;
    return r;
}

QString Query_Version_Reply(int device_type, int timeout_ms)
{
    const TVersion_Reply r = Query_Version(device_type, timeout_ms);
    return r.status == TVersion_Reply::Answered ? r.text : QString();
}

bool Check_Version()
{
    const VersionQueryInfo info = Version_Query_Info(Device_Type);
    return Is_Newer_Version(Query_Version_Reply(Device_Type), info.version);
}

TVersion_Check Check_Version_With_Reason(int timeout_ms)
{
    TVersion_Check c;
    const TVersion_Reply r = Query_Version(Device_Type, timeout_ms);
    switch (r.status) {
    case TVersion_Reply::Unreachable: c.text_id = Txt_Update_Server_Unreachable; break;
    case TVersion_Reply::Tls_Failed: c.text_id = Txt_Update_Server_Tls_Failed; break;
    case TVersion_Reply::Http_Error: c.text_id = Txt_Update_Server_Http_Error; break;
    case TVersion_Reply::Answered: break;
    }
    // A non-zero text id means the request failed, so the answer text is not looked at.
    if (c.text_id) {
        c.reason = r.reason;
        return c;
    }
    const QString answer = r.text.trimmed();
    // "VER. 0.000" is the server's answer for a name it has no version of.
    if (answer.toUpper() == QLatin1String("VER. 0.000") || Conv_Version(answer) != -1) {
        c.result = Is_Newer_Version(answer, Version_Query_Info(Device_Type).version) ? TVersion_Check::Newer
                                                                                     : TVersion_Check::Not_Newer;
        return c;
    }
    // Any other answer, such as an HTML page sent with a 2xx status, is reported as having no
    // version.
    c.text_id = Txt_Update_Server_No_Version;
    // The start of what came instead, as plain text.
    QString shown = answer.section(QLatin1Char('\n'), 0, 0).left(80);
    c.reason = shown.isEmpty() ? QStringLiteral("(empty answer)") : shown;
    return c;
}
