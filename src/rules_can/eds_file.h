#pragma once
// The CANopen EDS file (electronic data sheet, text format of CiA 306 4.0)
// of the CANopen edition: the fixed communication objects, one
// communication, mapping and variable object per receive and transmit PDO of
// PDO_CANopen.xml, and one application object per Index of the SDO server
// table (SDO_Server_CANopen.xml). ASCII, CR LF after every line.
#include "common/description_file.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>
#include <QtGlobal>

#include <functional>

// One PDO as the EDS describes it.
struct EDS_PDO_Entry {
    qint32 COB_ID = 0; // the PDO's COB-ID
    qint32 Dim = 0;    // mapped bytes
};

// One sub-index of an application object.
struct SDO_Sub_Type {
    quint8 Sub = 0;       // sub-index
    quint8 Quantity = 0;  // size in bytes (NByte of the row)
    bool Readonly = true; // only rows of the read table gave it
    QString Mnemonic;     // never written out
};

// One application object: an Index and its sub-indexes.
struct SDO_Index {
    quint16 Index = 0;
    QVector<SDO_Sub_Type> Sub_Indexs;
};

// PDOs per direction the EDS describes (the PDO editor's table rows).
constexpr int EDS_Max_PDO = 30;

// What one EDS is built from; rebuilt on every write.
struct TEDS_Data {
    QVector<EDS_PDO_Entry> EDS_Rx_PDO;  // receive PDOs in file order
    QVector<EDS_PDO_Entry> EDS_Tx_PDO;  // transmit PDOs in file order
    QVector<SDO_Index> EDS_SDO_Objects; // one element per Index, in order of first appearance
};

// Both loaders read their file through its document (TCANopen_File) and
// refuse, with a message naming the file, the row and the reason, what the
// file's editor or the CANopen section refuses: a file that cannot be read or
// is not well-formed, a row that fails the editor's checks (the editor's
// texts, every row of the file checked; but a PDO of Dimension 0, which the
// section takes, is described with no mapped byte), a number beyond its
// field, more rows than the section's table holds. A missing file or section
// is empty.

// Fills the PDO lists from PDO_CANopen_File; also refuses more than
// EDS_Max_PDO rows in a section (text 5157).
bool Load_EDS_PDO(TEDS_Data &data, QString *error);

// Appends the rows of SDO_Server_CANopen_File (SDO_Read, then SDO_Write) to
// EDS_SDO_Objects. A sub-index that an Index already has is kept once: its
// first row's size, read-only only while every row of it comes from the
// read table. Also refuses, naming the table and the row, what an EDS cannot
// describe as the device holds it: sub-index 0xFF (texts 2770 / 2771), a
// sub-index 0 of more than one byte (2772 / 2773), and a write row whose
// Index and SubIndex a read row has with another N Byte (2774).
bool Load_EDS_SDO_Server(TEDS_Data &data, QString *error);

// Position of the element of EDS_SDO_Objects with that Index; -1 when none.
int Find_EDS_SDO_Index(const TEDS_Data &data, int Index);

// Sorts the sub-indexes of every element ascending (stable).
void Sort_EDS_Sub_Indexs(TEDS_Data &data);

// The time and date texts of the file: "12:05AM", "03-05-2026".
QString EDS_Time_Text(const QTime &t);
QString EDS_Date_Text(const QDate &d);

// The lines of the EDS (without line ends) for the data at `now`.
QStringList Build_EDS_Lines(const TEDS_Data &data, const QDateTime &now);

class TEDS_File_Writer : public TDescription_File_Writer {
public:
    // `clock` gives the creation time; the local time when empty.
    explicit TEDS_File_Writer(std::function<QDateTime()> clock = {}) : clock_(std::move(clock)) {}
    TDescription_File_Spec Spec() const override;
    bool Write(const QString &path, QString *error) const override;

private:
    std::function<QDateTime()> clock_;
};

// The writer the main window's handler runs.
const TDescription_File_Writer &EDS_File_Writer();

// Writes the file of the open configuration to `file_name` (a full path),
// replacing any file there. True when written.
bool Write_EDS_File(const QString &file_name);
