#include "common/field_numbers.h"

#include "common/lang_texts.h"
#include "common/numbers.h"

#include <QStringView>

#include <climits>

std::optional<qint64> Field_Number(const QString &text, THex_Pattern hex)
{
    // The parser has no failure result: a text is one of its numbers when
    // two different defaults give the same value.
    const int a = Str_To_Int_Def(text, 0);
    if (a == Str_To_Int_Def(text, 1)) {
        qint64 v = a;
        if (a < 0 && hex == THex_Pattern::Unsigned) {
            qsizetype i = 0;
            while (i < text.size() && text.at(i) == QLatin1Char(' '))
                ++i;
            if (i < text.size() && text.at(i) == QLatin1Char('+'))
                ++i;
            const QStringView rest = QStringView(text).mid(i);
            if (rest.startsWith(QLatin1Char('$')) || rest.startsWith(QLatin1Char('x'), Qt::CaseInsensitive)
                || rest.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
                v = qint64(quint32(a));
        }
        return v;
    }
    // Beyond the parser's 32 bits: a decimal number. One within them that
    // the parser did not take (other blanks around it) is no number.
    qint64 v = 0;
    if (Decimal_To_Int64(text.trimmed(), v) && (v < qint64(INT_MIN) || v > qint64(INT_MAX)))
        return v;
    return std::nullopt;
}

TField_Range Field_Bits(int bits, bool sign)
{
    return {sign ? -(qint64(1) << (bits - 1)) : 0, (qint64(1) << bits) - 1};
}

TField_Value Read_Field(const QString &text, qint64 lo, qint64 hi, THex_Pattern hex)
{
    TField_Value r;
    const std::optional<qint64> v = Field_Number(text, hex);
    if (!v)
        return r;
    r.value = *v;
    r.state = *v >= lo && *v <= hi ? TField_Value::Fits : TField_Value::Outside;
    return r;
}

bool Field_Fits(const QString &text, qint64 lo, qint64 hi, THex_Pattern hex)
{
    return Read_Field(text, lo, hi, hex).state != TField_Value::Outside;
}

QString Field_Range_Text(int text_id, const QStringList &place, qint64 lo, qint64 hi)
{
    const QString t = LT(text_id);
    const QString l = QString::number(lo);
    const QString h = QString::number(hi);
    const auto p = [&place](int i) { return place.value(i); };
    // One arg() call each: a value holding "%3" stays as it is.
    switch (place.size()) {
    case 0: return t.arg(l, h);
    case 1: return t.arg(p(0), l, h);
    case 2: return t.arg(p(0), p(1), l, h);
    case 3: return t.arg(p(0), p(1), p(2), l, h);
    case 4: return t.arg(p(0), p(1), p(2), p(3), l, h);
    case 5: return t.arg(p(0), p(1), p(2), p(3), p(4), l, h);
    case 6: return t.arg(p(0), p(1), p(2), p(3), p(4), p(5), l, h);
    default: return t.arg(p(0), p(1), p(2), p(3), p(4), p(5), p(6), l, h);
    }
}
