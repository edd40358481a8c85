#pragma once
// The EtherCAT slave's configuration files, EtherCAT_Slave.xml (the
// variables) and EtherCAT_Slave_Group.xml (the variable groups): the one
// place their names are spelled, their documents, their checks and the views
// their readers take of them. The variable and group editors, the image
// section and the ESI file all read and write them through what is here.
//
// EtherCAT_Slave.xml:
//   <EtherCAT_Slave>
//     <EtherCAT_Slave_Variables>
//       <EtherCAT_Slave_To_Master> <row Enable Type Length Name InitValue
//                                       Position BitStart Group Mnemonic/> ...
//       <EtherCAT_Master_To_Slave> <row Enable Type Length Name
//                                       Position BitStart Group Mnemonic/> ...
//   <!--SW_VERSION = 1.006-->
// EtherCAT_Slave_Group.xml (the root's name is historical; readers take the
// document's root whatever its name):
//   <PROFINET_Master_to_Modbus_TCP_Master>
//     <Slave_to_Master> <row Group_Name Num_Variables Mnemonic/> ...
//     <Master_to_Slave> <row Group_Name Num_Variables Mnemonic/> ...
//   <!--SW_VERSION = 1.006-->
//
// A document holds every row of its file as the texts the file carries
// (TRule_Rows, common/rule_file.h: entry c is the cell of column c of the
// editor's table, entry 0 unused), every child element of a direction's
// element being a row. Its readers see it in three ways, each as its own
// description says:
//  - the editors: a direction's table ends at its first row whose key (Type,
//    Group Name) is blank; a variable row is enabled unless its Enable is
//    exactly "N"; the variable editor's group column takes every group
//    element, named or not;
//  - the image section and the ESI file: the elements named "row" whose
//    Enable is exactly "Y", all of them, a blank Type ending nothing; the
//    section's groups are the named "row" elements;
// and every reader applies the checks its own output needs: the editors
// their row checks (EtherCAT_Check_Variable, EtherCAT_Check_Groups); the
// image its defaults and what its fields and tables hold
// (EtherCAT_Image_Check_Variable, 256 enabled variables and 16 named groups
// a direction, its room in the bank); the ESI file what the image refuses
// and what its entries could not describe as the image holds them.
#include "common/rule_file.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace ECF {

// EtherCAT_Slave.xml
inline constexpr char Slave_Root[] = "EtherCAT_Slave";
inline constexpr char Slave_Version[] = "1.006";
inline constexpr char Variables[] = "EtherCAT_Slave_Variables";
inline constexpr char Slave_To_Master[] = "EtherCAT_Slave_To_Master";
inline constexpr char Master_To_Slave[] = "EtherCAT_Master_To_Slave";
inline constexpr char Row[] = "row";
inline constexpr char Enable[] = "Enable";
inline constexpr char Type[] = "Type";
inline constexpr char Length[] = "Length";
inline constexpr char Name[] = "Name";
inline constexpr char InitValue[] = "InitValue";
inline constexpr char Position[] = "Position";
inline constexpr char BitStart[] = "BitStart";
inline constexpr char Group[] = "Group";
inline constexpr char Mnemonic[] = "Mnemonic";

// EtherCAT_Slave_Group.xml
inline constexpr char Group_Root[] = "PROFINET_Master_to_Modbus_TCP_Master";
inline constexpr char Group_Version[] = "1.006";
inline constexpr char Group_Slave_To_Master[] = "Slave_to_Master";
inline constexpr char Group_Master_To_Slave[] = "Master_to_Slave";
inline constexpr char Group_Name[] = "Group_Name";
inline constexpr char Num_Variables[] = "Num_Variables";

} // namespace ECF

constexpr int EtherCAT_Table_Rows = 256; // variables per direction (the editor's rows and the section's entries)
constexpr int EtherCAT_Group_Rows = 16;  // groups per direction

// Columns of a variable table. The slave-to-master table has 10 columns, the
// master-to-slave table 9 (no Init Value, init = -1).
struct TEtherCAT_Columns {
    int enable = 1;
    int type = 2;
    int length = 3;
    int name = 4;
    int init = -1;
    int position = 0;
    int bit = 0;
    int group = 0;
    int mnemonic = 0;
    int count = 0;
};
const TEtherCAT_Columns &EtherCAT_Columns(bool SlaveMaster);

// Columns of a group table: the row number, Group Name, Num Variables,
// Mnemonic.
constexpr int EtherCAT_Group_Columns = 4;

// The tables in the file: the variable tables' sections lie inside
// ECF::Variables; the key column is the Type (the Group Name), a blank one
// ends the editor's table.
TRule_Table_Layout EtherCAT_Var_Layout(bool SlaveMaster);
TRule_Table_Layout EtherCAT_Group_Layout(bool SlaveMaster);

// --- EtherCAT_Slave.xml ---------------------------------------------------

class TEtherCAT_Slave_File {
public:
    TRule_Rows s2m;                 // slave to master, every element of the file in order
    TRule_Rows m2s;                 // master to slave
    QStringList s2m_tags, m2s_tags; // the elements' names

    const TRule_Rows &Rows(bool SlaveMaster) const { return SlaveMaster ? s2m : m2s; }

    // Reads the file; a missing file or direction gives no rows, a missing
    // attribute an empty cell.
    TRule_File_Read Load(const QString &path);
    // The file's bytes: each table up to its first blank Type, every value
    // the cell's text as it stands ("Y"/"N" for Enable). False with the
    // reason when it cannot be made.
    bool Compose(QByteArray &out, QString *error = nullptr) const;
};

