/*
 * Implements the shared document of the CAN-family rule files and the row reader that image
 * sections use. Load parses the file once into per-table texts, reading each table with its layout
 * plus any read-only attributes. Editor_Read and Compose then work from those texts, and
 * TCAN_Row_Reader reads typed numbers out of the same tables through the document. The encoding
 * helpers at the end write little-endian values into a buffer that must already be large enough.
 */
#include "rules_can/can_rule_file.h"

#include "common/field_numbers.h"
#include "common/lang_format.h"
#include "common/lang_texts.h"

#include <QFileInfo>

#include <algorithm>

// --- document ---------------------------------------------------------------

TCAN_Rule_Document::TCAN_Rule_Document(TCAN_File_Shape shape) : shape_(std::move(shape)), tables_(shape_.layouts.size())
{
}

// The read-only attributes are appended so older files are read with them, while Compose uses
// shape_.layouts alone and never writes them; value(t) gives an empty list for a table that has
// none.
TRule_Table_Layout TCAN_Rule_Document::Read_Layout(int t) const
{
    TRule_Table_Layout l = shape_.layouts.at(t);
    l.attributes += shape_.read_only.value(t);
    return l;
}

// Every call first resets path, error, root and tables, so a failed load never leaves the previous
// file's rows behind.
bool TCAN_Rule_Document::Load(const QString &path)
{
    path_ = path;
    root_tag_.clear();
    error_.clear();
    exists_ = !path.isEmpty() && QFileInfo::exists(path);
    tables_ = QVector<TRule_File_Table>(shape_.layouts.size());
    if (exists_ && !QFileInfo(path).isFile()) {
        error_ = QStringLiteral("not a file");
        return false;
    }
    QVector<TRule_Table_Hold> holds;
    for (int t = 0; t < shape_.layouts.size(); ++t)
        holds << TRule_Table_Hold{Read_Layout(t), 1, shape_.bounds.value(t)};
    const TRule_File_Read r = Read_Rule_File_All(path, holds, tables_);
    error_ = r.error;
    root_tag_ = r.root;
    // A missing file counts as success with empty tables; false comes back only for an existing
    // file that could not be read.
    return !r.exists || r.read;
}

QString TCAN_Rule_Document::Load_Error() const { return LT(5150).arg(File_Name(), error_); }

QString TCAN_Rule_Document::File_Name() const { return QFileInfo(path_).fileName(); }

QString TCAN_Rule_Document::Section_Name(int t) const
{
    const QString s = shape_.layouts.value(t).section;
    return s.isEmpty() ? QStringLiteral("-") : s;
}

QString TCAN_Rule_Document::Attribute_Name(int t, int column) const
{
    if (t < 0 || t >= shape_.layouts.size())
        return QString();
    for (const TRule_Attribute &a : Read_Layout(t).attributes)
        if (a.column == column)
            return a.name;
    return QString();
}

bool TCAN_Rule_Document::Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const
{
    // This overload writes the rows it is given rather than the document's, so an editor can save
    // its grid without reloading; tables.value(t) turns a missing table into no rows.
    TRule_File_Writer w(shape_.root);
    for (int t = 0; t < shape_.layouts.size(); ++t)
        w.Write_Table(shape_.layouts.at(t), tables.value(t));
    return w.Finish(shape_.version, out, error);
}

bool TCAN_Rule_Document::Compose(QByteArray &out, QString *error) const
{
    QVector<TRule_Rows> tables;
    for (const TRule_File_Table &t : tables_)
        tables << t.rows;
    return Compose(tables, out, error);
}

void TCAN_Rule_Document::Editor_Row(int, int, QStringList &) const {}

TRule_File_Read TCAN_Rule_Document::Editor_Read(const QString &path, QVector<TRule_Rows> &grids)
{
    TRule_File_Read r;
    r.surplus = QVector<int>(tables_.size(), 0);
    // A failed load is reported as an existing file carrying the load error, so callers see the
    // reason instead of what looks like a new, empty file.
    if (!Load(path)) {
        r.exists = true;
        r.error = error_;
        return r;
    }
    if (!exists_)
        return r;
    r.exists = true;
    r.read = true;
    // Once a strict layout reports a missing section or attribute, the loop stops and later tables
    // keep whatever their grids held.
    for (int t = 0; t < tables_.size() && t < grids.size() && r.incomplete.isEmpty(); ++t) {
        const TRule_Table_Layout &layout = shape_.layouts.at(t);
        const TRule_File_Table &table = tables_.at(t);
        if (!table.found) {
            if (layout.section_required)
                r.incomplete = Format_Lang(Txt_Rule_Section_Missing, {layout.section});
            continue;
        }
        TRule_Rows &grid = grids[t];
        // Only as many rows as the grid has are copied; e.g. 600 rows into a 512-row grid copies
        // 512 and puts 88 in surplus, plus any rows past the table's bound.
        const int shown = std::min(table.Count(), int(grid.size()));
        const QString section = layout.section.isEmpty() ? root_tag_ : layout.section;
        for (int i = 0; i < shown && r.incomplete.isEmpty(); ++i) {
            QStringList cells = table.rows.at(i);
            // Defaults go into a copy, so the document's rows stay as the file holds them for
            // Compose and the row readers.
            Editor_Row(t, i, cells);
            QStringList &row = grid[i];
            for (const TRule_Attribute &a : layout.attributes) {
                if (a.column < 0)
                    continue;
                if (layout.attributes_required && !table.Given(i, a.column)) {
                    r.incomplete = Format_Lang(Txt_Rule_Attribute_Missing, {i + 1, section, a.name});
                    break;
                }
                while (row.size() <= a.column)
                    row << QString();
                row[a.column] = cells.value(a.column);
            }
        }
        r.surplus[t] = table.Count() - shown + table.surplus;
    }
    return r;
}

