// The Firmware Update page on its own: when it is shown, and its button
// driving the check (pinger replaced, local HTTPS server, stand-in updater).
#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>

#include "app/https_test_server.h"
#include "common/pinger.h"
#include "common/ucomon.h"
#include "image/job_file.h"
#include "iolink/iodd_reader.h"
#include "livedata/forms/live_firmware_page.h"
#include "support/test_env.h"
#include "support/test_files.h"
#include "support/user_keys.h"

namespace {

// Stands in for the real pinger: a positive reply_bytes makes every ping answer with the payload's
// length, and zero makes it answer 0, which the page logs as "Not Available" and treats as
// offline.
class FakePinger : public TPinger {
public:
    // Only whether this is above zero matters; the value itself is never returned.
    int reply_bytes = 0;
    int Ping(const QString &, const QByteArray &payload, int, QString *) override
    {
        return reply_bytes > 0 ? int(payload.size()) : 0;
    }
};

// A device with the given ids whose role menus hold "V_FirmwareRevision".
std::unique_ptr<TIODD> device(const QString &vendor, const QString &dev, const QString &revision)
{
    // The ids are matched against CONFIGURATOR_HUB_VENDOR_ID and CONFIGURATOR_HUB_DEVICE_IDS; an
    // empty revision leaves the variable present but blank.
    auto a = std::make_unique<TIODD>();
    a->ProfileBody.DeviceIdentity.VendorId = vendor;
    a->ProfileBody.DeviceIdentity.DeviceId = dev;
    a->MenuSRSet = std::make_unique<TMenuSet>();
    auto v = std::make_unique<TMenuSetVar>();
    v->VariableID = QStringLiteral("V_FirmwareRevision");
    v->Value = revision;
    a->MenuSRSet->ListVar.push_back(std::move(v));
    return a;
}

} // namespace

class TestLiveFirmwarePage : public QObject {
    Q_OBJECT
    FakePinger pinger;

private slots:
    // The certificates must exist before any HttpsTestServer starts, and the fake pinger and the
    // hub ids set here hold for every test in the class.
    void initTestCase()
    {
        if (!HttpsTestServer::certs().ok)
            QFAIL("openssl could not make the test certificates");
        Set_Pinger(&pinger);
        qputenv("CONFIGURATOR_HUB_VENDOR_ID", "888");
        qputenv("CONFIGURATOR_HUB_DEVICE_IDS", "1001,1002");
    }
    // The pinger is a member of this object, so it is removed before the object goes away.
    void cleanupTestCase() { Set_Pinger(nullptr); }

    void shown_for_hubs_only_data()
    {
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("dev");
        QTest::addColumn<QString>("revision");
        QTest::addColumn<bool>("shown");
        QTest::newRow("first hub") << "888" << "1001" << "1.9" << true;
        QTest::newRow("second hub") << "888" << "1002" << "2.0" << true;
        // Matching ids alone are not enough: without a revision the page stays hidden.
        QTest::newRow("hub without a revision") << "888" << "1001" << "" << false;
        QTest::newRow("other vendor") << "889" << "1001" << "1.9" << false;
        // Device 1003 is not in the list "1001,1002", so the page stays hidden.
        QTest::newRow("other device") << "888" << "1003" << "1.9" << false;
    }
    void shown_for_hubs_only()
    {
        QFETCH(QString, vendor);
        QFETCH(QString, dev);
        QFETCH(QString, revision);
        QFETCH(bool, shown);
        TLive_Firmware_Page page;
        QVERIFY(page.findChild<QPlainTextEdit *>("RE_FU"));
        // Only the last emission is checked, so the preceding call for hub 1001 must not leave its
        // true value standing.
        QSignalSpy spy(&page, &TLive_Firmware_Page::Page_Visibility_Changed);
        // A hub shown before must not leave the page up for this device.
        page.CheckFirmwareUpdate(device("888", "1001", "1.0").get());
        const auto a = device(vendor, dev, revision);
        // The return value and FirmwareUpdateRev both carry the revision when the page is shown
        // and are empty otherwise.
        QCOMPARE(page.CheckFirmwareUpdate(a.get()), shown ? revision : QString());
        QCOMPARE(page.FirmwareUpdateRev, shown ? revision : QString());
        QCOMPARE(page.Page_Visible(), shown);
        QCOMPARE(spy.last().at(0).toBool(), shown);
        page.Hide_Page();
        QVERIFY(!page.Page_Visible());
        QCOMPARE(spy.last().at(0).toBool(), false);
        // A null device gives an empty revision.
        QCOMPARE(page.CheckFirmwareUpdate(nullptr), QString());
    }

