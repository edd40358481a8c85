#pragma once
// What the documents of the rule files of the CAN family share (CAN frames:
// can_frames_file.h; CANopen PDOs and SDOs: canopen_files.h; J1939 and
// NMEA 2000 parameter groups: pgn_frames_file.h), and the encoding helpers
// of their image sections.
//
// A document holds its file as the texts it carries: one table per section
// element (or the rows straight under the root), one row per child element
// in document order, whatever its name, and in a row the text of each
// attribute at the column the file's editor shows it in (a missing attribute:
// an empty text, and the row notes that the element lacks it): the
// TRule_File_Table of the common reading of a rule file (Read_Rule_File_All,
// common/rule_file.h). The file is parsed once, by Load, through the
// project-file layer (no DOCTYPE, bounded depth); a table holds at most its
// bound of rows and counts the others.
// Compose writes the file whole as the rule files are written
// (common/rule_file.h): no declaration, the root first, the comment
// "SW_VERSION = <version>" after it, the rows of each table's walk with every
// attribute of its layout.
//
// The file's editor, its image section and its description-file writer all
// read through the document, each with its own view of the same rows:
//  - the editor: the rows as its grid shows them (Editor_Read: the editor's
//    defaults for attributes a row lacks, its strict reading where the
//    layout asks for one, rows beyond the grid counted), and the editor's
//    check over the table walk;
//  - the image section and the writer: typed rows (TCAN_Row_Reader): each
//    number read once, with the section's defaults, and refused with a
//    message naming file, row and attribute when it does not fit the field
//    of the device it goes into.
#include "common/rule_file.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

// How a file is laid out.
struct TCAN_File_Shape {
    QString root;
    QString version;
    QVector<TRule_Table_Layout> layouts; // the tables as the editor writes them
    QVector<int> bounds;                 // rows a document holds, per table
    // Attributes a table's rows are read with besides its layout, never
    // written (the older form of a file), per table.
    QVector<QVector<TRule_Attribute>> read_only;
};

class TCAN_Rule_Document {
public:
    explicit TCAN_Rule_Document(TCAN_File_Shape shape);
    virtual ~TCAN_Rule_Document() = default;

    // Reads the file at `path`. True when it was read, and when there is no
    // file (Exists false, every table empty); false when it cannot be read or
    // is not well-formed (Error: the reason).
    bool Load(const QString &path);
    bool Exists() const { return exists_; }
    const QString &Error() const { return error_; }
    // The reason with the file's name (text 5150), for sections and writers.
    QString Load_Error() const;
    // The file's name, as messages show it.
    QString File_Name() const;

    const TCAN_File_Shape &Shape() const { return shape_; }
    int Table_Count() const { return int(tables_.size()); }
    const TRule_File_Table &Table(int t) const { return tables_.at(t); }
    // The section element's name of a table, "-" for rows under the root.
    QString Section_Name(int t) const;
    // The attribute of a table's column ("" when none).
    QString Attribute_Name(int t, int column) const;

    // The bytes of the file holding `tables` (an editor's texts), or this
    // document's own tables; false with the reason.
    bool Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const;
    bool Compose(QByteArray &out, QString *error) const;

    // The editor's reading of the file at `path` into its grids' texts
    // (`grids[t]`: table t, already reset): the rows that fit each grid, each
    // cell of the layout from its attribute, Editor_Row's defaults for what
    // an element lacks. A strict layout (section_required,
    // attributes_required) ends the reading at a missing section or
    // attribute, the cells read before it kept (incomplete: texts 1540,
    // 1541). Rows that do not fit are counted in surplus.
    TRule_File_Read Editor_Read(const QString &path, QVector<TRule_Rows> &grids);

protected:
    // The cells of a row as the editor shows them: by default as the file
    // holds them. `cells` holds every column of the row.
    virtual void Editor_Row(int table, int row, QStringList &cells) const;

    TCAN_File_Shape shape_;
    QVector<TRule_File_Table> tables_;

private:
    TRule_Table_Layout Read_Layout(int t) const;

    QString path_;
    QString root_tag_;
    QString error_;
    bool exists_ = false;
};

// What the files' checks share (a failure: Rule_Row_Failure).
namespace CAN_Check {
// The text of a cell; empty beyond the row.
QString Cell(const QStringList &row, int col);
} // namespace CAN_Check

// Reads the numbers of one row of a document for an image section or a
// writer, each once, through Read_Field (common/field_numbers.h): the
// system's integer rule or a decimal number beyond its 32 bits; eight
// hexadecimal digits without a sign are the unsigned 32-bit pattern. The
// first failure is kept, naming the file, the section, the row and the
// attribute.
class TCAN_Row_Reader {
public:
    TCAN_Row_Reader(const TCAN_Rule_Document &doc, int table, int row);

    bool Given(int column) const;
    QString Text(int column) const;
    // Exactly "Y" / "Y" or "y"; a missing attribute is neither.
    bool Is_Y(int column) const;
    bool Is_Y_Any_Case(int column) const;

    // An attribute that must be there and a number from lo to hi (texts
    // 5154, 5155, 5159).
    qint64 Strict(int column, qint64 lo, qint64 hi);
    // An attribute read with a default: missing or not a number gives `def`;
    // a number outside lo..hi fails (5159).
    qint64 Loose(int column, qint64 lo, qint64 hi, qint64 def);
    // A failure of the caller's own; the first one is kept.
    void Fail(const QString &message);

    int Row() const { return row_ + 1; }
    bool Ok() const { return error_.isEmpty(); }
    const QString &Error() const { return error_; }

private:
    void Outside(int column, qint64 lo, qint64 hi);

    const TCAN_Rule_Document &doc_;
    int table_;
    int row_;
    QString error_;
};

// Field widths of the image entries.
constexpr qint64 CAN_U8 = 0xFF;
constexpr qint64 CAN_U16 = 0xFFFF;
constexpr qint64 CAN_U32 = 0xFFFFFFFFLL;

// Writes a value little-endian at `at` and advances it.
void CAN_Put8(QByteArray &b, quint32 &at, quint32 v);
void CAN_Put16(QByteArray &b, quint32 &at, quint32 v);
void CAN_Put32(QByteArray &b, quint32 &at, quint32 v);

// True when `size` bytes from `offset` fit before Max and inside Buffer.
bool CAN_Section_Fits(quint32 offset, quint32 size, const QByteArray &buffer, quint32 max);
