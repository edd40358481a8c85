/*
 * Holds the program-wide globals: the edition, folders, captions, the open configuration, options
 * and one path per configuration XML file. A static table pairs each of those file globals with
 * its file name, and callers fill the paths by writing through the pointers that
 * Configuration_Files hands out. Small helpers build the maker's base address, join paths, choose
 * the data folder and the message caption. None of the helpers keeps state between calls, so each
 * one reads the environment or the globals anew.
 */
#include "common/ucomon.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#ifndef BUILD_DEVICE_TYPE
// Used only when the build passes no BUILD_DEVICE_TYPE of its own.
#define BUILD_DEVICE_TYPE 16
#endif

int Device_Type = BUILD_DEVICE_TYPE;

QString Exe_Path;
QString Firmware_Path;
QString Projects_Path;
QString Language_Path;
QString IODD_Catalog_Path;
QString IOLink_StaDef_Path;
QString Image_Path;
QString FW_Download_Path;

QString Main_Title;
QString SW_Code_Caption;
QString SW_Desc_Caption;

QString Project_Name;
QString Project_Path;

QString ParGen_File;
QString IOLink_SetAccess_File;
QString IO_Configuration_File;
QString ModbusM_SetAccess_File;
QString ModbusTCPM_SetAccess_File;
QString BACnet_Slave_SetAccess_File;
QString BACnet_BDT_File;
QString CAN_Rec_Frames_File;
QString CAN_Send_Frames_File;
QString SDO_Server_CANopen_File;
QString SDO_Client_CANopen_File;
QString PDO_CANopen_File;
QString J1939_Rec_Frames_File;
QString J1939_Send_Frames_File;
QString NMEA_Rec_Frames_File;
QString NMEA_Send_Frames_File;
QString SNMP_Trap_File;
QString MQTT_Set_Topic_File;
QString NMEA_0183_Set_Access_File;
QString EtherCAT_Slave_File;
QString EtherCAT_Slave_Group_File;
QString OPC_UA_Client_File;
QString OPC_UA_Server_File;

namespace {

// Each entry holds the address of a global defined above, so the table is complete before any code
// runs. All 23 file globals appear once each. Callers get them in this order, not in declaration
// order, so IO_Configuration_File comes last.
const TConfiguration_File Files[] = {
        {&ParGen_File, "ParGen.xml"},
        {&IOLink_SetAccess_File, "IOLink_SetAccess.xml"},
        {&ModbusM_SetAccess_File, "ModbusM_SetAccess.xml"},
        {&ModbusTCPM_SetAccess_File, "ModbusTCPM_SetAccess.xml"},
        {&BACnet_Slave_SetAccess_File, "BACnet_Slave_SetAccess.xml"},
        {&CAN_Rec_Frames_File, "CAN_Rec_Frames.xml"},
        {&CAN_Send_Frames_File, "CAN_Send_Frames.xml"},
        {&SDO_Server_CANopen_File, "SDO_Server_CANopen.xml"},
        {&SDO_Client_CANopen_File, "SDO_Client_CANopen.xml"},
        {&PDO_CANopen_File, "PDO_CANopen.xml"},
        {&J1939_Rec_Frames_File, "J1939_Rec_Frames.xml"},
        {&J1939_Send_Frames_File, "J1939_Send_Frames.xml"},
        {&NMEA_Rec_Frames_File, "NMEA_Rec_Frames.xml"},
        {&NMEA_Send_Frames_File, "NMEA_Send_Frames.xml"},
        {&SNMP_Trap_File, "SNMP_Trap.xml"},
        {&MQTT_Set_Topic_File, "MQTT_Set_Topic.xml"},
        {&NMEA_0183_Set_Access_File, "NMEA_0183_Set_Access.xml"},
        {&EtherCAT_Slave_File, "EtherCAT_Slave.xml"},
        {&EtherCAT_Slave_Group_File, "EtherCAT_Slave_Group.xml"},
        {&BACnet_BDT_File, "BACnet_BDT.xml"},
        {&OPC_UA_Client_File, "OPC_UA_Client.xml"},
        {&OPC_UA_Server_File, "OPC_UA_Server.xml"},
        {&IO_Configuration_File, "IO_Configuration.xml"},
};

} // namespace

// The span covers the whole static array and stays valid for the program's lifetime.
std::span<const TConfiguration_File> Configuration_Files() { return Files; }

bool Enable_Internet = true;
bool Enable_Update = true;
bool Enable_Jump_Field_Tables = false;
bool Double_Click_Auto_Size = false;
QString Boot_IP_Address = QStringLiteral("192.168.2.205");
QString Language_Name;
bool Boot_Read_Back = true;

QStringList SNMP_Read_Descriptions;
QStringList SNMP_Write_Descriptions;

QString Maker_Web_Host = QStringLiteral("www.brivak.example");
QString Private_Label_Web_Host = QStringLiteral("www.kelmor.example");

QString Maker_Base_Url()
{
    // The variable is read on every call, so a change takes effect at once. An empty value counts
    // as unset.
    const QByteArray over = qgetenv("CONFIGURATOR_MAKER_HOST");
    const QString host = over.isEmpty() ? Maker_Web_Host : QString::fromUtf8(over);
    return QStringLiteral("https://") + host;
}

// Examples: ("", "x") gives "x", ("/d/", "x") gives "/d/x" and ("/d", "x") gives "/d/x". The
// second piece is appended as it stands, so its own trailing separator stays.
QString Path_Join(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    if (a.endsWith(QLatin1Char('/')))
        return a + b;
    return a + QLatin1Char('/') + b;
}

QString Program_Data_Folder()
{
    // An unset variable yields an empty string here, which takes the same path as an empty
    // setting.
    const QString home = qEnvironmentVariable("CONFIGURATOR_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString Program_Folder() { return QCoreApplication::applicationDirPath(); }

QString Program_Caption()
{
    // Trimming first means a title of blanks only also falls back to the fixed caption.
    const QString caption = Main_Title.trimmed();
    return caption.isEmpty() ? QStringLiteral("Configurator") : caption;
}
