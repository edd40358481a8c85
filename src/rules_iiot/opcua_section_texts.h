#pragma once
// Helpers shared by the two OPC UA image sections: their texts are stored
// one byte per character (the low 8 bits of each UTF-16 code unit).
#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QVector>
#include <QtGlobal>

namespace OPCUA_Section {

// Writes the low 8 bits of each character of S at Buffer[at], and a NUL when
// asked; returns the position after the last byte written.
quint32 Put_Text(QByteArray &Buffer, quint32 at, const QString &S, bool nul);
void Put_U32(QByteArray &Buffer, quint32 at, quint32 v);
void Put_U16(QByteArray &Buffer, quint32 at, quint16 v);

// Loads a section's file; a null element when the file is missing. Throws
// Image_Build_Error naming the file when it cannot be read or is not
// well-formed, or when its root is not `root`.
QDomElement Load_Root(const QString &path, const QString &root, QDomDocument &doc);

// The child element `name` of `parent`; throws Image_Build_Error naming the
// file when it is missing.
QDomElement Required_Child(const QString &path, const QDomElement &parent, const QString &name);

// Every child element of `parent`, in document order.
QVector<QDomElement> Child_Elements(const QDomElement &parent);

// Throws Image_Build_Error when the section of `size` bytes does not fit
// between Offset and Max; grows Buffer to hold it otherwise.
void Make_Room(quint64 size, quint32 Offset, QByteArray &Buffer, quint32 Max);

} // namespace OPCUA_Section
