#pragma once
// Installs the real message boxes, file dialogs and web-address opener.
void Install_Gui_Platform();
