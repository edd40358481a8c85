#pragma once
// Numbers of the IIoT rule files as the image's fields take them: a file's
// number is read once and checked against the range its field can hold,
// never narrowed into it.
#include <QString>
#include <QtGlobal>

#include <optional>

// A whole number: what the system's integer parser reads (Str_To_Int_Def),
// or a decimal number beyond its 32-bit range (leading blanks allowed); none
// for any other text. A number too large for the parser is still a number,
// so a check finds it out of range instead of taking a default for it.
std::optional<qint64> Field_Number(const QString &text);

// True when the text is no number (its reader takes a default) or a number
// from lo to hi.
bool Field_Fits(const QString &text, qint64 lo, qint64 hi);
