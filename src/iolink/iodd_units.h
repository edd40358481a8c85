#pragma once
// IO-Link unit table: unit codes 1000..1566 with their symbols, for display.
// Codes 1521..1550 are empty and count as outside the table.
#include <QString>

constexpr int IOLink_Unit_Count = 567;   // codes 1000 .. 1566, entry = code - 1000

struct TIOLink_Unit {
    int Code = 0;
    QString Symbol;
    QString Description;   // English name; informative only
};

// Entry `index` (0 .. IOLink_Unit_Count - 1) of the table; an empty record outside.
TIOLink_Unit IOLink_Unit_Table(int index);

// Symbol of a unit code given as text; the text itself when it is not a known code.
QString UnitCode_To_Str(const QString &Code);
// Symbol of a unit code; empty when it is not a known code.
QString UnitCode_To_Str_Int(int Code);
