#pragma once
// The SNMP MIB module of the configured variables and traps (edition 18):
// a fixed head with the maker's node, the input block with one OBJECT-TYPE
// per enabled read row, the output block with one per enabled write row,
// the trap block with one NOTIFICATION-TYPE per enabled read row, and END.
// A variable's index in its object identifier is its number among the
// enabled rows of its table; its name is its description, or bufferinval /
// bufferoutval followed by the index when the description is empty.
// Windows-1252 text, CR LF after every line, no byte-order mark.
#include "common/description_file.h"
#include "rules_iiot/snmp_trap_file.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

class TMIB_File_Writer : public TDescription_File_Writer {
public:
    TDescription_File_Spec Spec() const override;
    bool Write(const QString &path, QString *error) const override;
};

// The writer the main window's handler runs.
const TDescription_File_Writer &MIB_File_Writer();

// Writes the file of the open configuration to `file_name` (a full path).
// True when written; a refused file writes nothing and leaves an older file
// at `file_name` whole.
bool Create_MIB_File(const QString &file_name);

constexpr int MIB_Max_Variables = SNMP_Max_Variables; // per table

// Entry k: 1 when the k-th enabled row of its table has the Type "INT"
// (compared upper-cased), else 0. Entries beyond the lists are not read.
extern std::array<quint8, MIB_Max_Variables> SNMP_Read_Is_Int;
extern std::array<quint8, MIB_Max_Variables> SNMP_Write_Is_Int;

// Empties SNMP_Read_Descriptions and SNMP_Write_Descriptions and refills
// them, with the two Is_Int arrays, from the variables of SNMP_Trap_File
// (Load_SNMP_Variables of snmp_trap_file.h: the enabled rows, a description
// as stored), so that the module describes the image built from the same
// file. A missing file leaves them empty. False, with the message naming the
// file and the lists empty, when the file cannot be read or is refused as
// the image section refuses it (more than 256 enabled rows in a table, a
// text or number its field cannot hold), or when a description is no name
// a MIB reader takes: the editor's check of descriptions fails (the editor's
// message: its characters, a name the module defines, a reserved word such
// as "current"), or two variables have the same description.
bool Load_MIB_Data(QString *error = nullptr);

// The module's lines (without line ends) from the two lists and arrays.
QStringList MIB_Lines();

// Writes MIB_Lines to FileName, whole or not at all. False with the reason
// when a list is longer than 256, a text has a character Windows-1252 cannot
// hold, or the file cannot be written.
bool Write_MIB_File(const QString &FileName, QString *error = nullptr);
