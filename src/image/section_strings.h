#pragma once
// Texts as the image sections store them: UTF-8 bytes closed by one NUL.
// Shared by every section that places texts into a bank buffer.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Number of bytes of Text in UTF-8, without a closing NUL.
quint32 UTF8_Size(const QString &Text);

// Bytes S takes in a bank: its UTF-8 bytes and one NUL, 0 for an empty text.
quint32 Stored_String_Size(const QString &S);

// Writes the UTF-8 bytes of S and one NUL at Buffer[Offset] and returns the
// offset after the NUL; an empty S writes nothing and returns Offset. The
// buffer grows when it is shorter. Throws Image_Build_Error, writing nothing,
// when the text would pass Max (the last position the section may take):
// callers check their whole size first, so this only guards their sums.
quint32 Save_String_UTF8(const QString &S, quint32 Offset, QByteArray &Buffer, quint32 Max);
