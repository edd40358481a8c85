#include "rules_fieldbus/rule_file_values.h"

#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/project_xml.h"
#include "image/section.h"

#include <QDir>
#include <QFileInfo>

QString Rule_File_Shown(const QString &path) { return QDir::toNativeSeparators(path); }

bool Load_Rule_File(const QString &path, QDomDocument &doc)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    QString why;
    if (!Load_Xml_File(path, doc, &why))
        throw Image_Build_Error(LT(4260).arg(Rule_File_Shown(path), why));
    return true;
}

std::optional<int> Rule_Int(const QDomElement &row, const char *attr)
{
    const QString name = QLatin1String(attr);
    if (!row.hasAttribute(name))
        return std::nullopt;
    const QString text = row.attribute(name);
    // The parser has no failure result: a text is a number when two
    // different defaults give the same value.
    const int a = Str_To_Int_Def(text, 0);
    if (a != Str_To_Int_Def(text, 1))
        return std::nullopt;
    return a;
}

int Rule_Int_Def(const QDomElement &row, const char *attr, int def) { return Rule_Int(row, attr).value_or(def); }

void Throw_Bad_Value(const QDomElement &row, const char *attr, const TRule_Row &where, int text_id)
{
    const QString name = QLatin1String(attr);
    // One arg() call: texts from the file never act as place markers.
    throw Image_Build_Error(LT(text_id).arg(Rule_File_Shown(where.file), where.section, QString::number(where.row),
                                            name, row.attribute(name)));
}

int Rule_Int_Strict(const QDomElement &row, const char *attr, const TRule_Row &where)
{
    const std::optional<int> v = Rule_Int(row, attr);
    if (!v)
        Throw_Bad_Value(row, attr, where, 4261);
    return *v;
}
