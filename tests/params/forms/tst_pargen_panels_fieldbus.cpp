// Modbus, BACnet, CAN-family and serial panels of the parameters form:
// their elements and re-layouts, driven through the widgets.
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

using namespace pargen_panel_test;

class TestParGenPanelsFieldbus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void cleanup() { Device_Type = 16; }

    // A new configuration's group, its place in the document and the element
    // count of the edition; reading the file back and pressing OK again
    // writes the same bytes.
    void newFile_data();
    void newFile();

    void bacnetMasterLayout();
    void bacnetSlaveLayoutAndEthernetPanel();
    void bacnetFileTypeSelectsRows();
    void bacnetNameEditsLowerCaseTypedLetters();
    void modbusTcpDisabledUnderCableDhcp();
    void modbusTcpSlaveInHub();
    void rs485PanelWritesNothing();
    void panelCaptionsAndHeights();
};

void TestParGenPanelsFieldbus::newFile_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("previous"); // element just ahead of the group
    QTest::addColumn<int>("count");

    QTest::newRow("0 Modbus master")
            << 0 << "ModbusM_"
            << "ModbusM_SERIAL=0;ModbusM_BAUDRATE=7;ModbusM_PARITY=0;ModbusM_STOPBITS=0;ModbusM_TIMEOUT=1000;"
               "ModbusM_CYCLIC=100"
            << "Ethernet_UDP_Port" << 43;
    QTest::newRow("1 Modbus slave")
            << 1 << "MODBUS_SLAVE_"
            << "MODBUS_SLAVE_SERIAL=0;MODBUS_SLAVE_BAUDRATE=7;MODBUS_SLAVE_PARITY=0;MODBUS_SLAVE_STOPBITS=0;"
               "MODBUS_SLAVE_IDDEVICE=10;MODBUS_SLAVE_READ_INPUT_REGISTER=1;MODBUS_SLAVE_READ_END_LINE_RES=1"
            << "Ethernet_UDP_Port" << 44;
    QTest::newRow("2 Modbus TCP master")
            << 2 << "Modbus_TCP_Master_"
            << "Modbus_TCP_Master_IP1=192;Modbus_TCP_Master_IP2=168;Modbus_TCP_Master_IP3=0;Modbus_TCP_Master_IP4=5;"
               "Modbus_TCP_Master_SM1=255;Modbus_TCP_Master_SM2=255;Modbus_TCP_Master_SM3=255;Modbus_TCP_Master_SM4=0;"
               "Modbus_TCP_Master_GAT1=192;Modbus_TCP_Master_GAT2=168;Modbus_TCP_Master_GAT3=0;Modbus_TCP_Master_GAT4="
               "1;"
               "Modbus_TCP_Master_EN_GAT=0;Modbus_TCP_Master_TimeOut=1000;Modbus_TCP_Master_Cyclic=100"
            << "IOLink_SelectDevice" << 32;
    QTest::newRow("3 Modbus TCP slave")
            << 3 << "Modbus_TCP_Slave_"
            << "Modbus_TCP_Slave_IP1=192;Modbus_TCP_Slave_IP2=168;Modbus_TCP_Slave_IP3=0;Modbus_TCP_Slave_IP4=5;"
               "Modbus_TCP_Slave_SM1=255;Modbus_TCP_Slave_SM2=255;Modbus_TCP_Slave_SM3=255;Modbus_TCP_Slave_SM4=0;"
               "Modbus_TCP_Slave_GAT1=192;Modbus_TCP_Slave_GAT2=168;Modbus_TCP_Slave_GAT3=0;Modbus_TCP_Slave_GAT4=1;"
               "Modbus_TCP_Slave_EN_GAT=0;Modbus_TCP_Slave_Port=502;Modbus_TCP_Slave_Read_Input_Register=0"
            << "IOLink_SelectDevice" << 32;
    QTest::newRow("4 BACnet master")
            << 4 << "BACnet_Master_"
            << "BACnet_Master_Type=0;BACnet_Master_IP1=192;BACnet_Master_IP2=168;BACnet_Master_IP3=0;BACnet_Master_IP4="
               "10;"
               "BACnet_Master_SM1=255;BACnet_Master_SM2=255;BACnet_Master_SM3=255;BACnet_Master_SM4=0;"
               "BACnet_Master_EN_GAT=0;BACnet_Master_GAT1=192;BACnet_Master_GAT2=168;BACnet_Master_GAT3=0;"
               "BACnet_Master_GAT4=1;BACnet_Master_Port=47808;BACnet_Master_IP_Device_Name=devicename1;"
               "BACnet_Master_Dev_Instance=0;BACnet_Master_TimeOut_Polling=2000;BACnet_Master_Ser_Baud=0;"
               "BACnet_Master_Ser_Par=0;BACnet_Master_Ser_Device_Name=devicename1;BACnet_Master_Ser_MAC_Address=0;"
               "BACnet_Master_Ser_Max_Master=1;BACnet_Master_Ser_Max_Info_Frames=1;BACnet_Master_Ser_Dev_Instance=0"
            << "IOLink_SelectDevice" << 42;
    QTest::newRow("5 BACnet slave")
            << 5 << "BACnet_"
            << "BACnet_Type=0;BACnet_IP1=192;BACnet_IP2=168;BACnet_IP3=0;BACnet_IP4=5;BACnet_SM1=255;BACnet_SM2=255;"
               "BACnet_SM3=255;BACnet_SM4=0;BACnet_GAT1=192;BACnet_GAT2=168;BACnet_GAT3=0;BACnet_GAT4=1;"
               "BACnet_EN_GAT=0;BACnet_PORT=47808;BACnet_NAME_STA=devicename1;BACnet_DEV_IDE=1;"
               "BACnet_Ser_Baudrate=3;BACnet_Ser_Parity=0;BACnet_Ser_ID=0;BACnet_Ser_NAME_STA=devicename1;"
               "BACnet_Ser_Max_Master=1;BACnet_Ser_Max_Info_Frames=1;BACnet_Ser_DEV_IDE=1;BACnet_Ser_Network=1;"
               "BACnet_Desc_Chars_Limit=0;BACnet_EN_BBMD=0;BACnet_EN_FDR=0"
            << "Ethernet_UDP_Port" << 65;
    QTest::newRow("6 CAN") << 6 << "CAN_BAUDRATE"
                           << "CAN_BAUDRATE=9"
                           << "Ethernet_UDP_Port" << 38;
    QTest::newRow("7 CANopen")
            << 7 << "CANopen_"
            << "CANopen_IDDev=1;CANopen_BAUDRATE=5;CANopen_Set_Operational=0;CANopen_Network_Start=0;CANopen_Delay=0;"
               "CANopen_SDO_TimeOut=10000"
            << "Ethernet_UDP_Port" << 43;
    QTest::newRow("8 DeviceNet master") << 8 << "DNETM_"
                                        << "DNETM_ID_DEV=0;DNETM_BAUDRATE=2"
                                        << "Ethernet_UDP_Port" << 39;
    QTest::newRow("9 DeviceNet slave") << 9 << "DNETS_"
                                       << "DNETS_ID_DEV=10;DNETS_BAUDRATE=2;DNETS_NB_IN=455;DNETS_NB_OUT=455"
                                       << "Ethernet_UDP_Port" << 41;
    QTest::newRow("12 J1939") << 12 << "J1939_"
                              << "J1939_BAUDRATE=6;J1939_TIMEOUT=0;J1939_PEER_TO_PEER=0;J1939_Device_ID=0"
                              << "Ethernet_UDP_Port" << 41;
    QTest::newRow("14 NMEA 0183") << 14 << "RS485"
                                  << ""
                                  << "" << 37;
    QTest::newRow("15 NMEA 2000") << 15 << "NMEA2000_"
                                  << "NMEA2000_BAUDRATE=6;NMEA2000_TIMEOUT=0;NMEA2000_PEER_TO_PEER=0"
                                  << "Ethernet_UDP_Port" << 40;
}

