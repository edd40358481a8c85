#pragma once
// The format of the external updater's job file, Ethernet_Update.xml, shared
// by every job writer (the protocol converters' and the IO-Link master
// family's update jobs, the firmware job of an IO-Link device): where the job
// and the updater lie, and how one write operation is written.
//
// Every value is the text of an element; every number is written as the
// exact text the writer gives ("0x07800" and "0x7800" are different texts).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class TXml_Writer;

// One write operation of an Operations list.
struct TJob_Operation {
    QString file;                                 // Ope_FileName: full path
    QString start;                                // Ope_Start_Address
    QString bank_type;                            // "1" program image, "2" configuration bank
    QString write_css;                            // Ope_Write_CSS
    QString address_css;                          // Ope_Address_CSS
    QString command_css = QStringLiteral("0x02"); // Ope_Command_CSS
    QString port = QStringLiteral("2008");        // Ope_Port
    QString port_sec = QStringLiteral("2007");    // Ope_Port_Sec
    bool internal_data = true;                    // the four internal-data elements present
    QString wid_address = QStringLiteral("0x07810");
    QString wid_command = QStringLiteral("0x02");
    QString wid_data = QStringLiteral("0x00, 0x00, 0x00, 0x01");
};

// An operation with the standard internal-data group and the boot ports.
TJob_Operation Job_Operation(const QString &file, const char *start, const char *bank_type, const char *write_css,
                             const char *address_css, const char *command_css = "0x02");

// Job writers write through TXml_Writer (common/project_xml.h): a text
// holding a character XML cannot hold is noted by the element's name, and
// the job is then not written.

// <name>text</name>
void Write_Job_Text(TXml_Writer &w, const char *name, const QString &text);

// The Operations element with its operations in order. Ope_Read_Back is "1"
// in each when read_back is set, else "0". Ope_GoToApp_After is "1" on the
// last operation when go_to_app_after_last is set, "0" everywhere else.
void Write_Job_Operations(TXml_Writer &w, const QVector<TJob_Operation> &ops, bool read_back,
                          bool go_to_app_after_last = true);

// Writes a job's bytes to `path` whole (temporary file and rename), readable
// by the owner only. An empty job (a writer's sign that a text could not be
// written as XML; `writer_error` says why, TXml_Writer::Error_Text) or one
// that is not well-formed is not written. False with the reason in `error`,
// after the file's name.
bool Save_Job_File(const QString &path, const QByteArray &job, QString *error = nullptr,
                   const QString &writer_error = QString());

// The program images (operations of bank type "1": firmware, web pages) that
// the job file at `path` names and that are not there, in the job's order.
// Empty when the job cannot be read (its writer has reported that).
QStringList Job_Missing_Images(const QString &path);

// Exe_Path/Ethernet_Update.xml (in the data folder; the updater is started
// there).
QString Update_Job_Path();

// The updater program: the environment variable CONFIGURATOR_UPDATER when
// set, else Ethernet_Update.exe (edition 11000: Ethernet_Update_Kelmor.exe)
// in the program's own folder (Program_Folder).
QString Updater_Program(int device_type);
