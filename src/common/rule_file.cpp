/*
 * Shared machinery of the rule editors: message texts for failed checks, the walk over a table's
 * rows, an in-memory XML writer, and readers that fill row texts from a rule file. The writer
 * opens the root element on construction and tracks nesting depth. Finish closes everything, adds
 * the version comment, and re-parses the result before handing out any bytes. Reading opens the
 * document once, then fills each table by the position of its row elements, counting the elements
 * that do not fit as surplus. Read_Rule_File_All holds whole tables for a document,
 * Fill_Rule_Table copies them into grid rows, and Save_Rule_File writes atomically, optionally
 * keeping the old unreadable file first.
 */
#include "common/rule_file.h"
#include "common/lang_format.h"
#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/project_xml.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

// Each value is passed as a long long format argument. Format_Text does the placement.
QString Fill_Percent_D(const QString &text, const QList<qint64> &values)
{
    TFormat_Args args;
    for (qint64 v : values)
        args << TFormat_Arg(static_cast<long long>(v));
    return Format_Text(text, args);
}

QString Fill_Percent_D(const QString &text, std::initializer_list<qint64> values)
{
    return Fill_Percent_D(text, QList<qint64>(values));
}

QString Rule_Row_Question(const QString &text, int row)
{
    if (text.contains(QLatin1String("%d")))
        return Fill_Percent_D(text, {row});
    // A text without "%d" gets the number appended directly: row 3 gives text + "3".
    return text + QString::number(row);
}

QString Rule_Failure_Message(int error_row_id, const TRule_Failure &failure)
{
    // A failure's own message overrides both the no-row form and the row form.
    if (!failure.message.isEmpty())
        return failure.message;
    if (failure.no_row)
        return LT(failure.text_id) + failure.suffix;
    // For row 4: LT(error_row_id) + "4" + LT(text_id) + suffix.
    return LT(error_row_id) + QString::number(failure.row) + LT(failure.text_id) + failure.suffix;
}

int Rule_Int(const QString &cell) { return Str_To_Int_Def(cell, -1); }

bool Rule_In_Range(const QString &cell, qint64 lo, qint64 hi)
{
    // A cell that is not an integer reads as -1, so it passes only when lo is -1 or less.
    const qint64 v = Rule_Int(cell);
    return v >= lo && v <= hi;
}

QVector<int> Rule_Walk(const TRule_Rows &rows, const TRule_Table_Layout &layout)
{
    QVector<int> out;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows.at(i);
        // A row too short to reach the key column counts as blank.
        const bool blank = layout.key_column >= row.size() || row.at(layout.key_column).trimmed().isEmpty();
        if (blank) {
            // With key cells "a", "", "b": Ends_Table visits {0}, Skipped visits {0, 2}.
            if (layout.blank_key == TBlank_Key::Ends_Table)
                break;
            continue;
        }
        out << i;
    }
    return out;
}

// --- writer ---------------------------------------------------------------

TRule_File_Writer::TRule_File_Writer(const QString &root) : w_(std::make_unique<TXml_Writer>(&bytes_)), root_(root)
{
    // The root is opened here, so depth_ starts at 1 and Finish closes it last.
    w_->setAutoFormatting(true);
    w_->setAutoFormattingIndent(2);
    Start_Element(root);
}

TRule_File_Writer::~TRule_File_Writer() = default;

void TRule_File_Writer::Start_Element(const QString &name)
{
    w_->writeStartElement(name);
    ++depth_;
}

void TRule_File_Writer::End_Element()
{
    // Once depth_ reaches 0 (the root is closed), further calls write nothing.
    if (depth_ == 0)
        return;
    w_->writeEndElement();
    --depth_;
}

void TRule_File_Writer::Attribute(const QString &name, const QString &value) { w_->writeAttribute(name, value); }

