#pragma once
// Globals shared by every part of the configurator: the build's edition,
// the program's folders, the open configuration and its file paths, the
// options kept in the settings file.
#include <QString>
#include <QStringList>

#include <span>

// Edition of the converter this build serves (0..19, 10000, 11000, 20000).
// Fixed by the build; tests may change it at run time.
extern int Device_Type;

// The program's data folder and the folders in it (set by the start-up).
// Exe_Path is the data folder: the setting CONFIGURATOR_HOME when set, else
// the user's data location (Program_Data_Folder); tests set it directly.
extern QString Exe_Path;            // without trailing separator
extern QString Firmware_Path;       // Exe_Path/MASTER
extern QString Projects_Path;       // Exe_Path/PROJECTS
extern QString Language_Path;       // Exe_Path/LANGUAGE
extern QString IODD_Catalog_Path;   // Exe_Path/IODD_Catalog
extern QString IOLink_StaDef_Path;  // Exe_Path/IOLink_StaDef/  (trailing separator)
extern QString Image_Path;          // Exe_Path/Image/          (trailing separator)
extern QString FW_Download_Path;    // Firmware_Path/Firmware/Hub/

// Captions of the edition.
extern QString Main_Title;
extern QString SW_Code_Caption;
extern QString SW_Desc_Caption;

// The open configuration; an empty Project_Path means none is open.
extern QString Project_Name;
extern QString Project_Path;

// Configuration file paths (set by Set_Files).
extern QString ParGen_File;
extern QString IOLink_SetAccess_File;
extern QString IO_Configuration_File;
extern QString ModbusM_SetAccess_File;
extern QString ModbusTCPM_SetAccess_File;
extern QString BACnet_Slave_SetAccess_File;
extern QString BACnet_BDT_File;
extern QString CAN_Rec_Frames_File;
extern QString CAN_Send_Frames_File;
extern QString SDO_Server_CANopen_File;
extern QString SDO_Client_CANopen_File;
extern QString PDO_CANopen_File;
extern QString J1939_Rec_Frames_File;
extern QString J1939_Send_Frames_File;
extern QString NMEA_Rec_Frames_File;
extern QString NMEA_Send_Frames_File;
extern QString SNMP_Trap_File;
extern QString MQTT_Set_Topic_File;
extern QString NMEA_0183_Set_Access_File;
extern QString EtherCAT_Slave_File;
extern QString EtherCAT_Slave_Group_File;
extern QString OPC_UA_Client_File;
extern QString OPC_UA_Server_File;

// The configuration's XML files: each global above with its file name in the
// configuration folder ("ParGen.xml", ...), the list Set_Files fills them from.
struct TConfiguration_File {
    QString *path;
    const char *name;
};
std::span<const TConfiguration_File> Configuration_Files();

// Options and remembered values (settings file).
extern bool Enable_Internet;
extern bool Enable_Update;
extern bool Enable_Jump_Field_Tables;
extern bool Double_Click_Auto_Size;
extern QString Boot_IP_Address;
extern QString Language_Name;
extern bool Boot_Read_Back;

// Shared lists created by the start-up.
extern QStringList SNMP_Read_Descriptions;
extern QStringList SNMP_Write_Descriptions;

// The maker's web server (HTTPS): product pages, version query, downloads.
// A setting of the program: the environment variable CONFIGURATOR_MAKER_HOST
// overrides the built-in host (tests point it at a local server).
extern QString Maker_Web_Host;
// Web host of the private-label firm (edition 11000).
extern QString Private_Label_Web_Host;
// Base address "https://<host>" of the maker's server (with the override applied).
QString Maker_Base_Url();

// The data folder the start-up uses: the environment variable
// CONFIGURATOR_HOME when set and not empty, else the user's application data
// location of the desktop's conventions (~/.local/share/configurator).
QString Program_Data_Folder();

// The folder of the program file itself: the program files that come with
// it (the external updaters by default) lie there, never the user's data.
QString Program_Folder();

// Caption of the program's message boxes and of dialogs without a caption
// of their own: the main window's caption (Main_Title) without blanks at its
// ends, or "Configurator" when the edition has none.
QString Program_Caption();

// Joins path pieces with the native separator ("/"), keeping a trailing
// separator when the last piece has one.
QString Path_Join(const QString &a, const QString &b);
