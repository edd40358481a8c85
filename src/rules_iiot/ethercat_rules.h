#pragma once
// Core of the EtherCAT slave editors beyond their files' document
// (ethercat_files.h): the variable types, the automatic positions and the
// group column of the variable tables, and the import of the IO-Link
// channels' process data (IOLink_SetAccess.xml) into the variable tables.
// The forms (forms/TFEtherCATSlave*, over the rule-editor frame) only bind
// widgets to what is here and there.
//
// Tables are held as texts (TRule_Rows): entry c of a row is the cell of
// column c, entry 0 the row number.
#include "rules_iiot/ethercat_files.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The ten variable types in drop-down order: "Bool", "Int8", "Int16",
// "Int32", "UInt8", "UInt16", "UInt32", "Float32", "Array", "String". Files
// and the image take a type by its text, never by its place in this list.
QStringList EtherCAT_Var_Types();

// Length a type sets when it is chosen, and whether its Length cell is
// editable; false (nothing set) for a text that is none of the ten types
// (compared exactly).
bool EtherCAT_Type_Length(const QString &type, QString &length, bool &editable);

// A row's Enable box is checked.
bool EtherCAT_Row_Enabled(const QStringList &row);

// Position and Start Bit of every row of a table, as the converter packs its
// exchange array: enabled Bools that follow one another share bytes from
// bit 0 up, every other type starts on a whole byte and takes its size
// (Array: Length bytes, String: Length + 1); disabled rows get 0/0 and take
// no room. Stops at the first row whose Type is blank.
void Calc_Position_Bit(TRule_Rows &rows, bool SlaveMaster);

// Group column of every row: the groups take the enabled rows (by their
// Enable box only) in row order, Num_Var each; a disabled row between them
// and every row after the last group's are empty.
QStringList Show_Group(const QVector<bool> &enabled, const QVector<TGroup> &groups);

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
constexpr int Txt_EC_Delete_Row = 3733;
constexpr int Txt_EC_Import_Question = 3765;
constexpr int Txt_EC_Import_Left_Out = 3766; // %d left out, %s the table
constexpr int Txt_EC_Import_Failed = 3767;   // %s the file, %s the reason
constexpr int Txt_EC_Import_No_Channels = 3768;
constexpr int Txt_EC_Import_No_Attribute = 3769; // %s the element, %s the attribute
constexpr int Txt_ECG_Delete_Row = 3822;
