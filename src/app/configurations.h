#pragma once
// Configurations: folders inside PROJECTS, one per configuration, and the
// paths of their files.
#include <QString>
#include <QStringList>

// Sets the 23 configuration file path globals from Project_Path. With no
// configuration open (Project_Path empty) every path is empty, so nothing
// can be read from or written to another folder by mistake.
void Set_Files();

// Checks a typed name for a new configuration: 0 when it may be created,
// else the text id of the refusal (107 empty, 105 not one bare folder name,
// blanks only, or a blank at its start or end, 106 a folder of that name
// exists, compared without regard to case).
int Check_New_Project_Name(const QString &name);

// Text id of a configuration folder that cannot be created for a reason of
// the file system (no right to write, disk full, ...) rather than its name.
constexpr int Txt_Project_Folder_Not_Created = 112;

// Creates the configuration folder and its bin subfolder and opens it
// (Project_Name, Project_Path, Set_Files). Returns 0, or the text id of the
// refusal; on a refusal nothing is created and nothing changes. When the
// file system refuses the folder, the result is 105 for a name it cannot
// hold and Txt_Project_Folder_Not_Created otherwise, with its reason in
// `reason`. A PROJECTS folder without the owner's write permission is
// refused as the file system refuses it to a user who is not its owner.
int Create_Project(const QString &name, QString *reason = nullptr);

// Names of the configuration folders inside Projects_Path, in listing order
// (files are not listed).
QStringList Load_Existing_Configuration();

// Index in `list` of the first entry equal to `name` compared in upper case, or -1.
int Search_Open_Conf(const QStringList &list, const QString &name);

// Opens the configuration `name` (as chosen in the open dialog): an empty
// name, or one that is not a bare folder name, leaves no configuration open.
// Sets Project_Name, Project_Path and the file paths.
void Open_Configuration(const QString &name);

// The remembered configuration of the settings file: opened when Project_Name
// is a bare name whose folder exists, else Project_Path stays empty (the name
// is kept so that it is stored again).
void Reopen_Last_Configuration();

// The name of the open configuration as a folder name below Projects_Path
// ("" when none is open).
QString Open_Configuration_Folder_Name();
