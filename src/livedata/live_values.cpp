// Checking, scaling and packing the live view's values, and showing process
// data in.
#include "livedata/live_values.h"

#include "common/numbers.h"
#include "common/pd_bits.h"
#include "iolink/iodd_reader.h"
#include "livedata/live_tables.h"

#include <QStringEncoder>

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

using i128 = __int128;

// Every caller shown only compares against Raw_Ok, so the two failure kinds are not told apart
// later; a text that is no number is caught earlier by a separate Live_Read_Number call, which
// picks its own message.
enum Raw_Result { Raw_Ok, Raw_Not_Number, Raw_Out_Of_Range };

// Pairs of hexadecimal digits from the left, invalid pairs skipped, a last
// single digit as one byte; at most `limit` bytes (negative: no limit).
QByteArray hex_pairs(const QString &t, qsizetype limit)
{
    QByteArray out;
    // The limit is tested before each pair, so the result never exceeds `limit` bytes; the index
    // steps two characters at a time.
    for (qsizetype i = 0; i < t.size() && (limit < 0 || out.size() < limit); i += 2) {
        const int hi = Hex_Digit(t.at(i));
        // An odd trailing digit becomes a byte of its own value, so "ABC" gives 0xAB, 0x0C.
        if (i + 1 >= t.size()) {
            if (hi >= 0)
                out.append(char(hi));
            break;
        }
        const int lo = Hex_Digit(t.at(i + 1));
        // A pair with any non-hex character adds nothing, and the later pairs move left: "G134"
        // gives only 0x34.
        if (hi >= 0 && lo >= 0)
            out.append(char(hi * 16 + lo));
    }
    return out;
}

// A whole decimal number (blanks around, optional sign, at most 20 digits).
bool whole_number(const QString &text, i128 &value)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) {
        negative = t.at(i) == QLatin1Char('-');
        ++i;
    }
    // The sign is not counted as a digit. Twenty digits hold 2^64 - 1, and 10^20 stays far inside
    // i128, so the accumulation below cannot overflow. An empty text or a lone sign fails here.
    const qsizetype digits = t.size() - i;
    if (digits < 1 || digits > 20)
        return false;
    i128 v = 0;
    for (; i < t.size(); ++i) {
        const char16_t u = t.at(i).unicode();
        if (u < '0' || u > '9')
            return false;
        v = v * 10 + (u - '0');
    }
    value = negative ? -v : v;
    return true;
}

// TRUE and FALSE match in any case, but "1" and "0" must match exactly. Nothing is trimmed, so "
// 1" fails.
bool bool_text_ok(const QString &t)
{
    const QString u = t.toUpper();
    return u == QLatin1String("TRUE") || u == QLatin1String("FALSE") || t == QLatin1String("1")
           || t == QLatin1String("0");
}

// Any text other than "1" or TRUE in any case, for example "yes", yields false.
bool bool_text_true(const QString &t) { return t == QLatin1String("1") || t.toUpper() == QLatin1String("TRUE"); }

// A zero, negative or over-64 bit length is treated as 64. This keeps the shifts in integer_raw
// inside i128 and gives the process-data readers a usable width.
int clamp_bits(int bits) { return bits <= 0 || bits > 64 ? 64 : bits; }

