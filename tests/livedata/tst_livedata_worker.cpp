// The live-data worker against the simulated converter on 127.0.0.1: the
// commands each task sends (the converter's log), the results it fills, the
// time-out and resend rule with a shortened time-out, and the replies it
// must ignore.
//
// The reply time-out (LD_TimeOut in the program) is chosen for what each
// test races against it: where the simulator answers, a long one, so that a
// busy machine never makes an answer late and a request sent twice; where
// some requests go unanswered and are sent again, one of a second, well
// above an answer's time; where nothing ever counts as an answer, nothing
// races it and a short one keeps the test short.
#include "livedata/iolink_livedata.h"

#include "livedata/livedata_entries.h"
#include "livedata/livedata_sim.h"

#include <QUdpSocket>
#include <QTest>

namespace {

constexpr int Answered_TimeOut = 30000; // ms, in place of LD_TimeOut
constexpr int Resend_TimeOut = 1000;
constexpr int Silent_TimeOut = 150;
const QString Local = QStringLiteral("127.0.0.1");

} // namespace

class TestLiveDataWorker : public QObject {
    Q_OBJECT

    std::unique_ptr<TLiveData_Sim> sim;

    // A worker pointed at the simulator.
    std::unique_ptr<TIOLinkLiveData> worker(int time_out = Answered_TimeOut)
    {
        auto w = std::make_unique<TIOLinkLiveData>();
        w->UDP_Port = sim ? sim->port() : 9;
        w->Listen_Port = 0;
        w->TimeOut = time_out;
        return w;
    }

    // Runs the task to its end (at most `limit_ms`), then stops the worker.
    static bool run(TIOLinkLiveData &w, int limit_ms = 60000)
    {
        w.start();
        const bool done = w.Wait_Finish(limit_ms / 5, 5);
        w.Stop();
        return done;
    }

    static void set_status_task(TIOLinkLiveData &w)
    {
        w.TaskIndex = 0;
        w.ReadConfStr.clear();
        w.FinishRead = false;
        w.IPAddress = Local;
    }

    // Milliseconds between successive log entries.
    QList<qint64> gaps() const
    {
        QList<qint64> out;
        const auto log = sim->log();
        for (qsizetype i = 1; i < log.size(); ++i)
            out << log[i].ms - log[i - 1].ms;
        return out;
    }

private slots:
    void initTestCase() { qputenv("CONFIGURATOR_LIVEDATA_LISTEN_PORT", "0"); }

    void cleanup() { sim.reset(); }

    void task0_configuration_status()
    {
        QVERIFY(Start_Live_Sim(sim, "configuration CONFIGURATION=0000052D VER=2\n"));
        auto w = worker();
        set_status_task(*w);
        QVERIFY(run(*w));
        QCOMPARE(sim->commands(), QStringList{"READSTATU0"});
        QCOMPARE(w->ReadConfStr, QStringLiteral("CONFIGURATION=0000052D VER=2"));
        QCOMPARE(w->CountErrorTimeOut, 0);
    }

    void task1_scan()
    {
        QVERIFY(Start_Live_Sim(sim, "device 1 310 1193046\ndevice 3 65535 16777215\n"));
        auto w = worker();
        w->InitScan(1, 4, Local);
        QVERIFY(run(*w));
        QCOMPARE(sim->commands(), QStringList({"PARAMETER:R.1.00000.000.016", "PARAMETER:R.2.00000.000.016",
                                               "PARAMETER:R.3.00000.000.016", "PARAMETER:R.4.00000.000.016"}));
        QCOMPARE(w->Scan_Result(1).Found, true);
        QCOMPARE(w->Scan_Result(1).VendorID, 310);
        QCOMPARE(w->Scan_Result(1).DeviceID, 1193046);
        QCOMPARE(w->Scan_Result(2).Found, false);
        QCOMPARE(w->Scan_Result(2).VendorID, -1);
        QCOMPARE(w->Scan_Result(2).DeviceID, -1);
        QCOMPARE(w->Scan_Result(3).VendorID, 65535);
        QCOMPARE(w->Scan_Result(3).DeviceID, 16777215);
        QCOMPARE(w->Scan_Result(4).VendorID, -1);
        for (int port = 5; port <= 8; ++port)
            QCOMPARE(w->Scan_Result(port).VendorID, -1);
    }

