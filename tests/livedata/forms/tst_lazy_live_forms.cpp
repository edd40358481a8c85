// The live-data dialogs created at start keep start-up light: until their
// first showing (or Ensure_Built) they hold no child widget, only their title
// and size. Their texts are the ones noted when Set_Lang last ran (the
// program runs it at creation only): a language loaded afterwards without
// Set_Lang leaves them as they were.
#include <QTest>

#include <memory>

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "livedata/forms/TFIOLinkPDSetValue.h"
#include "livedata/forms/TFLiveView.h"
#include "livedata/forms/TFLiveViewConnectionOptions.h"
#include "support/lazy_form.h"

class TestLazyLiveForms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    void cleanup() { Load_Default_Texts(); }

    void built_at_first_showing_data()
    {
        QTest::addColumn<TLazy_Form>("form");
        QTest::addColumn<int>("title"); // text id of the window title
        QTest::addColumn<int>("desc");  // text id of L_SW_Desc
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("by_showing");
        const struct {
            const char *name;
            TLazy_Form form;
            int title, desc;
            QSize size;
        } forms[] = {
            {"FLiveViewConnectionOptions", Lazy<TFLiveViewConnectionOptions>(), 5200, 5201, QSize(270, 170)},
            {"FLiveView", Lazy<TFLiveView>(), 5000, 5001, QSize(1084, 555)},
            {"FIOLinkPDSetValue", Lazy<TFIOLinkPDSetValue>(), 5300, 5301, QSize(290, 150)},
        };
        for (const auto &f : forms) {
            QTest::addRow("%s shown", f.name) << f.form << f.title << f.desc << f.size << true;
            QTest::addRow("%s Ensure_Built", f.name) << f.form << f.title << f.desc << f.size << false;
        }
    }
    void built_at_first_showing()
    {
        QFETCH(TLazy_Form, form);
        QFETCH(int, title);
        QFETCH(int, desc);
        QFETCH(QSize, size);
        QFETCH(bool, by_showing);

        // Fresh: the title and the size, no widget.
        std::unique_ptr<TBaseForm> fresh(form.make());
        QCOMPARE(fresh->findChildren<QWidget *>(), QList<QWidget *>());
        QCOMPARE(fresh->windowTitle(), LT(title));
        QCOMPARE(fresh->size(), size);

        // A language change before building, with Set_Lang: the title at
        // once, the rest noted for the widgets.
        Apply_Language_Text(QStringLiteral("STR%1=Title B\nSTR%2=Desc B\n").arg(title).arg(desc));
        fresh->Set_Lang();
        QCOMPARE(fresh->windowTitle(), QStringLiteral("Title B"));
        QCOMPARE(fresh->findChildren<QWidget *>(), QList<QWidget *>());
        // A language loaded without Set_Lang is not what the widgets show.
        Apply_Language_Text(QStringLiteral("STR%1=Title C\nSTR%2=Desc C\n").arg(title).arg(desc));

        if (by_showing)
            fresh->show();
        else
            form.build(fresh.get());
        QVERIFY(!fresh->findChildren<QWidget *>().isEmpty());
        QCOMPARE(Label_Text(fresh.get(), "L_SW_Desc"), QStringLiteral("Desc B"));
        QCOMPARE(Label_Text(fresh.get(), "L_SW_Code"), SW_Code_Caption);
        QCOMPARE(fresh->windowTitle(), QStringLiteral("Title B"));
        QCOMPARE(fresh->size(), size);
        const int widgets = fresh->findChildren<QWidget *>().size();
        fresh->show(); // built once only
        form.build(fresh.get());
        QCOMPARE(fresh->findChildren<QWidget *>().size(), widgets);

        // Set_Lang after building reaches the widgets.
        fresh->Set_Lang();
        QCOMPARE(Label_Text(fresh.get(), "L_SW_Desc"), QStringLiteral("Desc C"));
        QCOMPARE(fresh->windowTitle(), QStringLiteral("Title C"));
        fresh->hide();
    }

    // Before its first showing the connection dialog answers with the
    // address its edits start with.
    void connection_address_before_building()
    {
        TFLiveViewConnectionOptions fresh;
        QCOMPARE(fresh.Device_Address(), QStringLiteral("192.168.0.5"));
        QVERIFY(fresh.findChildren<QWidget *>().isEmpty());
        fresh.Ensure_Built();
        QCOMPARE(fresh.Device_Address(), QStringLiteral("192.168.0.5"));
    }
};

QTEST_MAIN(TestLazyLiveForms)
#include "tst_lazy_live_forms.moc"
