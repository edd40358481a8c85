#include "app/forms/TFMaravelloFirmWare.h"
#include "app/forms/forms_registry.h"
#include "common/atomic_file.h"
#include "common/forms/gui_platform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // A file-size limit makes a save fail with its reason, not end the program.
    Ignore_File_Size_Signal();
    QApplication app(argc, argv);
    // The name of the user's data folder (~/.local/share/configurator).
    QCoreApplication::setApplicationName(QStringLiteral("configurator"));
    Install_Gui_Platform();
    // The start-up puts the program's folders into its data folder
    // (CONFIGURATOR_HOME, else the user's data location).
    FMaravelloFirmWare = new TFMaravelloFirmWare();
    Create_All_Forms();
    FMaravelloFirmWare->show();
    const int rc = app.exec();
    delete FMaravelloFirmWare;
    return rc;
}
