#pragma once
// Element and attribute names of the rule files of the CAN and CANopen
// editions, and their version texts: one place for the editors that write
// the files and for the image sections and the EDS writer that read them.
#include <QString>

namespace CAN_Names {

// CAN_Rec_Frames.xml and CAN_Send_Frames.xml: rows straight under the root.
inline const QString Receive_Frames = QStringLiteral("Receive_Frames");
inline const QString Transmit_Frames = QStringLiteral("Transmit_Frames");
inline const QString Frames_Version = QStringLiteral("1.004");
inline const QString Enable = QStringLiteral("Enable");
inline const QString COBID = QStringLiteral("COBID");
inline const QString CAN_Type = QStringLiteral("CAN_Type");
inline const QString Dim = QStringLiteral("Dim");
inline const QString TimeOut = QStringLiteral("TimeOut"); // also of receive PDO rows
inline const QString OnChange = QStringLiteral("OnChange");
inline const QString OnCMD = QStringLiteral("OnCMD");
inline const QString OnTimer = QStringLiteral("OnTimer");
inline const QString Time = QStringLiteral("Time");
inline const QString Mnemonic = QStringLiteral("Mnemonic"); // every file
// "Byte1" .. "Byte8".
inline QString Byte(int k) { return QStringLiteral("Byte") + QString::number(k); }
// The items of the Type column; a row whose Type is not the 11-bit text is
// taken as a 29-bit frame.
inline const QString Type_11_Bits = QStringLiteral("2.0A (11 bits)");
inline const QString Type_29_Bits = QStringLiteral("2.0B (29 bits)");

// The CANopen files: PDO_CANopen.xml, SDO_Client_CANopen.xml and
// SDO_Server_CANopen.xml, each with two sections of rows.
inline const QString CANopen_Version = QStringLiteral("1.008");
inline const QString PDO_CANopen = QStringLiteral("PDO_CANopen");
inline const QString Receive_PDO = QStringLiteral("Receive_PDO");
inline const QString Transmit_PDO = QStringLiteral("Transmit_PDO");
inline const QString SDO_Client_CANopen = QStringLiteral("SDO_Client_CANopen");
inline const QString SDO_Server_CANopen = QStringLiteral("SDO_Server_CANopen");
inline const QString SDO_Read = QStringLiteral("SDO_Read");
inline const QString SDO_Write = QStringLiteral("SDO_Write");
inline const QString COB_ID = QStringLiteral("COB-ID");
inline const QString Dimension = QStringLiteral("Dimension");
inline const QString Send_Time = QStringLiteral("Send_Time");
inline const QString On_Change = QStringLiteral("On_Change");
inline const QString Device_ID = QStringLiteral("Device_ID");
inline const QString Index = QStringLiteral("Index");
inline const QString SubIndex = QStringLiteral("SubIndex");
inline const QString NByte = QStringLiteral("NByte");
inline const QString Poll_Time = QStringLiteral("Poll_Time");
// "Address_B1" .. "Address_B8".
inline QString Address_B(int k) { return QStringLiteral("Address_B") + QString::number(k); }

} // namespace CAN_Names
