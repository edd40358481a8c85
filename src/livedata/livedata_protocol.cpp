// Commands, replies and value codecs of the live-data protocol.
#include "livedata/iolink_livedata.h"

#include "common/numbers.h"
#include "common/pd_bits.h"
#include "iolink/iodd_model.h"
#include "livedata/livedata_text.h"

#include <QStringEncoder>

#include <cstring>

namespace {

// The pair of digits at pos as 0..255; -1 when it is missing or not
// hexadecimal.
int hex_pair(const QString &s, qsizetype pos)
{
    // Both pos and pos + 1 must lie inside s. For example, size 5 with pos 4 gives -1.
    if (pos < 0 || pos + 1 >= s.size())
        return -1;
    const int hi = Hex_Digit(s.at(pos));
    const int lo = Hex_Digit(s.at(pos + 1));
    // For example, "A5" gives 10 × 16 + 5 = 165.
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// Up to 16 hexadecimal digits as one 64-bit pattern; ok false for an empty,
// longer or non-hexadecimal text.
quint64 hex_u64(QStringView digits, bool *ok)
{
    *ok = false;
    // More than 16 digits would shift bits out of the 64-bit result.
    if (digits.isEmpty() || digits.size() > 16)
        return 0;
    quint64 v = 0;
    for (QChar c : digits) {
        const int d = Hex_Digit(c);
        if (d < 0)
            return 0;
        // Each digit shifts four bits in from the right, so "1F" gives 31.
        v = (v << 4) | quint64(d);
    }
    *ok = true;
    return v;
}

QString hex_byte(quint8 b)
{
    static const char digits[] = "0123456789ABCDEF";
    // The high nibble comes first, so 0xA5 gives "A5".
    const QChar out[2] = {QLatin1Char(digits[b >> 4]), QLatin1Char(digits[b & 15])};
    return QString(out, 2);
}

// The result is always 16 upper-case digits, zero-padded. Callers take .right(2 × Len) to keep the
// low Len bytes.
QString hex_u64_text(quint64 v) { return QStringLiteral("%1").arg(v, 16, 16, QLatin1Char('0')).toUpper(); }

QByteArray le_bytes(quint64 v, int count)
{
    // Bytes go least significant first: 0x0102 with count 2 gives bytes 02 01. Bits above count
    // bytes are dropped.
    QByteArray out(count, '\0');
    for (int i = 0; i < count; ++i)
        out[i] = char((v >> (8 * i)) & 0xFF);
    return out;
}

// An entry without a simple type counts as asdtNONE, which every switch below treats as nothing to
// decode or merge.
TActualSimpleDataType type_of(const TMenuSetVar &E) { return E.SDT ? E.SDT->ActualSimpleDataType : asdtNONE; }

// Byte length of a string-like entry: the variable's fixed length
// restriction when above 0, else the type's fixed length.
int string_length(const TMenuSetVar &E)
{
    if (E.RealVar && E.RealVar->FixedLengthRestriction > 0)
        return E.RealVar->FixedLengthRestriction;
    // The type's fixed length is rounded up by (x + 7) / 8, so 12 gives 2.
    return E.SDT ? (E.SDT->FixedLength + 7) / 8 : 0;
}

// Bits are rounded up to bytes: a 12-bit integer takes 2 bytes.
int integer_length(const TMenuSetVar &E) { return E.SDT ? (E.SDT->BitLength + 7) / 8 : 0; }

int bit_length(const TMenuSetVar &E) { return E.SDT ? E.SDT->BitLength : 0; }

// Octet string value as bytes: a byte array, or a list of numbers.
QByteArray octets_of(const QVariant &v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    // Anything that is not a byte array is read as a list. Each element keeps its low 8 bits, so
    // 257 becomes byte 01. A value that is neither gives an empty array.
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
    // memcpy copies the bit pattern with no numeric conversion, so 1.0f gives 0x3F800000.
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

} // namespace

// ---------------------------------------------------------------- commands

namespace {

QString text_of(const TLD_Text &t) { return QString::fromLatin1(t.View()); }

} // namespace

QString TIOLinkLiveData::ParamCommand(const QString &Letter, int Channel, int Index, int SubIndex, int Length,
                                      const QString &Data)
{
    const QByteArray l = Letter.toLatin1();
    TLD_Text t = Param_Command_Text(l, Channel, Index, SubIndex, Length);
    // Only the write letter appends "." and the hex data; every other letter ignores Data.
    if (Letter != QLatin1String(LD_Param_Write))
        return text_of(t);
    return text_of(t.Add(".")) + Data;
}

QString TIOLinkLiveData::ParamAnswerHeader(const QString &Letter, int Channel, int Index, int SubIndex)
{
    return text_of(Param_Header_Text(Letter.toLatin1(), Channel, Index, SubIndex));
}

QString TIOLinkLiveData::PDCommand(const QString &Letter, int Channel, int Start, int Length)
{
    return text_of(PD_Command_Text(Letter.toLatin1(), Channel, Start, Length));
}

QString TIOLinkLiveData::PDAnswerHeader(int Channel, int Start, int Length)
{
    return text_of(PD_Header_Text(Channel, Start, Length));
}

// ---------------------------------------------------------------- codecs

int TIOLinkLiveData::HexToBytesRev(const QString &Text, QByteArray &Bytes)
{
    // An odd trailing digit is dropped, so "ABC" gives one byte.
    const int count = int(Text.size() / 2);
    Bytes = QByteArray(count, '\0');
    for (int k = 0; k < count; ++k) {
        const int v = hex_pair(Text, 2 * qsizetype(k));
        // Pairs are stored in reverse, so the text's last pair becomes byte 0: "0102" gives bytes
        // 02 01. A pair that is not hexadecimal becomes 0.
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
    // ok is true only for 1 to 8 hex digits. Nine to 16 digits parse in hex_u64 but still give
    // 0.0f with ok false.
    if (ok)
        *ok = good && Text.size() <= 8;
    if (!good || Text.size() > 8)
        return 0.0f;
    // Truncating to 32 bits keeps the pattern, so "3F800000" gives 1.0f.
    const quint32 bits = quint32(v);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

QString TIOLinkLiveData::SingleToHex(float Value)
{
    // The output is zero-padded to eight digits, so 1.0f gives "3F800000", which HexToSingle reads
    // back.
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
    // An empty name is rejected as well as one QStringEncoder does not know. Every caller in this
    // file catches PD_Encoding_Error.
    if (EncodingName.isEmpty() || !encoder.isValid())
        throw PD_Encoding_Error(EncodingName);
    return encoder.encode(Text);
}

QString TIOLinkLiveData::GetString(const QString &Text, int NumByte, const QString &EncodingName)
{
    const QByteArray bytes = GetArrayFromString(Text, EncodingName);
    QString out;
    // Encoded bytes past NumByte are dropped, and missing ones are padded with "00". For example,
    // two encoded bytes with NumByte 3 give their four digits followed by "00".
    for (int i = 0; i < NumByte; ++i)
        out += i < bytes.size() ? hex_byte(quint8(bytes.at(i))) : QStringLiteral("00");
    return out;
}

void TIOLinkLiveData::PutBits(const QByteArray &Value, int NBits, int BitOffset)
{
    const qint64 room = qint64(RBWBytes.size()) * 8;
    qint64 k = BitOffset < 0 ? -qint64(BitOffset) : 0;
    // room is the size of RBWBytes in bits. A negative BitOffset starts k where the target bit is
    // 0, and end stops at NBits or the buffer's last bit, whichever comes first, so every t lies
    // inside RBWBytes.
    const qint64 end = qMin<qint64>(NBits, room - BitOffset);
    for (; k < end; ++k) {
        const qint64 t = BitOffset + k;
        const qint64 src = k / 8;
        // Source bits past the end of Value write 0 and clear the target bit. For example, Value
        // 0x01 with NBits 4 and BitOffset 6 sets bit 6 of byte 0, clears bit 7 of byte 0, and
        // clears bits 0 and 1 of byte 1.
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
    // The buffer grows to at least 32 zero-filled bytes and never shrinks. Bytes past the reply
    // keep their earlier values.
    if (ProcessDataIn.size() < 32)
        ProcessDataIn.resize(32, '\0');
    // An odd-length text gets a leading 0 so the pairs line up: "ABC" becomes bytes 0A BC. Unlike
    // HexToBytesRev, byte 0 is the first pair here.
    const QString t = Text.size() % 2 ? QStringLiteral("0") + Text : Text;
    // Digits beyond the buffer's size are ignored.
    const qsizetype count = qMin<qsizetype>(t.size() / 2, ProcessDataIn.size());
    for (qsizetype k = 0; k < count; ++k) {
        const int v = hex_pair(t, 2 * k);
        ProcessDataIn[k] = char(v < 0 ? 0 : v);
    }
}

// ---------------------------------------------------------------- entries

void TIOLinkLiveData::Param_Read_Request(const TMenuSetVar &E, int previous, int &Sub, int &Len)
{
    // A variable without sub-index access is read whole, at sub-index 0 with its stored record
    // length.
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
    // An entry without a simple type reuses the caller's previous length.
    case asdtNONE: Len = previous; break;
    }
}

void TIOLinkLiveData::Decode_Param_Reply(TMenuSetVar &E, const QString &Reply, int Len)
{
    constexpr qsizetype Header = 17; // "P:c.iiiii.sss.R: "
    const TActualSimpleDataType type = type_of(E);
    // Whole-record replies are reversed into bytes, so the reply's last pair is byte 0. The field
    // is then read at SubIndexAccSupBitOffset.
    if (!E.SubIndexAccessSup) {
        const QString D = Reply.mid(Header);
        // A data part of at most one character decodes nothing and leaves Value as it was.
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
        // Reaching this case means type_of found E.SDT set, so E.SDT has a type behind it here.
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

    // Sub-index replies carry the data most significant first, right after the header. Each case
    // first checks the reply length and leaves Value unchanged when the reply is too short.
    const qsizetype n = Reply.size();
    const qsizetype L = qMax(Len, 0);
    switch (type) {
    case asdtBooleanT: {
        // 19 characters are the header plus one pair.
        if (n < 19)
            return;
        const int v = hex_pair(Reply, Header);
        if (v >= 0)
            E.Value = v != 0;
        break;
    }
    case asdtIntegerT:
    case asdtUIntegerT: {
        // The reply needs the header plus two digits per byte, so a 2-byte integer needs 21
        // characters. With L = 0 no digits are read, ok is false and 0 is stored.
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
        // 25 characters are the header plus eight digits. An unreadable pattern leaves Value
        // unchanged.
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
        // Pairs of 00 and pairs that cannot be read are dropped, so zero padding never reaches the
        // text. Pairs past the reply's end read -1 and are dropped too.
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
        // The result is always L bytes; pairs beyond the reply or not hexadecimal become 0.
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
    // Data holds hex digits most significant first, the order the sub-index decoder reads.
    Data.clear();
    switch (type_of(E)) {
    case asdtBooleanT:
        Len = 1;
        Data = V.toBool() ? QStringLiteral("01") : QStringLiteral("00");
        break;
    case asdtUIntegerT:
        Len = integer_length(E);
        // Only the low Len bytes are kept: 300 in a 1-byte UIntegerT gives "2C".
        Data = hex_u64_text(V.toULongLong()).right(2 * qMax(Len, 0));
        break;
    case asdtIntegerT:
        Len = integer_length(E);
        // The value is printed as its 64-bit two's-complement pattern and only the low Len bytes
        // are kept, so a negative value shows leading F digits.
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
            // An unknown character set returns false, with Data left empty.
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
    // TimeSpanT sets only the length; Data stays empty.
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
    // Eight little-endian bytes give PutBits all 64 bits, of which only bit_length are placed at
    // the field's offset in RBWBytes.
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
        // The encoded bytes are placed whole, capped at 1 << 24 bytes so the bit count fits an
        // int. PutBits still stops at the buffer's end.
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
    // Output goes last byte first, the reverse of HexToBytesRev, so bytes 02 01 give "0102" again.
    for (qsizetype i = RBWBytes.size() - 1; i >= 0; --i)
        out += hex_byte(quint8(RBWBytes.at(i)));
    return out;
}

// ---------------------------------------------------------------- reply forms

namespace {

bool is_hex(char c)
{
    // OR with 0x20 lowers ASCII capitals, so 'A'..'F' and 'a'..'f' both pass.
    const char l = char(c | 0x20);
    return (c >= '0' && c <= '9') || (l >= 'a' && l <= 'f');
}

bool all_hex(QByteArrayView v)
{
    for (char c : v)
        if (!is_hex(c))
            return false;
    return true;
}

// Characters 0..32 removed from both ends.
QByteArrayView trim_blanks(QByteArrayView v)
{
    // Control characters and space count as blanks.
    while (!v.isEmpty() && uchar(v.front()) <= 32)
        v = v.sliced(1);
    while (!v.isEmpty() && uchar(v.back()) <= 32)
        v.chop(1);
    return v;
}

// The reply begins with `head`.
bool begins_with(QByteArrayView reply, const TLD_Text &head)
{
    const QByteArrayView h = head.View();
    // The prefix comparison is byte-exact and case-sensitive.
    return reply.size() >= h.size() && std::memcmp(reply.data(), h.data(), size_t(h.size())) == 0;
}

// Position just after `marker` in the reply; -1 when it is not there.
qsizetype after_marker(QByteArrayView reply, QByteArrayView marker)
{
    const qsizetype p = reply.indexOf(marker);
    return p < 0 ? -1 : p + marker.size();
}

} // namespace

void TIOLinkLiveData::Param_Reply_Length(const TMenuSetVar &E, int Len, int &MinBytes, int &MaxBytes)
{
    // The default is exactly Len bytes; a negative Len counts as 0.
    MinBytes = MaxBytes = qMax(Len, 0);
    if (!E.SubIndexAccessSup)
        return; // the whole record
    switch (type_of(E)) {
    // A string reply may be shorter, down to one byte (or 0 when Len is 0).
    case asdtStringT: MinBytes = qMin(MaxBytes, 1); break;
    case asdtTimeT:
    case asdtTimeSpanT:
    case asdtNONE:
        // Types without a fixed size accept any even digit count up to 0xFFFF bytes.
        MinBytes = 0;
        MaxBytes = 0xFFFF;
        break;
    default: break;
    }
}

bool TIOLinkLiveData::Param_Reply_Fits(QByteArrayView Reply, int Channel, int Index, int SubIndex, int MinBytes,
                                       int MaxBytes)
{
    const TLD_Text head = Param_Header_Text(LD_Param_Read, Channel, Index, SubIndex);
    if (!begins_with(Reply, head))
        return false;
    const qsizetype n = head.View().size();
    const qsizetype digits = Reply.size() - n;
    // A bare header is accepted whatever the length bounds.
    if (digits == 0)
        return true; // the converter's answer without data
    // For example, MinBytes 2 and MaxBytes 2 accept exactly four hex digits after the header.
    return digits % 2 == 0 && digits >= 2 * qsizetype(MinBytes) && digits <= 2 * qsizetype(MaxBytes)
           && all_hex(Reply.sliced(n));
}

bool TIOLinkLiveData::PD_Reply_Fits(QByteArrayView Reply, int Channel, int Length)
{
    // The decoder takes the data from character 13: the prefix must have
    // its 11 characters and a blank must follow it.
    const TLD_Text head = PD_Header_Text(Channel, 0, Length);
    const qsizetype n = head.View().size();
    // Any other header length is refused, since the decoder's start position depends on it.
    if (n != 11 || !begins_with(Reply, head))
        return false;
    if (Reply.size() == n)
        return true; // the converter's answer without data
    if (uchar(Reply.at(n)) > 32)
        return false;
    const QByteArrayView data = trim_blanks(Reply.sliced(n + 1));
    // The trimmed hex part must give Length bytes when rounded up, so Length 3 accepts 5 or 6
    // digits.
    return data.isEmpty() || ((data.size() + 1) / 2 == Length && all_hex(data));
}

bool TIOLinkLiveData::Protocols_Reply_Fits(QByteArrayView Reply)
{
    // The field bus's state is what every edition answers; a converter
    // without an IIoT protocol may leave its marker out (read as inactive).
    const qsizetype field = after_marker(Reply, "FIELD_STATUS=");
    // Only the character right after the marker is checked. IOT_STATUS is not required.
    return field >= 0 && field < Reply.size() && (Reply.at(field) == '0' || Reply.at(field) == '1');
}

bool TIOLinkLiveData::Configuration_Reply_Fits(QByteArrayView Reply)
{
    const qsizetype p = after_marker(Reply, "CONFIGURATION=");
    if (p < 0)
        return false;
    // the eight characters after the marker, blanks around removed, as the
    // decoder reads them
    QByteArrayView code = Reply.sliced(p);
    // At most eight characters are taken, then trimmed: " 1A2B " passes, while an empty code or
    // "XYZ" fails.
    code = trim_blanks(code.first(qMin<qsizetype>(code.size(), 8)));
    return !code.isEmpty() && all_hex(code);
}

bool TIOLinkLiveData::Reply_Fits(QByteArrayView Reply) const
{
    using namespace LD_Step;
    // This is the current parameter entry, or null when IndexParam is out of range. The parameter
    // waits refuse a reply without an entry.
    const TMenuSetVar *E =
            IndexParam >= 0 && IndexParam < int(ParamsList.size()) ? ParamsList[size_t(IndexParam)] : nullptr;
    switch (Step) {
    case Status_Wait: return Configuration_Reply_Fits(Reply);
    case PS_Wait: return Protocols_Reply_Fits(Reply);
    // A scan reply must carry exactly 16 bytes from index 0, sub-index 0, on the scanned port.
    case Scan_Wait: return Param_Reply_Fits(Reply, IndexScanChannel, 0, 0, 16, 16);
    case PD_Wait: return PD_Reply_Fits(Reply, IndexChannel, PD_NumByteIn);
    case RP_Wait: {
        if (!E || !E->RealVar)
            return false;
        int least = 0, most = 0;
        Param_Reply_Length(*E, ParamReqLen, least, most);
        return Param_Reply_Fits(Reply, IndexChannel, E->RealVar->Index, ParamReqSub, least, most);
    }
    case WP_Read_Wait:
        // A whole-record read must match the requested length exactly, at sub-index 0.
        return E && E->RealVar && Param_Reply_Fits(Reply, IndexChannel, E->RealVar->Index, 0, ParamReqLen, ParamReqLen);
    default: return true; // write replies are not inspected
    }
}

bool TIOLinkLiveData::Decode_Scan_Reply(const QString &Reply, int Port, int &VendorID, int &DeviceID)
{
    // Needing more than 42 characters covers the last pair read, at positions 39 and 40.
    if (!Reply.startsWith(ParamAnswerHeader(QLatin1String(LD_Param_Read), Port, 0, 0)) || Reply.size() <= 42)
        return false;
    int b[12];
    // Data bytes 7 and 8 give the vendor id and bytes 9 to 11 the device id, most significant
    // first. For example, pairs 01 02 give vendor 258, and 00 01 00 give device 256.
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
        // Only a '1' right after the marker counts as active. A missing marker or any other
        // character reads false.
        return p >= 0 && p + marker.size() < Reply.size() && Reply.at(p + marker.size()) == QLatin1Char('1');
    };
    Field = after(QLatin1String("FIELD_STATUS="));
    IIoT = after(QLatin1String("IOT_STATUS="));
}
