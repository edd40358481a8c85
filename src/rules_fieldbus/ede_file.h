#pragma once
// The BACnet EDE file (engineering data exchange): the list of the BACnet
// slave converter's objects that a building-automation tool imports, made
// from BACnet_Slave_SetAccess.xml and ParGen.xml.
//
// A text of semicolon-separated fields in Windows-1252, without byte-order
// mark, every line ended by CR LF. Seven header lines:
//   PROJECT_NAME; <domain>-<model code>-<configuration name>;;;;;;
//   VERSION_OF_REFERENCEFILE;1.0;;;;;;
//   TIMESTAMP_OF_LAST_CHANGE;hh:mm:ss dd/mm/yyyy;;;;;;
//   AUTHOR_OF_LAST_CHANGE;<domain>;;;;;;
//   VERSION_OF_LAYOUT;2;;;;;;
//   # mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;
//   # keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;
// then one line per object row, the read table's rows first, in file order:
//   <device>_<Mnemonic>_<instance>;<device>;<name>;<type code>;<instance>;<name>;<unit code>;
// where <name> is the Mnemonic cut to 16 characters (32 with the long
// descriptions of BACnet_Desc_Chars_Limit "1") and the instances count from
// 0 per object type in the order of the lines, which is also the order of
// the objects of a type in the configuration image.
//
// The list describes exactly the objects of the configuration image built
// from the same files, or there is no list: an object file that the image
// refuses (TBACnet_Objects_File::Image_Objects: the editor's checks, the
// image's limits) gives no file, and neither does a row that the list could
// not describe as the image holds it:
//  - a row the image does not take (its Data_Type, upper-cased as it
//    stands, none of the image's 18 type names), since the list would hold
//    an object the device lacks and number the objects after it otherwise
//    than the image;
//  - a Mnemonic holding ";", '"' or a control character, which a line of
//    unquoted fields cannot carry as the device names the object;
//  - an object name holding a character above U+00FF, which the image keeps
//    as its low byte, another character;
//  - a Mnemonic holding, after the cut, a character Windows-1252 lacks: the
//    device's name is whole, but the key name carries the whole Mnemonic;
//  - an empty object name, or one that an earlier row already has (the
//    device's names after the cut): BACnet names each object of a device
//    once.
// With every object named once, every key name is unique too. Each of
// these refusals names the table (by its caption), the row and what to
// change. The device instance (BACnet_DEV_IDE, or BACnet_Ser_DEV_IDE for
// MS/TP) must be a number from 0 to 4194302 when there are objects
// (4194303, which the parameters' form takes, is BACnet's "no instance");
// it and the unit code are written as the numbers the image reads, in
// decimal. In the configuration name of line 1, ";", CR, LF and '"' become
// blanks; a name with a character Windows-1252 lacks gives no file.
#include "common/description_file.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <functional>

// One object line, its seven fields in file order.
struct TBACnet_EDE_Obj {
    QString Keyname;
    QString DevObjInstance;
    QString ObjectName;
    QString ObjectType;
    QString ObjectInstance;
    QString Description;
    QString UnitCode;
};

// What one generation gathers; nothing carries over to the next.
struct TBACnet_EDE_Data {
    QList<TBACnet_EDE_Obj> EDE_Objects;
    QString BACnet_Device_Instance;                 // text of ParGen.xml; empty when missing
    QString BACnet_Device_Element;                  // the element it comes from
    bool BACnet_Device_Instance_Given = false;      // ParGen.xml has that element
    bool BACnet_Desc_Limit = false;                 // object names of up to 32 characters
    std::array<int, 19> BACnet_Instance_Counters{}; // next instance per object type
};

// The type code of a Data_Type text as the image reads it (upper case, not
// trimmed): the code of one of the image's 18 types, -1 for any other text.
int Get_BACnet_Object_Type(const QString &Text);

// The next instance number of a type code (counted from 0 per type); a code
// that is none of the 19 counts with "ANALOG INPUT".
int Next_BACnet_Instance(TBACnet_EDE_Data &data, int Code);
void Clear_BACnet_Instances(TBACnet_EDE_Data &data);

// "QB41215" in the BACnet slave edition, else "".
QString Get_EDE_Model_Code();

// The time stamp of line 3: hh:mm:ss dd/mm/yyyy.
QString Get_EDE_TimeStamp(const QDateTime &now);

// The device instance and the name length from ParGen.xml (a missing file
// leaves the instance empty and the names at 16 characters). False with the
// reason when the file cannot be read.
bool Read_BACnet_EDE_Parameters(TBACnet_EDE_Data &data, QString *error);

// One object line per row of the object file, read rows then write rows. A
// missing file gives no objects; false with the reason when the file cannot
// be read, the image refuses it, a row cannot be described as the image
// holds it (the message names the file, the table, the row and the reason)
// or the device instance is missing or not one (the message names
// ParGen.xml and the element).
bool Read_BACnet_EDE_Objects(TBACnet_EDE_Data &data, QString *error);

// The lines of the file (without line ends).
QStringList BACnet_EDE_Lines(const TBACnet_EDE_Data &data, const QDateTime &now);

// Writes the file to Path (Mode 0, the only mode), replacing what is there
// only when the whole file is written. False with the reason when a text
// cannot be written in Windows-1252 (the message names the configuration
// name or the object's key name) or the file cannot be written.
bool Write_BACnet_EDE_File(const TBACnet_EDE_Data &data, int Mode, const QString &Path, const QDateTime &now,
                           QString *error);

// A whole generation for the open configuration.
bool Create_BACnet_EDE_File(const QString &Path, const QDateTime &now, QString *error);

class TEDE_File_Writer : public TDescription_File_Writer {
public:
    // `clock` gives the time stamp; the local time when empty.
    explicit TEDE_File_Writer(std::function<QDateTime()> clock = {}) : clock_(std::move(clock)) {}
    TDescription_File_Spec Spec() const override;
    bool Write(const QString &path, QString *error) const override;

private:
    std::function<QDateTime()> clock_;
};

// The writer the main window's handler runs.
const TDescription_File_Writer &EDE_File_Writer();

// Writes the file of the open configuration to `file_name` (a full path).
// True when written.
bool Build_BACnet_EDE_File(const QString &file_name);
