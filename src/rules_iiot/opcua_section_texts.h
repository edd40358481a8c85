#pragma once
// Helpers shared by the two OPC UA image sections: their texts are stored
// one byte per character (the low 8 bits of each UTF-16 code unit).
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace OPCUA_Section {

// Writes the low 8 bits of each character of S at Buffer[at], and a NUL when
// asked; returns the position after the last byte written.
quint32 Put_Text(QByteArray &Buffer, quint32 at, const QString &S, bool nul);
void Put_U32(QByteArray &Buffer, quint32 at, quint32 v);
void Put_U16(QByteArray &Buffer, quint32 at, quint16 v);

// Throws Image_Build_Error when the section of `size` bytes does not fit
// between Offset and Max; grows Buffer to hold it otherwise.
void Make_Room(quint64 size, quint32 Offset, QByteArray &Buffer, quint32 Max);

} // namespace OPCUA_Section
