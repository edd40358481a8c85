/*
 * Implements the parameter record as a fixed byte array with little-endian accessors, plus the
 * build steps around the one global record. Init_Parameters resets it and loads defaults,
 * Set_Conf_Version stores the edition's version text, and Save_Parameters seals the record with
 * its checksum and copies it out. Every multi-byte write goes through Set_U8, so the bounds check
 * lives in one place.
 */
#include "image/parameters.h"
#include "common/product_tables.h"

#include "common/ucomon.h"

#include <algorithm>

TParameters Parameters;

void TParameters::Set_U8(quint32 ofs, quint32 v)
{
    if (ofs < Param_Record_Size)
        bytes_[ofs] = quint8(v & 0xFFu);
}

void TParameters::Set_U16(quint32 ofs, quint32 v)
{
    // Low byte first: 10000 (0x2710) becomes 0x10 at ofs and 0x27 at ofs+1. A write straddling the
    // end keeps only the bytes that fall inside the record.
    Set_U8(ofs, v);
    Set_U8(ofs + 1, v >> 8);
}

void TParameters::Set_U32(quint32 ofs, quint32 v)
{
    Set_U8(ofs, v);
    Set_U8(ofs + 1, v >> 8);
    Set_U8(ofs + 2, v >> 16);
    Set_U8(ofs + 3, v >> 24);
}

quint8 TParameters::U8(quint32 ofs) const
{
    return ofs < Param_Record_Size ? bytes_[ofs] : 0;
}

quint16 TParameters::U16(quint32 ofs) const
{
    return quint16(U8(ofs) | (U8(ofs + 1) << 8));
}

quint32 TParameters::U32(quint32 ofs) const
{
    return quint32(U8(ofs)) | (quint32(U8(ofs + 1)) << 8) | (quint32(U8(ofs + 2)) << 16)
           | (quint32(U8(ofs + 3)) << 24);
}

void TParameters::Set_IP(quint32 ofs, quint8 a, quint8 b, quint8 c, quint8 d)
{
    Set_U8(ofs, a);
    Set_U8(ofs + 1, b);
    Set_U8(ofs + 2, c);
    Set_U8(ofs + 3, d);
}

void TParameters::Set_Text(quint32 ofs, quint32 width, const QString &text, quint32 limit)
{
    for (quint32 i = 0; i < width; ++i)
        Set_U8(ofs + i, 0);
    // Example: width 8, limit 7 and "ABCDEFGHIJ" store "ABCDEFG" and leave the eighth byte zero; a
    // character above 0xFF keeps only its low byte.
    const quint32 n = qMin<quint32>(qMin(width, limit), quint32(text.size()));
    for (quint32 i = 0; i < n; ++i)
        Set_U8(ofs + i, text.at(qsizetype(i)).unicode() & 0xFFu);
}

QByteArray TParameters::Bytes(quint32 ofs, quint32 len) const
{
    QByteArray out;
    out.reserve(qsizetype(len));
    for (quint32 i = 0; i < len; ++i)
        out.append(char(U8(ofs + i)));
    return out;
}

quint32 TParameters::Byte_Sum() const
{
    quint32 sum = 0;
    // The checksum's own four bytes are excluded, so the sum does not change when the checksum is
    // stored.
    for (quint32 i = 0; i < Param_Checksum_Span; ++i)
        sum += bytes_[i];
    return sum;
}

void Init_Parameters()
{
    TParameters &p = Parameters;
    // Assigning a fresh record zeroes every byte first, so no value from an earlier build
    // survives.
    p = TParameters();
    p.Set_U32(Par::Bit_Rate, 250000);
    p.Set_U32(Par::Bit_Rate_2, 250000);
    p.Set_U32(Par::Reserved_9600, 9600);
    p.Set_IP(Par::Eth_IP_Address, 192, 168, 2, 205);
    p.Set_IP(Par::Eth_Subnet_Mask, 255, 255, 255, 0);
    p.Set_IP(Par::Eth_Gateway, 255, 255, 255, 255);
    p.Set_U16(Par::App_Port, 10000);
    p.Set_U16(Par::TCP_Port, 10001);
    p.Set_U16(Par::UDP_Port, 10001);
    for (quint32 i = 0; i < 8; ++i)
        p.Set_U8(Par::Serial_Data_Bits + i, 8);
    for (quint32 i = 0; i < 4; ++i)
        p.Set_U8(Par::Ciabatta_Num_Channels + i, 255);
}

QString Conf_Version_Text(int device_type)
{
    return Version_Record(device_type);
}

void Set_Conf_Version()
{
    Parameters.Set_Text(Par::Conf_Version, Par::Conf_Version_Size, Conf_Version_Text(Device_Type));
}

quint32 Save_Parameters(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    Q_UNUSED(Max);
    // The checksum is refreshed on every call, so base addresses changed since an earlier save are
    // covered.
    Parameters.Set_U32(Par::Param_Checksum, Parameters.Byte_Sum());
    const qint64 end = qint64(Offset) + Param_Record_Size;
    if (Buffer.size() < end)
        Buffer.append(QByteArray(qsizetype(end - Buffer.size()), '\0'));
    std::copy(Parameters.data(), Parameters.data() + Param_Record_Size, Buffer.data() + Offset);
    return Offset + Param_Record_Size;
}
