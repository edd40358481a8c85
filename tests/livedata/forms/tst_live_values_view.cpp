// The live view reading and writing values headless, against the simulated
// converter on 127.0.0.1 and its log: the values of every table, the write
// of the changed rows only with the read-back, the refused values, a value
// button, process data out, the cyclic read, a channel without a
// description, one request at a time, and closing the view while a request
// waits.
#include "live_values_view_fixture.h"

class TestLiveValuesView : public QObject, public Live_Values_View_Fixture {
    Q_OBJECT

private slots:
    void initTestCase() { prepare(); }
    void init() { start(); }
    void cleanup() { finish(); }

    // ShowData reads the status, the parameters and process data in.
    void showData_shows_the_converters_values()
    {
        QVERIFY(show_values("protocols FIELD_STATUS=1 IOT_STATUS=0\n"));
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
        QVERIFY(show_values(protocols));
        MessageRecorder rec(Msg_Yes);
        QVERIFY(type_param("V_Lock", "", "true"));
        QVERIFY(type_param("V_Rec", "1", "1"));
        QVERIFY(type_param("V_Level", "", "50"));
        QVERIFY(type_param("V_Big", "", "16777217"));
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
        QVERIFY(show_values());
        MessageRecorder rec(Msg_Yes);
        QVERIFY(type_param(id, sub, text));
        QTest::mouseClick(v->Btn_Write, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.entries().value(0).kind, MsgKind::Error);
        QVERIFY(sent(QStringLiteral("PARAMETER:W")).isEmpty());
    }

    // A value button writes its value after the question.
    void value_button_writes()
    {
        QVERIFY(show_values());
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
        QVERIFY(show_values());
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
        QVERIFY(show_values());
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Value, 1), QStringLiteral("-1"));
        sim.reset();
        QVERIFY(start_sim("ignore PROCESS_DATA\n", Resend_TimeOut));
        v->ShowData();
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Value, 1), QStringLiteral("0"));
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Value, 2), QStringLiteral("Off"));
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Value, 3), QStringLiteral("0000"));
    }

    void cyclic_read()
    {
        QVERIFY(show_values());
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

    // A channel without a description chosen with the keys: nothing of the
    // channel shown before stays, and the cyclic read (one read here) shows
    // no process data rows of it for the channel now chosen.
    void channel_without_description_leaves_no_rows()
    {
        QVERIFY(show_values("protocols FIELD_STATUS=0 IOT_STATUS=0\npd_in 2 01020304050607\n"));
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Value, 1), QStringLiteral("-1"));
        v->CB_Channels->setFocus();
        QTest::keyClick(v->CB_Channels, Qt::Key_Down);
        QCOMPARE(v->CB_Channels->currentIndex(), 1);
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Name, 1), QString());
        v->Cyclic->On_Read();
        QCOMPARE(sent(QStringLiteral("PROCESS_DATA:R")).size(), 2);
        QCOMPARE(v->ASG_PD_IN->Data_Rows(), 1);
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Name, 1), QString());
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Value, 1), QString());
    }

    // Clicks, ticks and reads handled inside a pumped wait start nothing.
    void one_request_at_a_time()
    {
        QVERIFY(show_values());
        sim.reset();
        QVERIFY(start_sim(Values_Scenario + "protocols FIELD_STATUS=0 IOT_STATUS=0\ndelay 100\n"));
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
        QVERIFY(show_values());
        sim.reset();
        QVERIFY(start_sim("silent\n"));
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
