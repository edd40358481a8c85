#pragma once
#include <QIcon>
#include <QImage>

// Installs the program's style (program_style.h), the real message boxes
// (captioned with Program_Caption), file dialogs and web-address opener, and
// the program's window icon.
void Install_Gui_Platform();

// The program's window icon.
QIcon Program_Icon();

// A PNG picture of the program's resources, read as the PNG it is: no image
// plugin is loaded to guess its format (which costs the start-up a few
// libraries). A null image when it cannot be read.
QImage Read_Png_Picture(const QString &path);
