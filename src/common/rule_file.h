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
// The widget frame over this is TRuleEditor (common/forms/rule_editor.h).
#include <QByteArray>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class TXml_Writer;
#include <functional>
#include <memory>
#include <initializer_list>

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
    QString message{}; // a whole message of its own, for texts that hold the row themselves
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
    QString section;                      // element holding the rows; empty: the root itself;
                                          // "A/B" when it lies deeper (read only: a writer
                                          // of such a file writes the outer elements itself)
    QVector<TRule_Attribute> attributes;  // in file order
    int key_column = 1;
    TBlank_Key blank_key = TBlank_Key::Ends_Table;
    // Strict reading: a file whose root lacks the section, or a row element
    // that lacks one of the attributes, ends the reading at that point (the
    // cells read before it stay; see TRule_File_Read::incomplete).
    bool section_required = false;
    bool attributes_required = false;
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
    bool exists = false;     // a file was there
    bool read = false;       // and it was read
    QString error;           // why it could not be read
    QString root;            // the name of the file's root element, once read
    QVector<int> surplus;    // per table: rows of the file that did not fit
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
    const std::function<void(int table, int row_index, const QString &attribute, const QString &value)> &loaded = {},
    const std::function<void(int table, int row_index, const QDomElement &element, QStringList &row)> &row_read = {});

// Reads a rule file's tables whole, for documents that keep every row of
// the file: tables[i] gets one row of widths[i] empty cells per child element
// of layout i's section, filled as Read_Rule_File fills them, and (*tags)[i]
// the elements' names in the same order. A missing section gives no rows.
TRule_File_Read Read_Rule_File_All(const QString &path, const QVector<TRule_Table_Layout> &layouts,
                                   const QVector<int> &widths, QVector<TRule_Rows> &tables,
                                   QVector<QStringList> *tags = nullptr);

// Puts a document's rows into an editor's table: row i of `from` fills row i
// of `table`, whose entry 0 (the row number) stays. The rows that do not fit
// are left out; their number is returned.
int Fill_Rule_Table(const TRule_Rows &from, TRule_Rows &table);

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
constexpr int Txt_Rule_Rows_Not_Loaded = 1503; // "%d": the rows of the table
constexpr int Txt_Rule_File_Not_Written = 1504; // followed by the reason
constexpr int Txt_Rule_Section_Missing = 1540;   // "%s": the section
constexpr int Txt_Rule_Attribute_Missing = 1541; // "%d": the row, "%s": the section, "%s": the attribute
// "%s": the table, "%d": the blank row, "%s": its key column, "%s": the rows
// that would be lost, "%s" and "%d": the key column and the row again.
constexpr int Txt_Rule_Rows_After_Blank_Key = 1542;