// The raw integer of a typed value: the number with offset and gradient
// undone, rounded (ties to even); it must fit the type and the range.
Raw_Result integer_raw(const TLive_Value_Row &row, const TLive_Scale &s, const QString &text, i128 &raw)
{
    double d = 0;
    if (!Live_Read_Number(text, d))
        return Raw_Not_Number;
    i128 exact = 0;
    // With gradient 1 and offset 0, a whole number is taken exactly through i128. This avoids
    // double rounding of large 64-bit values such as 18446744073709551615, which a double cannot
    // hold exactly.
    if (s.Is_Identity() && whole_number(text, exact)) {
        raw = exact;
    } else {
        // The offset is removed first, then the result is divided by the gradient. With gradient
        // 0.5 and offset 10, "12.25" gives 2.25 / 0.5 = 4.5, which rounds to 4.
        const double r = std::nearbyint((d - s.Offset) / s.Gradient);
        // The window from -2^63 up to below 2^64 covers both signed and unsigned 64-bit values and
        // keeps the conversion to i128 defined.
        if (!std::isfinite(r) || r < -0x1p63 || r >= 0x1p64)
            return Raw_Out_Of_Range;
        raw = i128(r);
    }
    const int bits = clamp_bits(row.BitLength);
    i128 lo, hi;
    // Signed types take a two's-complement range and unsigned types start at 0: for 8 bits that is
    // -128..127 and 0..255.
    if (row.Type == asdtIntegerT) {
        lo = -(i128(1) << (bits - 1));
        hi = (i128(1) << (bits - 1)) - 1;
    } else {
        lo = 0;
        hi = (i128(1) << bits) - 1;
    }
    if (raw < lo || raw > hi)
        return Raw_Out_Of_Range;
    // The IODD range is compared against the raw value, not against the scaled text the user
    // typed.
    if (row.MinMaxExist && (raw < row.MinInt || raw > row.MaxInt))
        return Raw_Out_Of_Range;
    return Raw_Ok;
}

Raw_Result float_raw(const TLive_Value_Row &row, const TLive_Scale &s, const QString &text, float &raw)
{
    double d = 0;
    if (!Live_Read_Number(text, d))
        return Raw_Not_Number;
    // No rounding is done for singles; the unscaled double is narrowed to float only after the
    // FLT_MAX test, so the float stays finite.
    const double r = (d - s.Offset) / s.Gradient;
    if (!std::isfinite(r) || std::fabs(r) > double(FLT_MAX))
        return Raw_Out_Of_Range;
    raw = float(r);
    // The range test runs on the narrowed single, so the value is checked exactly as it will be
    // written.
    if (row.MinMaxExist && (raw < row.MinFloat || raw > row.MaxFloat))
        return Raw_Out_Of_Range;
    return Raw_Ok;
}

QByteArray le_bytes(quint64 v, int n)
{
    // The value is written least significant byte first into `n` bytes; the callers shown pass 8
    // or 4.
    QByteArray out(n, '\0');
    for (int i = 0; i < n; ++i)
        out[i] = char((v >> (8 * i)) & 0xFF);
    return out;
}

quint32 float_bits(float f)
{
    // Copying with memcpy reads the single's bit pattern without breaking aliasing rules; the
    // static_assert guards the size match.
    quint32 b;
    static_assert(sizeof b == sizeof f);
    std::memcpy(&b, &f, sizeof b);
    return b;
}

QString with_separator(QString s, QChar DecSep)
{
    // Only '.' is replaced, and to_chars never emits ',', so the result has exactly one kind of
    // separator.
    if (DecSep != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), DecSep);
    return s;
}

// Shortest text that reads back as the same single.
QString float_text(float f, QChar DecSep)
{
    // Infinities and NaN are passed on to Float_To_Str_General.
    if (!std::isfinite(f))
        return Float_To_Str_General(double(f), DecSep);
    char buf[64];
    // to_chars without a format gives the shortest text that reads back as the same single, so
    // 0.1f shows as "0.1". Sixty-four characters are more than any single needs.
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    return with_separator(QString::fromLatin1(buf, r.ptr - buf), DecSep);
}

// The checks below return a default TLive_Check, written `{}`, for success; failures carry a text
// id and its format arguments.
TLive_Check failure(int id, TFormat_Args args)
{
    TLive_Check c;
    c.Text_Id = id;
    c.Args = std::move(args);
    return c;
}

} // namespace

// ------------------------------------------------------------ rows and numbers

int TLive_Value_Row::Name_Index(const QString &text) const { return int(StrDicretoFinal.indexOf(text)); }