void TRule_File_Writer::Write_Table(const TRule_Table_Layout &layout, const TRule_Rows &rows,
                                    const TRule_Value_Fn &value)
{
    if (!layout.section.isEmpty())
        Start_Element(layout.section);
    // A cell that cannot be written is named by its table and row number.
    const QString table = layout.section.isEmpty() ? root_ : layout.section;
    for (int i : Rule_Walk(rows, layout)) {
        const QStringList &row = rows.at(i);
        Start_Element(QStringLiteral("row"));
        // Rows are named from 1: index 0 of section "S" gives "S/row 1/", followed by the
        // attribute name.
        const QString field = table + QStringLiteral("/row ") + QString::number(i + 1) + QLatin1Char('/');
        for (const TRule_Attribute &a : layout.attributes) {
            QString v;
            // Every attribute is written even when empty. A missing row entry, or a value
            // attribute without a callback, writes an empty string.
            if (a.column >= 0)
                v = a.column < row.size() ? row.at(a.column) : QString();
            else if (value)
                v = value(i, a.name);
            w_->Write_Field_Attribute(field + a.name, a.name, v);
        }
        End_Element();
    }
    if (!layout.section.isEmpty())
        End_Element();
}

bool TRule_File_Writer::Finish(const QString &version, QByteArray &out, QString *error)
{
    return Finish_Document(&version, out, error);
}

bool TRule_File_Writer::Finish_Without_Version(QByteArray &out, QString *error)
{
    return Finish_Document(nullptr, out, error);
}

bool TRule_File_Writer::Finish_Document(const QString *version, QByteArray &out, QString *error)
{
    // Closing every open element first puts the version comment at document level after the root.
    while (depth_ > 0)
        End_Element(); // the root last
    if (version)
        w_->writeComment(QStringLiteral("SW_VERSION = ") + *version);
    w_->writeEndDocument();
    // The bytes start at the root element and end with a newline.
    while (bytes_.startsWith('\n'))
        bytes_.remove(0, 1);
    if (!bytes_.endsWith('\n'))
        bytes_.append('\n');
    // A writer error takes priority. The read-back parse runs only when the writer reported none.
    QString why = w_->Error_Text();
    if (why.isEmpty()) {
        // What is written must read back.
        QDomDocument doc;
        QString parse;
        if (!Parse_Xml(bytes_, doc, &parse))
            why = QStringLiteral("the document does not read back: ") + parse;
    }
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        // `out` is cleared on failure, so a caller never receives a partial document.
        out.clear();
        return false;
    }
    out = bytes_;
    return true;
}

// --- reader ---------------------------------------------------------------

bool TRule_File_Read::any_surplus() const
{
    for (int n : surplus)
        if (n > 0)
            return true;
    return false;
}

namespace {

// The element holding a table's rows; a section may lie deeper than the root
// ("A/B").
QDomElement Rule_Section(const QDomElement &root, const TRule_Table_Layout &layout)
{
    // An empty section gives the root itself. Otherwise each "/"-separated step descends one
    // child.
    QDomElement section = root;
    if (!layout.section.isEmpty())
        for (const QString &step : layout.section.split(QLatin1Char('/')))
            section = Xml_Child(section, step);
    return section;
}

} // namespace

int Read_Rule_Table(const QDomElement &root, const TRule_Table_Layout &layout, TRule_Rows &rows,
                    const TRule_Loaded_Fn &loaded, QString *incomplete, const TRule_Row_Read_Fn &row_read)
{
    const QDomElement section = Rule_Section(root, layout);
    if (section.isNull()) {
        // A missing section leaves `rows` untouched and reports surplus 0. A reason is set only
        // for a strict layout.
        if (layout.section_required && incomplete)
            *incomplete = Format_Lang(Txt_Rule_Section_Missing, {layout.section});
        return 0;
    }
    const QString section_name = layout.section.isEmpty() ? root.tagName() : layout.section;
    int i = 0;
    int surplus = 0;
    // Row elements are matched by position alone. Any child element counts, whatever its tag.
    for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++i) {
        // The loop goes on past the last held row only to count the rest.
        if (i >= rows.size()) {
            ++surplus;
            continue;
        }
        QStringList &row = rows[i];
        for (const TRule_Attribute &a : layout.attributes) {
            // A strict stop leaves this row's earlier attributes already filled and returns the
            // surplus counted so far, which is 0 here because i < rows.size().
            if (layout.attributes_required && !e.hasAttribute(a.name)) {
                if (incomplete)
                    *incomplete = Format_Lang(Txt_Rule_Attribute_Missing, {i + 1, section_name, a.name});
                return surplus;
            }
            const QString v = e.hasAttribute(a.name) ? e.attribute(a.name) : a.missing;
            if (a.column >= 0) {
                // The row list is grown so the column index exists.
                while (row.size() <= a.column)
                    row << QString();
                row[a.column] = v;
            } else if (loaded && e.hasAttribute(a.name)) {
                loaded(i, a.name, v);
            }
        }
        if (row_read)
            row_read(i, e, row);
    }
    return surplus;
}

