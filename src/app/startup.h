#pragma once
// The start-up of the program and its helpers: the program folders, the
// captions of the edition and the product web page.
#include <QString>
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
// program's own folder); the remembered values from the settings file; the
// update check; the captions of the edition; the language; the last
// configuration when its folder still exists; the texts; the file paths; the
// shared lists; the hub editions' wizard from the configuration.
void Run_Startup(TStartup_Window &window);

// Sets Exe_Path (when `exe_path` is not empty) and every program folder
// global from it, creating each missing folder. A folder that cannot be
// created is not reported.
void Init_Program_Folders(const QString &exe_path);

// Sets Main_Title, SW_Code_Caption and SW_Desc_Caption for Device_Type
// (all empty for an unknown edition).
void Set_Edition_Captions();

// Caption of the web label of the main window (the maker's web address, or
// the private-label firm's for edition 11000).
QString Brivak_Caption();

// The product page the web label opens; empty (nothing to open) for
// edition 20000 and unknown editions.
QUrl Product_Page_Url();