void TestParGenPanelsFieldbus::newFile()
{
    QFETCH(int, edition);
    QFETCH(QString, prefix);
    QFETCH(QString, group);
    QFETCH(QString, previous);
    QFETCH(int, count);

    Fixture fx(edition);
    fx.show();
    const ParGen_Elements els = fx.elements();
    QCOMPARE(els.size(), count);
    // BACnet_ also prefixes the master's group, which edition 5 does not write.
    QCOMPARE(joined(els, prefix, prefix == QLatin1String("BACnet_") ? QStringLiteral("BACnet_Master_") : QString()),
             group);
    if (!previous.isEmpty()) {
        int at = -1;
        for (int i = 0; i < els.size(); ++i)
            if (els.at(i).name.startsWith(prefix)) {
                at = i;
                break;
            }
        QVERIFY(at > 0);
        QCOMPARE(els.at(at - 1).name, previous);
    }

    MessageRecorder messages;
    fx.form->Btn_OKClick();
    QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('|')));
    const QByteArray first = read_all(ParGen_File);
    QVERIFY(!first.isEmpty());

    // The form lives for the whole run: opened again it reads the file.
    fx.show();
    fx.form->Btn_OKClick();
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(read_all(ParGen_File), first);
}

void TestParGenPanelsFieldbus::bacnetMasterLayout()
{
    Fixture fx(4);
    fx.show();
    QWidget *cp = fx.w<QWidget>("CP_BACnet_Master");
    auto visible = [&](const char *n) { return fx.w<QWidget>(QLatin1String(n))->isVisibleTo(cp); };

    QVERIFY(visible("E_BACnet_IP_Master_IP1"));
    QVERIFY(visible("E_BACnet_IP_Master_TimeOut_Polling"));
    QVERIFY(!visible("CB_BACnet_MSTP_Master_Baudrate"));
    QVERIFY(!visible("E_BACnet_MSTP_Master_Device_Instance"));
    QCOMPARE(fx.w<QLabel>("L_BACnet_IP_Master_TimeOut_Polling")->y(), 208);
    QCOMPARE(fx.w<QWidget>("E_BACnet_IP_Master_TimeOut_Polling")->y(), 205);
    QCOMPARE(fx.w<QWidget>("E_BACnet_IP_Master_IP3")->geometry(), QRect(313, 37, 55, 21));
    const int ip_height = qobject_cast<TCategoryPanel *>(cp)->fullHeight();
    QCOMPARE(ip_height, 205 + 21 + 12 + 24);
    QCOMPARE(qobject_cast<TCategoryPanel *>(cp)->caption(), QStringLiteral("3. BACnet Master"));

    fx.set("CB_BACnet_Master_Type", "1");
    QVERIFY(!visible("E_BACnet_IP_Master_IP1"));
    QVERIFY(!visible("E_BACnet_IP_Master_IP_Dot1"));
    QVERIFY(!visible("CB_BACnet_IP_Master_GAT"));
    QVERIFY(!visible("L_BACnet_IP_Master_Port"));
    QVERIFY(visible("CB_BACnet_MSTP_Master_Baudrate"));
    QCOMPARE(fx.w<QLabel>("L_BACnet_MSTP_Master_Baudrate")->y(), 40);
    QCOMPARE(fx.w<QWidget>("CB_BACnet_MSTP_Master_Baudrate")->y(), 37);
    QCOMPARE(fx.w<QWidget>("E_BACnet_MSTP_Master_Device_Instance")->y(), 205);
    QCOMPARE(fx.w<QLineEdit>("E_BACnet_MSTP_Master_Device_Instance")->text(), QStringLiteral("0"));
    QCOMPARE(fx.w<QComboBox>("CB_BACnet_MSTP_Master_Parity")->currentText(), QStringLiteral("NONE"));
    // The IO-Link list is rebuilt for MS/TP (short list) and no Ethernet panel comes in.
    QVERIFY(!fx.form->Panel_Shown("CP_Ethernet"));
    QCOMPARE(fx.w<QComboBox>("CB_IOLink_SelectDevice")->count(), 7);
}