void TLive_Value_Row::Set_Type(const TSimpleDataType &sdt)
{
    // FixedLength is divided by 8 so the row holds bytes, for example 64 becomes 8, as
    // StringToBytes and HexToBytes expect.
    Type = sdt.ActualSimpleDataType;
    BitLength = sdt.BitLength;
    FixedLength = sdt.FixedLength / 8;
    Encoding = sdt.Encodig;
}

bool Live_Read_Number(const QString &text, double &value)
{
    QString t = text.trimmed();
    // Either separator is accepted, so "1,5" and "1.5" both read as 1.5. "1,000.5" then has two
    // points and is rejected.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        ++i;
    int digits = 0, points = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // Only ASCII digits count, so other Unicode digits end the scan and the text fails.
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if (c == QLatin1Char('.') && ++points == 1)
            continue;
        else
            break;
    }
    // ".5" and "5." are accepted, but "." or "+" alone is not.
    if (digits == 0)
        return false;
    // An exponent marker needs at least one digit after it, so "1e" and "1e+" fail.
    if (i < t.size() && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
            ++i;
        int exp_digits = 0;
        for (; i < t.size() && t.at(i).unicode() >= '0' && t.at(i).unicode() <= '9'; ++i)
            ++exp_digits;
        if (exp_digits == 0)
            return false;
    }
    // Anything left over, as in "12abc", "inf" or "nan", rejects the whole text.
    if (i != t.size())
        return false;
    // from_chars does not accept a leading '+', so it is removed; only ASCII characters remain at
    // this point, so toLatin1 loses nothing.
    QByteArray latin = t.toLatin1();
    if (latin.startsWith('+'))
        latin.remove(0, 1);
    double d = 0;
    const auto r = std::from_chars(latin.constData(), latin.constData() + latin.size(), d);
    // Overflow such as "1e400" makes from_chars report an error, so it fails here.
    if (r.ec != std::errc() || r.ptr != latin.constData() + latin.size() || !std::isfinite(d))
        return false;
    value = d;
    return true;
}

TLive_Value_Row Live_Value_Row(const TRowValues &o)
{
    // Without a resolved SDT the type fields keep their defaults. The single-value text ids and
    // the cell settings are not carried over.
    TLive_Value_Row r;
    if (o.SDT)
        r.Set_Type(*o.SDT);
    r.BoolValue = QList<bool>(o.BoolValue.begin(), o.BoolValue.end());
    r.IntValue = QList<qint64>(o.IntValue.begin(), o.IntValue.end());
    r.FloatValue = QList<float>(o.FloatValue.begin(), o.FloatValue.end());
    r.StrDicretoFinal = o.StrDicretoFinal;
    r.MinMaxExist = o.MinMaxExist;
    r.MinInt = o.MinInt;
    r.MaxInt = o.MaxInt;
    r.MinFloat = o.MinFloat;
    r.MaxFloat = o.MaxFloat;
    return r;
}

TLive_Value_Row Live_Value_Row(const TRowPDObject &o)
{
    // Process-data rows add their bit offset; parameter rows keep the default offset.
    TLive_Value_Row r = Live_Value_Row(static_cast<const TRowValues &>(o));
    r.BitOffset = o.BitOffset;
    return r;
}

TLive_Scale TLive_Scale::From_Texts(const QString &gradient, const QString &offset)
{
    // An unreadable or zero gradient keeps 1 and an unreadable offset keeps 0, so integer_raw and
    // float_raw never divide by zero.
    TLive_Scale s;
    double g = 1.0, o = 0.0;
    if (Live_Read_Number(gradient, g) && g != 0.0)
        s.Gradient = g;
    if (Live_Read_Number(offset, o))
        s.Offset = o;
    return s;
}

TLive_Scale TLive_Scale::From_Numbers(double gradient, double offset)
{
    TLive_Scale s;
    // Non-finite or zero gradients and non-finite offsets fall back to the identity values, the
    // same as the text variant.
    s.Gradient = std::isfinite(gradient) && gradient != 0.0 ? gradient : 1.0;
    s.Offset = std::isfinite(offset) ? offset : 0.0;
    return s;
}

