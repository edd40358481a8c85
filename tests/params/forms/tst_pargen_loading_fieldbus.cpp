// The Modbus, BACnet and CAN-family panels of the parameters form reading a
// file: the defaults of missing or unreadable elements and the encodings of
// their lists.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "params/forms/TFParGen.h"
#include "params/forms/pargen_panel.h"
#include "params/pargen_check_fieldbus.h"
#include "params/pargen_document.h"
#include "params/forms/pargen_panel_fixture.h"
#include "support/test_env.h"
#include "support/test_files.h"

using namespace pargen_panel_test;

// Each row writes a file holding the given elements, shows a Fixture of the edition, and compares
// the controls named in expected.
class TestParGenLoadingFieldbus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    // Device_Type returns to 16 after each row, whatever edition that row used.
    void cleanup() { Device_Type = 16; }
    void loadDefaultsAndEncodings_data();
    void loadDefaultsAndEncodings();
};

void TestParGenLoadingFieldbus::loadDefaultsAndEncodings_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("file");     // elements of the file: "name=text;..."
    QTest::addColumn<QString>("expected"); // "Control=text or index" after loading

    // The baud element holds a list index: 3 selects 9600.
    QTest::newRow("0 baud 3 is 9600") << 0 << "ModbusM_BAUDRATE=3"
                                      << "CB_ModbusMaster_Baudrate=9600";
    // Whether the element is missing, non-numeric or empty, the baud rate falls back to 115200.
    QTest::newRow("0 baud missing") << 0 << ""
                                    << "CB_ModbusMaster_Baudrate=115200;E_ModbusMaster_TimeOut=1000";
    QTest::newRow("0 baud not a number") << 0 << "ModbusM_BAUDRATE=fast"
                                         << "CB_ModbusMaster_Baudrate=115200";
    QTest::newRow("0 baud empty") << 0 << "ModbusM_BAUDRATE="
                                  << "CB_ModbusMaster_Baudrate=115200";
    // The timeout is shown as read, even far out of range.
    QTest::newRow("0 out-of-range edit kept") << 0 << "ModbusM_TIMEOUT=999999"
                                              << "E_ModbusMaster_TimeOut=999999";
    QTest::newRow("1 boxes missing are ticked")
            << 1 << ""
            << "CB_ModbusSlave_ReadInput=1;CB_ModbusSlave_EndLineRes=1;E_ModbusSlave_IDDevice=10";
    // Only 1 ticks a box: both 0 and true leave it clear.
    QTest::newRow("1 boxes 0, true") << 1 << "MODBUS_SLAVE_READ_INPUT_REGISTER=0;MODBUS_SLAVE_READ_END_LINE_RES=true"
                                     << "CB_ModbusSlave_ReadInput=0;CB_ModbusSlave_EndLineRes=0";
    QTest::newRow("3 slave defaults") << 3 << ""
                                      << "E_ModbusTCPSlave_Port=502;CB_ModbusTCPSlave_ReadInput=0";
    QTest::newRow("4 missing ser baud is 9600") << 4 << "BACnet_Master_Type=1"
                                                << "CB_BACnet_MSTP_Master_Baudrate=9600";
    QTest::newRow("5 missing ser baud is 57600") << 5 << ""
                                                 << "CB_BACnet_MSTP_Slave_Baudrate=57600";
    // 01 is not 1, so BBMD stays clear, while FDR is ticked.
    QTest::newRow("5 box 01 is cleared") << 5 << "BACnet_EN_BBMD=01;BACnet_EN_FDR=1"
                                         << "CB_BACnet_Slave_Enable_BBMD=0;CB_BACnet_Slave_Enable_Accept_FDR=1";
    // The CAN element is present but no CANopen element is, so every CANopen control takes its
    // default.
    QTest::newRow("7 missing group")
            << 7 << "CAN_BAUDRATE=3"
            << "E_CANopen_IDDevice=1;CB_CANopen_Baudrate=250K;CB_CANopen_SetOpe=0;CB_CANopen_NetOpe=0;"
               "E_CANopen_NetOpe_Delay=0;E_CANopen_SDO_Timeout=10000";
    // Index 9 selects an item whose text is empty, so '#9' compares the index instead.
    QTest::newRow("7 empty tenth item") << 7 << "CANopen_BAUDRATE=9"
                                        << "CB_CANopen_Baudrate=#9";
    QTest::newRow("6 missing") << 6 << ""
                               << "CB_CAN_Baudrate=1000K";
    QTest::newRow("6 index 3") << 6 << "CAN_BAUDRATE=3"
                               << "CB_CAN_Baudrate=62.5K";
    QTest::newRow("8 missing") << 8 << ""
                               << "E_DeviceNet_Master_IDDevice=0;CB_DeviceNet_Master_Baudrate=500K";
    QTest::newRow("9 missing")
            << 9 << ""
            << "E_DeviceNet_Slave_IDDevice=10;CB_DeviceNet_Slave_Baudrate=500K;E_DeviceNet_Slave_NumByteIn=455;"
               "E_DeviceNet_Slave_NumByteOut=455";
    QTest::newRow("12 missing")
            << 12 << ""
            << "CB_J1939_Baudrate=250K;E_J1939_TimeOut=0;CB_J1939_Enable_Peer_To_Peer=0;E_J1939_ID_Device=0";
    QTest::newRow("12 values") << 12 << "J1939_BAUDRATE=0;J1939_PEER_TO_PEER=1;J1939_Device_ID=abc"
                               << "CB_J1939_Baudrate=10K;CB_J1939_Enable_Peer_To_Peer=1;E_J1939_ID_Device=abc";
    QTest::newRow("15 missing") << 15 << ""
                                << "CB_NMEA2000_Baudrate=250K;E_NMEA2000_TimeOut=0;CB_NMEA2000_Peer_To_Peer=0";
}