void TestParGenPanelsFieldbus::bacnetSlaveLayoutAndEthernetPanel()
{
    Fixture fx(5);
    fx.show();
    QWidget *cp = fx.w<QWidget>("CP_BACnet_Slave");
    auto visible = [&](const char *n) { return fx.w<QWidget>(QLatin1String(n))->isVisibleTo(cp); };
    auto shown = [&] {
        QStringList out;
        for (TParPanel *p : fx.form->Shown_Panels())
            out << p->Name();
        return out;
    };

    QCOMPARE(shown(),
             (QStringList{"CP_Ethernet_Connection", "CP_IOLink", "CP_BACnet_Slave", "CP_WebServer", "CP_PLC"}));
    QCOMPARE(fx.w<QWidget>("CB_BACnet_Slave_Desc_32_Chars")->y(), 208);
    QCOMPARE(fx.w<QWidget>("CB_BACnet_Slave_Enable_BBMD")->y(), 236);
    QCOMPARE(fx.w<QWidget>("CB_BACnet_Slave_Enable_Accept_FDR")->y(), 264);
    QVERIFY(visible("CB_BACnet_Slave_Enable_BBMD"));
    QVERIFY(!visible("E_BACnet_MSTP_Slave_Network"));
    auto *fdr = fx.w<QWidget>("CB_BACnet_Slave_Enable_Accept_FDR");
    QCOMPARE(qobject_cast<TCategoryPanel *>(cp)->fullHeight(), fdr->y() + fdr->height() + 12 + 24);

    fx.set("CB_BACnet_Slave_Type", "1");
    QCOMPARE(shown(), (QStringList{"CP_Ethernet_Connection", "CP_IOLink", "CP_BACnet_Slave", "CP_Ethernet",
                                   "CP_WebServer", "CP_PLC"}));
    QCOMPARE(qobject_cast<TCategoryPanel *>(fx.w<QWidget>("CP_WebServer"))->caption(), QStringLiteral("5. WebServer"));
    QVERIFY(!visible("CB_BACnet_Slave_Enable_BBMD"));
    QVERIFY(!visible("CB_BACnet_Slave_Enable_Accept_FDR"));
    QVERIFY(!visible("E_BACnet_IP_Slave_GAT4"));
    QVERIFY(visible("E_BACnet_MSTP_Slave_Network"));
    QCOMPARE(fx.w<QLabel>("L_BACnet_MSTP_Slave_Network")->y(), 236);
    QCOMPARE(fx.w<QWidget>("CB_BACnet_Slave_Desc_32_Chars")->y(), 264);
    QCOMPARE(fx.w<QComboBox>("CB_BACnet_MSTP_Slave_Baudrate")->currentText(), QStringLiteral("57600"));
    auto *desc = fx.w<QWidget>("CB_BACnet_Slave_Desc_32_Chars");
    QCOMPARE(qobject_cast<TCategoryPanel *>(cp)->fullHeight(), desc->y() + desc->height() + 12 + 24);

    fx.set("CB_BACnet_Slave_Type", "0");
    QVERIFY(!fx.form->Panel_Shown("CP_Ethernet"));
    QCOMPARE(qobject_cast<TCategoryPanel *>(fx.w<QWidget>("CP_WebServer"))->caption(), QStringLiteral("4. WebServer"));
}