    void button_runs_check_for_selected_channel()
    {
        TempProgramDir dir;
        const QString out = dir.path() + "/standin.txt";
        qputenv("CONFIGURATOR_UPDATER", (Tools_Bin_Dir() + QStringLiteral("/updater_standin")).toLocal8Bit());
        qputenv("UPDATER_STANDIN_OUT", out.toLocal8Bit());
        qputenv("CONFIGURATOR_MAKER_HOST", "127.0.0.1:9");
        // The offline versions list offers 2.0, newer than the hub's 1.9, so the check goes on to
        // the update.
        QVERIFY(Write_Test_File(FW_Download_Path + "versions.json",
                                R"({"versions":[{"version":"2.0","file_name":"hub.bin"}]})"));
        QVERIFY(Write_Test_File(FW_Download_Path + "hub.bin", "FW"));
        // No ping reply forces the offline branch that reads the versions list written above.
        pinger.reply_bytes = 0;
        // Any question is answered Yes; the entries are checked at the end.
        MessageRecorder msgs(Msg_Yes);

        TLive_Firmware_Page page;
        // A short ping time-out keeps the unanswered connection check quick.
        page.Check.Ping_Timeout_Ms = 100;
        page.Device_Address = [] { return QStringLiteral("192.168.1.20"); };
        // The page reports item 5, and the job file below must hold channel 6: the written channel
        // is one above the item index.
        page.Selected_Channel_Item = [] { return 5; };
        auto *btn = page.findChild<QToolButton *>("Btn_Firmware_Update");
        QVERIFY(btn);
        auto *log = page.findChild<QPlainTextEdit *>("RE_FU");

        // No hub on the channel: the button does nothing.
        QTest::mouseClick(btn, Qt::LeftButton);
        // Without a prior CheckFirmwareUpdate there is no hub, so neither a log line nor a job
        // file appears.
        QVERIFY(log->toPlainText().isEmpty());
        QVERIFY(!QFile::exists(Update_Job_Path()));

        // Pressed with Space: the button, disabled while the check runs,
        // has the focus again afterwards.
        page.CheckFirmwareUpdate(device("888", "1001", "1.9").get());
        // The page must be shown and active for the focus and the key press to reach the button.
        QVERIFY(Show_Active(&page));
        btn->setFocus(Qt::TabFocusReason);
        User_Presses(Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), btn);
        QCOMPARE(log->toPlainText(), QStringLiteral("Firmware Update Start...\n"
                                                    "Check Internet Connection...Not Available\n"
                                                    "Check for version offline...2.0\n"
                                                    "Start Firmware Update"));
        QVERIFY(btn->isEnabled());
        QFile job(Update_Job_Path());
        QVERIFY(job.open(QIODevice::ReadOnly));
        QDomDocument doc;
        QVERIFY(doc.setContent(&job));
        QCOMPARE(doc.documentElement().firstChildElement("IO_Link_Update_Channel").text(), QStringLiteral("6"));
        QCOMPARE(doc.documentElement().firstChildElement("IP_Address_Dev").text(), QStringLiteral("192.168.1.20"));
        QVERIFY(QFile::exists(out));
        // The offline path to the update raised no message at all.
        QVERIFY(msgs.entries().isEmpty());

        // The variables are cleared so that the next test reaches the HTTPS server instead.
        qunsetenv("CONFIGURATOR_UPDATER");
        qunsetenv("UPDATER_STANDIN_OUT");
        qunsetenv("CONFIGURATOR_MAKER_HOST");
    }

    // A click while a check waits (here: on its question) starts nothing.
    void no_second_check_while_one_runs()
    {
        TempProgramDir dir;
        HttpsTestServer server;
        QVERIFY(server.start());
        server.use_as_maker_server(true);
        server.set_response("/download/filefold/fw/hub/files/versions.json",
                            {200, R"({"versions":[{"version":"2.0","file_name":"hub.bin"}]})"});
        // A nonzero reply makes the page go online and fetch versions.json from the test server.
        pinger.reply_bytes = 24;

        TLive_Firmware_Page page;
        page.CheckFirmwareUpdate(device("888", "1002", "1.9").get());
        auto *btn = page.findChild<QToolButton *>("Btn_Firmware_Update");
        int questions = 0;
        bool enabled_during = true;
        // The handler runs while the first check waits on its question: it records the button
        // state, clicks again from inside the wait, and cancels.
        const MsgHandler previous = Set_Message_Handler([&](MsgKind, const QString &, int) {
            ++questions;
            enabled_during = btn->isEnabled();
            page.Btn_Firmware_UpdateClick();
            return int(Msg_Cancel);
        });
        page.Btn_Firmware_UpdateClick();
        Set_Message_Handler(previous);
        // A single question and a single request show that the nested click started no second
        // check.
        QCOMPARE(questions, 1);
        QVERIFY(!enabled_during);
        QCOMPARE(server.requests.size(), 1);
        // Cancelling the question ends the check with this line and enables the button again.
        QCOMPARE(page.Check.Lines.last(), QStringLiteral("Aborting Update"));
        QVERIFY(btn->isEnabled());
        qunsetenv("CONFIGURATOR_MAKER_HOST");
        // Both maker settings are cleared so that later tests reach no test server.
        qunsetenv("CONFIGURATOR_MAKER_CA_FILE");
    }
};

QTEST_MAIN(TestLiveFirmwarePage)
#include "tst_live_firmware_page.moc"
