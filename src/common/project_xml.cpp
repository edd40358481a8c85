#include "common/project_xml.h"

#include <QFile>
#include <QVector>

#include <algorithm>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace {

// The DOM reader drops text made only of blanks, so a value of blanks (a
// password of spaces, say) would read back as empty. Put such texts back:
// number the elements of the bytes in document order, note each one whose
// whole content is blanks, and give the element of the same number in the
// tree its text again.
void Restore_Blank_Texts(const QByteArray &data, QDomDocument &doc)
{
    struct Open {
        int index;
        QString text;
        bool has_child;
    };
    QXmlStreamReader r(data);
    QVector<Open> stack;
    QVector<QPair<int, QString>> blanks;
    int count = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!stack.isEmpty())
                stack.last().has_child = true;
            stack.push_back({count++, QString(), false});
            break;
        case QXmlStreamReader::Characters:
            if (!stack.isEmpty())
                stack.last().text += r.text();
            break;
        case QXmlStreamReader::EndElement:
            if (!stack.isEmpty()) {
                const Open o = stack.takeLast();
                if (!o.has_child && !o.text.isEmpty() && o.text.trimmed().isEmpty())
                    blanks.push_back({o.index, o.text});
            }
            break;
        default:
            break;
        }
    }
    if (blanks.isEmpty() || r.hasError())
        return;
    std::sort(blanks.begin(), blanks.end(),
              [](const auto &x, const auto &y) { return x.first < y.first; });
    int index = 0;
    qsizetype next = 0;
    // Pre-order walk of the tree's elements.
    QDomElement e = doc.documentElement();
    while (!e.isNull() && next < blanks.size()) {
        if (index == blanks[next].first) {
            if (!e.hasChildNodes())
                e.appendChild(doc.createTextNode(blanks[next].second));
            ++next;
        }
        ++index;
        QDomElement child = e.firstChildElement();
        if (!child.isNull()) {
            e = child;
            continue;
        }
        while (!e.isNull()) {
            const QDomElement sibling = e.nextSiblingElement();
            if (!sibling.isNull()) {
                e = sibling;
                break;
            }
            const QDomNode parent = e.parentNode();
            e = parent.isElement() ? parent.toElement() : QDomElement();
        }
    }
}

} // namespace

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
    Restore_Blank_Texts(data, d);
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
