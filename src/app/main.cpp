#include "app/forms/TFMaravelloFirmWare.h"
#include "app/forms/forms_registry.h"
#include "common/forms/gui_platform.h"
#include "common/ucomon.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Install_Gui_Platform();
    // The program's folders live beside the program file.
    Exe_Path = QCoreApplication::applicationDirPath();
    FMaravelloFirmWare = new TFMaravelloFirmWare();
    Create_All_Forms();
    FMaravelloFirmWare->show();
    const int rc = app.exec();
    delete FMaravelloFirmWare;
    return rc;
}
