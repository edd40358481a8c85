#pragma once
// A written XML file read back as a tree, for the checks of its elements.
#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QStringList>

// The root element of `xml`; a null element when it is not well formed. The
// document stays alive until the next call.
inline QDomElement Xml_Root(const QByteArray &xml)
{
    static QDomDocument doc;
    doc = QDomDocument();
    if (!doc.setContent(xml))
        return QDomElement();
    return doc.documentElement();
}

// The tag names of an element's children, in order.
inline QStringList Child_Names(const QDomElement &e)
{
    QStringList out;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        out << c.tagName();
    return out;
}
