#pragma once
// Element and attribute names of the rule files of the CAN, CANopen, J1939
// and NMEA 2000 editions, and their version texts: the one place where they
// are spelled. The files' documents (can_frames_file.h, canopen_files.h,
// pgn_frames_file.h) lay their tables out with them; nothing else names an
// element or an attribute of these files.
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

// The PGN files: J1939_Rec_Frames.xml, J1939_Send_Frames.xml,
// NMEA_Rec_Frames.xml and NMEA_Send_Frames.xml, rows straight under the root.
// The NMEA 2000 transmit file carries the receive file's root name.
inline const QString Receive_J1939 = QStringLiteral("Receive_J1939");
inline const QString Transmit_J1939 = QStringLiteral("Transmit_J1939");
inline const QString Receive_NMEA_2000 = QStringLiteral("Receive_NMEA_2000");
inline const QString J1939_Version = QStringLiteral("1.001");
inline const QString NMEA_Version = QStringLiteral("1.000");
inline const QString Priority = QStringLiteral("Priority");
inline const QString DP = QStringLiteral("DP");
inline const QString PGN = QStringLiteral("PGN");
inline const QString SA = QStringLiteral("SA");
inline const QString TP = QStringLiteral("TP");
inline const QString FP = QStringLiteral("FP");
inline const QString TP_Start = QStringLiteral("TP_Start");
inline const QString TP_NByte = QStringLiteral("TP_NByte");
inline const QString Delete = QStringLiteral("Delete");
inline const QString OnRequest = QStringLiteral("OnRequest");
inline const QString OnReq_Time = QStringLiteral("OnReq_Time");
inline const QString On_Request = QStringLiteral("On_Request");
inline const QString On_Data_Change = QStringLiteral("On_Data_Change");
inline const QString On_Timer = QStringLiteral("On_Timer");
inline const QString SendTimer = QStringLiteral("SendTimer");
// The older form of a J1939 transmit row: one sending kind in place of the
// three flags; read, never written.
inline const QString T_Type = QStringLiteral("T_Type");
inline const QString T_Type_On_Data_Change = QStringLiteral("ON DATA CHANGE");
inline const QString T_Type_On_Timer = QStringLiteral("ON TIMER");

} // namespace CAN_Names
