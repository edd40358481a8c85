// The live view's requests against the simulated converter on 127.0.0.1:
// results after an answer and after silence, a parameter write read back,
// one request at a time during a pumped wait, a request ended while it
// waits; and the cyclic read's ticks.
//
// The workers' reply time-out is chosen for what each test races against it:
// long where the simulator answers, so that a busy machine never makes an
// answer late and a request sent twice; short where nothing counts as an
// answer.
#include "livedata/live_requests.h"

#include "iolink/iodd_fixture.h"
#include "iolink/iodd_reader.h"
#include "livedata/live_values_fixture.h"
#include "livedata/livedata_entries.h"
#include "livedata/livedata_sim.h"

#include <QTimer>
#include <QUdpSocket>
#include <QTest>

namespace {

constexpr int Answered_TimeOut = 30000; // ms, the workers' reply time-out
constexpr int Resend_TimeOut = 1000;
constexpr int Silent_TimeOut = 150;

} // namespace

class TestLiveRequests : public QObject {
    Q_OBJECT

    std::unique_ptr<TLiveData_Sim> sim;

    void point(TLive_Requests &r, int time_out = Answered_TimeOut) const
    {
        r.IP_Address_Device = QStringLiteral("127.0.0.1");
        r.Device_Port = sim->port();
        r.Listen_Port = 0;
        r.Worker_TimeOut = time_out;
    }

