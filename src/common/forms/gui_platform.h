#pragma once
#include <QIcon>

// Installs the real message boxes (captioned with Program_Caption), file
// dialogs and web-address opener, and the program's window icon.
void Install_Gui_Platform();

// The program's window icon.
QIcon Program_Icon();
