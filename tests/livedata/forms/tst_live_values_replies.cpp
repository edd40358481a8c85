// The live view against a converter whose bus is active or unknown (the
// question before a write) and against replies that are not well formed,
// late, or drowned in junk.
#include "live_values_view_fixture.h"

class TestLiveValuesReplies : public QObject, public Live_Values_View_Fixture {
    Q_OBJECT

private slots:
    void initTestCase() { prepare(); }
    void init() { start(); }
    void cleanup() { finish(); }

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
        QVERIFY(show_values(protocols, field_label.isEmpty() ? Resend_TimeOut : Answered_TimeOut));
        QCOMPARE(v->LProtoField->text(), field_label); // an unanswered status leaves the labels
        if (field_label.isEmpty())
            v->Requests.Worker_TimeOut = Silent_TimeOut;
        MessageRecorder rec(Msg_No);
        QVERIFY(type_param("V_Level", "", "50"));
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
            QVERIFY(show_values(idle));
            sim.reset();
            QVERIFY(start_sim(Values_Scenario + idle + scenario, Silent_TimeOut));
            v->Requests.Pass_Ms = 300;
            // The converter has answered another command before (the reply
            // a stale status repeats).
            QUdpSocket other;
            QVERIFY(other.bind(QHostAddress::LocalHost, 0));
            other.writeDatagram("PARAMETER:R.1.00082.000.002", QHostAddress::LocalHost, sim->port());
            QTRY_COMPARE_WITH_TIMEOUT(sim->commands().size(), 1, 20000);
        } else {
            QVERIFY(show_values(idle + scenario, sends == 1 ? Answered_TimeOut : Resend_TimeOut));
        }
        if (!cell.isEmpty()) {
            QTEST(cell == QLatin1String("pd") ? v->ASG_PD_IN->Cells(Live_Col::PD_Value, 3)
                                              : v->ASG_Param->Cells(Live_Col::Value, row_of(v->ASG_Param, cell)),
                  "shown");
            QTEST(int(sent(prefix).size()), "sends");
        } else {
            MessageRecorder rec(Msg_No);
            QVERIFY(type_param("V_Level", "", "50"));
            const qsizetype before = sent(prefix).size();
            QTest::mouseClick(v->Btn_Write, Qt::LeftButton);
            // four sends a time-out apart, then the question: the status
            // request ended by itself, not when its budget (201 passes of
            // 300 ms) ran out
            QVERIFY(IOLinkLiveDataThread);
            QVERIFY(IOLinkLiveDataThread->FinishRead);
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
};

QTEST_MAIN(TestLiveValuesReplies)
#include "tst_live_values_replies.moc"