void TestParGenPanelsFieldbus::bacnetFileTypeSelectsRows()
{
    Fixture fx(5);
    write_file(ParGen_File, "<Par_Gen><BACnet_Type>1</BACnet_Type><BACnet_IP1>300</BACnet_IP1></Par_Gen>");
    fx.show();
    QVERIFY(fx.form->Panel_Shown("CP_Ethernet"));
    QVERIFY(fx.w<QWidget>("E_BACnet_MSTP_Slave_MAC_Address")->isVisibleTo(fx.w<QWidget>("CP_BACnet_Slave")));
    // The hidden IP rows keep and write what they hold.
    MessageRecorder messages;
    fx.form->Btn_OKClick();
    QVERIFY(messages.texts().isEmpty());
    ParGen_Reader r;
    QVERIFY(r.Load(ParGen_File));
    QCOMPARE(r.Text("BACnet_IP1", ""), QStringLiteral("300"));
    QCOMPARE(r.Text("BACnet_Type", ""), QStringLiteral("1"));
}

void TestParGenPanelsFieldbus::bacnetNameEditsLowerCaseTypedLetters()
{
    Fixture fx(5);
    fx.show();
    auto *name = fx.w<QLineEdit>("E_BACnet_IP_Slave_Device_Name");
    name->clear();
    QTest::keyClicks(name, "Dev1ABCDEFGHIJKLMNOP");
    QCOMPARE(name->text(), QStringLiteral("dev1abcdefghijk")); // 15 characters at most
    // Text from the file is taken as it stands.
    write_file(ParGen_File, "<Par_Gen><BACnet_NAME_STA>Dev1</BACnet_NAME_STA></Par_Gen>");
    fx.show();
    QCOMPARE(name->text(), QStringLiteral("Dev1"));
}