namespace {

// Opens a rule file for reading: nothing there (or no file), not
// well-formed (r.error), or read into `doc` (r.root its root's name).
bool Open_Rule_File(const QString &path, int tables, TRule_File_Read &r, QDomDocument &doc)
{
    // surplus is sized before any early return, so callers can index it per table even when no
    // file was read.
    r.surplus = QVector<int>(tables, 0);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    r.exists = true;
    if (!Load_Xml_File(path, doc, &r.error))
        return false;
    r.read = true;
    r.root = doc.documentElement().tagName();
    return true;
}

} // namespace

TRule_File_Read Read_Rule_File(const QString &path, const QVector<TRule_Table_Layout> &layouts,
                               QVector<TRule_Rows> &tables,
                               const std::function<void(int, int, const QString &, const QString &)> &loaded,
                               const std::function<void(int, int, const QDomElement &, QStringList &)> &row_read)
{
    TRule_File_Read r;
    QDomDocument doc;
    if (!Open_Rule_File(path, int(layouts.size()), r, doc))
        return r;
    const QDomElement root = doc.documentElement();
    // Reading stops after the first table that sets `incomplete`, and later tables keep their
    // contents.
    for (int t = 0; t < layouts.size() && t < tables.size() && r.incomplete.isEmpty(); ++t) {
        TRule_Loaded_Fn fn;
        if (loaded)
            fn = [&loaded, t](int row, const QString &a, const QString &v) { loaded(t, row, a, v); };
        TRule_Row_Read_Fn rfn;
        if (row_read)
            rfn = [&row_read, t](int row, const QDomElement &e, QStringList &cells) { row_read(t, row, e, cells); };
        r.surplus[t] = Read_Rule_Table(root, layouts.at(t), tables[t], fn, &r.incomplete, rfn);
    }
    return r;
}

// --- a file's document ----------------------------------------------------

bool TRule_File_Table::Given(int row, int column) const
{
    // Rows or columns out of range report false.
    if (row < 0 || row >= given.size())
        return false;
    const QBitArray &g = given.at(row);
    return column >= 0 && column < g.size() && g.testBit(column);
}

QString TRule_File_Table::Text(int row, int column) const
{
    if (row < 0 || row >= rows.size())
        return QString();
    return rows.at(row).value(column);
}

TRule_File_Read Read_Rule_File_All(const QString &path, const QVector<TRule_Table_Hold> &holds,
                                   QVector<TRule_File_Table> &tables)
{
    // Tables are reset before opening, so a missing or malformed file leaves them empty.
    tables = QVector<TRule_File_Table>(holds.size());
    TRule_File_Read r;
    QDomDocument doc;
    if (!Open_Rule_File(path, int(holds.size()), r, doc))
        return r;
    const QDomElement root = doc.documentElement();
    for (int t = 0; t < holds.size(); ++t) {
        // Every row as it stands: the views decide what a missing section
        // or attribute means to them.
        TRule_Table_Layout layout = holds.at(t).layout;
        // Strictness is switched off: every table is read whole, and `incomplete` stays empty.
        layout.section_required = false;
        layout.attributes_required = false;
        TRule_File_Table &table = tables[t];
        const QDomElement section = Rule_Section(root, layout);
        table.found = !section.isNull();
        if (!table.found)
            continue;
        const int bound = qMax(0, holds.at(t).bound);
        int count = 0;
        // Counting stops at bound + 1 elements. With bound 2 and 5 elements, count is 3 and held
        // is 2.
        for (QDomElement e = section.firstChildElement(); !e.isNull() && count <= bound; e = e.nextSiblingElement())
            ++count;
        int width = holds.at(t).width;
        for (const TRule_Attribute &a : layout.attributes)
            width = qMax(width, a.column + 1);
        const int held = qMin(count, bound);
        QStringList empty;
        empty.resize(width);
        // Rows are sized to `held`, so Read_Rule_Table fills those and counts the rest as surplus
        // (3 in the example above).
        table.rows = TRule_Rows(held, empty);
        table.given = QVector<QBitArray>(held, QBitArray(width));
        table.surplus = Read_Rule_Table(root, layout, table.rows, {}, nullptr,
                                        [&layout, &table](int i, const QDomElement &e, QStringList &) {
                                            table.tags << e.tagName();
                                            for (const TRule_Attribute &a : layout.attributes)
                                                if (a.column >= 0 && e.hasAttribute(a.name))
                                                    table.given[i].setBit(a.column);
                                        });
        r.surplus[t] = table.surplus;
    }
    return r;
}

