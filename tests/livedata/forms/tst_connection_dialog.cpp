// The live-data connection dialog driven headless: the address proposed from
// ParGen.xml, the "." key, the address check, the ping, the configuration
// status against the simulated converter and the live view's channel list.
#include "livedata/forms/TFDataLiveView.h"
#include "livedata/forms/TFLiveViewConnectionOptions.h"
#include "livedata/iolink_livedata.h"

#include "common/lang_texts.h"
#include "common/pinger.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "livedata/livedata_sim.h"
#include "params/pargen_document.h"
#include "params/pargen_names.h"
#include "support/test_env.h"
#include "support/test_files.h"
#include "support/user_keys.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class TFake_Pinger : public TPinger {
public:
    QStringList hosts;
    std::function<void()> on_ping; // as if the user acted while the ping waits
    // An echo count of the payload's size means success, and -1 means failure. The third argument
    // is ignored. Any host but the loopback address fails, with an error text when the caller
    // gives a place for one.
    int Ping(const QString &host, const QByteArray &payload, int, QString *error) override
    {
        hosts << host;
        // Runs before the answer is returned, so a test can act, for example click Cancel, while
        // the dialog is still waiting on the ping.
        if (on_ping)
            on_ping();
        if (host == QLatin1String("127.0.0.1"))
            return int(payload.size());
        if (error)
            *error = QStringLiteral("no echo possible"); // ICMP not usable
        return -1;
    }
};

// The one message every failure in device_not_present must show, whether there is no reply, an
// unknown code or no echo.
const QString Not_Present = QStringLiteral("Error! Device not Present. Check IP Address and/or Connection");

} // namespace

