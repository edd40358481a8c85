#pragma once
// The settings file Tessaro.xml beside the program: last configuration,
// last device address, language and the four options.
#include <QString>

// Path of the settings file (Exe_Path/Tessaro.xml).
QString Settings_File();

// Reads the settings file into Project_Name, Boot_IP_Address, Language_Name
// and the four options. A missing, empty or damaged file gives the defaults;
// Project_Path is emptied when the file is missing.
void Read_Setting();
void Read_Setting_File(const QString &path);

// Writes the seven values to the settings file. False with the reason in
// `error` when it cannot be written.
bool Save_Setting(QString *error = nullptr);
bool Save_Setting_File(const QString &path, QString *error = nullptr);

// The settings as the bytes Save_Setting writes (no declaration, no comment).
QByteArray Setting_Document();
