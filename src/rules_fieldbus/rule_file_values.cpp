#include "rules_fieldbus/rule_file_values.h"

#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/project_xml.h"
#include "image/section.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

namespace {

constexpr int Txt_Field_Range = 4268; // "!! [%1] %2 must be between %3 and %4"

// The element holding a table's rows ("A/B" lies deeper); null when missing.
QDomElement Section_Of(const QDomElement &root, const TRule_Table_Layout &layout)
{
    QDomElement section = root;
    if (!layout.section.isEmpty())
        for (const QString &step : layout.section.split(QLatin1Char('/')))
            section = Xml_Child(section, step);
    return section;
}

} // namespace

TRule_File_Read Read_Rule_Document(const QString &path, const QVector<TRule_Table_Layout> &layouts,
                                   QVector<TRule_Rows> &tables, int max_rows, QStringList *missing)
{
    TRule_File_Read r;
    r.surplus = QVector<int>(layouts.size(), 0);
    tables = QVector<TRule_Rows>(layouts.size());
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return r;
    r.exists = true;
    QDomDocument doc;
    if (!Load_Xml_File(path, doc, &r.error))
        return r;
    r.read = true;
    const QDomElement root = doc.documentElement();
    for (int t = 0; t < layouts.size(); ++t) {
        const QDomElement section = Section_Of(root, layouts.at(t));
        if (section.isNull()) {
            if (missing)
                *missing << layouts.at(t).section;
            continue;
        }
        int count = 0;
        for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            ++count;
        tables[t].resize(qMin(count, qMax(0, max_rows)));
        r.surplus[t] = Read_Rule_Table(root, layouts.at(t), tables[t]);
    }
    return r;
}

std::optional<qint64> Text_Int(const QString &text)
{
    // The parser has no failure result: a text is a number when two
    // different defaults give the same value.
    const int a = Str_To_Int_Def(text, 0);
    if (a != Str_To_Int_Def(text, 1))
        return std::nullopt;
    return a;
}

void Default_Int(QStringList &row, int col, const QString &def)
{
    if (col < 0)
        return;
    while (row.size() <= col)
        row << QString();
    if (!Text_Int(row.at(col)))
        row[col] = def;
}

bool Int_Outside(const QString &text, qint64 lo, qint64 hi)
{
    const std::optional<qint64> v = Text_Int(text);
    return v && (*v < lo || *v > hi);
}

TRule_Failure Field_Range_Failure(int error_row_id, int row, const QString &table, const QString &name, qint64 lo,
                                  qint64 hi)
{
    TRule_Failure f;
    f.row = row;
    f.text_id = Txt_Field_Range;
    // One arg() call: none of the values acts as a place marker.
    f.message = LT(error_row_id) + QString::number(row)
                + LT(Txt_Field_Range).arg(table, name, QString::number(lo), QString::number(hi));
    return f;
}

QString Rule_File_Shown(const QString &path) { return QDir::toNativeSeparators(path); }

QString Rule_File_Refusal(const QString &path, int error_row_id, const TRule_Failure &failure)
{
    return Rule_File_Shown(path) + QStringLiteral(": ") + Rule_Failure_Message(error_row_id, failure);
}

void Throw_If_Unreadable(const QString &path, const TRule_File_Read &read)
{
    if (read.exists && !read.read)
        throw Image_Build_Error(LT(Txt_Rule_File_Unreadable).arg(Rule_File_Shown(path), read.error));
}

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