// Id 0 marks success and gives no text.
QString TLive_Check::Text() const { return Text_Id == 0 ? QString() : Format_Lang(Text_Id, Args); }

// ------------------------------------------------------------ parameters

TLive_Check Check_Param_Cell(const TLive_Param_Cell &cell)
{
    // A cell with a subindex takes the "_Sub" message with both the variable id and the subindex
    // as arguments; otherwise only the variable id is passed.
    const bool sub = !cell.SubIndex.isEmpty();
    auto fail = [&](int with_sub, int without_sub) {
        return sub ? failure(with_sub, {cell.VarID, cell.SubIndex}) : failure(without_sub, {cell.VarID});
    };
    const TLive_Value_Row &row = cell.Row;
    if (cell.Text.trimmed().isEmpty())
        return fail(Live_Text::Empty_Sub, Live_Text::Empty);
    // String and octet-string texts pass unchecked here; Param_Write_Value later refuses
    // octet-string text that yields no bytes.
    if (row.Type == asdtStringT || row.Type == asdtOctetStringT)
        return {};
    // An exact single-value name is accepted for every type before any number parsing is tried.
    if (row.Name_Index(cell.Text) >= 0)
        return {};
    if (row.isBoolean())
        return bool_text_ok(cell.Text) ? TLive_Check() : fail(Live_Text::Bool_Sub, Live_Text::Bool);
    double d = 0;
    if (!Live_Read_Number(cell.Text, d))
        return fail(Live_Text::Not_Number_Sub, Live_Text::Not_Number);
    const TLive_Scale scale = TLive_Scale::From_Texts(cell.Gradient, cell.Offset);
    if (row.isInteger()) {
        i128 raw = 0;
        if (integer_raw(row, scale, cell.Text, raw) != Raw_Ok)
            return fail(Live_Text::Int_Range_Sub, Live_Text::Int_Range);
    } else if (row.isFloat()) {
        float raw = 0;
        if (float_raw(row, scale, cell.Text, raw) != Raw_Ok)
            return fail(Live_Text::Float_Range_Sub, Live_Text::Float_Range);
    }
    // Types that are neither integer nor float, such as time types, pass once the text reads as a
    // number.
    return {};
}

TLive_Check CheckParamTable(const std::vector<TLive_Param_Cell> &cells, int &Count)
{
    for (const TLive_Param_Cell &cell : cells) {
        // Only cells the user changed are counted and checked. Count is only incremented, so the
        // caller sets its start value. The loop stops at the first failure, which is itself
        // counted.
        if (!cell.ValueChange)
            continue;
        ++Count;
        TLive_Check c = Check_Param_Cell(cell);
        if (!c.Ok())
            return c;
    }
    return {};
}

bool Param_Write_Value(const TLive_Param_Cell &cell, QVariant &WriteValue)
{
    const TLive_Value_Row &row = cell.Row;
    const QString &text = cell.Text;
    const int j = row.Name_Index(text);
    // Names and values are parallel lists indexed by j; a name whose index has no matching value
    // writes nothing.
    if (j >= 0) {
        if (row.isBoolean() && j < row.BoolValue.size())
            WriteValue = row.BoolValue.at(j);
        else if (row.Type == asdtUIntegerT && j < row.IntValue.size())
            WriteValue = qulonglong(row.IntValue.at(j));
        else if (row.Type == asdtIntegerT && j < row.IntValue.size())
            WriteValue = qlonglong(row.IntValue.at(j));
        else if (row.isFloat() && j < row.FloatValue.size())
            WriteValue = row.FloatValue.at(j);
        else
            return false;
        return true;
    }
    switch (row.Type) {
    // Boolean text is not validated here, so anything other than "1" or TRUE writes false.
    case asdtBooleanT: WriteValue = bool_text_true(text); return true;
    case asdtUIntegerT:
    case asdtIntegerT: {
        i128 raw = 0;
        if (integer_raw(row, TLive_Scale::From_Texts(cell.Gradient, cell.Offset), text, raw) != Raw_Ok)
            return false;
        // integer_raw has already confirmed that the raw value fits the type, so this conversion
        // keeps it unchanged.
        WriteValue = row.Type == asdtUIntegerT ? QVariant(qulonglong(raw)) : QVariant(qlonglong(raw));
        return true;
    }
    case asdtFloat32T: {
        float raw = 0;
        if (float_raw(row, TLive_Scale::From_Texts(cell.Gradient, cell.Offset), text, raw) != Raw_Ok)
            return false;
        WriteValue = raw;
        return true;
    }
    case asdtStringT: WriteValue = text; return true;
    case asdtOctetStringT: {
        // An empty text, or one whose pairs are all invalid, gives no bytes and nothing is
        // written.
        const QByteArray bytes = HexToByteArray(text);
        if (bytes.isEmpty())
            return false;
        WriteValue = bytes;
        return true;
    }
    default: return false;
    }
}

