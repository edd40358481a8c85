#pragma once
// The NMEA 0183 listener table of the NMEA 0183 edition
// (NMEA_0183_Set_Access.xml): up to 100 rules, each taking one data field of
// a sentence received on a serial channel into the exchange array.
//
// Here the sentences, their data fields and the other lists of the table,
// and the automatic position; the file itself, its rows and their checks are
// the document's (nmea0183_set_access_file.h).
//
// Columns (column 0 numbers the rules): 1 Enable, 2 Serial Channel,
// 3 Sentence, 4 Index, 5 Data Field, 6 Post Ope, 7 Swap All, 8 Swap 16,
// 9 Position, 10 Mnemonic.
#include "common/rule_file.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace NMEA0183 {
constexpr int Col_Enable = 1;
constexpr int Col_Serial_Channel = 2;
constexpr int Col_Sentence = 3;
constexpr int Col_Index = 4;
constexpr int Col_DataField = 5;
constexpr int Col_PostOpe = 6;
constexpr int Col_SwapAll = 7;
constexpr int Col_Swap16 = 8;
constexpr int Col_Position = 9;
constexpr int Col_Mnemonic = 10;
constexpr int Columns = 11;
constexpr int Rows = 100;
constexpr int Max_Position = 2000; // positions 0 .. Max_Position - 1

// Sentence indexes (from 1) the checks and the Index column know by number.
constexpr int GSV = 10;
constexpr int XDR = 34;
constexpr int PJELA = 35;
} // namespace NMEA0183

// One data field of a sentence: its name as shown and stored, and the bytes
// its value takes in the exchange array.
struct TFieldSentence {
    QString Field;
    int Dimension;
};

struct TMNEA0183_Map {
    QVector<TFieldSentence> Fields;
};

// The 39 sentences (index i + 1 at entry i), offered or not.
const QStringList &NMEA0183_Sentences();
// The sentences of the Sentence pick list, in table order.
const QStringList &NMEA0183_Offered_Sentences();
// The data fields of each sentence: entry i for sentence index i + 1; the
// sentences not offered have none.
const QVector<TMNEA0183_Map> &NMEA0183_Map();

const QStringList &NMEA0183_Serial_Channels();
const QStringList &NMEA0183_Post_Operations();

// The 1-based index of Sentence in the sentence table (exact compare),
// -1 when absent.
int GetIndexSentence(const QString &Sentence);
// The 0-based position among the fields of sentence Ind_Sent of the field
// whose name, in upper case and trimmed, equals DataField; -1 when absent or
// Ind_Sent is outside 1..39.
int GetIndexDataField(int Ind_Sent, const QString &DataField);
// The given text when it is one of the allowed values (exact compare), else
// the empty text.
QString Get_Serial_Channel(const QString &Serial_Channel);
QString Get_Sentence(const QString &Sentence);
QString Get_PostOperatin(const QString &PostOperation);
// DataField when it is one of the fields of Sentence (exact compare), else
// the empty text.
QString Get_DataField(const QString &DataField, const QString &Sentence);
// The field names of a sentence, in order (empty for an unknown sentence).
QStringList NMEA0183_Fields(const QString &Sentence);
// The Index cell is edited only for GSV, XDR and $PJELA.
bool NMEA0183_Index_Editable(const QString &Sentence);

// The automatic position of row `row_index` (from 0) for its Sentence and
// DataField: the Position of the nearest row above that is enabled and holds
// a known sentence with one of its fields (0 when not a number) plus that
// field's Dimension, 0 when no row above qualifies; one more when the row's
// own field has Dimension 1 or 3.
int NMEA0183_Auto_Position(const TRule_Rows &rows, int row_index, const QString &Sentence, const QString &DataField);