    // One port scanned: every other port reads -1, whatever the object held.
    void task1_scan_one_port()
    {
        QVERIFY(Start_Live_Sim(sim, "device 3 26 1234\n"));
        auto w = worker();
        for (TVenDevId &e : w->Channels_VenDevId)
            e = TVenDevId{true, 7, 7};
        w->InitScan(3, 1, Local);
        QVERIFY(run(*w));
        QCOMPARE(sim->commands(), QStringList{"PARAMETER:R.3.00000.000.016"});
        for (int port = 1; port <= 8; ++port) {
            const TVenDevId r = w->Scan_Result(port);
            QCOMPARE(r.VendorID, port == 3 ? 26 : -1);
            QCOMPARE(r.DeviceID, port == 3 ? 1234 : -1);
        }
    }

    // Port 3 is channel 3 in PARAMETER commands; the values are decoded.
    void task2_read_params()
    {
        QVERIFY(Start_Live_Sim(sim, "param 3 16 0 11223344\n"
                                    "param 3 17 2 0FFF\n"
                                    "param 3 18 1 7F\n"
                                    "param 3 19 0 414200\n"
                                    "param 3 20 0 3FC00000\n"));
        TTest_Entries list;
        list.push_back(std::make_unique<TTest_Entry>(16, asdtUIntegerT, 8));
        list.back()->record(4, 8);
        list.push_back(std::make_unique<TTest_Entry>(17, asdtIntegerT, 12, "2"));
        list.push_back(std::make_unique<TTest_Entry>(18, asdtBooleanT, 1, "1"));
        list.push_back(std::make_unique<TTest_Entry>(19, asdtStringT, 24, "0"));
        list.push_back(std::make_unique<TTest_Entry>(20, asdtFloat32T, 32, "0"));
        list.push_back(std::make_unique<TTest_Entry>(21, asdtUIntegerT, 16, "4")); // unknown: zero bytes
        auto w = worker();
        w->ReadParams(3, Local, Entry_List(list));
        QVERIFY(run(*w));
        QCOMPARE(sim->commands(), QStringList({"PARAMETER:R.3.00016.000.004", "PARAMETER:R.3.00017.002.002",
                                               "PARAMETER:R.3.00018.001.001", "PARAMETER:R.3.00019.000.003",
                                               "PARAMETER:R.3.00020.000.004", "PARAMETER:R.3.00021.004.002"}));
        QCOMPARE(list[0]->e.Value, QVariant(quint64(0x33)));
        QCOMPARE(list[1]->e.Value, QVariant(qint64(-1)));
        QCOMPARE(list[2]->e.Value, QVariant(true));
        QCOMPARE(list[3]->e.Value, QVariant(QStringLiteral("AB")));
        QCOMPARE(list[4]->e.Value, QVariant(1.5f));
        QCOMPARE(list[5]->e.Value, QVariant(quint64(0)));
    }

    // Port 3 is index 2 in PROCESS_DATA commands and in the reply prefix.
    void task3_process_data_read()
    {
        QVERIFY(Start_Live_Sim(sim, "pd_in 3 0A1B\n"));
        auto w = worker();
        w->ReadProcessData(2, Local, 2, 1);
        QVERIFY(run(*w));
        QCOMPARE(sim->commands(), QStringList{"PROCESS_DATA:R.2.000.002"});
        QCOMPARE(w->ProcessDataIn.left(3), QByteArray::fromHex("0A1B00"));
        QCOMPARE(w->ProcessDataIn.size(), 32);
    }

