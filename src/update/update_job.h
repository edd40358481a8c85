#pragma once
// The job file of the external updater, Ethernet_Update.xml, for the
// protocol converters: the converter's address, ports and device-kind code,
// and the ordered write operations of each processor. Where the job and the
// updater program lie, and the operation format: image/job_file.h.
#include "image/job_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Update options of the update dialog.
enum Update_Option { Update_Firmware_And_Configuration = 0, Update_Firmware = 1, Update_Configuration = 2 };

// What the job is made of: the dialog's entries and the folders.
struct TUpdate_Job_Input {
    int device_type = 16;
    QStringList ip;          // the four octet texts as typed
    int option = 0;          // Update_Option; another value writes no operation
    bool read_back = true;
    int bacnet_type = 0;     // 1 = BACnet MS/TP (edition 5 only)
    QString firmware_path;   // the MASTER folder
    QString project_path;    // the open configuration
};

// The job document's bytes.
QByteArray Compile_Update_Job(const TUpdate_Job_Input &in, QString *error = nullptr);

// Writes the job to `path` whole (temporary file and rename), readable by
// the owner only. False with the reason in `error` when it cannot be saved.
bool Write_Update_Job(const QString &path, const TUpdate_Job_Input &in, QString *error = nullptr);

// Device-kind code of an edition ("0x1F8" for 16).
QString Update_Protection_Code(int device_type, int bacnet_type);
// Display title of the job.
QString Update_Job_Title(int device_type);
