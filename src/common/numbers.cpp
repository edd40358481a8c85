/*
 * Parses and classifies number texts by hand, character by character, or with a regular expression
 * followed by a C-locale conversion. Every parser rejects trailing text. Integer parsers check the
 * range while they accumulate digits, and each float parser has its own rule for what it leaves in
 * the output on failure.
 */
#include "common/numbers.h"

int Str_To_Int_Def(const QString &text, int def)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only spaces (code 32) are skipped, and only before the number, never after it.
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool neg = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        neg = text.at(i) == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    // The hex mark is tested after the sign, so "-$10" gives -16.
    if (i < n && text.at(i) == QLatin1Char('$')) {
        hex = true;
        ++i;
    } else if (i < n && (text.at(i) == QLatin1Char('x') || text.at(i) == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0')
               && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    // A text of nothing but blanks, a sign or a hex mark gives def.
    if (i >= n)
        return def;
    if (hex) {
        // Leading zeros count towards the eight digits, so "$000000001" gives def.
        if (n - i > 8)
            return def;
        quint32 v = 0;
        for (; i < n; ++i) {
            const QChar c = text.at(i);
            int d;
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                d = c.unicode() - '0';
            else if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                d = c.unicode() - 'a' + 10;
            else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
                d = c.unicode() - 'A' + 10;
            else
                return def;
            v = (v << 4) | quint32(d);
        }
        const qint32 s = qint32(v);
        // Negation wraps in unsigned arithmetic: "-$1" gives -1, and "-xFFFFFFFF" gives 1.
        return neg ? qint32(0u - v) : s;
    }
    qint64 v = 0;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return def;
        v = v * 10 + (c.unicode() - '0');
        // Stopping once v passes 2^31 keeps v small and still admits "-2147483648"; the range test
        // after the sign rejects "2147483648".
        if (v > qint64(2147483648LL))
            return def;
    }
    if (neg)
        v = -v;
    if (v < qint64(-2147483647LL - 1) || v > qint64(2147483647LL))
        return def;
    return int(v);
}

#include <QLocale>
#include <QRegularExpression>

#include <cfloat>
#include <cmath>
#include <limits>

QChar Decimal_Separator_From(const QString &setting)
{
    // Only the first character counts: ".x" gives ".", while "" and ";" give ",".
    if (!setting.isEmpty() && (setting.at(0) == QLatin1Char(',') || setting.at(0) == QLatin1Char('.')))
        return setting.at(0);
    return QLatin1Char(',');
}

QChar Get_Decimal_Separator()
{
    return Decimal_Separator_From(QLocale::system().decimalPoint());
}

namespace {

bool parse_float(const QString &text, QChar sep, float &out)
{
    QString s = text;
    // Both marks become sep, so with sep "," the text "1.5" turns into "1,5".
    if (sep == QLatin1Char('.'))
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    else
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    // From here the only accepted decimal mark is `sep`; read it as ".".
    if (sep != QLatin1Char('.')) {
        if (s.contains(QLatin1Char('.')))
            return false;
        // With sep ",", "1.234,5" becomes "1,234,5" and then "1.234.5", which the pattern rejects.
        s.replace(sep, QLatin1Char('.'));
    }
    // The pattern admits "5." and ".5" but not a lone "."; the only blanks it allows are spaces.
    static const QRegularExpression re(
        QStringLiteral("^ *[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)? *$"));
    if (!re.match(s).hasMatch())
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(s.trimmed(), &ok);
    // The magnitude is compared against FLT_MAX in double before narrowing, so "1e39" is rejected
    // rather than turned into infinity.
    if (!ok || !std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
        return false;
    out = float(v);
    return true;
}

} // namespace

bool Str_To_Float_Dec(const QString &text, QChar sep, float &value)
{
    if (parse_float(text, sep, value))
        return true;
    value = 1.0f;
    return false;
}

bool Try_Str_To_Float_Dec(QChar sep, const QString &text, float &value)
{
    return parse_float(text, sep, value);
}

bool Decimal_To_Int64(const QString &text, qint64 &value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool neg = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        neg = text.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i >= n)
        return false;
    // The negative limit is one larger, so -9223372036854775808 fits.
    const quint64 limit =
            neg ? quint64(std::numeric_limits<qint64>::max()) + 1 : quint64(std::numeric_limits<qint64>::max());
    quint64 v = 0;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        const quint64 d = quint64(c.unicode() - '0');
        // Testing before the multiply avoids wrapping: v*10+d stays within limit exactly when v <=
        // (limit-d)/10.
        if (v > (limit - d) / 10)
            return false;
        v = v * 10 + d;
    }
    // Unsigned negation followed by the cast maps 2^63 to the minimum qint64.
    value = neg ? qint64(0 - v) : qint64(v);
    return true;
}

bool Str_To_Float_Sep(const QString &text, QChar sep, double &value)
{
    // The separator is escaped, so "." matches only a literal dot.
    const QString s = QRegularExpression::escape(QString(sep));
    const QRegularExpression re(
            QStringLiteral("^[+-]?(?:[0-9]+(?:%1[0-9]*)?|%1[0-9]+)(?:[eE][+-]?[0-9]+)?$").arg(s));
    if (!re.match(text).hasMatch())
        return false;
    QString c = text;
    // The separator becomes "." so that the C locale reads it; the other mark has already been
    // rejected by the pattern.
    c.replace(sep, QLatin1Char('.'));
    bool ok = false;
    const double d = QLocale::c().toDouble(c, &ok);
    if (!ok || !std::isfinite(d))
        return false;
    value = d;
    return true;
}

int Hex_Digit(QChar c)
{
    const char16_t u = c.unicode();
    // For example, "7" gives 7 and "c" or "C" gives 12.
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
