#include "rules_can/can_rule_file.h"

#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/project_xml.h"

#include <QFile>
#include <QFileInfo>

bool Load_CAN_Rule_File(const QString &path, QDomDocument &doc, QDomElement &root, QString *error)
{
    root = QDomElement();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    QFile file(path);
    QString why;
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        why = QFileInfo(path).isFile() ? file.errorString() : QStringLiteral("not a file");
    } else if (Parse_Xml(file.readAll(), doc, &why)) {
        root = doc.documentElement();
        return true;
    }
    if (error)
        *error = LT(5150).arg(CAN_Rule_File_Name(path), why);
    return false;
}

QString CAN_Rule_File_Name(const QString &path) { return QFileInfo(path).fileName(); }

int CAN_Row_Count(const QDomElement &parent)
{
    int n = 0;
    for (QDomElement r = parent.firstChildElement(); !r.isNull(); r = r.nextSiblingElement())
        ++n;
    return n;
}

bool CAN_Attr_Int(const QDomElement &row, const QString &name, int &value)
{
    if (!row.hasAttribute(name))
        return false;
    const QString text = row.attribute(name);
    // The parser gives its default for a text it does not take: two defaults
    // tell a number from a text that is not one.
    const int a = Str_To_Int_Def(text, 0);
    if (a != Str_To_Int_Def(text, 1))
        return false;
    value = a;
    return true;
}

int CAN_Attr_Int_Def(const QDomElement &row, const QString &name, int def)
{
    int v = def;
    CAN_Attr_Int(row, name, v);
    return v;
}

bool CAN_Attr_Is_Y(const QDomElement &row, const QString &name)
{
    return row.hasAttribute(name) && row.attribute(name) == QLatin1String("Y");
}

bool CAN_Attr_Is_Y_Any_Case(const QDomElement &row, const QString &name)
{
    if (!row.hasAttribute(name))
        return false;
    const QString t = row.attribute(name);
    return t == QLatin1String("Y") || t == QLatin1String("y");
}

bool CAN_Attr_Int_Strict(const TCAN_Row_Place &place, const QDomElement &row, const QString &name, int &value,
                         QString *error)
{
    if (CAN_Attr_Int(row, name, value))
        return true;
    if (error) {
        const QString section = place.section.isEmpty() ? QStringLiteral("-") : place.section;
        if (!row.hasAttribute(name))
            *error = LT(5154).arg(place.file, section, QString::number(place.row), name);
        else
            *error = LT(5155).arg(place.file, section, QString::number(place.row), name, row.attribute(name));
    }
    return false;
}

void CAN_Put8(QByteArray &b, quint32 &at, quint32 v) { b[qsizetype(at++)] = char(v & 0xFF); }

void CAN_Put16(QByteArray &b, quint32 &at, quint32 v)
{
    CAN_Put8(b, at, v);
    CAN_Put8(b, at, v >> 8);
}

void CAN_Put32(QByteArray &b, quint32 &at, quint32 v)
{
    CAN_Put16(b, at, v);
    CAN_Put16(b, at, v >> 16);
}

bool CAN_Section_Fits(quint32 offset, quint32 size, const QByteArray &buffer, quint32 max)
{
    const quint64 end = quint64(offset) + size;
    return end <= quint64(max) + 1 && end <= quint64(buffer.size());
}
