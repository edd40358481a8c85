/*
 * Helpers the Modbus and BACnet rule documents share: putting a default into a non-numeric cell,
 * building the field-range failure and throwing for an existing file that cannot be read.
 */
#include "rules_fieldbus/rule_file_values.h"

#include "common/field_numbers.h"
#include "common/lang_texts.h"
#include "image/section.h"

namespace {

constexpr int Txt_Field_Range = 4268; // "!! [%1] %2 must be between %3 and %4"

} // namespace

void Default_Int(QStringList &row, int col, const QString &def)
{
    if (col < 0)
        return;
    // Grows the row with empty cells, so the cell exists before it is read.
    while (row.size() <= col)
        row << QString();
    if (!Field_Number(row.at(col)))
        row[col] = def;
}

TRule_Failure Field_Range_Failure(int error_row_id, int row, const QString &table, const QString &name, qint64 lo,
                                  qint64 hi)
{
    // Keeps the row failure's other fields and replaces only its message.
    TRule_Failure f = Rule_Row_Failure(row, Txt_Field_Range);
    f.message = LT(error_row_id) + QString::number(row) + Field_Range_Text(Txt_Field_Range, {table, name}, lo, hi);
    return f;
}

void Throw_If_Unreadable(const QString &path, const TRule_File_Read &read)
{
    // A missing file passes here.
    if (read.exists && !read.read)
        throw Image_Build_Error(LT(Txt_Rule_File_Unreadable).arg(Rule_File_Shown(path), read.error));
}
