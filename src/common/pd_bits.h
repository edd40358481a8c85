#pragma once
// Readers that cut one field out of an IO-Link process-data byte array.
//
// Bit p of the array is bit (p mod 8) of byte (p div 8), bit 0 being a byte's
// least significant bit. A field is its lowest bit p and its length n in bits;
// bit p is the value's least significant bit (multi-byte values are
// little-endian). Integer fields are at most 64 bits (longer lengths read 64).
//
// The readers never read outside the given bytes: any bit before the start or
// past the end of the array reads as 0.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <stdexcept>

// Raised by PD_Bytes_To_String / PD_Get_String for an unknown character set.
class PD_Encoding_Error : public std::runtime_error {
public:
    explicit PD_Encoding_Error(const QString &name);
    QString name() const { return name_; }

private:
    QString name_;
};

bool PD_Get_Bit(const QByteArray &data, qint64 p);
quint64 PD_Get_Unsigned(const QByteArray &data, qint64 p, int n);
qint64 PD_Get_Signed(const QByteArray &data, qint64 p, int n);
// The 32 bits from p taken unchanged as an IEEE 754 single.
float PD_Get_Float32(const QByteArray &data, qint64 p);
// The field realigned into (n + 7) div 8 bytes and decoded with the character
// set named `encoding` (IANA names and aliases, "cp" + code page; case does
// not matter). Throws PD_Encoding_Error for an unknown name; text is then
// left as it was.
void PD_Get_String(const QByteArray &data, qint64 p, int n, const QString &encoding, QString &text);
// The field realigned into (n + 7) div 8 bytes; when n is not a multiple of 8
// the last byte keeps the bits that follow the field. Always true.
bool PD_Get_Bytes(const QByteArray &data, qint64 p, int n, QByteArray &out);
// Low n bits of v read as a two's complement number of n bits.
qint64 PD_Sign_Extend(int n, qint64 v);
// Decodes every byte (zero bytes included). Throws PD_Encoding_Error for an
// unknown character-set name; text is then left as it was.
void PD_Bytes_To_String(const QByteArray &bytes, const QString &encoding, QString &text);