// The Length rule of a variable, the one place that says it for the
// editors, the image section and the ESI file. The type text is compared
// exactly. A type of a fixed size takes that size whatever its Length says
// (its Length is never read): "Bool", "Int8", "UInt8" 1 byte; "Int16",
// "UInt16" 2; "Int32", "UInt32", "Float32" 4. A "String" or an "Array" takes
// its Length, which is 1..255 (a String takes one byte more in the exchange
// array, after its characters). Any other text is none of the types: the
// rule gives it no size, and each reader says what it makes of its Length.
// Each reader keeps its own reaction to a Length the rule does not allow.
constexpr int EtherCAT_Min_Length = 1;   // of a String or an Array
constexpr int EtherCAT_Max_Length = 255; // of a String or an Array
struct TEtherCAT_Length_Rule {
    int fixed_size = 0;     // bytes of a fixed-size type; 0 when its Length gives its size or it is no type
    bool by_length = false; // a String or an Array
    bool length_ok = false; // a fixed-size type, or a String or Array of a Length the rule allows
    int bytes = 0;          // the bytes the variable takes when length_ok, else 0
};
TEtherCAT_Length_Rule EtherCAT_Length_Rule(const QString &type, const std::optional<qint64> &length = std::nullopt);

// The variable editor's check of one row, enabled or not (the caller passes
// over the disabled ones): an Array or String has a Length the Length rule
// allows, and a slave-to-master Init Value of an Array is an even number of
// hexadecimal digits for at most Length bytes, of a String at most Length
// characters (texts 3752..3758); then the image's check of the row
// (EtherCAT_Image_Check_Variable, texts 3770..3775). The Length of a
// fixed-size type is not read. The text id of the first failure, 0 when it
// passes.
int EtherCAT_Check_Variable(const QStringList &row, bool SlaveMaster);

// The image's check of one row: the numbers its entry takes fit their
// fields (an 8-bit length, a 32-bit position, an 8-bit start bit), each when
// it is a number (a text that is none takes the image's default). The
// Length is read only where it gives the size (every type but the
// fixed-size ones of the Length rule). Texts 3770..3775; 0 when it passes.
int EtherCAT_Image_Check_Variable(const QStringList &row, bool SlaveMaster);

// True when every character of the upper-cased text is 0-9 or A-F (an empty
// text is true).
bool CheckArraySting(const QString &InitValue);

// The variable editor's check: the enabled rows of each table (Enable "Y")
// up to its first blank Type, slave to master first.
TRule_Failure EtherCAT_Check_Variables(const TRule_Rows &s2m, const TRule_Rows &m2s);

// One variable as the image section and the ESI file take it.
struct TEtherCAT_Variable {
    int row = 0; // its row in the file, from 1
    QString Type;
    std::optional<qint64> Length; // none when the text is not a number; 0..255 where it gives the size
    quint32 Position = 0;         // 0 when not a number
    quint8 BitStart = 0;          // 0 when not a number
    QString Name;
    QString InitValue; // slave to master only
};

struct TEtherCAT_Variables {
    QVector<TEtherCAT_Variable> s2m;
    QVector<TEtherCAT_Variable> m2s;
};

// A further check a reader makes of each variable it takes: the text that
// follows "Error row n" in its message, empty when it takes the variable.
using TEtherCAT_Variable_Check = std::function<QString(const TEtherCAT_Variable &v, bool SlaveMaster)>;

// The image's and the ESI file's view of the document: the elements named
// "row" whose Enable is exactly "Y", each passing
// EtherCAT_Image_Check_Variable and then `also` when given, at most
// EtherCAT_Table_Rows a direction. False, with the message naming `path`
// (the file), the row and the reason, at the first refusal.
bool EtherCAT_Enabled_Variables(const TEtherCAT_Slave_File &file, const QString &path, TEtherCAT_Variables &out,
                                QString *error, const TEtherCAT_Variable_Check &also = {});

// --- EtherCAT_Slave_Group.xml ---------------------------------------------

class TEtherCAT_Group_File {
public:
    TRule_Rows s2m; // every element of the file in order
    TRule_Rows m2s;
    QStringList s2m_tags, m2s_tags;

    const TRule_Rows &Rows(bool SlaveMaster) const { return SlaveMaster ? s2m : m2s; }
    const QStringList &Tags(bool SlaveMaster) const { return SlaveMaster ? s2m_tags : m2s_tags; }

    TRule_File_Read Load(const QString &path);
    bool Compose(QByteArray &out, QString *error = nullptr) const;
};

// The group editor's check: each table up to its first blank Group Name, a
// row's Num Variables 1..256 (3826, 3828), a direction's total at most 256
// (3827, 3829, shown alone), slave to master first.
TRule_Failure EtherCAT_Check_Groups(const TRule_Rows &s2m, const TRule_Rows &m2s);

// One variable group.
struct TGroup {
    QString Name;
    int Num_Var = 0;
};

// The variable editor's view: one group per element of the direction, named
// or not, Num_Var 0 when Num_Variables is not a number.
QVector<TGroup> EtherCAT_Editor_Groups(const TEtherCAT_Group_File &file, bool SlaveMaster);

// The image's view: the named "row" elements of each direction in file
// order, Num_Var 0 when not a number (a count the group editor would refuse
// is taken as it is). False, with the message naming `path`, when a
// direction has more than EtherCAT_Group_Rows named groups.
bool EtherCAT_Image_Groups(const TEtherCAT_Group_File &file, const QString &path, QVector<TGroup> &s2m,
                           QVector<TGroup> &m2s, QString *error);

// Text ids.
constexpr int Txt_EC_Error_Row = 3751;
constexpr int Txt_ECG_Error_Row = 3825;
