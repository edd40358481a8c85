#pragma once
// What the documents of the Modbus and BACnet rule files share: reading a
// file's tables whole, the numbers of their texts, the two views of a file
// and the messages that name the file.
//
// Each of these files has one document (modbus_master_file.h,
// bacnet_objects.h, bacnet_bdt.h) that its editor, its image section and the
// description file made from it read it through. A document keeps the
// texts the file holds and has one check; two readers look at it:
//  - the editor: the rows up to the table's end (the first blank key), the
//    texts as the file holds them;
//  - the configuration image (and the description file, which describes
//    what the image holds): every row the image section takes, with the
//    section's defaults for the values it reads leniently (a Modbus TCP
//    rule without a port is port 502). Its check is the editor's check on
//    those rows, after the section's limits (how many rows the image holds).
// Every check also refuses a number that does not fit its field of the
// image, so nothing is narrowed when it is encoded.
#include "common/rule_file.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <limits>
#include <optional>

enum class TRule_View { Editor, Image };

// Reads the tables of a rule file: tables[i] gets one row of cell texts per
// child element of the section of layouts[i] (a missing attribute gives an
// empty cell), at most max_rows of them; the others are counted in
// surplus[i]. Sections the root lacks are named in `missing`. A missing
// file: exists false, tables empty; a file that is not well-formed: read
// false with the reason.
TRule_File_Read Read_Rule_Document(const QString &path, const QVector<TRule_Table_Layout> &layouts,
                                   QVector<TRule_Rows> &tables, int max_rows = std::numeric_limits<int>::max(),
                                   QStringList *missing = nullptr);

// The text as an integer by the system's parser (Str_To_Int_Def); nothing
// when it is not one.
std::optional<qint64> Text_Int(const QString &text);

// Sets cell `col` of the row to `def` when its text is not an integer.
void Default_Int(QStringList &row, int col, const QString &def);

// A failed check of a row: the row (from 1), the check's text id and what
// follows the text.
TRule_Failure Row_Failure(int row, int text_id, const QString &suffix = QString());

// The failure of a value that does not fit its field of the configuration
// image (text 4268): the editor's "Error row " text, the row and "!! [table]
// name must be between lo and hi".
TRule_Failure Field_Range_Failure(int error_row_id, int row, const QString &table, const QString &name, qint64 lo,
                                  qint64 hi);

// The field's text is an integer outside lo..hi (a text that is no integer
// passes: the image's view has given it its default before).
bool Int_Outside(const QString &text, qint64 lo, qint64 hi);

// The file's name as messages show it.
QString Rule_File_Shown(const QString &path);

// The message of a file refused by the image or a description file: the
// file's name, ": " and the editor's message of the failure.
QString Rule_File_Refusal(const QString &path, int error_row_id, const TRule_Failure &failure);

// An image section's reading of a file that exists and cannot be read:
// throws Image_Build_Error naming the file and the reason (text 4260).
void Throw_If_Unreadable(const QString &path, const TRule_File_Read &read);

// Texts of the sections and description files made from these documents.
constexpr int Txt_Rule_File_Unreadable = 4260; // "%1 cannot be read: %2"
constexpr int Txt_Rule_File_No_Element = 4266; // "%1 has no element %2."