    void task3_nothing_in()
    {
        QVERIFY(Start_Live_Sim(sim, ""));
        auto w = worker();
        w->ReadProcessData(0, Local, 0, 4);
        QVERIFY(run(*w));
        QCOMPARE(sim->commands(), QStringList());
    }

    // Writes by subindex and by read before write; read back afterwards.
    void task4_write_params()
    {
        QVERIFY(Start_Live_Sim(sim, "param 1 30 0 11223344\n"));
        TTest_Entries list;
        list.push_back(std::make_unique<TTest_Entry>(40, asdtIntegerT, 16, "1"));
        list.back()->write(qint64(-2));
        list.push_back(std::make_unique<TTest_Entry>(41, asdtUIntegerT, 8, "2"));
        list.back()->write(255);
        list.push_back(std::make_unique<TTest_Entry>(42, asdtUIntegerT, 8, "3")); // not marked
        list.push_back(std::make_unique<TTest_Entry>(43, asdtStringT, 64, "0"));
        list.back()->write(QStringLiteral("AB"));
        list.push_back(std::make_unique<TTest_Entry>(30, asdtUIntegerT, 8));
        list.back()->record(4, 8).write(0xAA);
        auto w = worker();
        w->WriteParams(1, Local, Entry_List(list));
        QVERIFY(run(*w));
        QCOMPARE(sim->commands(), QStringList({"PARAMETER:W.1.00040.001.002.FFFE", "PARAMETER:W.1.00041.002.001.FF",
                                               "PARAMETER:W.1.00043.000.008.4142000000000000",
                                               "PARAMETER:R.1.00030.000.004", "PARAMETER:W.1.00030.000.004.1122AA44"}));

        // what was written is read back
        auto r = worker();
        r->ReadParams(1, Local, Entry_List(list));
        QVERIFY(run(*r));
        QCOMPARE(list[0]->e.Value, QVariant(qint64(-2)));
        QCOMPARE(list[1]->e.Value, QVariant(quint64(255)));
        QCOMPARE(list[3]->e.Value, QVariant(QStringLiteral("AB")));
        QCOMPARE(list[4]->e.Value, QVariant(quint64(0xAA)));
    }

    void task4_nothing_marked()
    {
        QVERIFY(Start_Live_Sim(sim, ""));
        TTest_Entries list;
        list.push_back(std::make_unique<TTest_Entry>(40, asdtIntegerT, 16, "1"));
        list.push_back(std::make_unique<TTest_Entry>(30, asdtUIntegerT, 8));
        list.back()->record(4, 8);
        auto w = worker();
        w->WriteParams(1, Local, Entry_List(list));
        QVERIFY(run(*w));
        QCOMPARE(sim->commands(), QStringList());
    }

