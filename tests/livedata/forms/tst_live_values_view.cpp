// The live view reading and writing values headless, against the simulated
// converter on 127.0.0.1 and its log: the values of every table, the write
// of the changed rows only with the questions before it and the read-back,
// the refused values, a value button, process data out, the cyclic read, one
// request at a time, and closing the view while a request waits.
//
// The workers' reply time-out is chosen for what each test races against it:
// long where the simulator answers, so that a busy machine never makes an
// answer late and a request sent twice; a second where a request is sent
// again among answered ones; short where nothing counts as an answer.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUdpSocket>
#include <QTest>

#include <memory>

#include "common/forms/rule_grid.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "livedata/forms/TFDataLiveView.h"
#include "livedata/iolink_livedata.h"
#include "livedata/live_values_fixture.h"
#include "livedata/livedata_sim.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

constexpr int Answered_TimeOut = 30000; // ms
constexpr int Resend_TimeOut = 1000;
constexpr int Silent_TimeOut = 150;

// What the simulated converter holds for the fixture's device on port 1.
const QByteArray Values_Scenario = "param 1 80 0 01\n"
                                   "param 1 81 1 00\n"
                                   "param 1 81 2 05\n"
                                   "param 1 82 0 0064\n"
                                   "param 1 83 0 FFFFFFFF\n"
                                   "param 1 84 0 4142430000000000\n"
                                   "pd_in 1 FF0000000012AB\n";

} // namespace

class TestLiveValuesView : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;
    std::unique_ptr<TLiveData_Sim> sim;
    TFDataLiveView *v = nullptr;

    void start_sim(const QByteArray &scenario, int time_out = Answered_TimeOut)
    {
        sim = std::make_unique<TLiveData_Sim>();
        QString why;
        QVERIFY2(sim->start(scenario, &why), qPrintable(why));
        qputenv("CONFIGURATOR_LIVEDATA_PORT", QByteArray::number(sim->port()));
        v->IP_Address_Device = QStringLiteral("127.0.0.1");
        v->Requests.Worker_TimeOut = time_out;
    }

    // The fixture's description on channel 1, shown.
    void show_values(const QByteArray &protocols = "protocols FIELD_STATUS=0 IOT_STATUS=0\n",
                     int time_out = Answered_TimeOut)
    {
        start_sim(Values_Scenario + protocols, time_out);
        const QString file = IODD_Catalog_Path + QStringLiteral("/values.xml");
        QVERIFY(Write_Test_File(file, Live_Values_IODD()));
        int first = -1;
        v->Open_IODD_File(file, 0, first);
        QVERIFY(v->Channels.IODD(0));
        v->ShowData();
    }

    static int row_of(TRuleGrid *g, const QString &id, const QString &sub = QString())
    {
        for (int r = 1; r < g->Row_Count(); ++r)
            if (g->Cells(Live_Col::VarID, r) == id && g->Cells(Live_Col::SubIndex, r) == sub)
                return r;
        return -1;
    }

    // Types a value into the Parameters table as the user would.
    void type_param(const QString &id, const QString &sub, const QString &text)
    {
        const int r = row_of(v->ASG_Param, id, sub);
        QVERIFY2(r > 0, qPrintable(id));
        v->ASG_Param->Set_Cells(Live_Col::Value, r, text);
        v->ASG_CellValidate(v->ASG_Param, Live_Col::Value, r);
    }

    QStringList sent(const QString &prefix) const
    {
        QStringList out;
        for (const QString &c : sim->commands())
            if (c.startsWith(prefix))
                out << c;
        return out;
    }

