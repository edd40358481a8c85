#pragma once
// The PROFINET GSDML description file (schema version 2.31) of the open
// configuration: one device access point with two Ethernet ports, one module
// per IO-Link channel in use (channel n in slot n, its input and output bytes
// as one octet string each way) and, when the parameters enable it, the
// diagnostic module in slot 9.
//
// The file is written as text lines, one element tag per line, in UTF-8 with
// a byte-order mark and CR LF after every line.
#include "common/description_file.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// ---- the file name ----

// Fixed first part of the name for an edition ("GSDML-V2.31-Brivak-QB41226").
QString GSDML_Name_Fix1(int device_type);
// Fixed last part of the name for a date ("-20250915.xml").
QString GSDML_Name_Fix2(const QDate &date);
// The whole name: a user part that is empty or blanks only adds nothing, one
// that begins with "_" is added as it is, any other after a "_". The user
// part is used untrimmed.
QString Compose_GSDML_File_Name(const QString &fix1, const QString &user, const QString &fix2);
// False when the user part holds "/", "\" or a control character: the name
// would not be one file name in the chosen folder.
bool GSDML_User_Part_Valid(const QString &user);

// ---- the generator's state (kept between generations in one run) ----

// One IO-Link channel. Byte ranges are positions in the converter's input and
// output exchange arrays; a range starts empty (minimum 999999, maximum 0).
struct TDev_IOLink {
    bool Enable = false;    // the channel gets a module
    bool En_ByteIn = false; // the module has an input data item
    qint64 Num_ByteIn = 0;  // Max_ByteIn - Min_ByteIn
    qint64 Min_ByteIn = 0;  // first input byte
    qint64 Max_ByteIn = 0;  // one past the last input byte
    bool En_ByteOut = false;
    qint64 Num_ByteOut = 0;
    qint64 Min_ByteOut = 0;
    qint64 Max_ByteOut = 0;
};

extern QVector<TDev_IOLink> GSDML_Channels;
extern int GSDML_Num_Channels;        // channels described: 8, 4 or 2
extern QStringList GSDML_Device_List; // port variants with fewer than 8 channels
extern QString PROFINET_Station_Name;
extern QString GSDML_Product_Code;
extern QString GSDML_Device_ID;
extern bool PROFINET_Diagnostic;
extern bool PROFINET_Diag_Extended;
extern int PROFINET_Diag_Length; // input bytes of the diagnostic module

// Fills the state from ParGen.xml and the product tables, then sizes, clears
// and fills GSDML_Channels. A missing ParGen.xml leaves the defaults. False
// with the reason when ParGen.xml or IOLink_SetAccess.xml cannot be read.
bool Read_GSDML_Parameters(QString *error = nullptr);

// Sets every field of every channel to false or 0.
void Clear_GSDML_Channels();

// Fills the first NumChannels entries of GSDML_Channels from
// IOLink_SetAccess.xml; a missing file leaves every channel out of use. False
// with the reason when the file cannot be read or is not well-formed.
bool Read_IOLink_Channel_Sizes(int NumChannels, QString *error = nullptr);

// The lines of the document for the current state (without line ends).
// False when a text cannot be written into the file (a character XML cannot
// hold); `error` says which.
bool GSDML_Lines(QStringList &lines, QString *error = nullptr);

// Reads the parameters and writes the document to Path whole, replacing a
// file of that name; an older file stays whole when the write fails.
bool Write_GSDML_File(const QString &Path, QString *error = nullptr);

// ---- the writer the main window runs ----

class TGSDML_File_Writer : public TDescription_File_Writer {
public:
    TDescription_File_Spec Spec() const override;
    bool Write(const QString &path, QString *error) const override;
};

const TDescription_File_Writer &GSDML_File_Writer();

// Writes the file of the open configuration to `file_name` (a full path).
// True when written.
bool Save_GSDML_File(const QString &file_name);
