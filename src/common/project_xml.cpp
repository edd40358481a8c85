#include "common/project_xml.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

bool Parse_Xml(const QByteArray &data, QDomDocument &doc, QString *error)
{
    {
        QXmlStreamReader probe(data);
        while (!probe.atEnd()) {
            const auto t = probe.readNext();
            if (t == QXmlStreamReader::DTD) {
                if (error)
                    *error = QStringLiteral("document type declarations are not accepted");
                return false;
            }
            if (t == QXmlStreamReader::StartElement)
                break;
        }
        if (probe.hasError() && probe.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
            if (error)
                *error = probe.errorString();
            return false;
        }
    }
    QDomDocument d;
    QString msg;
    int line = 0;
    int column = 0;
    if (!d.setContent(data, &msg, &line, &column)) {
        if (error)
            *error = QStringLiteral("%1 (line %2, column %3)").arg(msg).arg(line).arg(column);
        return false;
    }
    doc = d;
    return true;
}

bool Load_Xml_File(const QString &path, QDomDocument &doc, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return Parse_Xml(f.readAll(), doc, error);
}

QDomElement Xml_Child(const QDomElement &parent, const QString &name)
{
    if (parent.isNull())
        return QDomElement();
    return parent.firstChildElement(name);
}

QString Xml_Child_Text(const QDomElement &parent, const QString &name, const QString &def)
{
    const QDomElement e = Xml_Child(parent, name);
    if (e.isNull())
        return def;
    return e.text();
}

int Xml_Child_Int(const QDomElement &parent, const QString &name, int def)
{
    const QDomElement e = Xml_Child(parent, name);
    if (e.isNull())
        return def;
    bool ok = false;
    const int v = e.text().trimmed().toInt(&ok, 10);
    return ok ? v : def;
}

bool Save_File_Atomic(const QString &path, const QByteArray &data, bool owner_only, QString *error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    if (owner_only)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(data) != data.size()) {
        if (error)
            *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool Is_Bare_Name(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() == 0)
            return false;
    }
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;
    return true;
}
