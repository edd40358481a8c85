// The rule-editor frame's OK over a table whose file ends at the first row
// with a blank key cell: filled rows below such a row are never dropped
// without a word. Driven through each editor of the frame, headless.
#include <QTest>

#include <QDir>
#include <QPushButton>
#include <QTabWidget>

#include "common/forms/rule_editor.h"
#include "common/lang_format.h"
#include "common/lang_texts.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "rules_can/forms/TFReceiveCAN.h"
#include "rules_can/forms/TFReceiveJ1939.h"
#include "rules_can/forms/TFSet_PDO_Access.h"
#include "rules_can/forms/TFSet_SDO_Server_Access.h"
#include "rules_fieldbus/forms/TFBACnetSlaveSetAccess.h"
#include "rules_fieldbus/forms/TFModbus_TCP_Master_Set_Access.h"
#include "rules_fieldbus/forms/TFSetAccess.h"
#include "rules_iiot/forms/TFEtherCATSlave.h"
#include "rules_iiot/forms/TFMQTT_Set_Topic.h"
#include "rules_iiot/forms/TFOPC_UA_Server_Access.h"
#include "rules_iiot/forms/TFSNMP_Trap_Access.h"
#include "support/test_env.h"
#include "support/test_files.h"

#include <memory>

namespace {

using Cells = QMap<int, QString>; // column -> text; "#" in a text becomes the row number

enum Editor {
    Modbus_RTU,
    Modbus_TCP,
    BACnet_Objects,
    CAN_Receive,
    CANopen_PDO,
    SDO_Server,
    J1939_Receive,
    SNMP,
    MQTT,
    EtherCAT_Variables,
    OPC_UA_Server,
};

struct Editor_Setup {
    int device_type;
    QString *file;
    const char *file_name;
};

Editor_Setup setup_of(int e)
{
    switch (e) {
    case Modbus_RTU: return {0, &ModbusM_SetAccess_File, "ModbusM_SetAccess.xml"};
    case Modbus_TCP: return {2, &ModbusTCPM_SetAccess_File, "ModbusTCPM_SetAccess.xml"};
    case BACnet_Objects: return {5, &BACnet_Slave_SetAccess_File, "BACnet_Slave_SetAccess.xml"};
    case CAN_Receive: return {6, &CAN_Rec_Frames_File, "CAN_Rec_Frames.xml"};
    case CANopen_PDO: return {7, &PDO_CANopen_File, "PDO_CANopen.xml"};
    case SDO_Server: return {7, &SDO_Server_CANopen_File, "SDO_Server_CANopen.xml"};
    case J1939_Receive: return {12, &J1939_Rec_Frames_File, "J1939_Rec_Frames.xml"};
    case SNMP: return {18, &SNMP_Trap_File, "SNMP_Trap.xml"};
    case MQTT: return {13, &MQTT_Set_Topic_File, "MQTT_Set_Topic.xml"};
    case EtherCAT_Variables: return {19, &EtherCAT_Slave_File, "EtherCAT_Slave.xml"};
    default: return {10000, &OPC_UA_Server_File, "OPC_UA_Server.xml"};
    }
}

std::unique_ptr<TRuleEditor> make_editor(int e)
{
    switch (e) {
    case Modbus_RTU: return std::make_unique<TFSetAccess>();
    case Modbus_TCP: return std::make_unique<TFModbus_TCP_Master_Set_Access>();
    case BACnet_Objects: return std::make_unique<TFBACnetSlaveSetAccess>();
    case CAN_Receive: return std::make_unique<TFReceiveCAN>();
    case CANopen_PDO: return std::make_unique<TFSet_PDO_Access>();
    case SDO_Server: return std::make_unique<TFSet_SDO_Server_Access>();
    case J1939_Receive: return std::make_unique<TFReceiveJ1939>();
    case SNMP: return std::make_unique<TFSNMP_Trap_Access>();
    case MQTT: return std::make_unique<TFMQTT_Set_Topic>();
    case EtherCAT_Variables: return std::make_unique<TFEtherCATSlave>();
    default: return std::make_unique<TFOPC_UA_Server_Access>();
    }
}

void put(TRuleGrid *g, int row, const Cells &cells)
{
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        g->Set_Cells(it.key(), row, QString(it.value()).replace(QLatin1Char('#'), QString::number(row)));
}

} // namespace