void TestParGenLoadingFieldbus::loadDefaultsAndEncodings()
{
    QFETCH(int, edition);
    QFETCH(QString, file);
    QFETCH(QString, expected);

    Fixture fx(edition);
    // Builds a root with one child per pair: the name comes before the first '=' and the text
    // after it. SkipEmptyParts turns an empty row into a bare root.
    QByteArray xml = "<Par_Gen>";
    for (const QString &pair : file.split(';', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf('=');
        xml += "<" + pair.left(eq).toUtf8() + ">" + pair.mid(eq + 1).toUtf8() + "</" + pair.left(eq).toUtf8() + ">";
    }
    xml += "</Par_Gen>";
    // Written before show, which loads it.
    QVERIFY(Write_Test_File(ParGen_File, xml));
    fx.show();

    for (const QString &pair : expected.split(';', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf('=');
        const QString name = pair.left(eq);
        const QString value = pair.mid(eq + 1);
        // Each name is looked up as a line edit, then a check box, then a combo; a name that
        // matches none fails the row.
        if (auto *e = fx.form->findChild<QLineEdit *>(name))
            QCOMPARE(e->text(), value);
        else if (auto *b = fx.form->findChild<QCheckBox *>(name))
            QCOMPARE(b->isChecked() ? "1" : "0", value);
        else if (auto *c = fx.form->findChild<QComboBox *>(name)) {
            // A leading '#' compares the current index; otherwise the item text is compared.
            if (value.startsWith('#'))
                QCOMPARE(c->currentIndex(), value.mid(1).toInt());
            else
                QCOMPARE(c->currentText(), value);
        } else
            QFAIL(qPrintable("no control " + name));
    }
    // What was loaded is written back as it was read (inside the lists).
    if (edition == 7 && file == QLatin1String("CANopen_BAUDRATE=9")) {
        MessageRecorder messages;
        fx.form->Btn_OKClick();
        ParGen_Reader r;
        QVERIFY(r.Load(ParGen_File));
        QCOMPARE(r.Text("CANopen_BAUDRATE", ""), QStringLiteral("9"));
    }
}

QTEST_MAIN(TestParGenLoadingFieldbus)
#include "tst_pargen_loading_fieldbus.moc"
