// Commands, replies and value codecs of the live-data protocol.
#include "livedata/iolink_livedata.h"

#include "common/numbers.h"
#include "common/pd_bits.h"
#include "iolink/iodd_model.h"

#include <QStringEncoder>

#include <cstdio>
#include <cstring>

namespace {

// The pair of digits at pos as 0..255; -1 when it is missing or not
// hexadecimal.
int hex_pair(const QString &s, qsizetype pos)
{
    if (pos < 0 || pos + 1 >= s.size())
        return -1;
    const int hi = Hex_Digit(s.at(pos));
    const int lo = Hex_Digit(s.at(pos + 1));
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// Up to 16 hexadecimal digits as one 64-bit pattern; ok false for an empty,
// longer or non-hexadecimal text.
quint64 hex_u64(QStringView digits, bool *ok)
{
    *ok = false;
    if (digits.isEmpty() || digits.size() > 16)
        return 0;
    quint64 v = 0;
    for (QChar c : digits) {
        const int d = Hex_Digit(c);
        if (d < 0)
            return 0;
        v = (v << 4) | quint64(d);
    }
    *ok = true;
    return v;
}

QString hex_byte(quint8 b)
{
    static const char digits[] = "0123456789ABCDEF";
    const QChar out[2] = {QLatin1Char(digits[b >> 4]), QLatin1Char(digits[b & 15])};
    return QString(out, 2);
}

QString hex_u64_text(quint64 v) { return QStringLiteral("%1").arg(v, 16, 16, QLatin1Char('0')).toUpper(); }

QByteArray le_bytes(quint64 v, int count)
{
    QByteArray out(count, '\0');
    for (int i = 0; i < count; ++i)
        out[i] = char((v >> (8 * i)) & 0xFF);
    return out;
}

TActualSimpleDataType type_of(const TMenuSetVar &E) { return E.SDT ? E.SDT->ActualSimpleDataType : asdtNONE; }

// Byte length of a string-like entry: the variable's fixed length
// restriction when above 0, else the type's fixed length.
int string_length(const TMenuSetVar &E)
{
    if (E.RealVar && E.RealVar->FixedLengthRestriction > 0)
        return E.RealVar->FixedLengthRestriction;
    return E.SDT ? (E.SDT->FixedLength + 7) / 8 : 0;
}

int integer_length(const TMenuSetVar &E) { return E.SDT ? (E.SDT->BitLength + 7) / 8 : 0; }

int bit_length(const TMenuSetVar &E) { return E.SDT ? E.SDT->BitLength : 0; }

// Octet string value as bytes: a byte array, or a list of numbers.
QByteArray octets_of(const QVariant &v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    QByteArray out;
    const QVariantList list = v.toList();
    for (const QVariant &e : list)
        out.append(char(e.toLongLong() & 0xFF));
    return out;
}

quint32 float_bits(float f)
{
    quint32 bits;
    static_assert(sizeof bits == sizeof f);
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

} // namespace

// ---------------------------------------------------------------- commands

// The command texts are formatted with snprintf: a parameter list is read
// at the pace of the converter, and this is on that path.
namespace {

template <class... A> QString format(const char *fmt, A... args)
{
    char buf[96];
    const int n = std::snprintf(buf, sizeof buf, fmt, args...);
    if (n < 0)
        return QString();
    if (size_t(n) < sizeof buf)
        return QString::fromLatin1(buf, n);
    QByteArray big(n + 1, '\0');
    std::snprintf(big.data(), size_t(n) + 1, fmt, args...);
    return QString::fromLatin1(big.constData(), n);
}

} // namespace

QString TIOLinkLiveData::ParamCommand(const QString &Letter, int Channel, int Index, int SubIndex, int Length,
                                      const QString &Data)
{
    const QByteArray l = Letter.toLatin1();
    if (Letter == QLatin1String(LD_Param_Write))
        return format("PARAMETER:%s.%.1d.%.5d.%.3d.%.3d.", l.constData(), Channel, Index, SubIndex, Length) + Data;
    return format("PARAMETER:%s.%.1d.%.5d.%.3d.%.3d", l.constData(), Channel, Index, SubIndex, Length);
}

QString TIOLinkLiveData::ParamAnswerHeader(const QString &Letter, int Channel, int Index, int SubIndex)
{
    const QByteArray l = Letter.toLatin1();
    return format("P:%.1d.%.5d.%.3d.%s: ", Channel, Index, SubIndex, l.constData());
}

QString TIOLinkLiveData::PDCommand(const QString &Letter, int Channel, int Start, int Length)
{
    const QByteArray l = Letter.toLatin1();
    return format("PROCESS_DATA:%s.%.1d.%.3d.%.3d", l.constData(), Channel, Start, Length);
}

QString TIOLinkLiveData::PDAnswerHeader(int Channel, int Start, int Length)
{
    return format("D:%.1d.%.3d.%.3d", Channel, Start, Length);
}

// ---------------------------------------------------------------- codecs

int TIOLinkLiveData::HexToBytesRev(const QString &Text, QByteArray &Bytes)
{
    const int count = int(Text.size() / 2);
    Bytes = QByteArray(count, '\0');
    for (int k = 0; k < count; ++k) {
        const int v = hex_pair(Text, 2 * qsizetype(k));
        Bytes[count - 1 - k] = char(v < 0 ? 0 : v);
    }
    return count;
}

bool TIOLinkLiveData::GetBoolVal(const QByteArray &Bytes, int BitOffset) { return PD_Get_Bit(Bytes, BitOffset); }

qint64 TIOLinkLiveData::GetInt64Val(const QByteArray &Bytes, int BitOffset, int BitLength)
{
    return SignExtend(qint64(PD_Get_Unsigned(Bytes, BitOffset, BitLength)), BitLength);
}

quint64 TIOLinkLiveData::GetUInt64Val(const QByteArray &Bytes, int BitOffset, int BitLength)
{
    return PD_Get_Unsigned(Bytes, BitOffset, BitLength);
}

float TIOLinkLiveData::GetFloat32Val(const QByteArray &Bytes, int BitOffset)
{
    return PD_Get_Float32(Bytes, BitOffset);
}

QString TIOLinkLiveData::GetStringVal(const QByteArray &Bytes, int BitOffset, int BitLength,
                                      const QString &EncodingName)
{
    QString text;
    PD_Get_String(Bytes, BitOffset, BitLength, EncodingName, text);
    return text;
}

void TIOLinkLiveData::GetOctectStringVal(const QByteArray &Bytes, int BitOffset, QByteArray &Out, int BitLength)
{
    PD_Get_Bytes(Bytes, BitOffset, BitLength, Out);
}

qint64 TIOLinkLiveData::SignExtend(qint64 Value, int Bits) { return PD_Sign_Extend(Bits, Value); }

float TIOLinkLiveData::HexToSingle(const QString &Text, bool *ok)
{
    bool good = false;
    const quint64 v = hex_u64(Text, &good);
    if (ok)
        *ok = good && Text.size() <= 8;
    if (!good || Text.size() > 8)
        return 0.0f;
    const quint32 bits = quint32(v);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

QString TIOLinkLiveData::SingleToHex(float Value)
{
    return QStringLiteral("%1").arg(float_bits(Value), 8, 16, QLatin1Char('0')).toUpper();
}

QString TIOLinkLiveData::BytesToString(const QByteArray &Bytes, const QString &EncodingName)
{
    QString text;
    PD_Bytes_To_String(Bytes, EncodingName, text);
    return text;
}

QByteArray TIOLinkLiveData::GetArrayFromString(const QString &Text, const QString &EncodingName)
{
    const QByteArray name = EncodingName.toLatin1();
    QStringEncoder encoder(name.constData());
    if (EncodingName.isEmpty() || !encoder.isValid())
        throw PD_Encoding_Error(EncodingName);
    return encoder.encode(Text);
}

QString TIOLinkLiveData::GetString(const QString &Text, int NumByte, const QString &EncodingName)
{
    const QByteArray bytes = GetArrayFromString(Text, EncodingName);
    QString out;
    for (int i = 0; i < NumByte; ++i)
        out += i < bytes.size() ? hex_byte(quint8(bytes.at(i))) : QStringLiteral("00");
    return out;
}

void TIOLinkLiveData::PutBits(const QByteArray &Value, int NBits, int BitOffset)
{
    const qint64 room = qint64(RBWBytes.size()) * 8;
    qint64 k = BitOffset < 0 ? -qint64(BitOffset) : 0;
    const qint64 end = qMin<qint64>(NBits, room - BitOffset);
    for (; k < end; ++k) {
        const qint64 t = BitOffset + k;
        const qint64 src = k / 8;
        const bool bit = src < Value.size() && ((quint8(Value.at(src)) >> (k % 8)) & 1);
        char &b = RBWBytes[t / 8];
        if (bit)
            b = char(quint8(b) | (1u << (t % 8)));
        else
            b = char(quint8(b) & ~(1u << (t % 8)));
    }
}

void TIOLinkLiveData::HexToProcessDataIn(const QString &Text)
{
    if (ProcessDataIn.size() < 32)
        ProcessDataIn.resize(32, '\0');
    const QString t = Text.size() % 2 ? QStringLiteral("0") + Text : Text;
    const qsizetype count = qMin<qsizetype>(t.size() / 2, ProcessDataIn.size());
    for (qsizetype k = 0; k < count; ++k) {
        const int v = hex_pair(t, 2 * k);
        ProcessDataIn[k] = char(v < 0 ? 0 : v);
    }
}

// ---------------------------------------------------------------- entries

void TIOLinkLiveData::Param_Read_Request(const TMenuSetVar &E, int previous, int &Sub, int &Len)
{
    if (!E.SubIndexAccessSup) {
        Sub = 0;
        Len = E.SubIndexAccessSupLen;
        return;
    }
    Sub = Str_To_Int_Def(E.SubIndex, 0);
    switch (type_of(E)) {
    case asdtBooleanT: Len = 1; break;
    case asdtUIntegerT:
    case asdtIntegerT: Len = integer_length(E); break;
    case asdtFloat32T: Len = 4; break;
    case asdtStringT:
    case asdtOctetStringT:
    case asdtTimeT: Len = string_length(E); break;
    case asdtTimeSpanT: Len = 8; break;
    case asdtNONE: Len = previous; break;
    }
}

void TIOLinkLiveData::Decode_Param_Reply(TMenuSetVar &E, const QString &Reply, int Len)
{
    constexpr qsizetype Header = 17; // "P:c.iiiii.sss.R: "
    const TActualSimpleDataType type = type_of(E);
    if (!E.SubIndexAccessSup) {
        const QString D = Reply.mid(Header);
        if (D.size() <= 1)
            return;
        QByteArray bytes;
        HexToBytesRev(D, bytes);
        const int offset = E.SubIndexAccSupBitOffset;
        switch (type) {
        case asdtBooleanT: E.Value = GetBoolVal(bytes, offset); break;
        case asdtIntegerT: E.Value = GetInt64Val(bytes, offset, bit_length(E)); break;
        case asdtUIntegerT: E.Value = GetUInt64Val(bytes, offset, bit_length(E)); break;
        case asdtFloat32T: E.Value = GetFloat32Val(bytes, offset); break;
        case asdtStringT: try { E.Value = GetStringVal(bytes, offset, E.SDT->FixedLength, E.SDT->Encodig);
            } catch (const PD_Encoding_Error &) {
                // an unknown character set leaves the value as it was
            }
            break;
        case asdtOctetStringT: {
            QByteArray out;
            GetOctectStringVal(bytes, offset, out, E.SDT->FixedLength);
            E.Value = out;
            break;
        }
        case asdtTimeT:
        case asdtTimeSpanT:
        case asdtNONE: break;
        }
        return;
    }

    const qsizetype n = Reply.size();
    const qsizetype L = qMax(Len, 0);
    switch (type) {
    case asdtBooleanT: {
        if (n < 19)
            return;
        const int v = hex_pair(Reply, Header);
        if (v >= 0)
            E.Value = v != 0;
        break;
    }
    case asdtIntegerT:
    case asdtUIntegerT: {
        if (n < Header + 2 * L)
            return;
        bool ok = false;
        quint64 v = hex_u64(QStringView(Reply).mid(Header, 2 * L), &ok);
        if (!ok)
            v = 0;
        if (type == asdtIntegerT)
            E.Value = SignExtend(qint64(v), bit_length(E));
        else
            E.Value = v;
        break;
    }
    case asdtFloat32T: {
        if (n < 25)
            return;
        bool ok = false;
        const float f = HexToSingle(Reply.mid(Header, 8), &ok);
        if (ok)
            E.Value = f;
        break;
    }
    case asdtStringT: {
        if (n < 18)
            return;
        QByteArray bytes;
        for (qsizetype k = 0; k < L; ++k) {
            const int v = hex_pair(Reply, Header + 2 * k);
            if (v >= 1 && v <= 255)
                bytes.append(char(v));
        }
        try {
            E.Value = BytesToString(bytes, E.SDT->Encodig);
        } catch (const PD_Encoding_Error &) {
        }
        break;
    }
    case asdtOctetStringT: {
        if (n < 18)
            return;
        QByteArray bytes(L, '\0');
        for (qsizetype k = 0; k < L; ++k) {
            const int v = hex_pair(Reply, Header + 2 * k);
            bytes[k] = char(v < 0 ? 0 : v);
        }
        E.Value = bytes;
        break;
    }
    case asdtTimeT:
    case asdtTimeSpanT:
    case asdtNONE: break;
    }
}

bool TIOLinkLiveData::Param_Write_Request(const TMenuSetVar &E, int previous, int &Sub, int &Len, QString &Data)
{
    Sub = Str_To_Int_Def(E.SubIndex, 0);
    const QVariant &V = E.WriteValue;
    Data.clear();
    switch (type_of(E)) {
    case asdtBooleanT:
        Len = 1;
        Data = V.toBool() ? QStringLiteral("01") : QStringLiteral("00");
        break;
    case asdtUIntegerT:
        Len = integer_length(E);
        Data = hex_u64_text(V.toULongLong()).right(2 * qMax(Len, 0));
        break;
    case asdtIntegerT:
        Len = integer_length(E);
        Data = hex_u64_text(quint64(SignExtend(V.toLongLong(), bit_length(E)))).right(2 * qMax(Len, 0));
        break;
    case asdtFloat32T:
        Len = 4;
        Data = SingleToHex(V.toFloat());
        break;
    case asdtStringT:
    case asdtTimeT:
        Len = string_length(E);
        try {
            Data = GetString(V.toString(), Len, E.SDT->Encodig);
        } catch (const PD_Encoding_Error &) {
            return false;
        }
        break;
    case asdtOctetStringT: {
        Len = string_length(E);
        const QByteArray bytes = octets_of(V);
        for (int i = 0; i < Len; ++i)
            Data += i < bytes.size() ? hex_byte(quint8(bytes.at(i))) : QStringLiteral("00");
        break;
    }
    case asdtTimeSpanT: Len = 8; break;
    case asdtNONE: Len = previous; break;
    }
    return true;
}

bool TIOLinkLiveData::Merge_Write_Value(const TMenuSetVar &E)
{
    const QVariant &V = E.WriteValue;
    const int offset = E.SubIndexAccSupBitOffset;
    switch (type_of(E)) {
    case asdtBooleanT: PutBits(QByteArray(1, V.toBool() ? '\1' : '\0'), 1, offset); break;
    case asdtUIntegerT: PutBits(le_bytes(V.toULongLong(), 8), bit_length(E), offset); break;
    case asdtIntegerT:
        PutBits(le_bytes(quint64(SignExtend(V.toLongLong(), bit_length(E))), 8), bit_length(E), offset);
        break;
    case asdtFloat32T: PutBits(le_bytes(float_bits(V.toFloat()), 4), 32, offset); break;
    case asdtStringT:
    case asdtTimeT: {
        QByteArray bytes;
        try {
            bytes = GetArrayFromString(V.toString(), E.SDT->Encodig);
        } catch (const PD_Encoding_Error &) {
            return false;
        }
        PutBits(bytes, int(qMin<qsizetype>(bytes.size(), 1 << 24)) * 8, offset);
        break;
    }
    case asdtOctetStringT: {
        const QByteArray bytes = octets_of(V);
        PutBits(bytes, int(qMin<qsizetype>(bytes.size(), 1 << 24)) * 8, offset);
        break;
    }
    case asdtTimeSpanT: return false; // not merged: the record is left unwritten
    case asdtNONE: break;             // nothing to merge: written back as read
    }
    return true;
}

QString TIOLinkLiveData::Record_Data() const
{
    QString out;
    for (qsizetype i = RBWBytes.size() - 1; i >= 0; --i)
        out += hex_byte(quint8(RBWBytes.at(i)));
    return out;
}

bool TIOLinkLiveData::Decode_Scan_Reply(const QString &Reply, int Port, int &VendorID, int &DeviceID)
{
    if (!Reply.startsWith(ParamAnswerHeader(QLatin1String(LD_Param_Read), Port, 0, 0)) || Reply.size() <= 42)
        return false;
    int b[12];
    for (int k = 7; k <= 11; ++k) {
        b[k] = hex_pair(Reply, 17 + 2 * k);
        if (b[k] < 0)
            return false;
    }
    VendorID = b[7] * 256 + b[8];
    DeviceID = b[9] * 65536 + b[10] * 256 + b[11];
    return true;
}

void TIOLinkLiveData::Decode_Protocols_Status(const QString &Reply, bool &Field, bool &IIoT)
{
    auto after = [&](QLatin1String marker) {
        const qsizetype p = Reply.indexOf(marker);
        return p >= 0 && p + marker.size() < Reply.size() && Reply.at(p + marker.size()) == QLatin1Char('1');
    };
    Field = after(QLatin1String("FIELD_STATUS="));
    IIoT = after(QLatin1String("IOT_STATUS="));
}