TMenuSetVar *FindMenuSetVar(const TMenuSet &set, const QString &VarID, const QString &SubIndex)
{
    return set.Find_Var(VarID, SubIndex);
}

// SetWriteValues only touches entries of changed cells, so entries from an earlier round keep
// their flag unless they are cleared here first.
void ClearWriteFlags(TMenuSet &set)
{
    for (const auto &e : set.ListVar)
        e->WriteVar = false;
}

void SetWriteValues(const std::vector<TLive_Param_Cell> &cells, TMenuSet &set)
{
    for (const TLive_Param_Cell &cell : cells) {
        if (!cell.ValueChange)
            continue;
        TMenuSetVar *e = FindMenuSetVar(set, cell.VarID, cell.SubIndex);
        // A changed cell without a menu-set entry is skipped silently.
        if (!e)
            continue;
        QVariant v;
        // A failed conversion clears the flag but leaves the entry's previous WriteValue in place.
        e->WriteVar = Param_Write_Value(cell, v);
        if (e->WriteVar)
            e->WriteValue = v;
    }
}

bool Button_Write_Value(TActualSimpleDataType type, const QString &value, QVariant &WriteValue)
{
    switch (type) {
    case asdtBooleanT: WriteValue = bool_text_true(value); return true;
    case asdtUIntegerT:
    case asdtIntegerT: {
        bool ok = false;
        // When IODD_To_Int64 fails, an unsigned value above the qint64 maximum is kept as a bit
        // pattern: "18446744073709551615" is stored as -1 and turned back into the maximum by
        // qulonglong. A negative or unreadable text becomes 0, and the function still returns
        // true.
        qint64 v = IODD_To_Int64(value, &ok);
        if (!ok) {
            i128 w = 0;
            v = whole_number(value, w) && w >= 0 && w <= i128(~quint64(0)) ? qint64(quint64(w)) : 0;
        }
        WriteValue = type == asdtUIntegerT ? QVariant(qulonglong(v)) : QVariant(qlonglong(v));
        return true;
    }
    default: return false;
    }
}

// ------------------------------------------------------------ packing

QByteArray HexToByteArray(const QString &text) { return hex_pairs(text.trimmed(), -1); }

QByteArray HexToBytes(const QString &text, int n)
{
    // The result is always exactly n bytes: longer text is cut by the limit and shorter text is
    // padded with zeros. With n = 4, "0102" gives 01 02 00 00; a negative n gives no bytes.
    QByteArray out = hex_pairs(text.trimmed(), qMax(n, 0));
    out.append(QByteArray(qMax(n, 0) - out.size(), '\0'));
    return out;
}

