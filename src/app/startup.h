#pragma once
// The start-up of the program and its helpers: the program folders, the
// captions of the edition and the product web page.
#include <QString>
#include <QStringList>
#include <QUrl>

// What the start-up asks of the main window, which implements it.
class TStartup_Window {
public:
    virtual ~TStartup_Window() = default;
    // Lays out the step wizard of Device_Type for the given protocols.
    virtual void Show_Wizard(int protocol, int iiot) = 0;
    // Starts (or stops) the background software update check.
    virtual void Start_Update_Check() = 0;
    // Shows the window title and the edition's captions (after
    // Set_Edition_Captions), and lays the wizard out again around them.
    virtual void Show_Captions() = 0;
    // Applies the language texts to the window.
    virtual void Apply_Texts() = 0;
    // Recomputes the wizard of the hub editions from the open configuration.
    virtual void Update_Protocol_Buttons() = 0;
};

// The start-up, in order: the language text list starts empty; the wizard of
// the edition; the program folders (Exe_Path when already set, else the
// data folder of Program_Data_Folder) with the IO-Link standard definitions;
// the remembered values from the settings file; the
// update check; the captions of the edition; the language; the last
// configuration when its folder still exists; the texts; the file paths; the
// shared lists; the hub editions' wizard from the configuration.
void Run_Startup(TStartup_Window &window);

// Sets Exe_Path (when `exe_path` is not empty) and every program folder
// global from it, creating the data folder itself and each missing folder,
// then puts the IO-Link standard definitions into IOLink_StaDef_Path. A
// folder or file that cannot be created is not reported.
void Init_Program_Folders(const QString &exe_path);

// File names of the IO-Link standard definitions that come with the program
// (the IODD reader looks for them in IOLink_StaDef_Path).
extern const QStringList IOLink_Standard_Definition_Files;

// Writes each standard-definitions file that `folder` lacks from the copy
// that comes with the program. Anything already there under such a name (a
// file the user placed, a link, a folder) is left as it is. Returns the
// names written.
QStringList Install_Standard_Definitions(const QString &folder);

// Sets Main_Title, SW_Code_Caption and SW_Desc_Caption for Device_Type
// (all empty for an unknown edition).
void Set_Edition_Captions();

// Caption of the web label of the main window (the maker's web address, or
// the private-label firm's for edition 11000).
QString Brivak_Caption();

// The product page the web label opens; empty (nothing to open) for
// edition 20000 and unknown editions.
QUrl Product_Page_Url();
