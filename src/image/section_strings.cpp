/*
 * Stores texts as UTF-8 bytes closed by one NUL in a bank buffer, with a bounds check against the
 * section's last allowed position.
 */
#include "image/section_strings.h"

#include "common/lang_texts.h"
#include "image/section.h"

#include <cstring>

quint32 UTF8_Size(const QString &Text) { return quint32(Text.toUtf8().size()); }

quint32 Stored_String_Size(const QString &S) { return S.isEmpty() ? 0u : UTF8_Size(S) + 1u; }

quint32 Save_String_UTF8(const QString &S, quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    if (S.isEmpty())
        return Offset;
    const QByteArray bytes = S.toUtf8();
    const quint64 end = quint64(Offset) + quint64(bytes.size()) + 1;
    // The end is computed in 64 bits so that a sum near the 32-bit limit cannot wrap. The NUL
    // lands at end - 1, so it must be at most Max. For example, Offset 10 and 3 bytes give an end
    // of 14 and a NUL at 13, which fails when Max is 12.
    if (end > quint64(Max) + 1)
        throw Image_Build_Error(LT(3788).arg(QString::number(bytes.size() + 1), QString::number(Offset)));
    if (quint64(Buffer.size()) < end)
        Buffer.resize(qsizetype(end), '\0');
    std::memcpy(Buffer.data() + Offset, bytes.constData(), size_t(bytes.size()));
    Buffer[qsizetype(end - 1)] = '\0';
    return quint32(end);
}
