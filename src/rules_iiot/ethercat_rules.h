#pragma once
// Core of the EtherCAT slave editors: the variable tables (EtherCAT_Slave.xml)
// with their automatic positions, group column and checks; the variable
// groups (EtherCAT_Slave_Group.xml) and their checks; and the import of the
// IO-Link channels' process data (IOLink_SetAccess.xml) into the variable
// tables. The forms (forms/TFEtherCATSlave*, over the rule-editor frame) only
// bind widgets to what is here. The file names are those of ethercat_files.h.
//
// Tables are held as texts (TRule_Rows): entry c of a row is the cell of
// column c, entry 0 the row number.
#include "common/rule_file.h"

#include <QString>
#include <QStringList>
#include <QVector>

constexpr int EtherCAT_Table_Rows = 256; // variables per direction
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

// The ten variable types in drop-down order.
QStringList EtherCAT_Var_Types();

// Length a type sets when it is chosen, and whether its Length cell is
// editable; false (nothing set) for a text that is none of the ten types
// (compared exactly).
bool EtherCAT_Type_Length(const QString &type, QString &length, bool &editable);

// File layouts. The variable tables' sections lie inside ECF::Variables
// ("EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master"); the key column is
// the Type, a blank Type ends the table.
TRule_Table_Layout EtherCAT_Var_Layout(bool SlaveMaster);
TRule_Table_Layout EtherCAT_Group_Layout(bool SlaveMaster);

// Whole EtherCAT_Slave.xml of the two tables; false with the reason when it
// cannot be made.
bool EtherCAT_Compose_Variables(const TRule_Rows &s2m, const TRule_Rows &m2s, QByteArray &out,
                                QString *error = nullptr);

// A row's Enable box is checked.
bool EtherCAT_Row_Enabled(const QStringList &row);

// Position and Start Bit of every row of a table, as the converter packs its
// exchange array: enabled Bools that follow one another share bytes from
// bit 0 up, every other type starts on a whole byte and takes its size
// (Array: Length bytes, String: Length + 1); disabled rows get 0/0 and take
// no room. Stops at the first row whose Type is blank.
void Calc_Position_Bit(TRule_Rows &rows, bool SlaveMaster);

// One variable group.
struct TGroup {
    QString Name;
    int Num_Var = 0;
};

// The groups of both directions from EtherCAT_Slave_Group.xml. A missing or
// unreadable file gives no groups; a row without Group_Name gives an empty
// name, one without a number in Num_Variables 0.
void Load_EtherCAT_Groups(const QString &path, QVector<TGroup> &StoM, QVector<TGroup> &MtoS);

// Group column of every row: the groups take the enabled rows (by their
// Enable box only) in row order, Num_Var each; a disabled row between them
// and every row after the last group's are empty.
QStringList Show_Group(const QVector<bool> &enabled, const QVector<TGroup> &groups);

// True when every character of the upper-cased text is 0-9 or A-F (an empty
// text is true).
bool CheckArraySting(const QString &InitValue);

// First failed check of the two variable tables (text ids 3752..3758).
TRule_Failure EtherCAT_Check_Variables(const TRule_Rows &s2m, const TRule_Rows &m2s);

// First failed check of the two group tables: a row outside 1..256 (3826,
// 3828) or a direction's total above 256 (3827, 3829, shown alone).
TRule_Failure EtherCAT_Check_Groups(const TRule_Rows &s2m, const TRule_Rows &m2s);

// --- import from the IO-Link channels ---------------------------------------

// Variable type of an IODD data type name and bit length.
QString Get_Type(const QString &AType, int bitLen);

// One imported variable.
struct TEtherCAT_Import_Row {
    QString Type;
    QString Length;
    QString Name;
    QString Position;
    QString Bit;
};

struct TEtherCAT_Import {
    QVector<TEtherCAT_Import_Row> s2m;
    QVector<TEtherCAT_Import_Row> m2s;
};

// Reads every variable the IO-Link configuration exchanges in IO-Link mode,
// port by port: process data in (slave to master) and out (master to slave),
// the pin-2 state, the enabled events, and the enabled parameters (read
// cyclically: slave to master; written on change or on timer: master to
// slave). False with the reason when the file cannot be read, lacks
// IO-Link_Channels or an element lacks an attribute the import needs; the
// result is then empty. Rows beyond 256 per direction are kept here: the
// caller shows the first 256.
bool Read_EtherCAT_Import(const QString &path, TEtherCAT_Import &result, QString *error = nullptr);

// Text ids.
constexpr int Txt_EC_Error_Row = 3751;
constexpr int Txt_EC_Delete_Row = 3733;
constexpr int Txt_EC_Import_Question = 3765;
constexpr int Txt_EC_Import_Left_Out = 3766; // %d left out, %s the table
constexpr int Txt_EC_Import_Failed = 3767;   // %s the file, %s the reason
constexpr int Txt_EC_Import_No_Channels = 3768;
constexpr int Txt_EC_Import_No_Attribute = 3769; // %s the element, %s the attribute
constexpr int Txt_ECG_Error_Row = 3825;
constexpr int Txt_ECG_Delete_Row = 3822;
