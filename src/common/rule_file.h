#pragma once
// Core of the rule editors: the texts of a rule table, the walk over its rows,
// the first failed check and its message, and the rule files.
//
// A rule table is held as texts only: TRule_Rows, one QStringList per table
// row (entry i is table row i + 1), entry c of a row being the cell of column
// c by its index in the table model (hidden columns count; entry 0 is the row
// number and is not used). Check-box cells hold "Y" or "N", choice cells the
// item text, every other cell the text as typed; the files store these texts
// unchanged.
//
// Rule files: written whole, without an XML declaration; the root element is
// the document's first node and the comment "SW_VERSION = <version>" follows
// it at document level; each table is a section element (or the root itself)
// of `row` elements with one attribute per column, always written, in the
// layout's order, empty when the cell is empty. Read back: the document's
// root element whatever its name, sections by name, rows as the section's
// child elements by position, attributes by name (a missing one gives an
// empty cell, unless the layout asks for strict reading).
//
// A file's document (its editor, image section and description-file writer
// read the file only through it) reads the file whole with
// Read_Rule_File_All and hands the editor's rows over with Fill_Rule_Table;
// its numbers go through common/field_numbers.h. The widget frame over this
// is TRuleEditor (common/forms/rule_editor.h).
#include <QBitArray>
#include <QByteArray>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class TXml_Writer;
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>

using TRule_Rows = QVector<QStringList>;

// Fills the "%d" places of a text in order with the values in decimal
// (Format_Text of common/lang_format.h, the one routine for the language
// texts' placeholders). Places beyond the values stay as they are.
QString Fill_Percent_D(const QString &text, std::initializer_list<qint64> values);
QString Fill_Percent_D(const QString &text, const QList<qint64> &values);

// A rule editor's question with the row number: the "%d" place of the text
// filled, or the number appended when the text has none ("Are you sure to
// delete the Row number " + 3).
QString Rule_Row_Question(const QString &text, int row);

// The first failed check of an editor: the table row (from 1), the check's
// text id and what follows the text (the bound, for checks whose bound
// depends on the table). A check over whole tables (a limit on the rows of
// all tables together) names no row.
struct TRule_Failure {
    int row = 0;
    int text_id = 0;
    QString suffix;
    bool no_row = false; // the message has no "Error row n" before the text
    QString message{};   // a whole message of its own, for texts that hold the row themselves
    bool failed() const { return text_id != 0; }
};

// The message of a failure: the editor's "Error row " text, the row number
// in decimal and the check's text, joined with nothing between them, then the
// suffix (without the first two for a failure that names no row). Texts come
// from Lang_Texts. A failure that carries its own message gives that message.
QString Rule_Failure_Message(int error_row_id, const TRule_Failure &failure);

// Reads a cell as an integer the way the checks do: the system's integer
// parser, -1 for anything that is not an integer (an empty text included).
int Rule_Int(const QString &cell);
// True when the cell reads as an integer from lo to hi.
bool Rule_In_Range(const QString &cell, qint64 lo, qint64 hi);

// What a row whose key cell is blank (after trimming) does to the walk of the
// checks and of the writer.
enum class TBlank_Key {
    Ends_Table, // the row and every row below it are left out
    Skipped,    // only that row is left out
};

// One attribute of a row element and the column whose text it stores;
// a column below 0 marks a value the editor supplies itself. `missing` is
// the cell's text when a row element lacks the attribute.
struct TRule_Attribute {
    TRule_Attribute(const QString &n = QString(), int c = -1, const QString &m = QString())
            : name(n), column(c), missing(m)
    {
    }
    QString name;
    int column = -1;
    QString missing;
};

// One table of a rule file.
struct TRule_Table_Layout {
    QString section;                     // element holding the rows; empty: the root itself;
                                         // "A/B" when it lies deeper (read only: a writer
                                         // of such a file writes the outer elements itself)
    QVector<TRule_Attribute> attributes; // in file order
    int key_column = 1;
    TBlank_Key blank_key = TBlank_Key::Ends_Table;
    // Strict reading: a file whose root lacks the section, or a row element
    // that lacks one of the attributes, ends the reading at that point (the
    // cells read before it stay; see TRule_File_Read::incomplete).
    bool section_required = false;
    bool attributes_required = false;
    // Columns the editor fills in itself (positions it works out, a group it
    // shows): the user types none of their cells, so they fill no row.
    QVector<int> computed_columns{};
};

