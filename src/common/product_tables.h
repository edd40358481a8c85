#pragma once
// Editions and their product tables. Tables are indexed by Device_Type for
// editions 0..19, followed by the family entries each table lists.
#include <QString>
#include <QStringList>

// The editions of the family by name. Conditions on Device_Type use these
// (or the predicates below); tables keyed by edition stay tables.
namespace Edition {
inline constexpr int Modbus_RTU_Master = 0;
inline constexpr int Modbus_RTU_Slave = 1;
inline constexpr int Modbus_TCP_Master = 2;
inline constexpr int Modbus_TCP_Slave = 3;
inline constexpr int BACnet_Master = 4;
inline constexpr int BACnet_Slave = 5;
inline constexpr int CAN = 6;
inline constexpr int CANopen = 7;
inline constexpr int DeviceNet_Master = 8;
inline constexpr int DeviceNet_Slave = 9;
inline constexpr int EtherNetIP_Master = 10;
inline constexpr int EtherNetIP = 11;
inline constexpr int J1939 = 12;
inline constexpr int MQTT = 13;
inline constexpr int NMEA0183 = 14;
inline constexpr int NMEA2000 = 15;
inline constexpr int PROFINET = 16;
inline constexpr int SNMP_Manager = 17;
inline constexpr int SNMP_Agent = 18;
inline constexpr int EtherCAT = 19;
inline constexpr int IOLink_Master = 10000;          // the IO-Link master family
inline constexpr int IOLink_Master_Private = 11000;  // its private-label edition
inline constexpr int IO_Hub = 20000;
// Not an edition of the product tables: the IO-Link channel editor places
// IO-Link data as in the PROFINET converter but keeps the variables' places.
inline constexpr int PROFINET_Variables_Kept = 1016;
} // namespace Edition

// The editions of the family.
bool Is_Converter_Edition(int device_type);   // 0..19
bool Is_Master_Family(int device_type);       // 10000, 11000
bool Is_41X_Group(int device_type);           // 10000, 11000, 20000
bool Is_Known_Edition(int device_type);

extern const QStringList SW_Code_Table;        // 0..22: 20 = 10000, 21 = 11000, 22 = 20000
extern const QStringList SW_Desc_Table;        // 0..22: as SW_Code_Table
extern const QStringList SW_Update_Name_Table; // 0..21: 20 = 10000, 21 = 20000
extern const QStringList HW_Model_Table;       // 0..20: 0..18 editions, 19 = 10000, 20 = 11000

// Index of an edition in SW_Code_Table / SW_Desc_Table; -1 for an unknown edition.
int SW_Table_Index(int device_type);

// Per-edition lookups; an unknown edition gives the empty text.
QString SW_Code_Of(int device_type);
QString SW_Desc_Of(int device_type);
QString Version_About(int device_type);   // the about dialog's built-in version
QString Version_Query(int device_type);   // the version sent by the version query
// The one table of per-edition version texts.
QString Version_ParGen(int device_type);  // the "SW_VERSION = " comment of ParGen.xml
QString Version_Record(int device_type);  // the configuration version in the parameter record ("" for the 41X group)
QString Document_Code(int device_type);   // code of the edition's manual ("" for 11000)

// Model code of the edition ("" for 19, 20000 and unknown editions).
QString Get_HW_Model_Code();
QString Get_HW_Model_Code_Of(int device_type);

// PROFINET device identifier "0x...." of the edition ("" when none).
QString Get_PROFINET_DeviceID();
QString Get_PROFINET_DeviceID_Of(int device_type);

// PROFINET device identifier of an IO-Link master model (index 0..7).
QString Get_PROFINET_DeviceID_Master(int model_index);
