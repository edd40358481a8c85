#pragma once
// The one integer parser of the system. Text: leading blanks (code 32),
// optional "+" or "-", then decimal digits, or hexadecimal digits after "$",
// "x", "X", "0x" or "0X". Nothing may follow. Up to eight hexadecimal digits
// are a 32-bit pattern ("FFFFFFFF" is -1). Anything else, or a decimal value
// outside the signed 32-bit range, gives `def`.
#include <QString>

int Str_To_Int_Def(const QString &text, int def);
