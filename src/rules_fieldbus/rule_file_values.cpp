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
        // A first pass into no rows counts the rows and finds a missing section.
        TRule_Table_Layout probe = layouts.at(t);
        probe.section_required = true;
        TRule_Rows none;
        QString absent;
        const int count = Read_Rule_Table(root, probe, none, {}, &absent);
        if (!absent.isEmpty()) {
            if (missing)
                *missing << probe.section;
            continue;
        }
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

TRule_Failure Row_Failure(int row, int text_id, const QString &suffix)
{
    TRule_Failure f;
    f.row = row;
    f.text_id = text_id;
    f.suffix = suffix;
    return f;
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