    QStringList commands_starting(const QString &prefix) const
    {
        QStringList out;
        for (const QString &c : sim->commands())
            if (c.startsWith(prefix))
                out << c;
        return out;
    }

private slots:
    void protocolsStatus_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("field");
        QTest::addColumn<bool>("iiot");
        QTest::addColumn<bool>("ask");
        QTest::newRow("field active") << QByteArray("protocols FIELD_STATUS=1 IOT_STATUS=0\n") << true << true << false
                                      << true;
        QTest::newRow("both idle") << QByteArray("protocols FIELD_STATUS=0 IOT_STATUS=0\n") << true << false << false
                                   << false;
        QTest::newRow("no answer") << QByteArray("ignore READ_PROTOCOLS_STATUS\n") << false << false << false << true;
        // an edition without an IIoT protocol may leave its marker out
        QTest::newRow("idle, no IIoT marker")
                << QByteArray("protocols FIELD_STATUS=0\n") << true << false << false << false;
        QTest::newRow("active, no IIoT marker")
                << QByteArray("protocols FIELD_STATUS=1\n") << true << true << false << true;
        QTest::newRow("no field bus marker")
                << QByteArray("protocols IOT_STATUS=0\n") << false << false << false << true;
    }
    void protocolsStatus()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(bool, answered);
        QFETCH(bool, field);
        QFETCH(bool, iiot);
        QFETCH(bool, ask);
        QVERIFY(Start_Live_Sim(sim, scenario));
        TLive_Requests r;
        point(r, answered ? Answered_TimeOut : Silent_TimeOut);
        QList<bool> busy;
        r.On_Busy = [&](bool b) { busy << b; };
        TProtocols_Status s;
        s.Field = s.IIoT = true;
        QCOMPARE(r.ReadProtocolsStatus(1, true, s), TLive_Requests::Finished);
        QCOMPARE(s.Answered, answered);
        QCOMPARE(s.Field, field);
        QCOMPARE(s.IIoT, iiot);
        QCOMPARE(s.Ask_Before_Write(), ask);
        QCOMPARE(busy, (QList<bool>{true, false}));
        QVERIFY(!r.Busy());
    }

    // A write sends only the marked entry; the read-back shows its new value.
    void writeReadBack()
    {
        QVERIFY(Start_Live_Sim(sim, "param 2 64 1 0010\nparam 2 65 0 AB\n"));
        TTest_Entries entries;
        entries.push_back(std::make_unique<TTest_Entry>(64, asdtUIntegerT, 16, QStringLiteral("1")));
        entries.push_back(std::make_unique<TTest_Entry>(65, asdtUIntegerT, 8, QStringLiteral("0")));
        const auto list = Entry_List(entries);
        TLive_Requests r;
        point(r);
        QCOMPARE(r.ReadParameters(2, list), TLive_Requests::Finished);
        QCOMPARE(entries[0]->e.Value.toULongLong(), 16u);
        QCOMPARE(entries[1]->e.Value.toULongLong(), 0xABu);

        entries[0]->write(qulonglong(500));
        QCOMPARE(r.WriteParameters(2, list), TLive_Requests::Finished);
        QCOMPARE(commands_starting(QStringLiteral("PARAMETER:W")),
                 QStringList{QStringLiteral("PARAMETER:W.2.00064.001.002.01F4")});
        QCOMPARE(r.ReadParameters(2, list), TLive_Requests::Finished);
        QCOMPARE(entries[0]->e.Value.toULongLong(), 500u);
    }

    // Process data in after an answer, after silence with the worker's
    // resends and after the budget ran out: the bytes the worker holds.
    // (The budget of 401 passes of 1 ms ends long before the worker's four
    // sends a long time-out apart.)
    void processDataIn_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<int>("pass_ms");
        QTest::addColumn<int>("time_out");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("answered") << QByteArray("pd_in 3 0AFF\n") << 50 << Answered_TimeOut
                                  << int(TLive_Requests::Finished) << QByteArray::fromHex("0aff");
        QTest::newRow("given up") << QByteArray("ignore PROCESS_DATA\n") << 50 << Silent_TimeOut
                                  << int(TLive_Requests::Finished) << QByteArray();
        QTest::newRow("budget out") << QByteArray("ignore PROCESS_DATA\n") << 1 << Answered_TimeOut
                                    << int(TLive_Requests::Timed_Out) << QByteArray();
    }
    void processDataIn()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(int, pass_ms);
        QFETCH(int, time_out);
        QFETCH(int, outcome);
        QFETCH(QByteArray, data);
        QVERIFY(Start_Live_Sim(sim, scenario));
        TLive_Requests r;
        point(r, time_out);
        r.Pass_Ms = pass_ms;
        QByteArray in(32, '\x55');
        QCOMPARE(int(r.ReadProcessData(2, 2, 0, false, in)), outcome);
        QCOMPARE(in, data + QByteArray(32 - data.size(), '\0'));
        QCOMPARE(commands_starting(QStringLiteral("PROCESS_DATA")).value(0),
                 QStringLiteral("PROCESS_DATA:R.2.000.002"));
    }

    // While a request waits, a click or tick handled in the wait starts
    // nothing: the converter sees one request only.
    void oneAtATime()
    {
        QVERIFY(Start_Live_Sim(sim, "delay 150\nparam 1 64 0 01\n"));
        TTest_Entries entries;
        entries.push_back(std::make_unique<TTest_Entry>(64, asdtUIntegerT, 8, QStringLiteral("0")));
        TLive_Requests r;
        point(r); // the reply comes late, but well within the time-out
        QList<int> inner;
        r.Pump = [&] {
            QCoreApplication::processEvents();
            if (inner.isEmpty()) {
                TProtocols_Status s;
                inner << r.ReadProtocolsStatus(1, true, s);
                QByteArray in;
                inner << r.ReadProcessData(0, 1, 0, false, in);
                inner << r.WriteProcessData(0, QByteArray(1, '\1'));
            }
        };
        QCOMPARE(r.ReadParameters(1, Entry_List(entries)), TLive_Requests::Finished);
        QCOMPARE(inner, (QList<int>(3, TLive_Requests::Refused)));
        QCOMPARE(entries[0]->e.Value.toULongLong(), 1u);
        QCOMPARE(sim->commands(), QStringList{QStringLiteral("PARAMETER:R.1.00064.000.001")});
    }

    // Ending a request while it waits stops its worker before anything it was
    // given is freed (AddressSanitizer watches the freed entries). The request
    // is ended once the converter has it, which never answers it.
    void cancelWhileWaiting()
    {
        QVERIFY(Start_Live_Sim(sim, "ignore PARAMETER\n"));
        auto entries = std::make_unique<TTest_Entries>();
        for (int i = 0; i < 3; ++i)
            entries->push_back(std::make_unique<TTest_Entry>(70 + i, asdtUIntegerT, 8, QStringLiteral("0")));
        TLive_Requests r;
        point(r, Resend_TimeOut);
        QList<bool> busy;
        r.On_Busy = [&](bool b) { busy << b; };
        r.Pump = [&] {
            QCoreApplication::processEvents();
            if (entries && !sim->commands().isEmpty()) {
                r.Cancel();
                entries.reset(); // the IODD behind the list goes
            }
        };
        QCOMPARE(r.ReadParameters(1, Entry_List(*entries)), TLive_Requests::Cancelled);
        QVERIFY(!entries);
        QVERIFY(IOLinkLiveDataThread && IOLinkLiveDataThread->Exit);
        // Nothing asked after the end: no resend after the time-out.
        QTest::qWait(2 * Resend_TimeOut + 500);
        QCOMPARE(sim->commands().size(), 1);
        QCOMPARE(busy, (QList<bool>{true, false}));
        QVERIFY(!r.Busy());
        // The next request runs as usual.
        TProtocols_Status s;
        QCOMPARE(r.ReadProtocolsStatus(1, false, s), TLive_Requests::Finished);
        QVERIFY(s.Answered);
    }

    // The sockets stay open from one request to the next; a worker of its
    // own that needs the same listen port meanwhile (the view's scan) uses
    // them, and they close when released.
    void socketsKeptBetweenRequests()
    {
        QVERIFY(Start_Live_Sim(sim, "device 1 26 1234\nparam 1 64 0 01\n"));
        QUdpSocket probe;
        QVERIFY(probe.bind(QHostAddress::AnyIPv4, 0));
        const quint16 listen = probe.localPort();
        probe.close();
        TTest_Entries entries;
        entries.push_back(std::make_unique<TTest_Entry>(64, asdtUIntegerT, 8, QStringLiteral("0")));
        TLive_Requests r;
        point(r);
        r.Listen_Port = listen;
        QCOMPARE(r.ReadParameters(1, Entry_List(entries)), TLive_Requests::Finished);
        QUdpSocket other;
        QVERIFY(!other.bind(QHostAddress::AnyIPv4, listen, QAbstractSocket::DontShareAddress));

        TIOLinkLiveData scan;
        scan.UDP_Port = sim->port();
        scan.Listen_Port = listen;
        scan.TimeOut = Answered_TimeOut;
        scan.InitScan(1, 1, QStringLiteral("127.0.0.1"));
        scan.start();
        QVERIFY(scan.Wait_Finish(12000, 5));
        scan.Stop();
        QCOMPARE(scan.Scan_Result(1).VendorID, 26);

        entries[0]->e.Value = QVariant();
        QCOMPARE(r.ReadParameters(1, Entry_List(entries)), TLive_Requests::Finished);
        QCOMPARE(entries[0]->e.Value, QVariant(quint64(1)));
        r.Release_Sockets();
        QVERIFY(other.bind(QHostAddress::AnyIPv4, listen, QAbstractSocket::DontShareAddress));
    }

    // A description's parameters read, edited values checked and marked,
    // written, and read back: the converter gets one write for each changed
    // row, with the raw values (gradient undone, 32-bit values exact).
    void descriptionRoundTrip()
    {
        REQUIRE_CORPUS();
        CorpusStandardDefs sd;
        QTemporaryDir dir;
        TIODD a;
        a.Set_StandardDef_Path(sd.path());
        QVERIFY(a.Decode_IODD(Write_Fixture(dir, QStringLiteral("values.xml"), Live_Values_IODD()), false, true));
        QVERIFY(a.MenuSRSet);
        int in = 0, out = 0;
        ReadConfigurationProcessData(a, in, out);
        QCOMPARE(in, 7);
        QCOMPARE(out, 2);

        QVERIFY(Start_Live_Sim(sim, "param 1 82 0 0064\nparam 1 81 1 00\n"));
        TLive_Requests r;
        point(r);
        std::vector<TMenuSetVar *> list;
        for (const auto &e : a.MenuSRSet->ListVar)
            list.push_back(e.get());
        QCOMPARE(r.ReadParameters(1, list), TLive_Requests::Finished);
        QCOMPARE(FindMenuSetVar(*a.MenuSRSet, QStringLiteral("V_Level"), QString())->Value.toLongLong(), 100);

        auto cell = [](const char *id, const char *sub, TActualSimpleDataType t, int bits, const char *text) {
            TLive_Param_Cell c;
            c.VarID = QLatin1String(id);
            c.SubIndex = QLatin1String(sub);
            c.Row.Type = t;
            c.Row.BitLength = bits;
            c.Text = QLatin1String(text);
            c.ValueChange = true;
            return c;
        };
        std::vector<TLive_Param_Cell> cells;
        cells.push_back(cell("V_Lock", "", asdtBooleanT, 1, "true"));
        cells.push_back(cell("V_Rec", "1", asdtBooleanT, 1, "TRUE"));
        cells.push_back(cell("V_Level", "", asdtIntegerT, 16, "50"));
        cells.back().Gradient = QStringLiteral("0.1");
        cells.back().Row.MinMaxExist = true;
        cells.back().Row.MaxInt = 1000;
        cells.push_back(cell("V_Big", "", asdtUIntegerT, 32, "4294967295"));
        cells.push_back(cell("V_Name", "", asdtStringT, 0, "unchanged"));
        cells.back().ValueChange = false;
        int count = 0;
        QVERIFY(CheckParamTable(cells, count).Ok());
        QCOMPARE(count, 4);
        ClearWriteFlags(*a.MenuSRSet);
        SetWriteValues(cells, *a.MenuSRSet);
        QCOMPARE(r.WriteParameters(1, list), TLive_Requests::Finished);
        QCOMPARE(commands_starting(QStringLiteral("PARAMETER:W")),
                 (QStringList{QStringLiteral("PARAMETER:W.1.00080.000.001.01"),
                              QStringLiteral("PARAMETER:W.1.00081.001.001.01"),
                              QStringLiteral("PARAMETER:W.1.00082.000.002.01F4"),
                              QStringLiteral("PARAMETER:W.1.00083.000.004.FFFFFFFF")}));
        QCOMPARE(r.ReadParameters(1, list), TLive_Requests::Finished);
        QCOMPARE(FindMenuSetVar(*a.MenuSRSet, QStringLiteral("V_Level"), QString())->Value.toLongLong(), 500);
        QCOMPARE(FindMenuSetVar(*a.MenuSRSet, QStringLiteral("V_Big"), QString())->Value.toULongLong(), 4294967295u);
        QCOMPARE(FindMenuSetVar(*a.MenuSRSet, QStringLiteral("V_Rec"), QStringLiteral("1"))->Value, QVariant(true));
    }

    // The ticks: a read every tenth, a write at the next tick after it is
    // asked, nothing while a request waits.
    void cyclicTicks()
    {
        TLive_Cyclic c;
        int reads = 0, writes = 0;
        bool busy = false;
        bool pending_at_a_write = false; // the asked write is taken before it is made
        c.On_Read = [&] { ++reads; };
        c.On_Write = [&] {
            ++writes;
            pending_at_a_write = pending_at_a_write || c.PendingTimerWrite;
        };
        c.Busy = [&] { return busy; };
        for (int i = 0; i < 25; ++i)
            c.Tick();
        QCOMPARE(reads, 2);
        QCOMPARE(c.CounterTimer, 5);
        c.Request_Write();
        QCOMPARE(writes, 0);
        busy = true;
        for (int i = 0; i < 10; ++i)
            c.Tick();
        QCOMPARE(reads, 2);
        QCOMPARE(writes, 0);
        busy = false;
        c.Tick();
        QCOMPARE(writes, 1);
        QVERIFY(!pending_at_a_write);
        c.Tick();
        QCOMPARE(writes, 1);
        QVERIFY(!c.TCyclic->isActive()); // not enabled: no next tick

        c.Set_Enabled(true);
        QVERIFY(c.TCyclic->isActive());
        QCOMPARE(c.TCyclic->objectName(), QStringLiteral("TCyclic"));
        QTRY_COMPARE_WITH_TIMEOUT(reads, 3, 20000);
        QVERIFY(c.TCyclic->isActive());
        c.Set_Enabled(false);
        QVERIFY(!c.TCyclic->isActive());
        c.Reset();
        QCOMPARE(c.CounterTimer, 0);
    }
};

QTEST_GUILESS_MAIN(TestLiveRequests)
#include "tst_live_requests.moc"
