#include "common/lang_texts.h"

#include "common/numbers.h"
#include "common/project_xml.h"
#include "common/ucomon.h"

#include <QFile>
#include <QResource>
#include <QFileInfo>
#include <QStringDecoder>
#include <QVector>

#include <climits>
#include <cstring>

QStringList Lang_Texts;
int Lang_Count = 0;

namespace {

QString unescape(QStringView s)
{
    qsizetype first = s.indexOf(QLatin1Char('\\'));
    if (first < 0)
        return s.toString(); // most texts hold no escape
    QString out;
    out.reserve(s.size());
    out.append(s.left(first));
    for (qsizetype i = first; i < s.size(); ++i) {
        QChar c = s[i];
        if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            QChar n = s[++i];
            if (n == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (n == QLatin1Char('t'))
                out += QLatin1Char('\t');
            else if (n == QLatin1Char('r'))
                out += QLatin1Char('\r');
            else
                out += n;
        } else {
            out += c;
        }
    }
    return out;
}

// Where each default text lies in the texts resource: lines "id<TAB>text"
// (a text may hold \n, \t, \r and \\), blank lines and lines starting
// with '#' passed over; the build joins the text files into one resource,
// kept uncompressed so that it is read in place. A text is decoded when it
// is asked for: the start shows a few dozen of the thousands.
struct Text_Span {
    const char *begin = nullptr;
    const char *end = nullptr;
};

const QVector<Text_Span> &spans()
{
    static const QVector<Text_Span> table = [] {
        QVector<Text_Span> t(Lang_Text_Count);
        static const QResource resource(QStringLiteral(":/texts/default_texts.tsv"));
        if (!resource.isValid())
            return t;
        // A compressed resource (not as the build makes it) is unpacked once.
        static const QByteArray unpacked =
                resource.compressionAlgorithm() == QResource::NoCompression
                        ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size())
                        : resource.uncompressedData();
        const char *p = unpacked.constData();
        const char *const end = p + unpacked.size();
        while (p < end) {
            const char *line_end = static_cast<const char *>(std::memchr(p, '\n', end - p));
            if (!line_end)
                line_end = end;
            const char *next = line_end < end ? line_end + 1 : end;
            if (line_end > p && line_end[-1] == '\r')
                --line_end;
            // The id: digits up to the first tab.
            int id = 0;
            const char *q = p;
            while (q < line_end && *q >= '0' && *q <= '9' && id < Lang_Text_Count)
                id = id * 10 + (*q++ - '0');
            if (q > p && q < line_end && *q == '\t' && id < Lang_Text_Count)
                t[id] = {q + 1, line_end};
            p = next;
        }
        return t;
    }();
    return table;
}

} // namespace

void Load_Default_Texts()
{
    // No entry of its own: every id reads its default (LT).
    Lang_Texts = QStringList(Lang_Text_Count);
    Lang_Count = Lang_Text_Count;
}

QString Default_Text(int id)
{
    if (id < 0 || id >= Lang_Text_Count)
        return QString();
    const Text_Span &s = spans().at(id);
    const QByteArrayView text(s.begin, s.end);
    return text.contains('\\') ? unescape(QString::fromUtf8(text)) : QString::fromUtf8(text);
}

QString LT(int id)
{
    if (Lang_Texts.size() != Lang_Text_Count)
        Load_Default_Texts();
    if (id < 0 || id >= Lang_Texts.size())
        return QString();
    // An entry the language file (or the program) set, else the default.
    const QString &own = Lang_Texts.at(id);
    return own.isNull() ? Default_Text(id) : own;
}

namespace {

// Drops blanks and control characters at both ends.
QString trim_controls(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b).toString();
}

QString decode_language_file(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder d(QStringDecoder::Utf16LE);
        return d(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringDecoder::Utf16BE);
        return d(bytes.mid(2));
    }
    QStringDecoder d("windows-1252");
    if (d.isValid())
        return d(bytes);
    return QString::fromLatin1(bytes);
}

const QChar kPilcrow(0x00B6);

} // namespace

void Apply_Language_Text(const QString &text)
{
    if (Lang_Texts.size() != Lang_Text_Count)
        Load_Default_Texts();
    QString all = text;
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = all.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = trim_controls(raw);
        if (!line.startsWith(QLatin1String("STR")))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        // The id is the number between "STR" and the first "=".
        const QString id_field = trim_controls(QStringView(line).mid(3, eq - 3));
        if (id_field.isEmpty())
            continue;
        const int id = Str_To_Int_Def(id_field, INT_MIN);
        if (id < 0 || id >= Lang_Count)
            continue;
        QString value = trim_controls(QStringView(line).mid(eq + 1));
        if (value.isEmpty())
            continue;
        const qsizetype remark = value.indexOf(QLatin1String("/#/"));
        if (remark >= 0) {
            value = trim_controls(QStringView(value).left(remark));
            if (value.isEmpty())
                continue;
        }
        if (value.startsWith(kPilcrow))
            value.remove(0, 1);
        const qsizetype end = value.indexOf(kPilcrow);
        if (end >= 0)
            value.truncate(end);
        Lang_Texts[id] = value;
    }
}

bool Read_Language_File(const QString &FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    Apply_Language_Text(decode_language_file(bytes));
    return true;
}

void Load_Language()
{
    Load_Default_Texts();
    if (!Language_Name.isEmpty() && Is_Bare_Name(Language_Name + QStringLiteral(".lng"))
        && !Language_Path.isEmpty()) {
        const QString file = Path_Join(Language_Path, Language_Name + QStringLiteral(".lng"));
        if (QFileInfo(file).isFile()) {
            Read_Language_File(file);
            return;
        }
    }
    Language_Name = QStringLiteral("English");
    if (Language_Path.isEmpty())
        return;
    const QString english = Path_Join(Language_Path, QStringLiteral("English.lng"));
    if (QFileInfo(english).isFile())
        Read_Language_File(english);
}