int Fill_Rule_Table(const TRule_Rows &from, TRule_Rows &grid, int stop)
{
    qsizetype n = qMin(from.size(), grid.size());
    if (stop >= 0)
        n = qMin(n, qsizetype(stop));
    for (qsizetype i = 0; i < n; ++i) {
        QStringList &row = grid[i];
        // Starting at column 1 leaves the grid's row number in entry 0 untouched.
        for (int c = 1; c < from.at(i).size(); ++c) {
            while (row.size() <= c)
                row << QString();
            row[c] = from.at(i).at(c);
        }
    }
    // The result ignores `stop`. With 10 rows in `from` and 8 in `grid`, it returns 2.
    return int(qMax(qsizetype(0), from.size() - grid.size()));
}

TRule_File_Read Fill_Rule_Tables(const TRule_File_Read &loaded, const QVector<const TRule_Rows *> &from,
                                 QVector<TRule_Rows> &grids, const QVector<int> &stop)
{
    TRule_File_Read r = loaded;
    // Surplus is recomputed for each grid. Grids with no `from` entry stay at 0.
    r.surplus = QVector<int>(grids.size(), 0);
    for (int t = 0; t < from.size() && t < grids.size(); ++t)
        r.surplus[t] = Fill_Rule_Table(*from.at(t), grids[t], stop.value(t, -1));
    return r;
}

TRule_Failure Rule_Row_Failure(int row, int text_id, const QString &suffix)
{
    TRule_Failure f;
    f.row = row;
    f.text_id = text_id;
    f.suffix = suffix;
    return f;
}

QString Rule_File_Shown(const QString &path) { return QDir::toNativeSeparators(path); }

QString Rule_File_Refusal(const QString &path, int error_row_id, const TRule_Failure &failure)
{
    return Rule_File_Shown(path) + QStringLiteral(": ") + Rule_Failure_Message(error_row_id, failure);
}

bool Keep_Unreadable_File(const QString &path, QString *kept, QString *error, bool owner_only)
{
    // With no file there is nothing to keep, and this counts as success.
    if (!QFileInfo(path).isFile())
        return true;
    QString name = path + QStringLiteral(".unreadable");
    // Names that exist, including dangling symlinks, are skipped. If "p.unreadable" is taken,
    // "p.unreadable.2" is tried next.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = path + QStringLiteral(".unreadable.") + QString::number(n);
    QFile src(path);
    if (!src.open(QIODevice::ReadOnly)) {
        if (error)
            *error = src.errorString();
        return false;
    }
    const QByteArray bytes = src.readAll();
    // The bytes are copied, not renamed, so the original stays in place until the new file
    // replaces it.
    if (!Save_File_Atomic(name, bytes, owner_only, error))
        return false;
    if (kept)
        *kept = name;
    return true;
}

bool Save_Rule_File(const QString &path, const QByteArray &bytes, bool keep_old, QString *error, bool owner_only)
{
    // A failure to keep the old file stops the write, so it is never replaced without a copy.
    if (keep_old && !Keep_Unreadable_File(path, nullptr, error, owner_only))
        return false;
    return Save_File_Atomic(path, bytes, owner_only, error);
}