QByteArray StringToBytes(const QString &text, const QString &encoding, int n)
{
    n = qMax(n, 0);
    // The buffer starts as n zero bytes. An empty or unknown encoding returns it as it is, and
    // encoded text longer than n is cut at n bytes.
    QByteArray out(n, '\0');
    const QByteArray name = encoding.toLatin1();
    QStringEncoder enc(name.constData());
    if (encoding.isEmpty() || !enc.isValid())
        return out;
    const QByteArray bytes = enc.encode(text);
    std::memcpy(out.data(), bytes.constData(), size_t(qMin<qsizetype>(n, bytes.size())));
    return out;
}

void PutBits(QByteArray &Data, const QByteArray &Source, int Byte, int Bit, int n)
{
    if (Byte < 0 || Bit < 0)
        return;
    // Bit positions count from bit 0 of byte 0, so a Bit above 7 simply carries into later bytes.
    // Byte 1, Bit 3, n 4 writes bits 3..6 of byte 1.
    qint64 target = qint64(Byte) * 8 + Bit;
    const qint64 end = qint64(Data.size()) * 8;
    for (qint64 i = 0; i < n && target < end; ++i, ++target) {
        // Source is read least significant bit first; bits past its end are written as 0, and bits
        // past Data's end are dropped.
        const bool on = i / 8 < Source.size() && ((quint8(Source.at(i / 8)) >> (i % 8)) & 1);
        char &b = Data[qsizetype(target / 8)];
        const char mask = char(1 << (target % 8));
        // Each target bit is set or cleared, so earlier contents in the field are overwritten.
        b = on ? char(b | mask) : char(b & ~mask);
    }
}

int GetByteLength(const TDataType *DT, const TSimpleDataType *SDT)
{
    if (!DT || !SDT)
        return 0;
    // Results are held between 0 and 65535 bytes.
    auto bound = [](qint64 v) { return int(qBound(qint64(0), v, qint64(65535))); };
    const qint64 bits = qMax(SDT->BitLength, 0);
    const qint64 fixed = qMax(SDT->FixedLength, 0) / 8;
    const TComplexDataType *c = DT->IsSimpleDataType ? nullptr : DT->ComplexDataType.get();
    if (!c) {
        switch (SDT->ActualSimpleDataType) {
        case asdtBooleanT: return 1;
        case asdtUIntegerT:
        // Integer widths round up to whole bytes: 12 bits give 2 bytes.
        case asdtIntegerT: return bound((bits + 7) / 8);
        case asdtFloat32T: return 4;
        case asdtStringT:
        case asdtOctetStringT: return bound(fixed);
        case asdtTimeSpanT: return 8;
        default: return 0;
        }
    }
    if (c->ActualComplexDataType == acdtArrayT) {
        const qint64 n = qMax(c->Count, 0);
        switch (SDT->ActualSimpleDataType) {
        // Array example: 10 booleans give 2 bytes, and 3 twelve-bit integers give 36 bits, so 5
        // bytes.
        case asdtBooleanT: return bound((n + 7) / 8);
        case asdtUIntegerT:
        case asdtIntegerT: return bound((n * bits + 7) / 8);
        case asdtFloat32T: return bound(4 * n);
        case asdtStringT:
        case asdtOctetStringT: return bound(n * fixed);
        case asdtTimeSpanT: return bound(8 * n);
        default: return 0;
        }
    }
    // A record is sized by its own bit length, not by its element type; any other complex kind
    // gives 0.
    if (c->ActualComplexDataType == acdtRecordT)
        return bound((qint64(qMax(c->BitLength, 0)) + 7) / 8);
    return 0;
}

