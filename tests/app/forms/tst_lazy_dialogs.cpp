// Dialogs created at start keep start-up light: until their first showing (or
// Ensure_Built) they hold no child widget, only their title and size; their
// texts follow a language change before and after the widgets are built, and
// the routines callers use on a form never shown build what they need.
#include <QDate>
#include <QLabel>
#include <QTest>

#include <memory>

#include "app/forms/TFAbout.h"
#include "app/forms/TFNew_Project.h"
#include "app/forms/TFOpenConf.h"
#include "app/forms/TFSoftOptions.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "params/forms/TFParGen.h"
#include "rules_fieldbus/forms/TFBACnet_Eng_Unit.h"
#include "rules_fieldbus/forms/TFProfinetFileName.h"
#include "rules_iiot/forms/TFOPC_UA_Add_Server.h"
#include "rules_iiot/forms/TFOPC_UA_Scan_Server.h"
#include "rules_iiot/forms/TFTopicTemplate.h"
#include "support/lazy_form.h"
#include "support/test_env.h"

class TestLazyDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Load_Default_Texts();
        SW_Code_Caption = QStringLiteral("QB41226");
    }
    void init()
    {
        dir_ = Start_Dialog_Test();
    }
    void cleanup()
    {
        Load_Default_Texts();
        dir_.reset();
    }

    void built_at_first_showing_data()
    {
        QTest::addColumn<TLazy_Form>("form");
        QTest::addColumn<int>("title"); // text id of the window title
        QTest::addColumn<int>("desc");  // text id of L_SW_Desc
        QTest::addColumn<QSize>("size");
        QTest::newRow("FNew_Project") << Lazy<TFNew_Project>() << 100 << 101 << QSize(331, 162);
        QTest::newRow("FTopicTemplate") << Lazy<TFTopicTemplate>() << 3400 << 3402 << QSize(635, 396);
        QTest::newRow("FOPC_UA_Scan_Server") << Lazy<TFOPC_UA_Scan_Server>() << 4500 << 4501 << QSize(1035, 337);
        QTest::newRow("FOPC_UA_Add_Server") << Lazy<TFOPC_UA_Add_Server>() << 4400 << 4401 << QSize(407, 308);
        QTest::newRow("FOpenConf") << Lazy<TFOpenConf>() << 200 << 201 << QSize(377, 351);
        QTest::newRow("FSoftOptions") << Lazy<TFSoftOptions>() << 300 << 301 << QSize(509, 373);
        QTest::newRow("FProfinetFileName") << Lazy<TFProfinetFileName>() << 1800 << 1801 << QSize(540, 205);
        QTest::newRow("FBACnet_Eng_Unit") << Lazy<TFBACnet_Eng_Unit>() << 2200 << 2201 << QSize(548, 306);
        QTest::newRow("FParGen") << Lazy<TFParGen>() << 400 << 401 << QSize(460, 700);
    }
    void built_at_first_showing()
    {
        QFETCH(TLazy_Form, form);
        QFETCH(int, title);
        QFETCH(int, desc);
        QFETCH(QSize, size);

        // Fresh: the title and the size, no widget.
        std::unique_ptr<TBaseForm> fresh(form.make());
        QCOMPARE(fresh->findChildren<QWidget *>(), QList<QWidget *>());
        QCOMPARE(fresh->windowTitle(), LT(title));
        QCOMPARE(fresh->size(), size);

        // A language change before building: the title at once, the rest noted.
        Apply_Language_Text(QStringLiteral("STR%1=Title B\nSTR%2=Desc B\n").arg(title).arg(desc));
        fresh->Set_Lang();
        QCOMPARE(fresh->windowTitle(), QStringLiteral("Title B"));
        QCOMPARE(fresh->findChildren<QWidget *>(), QList<QWidget *>());

        // Built: the widgets with the current texts, the size kept.
        form.build(fresh.get());
        QVERIFY(!fresh->findChildren<QWidget *>().isEmpty());
        QCOMPARE(Label_Text(fresh.get(), "L_SW_Desc"), QStringLiteral("Desc B"));
        QCOMPARE(Label_Text(fresh.get(), "L_SW_Code"), SW_Code_Caption);
        QCOMPARE(fresh->windowTitle(), QStringLiteral("Title B"));
        QCOMPARE(fresh->size(), size);
        const int widgets = fresh->findChildren<QWidget *>().size();
        form.build(fresh.get()); // once only
        QCOMPARE(fresh->findChildren<QWidget *>().size(), widgets);

        // A language change after building reaches the widgets.
        Apply_Language_Text(QStringLiteral("STR%1=Desc C\n").arg(desc));
        fresh->Set_Lang();
        QCOMPARE(Label_Text(fresh.get(), "L_SW_Desc"), QStringLiteral("Desc C"));

        // A first showing builds the widgets too; a language change made
        // before it shows.
        Load_Default_Texts();
        std::unique_ptr<TBaseForm> shown(form.make());
        Apply_Language_Text(QStringLiteral("STR%1=Title D\nSTR%2=Desc D\n").arg(title).arg(desc));
        shown->Set_Lang();
        QCOMPARE(shown->findChildren<QWidget *>(), QList<QWidget *>());
        shown->show();
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->findChildren<QWidget *>().size(), widgets);
        QCOMPARE(Label_Text(shown.get(), "L_SW_Desc"), QStringLiteral("Desc D"));
        QCOMPARE(shown->windowTitle(), QStringLiteral("Title D"));
        QCOMPARE(shown->size(), size);
        shown->reject();
    }

    // The about dialog has no language texts: fresh it holds no widget, and
    // a showing builds them and fills them in for the edition.
    void about_built_at_first_showing()
    {
        TFAbout fresh;
        QCOMPARE(fresh.findChildren<QWidget *>(), QList<QWidget *>());
        QCOMPARE(fresh.windowTitle(), QStringLiteral("About..."));
        QCOMPARE(fresh.size(), QSize(425, 148));
        QVERIFY(!fresh.Image2 && !fresh.Label4 && !fresh.LbButton1);
        fresh.Set_Lang();
        QCOMPARE(fresh.findChildren<QWidget *>(), QList<QWidget *>());

        fresh.show();
        QVERIFY(fresh.Image2 && fresh.Label4 && fresh.LbButton1);
        QVERIFY(!fresh.Image2->pixmap().isNull());
        QCOMPARE(fresh.Label4->text(), Maker_Web_Host);
        QCOMPARE(fresh.size(), QSize(425, 148));
        const int widgets = fresh.findChildren<QWidget *>().size();
        fresh.hide();
        fresh.show(); // built once only
        QCOMPARE(fresh.findChildren<QWidget *>().size(), widgets);
        fresh.reject();
    }

    // The routines callers use on a form never shown build what they need.
    void routines_build_the_widgets()
    {
        // The file name's fixed parts are taken at creation.
        TFProfinetFileName name(nullptr, QDate(2025, 9, 15));
        Device_Type = 10000;
        name.Btn_OKClick();
        QCOMPARE(name.Name_File_XML, QStringLiteral("GSDML-V2.31-Brivak-QB41226-20250915.xml"));

        // The parameters form answers before it is shown.
        Device_Type = 16;
        TFParGen pargen;
        QVERIFY(!pargen.Is_Built());
        QVERIFY(pargen.Panel(QStringLiteral("CP_PROFINET")));
        QVERIFY(pargen.Is_Built());
        QVERIFY(pargen.findChild<QLabel *>(QStringLiteral("L_SW_Desc")));
        TFParGen elements;
        elements.FormShow();
        QVERIFY(!elements.Elements().isEmpty());
    }

private:
    std::unique_ptr<TempProgramDir> dir_;
};

QTEST_MAIN(TestLazyDialogs)
#include "tst_lazy_dialogs.moc"
