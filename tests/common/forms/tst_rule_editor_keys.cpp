// The rule editors' keys as a user meets them: Tab at the ends of a table,
// Ctrl+Tab to the dialog's buttons and Ctrl+PageDown through the pages.
// Driven with key and mouse events through each editor of the frame,
// headless.
#include "rule_editor_typing.h"

class TestRuleEditorKeys : public QObject, public Rule_Editor_Typing_Fixture {
    Q_OBJECT

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { dir_ = std::make_unique<Rule_Editor_Configuration>(); }
    void cleanup() { dir_.reset(); }

    // Tab goes from the last cell that takes typing of a row to the first
    // of the next (the Enable box where the table has one), from the last
    // row to row 1; Shift+Tab the other way. Read-only (computed) cells and
    // the row numbers are passed over; a value in an open editor is kept.
    void tab_at_the_ends_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("first");  // first cell of a row that takes typing
        QTest::addColumn<int>("last");   // last one, a text cell
        QTest::addColumn<int>("before"); // the one before the last
        QTest::newRow("EtherCAT variables") << int(EtherCAT_Variables) << 1 << 9 << 5; // 6 to 8 computed
        QTest::newRow("Modbus RTU master") << int(Modbus_RTU) << 1 << 13 << 11;
        QTest::newRow("BACnet objects") << int(BACnet_Objects) << 1 << 8 << 7;
        QTest::newRow("CAN receive") << int(CAN_Receive) << 1 << 14 << 13;
        QTest::newRow("MQTT publish") << int(MQTT) << 1 << 15 << 14; // 7 and 8 hidden
        QTest::newRow("OPC UA server") << int(OPC_UA_Server) << 1 << 12 << 11;
    }

    void tab_at_the_ends()
    {
        QFETCH(int, editor);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, before);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        QVERIFY(f);
        TRuleGrid *g = f->Grid(0);
        const int rows = g->Data_Rows();
        const auto at = [g] { return QPoint(g->Col(), g->Row()); };

        g->Set_Current(last, 1);
        User_Presses(Qt::Key_Tab);
        QCOMPARE(at(), QPoint(first, 2));
        User_Presses_Shift_Tab();
        QCOMPARE(at(), QPoint(last, 1));
        g->Set_Current(last, rows);
        User_Presses(Qt::Key_Tab);
        QCOMPARE(at(), QPoint(first, 1));
        User_Presses_Shift_Tab();
        QCOMPARE(at(), QPoint(last, rows));
        // From the row number, the row's first cell.
        g->Set_Current(0, 3);
        User_Presses(Qt::Key_Tab);
        QCOMPARE(at(), QPoint(first, 3));

        // Typed in the last cell: Tab keeps the text and goes on to the next
        // row; Shift+Tab (also as Tab with Shift) from an editor goes back.
        g->Set_Current(last, 4);
        User_Types(QStringLiteral("Text 4"));
        User_Presses(Qt::Key_Tab);
        QCOMPARE(at(), QPoint(first, 5));
        QCOMPARE(g->Cells(last, 4), QStringLiteral("Text 4"));
        g->Set_Current(last, 5);
        User_Types(QStringLiteral("Text 5"));
        User_Presses_Shift_Tab();
        QCOMPARE(at(), QPoint(before, 5));
        QCOMPARE(g->Cells(last, 5), QStringLiteral("Text 5"));
        g->Set_Current(last, 6);
        User_Types(QStringLiteral("Text 6"));
        User_Presses(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(at(), QPoint(before, 6));
        QCOMPARE(g->Cells(last, 6), QStringLiteral("Text 6"));
        QVERIFY(g->isAncestorOf(focused())); // in the editor of that cell
    }

    // Ctrl+Tab leaves the table (with the value still in its editor) for
    // OK; from the buttons Tab and Shift+Tab go along them and round into
    // the table, Ctrl+Shift+Tab from the table goes to the last button. The
    // blank on OK saves the typed row and closes; the next showing reads it.
    void ctrl_tab_to_ok_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("keys"); // typed from the first cell, a Tab for each "|"
        QTest::addColumn<Cells>("row");
        QTest::addColumn<QString>("last_button");
        QTest::newRow("BACnet BDT") << int(BACnet_BDT) << "192.168.100.200|255.255.255.0|47808|Peer 1"
                                    << Cells{{2, "192.168.100.200"}, {3, "255.255.255.0"}, {5, "Peer 1"}}
                                    << "Btn_PasteRow";
        QTest::newRow("EtherCAT variables")
                << int(EtherCAT_Variables) << "UInt16|Flow rate|12|Pump 1 flow"
                << Cells{{2, "UInt16"}, {3, "2"}, {4, "Flow rate"}, {5, "12"}, {9, "Pump 1 flow"}}
                << "Btn_Import_IO_Link";
        QTest::newRow("CAN receive") << int(CAN_Receive) << "0x181|2.0B|2|100|0|1|None||||||Motor"
                                     << Cells{{2, "0x181"}, {3, "2.0B (29 bits)"}, {8, "None"}, {14, "Motor"}}
                                     << "Btn_PasteRow";
        QTest::newRow("MQTT publish") << int(MQTT) << "plant/boiler/temp||1|Float|4|20|$VALUE$|||5000|||Boiler temp"
                                      << Cells{{1, "plant/boiler/temp"}, {4, "Float"}, {15, "Boiler temp"}}
                                      << "Btn_PasteRow";
    }

    void ctrl_tab_to_ok()
    {
        QFETCH(int, editor);
        QFETCH(QString, keys);
        QFETCH(Cells, row);
        QFETCH(QString, last_button);
        MessageRecorder messages;
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        QVERIFY(f);
        const QString file = *Rule_Editor_Setup_Of(editor).file;
        TRuleGrid *g = f->Grid(0);
        QWidget *last = f->findChild<QWidget *>(last_button);
        QVERIFY(last);
        const QStringList values = keys.split(QLatin1Char('|'));
        for (int i = 0; i < values.size(); ++i) {
            if (i > 0)
                User_Presses(Qt::Key_Tab);
            User_Types(values.at(i));
        }
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(focused(), static_cast<QWidget *>(f->Btn_OK));
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            QCOMPARE(g->Cells(it.key(), 1), it.value());

        User_Presses(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget *>(f->Btn_Cancel));
        User_Presses_Shift_Tab();
        User_Presses_Shift_Tab();
        QCOMPARE(focused(), static_cast<QWidget *>(g));
        User_Presses(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(focused(), last);
        User_Presses(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget *>(g));
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(focused(), static_cast<QWidget *>(f->Btn_OK));
        QVERIFY(!QFile::exists(file));

        User_Presses(Qt::Key_Space);
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(!f->isVisible());
        QVERIFY(QFile::exists(file));
        QVERIFY(Show_Active(f.get()));
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            QCOMPARE(g->Cells(it.key(), 1), it.value());
    }

    // Ctrl+PageDown and Ctrl+PageUp, from a table (with a value in its
    // editor) or from a button, turn the pages round and give the focus to
    // the page's table at the cell the showing made current.
    void ctrl_page_down_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("text_col");  // a text cell of the first table
        QTest::addColumn<QPoint>("second"); // the current cell of the second table
        QTest::newRow("EtherCAT variables") << int(EtherCAT_Variables) << 4 << QPoint(2, 1);
        QTest::newRow("Modbus RTU master") << int(Modbus_RTU) << 4 << QPoint(2, 1);
        QTest::newRow("BACnet objects") << int(BACnet_Objects) << 8 << QPoint(1, 1);
        QTest::newRow("MQTT") << int(MQTT) << 1 << QPoint(1, 1);
    }

    void ctrl_page_down()
    {
        QFETCH(int, editor);
        QFETCH(int, text_col);
        QFETCH(QPoint, second);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        QVERIFY(f);
        QCOMPARE(f->Table_Count(), 2);
        TRuleGrid *g0 = f->Grid(0);
        TRuleGrid *g1 = f->Grid(1);
        g0->Set_Current(text_col, 2);
        User_Types(QStringLiteral("Typed"));
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(f->PageControl1->currentIndex(), 1);
        QTRY_COMPARE(focused(), static_cast<QWidget *>(g1));
        QCOMPARE(QPoint(g1->Col(), g1->Row()), second);
        QCOMPARE(g0->Cells(text_col, 2), QStringLiteral("Typed"));
        User_Presses(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        QCOMPARE(focused(), static_cast<QWidget *>(g0));
        QCOMPARE(QPoint(g0->Col(), g0->Row()), QPoint(text_col, 2));
        User_Presses(Qt::Key_PageUp, Qt::ControlModifier); // round the ends
        QCOMPARE(f->PageControl1->currentIndex(), 1);
        QCOMPARE(focused(), static_cast<QWidget *>(g1));
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(focused(), static_cast<QWidget *>(f->Btn_OK));
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        QCOMPARE(focused(), static_cast<QWidget *>(g0));
        // The tabs take no focus: Tab from the last button is in the table.
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        User_Presses_Shift_Tab();
        QCOMPARE(focused(), static_cast<QWidget *>(g0));
    }
};

QTEST_MAIN(TestRuleEditorKeys)
#include "tst_rule_editor_keys.moc"
