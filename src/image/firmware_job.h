#pragma once
// The firmware job of an IO-Link device: the updater's job file that tells it
// to write a downloaded firmware file into the IO-Link device on one channel
// of the converter at a given address. The live data view writes it once the
// firmware file lies in the hub firmware folder, then starts the updater.
//
// The job does not depend on the edition, the update dialog's options or the
// read-back choice: all ports are "5000", the device-kind code is "0x531",
// and each of the three lists (default, STM32, IMXRT) holds one operation,
// the firmware file, read back and without a start of the application after.
#include <QByteArray>
#include <QString>

// The job's bytes: `ip` is the converter's address as it stands, `channel_item`
// the item index of the view's channel list (0 is channel 1; -1 for none),
// `firmware_file` the full path of the firmware file. Empty when a text cannot
// be written as XML, with the reason (text 5481 naming the element) in
// `error`.
QByteArray IO_Link_Firmware_Job(const QString &ip, int channel_item, const QString &firmware_file,
                                QString *error = nullptr);

// Writes the job to Update_Job_Path() whole. FW_filename must be one bare
// file name inside FW_Download_Path (it comes from a downloaded list):
// anything else writes nothing. False with the reason in `error` when the
// name is refused or the file cannot be saved.
bool Compile_XML_IO_LINK_Firmware_Update(const QString &FW_filename, const QString &IP_Address_Device, int channel_item,
                                         QString *error = nullptr);

// The updater the firmware job is handed to: Ethernet_Update.exe for every
// edition, the private label included (or CONFIGURATOR_UPDATER when set).
QString IO_Link_Firmware_Updater_Program();
