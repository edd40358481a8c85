/*
 * Low-level writers for the OPC UA image sections: texts at one byte per character, little-endian
 * integers, and a size check that grows the buffer first.
 */
#include "rules_iiot/opcua_section_texts.h"

#include "common/lang_texts.h"
#include "image/section.h"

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

void Make_Room(quint64 size, quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    // Max is the last usable byte, so Offset 100 and Max 199 leave 100 bytes and size 101 throws.
    // 64-bit sums avoid wrapping at Max 0xFFFFFFFF.
    const quint64 room = quint64(Max) + 1 > Offset ? quint64(Max) + 1 - Offset : 0;
    if (size > room)
        throw Image_Build_Error(LT(3790).arg(QString::number(size), QString::number(room)));
    const quint64 end = quint64(Offset) + size;
    if (quint64(Buffer.size()) < end)
        Buffer.resize(qsizetype(end), '\0');
}

} // namespace OPCUA_Section
