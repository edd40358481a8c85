#pragma once
// What the documents of the Modbus and BACnet rule files share besides the
// common reading of a rule file (Read_Rule_File_All, common/rule_file.h)
// and of its numbers (common/field_numbers.h): the two views of a file, the
// image's defaults and the messages of the image sections.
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
// image (Field_Fits), so nothing is narrowed when it is encoded.
#include "common/rule_file.h"

#include <QString>
#include <QStringList>

enum class TRule_View { Editor, Image };

// Sets cell `col` of the row to `def` when its text is no number
// (Field_Number).
void Default_Int(QStringList &row, int col, const QString &def);

// The failure of a value that does not fit its field of the configuration
// image (text 4268): the editor's "Error row " text, the row and "!! [table]
// name must be between lo and hi".
TRule_Failure Field_Range_Failure(int error_row_id, int row, const QString &table, const QString &name, qint64 lo,
                                  qint64 hi);

// An image section's reading of a file that exists and cannot be read:
// throws Image_Build_Error naming the file and the reason (text 4260).
void Throw_If_Unreadable(const QString &path, const TRule_File_Read &read);

// Texts of the sections and description files made from these documents.
constexpr int Txt_Rule_File_Unreadable = 4260; // "%1 cannot be read: %2"
constexpr int Txt_Rule_File_No_Element = 4266; // "%1 has no element %2."
