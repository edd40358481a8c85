// The live-data button of the main window end to end, headless: edition
// 10000, a configuration whose fieldbus is PROFINET at 127.0.0.1, the
// connection dialog proposing that address, the simulated converter telling
// four ports, and the live view opened with them. Cancel opens nothing.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include <functional>
#include <memory>

#include "app/configurations.h"
#include "app/forms/TFMaravelloFirmWare.h"
#include "app/settings.h"
#include "common/lang_texts.h"
#include "common/pinger.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "livedata/forms/TFDataLiveView.h"
#include "livedata/forms/TFLiveViewConnectionOptions.h"
#include "livedata/iolink_livedata.h"
#include "livedata/livedata_sim.h"
#include "params/pargen_document.h"
#include "params/pargen_names.h"
#include "support/loopback_pinger.h"
#include "support/test_env.h"

namespace {

// Acts on whichever of the two live-data forms is the active modal window.
class TModal_Driver : public QObject {
public:
    // Called once, when the connection dialog becomes the active modal widget. It has no null
    // check, so it must be set before the live-data button is clicked.
    std::function<void(TFLiveViewConnectionOptions *)> on_dialog;
    std::function<void(TFDataLiveView *)> on_view;
    bool dialog_shown = false, view_shown = false;

    TModal_Driver()
    {
        // Polling is needed because the button click blocks in the modal dialog's event loop. That
        // nested loop still delivers these timeouts, so the driver can act while the test itself
        // is blocked.
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget *w = QApplication::activeModalWidget();
            // The shown flags stop the same form from being handled again on later ticks while it
            // is still modal.
            if (w && w == FLiveViewConnectionOptions && !dialog_shown) {
                dialog_shown = true;
                on_dialog(FLiveViewConnectionOptions);
            } else if (w && w == FDataLiveView && !view_shown) {
                view_shown = true;
                if (on_view)
                    on_view(FDataLiveView);
                // Rejecting the view ends its modal loop, so the click in the test can return.
                // This happens whether or not on_view is set.
                FDataLiveView->reject();
            }
        });
        timer_.start(10);
    }

private:
    // Because the timer is a member, it stops polling when the driver is destroyed at the end of
    // each test.
    QTimer timer_;
};

} // namespace

class TestLiveDataE2E : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;
    std::unique_ptr<TFMaravelloFirmWare> main;
    std::unique_ptr<TLiveData_Sim> sim;
    TLoopback_Pinger pinger;

    // The configuration "Live" of a converter on 127.0.0.1 reopened by the
    // main window. Its checks tell which step failed: the caller stops on a
    // failed one.
    void make_configuration()
    {
        // The test expects Create_Project to return 0.
        QCOMPARE(Create_Project(QStringLiteral("Live")), 0);
        ParGen_Elements e;
        // Selects the protocol and then stores the address as four separate parameters, one per
        // octet. The dialog later shows these octets in E_IP1 to E_IP4.
        e.append({QString::fromLatin1(PG::Select_Protocol_Select_Protocol), QStringLiteral("PROFINET Slave")});
        const char *const names[4] = {PG::PROFINET_IP1, PG::PROFINET_IP2, PG::PROFINET_IP3, PG::PROFINET_IP4};
        const char *const octets[4] = {"127", "0", "0", "1"};
        for (int i = 0; i < 4; ++i)
            e.append({QString::fromLatin1(names[i]), QString::fromLatin1(octets[i])});
        QString why;
        QVERIFY2(ParGen_Save(ParGen_File, e, Edition::IOLink_Master, &why), qPrintable(why));
        QVERIFY(Save_Setting());
        // Clears the project globals before the main window is built. The comparison further down
        // can then pass only if constructing the window reopened the saved configuration.
        Project_Name.clear();
        Project_Path.clear();
        main = std::make_unique<TFMaravelloFirmWare>();
        // The modal driver compares the active modal widget with these global form pointers, so
        // they must name these very objects.
        FMaravelloFirmWare = main.get();
        FLiveViewConnectionOptions = new TFLiveViewConnectionOptions;
        FDataLiveView = new TFDataLiveView;
        QCOMPARE(Project_Name, QStringLiteral("Live"));
        QVERIFY(main->Button("Btn_DataLiveView"));
        // isVisibleTo checks the button against the window without the window being shown, which
        // keeps the test headless.
        QVERIFY(main->Button("Btn_DataLiveView")->isVisibleTo(main.get()));
    }

