#include "rules_can/can_rule_file.h"

#include "common/lang_format.h"
#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/project_xml.h"

#include <QDomDocument>
#include <QFileInfo>

#include <algorithm>

// --- tables -----------------------------------------------------------------

bool TCAN_Table::Given(int row, int column) const
{
    if (row < 0 || row >= given.size())
        return false;
    const QBitArray &g = given.at(row);
    return column >= 0 && column < g.size() && g.testBit(column);
}

QString TCAN_Table::Text(int row, int column) const
{
    if (row < 0 || row >= rows.size())
        return QString();
    return rows.at(row).value(column);
}

// --- document ---------------------------------------------------------------

namespace {

int Column_Count(const TRule_Table_Layout &layout)
{
    int n = 1;
    for (const TRule_Attribute &a : layout.attributes)
        n = std::max(n, a.column + 1);
    return n;
}

} // namespace

TCAN_Rule_Document::TCAN_Rule_Document(TCAN_File_Shape shape) : shape_(std::move(shape)), tables_(shape_.layouts.size())
{
}

TRule_Table_Layout TCAN_Rule_Document::Read_Layout(int t) const
{
    TRule_Table_Layout l = shape_.layouts.at(t);
    l.attributes += shape_.read_only.value(t);
    return l;
}

bool TCAN_Rule_Document::Load(const QString &path)
{
    path_ = path;
    root_tag_.clear();
    error_.clear();
    exists_ = false;
    tables_ = QVector<TCAN_Table>(shape_.layouts.size());
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    exists_ = true;
    if (!QFileInfo(path).isFile()) {
        error_ = QStringLiteral("not a file");
        return false;
    }
    QDomDocument doc;
    if (!Load_Xml_File(path, doc, &error_))
        return false;
    const QDomElement root = doc.documentElement();
    root_tag_ = root.tagName();
    for (int t = 0; t < tables_.size(); ++t) {
        // Every row as it stands: the views decide what a missing section or
        // attribute means to them.
        TRule_Table_Layout layout = Read_Layout(t);
        layout.section_required = false;
        layout.attributes_required = false;
        const QDomElement section = layout.section.isEmpty() ? root : Xml_Child(root, layout.section);
        TCAN_Table &table = tables_[t];
        table.found = !section.isNull();
        if (!table.found)
            continue;
        int count = 0;
        for (QDomElement e = section.firstChildElement(); !e.isNull() && count <= shape_.bounds.value(t);
             e = e.nextSiblingElement())
            ++count;
        const int held = std::min(count, shape_.bounds.value(t));
        const int columns = Column_Count(layout);
        QStringList empty;
        empty.resize(columns);
        table.rows = TRule_Rows(held, empty);
        table.given = QVector<QBitArray>(held, QBitArray(columns));
        table.surplus =
                Read_Rule_Table(root, layout, table.rows, {}, nullptr, [&](int i, const QDomElement &e, QStringList &) {
                    for (const TRule_Attribute &a : layout.attributes)
                        if (a.column >= 0 && e.hasAttribute(a.name))
                            table.given[i].setBit(a.column);
                });
    }
    return true;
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
    TRule_File_Writer w(shape_.root);
    for (int t = 0; t < shape_.layouts.size(); ++t)
        w.Write_Table(shape_.layouts.at(t), tables.value(t));
    return w.Finish(shape_.version, out, error);
}

bool TCAN_Rule_Document::Compose(QByteArray &out, QString *error) const
{
    QVector<TRule_Rows> tables;
    for (const TCAN_Table &t : tables_)
        tables << t.rows;
    return Compose(tables, out, error);
}

void TCAN_Rule_Document::Editor_Row(int, int, QStringList &) const {}

TRule_File_Read TCAN_Rule_Document::Editor_Read(const QString &path, QVector<TRule_Rows> &grids)
{
    TRule_File_Read r;
    r.surplus = QVector<int>(tables_.size(), 0);
    if (!Load(path)) {
        r.exists = true;
        r.error = error_;
        return r;
    }
    if (!exists_)
        return r;
    r.exists = true;
    r.read = true;
    for (int t = 0; t < tables_.size() && t < grids.size() && r.incomplete.isEmpty(); ++t) {
        const TRule_Table_Layout &layout = shape_.layouts.at(t);
        const TCAN_Table &table = tables_.at(t);
        if (!table.found) {
            if (layout.section_required)
                r.incomplete = Format_Lang(Txt_Rule_Section_Missing, {layout.section});
            continue;
        }
        TRule_Rows &grid = grids[t];
        const int shown = std::min(table.Count(), int(grid.size()));
        const QString section = layout.section.isEmpty() ? root_tag_ : layout.section;
        for (int i = 0; i < shown && r.incomplete.isEmpty(); ++i) {
            QStringList cells = table.rows.at(i);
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

TRule_Failure CAN_Check::Fail(int row, int id, const QString &suffix)
{
    TRule_Failure f;
    f.row = row;
    f.text_id = id;
    f.suffix = suffix;
    return f;
}

// --- typed rows -------------------------------------------------------------

bool CAN_Number(const QString &text, qint64 &value)
{
    // The parser gives its default for a text it does not take: two
    // defaults tell a number from a text that is not one.
    const int a = Str_To_Int_Def(text, 0);
    if (a != Str_To_Int_Def(text, 1))
        return false;
    value = a;
    if (a < 0) {
        // Hexadecimal digits without a sign are a 32-bit pattern.
        qsizetype i = 0;
        while (i < text.size() && text.at(i) == QLatin1Char(' '))
            ++i;
        if (i < text.size() && text.at(i) == QLatin1Char('+'))
            ++i;
        const QStringView rest = QStringView(text).mid(i);
        const bool hex = rest.startsWith(QLatin1Char('$')) || rest.startsWith(QLatin1Char('x'), Qt::CaseInsensitive)
                         || rest.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
        if (hex)
            value = qint64(quint32(a));
    }
    return true;
}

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
    Fail(LT(5159).arg(doc_.File_Name(), doc_.Section_Name(table_), QString::number(Row()),
                      doc_.Attribute_Name(table_, column), Text(column))
                 .arg(lo)
                 .arg(hi));
}

qint64 TCAN_Row_Reader::Strict(int column, qint64 lo, qint64 hi)
{
    qint64 v = 0;
    const QString name = doc_.Attribute_Name(table_, column);
    const QString where[] = {doc_.File_Name(), doc_.Section_Name(table_), QString::number(Row())};
    if (!Given(column))
        Fail(LT(5154).arg(where[0], where[1], where[2], name));
    else if (!CAN_Number(Text(column), v))
        Fail(LT(5155).arg(where[0], where[1], where[2], name, Text(column)));
    else if (v < lo || v > hi)
        Outside(column, lo, hi);
    else
        return v;
    return lo;
}

qint64 TCAN_Row_Reader::Loose(int column, qint64 lo, qint64 hi, qint64 def)
{
    qint64 v = 0;
    if (!Given(column) || !CAN_Number(Text(column), v))
        return def;
    if (v < lo || v > hi) {
        Outside(column, lo, hi);
        return def;
    }
    return v;
}

// --- encoding ---------------------------------------------------------------

void CAN_Put8(QByteArray &b, quint32 &at, quint32 v) { b[qsizetype(at++)] = char(v & 0xFF); }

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
    const quint64 end = quint64(offset) + size;
    return end <= quint64(max) + 1 && end <= quint64(buffer.size());
}
