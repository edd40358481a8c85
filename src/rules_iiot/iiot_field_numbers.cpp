/*
 * Reads a rule field's text as a 64-bit number, so that a range check can see values too large for
 * the 32-bit parser.
 */
#include "rules_iiot/iiot_field_numbers.h"

#include "common/numbers.h"

std::optional<qint64> Field_Number(const QString &text)
{
    const int a = Str_To_Int_Def(text, 0);
    // Equal results under two different defaults mean the parser read the text itself and did not
    // fall back to a default.
    if (a == Str_To_Int_Def(text, 1))
        return a;
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    qint64 v = 0;
    if (Decimal_To_Int64(text.mid(i), v))
        return v;
    return std::nullopt;
}

bool Field_Fits(const QString &text, qint64 lo, qint64 hi)
{
    const std::optional<qint64> v = Field_Number(text);
    return !v || (*v >= lo && *v <= hi);
}