// Indexes (from 0) of the rows that the checks and the writer visit, in order.
QVector<int> Rule_Walk(const TRule_Rows &rows, const TRule_Table_Layout &layout);

// Value of an attribute without a column, asked per row index.
using TRule_Value_Fn = std::function<QString(int row_index, const QString &attribute)>;

// Builds a rule file in memory.
class TRule_File_Writer {
public:
    explicit TRule_File_Writer(const QString &root);
    // A table: its section element (when it has one) and one `row` per
    // visited row.
    void Write_Table(const TRule_Table_Layout &layout, const TRule_Rows &rows,
                     const TRule_Value_Fn &value = TRule_Value_Fn());
    // The pieces Write_Table is made of, for files of another shape.
    void Start_Element(const QString &name);
    void End_Element();
    void Attribute(const QString &name, const QString &value);
    // Closes the root and adds the version comment. False, with the reason,
    // when a value holds a character an XML file cannot carry (text 5481
    // naming the first such field: "<section>/row <n>/<attribute>" for the
    // cells of Write_Table), when the writer failed (5483) or when the result
    // does not read back: nothing of it may then be written.
    bool Finish(const QString &version, QByteArray &out, QString *error = nullptr);
    // The same for the files that carry no version comment.
    bool Finish_Without_Version(QByteArray &out, QString *error = nullptr);

    TRule_File_Writer(const TRule_File_Writer &) = delete;
    TRule_File_Writer &operator=(const TRule_File_Writer &) = delete;
    ~TRule_File_Writer();

private:
    bool Finish_Document(const QString *version, QByteArray &out, QString *error);

    QByteArray bytes_;
    std::unique_ptr<TXml_Writer> w_;
    QString root_;
    int depth_ = 0;
};

// The result of reading a rule file.
struct TRule_File_Read {
    bool exists = false;  // a file was there
    bool read = false;    // and it was read
    QString error;        // why it could not be read
    QString root;         // the name of the file's root element, once read
    QVector<int> surplus; // per table: rows of the file that did not fit
    // Why a strict reading ended before the file's end (a missing section, a
    // row without one of its attributes); empty when the file was read whole.
    QString incomplete;
    bool any_surplus() const;
};

// Value of an attribute without a column, handed over per row index.
using TRule_Loaded_Fn = std::function<void(int row_index, const QString &attribute, const QString &value)>;
// A row element read whole, its cells already in `row`: for values that
// depend on what the element holds (defaults of missing attributes).
using TRule_Row_Read_Fn = std::function<void(int row_index, const QDomElement &element, QStringList &row)>;

// Fills the rows of one table from its section under `root`: the i-th row
// element fills rows[i], each attribute its column (a missing attribute gives
// the attribute's `missing` text, empty unless the layout names one);
// elements beyond rows.size() are counted, not loaded. Returns the number of
// elements that did not fit. With a strict layout, a missing section or
// attribute ends the reading there and `incomplete` gets the reason.
int Read_Rule_Table(const QDomElement &root, const TRule_Table_Layout &layout, TRule_Rows &rows,
                    const TRule_Loaded_Fn &loaded = TRule_Loaded_Fn(), QString *incomplete = nullptr,
                    const TRule_Row_Read_Fn &row_read = TRule_Row_Read_Fn());

// Reads a rule file into its tables (tables[i] laid out by layouts[i]).
// A missing file leaves the tables as they are; so does one that is not
// well-formed (read false, error set). A strict table that ends the reading
// early leaves the later tables as they are (read true, incomplete set).
TRule_File_Read Read_Rule_File(
        const QString &path, const QVector<TRule_Table_Layout> &layouts, QVector<TRule_Rows> &tables,
        const std::function<void(int table, int row_index, const QString &attribute, const QString &value)> &loaded =
                {},
        const std::function<void(int table, int row_index, const QDomElement &element, QStringList &row)> &row_read =
                {});

// --- a file's document ------------------------------------------------------
//
// A rule file's document (the one core unit per file, e.g.
// rules_fieldbus/modbus_master_file.h, rules_can/can_frames_file.h,
// rules_iiot/snmp_trap_file.h) reads its file whole through
// Read_Rule_File_All: every row element of each table, not only the rows an
// editor's grid holds, the texts as the file carries them and which
// attributes each element has. The views of the document decide what a
// missing section or attribute means to them (the editor may stop there,
// the image may take a default). Fill_Rule_Table then hands the first rows
// to an editor's grid.

