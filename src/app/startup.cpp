/*
 * Runs the program's start-up in a fixed order through TStartup_Window, which the main window
 * implements, and sets the shared globals that later code reads. Init_Program_Folders derives
 * every folder global from Exe_Path and then fills the standard-definitions folder from the
 * program's resources through Install_Standard_Definitions. Set_Edition_Captions, Brivak_Caption
 * and Product_Page_Url all read the global Device_Type, so their results follow whatever edition
 * it holds when they are called.
 */
#include "app/startup.h"
#include "app/configurations.h"
#include "app/settings.h"
#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>

// The order carries dependencies: captions are computed before Show_Captions displays them, the
// language is loaded before Apply_Texts uses its texts, and the last configuration is reopened
// before Update_Protocol_Buttons reads it.
void Run_Startup(TStartup_Window &window)
{
    // 1. The language text list starts empty.
    Lang_Texts.clear();
    Lang_Count = 0;
    // 3. The wizard of the edition.
    window.Show_Wizard(1, 0);
    // 4. The program's folders in its data folder (a folder already set by
    // the caller wins).
    Init_Program_Folders(Exe_Path.isEmpty() ? Program_Data_Folder() : Exe_Path);
    // 5., 6. Remembered values.
    Project_Name.clear();
    Boot_Read_Back = true;
    Read_Setting();
    // 7. Update check.
    window.Start_Update_Check();
    // 8. Captions of the edition.
    Set_Edition_Captions();
    window.Show_Captions();
    // 9. Language; 10. the last configuration; 11. texts; 12. file paths.
    Load_Language();
    Reopen_Last_Configuration();
    window.Apply_Texts();
    Set_Files();
    // 13. Shared lists.
    SNMP_Read_Descriptions.clear();
    SNMP_Write_Descriptions.clear();
    // 14. The hub editions follow the configuration.
    window.Update_Protocol_Buttons();
}

// Exe_Path is created with all its parents by mkpath, but each subfolder is made with a
// single-level mkdir, so the subfolders can only appear once Exe_Path exists. An empty argument
// keeps the current Exe_Path.
void Init_Program_Folders(const QString &exe_path)
{
    if (!exe_path.isEmpty())
        Exe_Path = exe_path;
    QDir d;
    if (!Exe_Path.isEmpty())
        d.mkpath(Exe_Path);
    // The global is set even when mkdir fails, so later code can get a path whose folder does not
    // exist.
    const auto one_level = [&d](QString &global, const QString &value) {
        global = value;
        if (!QDir(value).exists())
            d.mkdir(value);
    };
    one_level(Firmware_Path, Path_Join(Exe_Path, QStringLiteral("MASTER")));
    one_level(Projects_Path, Path_Join(Exe_Path, QStringLiteral("PROJECTS")));
    one_level(Language_Path, Path_Join(Exe_Path, QStringLiteral("LANGUAGE")));
    one_level(IODD_Catalog_Path, Path_Join(Exe_Path, QStringLiteral("IODD_Catalog")));
    one_level(IOLink_StaDef_Path, Path_Join(Exe_Path, QStringLiteral("IOLink_StaDef/")));
    one_level(Image_Path, Path_Join(Exe_Path, QStringLiteral("Image/")));
    // Lies two levels below Firmware_Path, so mkpath is used here rather than mkdir.
    FW_Download_Path = Path_Join(Firmware_Path, QStringLiteral("Firmware/Hub/"));
    d.mkpath(FW_Download_Path);
    // Runs only after IOLink_StaDef_Path has been set and created; if that folder is missing, the
    // call writes nothing.
    Install_Standard_Definitions(IOLink_StaDef_Path);
}

const QStringList IOLink_Standard_Definition_Files = {
        QStringLiteral("IODD-StandardDefinitions1.1.xml"),
        QStringLiteral("IODD-StandardDefinitions1.0.1.xml"),
};

// Example: with IODD-StandardDefinitions1.1.xml already in the folder, only the 1.0.1 file is
// copied, and the result holds just that name.
QStringList Install_Standard_Definitions(const QString &folder)
{
    QStringList written;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return written;
    for (const QString &name : IOLink_Standard_Definition_Files) {
        const QString target = Path_Join(folder, name);
        const QFileInfo fi(target);
        // isSymLink also catches a dangling link, for which exists() is false, so no link is ever
        // written through or replaced.
        if (fi.exists() || fi.isSymLink())
            continue;
        QFile source(QStringLiteral(":/iolink_stadef/") + name);
        // A resource that cannot be opened is skipped without notice, as is a failed save; neither
        // name appears in the returned list.
        if (!source.open(QIODevice::ReadOnly))
            continue;
        if (Save_File_Atomic(target, source.readAll()))
            written << name;
    }
    return written;
}

namespace {

// Indexed directly by Device_Type for converter editions, so its order must match the edition
// numbers.
const char *const kProtocolText[20] = {
    "Modbus Master",  "Modbus Slave",    "Modbus TCP Master",  "Modbus TCP Slave",
    "BACnet Master",  "BACnet Slave",    "CAN",                "CANopen",
    "DeviceNet Master", "DeviceNet Slave", "EtherNet/IP Master", "EtherNet/IP",
    "J1939",          "MQTT",            "NMEA0183",           "NMEA2000",
    "PROFINET",       "SNMP Manager",    "SNMP Agent",         "EtherCAT Slave"};

} // namespace

void Set_Edition_Captions()
{
    // Cleared first so that an edition without a table index leaves all three captions empty.
    Main_Title.clear();
    SW_Code_Caption.clear();
    SW_Desc_Caption.clear();
    const int i = SW_Table_Index(Device_Type);
    if (i < 0)
        return;
    SW_Code_Caption = SW_Code_Table.value(i);
    SW_Desc_Caption = SW_Desc_Table.value(i);
    const QString prefix = Maker_Web_Host + QStringLiteral(" - Configurator ");
    // Example: a converter edition gets the prefix, its code caption, " - IO-Link / ", its
    // protocol name and a trailing space.
    if (Is_Converter_Edition(Device_Type))
        Main_Title = prefix + SW_Code_Caption + QStringLiteral(" - IO-Link / ")
                     + QLatin1String(kProtocolText[Device_Type]) + QLatin1Char(' ');
    else if (Device_Type == Edition::IOLink_Master)
        Main_Title = prefix + QStringLiteral("QS41X - IO-Link ");
    else if (Device_Type == Edition::IO_Hub)
        Main_Title = prefix + QStringLiteral("QS41-HUB - I/O ");
    else if (Device_Type == Edition::IOLink_Master_Private)
        Main_Title = QStringLiteral("Kelmor - Configurator P-NOVA - IO-Link ");
}

QString Brivak_Caption()
{
    return Device_Type == Edition::IOLink_Master_Private ? Private_Label_Web_Host : Maker_Web_Host;
}

// The private label links to its host's root. Converter editions and IOLink_Master link to the
// maker's home page with frompg set to the edition's software code. Any other edition gets an
// empty QUrl.
QUrl Product_Page_Url()
{
    if (Device_Type == Edition::IOLink_Master_Private)
        return QUrl(QStringLiteral("https://") + Private_Label_Web_Host + QLatin1Char('/'));
    if (!Is_Converter_Edition(Device_Type) && Device_Type != Edition::IOLink_Master)
        return QUrl();
    QUrl url(Maker_Base_Url() + QStringLiteral("/HOME/default.asp"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("frompg"), SW_Code_Of(Device_Type));
    url.setQuery(q);
    return url;
}
