/*
 * Cuts bit fields out of a process-data byte array, using the bit numbering the header defines.
 * Every integer and float reader goes through assemble, which gathers up to 64 bits starting at
 * any bit. The string and byte readers go through realign, which shifts the field down to bit 0 of
 * a new array. Both use byte_at, so bytes outside the array read as 0.
 */
#include "common/pd_bits.h"

#include <QStringDecoder>

#include <cstring>

PD_Encoding_Error::PD_Encoding_Error(const QString &name)
    : std::runtime_error("unknown character set: " + name.toStdString()), name_(name)
{
}

namespace {

quint8 byte_at(const QByteArray &data, qint64 k)
{
    if (k < 0 || k >= data.size())
        return 0;
    return quint8(data.at(k));
}

// Floor division so that a negative position still names the right bit.
qint64 byte_index(qint64 p)
{
    // For example, p = -3 gives -((3 + 7) / 8) = -1, and the bit offset is -3 - (-8) = 5.
    return p >= 0 ? p / 8 : -((-p + 7) / 8);
}

// For example, p = 12 and n = 8 give k = 1, b = 4 and last = 2, so v = (byte1 >> 4) | (byte2 <<
// 4), masked to 0xFF.
quint64 assemble(const QByteArray &data, qint64 p, int n)
{
    if (n <= 0)
        return 0;
    if (n > 64)
        n = 64;
    const qint64 k = byte_index(p);
    const int b = int(p - k * 8);
    const qint64 last = byte_index(p + n - 1);
    quint64 v = quint64(byte_at(data, k)) >> b;
    for (qint64 j = k + 1; j <= last; ++j)
        v |= quint64(byte_at(data, j)) << (8 * (j - k) - b);
    // At n = 64 the field fills the whole value, and shifting 1 left by 64 would be undefined, so
    // no mask is applied.
    if (n < 64)
        v &= (quint64(1) << n) - 1;
    return v;
}

// Output byte i holds the 8 bits that start at bit p + 8i. The next byte fills the top bits, and &
// 0xFF drops whatever shifts past bit 7.
QByteArray realign(const QByteArray &data, qint64 p, int n)
{
    if (n <= 0)
        return QByteArray();
    const qint64 count = (qint64(n) + 7) / 8;
    const qint64 k = byte_index(p);
    const int b = int(p - k * 8);
    QByteArray out(count, '\0');
    for (qint64 i = 0; i < count; ++i) {
        quint32 v = byte_at(data, k + i);
        if (b > 0)
            v = (v >> b) | ((quint32(byte_at(data, k + i + 1)) << (8 - b)) & 0xFF);
        out[i] = char(v);
    }
    return out;
}

} // namespace

bool PD_Get_Bit(const QByteArray &data, qint64 p)
{
    // A bit outside the array, including any negative position, reads as false.
    if (p < 0 || p / 8 >= data.size())
        return false;
    return (quint8(data.at(p / 8)) >> (p % 8)) & 1;
}

quint64 PD_Get_Unsigned(const QByteArray &data, qint64 p, int n)
{
    return assemble(data, p, n);
}

qint64 PD_Sign_Extend(int n, qint64 v)
{
    if (n <= 0)
        return 0;
    if (n >= 64)
        return v;
    // For example, n = 4 and v = 0xE give m = 0xE. The top bit 8 is set, so the result is 0xE |
    // ~0xF = -2.
    const quint64 mask = (quint64(1) << n) - 1;
    const quint64 m = quint64(v) & mask;
    // Setting the bits above the field is the same as subtracting 2^n.
    if (m & (quint64(1) << (n - 1)))
        return qint64(m | ~mask);
    return qint64(m);
}

qint64 PD_Get_Signed(const QByteArray &data, qint64 p, int n)
{
    return PD_Sign_Extend(n > 64 ? 64 : n, qint64(assemble(data, p, n)));
}

float PD_Get_Float32(const QByteArray &data, qint64 p)
{
    const quint32 bits = quint32(assemble(data, p, 32));
    // memcpy copies the bits unchanged; casting the number would convert its value instead.
    float f;
    static_assert(sizeof f == sizeof bits);
    memcpy(&f, &bits, sizeof f);
    return f;
}

void PD_Bytes_To_String(const QByteArray &bytes, const QString &encoding, QString &text)
{
    const QByteArray name = encoding.toLatin1();
    QStringDecoder decoder(name.constData());
    // The check comes before the decode, so a throw leaves text untouched.
    if (encoding.isEmpty() || !decoder.isValid())
        throw PD_Encoding_Error(encoding);
    text = decoder.decode(bytes);
}

void PD_Get_String(const QByteArray &data, qint64 p, int n, const QString &encoding, QString &text)
{
    PD_Bytes_To_String(realign(data, p, n), encoding, text);
}

bool PD_Get_Bytes(const QByteArray &data, qint64 p, int n, QByteArray &out)
{
    out = realign(data, p, n);
    return true;
}