void TestParGenPanelsFieldbus::modbusTcpDisabledUnderCableDhcp()
{
    Fixture fx(2);
    fx.show();
    QVERIFY(fx.w<QLineEdit>("E_ModbusTCPMaster_IP1")->isEnabled());
    QCOMPARE(fx.w<QWidget>("E_ModbusTCPMaster_GAT4")->geometry(), QRect(374, 65, 55, 21));
    fx.set("CB_EthConn_En_DHCP_Cable", "1");
    for (const char *n :
         {"E_ModbusTCPMaster_IP1", "E_ModbusTCPMaster_SM4", "E_ModbusTCPMaster_GAT2", "CB_ModbusTCPMaster_En_GAT"})
        QVERIFY2(!fx.w<QWidget>(QLatin1String(n))->isEnabled(), n);
    QVERIFY(fx.w<QWidget>("E_ModbusTCPMaster_TimeOut")->isEnabled());
    fx.set("CB_EthConn_En_DHCP_Cable", "0");
    QVERIFY(fx.w<QLineEdit>("E_ModbusTCPMaster_GAT2")->isEnabled());

    // "." moves along the address chain and is never entered.
    auto *ip1 = fx.w<QLineEdit>("E_ModbusTCPMaster_IP1");
    fx.form->show();
    QApplication::setActiveWindow(fx.form.get());
    QVERIFY(QTest::qWaitForWindowActive(fx.form.get()));
    ip1->setFocus();
    ip1->clear();
    QTest::keyClicks(ip1, "10.");
    QCOMPARE(ip1->text(), QStringLiteral("10"));
    QCOMPARE(QApplication::focusWidget(), fx.w<QWidget>("E_ModbusTCPMaster_IP2"));
    fx.form->hide();
}

void TestParGenPanelsFieldbus::modbusTcpSlaveInHub()
{
    Fixture fx(10000);
    fx.show();
    fx.set("E_ModbusTCPSlave_Port", "10000");
    // Hidden while another protocol is chosen: written, not checked.
    QVERIFY(!fx.form->Panel_Shown("CP_Modbus_TCP_Slave"));
    bool written = false;
    for (const ParGen_Element &e : fx.elements())
        if (e.name == QLatin1String("Modbus_TCP_Slave_Port")) {
            written = true;
            QCOMPARE(e.value, QStringLiteral("10000"));
        }
    QVERIFY(written);
    const ParGen_Failure hidden = fx.form->Panel("CP_Modbus_TCP_Slave")->Check(10000);
    QCOMPARE(hidden.id, 907); // the panel's own check, which the form skips while hidden
    {
        MessageRecorder messages;
        fx.form->Controllo_Dati();
        QVERIFY(!messages.texts().contains(LT(907)));
    }
    fx.set("CB_Select_Protocol", "2");
    QVERIFY(fx.form->Panel_Shown("CP_Modbus_TCP_Slave"));
    MessageRecorder messages;
    QVERIFY(!fx.form->Controllo_Dati());
    QCOMPARE(messages.texts(), QStringList{LT(907)});
}