class TestBlankKeyRows : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir_;

    void click_ok(TRuleEditor *f) { QTest::mouseClick(f->Btn_OK, Qt::LeftButton); }

    // The editor shown for its edition, its file in the configuration.
    std::unique_ptr<TRuleEditor> open_editor(int editor)
    {
        const Editor_Setup s = setup_of(editor);
        Device_Type = s.device_type;
        *s.file = Project_Path + QLatin1Char('/') + QLatin1String(s.file_name);
        std::unique_ptr<TRuleEditor> f = make_editor(editor);
        f->show();
        return f;
    }

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init()
    {
        dir_ = std::make_unique<TempProgramDir>();
        Project_Path = Projects_Path + QStringLiteral("/P1");
        QDir().mkpath(Project_Path);
        ParGen_File = Project_Path + QStringLiteral("/ParGen.xml");
        IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
        Enable_Jump_Field_Tables = false;
        Row_Clipboard.clear();
    }
    void cleanup()
    {
        Device_Type = 16;
        dir_.reset();
    }

    void rows_after_a_blank_key_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("key");    // the key column of the first table
        QTest::addColumn<Cells>("row");  // a row that passes the checks, key included
        // Rows switched off where a table has an Enable box: the checks pass
        // them, the file still holds them.
        QTest::newRow("Modbus RTU master")
                << int(Modbus_RTU) << 2 << Cells{{1, "N"}, {2, "1"}, {3, "Holding Register"}, {13, "m#"}};
        QTest::newRow("Modbus TCP master")
                << int(Modbus_TCP) << 2 << Cells{{1, "N"}, {2, "192.168.1.125"}, {3, "502"}, {4, "1"}, {15, "m#"}};
        QTest::newRow("BACnet objects")
                << int(BACnet_Objects) << 1
                << Cells{{1, "Analog Input"}, {2, "#"}, {3, "0"}, {5, "4"}, {6, "N"}, {7, "N"}, {8, "in#"}};
        QTest::newRow("CAN receive") << int(CAN_Receive) << 2 << Cells{{1, "N"}, {2, "0x18#"}, {14, "rx#"}};
        QTest::newRow("CANopen PDO")
                << int(CANopen_PDO) << 1
                << Cells{{1, "0x18#"}, {2, "2"}, {3, "0"}, {4, "1"}, {11, "0"}, {12, "rx#"}};
        QTest::newRow("CANopen SDO server")
                << int(SDO_Server) << 1 << Cells{{1, "0x200#"}, {2, "0"}, {3, "1"}, {4, "#"}, {8, "rd#"}};
        QTest::newRow("J1939 receive")
                << int(J1939_Receive) << 2
                << Cells{{1, "0"}, {2, "0xFEF#"}, {3, "0"}, {4, "N"}, {7, "N"}, {8, "N"}, {9, "1000"}};
        QTest::newRow("SNMP variables") << int(SNMP) << 2 << Cells{{1, "N"}, {2, "Public"}, {11, "var#"}};
        QTest::newRow("MQTT publish")
                << int(MQTT) << 1
                << Cells{{1, "t/#"}, {2, "N"}, {3, "0"}, {4, "Int"}, {5, "2"}, {6, "#"}, {7, "$VALUE$"}, {8, "Y"},
                         {9, "N"}, {11, "N"}, {12, "N"}, {13, "m#"}};
        QTest::newRow("EtherCAT variables")
                << int(EtherCAT_Variables) << 2 << Cells{{1, "N"}, {2, "Int8"}, {3, "1"}, {4, "v#"}};
        QTest::newRow("OPC UA server")
                << int(OPC_UA_Server) << 3 << Cells{{1, "N"}, {3, "Byte"}, {4, "#"}, {6, "1"}, {7, "v#"}};
    }

    // Row 1 with a blank key above filled rows 2 and 3: a message naming the
    // table, the row, the key column and the rows, nothing written, the
    // editor stays open. With row 1 filled every row is saved.
    void rows_after_a_blank_key()
    {
        QFETCH(int, editor);
        QFETCH(int, key);
        QFETCH(Cells, row);
        const Editor_Setup s = setup_of(editor);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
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
            QCOMPARE(rec.texts().first(), Format_Lang(Txt_Rule_Rows_After_Blank_Key,
                                                      {table, 1, column, QStringLiteral("2-3"), column, 1}));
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
};

QTEST_MAIN(TestBlankKeyRows)
#include "tst_blank_key_rows.moc"
