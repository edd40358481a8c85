// A language change re-applies the texts of the main window and of the
// dialogs that follow it; the live view forms keep the start-up language.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include "app/forms/TFMaravelloFirmWare.h"
#include "app/forms/TFNew_Project.h"
#include "app/forms/TFOpenConf.h"
#include "app/forms/forms_registry.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "update/forms/TFBoot.h"
#include "update/forms/TFBootSearchDevices.h"
#include "livedata/forms/TFDataLiveView.h"
#include "livedata/forms/TFIOLinkPDSetValue.h"
#include "livedata/forms/TFLiveView.h"
#include "livedata/forms/TFLiveViewConnectionOptions.h"
#include "rules_can/forms/TFTransmitNMEA.h"
#include "rules_fieldbus/forms/TFSetAccess.h"
#include "rules_iiot/forms/TFOPC_UA_Scan_Server.h"
#include "rules_iiot/forms/TFOPC_UA_Scan_Server_Min_Max_Vars.h"
#include "support/test_env.h"
#include "support/test_files.h"

class TestLanguageChange : public QObject {
    Q_OBJECT
private slots:
    void change_language()
    {
        TempProgramDir dir;
        QVERIFY(Write_Test_File(Language_Path + "/A.lng", "STR0 = BeginA\nSTR15 = NewA\nSTR100 = TitleA\n"));
        QVERIFY(Write_Test_File(Language_Path + "/B.lng",
                                "\xEF\xBB\xBFSTR0 = Anfang\nSTR12 = Info B\nSTR100 = Neue\nSTR200 = Offnen\n"
                                "STR1400 = Boot B\nSTR1406 = IP B\nSTR5402 = Select B\n"
                                "STR1600 = Modbus B\nSTR3100 = NMEA B\nSTR4500 = Scan B\n"
                                "STR4600 = MinMax B\nSTR5000 = Live B\nSTR5200 = Conn B\nSTR5300 = Value B\n"));
        QFile settings(Exe_Path + "/Tessaro.xml");
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("<Conf_Settings><lastlang><language>A</language></lastlang></Conf_Settings>");
        settings.close();

        FMaravelloFirmWare = new TFMaravelloFirmWare();
        Create_All_Forms();
        TFMaravelloFirmWare &w = *FMaravelloFirmWare;
        QLabel *begin = w.findChild<QLabel *>("L_Begin");
        QCOMPARE(begin->text(), QStringLiteral("BeginA"));
        QCOMPARE(FNew_Project->windowTitle(), QStringLiteral("TitleA"));
        QCOMPARE(w.Button("Btn_New")->text(), QStringLiteral("NewA"));

        Language_Name = "B";
        Load_Language();
        w.Change_Language();
        QCOMPARE(begin->text(), QStringLiteral("Anfang"));
        QCOMPARE(w.Btn_Info->toolTip(), QStringLiteral("Info B"));
        QCOMPARE(w.Button("Btn_New")->text(), Default_Text(15)); // not A's text
        QCOMPARE(FNew_Project->windowTitle(), QStringLiteral("Neue"));
        QCOMPARE(FOpenConf->windowTitle(), QStringLiteral("Offnen"));
        QCOMPARE(FBoot->windowTitle(), QStringLiteral("Boot B"));
        QCOMPARE(FSetAccess->windowTitle(), QStringLiteral("Modbus B"));
        QCOMPARE(FTransmitNMEA->windowTitle(), QStringLiteral("NMEA B"));
        QCOMPARE(FOPC_UA_Scan_Server->windowTitle(), QStringLiteral("Scan B"));
        // Applied only when created: the start-up language stays.
        QCOMPARE(FOPC_UA_Scan_Server_Min_Max_Vars->windowTitle(), Default_Text(4600)); // not "MinMax B"
        QCOMPARE(FDataLiveView->windowTitle(), Default_Text(5000)); // not "Live B"
        QCOMPARE(FLiveView->windowTitle(), Default_Text(5000));
        QCOMPARE(FIOLinkPDSetValue->windowTitle(), Default_Text(5300)); // not "Value B"
        QCOMPARE(FLiveViewConnectionOptions->windowTitle(), Default_Text(5200)); // not "Conn B"
        // Fields the main window hands over (built at the first showing).
        FLiveViewConnectionOptions->Ensure_Built();
        QCOMPARE(FLiveViewConnectionOptions->findChildren<QLineEdit *>().size(), 4);
        QVERIFY(FLiveViewConnectionOptions->findChild<QLineEdit *>("E_IP4"));
        QCOMPARE(FBoot->Form_Type, 0);

        // The update dialogs build their widgets at their first showing: the
        // update dialog's widgets take the texts of a change made before it,
        // and follow one made after it; the search dialog keeps the texts of
        // its creation.
        QVERIFY(!FBoot->Is_Built() && !FBootSearchDevices->Is_Built());
        FBoot->Ensure_Built();
        FBootSearchDevices->Ensure_Built();
        QCOMPARE(FBoot->findChild<QLabel *>("L_IP_Address")->text(), QStringLiteral("IP B"));
        QCOMPARE(FBootSearchDevices->findChild<QPushButton *>("Btn_OK")->text(), Default_Text(5402));
        Language_Name = "A";
        Load_Language();
        w.Change_Language();
        QCOMPARE(FBoot->findChild<QLabel *>("L_IP_Address")->text(), Default_Text(1406));
        QCOMPARE(FBootSearchDevices->findChild<QPushButton *>("Btn_OK")->text(), Default_Text(5402));
    }
};

QTEST_MAIN(TestLanguageChange)
#include "tst_language_change.moc"
