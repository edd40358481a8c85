#pragma once
// Code and name tables: the configuration files keep most list choices as the
// visible text of the chosen entry; these routines turn such a text into the
// number the image, the wizard and the forms need (and, for the OPC UA lists,
// a number back into its text).
//
// Each routine has its own comparison rule and its own answer for a text or
// code outside its table; both are part of the contract:
//   exact              whole text, case-sensitive, no trimming;
//   trimmed, upper     characters 0..32 removed from both ends, a..z turned
//                      into A..Z, then compared exactly;
//   upper, not trimmed a..z turned into A..Z, blanks kept.
// All routines are pure and may be called from any thread.
#include <QString>

// SNMPv3 agent choices (trimmed, upper).
int SNMP_Get_Security_Level(const QString &text);   // "AUTHORITY NOPRIVACY" 1, "AUTHORITY PRIVACY" 2, else 0
bool SNMP_Is_Auth_SHA(const QString &text);          // "SHA"
bool SNMP_Is_Priv_AES(const QString &text);          // "AES"

// PLC type (exact): "Local" 1, "Remote" 2, "Local + Remote" 3, else 0.
int Get_Local_Remote_Code(const QString &text);

// IO-Link master family protocols (exact).
int Get_IIoT_Protocol_Code(const QString &text);     // "MQTT" 1, "OPC UA Client" 2, "OPC UA Server" 3, else 0
int Get_Fieldbus_Protocol_Code(const QString &text); // "PROFINET Slave" 1, "EtherNet/IP Slave" 2,
                                                     // "Modbus TCP Slave" 3, "EtherCAT Slave" 4, else 0

// Model index 0..7 of the IO-Link master family (exact); any other text 0.
int Get_Master_Model_Index(const QString &text);

// OPC UA node identifier type: 0 "Numeric", 3 "String", 4 "Guid", 5 "ByteString".
QString OPCUA_NodeId_Type_Name(int code);            // other codes: empty text
int OPCUA_NodeId_Type_Code(const QString &text);     // upper, not trimmed; other texts 0

// OPC UA data type 0 "Boolean" .. 14 "ByteString".
QString OPCUA_Data_Type_Name(int code);              // other codes: empty text
int OPCUA_Data_Type_Code(const QString &text);       // upper, not trimmed; other texts 1

// OPC UA client server settings.
QString OPCUA_Auth_Name(int index);                  // other indexes: "Certificate"
int OPCUA_Auth_Code(const QString &text);            // exact; other texts 2
QString OPCUA_Security_Mode_Name(int index);         // other indexes: "Sign and Encrypt"
int OPCUA_Security_Mode_Code(const QString &text);   // exact; other texts 2
QString OPCUA_Security_Policy_Name(int index);       // 1 "Basic 256 SHA 256", other indexes "Basic 256"
int OPCUA_Security_Policy_Code(const QString &text); // exact; other texts 5

// IO-Link port maximum current "0.25A" 0 .. "2.2A" 15 (exact); other texts 0.
int Get_Max_Current_Index(const QString &text);

// "TRUE" or "1" (trimmed, upper).
bool Text_To_Bool(const QString &text);

// IODD simple type names "BOOLEANT" 0 .. "TIMESPANT" 7 (trimmed, upper); other texts -1.
int IODD_Simple_Type_Code(const QString &text);
