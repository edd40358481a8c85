#include "common/lang_texts.h"

#include <QDir>
#include <QFile>
#include <QVector>

QStringList Lang_Texts;

namespace {

QString unescape(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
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

const QVector<QString> &defaults()
{
    static const QVector<QString> table = [] {
        QVector<QString> t(Lang_Text_Count);
        const QDir dir(QStringLiteral(":/texts"));
        const QStringList files = dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
        for (const QString &name : files) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString all = QString::fromUtf8(f.readAll());
            for (QStringView line : QStringView(all).split(QLatin1Char('\n'))) {
                if (line.endsWith(QLatin1Char('\r')))
                    line.chop(1);
                if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                    continue;
                const qsizetype tab = line.indexOf(QLatin1Char('\t'));
                if (tab <= 0)
                    continue;
                bool ok = false;
                const int id = line.left(tab).toInt(&ok);
                if (!ok || id < 0 || id >= Lang_Text_Count)
                    continue;
                t[id] = unescape(line.mid(tab + 1));
            }
        }
        return t;
    }();
    return table;
}

} // namespace

void Load_Default_Texts()
{
    Lang_Texts = QStringList(defaults().begin(), defaults().end());
}

QString Default_Text(int id)
{
    if (id < 0 || id >= Lang_Text_Count)
        return QString();
    return defaults().at(id);
}

QString LT(int id)
{
    if (Lang_Texts.size() != Lang_Text_Count)
        Load_Default_Texts();
    if (id < 0 || id >= Lang_Texts.size())
        return QString();
    return Lang_Texts.at(id);
}

void Load_Language()
{
    Load_Default_Texts();
}