// One table of a file as the file holds it.
struct TRule_File_Table {
    TRule_Rows rows;          // entry c of a row: the attribute of column c (the layout's `missing`
                              // text, empty unless it names one, when the element lacks it)
    QStringList tags;         // the row elements' names, in the same order
    QVector<QBitArray> given; // per row: the columns whose attribute the element has
    bool found = false;       // the section element is there (rows straight under the root: always)
    int surplus = 0;          // row elements after the bound, not held

    int Count() const { return int(rows.size()); }
    bool Given(int row, int column) const;
    QString Text(int row, int column) const; // empty beyond the table or the row
};

// How a document holds one table of its file.
struct TRule_Table_Hold {
    TRule_Table_Layout layout;                   // read leniently: a missing section or attribute ends nothing
    int width = 0;                               // cells per row at the least (the layout's columns are always there)
    int bound = std::numeric_limits<int>::max(); // rows held; the others are counted in surplus
};

// Reads a rule file's tables whole: tables[i] gets one row per child element
// of the section of holds[i], at most its bound of them, the cells filled as
// Read_Rule_File fills them. A missing file (or a path that is no file):
// exists false, the tables empty; a file that is not well-formed: read false
// with the reason, the tables empty. `surplus` counts the rows of each table
// that were not held; `incomplete` stays empty.
TRule_File_Read Read_Rule_File_All(const QString &path, const QVector<TRule_Table_Hold> &holds,
                                   QVector<TRule_File_Table> &tables);

// Puts a document's rows into an editor's grid rows (already reset): row i
// of `from` gives its cells 1.. to row i of `grid` (entry 0, the row number,
// stays), up to the grid's size, or to `stop` rows when that is 0 or more.
// Returns the number of rows of `from` beyond the grid's size.
int Fill_Rule_Table(const TRule_Rows &from, TRule_Rows &grid, int stop = -1);
// The same for every table of an editor: grids[t] from *from[t] (stop[t], -1
// when there is none). Returns `loaded` with, per grid, the rows of the file
// that did not fit.
TRule_File_Read Fill_Rule_Tables(const TRule_File_Read &loaded, const QVector<const TRule_Rows *> &from,
                                 QVector<TRule_Rows> &grids, const QVector<int> &stop = {});

// A failed check of a row: the row (from 1), the check's text id and what
// follows the text.
TRule_Failure Rule_Row_Failure(int row, int text_id, const QString &suffix = QString());

// The file's name as the messages of sections and description files show it
// (native separators).
QString Rule_File_Shown(const QString &path);

// The message of a file refused by an image section or a description file:
// the file's name, ": " and the editor's message of the failure.
QString Rule_File_Refusal(const QString &path, int error_row_id, const TRule_Failure &failure);

// Writes the bytes of a rule file whole (temporary file and rename). A file
// that could not be read when the editor loaded it is kept first beside it
// under a new name (see Keep_Unreadable_File). With owner_only the file (and
// the kept copy) can be read and written by its owner only: files that hold
// passwords or keys. False with the reason.
bool Save_Rule_File(const QString &path, const QByteArray &bytes, bool keep_old, QString *error = nullptr,
                    bool owner_only = false);

// Copies a file that could not be read to the first free name of
// "<path>.unreadable", "<path>.unreadable.2", ... so that writing the file
// anew loses nothing. The name used goes to `kept`.
bool Keep_Unreadable_File(const QString &path, QString *kept = nullptr, QString *error = nullptr,
                          bool owner_only = false);

// Shared texts of the rule editors.
constexpr int Txt_Rule_Rows_Not_Loaded = 1503;   // "%d": the rows of the table
constexpr int Txt_Rule_File_Not_Written = 1504;  // followed by the reason
constexpr int Txt_Rule_Section_Missing = 1540;   // "%s": the section
constexpr int Txt_Rule_Attribute_Missing = 1541; // "%d": the row, "%s": the section, "%s": the attribute
// "%s": the table, "%d": the blank row, "%s": its key column, "%s": the rows
// that would be lost, "%s" and "%d": the key column and the row again.
constexpr int Txt_Rule_Rows_After_Blank_Key = 1542;
