// The rule-editor frame's OK over a table whose file ends at the first row
// with a blank key cell: filled rows below such a row are never dropped
// without a word. Driven through each editor of the frame, headless.
#include <QTest>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "common/forms/rule_editor.h"
#include "common/lang_format.h"
#include "common/lang_texts.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "rule_editor_kinds.h"
#include "support/test_env.h"
#include "support/test_files.h"

#include <memory>

namespace {

using Cells = QMap<int, QString>; // column -> text; "#" in a text becomes the row number

void put(TRuleGrid *g, int row, const Cells &cells)
{
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        g->Set_Cells(it.key(), row, QString(it.value()).replace(QLatin1Char('#'), QString::number(row)));
}

} // namespace

class TestBlankKeyRows : public QObject {
    Q_OBJECT

    std::unique_ptr<Rule_Editor_Configuration> dir_;

    void click_ok(TRuleEditor *f) { QTest::mouseClick(f->Btn_OK, Qt::LeftButton); }

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { dir_ = std::make_unique<Rule_Editor_Configuration>(); }
    void cleanup() { dir_.reset(); }

    void rows_after_a_blank_key_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("key");   // the key column of the first table
        QTest::addColumn<Cells>("row"); // a row that passes the checks, key included
        // Rows switched off where a table has an Enable box: the checks pass
        // them, the file still holds them.
        QTest::newRow("Modbus RTU master")
                << int(Modbus_RTU) << 2 << Cells{{1, "N"}, {2, "1"}, {3, "Holding Register"}, {13, "m#"}};
        QTest::newRow("Modbus TCP master")
                << int(Modbus_TCP) << 2 << Cells{{1, "N"}, {2, "192.168.1.125"}, {3, "502"}, {4, "1"}, {15, "m#"}};
        QTest::newRow("BACnet objects") << int(BACnet_Objects) << 1
                                        << Cells{{1, "Analog Input"}, {2, "#"}, {3, "0"}, {5, "4"}, {6, "N"}, {7, "N"},
                                                 {8, "in#"}};
        QTest::newRow("CAN receive") << int(CAN_Receive) << 2 << Cells{{1, "N"}, {2, "0x18#"}, {14, "rx#"}};
        QTest::newRow("CANopen PDO") << int(CANopen_PDO) << 1
                                     << Cells{{1, "0x18#"}, {2, "2"}, {3, "0"}, {4, "1"}, {11, "0"}, {12, "rx#"}};
        QTest::newRow("CANopen SDO server")
                << int(SDO_Server) << 1 << Cells{{1, "0x200#"}, {2, "0"}, {3, "1"}, {4, "#"}, {8, "rd#"}};
        QTest::newRow("J1939 receive") << int(J1939_Receive) << 2
                                       << Cells{{1, "0"}, {2, "0xFEF#"}, {3, "0"},   {4, "N"},
                                                {7, "N"}, {8, "N"},      {9, "1000"}};
        QTest::newRow("SNMP variables") << int(SNMP) << 2 << Cells{{1, "N"}, {2, "Public"}, {11, "var#"}};
        QTest::newRow("MQTT publish") << int(MQTT) << 1
                                      << Cells{{1, "t/#"},     {2, "N"}, {3, "0"}, {4, "Int"}, {5, "2"},  {6, "#"},
                                               {7, "$VALUE$"}, {8, "Y"}, {9, "N"}, {11, "N"},  {12, "N"}, {13, "m#"}};
        QTest::newRow("EtherCAT variables")
                << int(EtherCAT_Variables) << 2 << Cells{{1, "N"}, {2, "Int8"}, {3, "1"}, {4, "v#"}};
        QTest::newRow("OPC UA server") << int(OPC_UA_Server) << 3
                                       << Cells{{1, "N"}, {3, "Byte"}, {4, "#"}, {6, "1"}, {7, "v#"}};
    }

    // Row 1 with a blank key above filled rows 2 and 3: a message naming the
    // table, the row, the key column and the rows, nothing written, the
    // editor stays open. With row 1 filled every row is saved.
    void rows_after_a_blank_key()
    {
        QFETCH(int, editor);
        QFETCH(int, key);
        QFETCH(Cells, row);
        const Rule_Editor_Setup s = Rule_Editor_Setup_Of(editor);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        QVERIFY(f);
        TRuleGrid *g = f->Grid(0);
        // An earlier file: the tables as they are now (empty).
        {
            MessageRecorder rec;
            click_ok(f.get());
            QCOMPARE(rec.texts(), QStringList());
        }
        const QByteArray before = Read_Test_File(*s.file);
        QVERIFY(!before.isEmpty());
        f->show();

        for (int r = 1; r <= 3; ++r)
            put(g, r, row);
        g->Set_Cells(key, 1, QString());
        {
            MessageRecorder rec;
            click_ok(f.get());
            QCOMPARE(rec.entries().size(), 1);
            QCOMPARE(rec.entries().first().kind, MsgKind::Error);
            const QString table = f->PageControl1 ? f->PageControl1->tabText(0) : f->windowTitle();
            const QString column = g->Cells(key, 0);
            QCOMPARE(rec.texts().first(),
                     Format_Lang(Txt_Rule_Rows_After_Blank_Key, {table, 1, column, QStringLiteral("2-3"), column, 1}));
            QVERIFY(f->isVisible());
            QCOMPARE(Read_Test_File(*s.file), before);
            QCOMPARE(g->currentIndex().column(), key);
        }

        // The key filled: OK goes on as before, every row is written.
        put(g, 1, row);
        {
            MessageRecorder rec;
            click_ok(f.get());
            QCOMPARE(rec.texts(), QStringList());
            QVERIFY(!f->isVisible());
        }
        f->show();
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(g->Cells(key, r), QString(row.value(key)).replace(QLatin1Char('#'), QString::number(r)));
        QVERIFY(g->Cells(key, 4).trimmed().isEmpty());
    }

    // Rows below the blank one that hold nothing but check-box states are
    // not filled: saved as before, the file ending at the blank row.
    void check_boxes_below_are_not_filled_rows()
    {
        QFETCH(int, editor);
        QFETCH(int, key);
        QFETCH(Cells, row);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        QVERIFY(f);
        TRuleGrid *g = f->Grid(0);
        put(g, 1, row);
        put(g, 2, row);
        for (int c = 1; c < g->columnCount(); ++c) {
            if (g->Is_Check_Column(c)) {
                g->Set_Cells(c, 4, QStringLiteral("N"));
                g->Set_Cells(c, 5, QStringLiteral("Y"));
            }
        }
        MessageRecorder rec;
        click_ok(f.get());
        QCOMPARE(rec.texts(), QStringList());
        QVERIFY(!f->isVisible());
        f->show();
        QVERIFY(!g->Cells(key, 2).trimmed().isEmpty());
        QVERIFY(g->Cells(key, 3).trimmed().isEmpty());
    }
    void check_boxes_below_are_not_filled_rows_data() { rows_after_a_blank_key_data(); }

    void cells_the_editor_fills_below_data()
    {
        QTest::addColumn<int>("table");     // 0 slave to master, 1 master to slave
        QTest::addColumn<int>("typed_row"); // a row below the blank Type whose Name is typed (0: none)
        QTest::addColumn<QString>("lost");  // the rows the message names ("": OK saves)
        QTest::newRow("EtherCAT group shown, slave to master") << 0 << 0 << QString();
        QTest::newRow("EtherCAT group shown, master to slave") << 1 << 0 << QString();
        QTest::newRow("EtherCAT group shown and a name typed below") << 0 << 4 << QStringLiteral("4");
    }

    // The EtherCAT variable editor shows group G of 5 variables in the
    // Group cells of rows 1 to 5; the user types the Type of rows 1 and 2
    // only. The Group cells (and the positions) are the editor's own: OK
    // saves the two rows. A Name the user typed below the blank Type is still
    // refused rather than lost.
    void cells_the_editor_fills_below()
    {
        QFETCH(int, table);
        QFETCH(int, typed_row);
        QFETCH(QString, lost);
        EtherCAT_Slave_Group_File = Project_Path + QStringLiteral("/EtherCAT_Slave_Group.xml");
        const char *section = table == 0 ? "Slave_to_Master" : "Master_to_Slave";
        QVERIFY(Write_Test_File(EtherCAT_Slave_Group_File,
                                QByteArray("<EtherCAT_Slave_Group><") + section
                                        + "><row Group_Name=\"G\" Num_Variables=\"5\" Mnemonic=\"\"/></" + section
                                        + "></EtherCAT_Slave_Group>"));
        std::unique_ptr<TRuleEditor> f = open_editor(EtherCAT_Variables);
        QVERIFY(f);
        if (table == 1)
            QTest::mouseClick(f->PageControl1->tabBar(), Qt::LeftButton, {},
                              f->PageControl1->tabBar()->tabRect(1).center());
        TRuleGrid *g = f->Grid(table);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        const int type = 2, name = 4, group = table == 0 ? 8 : 7;
        // The user's keys: the Type of rows 1 and 2.
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(type, 1));
        for (int r = 1; r <= 2; ++r) {
            g->Set_Current(type, r);
            User_Types(QStringLiteral("Int8"));
            User_Presses(Qt::Key_Return);
            QTRY_COMPARE(g->Cells(type, r), QStringLiteral("Int8"));
        }
        if (typed_row > 0) {
            g->Set_Current(name, typed_row);
            User_Types(QStringLiteral("x"));
            User_Presses(Qt::Key_Return);
            QTRY_COMPARE(g->Cells(name, typed_row), QStringLiteral("x"));
        }
        QStringList groups;
        for (int r = 1; r <= 6; ++r)
            groups << g->Cells(group, r);
        QCOMPARE(groups, (QStringList{"G", "G", "G", "G", "G", ""}));

        MessageRecorder rec;
        click_ok(f.get());
        if (lost.isEmpty()) {
            QCOMPARE(rec.texts(), QStringList());
            QVERIFY(!f->isVisible());
            const QByteArray saved = Read_Test_File(EtherCAT_Slave_File);
            QCOMPARE(saved.count("<row "), 2);
            QCOMPARE(saved.count("Type=\"Int8\""), 2);
        } else {
            const QString column = g->Cells(type, 0);
            QCOMPARE(rec.texts(),
                     QStringList{Format_Lang(Txt_Rule_Rows_After_Blank_Key,
                                             {f->PageControl1->tabText(table), 3, column, lost, column, 3})});
            QVERIFY(f->isVisible());
            QVERIFY(!QFile::exists(EtherCAT_Slave_File));
        }
    }
};

QTEST_MAIN(TestBlankKeyRows)
#include "tst_blank_key_rows.moc"
