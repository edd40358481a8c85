#pragma once
// Language list of the options dialog: the language files found in the
// LANGUAGE folder, their pages of six, and their flag pictures.
#include <QString>
#include <QStringList>

constexpr int Lang_Slots_Per_Page = 6;

// Names (with the ".lng" extension) of the language files in `dir`, sorted
// without regard to case. Folders, read-only files and anything that is not
// a plain file are left out.
QStringList List_Language_Files(const QString &dir);

// Number of pages of six for `count` languages; no language still makes one
// (empty) page.
int Lang_Page_Count(int count);

// Flag picture of a language in `dir`: "<name>.bmp", else "DefaultFlag.bmp",
// else "" when neither exists.
QString Flag_Picture_Path(const QString &dir, const QString &language);

// The update timer runs exactly when both options allow it.
bool Update_Timer_Allowed(bool enable_internet, bool enable_update);
