#pragma once
// OPC_UA_Server.xml, the variables of the converter's own OPC UA server: the
// one place its names are spelled, its document, its checks and the views
// its readers take of it. The table is held as texts (TRule_Rows of
// common/rule_file.h: entry c of a row is column c, entry 0 the row number);
// the editor's presets by type are here too.
//
//     <OPC_UA_Server>
//       <OPC_UA_Server_Variables>
//         <row Enable NodeType Type Position StartBit Length Name ReadWrite
//              Swap SwapWord SwapAll Mnemonic/> ...
//     <!--SW_VERSION = 1.005-->
//
// The document holds every child element of OPC_UA_Server_Variables as a
// row, whatever its name. Its readers see it in two ways:
//  - the editor (TFOPC_UA_Server_Access): the first 250 rows; a check box is
//    ticked unless its text is exactly "N"; rows whose Type is blank are
//    passed over by the check, and the file written ends before the first
//    of them (OPC_UA_Server_File_Layout); the root's name is not looked at
//    and a missing OPC_UA_Server_Variables gives an empty table;
//  - the image section: every row whose Enable is exactly "Y", a swap set
//    when its text is "Y" in any case, a number that is none taking the
//    image's default; the root must be OPC_UA_Server and hold
//    OPC_UA_Server_Variables;
// and each applies the checks its own output needs to what it takes: the
// editor its row check (OPC_UA_Server_Check_Row), the image what the fields
// of its entry hold (OPC_UA_Server_Field_Check).
#include "common/rule_file.h"
#include "image/iiot_records.h"

#include <QString>
#include <QStringList>
#include <QVector>

constexpr int OPC_UA_Server_Rows = 250;
constexpr int OPC_UA_Server_Max_Position = 1999;
constexpr char OPC_UA_Server_Version[] = "1.005";
constexpr char OPC_UA_Server_Root[] = "OPC_UA_Server";

namespace OPC_UA_Srv_Col {
enum : int {
    Enable = 1, // check box
    Node_Type,
    Type, // the key: a row whose Type is blank is passed over
    Position,
    Start_Bit,
    Length,
    Name,
    RW,
    Swap,      // check box
    Swap_Word, // check box
    Swap_All,  // check box
    Mnemonic,
    Count // 13, the row numbers included
};
}

// Items of the drop-down columns.
QStringList OPC_UA_Server_Node_Types(); // "Numeric", "String"
QStringList OPC_UA_Server_Var_Types();  // "Boolean" ... "ByteString", 13 names
QStringList OPC_UA_Server_RW_Types();   // "Read Only", "Read/Write"
QStringList OPC_UA_Server_Start_Bits(); // "0" .. "7"

// The file's table: section OPC_UA_Server_Variables, rows keyed by Type.
// A row whose Type is blank is passed over; the rows below it still count.
const TRule_Table_Layout &OPC_UA_Server_Layout();
// The same table as it is written: it ends before the first row whose Type is
// blank after trimming.
const TRule_Table_Layout &OPC_UA_Server_File_Layout();

// A row as a fresh show leaves it: Enable ticked, every other cell empty
// (the Swap boxes unticked).
QStringList OPC_UA_Server_Empty_Row(int number);

// VarSetLength: the Length preset of a type. True when the type presets
// the length: `length` then is the preset and `editable` says whether the
// user may change it ("String" and "ByteString"); other types change nothing.
bool OPC_UA_Server_Type_Length(const QString &type, QString &length, bool &editable);

// VarSetLength on a row: the Length cell from its type (when the type has a
// preset) and an empty R/W cell set to "Read/Write". Returns whether the
// Length cell is editable (true for types without a preset).
bool OPC_UA_Server_Set_Length(QStringList &row, const QString &type);

// The editor's check of one row: the text id of its first failure and the
// bound its message names, 0 when it passes. A row with a Type has a
// Position of 0..1999 (text 4927, bound 2000); then OPC_UA_Server_Field_Check.
int OPC_UA_Server_Check_Row(const QStringList &row, qint64 &bound);

// The image's check of one row: the 16-bit fields of its entry hold what the
// row gives them, a Position (4927, bound 65536), a Length (4940, bound
// 65535) and a Start Bit (4941, bound 65535) of 0..65535, each when it is a
// number (a text that is none takes the image's default).
int OPC_UA_Server_Field_Check(const QStringList &row, qint64 &bound);

// Controllo_dati: the first enabled row with a Type that the row check
// refuses; the failure carries its whole message ("Error row 4!! Position
// Must be Between 0 and 2000").
TRule_Failure OPC_UA_Server_Check(const TRule_Rows &rows);
QString OPC_UA_Server_Check_Message(const TRule_Failure &failure);

// The document.
class TOPC_UA_Server_File {
public:
    TRule_Rows rows;            // every element of OPC_UA_Server_Variables, in order
    QString root;               // the root element's name
    bool has_variables = false; // the root holds OPC_UA_Server_Variables

    // Reads the file: a missing attribute gives an empty cell.
    TRule_File_Read Load(const QString &path);
    // The file's bytes for the table: every row with a Type, the cells as
    // they stand. False with the reason when a cell holds a character the
    // file cannot carry.
    bool Compose(QByteArray &out, QString *error = nullptr) const;
};

// The bytes of OPC_UA_Server.xml for the table.
bool Compose_OPC_UA_Server_File(const TRule_Rows &rows, QByteArray &out, QString *error = nullptr);

// The editor's view: fills the rows from the file, check boxes ticked unless
// the file says exactly "N", the texts as they stand. Rows beyond the table
// are counted in `surplus` of the result, not loaded; a file that cannot be
// read leaves the rows as they were.
TRule_File_Read Load_OPC_UA_Server_File(const QString &path, TRule_Rows &rows);

// The image's view: the variables of the rows whose Enable is "Y", in file
// order, each passing OPC_UA_Server_Field_Check: Position 0 and StartBit 0
// when they are no number, Length 1. False, with the message
// naming `path` (the file), the row and the reason, when the root is not
// OPC_UA_Server, lacks OPC_UA_Server_Variables or a row is refused.
bool OPC_UA_Server_Image_Variables(const TOPC_UA_Server_File &file, const QString &path, QVector<TOPC_UA_Var> &out,
                                   QString *error);