// Each test gets a fresh temporary program directory, dialog, live view and simulator from init.
// Cleanup destroys them and resets every global they touched.
class TestConnectionDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;
    std::unique_ptr<TFLiveViewConnectionOptions> form;
    std::unique_ptr<TFDataLiveView> view;
    std::unique_ptr<TLiveData_Sim> sim;
    TFake_Pinger pinger;

    // Finds the octet edits by object name, E_IP1 to E_IP4, so i runs from 1 to 4.
    QLineEdit *edit(int i) { return form->findChild<QLineEdit *>(QStringLiteral("E_IP%1").arg(i)); }
    QStringList octets() { return {edit(1)->text(), edit(2)->text(), edit(3)->text(), edit(4)->text()}; }
    // Needs four entries, since o[0] to o[3] are read. An empty string leaves that octet's edit
    // empty.
    void set_ip(const QStringList &o)
    {
        for (int i = 0; i < 4; ++i)
            edit(i + 1)->setText(o[i]);
    }
    // Clicks a button of the dialog found by its object name.
    void click(const char *name)
    {
        QTest::mouseClick(form->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    }
    QStringList channel_items()
    {
        // The live view's channel combo is what the dialog must update after a successful
        // connection.
        auto *cb = view->findChild<QComboBox *>(QStringLiteral("CB_Channels"));
        QStringList out;
        for (int i = 0; i < cb->count(); ++i)
            out << cb->itemText(i);
        return out;
    }
    // The simulator started on `scenario` and the form pointed at it; false
    // when it did not start.
    [[nodiscard]] bool start_sim(const QByteArray &scenario)
    {
        // Only the port goes through the environment. Unlike the live-view fixture, no address is
        // set here, because the address under test is whatever the dialog's octets hold.
        if (!Start_Live_Sim(sim, scenario))
            return false;
        qputenv("CONFIGURATOR_LIVEDATA_PORT", QByteArray::number(sim->port()));
        return true;
    }
    // Builds the expected combo texts, "Channel 1" up to "Channel n".
    static QStringList channels(int n)
    {
        QStringList out;
        for (int c = 1; c <= n; ++c)
            out << QStringLiteral("Channel %1").arg(c);
        return out;
    }

private slots:
    void initTestCase()
    {
        Load_Default_Texts();
        // Set once for the whole run, before any view or dialog is created.
        qputenv("CONFIGURATOR_LIVEDATA_LISTEN_PORT", "0");
    }

    void init()
    {
        dir = std::make_unique<TempProgramDir>();
        Device_Type = Edition::IOLink_Master;
        // Clearing the project and ParGen paths makes every test start from the designed default
        // address unless it writes a ParGen.xml itself.
        Project_Path.clear();
        ParGen_File.clear();
        // A fresh pinger drops the hosts and the on_ping hook left by the previous test before it
        // is installed again.
        pinger = TFake_Pinger();
        Set_Pinger(&pinger);
        view = std::make_unique<TFDataLiveView>();
        view->Ensure_Built(); // the channel list is read before showing
        // The globals are pointed at the test's own objects, the view first and then the dialog.
        // Cleanup nulls them again when the objects go.
        FDataLiveView = view.get();
        form = std::make_unique<TFLiveViewConnectionOptions>();
        form->Ensure_Built(); // the edits are driven before showing
        FLiveViewConnectionOptions = form.get();
    }

    void cleanup()
    {
        form.reset();
        FLiveViewConnectionOptions = nullptr;
        view.reset();
        FDataLiveView = nullptr;
        sim.reset();
        // The live-data thread and the pinger are dropped too, so nothing from one test answers in
        // the next.
        IOLinkLiveDataThread.reset();
        Set_Pinger(nullptr);
        qunsetenv("CONFIGURATOR_LIVEDATA_PORT");
        ParGen_File.clear();
        // init sets the edition again, so this value only matters to code that runs after the last
        // test.
        Device_Type = 16;
        dir.reset();
    }

    void layout_and_texts()
    {
        QCOMPARE(form->size(), QSize(270, 170));
        QCOMPARE(form->windowTitle(), QStringLiteral("IO-Link Data Live View Connection"));
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("L_SW_Desc"))->text(),
                 QStringLiteral("IO-Link Data Live View Connection"));
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("L_IPAddress"))->text(),
                 QStringLiteral("Insert the IP Address of Device to Monitoring"));
        QCOMPARE(form->findChild<QPushButton *>(QStringLiteral("Btn_OK"))->toolTip(),
                 QStringLiteral("Confirm the Device IP Address for Data Live View Connection"));
        QCOMPARE(form->findChild<QPushButton *>(QStringLiteral("Btn_Cancel"))->text(), QStringLiteral("Cancel"));
        QCOMPARE(edit(3)->toolTip(), QStringLiteral("Insert Third byte of IP Address"));
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(edit(i)->width(), 55);
        QCOMPARE(form->findChild<QWidget *>(QStringLiteral("P_Title"))->height(), 69);
        QCOMPARE(form->findChild<QWidget *>(QStringLiteral("P_Button"))->height(), 40);
        // texts are applied at creation only
        Lang_Texts[5206] = QStringLiteral("changed");
        form->show();
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("L_IPAddress"))->text(),
                 QStringLiteral("Insert the IP Address of Device to Monitoring"));
        Load_Default_Texts();
    }

    void proposal_data()
    {
        QTest::addColumn<QByteArray>("pargen"); // "" none; else the file's bytes
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("want");
        // A null protocol leaves the Select_Protocol element out, which is the "no protocol" row.
        // Names and values are paired by index, so both lists must be the same length.
        const auto doc = [](const QString &protocol, const QStringList &names, const QStringList &values) {
            ParGen_Elements e;
            if (!protocol.isNull())
                e.append({QString::fromLatin1(PG::Select_Protocol_Select_Protocol), protocol});
            for (qsizetype i = 0; i < names.size(); ++i)
                e.append({names[i], values[i]});
            return ParGen_Serialize(e, 10000);
        };
        // The address the dialog shows when nothing usable is proposed.
        const QStringList design = {"192", "168", "0", "5"};
        const QStringList pn = {PG::PROFINET_IP1, PG::PROFINET_IP2, PG::PROFINET_IP3, PG::PROFINET_IP4};
        const QStringList eth = {PG::Ethernet_IP1, PG::Ethernet_IP2, PG::Ethernet_IP3, PG::Ethernet_IP4};
        const QStringList eip = {PG::EtherNetIP_IP1, PG::EtherNetIP_IP2, PG::EtherNetIP_IP3, PG::EtherNetIP_IP4};
        const QStringList mb = {PG::Modbus_TCP_Slave_IP1, PG::Modbus_TCP_Slave_IP2, PG::Modbus_TCP_Slave_IP3,
                                PG::Modbus_TCP_Slave_IP4};
        const QStringList all = pn + eth + eip + mb;
        QStringList values;
        for (int i = 0; i < 16; ++i)
            values << QString::number(10 + i);
        QTest::newRow("no configuration") << QByteArray() << 10000 << design;
        QTest::newRow("EtherCAT Slave") << doc("EtherCAT Slave", all, values) << 10000
                                        << QStringList{"14", "15", "16", "17"};
        QTest::newRow("PROFINET Slave") << doc("PROFINET Slave", all, values) << 11000
                                        << QStringList{"10", "11", "12", "13"};
        QTest::newRow("EtherNet/IP Slave")
                << doc("EtherNet/IP Slave", all, values) << 10000 << QStringList{"18", "19", "20", "21"};
        QTest::newRow("Modbus TCP Slave")
                << doc("Modbus TCP Slave", all, values) << 10000 << QStringList{"22", "23", "24", "25"};
        QTest::newRow("PROFINET_IP3 missing")
                << doc("PROFINET Slave", {PG::PROFINET_IP1, PG::PROFINET_IP2, PG::PROFINET_IP4}, {"10", "1", "7"})
                << 10000 << QStringList{"10", "1", "2", "7"};
        QTest::newRow("all octets missing")
                << doc("EtherCAT Slave", {}, {}) << 10000 << QStringList{"192", "168", "2", "205"};
        QTest::newRow("other protocol") << doc("CANopen", all, values) << 10000 << design;
        QTest::newRow("no protocol") << doc(QString(), all, values) << 10000 << design;
        // The same PROFINET file under another edition proposes nothing. A file that is not
        // well-formed proposes nothing either.
        QTest::newRow("other edition") << doc("PROFINET Slave", all, values) << 16 << design;
        QTest::newRow("not well-formed") << QByteArray("<Par_Gen><PROFINET_IP1>1</Par_Gen>") << 10000 << design;
    }
    void proposal()
    {
        QFETCH(QByteArray, pargen);
        QFETCH(int, edition);
        Device_Type = edition;
        // A ParGen.xml is written only when the row gives bytes. Showing the dialog is what makes
        // it read the file and fill the octets.
        if (!pargen.isEmpty()) {
            ParGen_File = dir->path() + "/ParGen.xml";
            QVERIFY(Write_Test_File(ParGen_File, pargen));
        }
        form->show();
        QTEST(octets(), "want");
        QCOMPARE(form->focusWidget(), edit(1));
    }

    // What was typed stays for the next showing when nothing is proposed.
    void typed_address_kept()
    {
        form->show();
        set_ip({"10", "0", "0", "9"});
        form->hide();
        form->show();
        QCOMPARE(octets(), QStringList({"10", "0", "0", "9"}));
    }

    void dot_key()
    {
        // The dialog must be active for key clicks to reach the edit that has the focus.
        QVERIFY(Show_Active(form.get()));
        edit(1)->setFocus();
        edit(1)->setText("19");
        edit(1)->setCursorPosition(2);
        // With the cursor at the end of "19", "." moves the focus to the second octet and is not
        // typed.
        QTest::keyClick(edit(1), '.');
        QCOMPARE(edit(1)->text(), QStringLiteral("19"));
        QCOMPARE(form->focusWidget(), edit(2));
        QTest::keyClick(edit(2), '.');
        QCOMPARE(form->focusWidget(), edit(3));
        QTest::keyClick(edit(3), '.');
        QCOMPARE(form->focusWidget(), edit(4));
        edit(4)->setText("5");
        edit(4)->setCursorPosition(1);
        // In the last octet "." has nowhere to go: the focus stays and the text is unchanged, and
        // the next digit is appended.
        QTest::keyClick(edit(4), '.');
        QCOMPARE(edit(4)->text(), QStringLiteral("5"));
        QCOMPARE(form->focusWidget(), edit(4));
        QTest::keyClick(edit(4), '7');
        QCOMPARE(edit(4)->text(), QStringLiteral("57"));
    }

    // Typed as a keyboard types it over the address shown: "." moves to the
    // next octet with its text selected, so what is typed replaces it; an
    // octet takes three digits; "." is never typed.
    void typed_address_data()
    {
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("octets");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("focus"); // octet edit with the focus at the end
        QTest::newRow("one digit over one") << QStringList{"10", "0", "0", "1"} << "10.0.0.2"
                                            << QStringList{"10", "0", "0", "2"} << "10.0.0.2" << 4;
        QTest::newRow("short over long") << QStringList{"192", "168", "100", "205"} << "10.1.2.3"
                                         << QStringList{"10", "1", "2", "3"} << "10.1.2.3" << 4;
        QTest::newRow("long over short") << QStringList{"1", "2", "3", "4"} << "192.168.100.205"
                                         << QStringList{"192", "168", "100", "205"} << "192.168.100.205" << 4;
        QTest::newRow("fourth digit refused") << QStringList{"1", "2", "3", "4"} << "1000.20.30.40"
                                              << QStringList{"100", "20", "30", "40"} << "100.20.30.40" << 4;
        QTest::newRow("letters refused") << QStringList{"1", "2", "3", "4"} << "1x0.a0.0.1"
                                         << QStringList{"10", "0", "0", "1"} << "10.0.0.1" << 4;
        // The dot typed in the fourth octet is dropped, so "2" and "7" join as "27".
        QTest::newRow("dot in the last octet") << QStringList{"10", "0", "0", "1"} << "10.0.0.2.7"
                                               << QStringList{"10", "0", "0", "27"} << "10.0.0.27" << 4;
        // Trace: "10" replaces 192, and "." selects 168. The second "." moves on and leaves 168 as
        // it was. "5" replaces 0, then "." and "6" replaces 1.
        QTest::newRow("two dots keep an octet") << QStringList{"192", "168", "0", "1"} << "10..5.6"
                                                << QStringList{"10", "168", "5", "6"} << "10.168.5.6" << 4;
        // The last "." selects the third octet's text and leaves the focus there, so the expected
        // focus is 3.
        QTest::newRow("first octets only") << QStringList{"192", "168", "0", "1"} << "172.16."
                                           << QStringList{"172", "16", "0", "1"} << "172.16.0.1" << 3;
    }
    void typed_address()
    {
        QFETCH(QStringList, shown);
        QFETCH(QString, typed);
        set_ip(shown);
        QVERIFY(Show_Active(form.get()));
        QCOMPARE(QApplication::focusWidget(), edit(1));
        QCOMPARE(edit(1)->selectedText(), shown[0]);
        // A null widget sends each key to whichever edit has the focus at that moment, so focus
        // moves made by "." are followed.
        QTest::keyClicks(nullptr, typed); // to the edit with the focus
        QTEST(octets(), "octets");
        QTEST(form->Device_Address(), "address");
        QFETCH(int, focus);
        QCOMPARE(QApplication::focusWidget(), edit(focus));
    }

    void invalid_address()
    {
        QVERIFY(start_sim(""));
        MessageRecorder rec;
        form->show();
        // 256 is out of an octet's range. The dialog refuses before any ping or request, so both
        // the pinger and the simulator stay untouched.
        set_ip({"127", "0", "0", "256"});
        click("Btn_OK");
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Erorr IP Address is not valid")});
        QCOMPARE(rec.entries().first().kind, MsgKind::Error);
        QVERIFY(form->isVisible());
        QCOMPARE(form->result(), 0);
        QCOMPARE(pinger.hosts, QStringList());
        QCOMPARE(sim->commands(), QStringList());
    }

    // Four ports, then eight again; the address handed on is rebuilt from
    // the octet numbers.
    void four_then_eight_ports()
    {
        QVERIFY(start_sim("configuration CONFIGURATION=0000052D\n"));
        MessageRecorder rec;
        form->show();
        set_ip({"127", "000", "0", "001"});
        click("Btn_OK");
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(form->Device_Address(), QStringLiteral("127.0.0.1"));
        // One accepted click is expected to ping the same host twice and send a single status
        // request to the converter.
        QCOMPARE(pinger.hosts, QStringList({"127.0.0.1", "127.0.0.1"}));
        QCOMPARE(sim->commands(), QStringList{"READSTATU0"});
        // Under this scenario's configuration code the live view is expected to list four
        // channels. Under the second scenario's code it lists eight.
        QCOMPARE(channel_items(), channels(4));
        QCOMPARE(view->NumChannels(), 4);
        QCOMPARE(int(view->Channels.Channel_List.size()), 4);

        QVERIFY(start_sim("configuration CONFIGURATION=0000052C\n"));
        // Clears the Accepted result of the first round, so the second check proves a new
        // acceptance.
        form->setResult(0);
        form->show();
        set_ip({"127", "0", "0", "1"});
        click("Btn_OK");
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(channel_items(), channels(8));
        QCOMPARE(int(view->Channels.Channel_List.size()), 8);
    }

    // No reply, an unknown code, or no echo: the message, the dialog stays
    // open and the live view keeps its channels.
    void device_not_present_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("commands");
        QTest::newRow("no reply") << QByteArray("silent\n") << "127.0.0.1" << 1;
        QTest::newRow("code 52A") << QByteArray("configuration CONFIGURATION=0000052A\n") << "127.0.0.1" << 1;
        QTest::newRow("no echo") << QByteArray("") << "127.0.0.9" << 0;
    }
    void device_not_present()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(QString, address);
        QVERIFY(start_sim(scenario));
        // Four channels are set first, so the test can show a failed connection leaves them as
        // they were.
        view->SetNumChannels(4);
        MessageRecorder rec;
        form->show();
        set_ip(address.split('.'));
        click("Btn_OK");
        QCOMPARE(rec.texts(), QStringList{Not_Present});
        QCOMPARE(rec.entries().first().kind, MsgKind::Error);
        QVERIFY(form->isVisible());
        QCOMPARE(form->result(), 0);
        QTEST(int(sim->commands().size()), "commands");
        QCOMPARE(channel_items(), channels(4));
    }

    void cancel_with_invalid_address()
    {
        QVERIFY(start_sim(""));
        MessageRecorder rec;
        form->show();
        // Cancel does not check the address: an invalid one neither shows a message nor pings.
        set_ip({"1", "", "x", "999"});
        click("Btn_Cancel");
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(pinger.hosts, QStringList());
        QCOMPARE(sim->commands(), QStringList());
    }

    // Cancel while the ping waits: the dialog closes rejected and asks the
    // converter nothing.
    void cancel_during_ping()
    {
        QVERIFY(start_sim("configuration CONFIGURATION=0000052D\n"));
        view->SetNumChannels(8);
        MessageRecorder rec;
        form->show();
        set_ip({"127", "0", "0", "1"});
        // Cancel is clicked from inside Ping, that is, while the OK handling still waits on the
        // ping. The converter must then be asked nothing, and the view keeps its eight channels.
        pinger.on_ping = [this] { click("Btn_Cancel"); };
        click("Btn_OK");
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(sim->commands(), QStringList());
        QCOMPARE(view->NumChannels(), 8);
    }

    // The live view's channel list on its own.
    void set_num_channels()
    {
        QCOMPARE(view->NumChannels(), 8); // set at creation
        QCOMPARE(channel_items(), channels(8));
        auto *cb = view->findChild<QComboBox *>(QStringLiteral("CB_Channels"));
        cb->setCurrentIndex(5);
        cb->setItemText(5, QStringLiteral("Channel 6 [Vendor = x; Device = y]"));
        // A loaded entry at index 5 shows whether a call clears the channel list.
        view->Channels.Channel_List[5] = std::make_unique<TIODD>();
        // Setting the count the view already has keeps both the selection and the loaded entry.
        view->SetNumChannels(8); // the same count changes nothing
        QCOMPARE(cb->currentIndex(), 5);
        QVERIFY(view->Channels.Channel_List[5]);
        // A different count rebuilds the combo, selects the first channel and leaves every entry
        // of the list empty.
        view->SetNumChannels(4);
        QCOMPARE(channel_items(), channels(4));
        QCOMPARE(cb->currentIndex(), 0);
        QCOMPARE(int(view->Channels.Channel_List.size()), 4);
        for (const auto &e : view->Channels.Channel_List)
            QVERIFY(!e);
    }
};

QTEST_MAIN(TestConnectionDialog)
#include "tst_connection_dialog.moc"