private slots:
    void initTestCase()
    {
        Load_Default_Texts();
        qputenv("CONFIGURATOR_LIVEDATA_LISTEN_PORT", "0");
    }

    void init()
    {
        Device_Type = Edition::IOLink_Master;
        dir = std::make_unique<TempProgramDir>();
        // Replaces the pinger with a fresh one so that hosts recorded in an earlier test do not
        // carry over.
        pinger = TLoopback_Pinger();
        Set_Pinger(&pinger);
        QVERIFY(Start_Live_Sim(sim, "configuration CONFIGURATION=0000052D\n"));
        // Each test gets its own simulator, and its announced port is handed to the application
        // through the environment.
        qputenv("CONFIGURATOR_LIVEDATA_PORT", QByteArray::number(sim->port()));
    }

    void cleanup()
    {
        // The forms are deleted and their global pointers cleared before the main window goes, so
        // a later test never finds a dangling form.
        delete FLiveViewConnectionOptions;
        FLiveViewConnectionOptions = nullptr;
        delete FDataLiveView;
        FDataLiveView = nullptr;
        FMaravelloFirmWare = nullptr;
        main.reset();
        // The live-data thread is released before the simulator it talks to.
        IOLinkLiveDataThread.reset();
        sim.reset();
        Set_Pinger(nullptr);
        qunsetenv("CONFIGURATOR_LIVEDATA_PORT");
        Project_Name.clear();
        Project_Path.clear();
        Set_Files();
        Device_Type = 16;
        // The temporary program folder is released last, after everything that used it.
        dir.reset();
    }

    void live_data_button_opens_the_view()
    {
        make_configuration();
        // A failed QVERIFY inside make_configuration returns only from that function, so the test
        // has to stop here itself.
        if (QTest::currentTestFailed())
            return;
        // The recorder catches message boxes; the empty list expected below means none was shown.
        MessageRecorder rec;
        QStringList proposed, items;
        QString ip;
        TModal_Driver driver;
        driver.on_dialog = [&](TFLiveViewConnectionOptions *d) {
            for (int i = 1; i <= 4; ++i)
                proposed << d->findChild<QLineEdit *>(QStringLiteral("E_IP%1").arg(i))->text();
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Btn_OK")), Qt::LeftButton);
        };
        driver.on_view = [&](TFDataLiveView *v) {
            ip = v->IP_Address_Device;
            auto *cb = v->findChild<QComboBox *>(QStringLiteral("CB_Channels"));
            for (int i = 0; i < cb->count(); ++i)
                items << cb->itemText(i);
        };
        // The click returns only after the driver has closed both modal forms, so every check
        // below sees the finished flow.
        QTest::mouseClick(main->Button("Btn_DataLiveView"), Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        QVERIFY(driver.dialog_shown);
        QCOMPARE(proposed, QStringList({"127", "0", "0", "1"}));
        QVERIFY(driver.view_shown);
        QCOMPARE(ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(items, QStringList({"Channel 1", "Channel 2", "Channel 3", "Channel 4"}));
        // The only command the simulator received is READSTATU0.
        QCOMPARE(sim->commands(), QStringList{"READSTATU0"});
    }

    void cancel_opens_nothing()
    {
        make_configuration();
        if (QTest::currentTestFailed())
            return;
        // An earlier address is set so the test can show that Cancel clears it.
        FDataLiveView->IP_Address_Device = QStringLiteral("10.0.0.1");
        MessageRecorder rec;
        TModal_Driver driver;
        driver.on_dialog = [&](TFLiveViewConnectionOptions *d) {
            // An octet of 300 is typed before Cancel. Cancel must neither refuse it nor ping it.
            d->findChild<QLineEdit *>(QStringLiteral("E_IP4"))->setText(QStringLiteral("300"));
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Btn_Cancel")), Qt::LeftButton);
        };
        QTest::mouseClick(main->Button("Btn_DataLiveView"), Qt::LeftButton);
        QVERIFY(driver.dialog_shown);
        QVERIFY(!driver.view_shown);
        QCOMPARE(FDataLiveView->IP_Address_Device, QString());
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(pinger.hosts, QStringList());
        QCOMPARE(sim->commands(), QStringList());
    }
};

// QTEST_MAIN creates a QApplication, which the widgets and QApplication::activeModalWidget need.
QTEST_MAIN(TestLiveDataE2E)
#include "tst_livedata_e2e.moc"
