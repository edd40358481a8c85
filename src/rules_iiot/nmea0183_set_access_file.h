#pragma once
// NMEA_0183_Set_Access.xml, the NMEA 0183 listener table (NMEA 0183
// edition): its names, its rows, its reading and writing and its checks, in
// this one place for the editor (TFNMEA_0183_Set_Access2), the file's only
// reader and writer.
//
//   <NMEA_0183>
//     <NMEA_Listener> <row Enable Serial_Channel Sentence Index DataField
//                          PortOperation SwapAll Swap16 Position Mnemonic/> ...
//   </NMEA_0183>
//   <!--SW_VERSION = 1.000-->
//
// The attributes follow the columns 1..10 in this order (nmea0183_rules.h).
// The serial channel is a row's key: a row without one is no rule, and the
// checks and the writer pass over it to the rows below. A missing attribute
// reads as an empty text; the editor then keeps only the allowed values of
// the lists (NMEA0183_Row_Loaded).
#include "common/rule_file.h"
#include "rules_iiot/nmea0183_rules.h"

#include <QString>
#include <QStringList>

namespace NMEA0183_Names {
inline const QString Root = QStringLiteral("NMEA_0183");
inline const QString Version = QStringLiteral("1.000");
inline const QString Listener = QStringLiteral("NMEA_Listener");
inline const QString Enable = QStringLiteral("Enable");
inline const QString Serial_Channel = QStringLiteral("Serial_Channel");
inline const QString Sentence = QStringLiteral("Sentence");
inline const QString Index = QStringLiteral("Index");
inline const QString DataField = QStringLiteral("DataField");
inline const QString PortOperation = QStringLiteral("PortOperation");
inline const QString SwapAll = QStringLiteral("SwapAll");
inline const QString Swap16 = QStringLiteral("Swap16");
inline const QString Position = QStringLiteral("Position");
inline const QString Mnemonic = QStringLiteral("Mnemonic");
} // namespace NMEA0183_Names

TRule_Table_Layout NMEA0183_Layout();

// A row as read from the file made into the table's cells: Enable "N" only
// when the file says "N"; serial channel, sentence, data field and post
// operation kept only when allowed; the swap flags "Y" only when the file
// says "Y".
void NMEA0183_Row_Loaded(QStringList &row);

// The checks over the enabled rules (rows with a serial channel whose Enable
// is "Y"), in row order; the first failure.
TRule_Failure NMEA0183_Check(const TRule_Rows &rows);

// The document.
class TNMEA0183_Set_Access_File {
public:
    // The file's rows as texts: entry i is row element i of NMEA_Listener
    // (table row i + 1), entry c of a row the cell of column c.
    TRule_Rows rows;

    // Reads the file at `path`, every row element. A missing file gives no
    // rows (exists false); a file that is not well-formed gives read false
    // and the reason.
    TRule_File_Read Load(const QString &path);

    // The editor's view: the grid's rows (already reset) take the first
    // rows of the file; the result tells the rows that did not fit.
    TRule_File_Read Fill_Editor_Table(const TRule_File_Read &loaded, QVector<TRule_Rows> &tables) const;

    // The checks over `rows` (NMEA0183_Check).
    TRule_Failure Check() const { return NMEA0183_Check(rows); }

    // The file's bytes from `rows`: the rows with a serial channel, the three
    // flags "Y" or "N" whatever the cell holds, the other values as they
    // stand; false with the reason when a value cannot be written.
    bool Compose(QByteArray &out, QString *error = nullptr) const;
};