TLive_Check CheckProcessDataOut(const std::vector<TLive_PD_Cell> &cells)
{
    // An empty list fails without a row number.
    if (cells.empty())
        return failure(Live_Text::PD_Missing, {});
    for (size_t k = 0; k < cells.size(); ++k) {
        const TLive_PD_Cell &cell = cells[k];
        const TLive_Value_Row &row = cell.Row;
        // r is the 1-based grid row, matching Rows[r - 1] of the table.
        const int r = int(k) + 1;
        if (cell.Text.trimmed().isEmpty())
            return failure(Live_Text::PD_Empty, {r});
        // Unlike the parameter check, a single-value name is tested here before the boolean text.
        if (row.Name_Index(cell.Text) >= 0)
            continue;
        if (row.isBoolean()) {
            if (!bool_text_ok(cell.Text))
                return failure(Live_Text::PD_Bool, {r});
            continue;
        }
        if (row.Type == asdtStringT || row.Type == asdtOctetStringT)
            continue;
        double d = 0;
        if (!Live_Read_Number(cell.Text, d))
            return failure(Live_Text::PD_Not_Number, {r});
        if (row.isInteger()) {
            i128 raw = 0;
            // Process-data cells carry a numeric scale already, so no gradient or offset texts are
            // parsed here.
            if (integer_raw(row, cell.Scale, cell.Text, raw) != Raw_Ok)
                return failure(Live_Text::PD_Int_Range, {r});
        } else if (row.isFloat()) {
            float raw = 0;
            if (float_raw(row, cell.Scale, cell.Text, raw) != Raw_Ok)
                return failure(Live_Text::PD_Float_Range, {r});
        }
    }
    return {};
}

QByteArray BuildProcessDataOut(const std::vector<TLive_PD_Cell> &cells, int length)
{
    // Bits of fields that are not packed stay zero. A cell whose text fails conversion leaves its
    // bits untouched, which is why CheckProcessDataOut is meant to report such cells before
    // packing.
    QByteArray Data(qMax(length, 0), '\0');
    for (const TLive_PD_Cell &cell : cells) {
        const TLive_Value_Row &row = cell.Row;
        if (row.BitOffset < 0)
            continue;
        // For example, BitOffset 13 gives byte 1 and bit 5.
        const int byte = row.BitOffset / 8, bit = row.BitOffset % 8;
        const int int_bits = qBound(0, row.BitLength, 64);
        const QString &text = cell.Text;
        const int j = row.Name_Index(text);
        if (j >= 0) {
            if (row.isBoolean() && j < row.BoolValue.size())
                PutBits(Data, QByteArray(1, row.BoolValue.at(j) ? '\1' : '\0'), byte, bit, 1);
            else if (row.isInteger() && j < row.IntValue.size())
                PutBits(Data, le_bytes(quint64(row.IntValue.at(j)), 8), byte, bit, int_bits);
            else if (row.isFloat() && j < row.FloatValue.size())
                PutBits(Data, le_bytes(float_bits(row.FloatValue.at(j)), 4), byte, bit, 32);
            // A name whose index has no matching value packs nothing.
            continue;
        }
        switch (row.Type) {
        case asdtBooleanT: PutBits(Data, QByteArray(1, bool_text_true(text) ? '\1' : '\0'), byte, bit, 1); break;
        case asdtUIntegerT:
        case asdtIntegerT: {
            i128 raw = 0;
            if (integer_raw(row, cell.Scale, text, raw) == Raw_Ok)
                PutBits(Data, le_bytes(quint64(raw), 8), byte, bit, int_bits);
            break;
        }
        case asdtFloat32T: {
            float raw = 0;
            if (float_raw(row, cell.Scale, text, raw) == Raw_Ok)
                PutBits(Data, le_bytes(float_bits(raw), 4), byte, bit, 32);
            break;
        }
        case asdtStringT:
            PutBits(Data, StringToBytes(text, row.Encoding, row.FixedLength), byte, bit, 8 * row.FixedLength);
            break;
        case asdtOctetStringT: PutBits(Data, HexToBytes(text, row.FixedLength), byte, bit, 8 * row.FixedLength); break;
        default: break; // TimeT, TimeSpanT: nothing is packed
        }
    }
    return Data;
}

// ------------------------------------------------------------ process data in