void TestParGenPanelsFieldbus::rs485PanelWritesNothing()
{
    Fixture fx(14);
    fx.show();
    QVERIFY(fx.form->Panel_Shown("CP_RS485_1"));
    QCOMPARE(fx.w<QComboBox>("CB_RS485_1_Baud")->currentText(), QStringLiteral("115200"));
    QCOMPARE(fx.w<QComboBox>("CB_RS485_1_Stop_Bits")->currentText(), QStringLiteral("1 bit"));
    QVERIFY(!fx.w<QCheckBox>("CB_RS485_1_Enable")->isChecked());
    fx.set("CB_RS485_1_Baud", "2");
    // Kept while the program runs, across showings.
    fx.show();
    QCOMPARE(fx.w<QComboBox>("CB_RS485_1_Baud")->currentText(), QStringLiteral("4800"));
    for (const ParGen_Element &e : fx.elements())
        QVERIFY2(!e.name.contains(QLatin1String("RS485")) && !e.name.contains(QLatin1String("RS232")),
                 qPrintable(e.name));
    QVERIFY(fx.w<QWidget>("CP_RS232"));
    QVERIFY(!fx.form->Panel_Shown("CP_RS232"));
    QVERIFY(!fx.form->Panel_Shown("CP_RS485_2"));
}

void TestParGenPanelsFieldbus::panelCaptionsAndHeights()
{
    struct Case {
        int edition;
        const char *panel;
        const char *caption;
        const char *last;
    };
    const Case cases[] = {
            {0, "CP_Modbus_Master", "3. Modbus Master", "E_ModbusMaster_CyclicDelay"},
            {1, "CP_Modbus_Slave", "3. Modbus Slave", "CB_ModbusSlave_EndLineRes"},
            {2, "CP_Modbus_TCP_Master", "3. Modbus TCP Master", "E_ModbusTCPMaster_CyclicDelay"},
            {3, "CP_Modbus_TCP_Slave", "3. Modbus TCP Slave", "CB_ModbusTCPSlave_ReadInput"},
            {6, "CP_CAN", "3. CAN", "CB_CAN_Baudrate"},
            {7, "CP_CANopen", "3. CANopen", "E_CANopen_SDO_Timeout"},
            {8, "CP_DeviceNet_Master", "3. DeviceNet Master", "CB_DeviceNet_Master_Baudrate"},
            {9, "CP_DeviceNet_Slave", "3. DeviceNet Slave", "E_DeviceNet_Slave_NumByteOut"},
            {12, "CP_J1939", "3. J1939", "E_J1939_ID_Device"},
            {14, "CP_RS485_1", "3. RS485 - 1", "CB_RS485_1_Stop_Bits"},
            {15, "CP_NMEA2000", "3. NMEA 2000", "CB_NMEA2000_Peer_To_Peer"},
    };
    for (const Case &c : cases) {
        Fixture fx(c.edition);
        fx.show();
        auto *cp = qobject_cast<TCategoryPanel *>(fx.w<QWidget>(QLatin1String(c.panel)));
        QVERIFY2(cp && fx.form->Panel_Shown(QLatin1String(c.panel)), c.panel);
        QCOMPARE(cp->caption(), QLatin1String(c.caption));
        QWidget *last = fx.w<QWidget>(QLatin1String(c.last));
        QCOMPARE(cp->fullHeight(), last->y() + last->height() + 12 + 24);
        // Labels and hints come from the language table.
        for (QLabel *l : cp->findChildren<QLabel *>())
            if (l->objectName().startsWith(QLatin1String("L_")))
                QVERIFY2(!l->text().isEmpty(), qPrintable(l->objectName()));
    }
    Fixture fx(7);
    fx.show();
    QCOMPARE(fx.w<QWidget>("E_CANopen_NetOpe_Delay")->geometry(), QRect(313, 93, 116, 21));
    QCOMPARE(fx.w<QWidget>("E_CANopen_SDO_Timeout")->geometry(), QRect(252, 121, 177, 21));
    QCOMPARE(fx.w<QWidget>("CB_CANopen_Baudrate")->geometry(), QRect(191, 37, 238, 22));
    QCOMPARE(fx.w<QWidget>("E_CANopen_IDDevice")->toolTip(), LT(623));
}

QTEST_MAIN(TestParGenPanelsFieldbus)
#include "tst_pargen_panels_fieldbus.moc"
