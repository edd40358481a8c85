#include "rules_iiot/opcua_section_texts.h"

#include "common/lang_texts.h"
#include "common/project_xml.h"
#include "image/section.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace OPCUA_Section {

quint32 Put_Text(QByteArray &Buffer, quint32 at, const QString &S, bool nul)
{
    for (const QChar c : S)
        Buffer[qsizetype(at++)] = char(c.unicode() & 0xFF);
    if (nul)
        Buffer[qsizetype(at++)] = '\0';
    return at;
}

void Put_U32(QByteArray &Buffer, quint32 at, quint32 v) { qToLittleEndian<quint32>(v, Buffer.data() + at); }
void Put_U16(QByteArray &Buffer, quint32 at, quint16 v) { qToLittleEndian<quint16>(v, Buffer.data() + at); }

QDomElement Load_Root(const QString &path, const QString &root, QDomDocument &doc)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QDomElement();
    QString why;
    if (!Load_Xml_File(path, doc, &why))
        throw Image_Build_Error(LT(3785).arg(QDir::toNativeSeparators(path), why));
    const QDomElement e = doc.documentElement();
    if (e.tagName() != root)
        throw Image_Build_Error(LT(3791).arg(QDir::toNativeSeparators(path), root));
    return e;
}

QDomElement Required_Child(const QString &path, const QDomElement &parent, const QString &name)
{
    const QDomElement e = parent.firstChildElement(name);
    if (e.isNull())
        throw Image_Build_Error(LT(3791).arg(QDir::toNativeSeparators(path), name));
    return e;
}

QVector<QDomElement> Child_Elements(const QDomElement &parent)
{
    QVector<QDomElement> out;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        out.append(e);
    return out;
}

void Make_Room(quint64 size, quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    const quint64 room = quint64(Max) + 1 > Offset ? quint64(Max) + 1 - Offset : 0;
    if (size > room)
        throw Image_Build_Error(LT(3790).arg(size).arg(room));
    const quint64 end = quint64(Offset) + size;
    if (quint64(Buffer.size()) < end)
        Buffer.resize(qsizetype(end), '\0');
}

} // namespace OPCUA_Section