    // A status is the field bus's "0" or "1" after its marker; without it
    // the reply is no answer: sent four times, both flags stay False and
    // nothing arrived. A missing IIoT marker is an inactive IIoT protocol.
    void task5_protocols_status_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("field");
        QTest::addColumn<bool>("iiot");
        QTest::addColumn<int>("sends");
        QTest::newRow("both active") << QByteArray("FIELD_STATUS=1;IOT_STATUS=1") << true << true << 1;
        QTest::newRow("field inactive") << QByteArray("FIELD_STATUS=0 IOT_STATUS=1") << false << true << 1;
        QTest::newRow("no IOT_STATUS") << QByteArray("FIELD_STATUS=1") << true << false << 1;
        QTest::newRow("IOT_STATUS neither 0 nor 1") << QByteArray("FIELD_STATUS=0 IOT_STATUS=?") << false << false << 1;
        QTest::newRow("no FIELD_STATUS") << QByteArray("IOT_STATUS=1") << false << false << 4;
        QTest::newRow("FIELD_STATUS neither 0 nor 1")
                << QByteArray("FIELD_STATUS=x IOT_STATUS=1") << false << false << 4;
    }
    void task5_protocols_status()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, sends);
        QVERIFY(Start_Live_Sim(sim, "protocols " + reply + "\n"));
        auto w = worker(sends == 1 ? Answered_TimeOut : Silent_TimeOut);
        w->ReadProtocolsStatus(1, Local);
        QVERIFY(run(*w));
        QCOMPARE(sim->commands(), QStringList(sends, QStringLiteral("READ_PROTOCOLS_STATUS")));
        QTEST(w->Protocol_Field_Status, "field");
        QTEST(w->Protocol_IIoT_Status, "iiot");
        QCOMPARE(w->Answer_Arrived, sends == 1);
    }

    void task6_process_data_write()
    {
        QVERIFY(Start_Live_Sim(sim, "pd_out_len 1 2\n"));
        auto w = worker();
        w->WriteProcessData(0, Local, QByteArray::fromHex("12AB"));
        QVERIFY(run(*w));
        QCOMPARE(sim->commands(), QStringList{"PROCESS_DATA:W.0.000.002.12AB"});
    }

    // The first unanswered request goes out four times, a time-out apart;
    // a later unanswered one in the same task is given up after one.
    void silent_requests()
    {
        QVERIFY(Start_Live_Sim(
                sim, "param 1 1 0 01\nparam 1 4 0 04\nignore PARAMETER:R.1.00002\nignore PARAMETER:R.1.00003\n"));
        TTest_Entries list;
        for (int index = 1; index <= 4; ++index) {
            list.push_back(std::make_unique<TTest_Entry>(index, asdtUIntegerT, 8, "0"));
            list.back()->e.Value = qint64(-5);
        }
        auto w = worker(Resend_TimeOut);
        w->ReadParams(1, Local, Entry_List(list));
        QVERIFY(run(*w));
        const QString r2 = QStringLiteral("PARAMETER:R.1.00002.000.001");
        QCOMPARE(sim->commands(), QStringList({"PARAMETER:R.1.00001.000.001", r2, r2, r2, r2,
                                               "PARAMETER:R.1.00003.000.001", "PARAMETER:R.1.00004.000.001"}));
        const QList<qint64> g = gaps();
        // resends of entry 2, then entry 3 after its give-up, then entry 4
        // after one time-out, not two (the gaps are taken where the converter
        // receives, so a request that arrived late there shortens the next
        // gap on a busy machine: half a time-out is left for that)
        for (int i : {1, 2, 3, 4, 5}) {
            QVERIFY2(g[i] >= Resend_TimeOut / 2, qPrintable(QString::number(g[i])));
            QVERIFY2(g[i] < 2 * Resend_TimeOut, qPrintable(QString::number(g[i])));
        }
        QVERIFY2(g[0] < Resend_TimeOut, qPrintable(QString::number(g[0])));
        QCOMPARE(list[0]->e.Value, QVariant(quint64(1)));
        QCOMPARE(list[1]->e.Value, QVariant(qint64(-5)));
        QCOMPARE(list[2]->e.Value, QVariant(qint64(-5)));
        QCOMPARE(list[3]->e.Value, QVariant(quint64(4)));
    }

    // A scan and a protocols-status task start with the count at 0; a
    // parameter read keeps the count it finds.
    void time_out_count_reset_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<int>("sends");
        QTest::newRow("scan") << 1 << 4;
        QTest::newRow("protocols status") << 5 << 4;
        QTest::newRow("parameter read") << 2 << 1;
    }
    void time_out_count_reset()
    {
        QFETCH(int, task);
        QVERIFY(Start_Live_Sim(sim, "silent\n"));
        TTest_Entries list;
        list.push_back(std::make_unique<TTest_Entry>(9, asdtBooleanT, 1, "1"));
        auto w = worker(Silent_TimeOut);
        if (task == 1)
            w->InitScan(1, 1, Local);
        else if (task == 5)
            w->ReadProtocolsStatus(1, Local);
        else
            w->ReadParams(1, Local, Entry_List(list));
        w->CountErrorTimeOut = LD_Max_Retry + 1;
        QVERIFY(run(*w));
        QTEST(int(sim->commands().size()), "sends");
        QCOMPARE(w->Scan_Result(1).VendorID, task == 1 ? -1 : 0);
        QCOMPARE(w->Protocol_Field_Status, false);
    }

    // The converter answers the second entry with another index: that reply
    // is no answer, so the entry is asked again after the time-out and then
    // read.
    void reply_with_another_index()
    {
        QVERIFY(Start_Live_Sim(sim, "param 2 1 0 01\nparam 2 2 0 02\nparam 2 3 0 03\nwrong_prefix PARAMETER:R 2\n"));
        TTest_Entries list;
        for (int index = 1; index <= 3; ++index) {
            list.push_back(std::make_unique<TTest_Entry>(index, asdtUIntegerT, 8, "0"));
            list.back()->e.Value = qint64(-5);
        }
        auto w = worker(Resend_TimeOut);
        w->ReadParams(2, Local, Entry_List(list));
        QVERIFY(run(*w));
        QCOMPARE(sim->commands(), QStringList({"PARAMETER:R.2.00001.000.001", "PARAMETER:R.2.00002.000.001",
                                               "PARAMETER:R.2.00002.000.001", "PARAMETER:R.2.00003.000.001"}));
        QVERIFY2(gaps()[1] >= Resend_TimeOut / 2, qPrintable(QString::number(gaps()[1])));
        QCOMPARE(list[0]->e.Value, QVariant(quint64(1)));
        QCOMPARE(list[1]->e.Value, QVariant(quint64(2)));
        QCOMPARE(list[2]->e.Value, QVariant(quint64(3)));
    }

    // Replies that always carry a wrong prefix: a process-data read and a
    // scan send four times and end unanswered.
    void wrong_prefix()
    {
        QVERIFY(Start_Live_Sim(sim,
                               "pd_in 1 0A1B\ndevice 1 1 1\nwrong_prefix PROCESS_DATA 0\nwrong_prefix PARAMETER 0\n"));
        auto w = worker(Silent_TimeOut);
        w->ReadProcessData(0, Local, 2, 0);
        QVERIFY(run(*w));
        QCOMPARE(w->ProcessDataIn, QByteArray(32, '\0'));
        auto s = worker(Silent_TimeOut);
        s->InitScan(1, 1, Local);
        QVERIFY(run(*s));
        QCOMPARE(s->Scan_Result(1).VendorID, -1);
        QCOMPARE(sim->commands(),
                 QStringList({"PROCESS_DATA:R.0.000.002", "PROCESS_DATA:R.0.000.002", "PROCESS_DATA:R.0.000.002",
                              "PROCESS_DATA:R.0.000.002", "PARAMETER:R.1.00000.000.016", "PARAMETER:R.1.00000.000.016",
                              "PARAMETER:R.1.00000.000.016", "PARAMETER:R.1.00000.000.016"}));
    }

    // Replies from another address than the device's count for nothing:
    // four sends, then the task waits on for a late reply.
    void reply_from_another_address()
    {
        QVERIFY(Start_Live_Sim(sim, "reply_from 127.0.0.2\n"));
        auto w = worker(Silent_TimeOut);
        set_status_task(*w);
        w->start();
        QTRY_COMPARE_WITH_TIMEOUT(sim->commands().size(), 4, 20000);
        QTest::qWait(4 * Silent_TimeOut); // room for a fifth send that must not come
        QVERIFY(!w->FinishRead);
        w->Stop();
        QCOMPARE(sim->commands(), QStringList({"READSTATU0", "READSTATU0", "READSTATU0", "READSTATU0"}));
        QCOMPARE(w->ReadConfStr, QString());
    }

    // A reply that comes later than at once, well within the time-out.
    void delayed_reply()
    {
        QVERIFY(Start_Live_Sim(sim, "delay 100\nconfiguration CONFIGURATION=0000052C\n"));
        auto w = worker(Resend_TimeOut);
        set_status_task(*w);
        QVERIFY(run(*w));
        QCOMPARE(w->ReadConfStr, QStringLiteral("CONFIGURATION=0000052C"));
        QCOMPARE(sim->commands(), QStringList{"READSTATU0"});
    }

    // A first command dropped: resent after one time-out and then answered.
    void dropped_then_answered()
    {
        QVERIFY(Start_Live_Sim(sim, "drop READ_PROTOCOLS_STATUS 2\nprotocols FIELD_STATUS=1 IOT_STATUS=0\n"));
        auto w = worker(Resend_TimeOut);
        w->ReadProtocolsStatus(1, Local);
        QVERIFY(run(*w));
        QCOMPARE(sim->commands().size(), 3);
        QCOMPARE(w->Protocol_Field_Status, true);
        QCOMPARE(w->CountErrorTimeOut, 2);
    }

    // A binding that cannot be opened ends the request at once, unanswered,
    // long before a single time-out.
    void binding_refused()
    {
        QVERIFY(Start_Live_Sim(sim, ""));
        QUdpSocket taken;
        QVERIFY(taken.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
        auto w = worker();
        w->Listen_Port = taken.localPort();
        set_status_task(*w);
        QElapsedTimer t;
        t.start();
        QVERIFY(run(*w));
        QVERIFY2(t.elapsed() < Answered_TimeOut / 3, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(w->ReadConfStr, QString());
        QCOMPARE(sim->commands(), QStringList());

        TTest_Entries list;
        list.push_back(std::make_unique<TTest_Entry>(9, asdtBooleanT, 1, "1"));
        auto r = worker();
        r->Listen_Port = taken.localPort();
        r->ReadParams(1, Local, Entry_List(list));
        t.restart();
        QVERIFY(run(*r));
        QVERIFY2(t.elapsed() < Answered_TimeOut / 3, qPrintable(QString::number(t.elapsed())));
    }

    // Replies to the listen-only port count as well.
    void listen_port()
    {
        QUdpSocket probe;
        QVERIFY(probe.bind(QHostAddress::AnyIPv4, 0));
        const quint16 free_port = probe.localPort();
        probe.close();
        QVERIFY(Start_Live_Sim(sim, "configuration CONFIGURATION=0000052D\nreply_port " + QByteArray::number(free_port)
                                            + "\n"));
        auto w = worker();
        w->Listen_Port = free_port;
        set_status_task(*w);
        QVERIFY(run(*w));
        QCOMPARE(w->ReadConfStr, QStringLiteral("CONFIGURATION=0000052D"));
        QCOMPARE(sim->commands(), QStringList{"READSTATU0"});
    }

    // Replacing the stored worker stops and releases the previous one, which
    // was waiting for a reply: long before its time-out.
    void stored_worker_replaced()
    {
        QVERIFY(Start_Live_Sim(sim, "silent\n"));
        IOLinkLiveDataThread = worker();
        set_status_task(*IOLinkLiveDataThread);
        IOLinkLiveDataThread->start();
        QTRY_COMPARE_WITH_TIMEOUT(sim->commands().size(), 1, 20000);
        QVERIFY(IOLinkLiveDataThread->isRunning());
        QElapsedTimer t;
        t.start();
        IOLinkLiveDataThread = worker();
        QVERIFY2(t.elapsed() < Answered_TimeOut / 3, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!IOLinkLiveDataThread->isRunning());
        IOLinkLiveDataThread.reset();
    }
};

QTEST_GUILESS_MAIN(TestLiveDataWorker)
#include "tst_livedata_worker.moc"
