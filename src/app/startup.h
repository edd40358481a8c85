#pragma once
// Start-up helpers of the program: the folders beside the program, the
// captions of the edition and the product web page.
#include <QString>
#include <QUrl>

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