private slots:
    void initTestCase()
    {
        Load_Default_Texts();
        qputenv("CONFIGURATOR_LIVEDATA_LISTEN_PORT", "0");
    }

    void init()
    {
        dir = std::make_unique<TempProgramDir>();
        v = FDataLiveView = new TFDataLiveView;
        v->show();
    }

    void cleanup()
    {
        delete FDataLiveView;
        FDataLiveView = v = nullptr;
        sim.reset();
    }

    // ShowData reads the status, the parameters and process data in.
    void showData_shows_the_converters_values()
    {
        show_values("protocols FIELD_STATUS=1 IOT_STATUS=0\n");
        QCOMPARE(v->ASG_Param->Cells(Live_Col::Value, row_of(v->ASG_Param, "V_Level")), QStringLiteral("10"));
        QCOMPARE(v->ASG_Param->Cells(Live_Col::Value, row_of(v->ASG_Param, "V_Big")), QStringLiteral("4294967295"));
        QCOMPARE(v->ASG_Param->Cells(Live_Col::Value, row_of(v->ASG_Param, "V_Rec", "2")), QStringLiteral("5"));
        QCOMPARE(v->ASG_Diagn->Cells(Live_Col::Value, 1), QStringLiteral("4294967295"));
        QCOMPARE(v->ASG_Ident->Cells(Live_Col::Value, 1), QStringLiteral("ABC"));
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Value, 1), QStringLiteral("-1"));
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Value, 2), QStringLiteral("Off"));
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Value, 3), QStringLiteral("12AB"));
        QVERIFY(v->LProtoField->isVisible());
        QCOMPARE(v->LProtoField->text(), QStringLiteral("Field Bus Active"));
        QCOMPARE(v->LProtoIIoT->text(), QStringLiteral("IIoT Bus Idle"));
        QCOMPARE(v->LProtoField->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
        QCOMPARE(v->LProtoIIoT->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
        QCOMPARE(sent(QStringLiteral("PROCESS_DATA")), QStringList{QStringLiteral("PROCESS_DATA:R.0.000.007")});
    }

    // Only the changed rows are written, with their raw values; the read-back
    // shows them. An idle field bus asks nothing more, also when the
    // converter's status leaves out the IIoT marker (no IIoT protocol).
    void write_sends_the_changed_rows_data()
    {
        QTest::addColumn<QByteArray>("protocols");
        QTest::newRow("both idle") << QByteArray("protocols FIELD_STATUS=0 IOT_STATUS=0\n");
        QTest::newRow("no IIoT marker") << QByteArray("protocols FIELD_STATUS=0\n");
    }
    void write_sends_the_changed_rows()
    {
        QFETCH(QByteArray, protocols);
        show_values(protocols);
        MessageRecorder rec(Msg_Yes);
        type_param("V_Lock", "", "true");
        type_param("V_Rec", "1", "1");
        type_param("V_Level", "", "50");
        type_param("V_Big", "", "16777217");
        QTest::mouseClick(v->Btn_Write, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Are you sure to write Parameters?")});
        QCOMPARE(sent(QStringLiteral("PARAMETER:W")),
                 (QStringList{QStringLiteral("PARAMETER:W.1.00080.000.001.01"),
                              QStringLiteral("PARAMETER:W.1.00081.001.001.01"),
                              QStringLiteral("PARAMETER:W.1.00082.000.002.01F4"),
                              QStringLiteral("PARAMETER:W.1.00083.000.004.01000001")}));
        QCOMPARE(v->ASG_Param->Cells(Live_Col::Value, row_of(v->ASG_Param, "V_Level")), QStringLiteral("50"));
        QCOMPARE(v->ASG_Param->Cells(Live_Col::Value, row_of(v->ASG_Param, "V_Big")), QStringLiteral("16777217"));
        // The read-back leaves nothing marked: a second Write has nothing to do.
        rec.clear();
        QTest::mouseClick(v->Btn_Write, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("No Parameters to write")});
        QCOMPARE(rec.entries().value(0).kind, MsgKind::Warning);
        QCOMPARE(sent(QStringLiteral("PARAMETER:W")).size(), 4);
    }

    // An active or unknown bus asks first; No sends nothing more.
    void active_bus_asks_first_data()
    {
        QTest::addColumn<QByteArray>("protocols");
        QTest::addColumn<QString>("field_label");
        QTest::newRow("field active") << QByteArray("protocols FIELD_STATUS=1 IOT_STATUS=0\n")
                                      << QStringLiteral("Field Bus Active");
        QTest::newRow("iiot active") << QByteArray("protocols FIELD_STATUS=0 IOT_STATUS=1\n")
                                     << QStringLiteral("Field Bus Idle");
        QTest::newRow("no answer") << QByteArray("ignore READ_PROTOCOLS_STATUS\n") << QString();
        QTest::newRow("field bus state unreadable")
                << QByteArray("protocols FIELD_STATUS=? IOT_STATUS=0\n") << QString();
    }
    void active_bus_asks_first()
    {
        QFETCH(QByteArray, protocols);
        QFETCH(QString, field_label);
        // Where the status goes unanswered, the values after it are answered
        // well within the time-out; the write then asks only the status.
        show_values(protocols, field_label.isEmpty() ? Resend_TimeOut : Answered_TimeOut);
        QCOMPARE(v->LProtoField->text(), field_label); // an unanswered status leaves the labels
        if (field_label.isEmpty())
            v->Requests.Worker_TimeOut = Silent_TimeOut;
        MessageRecorder rec(Msg_No);
        type_param("V_Level", "", "50");
        const int before = sim->commands().size();
        QTest::mouseClick(v->Btn_Write, Qt::LeftButton);
        QCOMPARE(rec.texts(),
                 QStringList{QStringLiteral(
                         "Field or IIoT Bus is Active, Do you want to continue with the Write Operation?")});
        const QStringList after = sim->commands().mid(before);
        QVERIFY(!after.isEmpty());
        for (const QString &c : after)
            QCOMPARE(c, QStringLiteral("READ_PROTOCOLS_STATUS"));
    }

    // Replies that are not well formed count as no reply, whatever the
    // converter sends: the request waits and is sent again after its
    // time-out. A status before a write then stays unknown: 5078 is asked
    // after the four sends, and No writes nothing. A parameter or process
    // data in whose first reply is bad is asked again and shows the value
    // of the good reply, never one made of the wrong bytes. Floods of junk
    // from the converter's address or another one hide nothing and stall
    // nothing: the view handles its events meanwhile, and a request ends by
    // its own time-out.
    void bad_replies_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<QString>("prefix"); // of the commands the bad replies answer
        QTest::addColumn<int>("sends");      // of those commands
        QTest::addColumn<QString>("cell");   // empty: the status before a write
        QTest::addColumn<QString>("shown");
        const QString status = QStringLiteral("READ_PROTOCOLS_STATUS");
        const QString big = QStringLiteral("PARAMETER:R.1.00083"), pd = QStringLiteral("PROCESS_DATA:R");
        const QString all = QStringLiteral("4294967295"), raw = QStringLiteral("12AB");
        // cut to "FIELD_STATUS": the field bus's state is lost
        QTest::newRow("status short") << QByteArray("protocols FIELD_STATUS=0\nshort READ_PROTOCOLS_STATUS\n") << status
                                      << 4 << ""
                                      << "";
        QTest::newRow("status garbage") << QByteArray("garbage READ_PROTOCOLS_STATUS\n") << status << 4 << ""
                                        << "";
        QTest::newRow("status empty") << QByteArray("empty READ_PROTOCOLS_STATUS\n") << status << 4 << ""
                                      << "";
        QTest::newRow("status stale") << QByteArray("stale READ_PROTOCOLS_STATUS\n") << status << 4 << ""
                                      << "";
        QTest::newRow("status flooded, unanswered")
                << QByteArray("flood 2000\nignore READ_PROTOCOLS_STATUS\n") << status << 4 << ""
                << "";
        QTest::newRow("param short") << QByteArray("short PARAMETER:R.1.00083 1\n") << big << 2 << "V_Big" << all;
        QTest::newRow("param long") << QByteArray("long PARAMETER:R.1.00083 1\n") << big << 2 << "V_Big" << all;
        QTest::newRow("param garbage") << QByteArray("garbage PARAMETER:R.1.00083 1\n") << big << 2 << "V_Big" << all;
        QTest::newRow("param stale") << QByteArray("stale PARAMETER:R.1.00083 1\n") << big << 2 << "V_Big" << all;
        QTest::newRow("pd short") << QByteArray("short PROCESS_DATA:R 1\n") << pd << 2 << "pd" << raw;
        QTest::newRow("pd long") << QByteArray("long PROCESS_DATA:R 1\n") << pd << 2 << "pd" << raw;
        QTest::newRow("pd garbage") << QByteArray("garbage PROCESS_DATA:R 1\n") << pd << 2 << "pd" << raw;
        QTest::newRow("pd empty") << QByteArray("empty PROCESS_DATA:R 1\n") << pd << 2 << "pd" << raw;
        QTest::newRow("flood before each reply") << QByteArray("flood 2000\ndelay 30\n") << big << 1 << "V_Big" << all;
        QTest::newRow("flood from another address")
                << QByteArray("flood 2000 127.0.0.2\ndelay 30\n") << pd << 1 << "pd" << raw;
    }
    void bad_replies()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(QString, prefix);
        QFETCH(QString, cell);
        QFETCH(int, sends);
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] { ++ticks; });
        tick.start(20);
        // A value's rows count the sends up to the good reply: a time-out
        // with room to spare, so that a slow machine sends no more. The
        // status rows show the values from a converter that answers well,
        // and then ask only the status, which nothing answers, before a
        // write: a short time-out, and a budget far longer than its four
        // sends.
        const QByteArray idle = "protocols FIELD_STATUS=0 IOT_STATUS=0\n";
        if (cell.isEmpty()) {
            show_values(idle);
            sim.reset();
            start_sim(Values_Scenario + idle + scenario, Silent_TimeOut);
            v->Requests.Pass_Ms = 300;
            // The converter has answered another command before (the reply
            // a stale status repeats).
            QUdpSocket other;
            QVERIFY(other.bind(QHostAddress::LocalHost, 0));
            other.writeDatagram("PARAMETER:R.1.00082.000.002", QHostAddress::LocalHost, sim->port());
            QTRY_COMPARE_WITH_TIMEOUT(sim->commands().size(), 1, 20000);
        } else {
            show_values(idle + scenario, sends == 1 ? Answered_TimeOut : Resend_TimeOut);
        }
        if (!cell.isEmpty()) {
            QTEST(cell == QLatin1String("pd") ? v->ASG_PD_IN->Cells(Live_Col::PD_Value, 3)
                                              : v->ASG_Param->Cells(Live_Col::Value, row_of(v->ASG_Param, cell)),
                  "shown");
            QTEST(int(sent(prefix).size()), "sends");
        } else {
            MessageRecorder rec(Msg_No);
            type_param("V_Level", "", "50");
            const qsizetype before = sent(prefix).size();
            QElapsedTimer t;
            t.start();
            QTest::mouseClick(v->Btn_Write, Qt::LeftButton);
            // four sends a time-out apart, then the question: long before
            // the request's budget (201 passes of 300 ms) runs out
            QVERIFY2(t.elapsed() < 20000, qPrintable(QString::number(t.elapsed())));
            QCOMPARE(rec.texts(),
                     QStringList{QStringLiteral("Field or IIoT Bus is Active, Do you want to continue with the Write "
                                                "Operation?")});
            // The simulator logs what it receives between the datagrams it
            // floods back: its log may lag behind the last send a moment.
            QTRY_COMPARE_WITH_TIMEOUT(int(sent(prefix).size() - before), sends, 20000);
        }
        QVERIFY(sent(QStringLiteral("PARAMETER:W")).isEmpty());
        QVERIFY(ticks > 0); // the view handled its events meanwhile
    }

    // Refused values show their message and write nothing.
    void refused_values_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("bool yes") << "V_Lock"
                                  << ""
                                  << "yes"
                                  << "Error in Variable ID V_Lock! The Value  is not correct, need Boolean type";
        QTest::newRow("bool yes, sub-index")
                << "V_Rec"
                << "1"
                << "yes"
                << "Error in Variable ID V_Rec and SubIndex 1! The Value is not correct, need Boolean type";
        QTest::newRow("out of range") << "V_Level"
                                      << ""
                                      << "150"
                                      << "Error in Variable ID V_Level! The Value  is not correct, not in range";
        QTest::newRow("empty") << "V_Big"
                               << ""
                               << " "
                               << "Error in Variable ID V_Big! The Value cannot be empty";
    }
    void refused_values()
    {
        QFETCH(QString, id);
        QFETCH(QString, sub);
        QFETCH(QString, text);
        QFETCH(QString, message);
        show_values();
        MessageRecorder rec(Msg_Yes);
        type_param(id, sub, text);
        QTest::mouseClick(v->Btn_Write, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.entries().value(0).kind, MsgKind::Error);
        QVERIFY(sent(QStringLiteral("PARAMETER:W")).isEmpty());
    }

    // A value button writes its value after the question.
    void value_button_writes()
    {
        show_values();
        const int r = row_of(v->ASG_Param, "V_Cmd");
        auto *b = v->ASG_Param->findChild<QPushButton *>(QStringLiteral("Btn_Value_%1").arg(r));
        QVERIFY(b);
        MessageRecorder rec(Msg_No);
        b->click();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Do you really want to write this Parameter?")});
        QVERIFY(sent(QStringLiteral("PARAMETER:W")).isEmpty());
        rec.setAnswer(Msg_Yes);
        v->ASG_Param->findChild<QPushButton *>(QStringLiteral("Btn_Value_%1").arg(r))->click();
        QCOMPARE(sent(QStringLiteral("PARAMETER:W")), QStringList{QStringLiteral("PARAMETER:W.1.00085.000.001.82")});
    }

    void process_data_out()
    {
        show_values();
        MessageRecorder rec(Msg_Yes);
        v->PC->setCurrentWidget(v->TSProcessData);
        QTest::mouseClick(v->Btn_Write, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Error in ProcessData Out Row 1! The Value cannot be empty")});
        QVERIFY(sent(QStringLiteral("PROCESS_DATA:W")).isEmpty());
        rec.clear();
        v->ASG_PD_OUT->Set_Cells(Live_Col::PD_Value, 1, QStringLiteral("2748"));
        QTest::mouseClick(v->Btn_Write, Qt::LeftButton);
        QVERIFY(rec.texts().isEmpty());
        QCOMPARE(sent(QStringLiteral("PROCESS_DATA:W")), QStringList{QStringLiteral("PROCESS_DATA:W.0.000.002.C0AB")});
    }

    // After a process-data read that times out every value is its zero.
    void process_data_time_out_shows_zero()
    {
        show_values();
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Value, 1), QStringLiteral("-1"));
        sim.reset();
        start_sim("ignore PROCESS_DATA\n", Resend_TimeOut);
        v->ShowData();
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Value, 1), QStringLiteral("0"));
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Value, 2), QStringLiteral("Off"));
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Value, 3), QStringLiteral("0000"));
    }

    void cyclic_read()
    {
        show_values();
        MessageRecorder rec(Msg_Yes);
        v->PC->setCurrentWidget(v->TSProcessData);
        v->CB_EnCyclicRead->click();
        for (QWidget *w : {static_cast<QWidget *>(v->CB_Channels), static_cast<QWidget *>(v->Btn_Scan),
                           static_cast<QWidget *>(v->Btn_IODD), static_cast<QWidget *>(v->Btn_Read)})
            QVERIFY(!w->isEnabled());
        QVERIFY(v->Btn_Write->isEnabled());
        // Leaving the page is refused.
        v->PC->setCurrentWidget(v->TS_Params);
        QCOMPARE(v->PC->currentWidget(), v->TSProcessData);
        // The ticks that count (those that come while no request waits) and
        // the reads, as they happen: process data in every tenth tick,
        // however often a busy machine lets the timer fire.
        int ticks = 0, reads = 0;
        connect(v->TCyclic, &QTimer::timeout, this, [&] {
            if (!v->Requests.Busy())
                ++ticks;
        });
        const auto read = v->Cyclic->On_Read;
        v->Cyclic->On_Read = [&reads, read] {
            ++reads;
            read();
        };
        // A write waits for the next tick.
        v->ASG_PD_OUT->Set_Cells(Live_Col::PD_Value, 1, QStringLiteral("2748"));
        const int reads_before = sent(QStringLiteral("PROCESS_DATA:R")).size();
        QTest::mouseClick(v->Btn_Write, Qt::LeftButton);
        QVERIFY(sent(QStringLiteral("PROCESS_DATA:W")).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(sent(QStringLiteral("PROCESS_DATA:W")).size(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 40, 60000);
        QVERIFY(rec.texts().isEmpty());
        v->CB_EnCyclicRead->click();
        QVERIFY2(reads >= ticks / 10 - 1 && reads <= ticks / 10 + 1,
                 qPrintable(QStringLiteral("%1 reads in %2 ticks").arg(reads).arg(ticks)));
        // each read one request the converter got
        QTRY_COMPARE_WITH_TIMEOUT(int(sent(QStringLiteral("PROCESS_DATA:R")).size()) - reads_before, reads, 20000);
        for (QWidget *w : {static_cast<QWidget *>(v->CB_Channels), static_cast<QWidget *>(v->Btn_Scan),
                           static_cast<QWidget *>(v->Btn_IODD), static_cast<QWidget *>(v->Btn_Read),
                           static_cast<QWidget *>(v->Btn_Write)})
            QVERIFY(w->isEnabled());
        const int stopped = int(sent(QStringLiteral("PROCESS_DATA:R")).size());
        QTest::qWait(700);
        QCOMPARE(int(sent(QStringLiteral("PROCESS_DATA:R")).size()), stopped);
    }

    // Clicks, ticks and reads handled inside a pumped wait start nothing.
    void one_request_at_a_time()
    {
        show_values();
        sim.reset();
        start_sim(Values_Scenario + "protocols FIELD_STATUS=0 IOT_STATUS=0\ndelay 100\n");
        MessageRecorder rec(Msg_Yes);
        int tries = 0;
        QTimer poke;
        connect(&poke, &QTimer::timeout, this, [&] {
            if (!v->Requests.Busy())
                return;
            ++tries;
            v->ShowData();
            v->Btn_WriteClick();
            v->Cyclic->Tick();
        });
        poke.start(20);
        v->ShowData();
        poke.stop();
        QVERIFY(tries > 0);
        // One ShowData: the status, one read per entry, one process-data read.
        const QStringList c = sim->commands();
        QCOMPARE(c.count(QStringLiteral("READ_PROTOCOLS_STATUS")), 1);
        QCOMPARE(sent(QStringLiteral("PROCESS_DATA:R")).size(), 1);
        QVERIFY(sent(QStringLiteral("PARAMETER:W")).isEmpty());
        QVERIFY(rec.texts().isEmpty());
    }

    // Closing the view while a request waits ends the request first; the
    // IODDs go after it (AddressSanitizer watches). The view is closed once
    // the converter has the first request, which it never answers: long
    // before that request's time-out.
    void close_while_waiting()
    {
        show_values();
        sim.reset();
        start_sim("silent\n");
        bool closed = false;
        QTimer closer;
        connect(&closer, &QTimer::timeout, v, [this, &closed] {
            if (!closed && !sim->commands().isEmpty()) {
                closed = true;
                v->reject();
            }
        });
        closer.start(10);
        QElapsedTimer t;
        t.start();
        v->ShowData();
        closer.stop();
        QVERIFY(closed);
        QVERIFY2(t.elapsed() < Answered_TimeOut / 3, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!v->Channels.IODD(0));
        QVERIFY(!v->Requests.Busy());
        QVERIFY(IOLinkLiveDataThread && IOLinkLiveDataThread->Exit);
    }
};

QTEST_MAIN(TestLiveValuesView)
#include "tst_live_values_view.moc"
