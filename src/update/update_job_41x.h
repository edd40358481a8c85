#pragma once
// The update job of the IO-Link master family (editions 10000 and 11000):
// the format of the protocol converters' job with the family's own content.
// The job depends on the converter model and on the fieldbus and IIoT
// protocols of the configuration's ParGen.xml: the model chooses the
// device-kind code, the fieldbus protocol the firmware image (E for EtherCAT,
// M otherwise) and bank 3 (EtherCAT), the IIoT protocol bank 4. Every job
// carries the STM32 and IMXRT sections.
#include "image/banks.h"
#include "update/update_job.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// What the family's job is chosen by: the model index 0..7 and the protocol
// codes (fieldbus 1 PROFINET, 2 EtherNet/IP, 3 Modbus TCP, 4 EtherCAT; IIoT 1
// MQTT, 2 OPC UA client, 3 OPC UA server; 0 none).
struct TMaster_Configuration {
    int Device = 0;
    int Protocol = 0;
    int IIoTProt = 0;
};

// Reads the model and protocol codes from the open configuration's
// ParGen.xml. Only on the master family and only when the file exists;
// otherwise the three values keep what the caller put in them. A missing
// element gives 0. False, with the file and the reason in `error`, when the
// file cannot be read or is not well-formed (the values are then unchanged).
bool Read_Configuration_41X(int device_type, int &Device, int &Protocol, int &IIoTProt, QString *error = nullptr);

// Device-kind code by model index: "0x52C" 8-port M, "0x52D" 4-port M,
// "0x52E" 8-port E, "0x52F" 4-port E; any other index "0x52C".
QString Master_Protection_Code(int model_index);

// Display title of the family's job (edition 11000 has its own).
QString Master_Job_Title(int device_type);

// The configuration bank files a job of the family names, per processor
// variant in the order main, STM32, IMXRT: banks 1 and 2, bank 3 for
// EtherCAT, bank 4 for an IIoT protocol.
QVector<TBank_File> Master_Job_Bank_Files(int protocol, int iiot_protocol);

// The job's bytes for the dialog's entries and a configuration; empty when a
// text (an octet edit's) cannot be written as XML, with the reason (text
// 5481 naming the element) in `error`.
QByteArray Compile_Update_Job_41X(const TUpdate_Job_Input &in, const TMaster_Configuration &conf,
                                  QString *error = nullptr);

// Reads the configuration (Read_Configuration_41X) and writes the job to
// `path` whole, readable by the owner only. False with the reason in `error`
// when ParGen.xml cannot be read or the job cannot be saved; nothing is
// written then.
bool Write_Update_Job_41X(const QString &path, const TUpdate_Job_Input &in, QString *error = nullptr);