QString GetPDValue(const TLive_Value_Row &row, const TLive_Scale &scale, const QByteArray &ProcessDataIn, QChar DecSep)
{
    const qint64 p = row.BitOffset;
    switch (row.Type) {
    case asdtBooleanT: {
        // The state is shown by the single-value name it matches, or else as "True" or "False".
        const bool b = PD_Get_Bit(ProcessDataIn, p);
        for (qsizetype j = 0; j < row.BoolValue.size() && j < row.StrDicretoFinal.size(); ++j)
            if (row.BoolValue.at(j) == b)
                return row.StrDicretoFinal.at(j);
        return b ? QStringLiteral("True") : QStringLiteral("False");
    }
    case asdtUIntegerT:
    case asdtIntegerT: {
        const int bits = clamp_bits(row.BitLength);
        const bool is_signed = row.Type == asdtIntegerT;
        // Both readings are taken and the row's type chooses which one is compared and shown.
        const quint64 u = PD_Get_Unsigned(ProcessDataIn, p, bits);
        const qint64 s = PD_Get_Signed(ProcessDataIn, p, bits);
        for (qsizetype j = 0; j < row.IntValue.size() && j < row.StrDicretoFinal.size(); ++j)
            if (is_signed ? row.IntValue.at(j) == s : quint64(row.IntValue.at(j)) == u)
                return row.StrDicretoFinal.at(j);
        // Without scaling the integer is shown exactly; with scaling it goes through double, so
        // raw 250 with gradient 0.1 and offset 0 shows as "25".
        if (scale.Is_Identity())
            return is_signed ? QString::number(s) : QString::number(u);
        const double raw = is_signed ? double(s) : double(u);
        return Float_To_Str_General(raw * scale.Gradient + scale.Offset, DecSep);
    }
    case asdtFloat32T: {
        const float f = PD_Get_Float32(ProcessDataIn, p);
        for (qsizetype j = 0; j < row.FloatValue.size() && j < row.StrDicretoFinal.size(); ++j)
            if (row.FloatValue.at(j) == f)
                return row.StrDicretoFinal.at(j);
        if (scale.Is_Identity())
            return float_text(f, DecSep);
        // Scaling is done in double and the result is rounded back to a single before it is
        // formatted.
        return float_text(float(double(f) * scale.Gradient + scale.Offset), DecSep);
    }
    case asdtStringT: {
        QString text;
        try {
            PD_Get_String(ProcessDataIn, p, 8 * qMax(row.FixedLength, 0), row.Encoding, text);
        } catch (const PD_Encoding_Error &) {
            return QString();
        }
        return text;
    }
    case asdtOctetStringT: {
        QByteArray bytes;
        PD_Get_Bytes(ProcessDataIn, p, 8 * qMax(row.FixedLength, 0), bytes);
        // Octet strings show as upper-case hex, so bytes 0x0A and 0xFF become "0AFF".
        return QString::fromLatin1(bytes.toHex().toUpper());
    }
    default: return QString();
    }
}

// ------------------------------------------------------------ process-data sizes

void ReadConfigurationProcessData(const TIODD &a, int &BytePDIn, int &BytePDOut)
{
    BytePDIn = 0;
    BytePDOut = 0;
    const TProcessData *pd = Select_Process_Data(&a);
    if (!pd)
        return;
    // Bit lengths are held between 0 and 65536 and rounded up to bytes, so 20 bits give 3 bytes; a
    // missing direction gives 0.
    auto bytes = [](const TProcessDataInOut *d) { return d ? int(qBound(0, d->BitLength, 1 << 16) + 7) / 8 : 0; };
    BytePDIn = bytes(pd->ProcessDataIn.get());
    BytePDOut = bytes(pd->ProcessDataOut.get());
}

// ------------------------------------------------------------ protocols status

QString Proto_Field_Text(bool active)
{
    return active ? QStringLiteral("Field Bus Active") : QStringLiteral("Field Bus Idle");
}

QString Proto_IIoT_Text(bool active)
{
    return active ? QStringLiteral("IIoT Bus Active") : QStringLiteral("IIoT Bus Idle");
}

// Picks between two fixed colour constants from the same active flag that drives the status texts
// above.
quint32 Proto_Colour(bool active) { return active ? 0xFF0000u : 0x008000u; }
