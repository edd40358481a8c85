#pragma once
// The language text table: 5500 texts indexed by text id. Built-in English
// defaults come from resources/texts/*.tsv (one "id<TAB>text" line per id,
// "\n" and "\t" and "\\" escaped); a language file overrides them.
// Lang_Texts holds what overrides them: a null entry reads its default.
#include <QString>
#include <QStringList>

constexpr int Lang_Text_Count = 5500;

extern QStringList Lang_Texts;

// Number of text ids: 0 until the defaults are first loaded, then 5500.
extern int Lang_Count;

// Sets the defaults, then reads the language file of
// Language_Name from Language_Path. When that file is missing (or the name
// is not one bare file name) Language_Name becomes "English" and
// English.lng is read when present.
void Load_Language();

// Reads one language file into Lang_Texts (over what is there). The file is
// UTF-8 or UTF-16 with a byte-order mark, or Windows-1252 without one.
// Returns false when the file cannot be read (Lang_Texts is left as it was).
bool Read_Language_File(const QString &FileName);

// Applies the entries of a language file's text to Lang_Texts (the line
// rules of Read_Language_File without the file).
void Apply_Language_Text(const QString &text);

// Sets every text back to its built-in English default.
void Load_Default_Texts();

// The built-in English default of one id (empty when it has none).
QString Default_Text(int id);

// Text of an id in the current language; an id outside the table gives "".
QString LT(int id);