// --- checks -----------------------------------------------------------------

QString CAN_Check::Cell(const QStringList &row, int col) { return col < row.size() ? row.at(col) : QString(); }

// --- typed rows -------------------------------------------------------------

TCAN_Row_Reader::TCAN_Row_Reader(const TCAN_Rule_Document &doc, int table, int row)
        : doc_(doc), table_(table), row_(row)
{
}

bool TCAN_Row_Reader::Given(int column) const { return doc_.Table(table_).Given(row_, column); }

QString TCAN_Row_Reader::Text(int column) const { return doc_.Table(table_).Text(row_, column); }

bool TCAN_Row_Reader::Is_Y(int column) const { return Given(column) && Text(column) == QLatin1String("Y"); }

bool TCAN_Row_Reader::Is_Y_Any_Case(int column) const
{
    return Is_Y(column) || (Given(column) && Text(column) == QLatin1String("y"));
}

void TCAN_Row_Reader::Fail(const QString &message)
{
    if (error_.isEmpty())
        error_ = message;
}

void TCAN_Row_Reader::Outside(int column, qint64 lo, qint64 hi)
{
    Fail(Field_Range_Text(5159,
                          {doc_.File_Name(), doc_.Section_Name(table_), QString::number(Row()),
                           doc_.Attribute_Name(table_, column), Text(column)},
                          lo, hi));
}

// A missing attribute always reports text 5154, whatever the parse gave. On any failure lo is
// returned so the caller can continue, and Ok() tells whether the row held.
qint64 TCAN_Row_Reader::Strict(int column, qint64 lo, qint64 hi)
{
    const QString name = doc_.Attribute_Name(table_, column);
    const QString where[] = {doc_.File_Name(), doc_.Section_Name(table_), QString::number(Row())};
    const TField_Value v = Read_Field(Text(column), lo, hi, THex_Pattern::Unsigned);
    if (!Given(column))
        Fail(LT(5154).arg(where[0], where[1], where[2], name));
    else if (v.state == TField_Value::Not_A_Number)
        Fail(LT(5155).arg(where[0], where[1], where[2], name, Text(column)));
    else if (v.state == TField_Value::Outside)
        Outside(column, lo, hi);
    else
        return v.value;
    return lo;
}

// Unlike Strict, a missing or non-numeric text is no error; e.g. Dim "x" gives the default, while
// "9" against 0..8 records a failure and also returns the default.
qint64 TCAN_Row_Reader::Loose(int column, qint64 lo, qint64 hi, qint64 def)
{
    const TField_Value v = Read_Field(Text(column), lo, hi, THex_Pattern::Unsigned);
    if (!Given(column) || v.state == TField_Value::Not_A_Number)
        return def;
    if (v.state == TField_Value::Outside) {
        Outside(column, lo, hi);
        return def;
    }
    return v.value;
}

// --- encoding ---------------------------------------------------------------

void CAN_Put8(QByteArray &b, quint32 &at, quint32 v) { b[qsizetype(at++)] = char(v & 0xFF); }

// Little-endian: CAN_Put32 of 0x11223344 writes 44 33 22 11 and moves `at` on by four.
void CAN_Put16(QByteArray &b, quint32 &at, quint32 v)
{
    CAN_Put8(b, at, v);
    CAN_Put8(b, at, v >> 8);
}

void CAN_Put32(QByteArray &b, quint32 &at, quint32 v)
{
    CAN_Put16(b, at, v);
    CAN_Put16(b, at, v >> 16);
}

bool CAN_Section_Fits(quint32 offset, quint32 size, const QByteArray &buffer, quint32 max)
{
    // The end is computed in 64 bits so offset + size cannot wrap. `max` is the last usable
    // offset: offset 10 and size 6 end at 16, which fits when max is at least 15 and the buffer
    // holds at least 16 bytes.
    const quint64 end = quint64(offset) + size;
    return end <= quint64(max) + 1 && end <= quint64(buffer.size());
}
