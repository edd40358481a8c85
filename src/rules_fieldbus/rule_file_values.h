#pragma once
// Reading the rule files of the Modbus and BACnet sections: loading a file
// and converting its attribute texts, with the build errors that name the
// file, the section and the row.
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <optional>

// Loads a rule file of the open configuration. False when the file does not
// exist (the section then has no rules). Throws Image_Build_Error naming the
// file when it cannot be read or is not well-formed.
bool Load_Rule_File(const QString &path, QDomDocument &doc);

// The attribute's text as an integer by the shared parser (Str_To_Int_Def);
// nothing when the attribute is missing or its text is not a number.
std::optional<int> Rule_Int(const QDomElement &row, const char *attr);

// The same with `def` for a missing or unreadable value.
int Rule_Int_Def(const QDomElement &row, const char *attr, int def);

// Where a row stands, for the messages of a strict conversion.
struct TRule_Row {
    QString file;    // path of the rule file
    QString section; // element holding the rows ("Modbus_Read")
    int row = 0;     // 1-based position in the section
};

// The attribute's text as an integer; throws Image_Build_Error naming the
// file, section, row and attribute when it is missing or not a number.
int Rule_Int_Strict(const QDomElement &row, const char *attr, const TRule_Row &where);

// Throws Image_Build_Error: the value of `attr` in that row does not convert
// (`text_id` is the message: file, section, row, attribute, value).
[[noreturn]] void Throw_Bad_Value(const QDomElement &row, const char *attr, const TRule_Row &where, int text_id);

// The file's name as messages show it.
QString Rule_File_Shown(const QString &path);
