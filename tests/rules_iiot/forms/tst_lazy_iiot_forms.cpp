// The OPC UA scan limits dialog, created at start, builds its widgets at its
// first showing (or Ensure_Built). Its texts are those noted when Set_Lang
// last ran (at creation, as the program never calls it on a language
// change), whenever the widgets are built.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "rules_iiot/forms/TFOPC_UA_Scan_Server_Min_Max_Vars.h"

class TestLazyIIoTForms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Load_Default_Texts();
        SW_Code_Caption = QStringLiteral("QB41X4");
    }
    void cleanup() { Load_Default_Texts(); }

    void limits_dialog_built_at_first_showing()
    {
        // Fresh: the title and the size, no widget.
        TFOPC_UA_Scan_Server_Min_Max_Vars fresh;
        QCOMPARE(fresh.findChildren<QWidget *>(), QList<QWidget *>());
        QVERIFY(!fresh.EMinVars);
        QCOMPARE(fresh.windowTitle(), LT(4600));
        QCOMPARE(fresh.size(), QSize(465, 216));

        // A language loaded later, without Set_Lang: the texts of creation
        // (and its caption) are the ones built.
        Apply_Language_Text(QStringLiteral("STR4600=MinMax B\nSTR4601=Desc B\nSTR4606=Min B\n"));
        SW_Code_Caption = QStringLiteral("later");
        fresh.show();
        QCOMPARE(fresh.windowTitle(), Default_Text(4600));
        QCOMPARE(fresh.L_SW_Desc->text(), Default_Text(4601));
        QCOMPARE(fresh.LMinVars->text(), Default_Text(4606));
        QCOMPARE(fresh.L_SW_Code->text(), QStringLiteral("QB41X4"));
        QCOMPARE(fresh.EMinVars->text(), QStringLiteral("3"));
        QCOMPARE(fresh.EMaxVars->text(), QStringLiteral("6"));
        const int widgets = fresh.findChildren<QWidget *>().size();
        fresh.Ensure_Built(); // once only
        QCOMPARE(fresh.findChildren<QWidget *>().size(), widgets);
        fresh.reject();
        SW_Code_Caption = QStringLiteral("QB41X4");

        // Set_Lang before the first showing: the new texts once shown.
        Load_Default_Texts();
        TFOPC_UA_Scan_Server_Min_Max_Vars noted;
        Apply_Language_Text(QStringLiteral("STR4600=MinMax C\nSTR4601=Desc C\nSTR4602=OK C\nSTR4608=Max C\n"));
        noted.Set_Lang();
        QCOMPARE(noted.windowTitle(), QStringLiteral("MinMax C"));
        QCOMPARE(noted.findChildren<QWidget *>(), QList<QWidget *>());
        noted.show();
        QCOMPARE(noted.findChildren<QWidget *>().size(), widgets);
        QCOMPARE(noted.L_SW_Desc->text(), QStringLiteral("Desc C"));
        QCOMPARE(noted.Btn_OK->text(), QStringLiteral("OK C"));
        QCOMPARE(noted.LMaxVars->text(), QStringLiteral("Max C"));
        // And after building, Set_Lang reaches the widgets.
        Apply_Language_Text(QStringLiteral("STR4601=Desc D\n"));
        noted.Set_Lang();
        QCOMPARE(noted.L_SW_Desc->text(), QStringLiteral("Desc D"));
        noted.reject();
    }

    // CheckNumVars on a dialog never shown builds it and checks its start values.
    void check_builds_the_widgets()
    {
        TFOPC_UA_Scan_Server_Min_Max_Vars d;
        QVERIFY(d.CheckNumVars());
        QVERIFY(d.EMinVars);
    }
};

QTEST_MAIN(TestLazyIIoTForms)
#include "tst_lazy_iiot_forms.moc"
