// The rule editors' cells as a user meets them: typed list items, keys on
// cells that take no typing, the dialog keys from an open list, loaded texts
// that fit their columns, the editor opened on an empty cell and the IO-Link
// port table. Driven with key and mouse events through each editor of the
// frame, headless.
#include "rule_editor_typing.h"

class TestRuleEditorCells : public QObject, public Rule_Editor_Typing_Fixture {
    Q_OBJECT

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { dir_ = std::make_unique<Rule_Editor_Configuration>(); }
    void cleanup() { dir_.reset(); }

    // A list item typed as a keyboard types it, with a Shift press around
    // each capital, a lock key or Ctrl pressed on the way, is the item of
    // the typed text (not the one of its lower-case tail).
    void typed_list_items_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("keys"); // see type_keys
        QTest::addColumn<QString>("item");
        QTest::newRow("EtherCAT UInt16") << int(EtherCAT_Variables) << 0 << 2 << "UInt16"
                                         << "UInt16";
        QTest::newRow("EtherCAT, Caps Lock and Ctrl") << int(EtherCAT_Variables) << 1 << 2
                                                      << "\x01UINT\x01\x02"
                                                         "16"
                                                      << "UInt16";
        QTest::newRow("BACnet Analog Value") << int(BACnet_Objects) << 0 << 1 << "Analog Value"
                                             << "Analog Value";
        QTest::newRow("BACnet Binary Value") << int(BACnet_Objects) << 1 << 1 << "Binary Value"
                                             << "Binary Value";
        QTest::newRow("CAN 2.0B") << int(CAN_Receive) << 0 << 3 << "2.0B"
                                  << "2.0B (29 bits)";
        QTest::newRow("MQTT SInt") << int(MQTT) << 0 << 4 << "SInt"
                                   << "SInt";
        QTest::newRow("OPC UA ByteString") << int(OPC_UA_Server) << 0 << 3 << "ByteString"
                                           << "ByteString";
    }

    void typed_list_items()
    {
        QFETCH(int, editor);
        QFETCH(int, table);
        QFETCH(int, col);
        QFETCH(QString, keys);
        QFETCH(QString, item);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        QVERIFY(f);
        if (table > 0)
            f->PageControl1->setCurrentIndex(table);
        TRuleGrid *g = f->Grid(table);
        QTRY_COMPARE(focused(), static_cast<QWidget *>(g));
        g->Set_Current(col, 2);
        type_keys(keys);
        User_Presses(Qt::Key_Tab);
        QCOMPARE(g->Cells(col, 2), item);
        QCOMPARE(g->Row(), 2);
    }

    // A printable key on a cell that takes no typing (a row number, a
    // computed cell) changes no cell and does not move: no search for a row
    // that begins with it. Tab then goes on in the same row.
    void keys_on_cells_without_typing_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("fill_col"); // rows 1 to 3 get this typed
        QTest::addColumn<QString>("fill");
        QTest::addColumn<int>("col"); // the cell the keys are typed on, in row 3
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("next");      // where Tab goes from it
        QTest::addColumn<QString>("typed"); // typed there, a text cell, or nothing
        QTest::newRow("EtherCAT Start Bit") << int(EtherCAT_Variables) << 2 << "Int16" << 7 << "0" << 9 << "Mn";
        QTest::newRow("EtherCAT row number") << int(EtherCAT_Variables) << 2 << "Int16" << 0 << "1 " << 1 << "";
        QTest::newRow("Modbus RTU row number") << int(Modbus_RTU) << 4 << "40001" << 0 << "98 x" << 1 << "";
        QTest::newRow("MQTT row number") << int(MQTT) << 1 << "plant" << 0 << "98 " << 1 << "p/q";
    }

    void keys_on_cells_without_typing()
    {
        QFETCH(int, editor);
        QFETCH(int, fill_col);
        QFETCH(QString, fill);
        QFETCH(int, col);
        QFETCH(QString, keys);
        QFETCH(int, next);
        QFETCH(QString, typed);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        QVERIFY(f);
        TRuleGrid *g = f->Grid(0);
        for (int r = 1; r <= 3; ++r) {
            g->Set_Current(fill_col, r);
            User_Types(fill);
            User_Presses(Qt::Key_Tab);
            QCOMPARE(g->Cells(fill_col, r), fill);
        }
        g->Set_Current(col, 3);
        const TRule_Rows before = g->Rows();
        User_Types(keys);
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(col, 3));
        QCOMPARE(g->Rows(), before);
        QVERIFY(!g->findChild<QLineEdit *>() || !g->findChild<QLineEdit *>()->isVisible());
        User_Presses(Qt::Key_Tab);
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(next, 3));
        if (!typed.isEmpty()) {
            User_Types(typed);
            User_Presses(Qt::Key_Tab);
            QCOMPARE(g->Cells(next, 3), typed);
            QCOMPARE(g->Cells(next, 1), before.at(0).value(next));
        }
    }

    // The same keys from an open list editor (a list that takes only its
    // items, and one that takes typed text): Ctrl+PageDown and Ctrl+PageUp
    // turn the pages, Ctrl+Tab and Ctrl+Shift+Tab leave the table, and the
    // item typed so far is the cell's value each time.
    void dialog_keys_from_an_open_list_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("item");
        QTest::newRow("EtherCAT variables, Type") << int(EtherCAT_Variables) << 2 << "UInt3"
                                                  << "UInt32";
        QTest::newRow("BACnet objects, Object Type") << int(BACnet_Objects) << 1 << "Binary V"
                                                     << "Binary Value";
        QTest::newRow("MQTT publish, Template (typed text)") << int(MQTT) << 9 << "t=$VALUE$"
                                                             << "t=$VALUE$";
    }

    void dialog_keys_from_an_open_list()
    {
        QFETCH(int, editor);
        QFETCH(int, col);
        QFETCH(QString, keys);
        QFETCH(QString, item);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        QVERIFY(f);
        QCOMPARE(f->Table_Count(), 2);
        TRuleGrid *g0 = f->Grid(0);
        // Types the keys into the cell; true when its list is open.
        const auto type_into = [&](int row) {
            g0->Set_Current(col, row);
            User_Types(keys);
            return focused() != g0 && g0->isAncestorOf(focused());
        };
        QVERIFY(type_into(2));
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(f->PageControl1->currentIndex(), 1);
        QTRY_COMPARE(focused(), static_cast<QWidget *>(f->Grid(1)));
        QCOMPARE(g0->Cells(col, 2), item);
        User_Presses(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        QCOMPARE(focused(), static_cast<QWidget *>(g0));

        QVERIFY(type_into(3));
        User_Presses(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(f->PageControl1->currentIndex(), 1);
        QCOMPARE(g0->Cells(col, 3), item);
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(focused(), static_cast<QWidget *>(g0));

        QVERIFY(type_into(4));
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(focused(), static_cast<QWidget *>(f->Btn_OK));
        QCOMPARE(g0->Cells(col, 4), item);
        User_Presses_Shift_Tab();
        QCOMPARE(focused(), static_cast<QWidget *>(g0));

        QVERIFY(type_into(5));
        User_Presses(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(qobject_cast<QPushButton *>(focused()));
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        QCOMPARE(g0->Cells(col, 5), item);
    }

    // At the showing a column is wide enough for the texts loaded into it
    // as far as the other columns leave room: every other column keeps its
    // layout's width and what its header and its list items need, and a
    // text longer than the room left is cut short (or, where the columns'
    // least widths do not fit, the table scrolls).
    void loaded_texts_fit_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QStringList>("rows"); // the table's rows: attribute texts of the file
        QTest::addColumn<int>("width");        // the dialog's width, 0: its own
        QTest::addColumn<Widths>("least");     // column -> the layout's width
        QTest::addColumn<Cells>("whole");      // texts shown whole
        QTest::addColumn<Cells>("cut");        // texts cut short
        QTest::addColumn<bool>("scrolls");

        const auto pub = [](const QString &topic, const QString &templ, const QString &mnemonic) {
            return QStringLiteral("Topic=\"%1\" Retained=\"N\" QoS=\"1\" DataType=\"Int\" Dimension=\"2\" "
                                  "Position=\"10\" IPAddress=\"\" InputTemplate=\"\" Template=\"%2\" OnChange=\"Y\" "
                                  "OnTimer=\"N\" Time=\"500\" Swap=\"N\" Swap_Word=\"N\" Mnemonic=\"%3\"")
                    .arg(topic.toHtmlEscaped(), templ.toHtmlEscaped(), mnemonic.toHtmlEscaped());
        };
        const QString topic1 = "plant/boiler-2/supply/temp";
        const QString topic2 = "plant/pump-3/speed";
        const QString templ1 = R"({"t":"$TIME$","v":$VALUE$})";
        const QString templ2 = R"({"d":"$DESC$","v":$VALUE$})";
        const QString mnem = "Boiler 2 supply";
        QTest::newRow("MQTT publish, ordinary topics and templates")
                << int(MQTT) << QStringList{pub(topic1, templ1, mnem), pub(topic2, templ2, "Pump 3")} << 0 << Widths{}
                << Cells{{MQTT_Pub::Topic, topic1}, {MQTT_Pub::Template, templ2}, {MQTT_Pub::Mnemonic, mnem}} << Cells{}
                << false;
        const QString long_mnem = "Boiler 2 supply temperature, boiler house, line 1, north wing";
        QTest::newRow("MQTT publish, a long mnemonic")
                << int(MQTT) << QStringList{pub(topic1, templ1, long_mnem), pub(topic2, templ2, "Pump 3")} << 0
                << Widths{}
                << Cells{{MQTT_Pub::Topic, topic1}, {MQTT_Pub::Template, templ1}, {MQTT_Pub::Template, templ2}}
                << Cells{{MQTT_Pub::Mnemonic, long_mnem}} << false;
        const QString long_topic = "plant/" + QString(240, 'x') + "/speed";
        QTest::newRow("MQTT publish, one topic of 251 characters")
                << int(MQTT) << QStringList{pub(long_topic, templ1, mnem), pub(topic2, templ2, "Pump 3")} << 0
                << Widths{}
                << Cells{{MQTT_Pub::Topic, topic1}, {MQTT_Pub::Template, templ1}, {MQTT_Pub::Template, templ2}}
                << Cells{{MQTT_Pub::Topic, long_topic}} << false;

        const QString name = QString(255, 'N');
        const QString var = QStringLiteral("Enable=\"Y\" Type=\"Int16\" Length=\"2\" Name=\"%1\" InitValue=\"\" "
                                           "Position=\"0\" BitStart=\"0\" Group=\"\" Mnemonic=\"Pump 1 flow\"");
        const Widths ethercat{{0, 40},  {1, 50},  {2, 120}, {3, 100}, {4, 280},
                              {5, 100}, {6, 100}, {7, 100}, {8, 100}, {9, 100}};
        QTest::newRow("EtherCAT, a Name of 255 characters")
                << int(EtherCAT_Variables) << QStringList{var.arg(name), var.arg("Flow rate")} << 0 << ethercat
                << Cells{{9, "Pump 1 flow"}} << Cells{{4, name}} << false;
        QTest::newRow("EtherCAT, a Name of 255 characters, narrow")
                << int(EtherCAT_Variables) << QStringList{var.arg(name), var.arg("Flow rate")} << 700 << ethercat
                << Cells{{9, "Pump 1 flow"}} << Cells{{4, name}} << true;
    }

    void loaded_texts_fit()
    {
        QFETCH(int, editor);
        QFETCH(QStringList, rows);
        QFETCH(int, width);
        QFETCH(Widths, least);
        QFETCH(Cells, whole);
        QFETCH(Cells, cut);
        QFETCH(bool, scrolls);
        const Rule_Editor_Setup s = Rule_Editor_Setup_Of(editor);
        *s.file = Project_Path + QLatin1Char('/') + QLatin1String(s.file_name);
        QString xml;
        if (editor == MQTT)
            xml = "<MQTT_Set_Topic><MQTT_Publish><row " + rows.join("/><row ")
                  + "/></MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic><!--SW_VERSION = 1.005-->\n";
        else
            xml = "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master><row " + rows.join("/><row ")
                  + "/></EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables>"
                    "</EtherCAT_Slave><!--SW_VERSION = 1.006-->\n";
        QFile out(*s.file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(xml.toUtf8());
        out.close();
        std::unique_ptr<TRuleEditor> f = Make_Rule_Editor_For_Edition(editor);
        if (width > 0)
            f->resize(width, f->height());
        QVERIFY(Show_Active(f.get()));
        TRuleGrid *g = f->Grid(0);
        QVERIFY(g->viewport()->width() > 0);
        for (auto it = cut.cbegin(); it != cut.cend(); ++it)
            QCOMPARE(g->Cells(it.key(), 1), it.value()); // loaded whole

        QFont bold = g->horizontalHeader()->font();
        bold.setBold(true);
        const QFontMetrics header(bold);
        const QFontMetrics cell = g->fontMetrics();
        for (int c = 0; c < g->columnCount(); ++c) {
            if (g->isColumnHidden(c))
                continue;
            int need = qMax(least.value(c), header.horizontalAdvance(g->Cells(c, 0)) + 4);
            for (const QString &item : g->Combo_Items(c, 1))
                need = qMax(need, cell.horizontalAdvance(item) + 4);
            QVERIFY2(g->columnWidth(c) >= need, qPrintable(QStringLiteral("column %1 \"%2\": width %3, needs %4")
                                                                   .arg(c)
                                                                   .arg(g->Cells(c, 0))
                                                                   .arg(g->columnWidth(c))
                                                                   .arg(need)));
        }
        for (auto it = whole.cbegin(); it != whole.cend(); ++it)
            QVERIFY2(g->columnWidth(it.key()) >= cell.horizontalAdvance(it.value()) + 4,
                     qPrintable(QStringLiteral("column %1 for \"%2\": width %3")
                                        .arg(it.key())
                                        .arg(it.value())
                                        .arg(g->columnWidth(it.key()))));
        for (auto it = cut.cbegin(); it != cut.cend(); ++it)
            QVERIFY(g->columnWidth(it.key()) < cell.horizontalAdvance(it.value()));
        if (scrolls) {
            QVERIFY(shown_width(g) > g->viewport()->width());
            QVERIFY(g->horizontalScrollBar()->isVisible());
        } else {
            QCOMPARE(shown_width(g), g->viewport()->width()); // no scrolling sideways
            QVERIFY(!g->horizontalScrollBar()->isVisible());
        }
    }

    // A value typed and Tab: the editor that opens on the next cell, empty,
    // is framed in the focus colour, so that the cell being typed into shows.
    void open_editor_on_empty_cell_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("keys"); // typed in the first cell before the Tab
        QTest::addColumn<int>("next");     // the column Tab goes to
        QTest::newRow("CANopen SDO server, SubIndex") << int(SDO_Server) << "0x2000" << 2;
        QTest::newRow("EtherCAT variables, Name") << int(EtherCAT_Variables) << "Int16" << 4;
    }

    void open_editor_on_empty_cell()
    {
        QFETCH(int, editor);
        QFETCH(QString, keys);
        QFETCH(int, next);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        QVERIFY(f);
        TRuleGrid *g = f->Grid(0);
        QCOMPARE(focused(), static_cast<QWidget *>(g));
        User_Types(keys);
        User_Presses(Qt::Key_Tab);
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(next, 1));
        auto *edit = qobject_cast<QLineEdit *>(focused());
        QVERIFY(edit && g->isAncestorOf(edit));
        QCOMPARE(edit->text(), QString());
        // As the window shows it: its edges in the focus colour, not its inside.
        const auto framed = [&] {
            const QColor mark = Focus_Mark_Color();
            const QImage shot = f->screen()->grabWindow(f->winId()).toImage();
            const QRect r(edit->mapTo(f.get(), QPoint(0, 0)), edit->size());
            for (const QPoint &p : {QPoint(r.left(), r.center().y()), QPoint(r.right(), r.center().y()),
                                    QPoint(r.center().x(), r.top()), QPoint(r.center().x(), r.bottom())})
                if (shot.pixelColor(p) != mark)
                    return false;
            return shot.pixelColor(r.center()) != mark;
        };
        QTRY_VERIFY(framed());
    }

    // The IO-Link channel editor: its port table takes the focus at port 1,
    // at its first column that takes typed text, at every showing; a Pin 4
    // mode typed with its capitals is that mode.
    void iolink_port_table_takes_focus()
    {
        Device_Type = 16;
        TFIO_Link_Set_Access f;
        for (int showing = 0; showing < 2; ++showing) {
            QVERIFY(Show_Active(&f));
            TRuleGrid *g = f.ACG_IODD;
            QVERIFY(g->Data_Rows() > 0);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
            QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(IOLink_Port_Col::Pin4Mode, 1));
            User_Types(showing == 0 ? QStringLiteral("DOut") : QStringLiteral("DIn"));
            User_Presses(Qt::Key_Tab);
            QCOMPARE(g->Cells(IOLink_Port_Col::Pin4Mode, 1),
                     showing == 0 ? QStringLiteral("DOut") : QStringLiteral("DIn"));
            QTest::mouseClick(f.Btn_Cancel, Qt::LeftButton);
            QVERIFY(!f.isVisible());
        }
    }
};

QTEST_MAIN(TestRuleEditorCells)
#include "tst_rule_editor_cells.moc"
