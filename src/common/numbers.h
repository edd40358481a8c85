#pragma once
// Number texts shared by every part of the configurator.
#include <QChar>
#include <QString>

// The one integer parser of the system. Text: leading blanks (code 32),
// optional "+" or "-", then decimal digits, or hexadecimal digits after "$",
// "x", "X", "0x" or "0X". Nothing may follow. Up to eight hexadecimal digits
// are a 32-bit pattern ("FFFFFFFF" is -1). Anything else, or a decimal value
// outside the signed 32-bit range, gives `def`.
int Str_To_Int_Def(const QString &text, int def);

// Decimal separator of the user's settings: "," or "." ("," for anything else).
QChar Get_Decimal_Separator();
// The rule behind Get_Decimal_Separator for a given settings value: its first
// character when that is "," or ".", otherwise ",".
QChar Decimal_Separator_From(const QString &setting);

// Decimal numbers that accept either separator: every "," and "." of the text
// is turned into `sep`, then the text is read as optional blanks, optional
// sign, digits with at most one separator, an optional exponent, optional
// blanks. The value must fit a single-precision float.
// Str_To_Float_Dec: true on success; on failure value becomes 1.0.
bool Str_To_Float_Dec(const QString &text, QChar sep, float &value);
// Try_Str_To_Float_Dec (note the argument order): true on success; on
// failure value is left as it was.
bool Try_Str_To_Float_Dec(QChar sep, const QString &text, float &value);

// A whole decimal number: optional "+" or "-", then decimal digits, nothing
// else (no blanks, no hexadecimal). False, with `value` left as it was, for
// any other text and for a number beyond the signed 64-bit range.
bool Decimal_To_Int64(const QString &text, qint64 &value);

// A decimal number as the user's number settings read it: optional sign,
// digits with at most one `sep` (the other mark is no separator), an
// optional exponent; nothing else. False, with `value` left as it was, for
// any other text and for a value beyond the double range.
bool Str_To_Float_Sep(const QString &text, QChar sep, double &value);

// The value of one hexadecimal digit (0-9, a-f, A-F); -1 for any other
// character.
int Hex_Digit(QChar c);
