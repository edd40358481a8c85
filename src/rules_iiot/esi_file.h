#pragma once
// The EtherCAT ESI file (EtherCATInfo) of the slave: vendor, device identity,
// state machine and mailbox time-outs, sync managers, the process data
// objects of the enabled variables of EtherCAT_Slave.xml, distributed clocks
// and the EEPROM configuration. Written as fixed text lines, UTF-8 without a
// byte-order mark, every line ended by CR LF.
#include "common/description_file.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class TESI_File_Writer : public TDescription_File_Writer {
public:
    TDescription_File_Spec Spec() const override;
    bool Write(const QString &path, QString *error) const override;
};

// The writer the main window's handler runs.
const TDescription_File_Writer &ESI_File_Writer();

// Writes the file of the open configuration to `file_name` (a full path).
// True when written.
bool Create_ESI_File(const QString &file_name);

// One process data entry.
struct TEtherCAT_Rule {
    QString DataType; // ESI data type text ("BIT", "INT", "STRING(10)" ...)
    int Length = 0;   // BitLen
    QString Name;
};

// What one generation takes from the configuration.
struct TESI_Data {
    QString ESI_Device_Name;
    quint32 ESI_Revision = 0;
    QString ESI_Product_Code; // eight hexadecimal digits
    quint16 ESI_Node_Address = 1;
    QList<TEtherCAT_Rule> ESI_Inputs;  // enabled slave-to-master variables
    QList<TEtherCAT_Rule> ESI_Outputs; // enabled master-to-slave variables
    int ESI_Input_Bytes = 0;
};

// Loads ESI_Build's data from ParGen.xml and EtherCAT_Slave.xml of the open
// configuration. Missing files and elements give the defaults; false with
// the reason when a file cannot be read or is not well-formed, when the
// image section would refuse the variables (EtherCAT_Enabled_Variables: the
// values an entry holds, 256 variables a direction; and the section's room
// in its bank), and when a PDO entry could not describe a variable as the
// image holds it (a Type that is not one of the ten type texts exactly, an
// Array or String of a Length the Length rule does not allow, a Name of more
// than 255 bytes in UTF-8), the message naming the file, the row and the
// reason. Each entry, and the input size that places the outputs sync
// manager, counts the bytes the image holds for its variable (the Length
// rule: a fixed-size type its size whatever its Length says).
bool ESI_Load_Data(TESI_Data &data, QString *error = nullptr);

// The file's lines (without line ends). False with the reason when a text
// of the configuration holds a character XML cannot hold.
bool ESI_Lines(const TESI_Data &data, QStringList &lines, QString *error = nullptr);

// Writes the lines of `data` to FileName, whole or not at all.
bool ESI_Write_File(const TESI_Data &data, const QString &FileName, QString *error = nullptr);

// ESI_Load_Data then ESI_Write_File.
bool ESI_Build(const QString &FileName, QString *error = nullptr);

// Data type text and BitLen of a variable: TypeText (trimmed, any case) and
// Length, its size in bytes, which comes back as the BitLen (read for an
// Array or a String only; a fixed-size type has the BitLen of its size, a
// Bool one bit). Any other text maps to a 1-bit BIT; ESI_Load_Data passes
// only the ten type texts.
void ESI_Map_Type(const QString &TypeText, int &Length, QString &DataType);

// N in decimal with at least three digits.
QString ESI_Format_Index(int N);
