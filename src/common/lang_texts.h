#pragma once
// The language text table: 5500 texts indexed by text id. Built-in English
// defaults come from resources/texts/*.tsv (one "id<TAB>text" line per id,
// "\n" and "\t" and "\\" escaped); a language file overrides them.
#include <QString>
#include <QStringList>

constexpr int Lang_Text_Count = 5500;

extern QStringList Lang_Texts;

// Fills Lang_Texts with the defaults, then the language file of
// Language_Name from Language_Path.
void Load_Language();

// Fills Lang_Texts with the built-in English defaults only.
void Load_Default_Texts();

// The built-in English default of one id (empty when it has none).
QString Default_Text(int id);

// Text of an id in the current language; an id outside the table gives "".
QString LT(int id);
