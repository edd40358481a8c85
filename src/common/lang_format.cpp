/*
 * Expands printf-like placeholders in one left-to-right pass over the format. Plain characters are
 * copied, and at each '%' the optional index, '-', width and precision are read before the type
 * letter. The argument comes from the explicit index or from a running counter. It is rendered by
 * type, zero-filled to the precision and padded with blanks to the width. Read_Number bounds
 * widths and precisions, As_Unsigned picks the bit width for u and x, and Format_Lang only passes
 * LT's text through Format_Text.
 */
#include "common/lang_format.h"

#include "common/lang_texts.h"
#include "common/numbers.h"

#include <limits>

namespace {

// Widths and precisions above this are taken as this (a language file
// cannot make a message allocate without bound).
constexpr int Max_Field = 1024;

bool Is_Digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Reads decimal digits at `i`; -1 when there are none.
int Read_Number(const QString &s, qsizetype &i)
{
    if (i >= s.size() || !Is_Digit(s.at(i)))
        return -1;
    int v = 0;
    while (i < s.size() && Is_Digit(s.at(i))) {
        // Clamping at each digit keeps v from overflowing: "99999" reads as 1024.
        v = qMin(Max_Field, v * 10 + (s.at(i).unicode() - '0'));
        ++i;
    }
    return v;
}

// The bits of a negative value as an unsigned number: 32 bits when it fits
// a 32-bit integer, 64 bits otherwise.
quint64 As_Unsigned(qint64 v)
{
    if (v >= 0)
        return quint64(v);
    // -1 gives 4294967295 for %u and FFFFFFFF for %x; a value below the 32-bit range keeps all 64
    // bits.
    if (v >= std::numeric_limits<qint32>::min())
        return quint64(quint32(qint32(v)));
    return quint64(v);
}

QString Zero_Fill(QString digits, int precision)
{
    if (precision > digits.size())
        digits.prepend(QString(precision - digits.size(), QLatin1Char('0')));
    return digits;
}

QString Pad(const QString &s, int width, bool left)
{
    if (width <= s.size())
        return s;
    const QString blanks(width - s.size(), QLatin1Char(' '));
    return left ? s + blanks : blanks + s;
}

} // namespace

QString TFormat_Arg::Text() const { return is_number_ ? QString::number(number_) : text_; }

QString Format_Text(const QString &format, const TFormat_Args &args)
{
    QString out;
    out.reserve(format.size() + 16);
    qsizetype next = 0;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        const qsizetype start = i++;
        if (i < n && format.at(i) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // [index:]
        qsizetype index = -1;
        {
            qsizetype k = i;
            const int v = Read_Number(format, k);
            // Digits count as an index only when ':' follows; otherwise i stays where it was and
            // they are read again as the width, so "%5d" has width 5.
            if (v >= 0 && k < n && format.at(k) == QLatin1Char(':')) {
                index = v;
                i = k + 1;
            }
        }
        // [-][width][.precision]
        bool left = false;
        if (i < n && format.at(i) == QLatin1Char('-')) {
            left = true;
            ++i;
        }
        const int width = Read_Number(format, i);
        int precision = -1;
        if (i < n && format.at(i) == QLatin1Char('.')) {
            ++i;
            precision = qMax(0, Read_Number(format, i));
        }
        // The format ends inside a placeholder, so its text goes out unchanged.
        if (i >= n) {
            out += format.mid(start);
            break;
        }
        const QChar type = format.at(i).toLower();
        ++i;
        const QString written = format.mid(start, i - start);
        if (type != QLatin1Char('d') && type != QLatin1Char('u') && type != QLatin1Char('x')
            && type != QLatin1Char('s')) {
            out += written;
            continue;
        }
        const qsizetype a = index >= 0 ? index : next;
        // The counter moves on past an explicit index even when that index is out of range: in
        // "%2:s %s" the second placeholder takes argument 3.
        next = a + 1;
        if (a >= args.size()) {
            out += written;
            continue;
        }
        const TFormat_Arg &arg = args.at(a);
        QString field;
        qint64 v = 0;
        // A text argument counts as a number only when its trimmed text reads as a decimal
        // integer; otherwise it is shown as text.
        const bool numeric = arg.Is_Number() ? (v = arg.Number(), true) : Decimal_To_Int64(arg.Text().trimmed(), v);
        if (type == QLatin1Char('s') || !numeric) {
            field = arg.Text();
            if (type == QLatin1Char('s') && precision >= 0)
                field.truncate(precision);
        } else if (type == QLatin1Char('d')) {
            // Negating in unsigned arithmetic gives the magnitude even of the smallest qint64,
            // which has no positive counterpart.
            const quint64 magnitude = v < 0 ? 0 - quint64(v) : quint64(v);
            field = Zero_Fill(QString::number(magnitude), precision);
            if (v < 0)
                field.prepend(QLatin1Char('-'));
        } else if (type == QLatin1Char('u')) {
            field = Zero_Fill(QString::number(As_Unsigned(v)), precision);
        } else {
            field = Zero_Fill(QString::number(As_Unsigned(v), 16).toUpper(), precision);
        }
        // Padding comes after the zero-fill and the sign: "%5.2d" of -1 is "  -01".
        out += Pad(field, width, left);
    }
    return out;
}

QString Format_Lang(int id, const TFormat_Args &args) { return Format_Text(LT(id), args); }
