#pragma once
// Readers of the configuration's ParGen.xml into the parameter record
// (parameters.h) and the IIoT configuration records (iiot_records.h).
//
// ParGen.xml: the root element's direct children, looked up by exact name.
//   number (d): the text as an integer (Str_To_Int_Def), d when missing or not
//               a number; stored in the target's width (low 8/16/32 bits);
//   flag:       true when the text is exactly "1";
//   text:       one byte per character into a record text field, cut at the
//               field's width or a smaller limit;
//   IP group P: P_IP1..4, P_SM1..4 (255.255.255.0), P_GAT1..4 (192.168.0.1),
//               and the gateway becomes 255.255.255.255 unless P_EN_GAT is "1".
#include <QString>
#include <QtGlobal>

// Filled by Read_ParGen, read by the CAN-family and BACnet sections.
extern int PGN_Timeout;          // ms (editions 12 and 15)
extern quint8 BACnet_Long_Desc;  // 1 when BACnet_Desc_Chars_Limit is "1" (edition 5)

// Filled by Read_ParGen_41X, read by the builder and the bank writer of the
// IO-Link master family. Fieldbus: 1 PROFINET, 2 EtherNet/IP, 3 Modbus TCP,
// 4 EtherCAT; IIoT: 1 MQTT, 2 OPC UA client, 3 OPC UA server; 0 none.
extern int Selected_Protocol;
extern int Selected_IIoT_Protocol;

// Reader for the protocol converters (Device_Type below 10000). Call after
// Init_Parameters (and Init_MQTT / Clear_EtherCAT for editions 13 / 19).
// A missing ParGen.xml reads nothing and returns true. A file that cannot be
// read or is not well-formed XML returns false with the reason in `error`:
// the build must stop then.
bool Read_ParGen(QString *error = nullptr);

// Reader for the IO-Link master family (Device_Type 10000 and 11000). Call
// after Init_Parameters, Clear_EtherCAT, Init_MQTT, Init_OPC_UA_Client and
// Init_OPC_UA_Server. Same results as Read_ParGen.
bool Read_ParGen_41X(QString *error = nullptr);

// The text of the file Name in the open configuration's Certificates folder,
// every line ended by CR LF. Empty when Name is not one bare file name, when
// no configuration is open or when the file is missing or unreadable. A file
// that is a symbolic link (or lies in a Certificates folder that is one)
// counts as missing, with the reason (text 5480) in `refused`; the image
// build then stops with it.
QString Load_Certificate(const QString &Name, QString *refused = nullptr);

// Stores the bytes that Text spells in hexadecimal pairs into the EEPROM
// bytes of EtherCAT_Slave_Config from its first byte (at most 14; a pair that
// does not convert is skipped).
void HexStr_To_Bytes(const QString &Text);
