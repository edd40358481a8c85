// Modbus, BACnet, CAN-family and serial panels of the parameters form:
// their captions, heights and re-layouts, driven through the widgets.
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
#include "support/user_keys.h"

using namespace pargen_panel_test;

// The class has no fixture base. Every test builds its own Fixture for one edition, and some build
// several in a row.
class TestParGenPanelsFieldbus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Load_Default_Texts(); }
    // Device_Type is set back to 16 after every test, so an edition left in it by one test does
    // not carry into the next.
    void cleanup() { Device_Type = 16; }

    void bacnetMasterLayout();
    void bacnetSlaveLayoutAndEthernetPanel();
    void bacnetFileTypeSelectsRows();
    void bacnetNameEditsLowerCaseTypedLetters();
    void modbusTcpDisabledUnderCableDhcp();
    void modbusTcpSlaveInHub();
    void rs485PanelWritesNothing();
    void panelCaptionsAndHeights();
};

void TestParGenPanelsFieldbus::bacnetMasterLayout()
{
    Fixture fx(4);
    fx.show();
    QWidget *cp = fx.w<QWidget>("CP_BACnet_Master");
    // isVisibleTo(cp) judges a row against its own panel, so the answer does not depend on whether
    // the panel itself is on screen.
    auto visible = [&](const char *n) { return fx.w<QWidget>(QLatin1String(n))->isVisibleTo(cp); };

    QVERIFY(visible("E_BACnet_IP_Master_IP1"));
    QVERIFY(visible("E_BACnet_IP_Master_TimeOut_Polling"));
    QVERIFY(!visible("CB_BACnet_MSTP_Master_Baudrate"));
    QVERIFY(!visible("E_BACnet_MSTP_Master_Device_Instance"));
    // Labels sit 3 pixels below their editors, as with 208 and 205 here and 40 and 37 for the
    // MS/TP baud rate row.
    QCOMPARE(fx.w<QLabel>("L_BACnet_IP_Master_TimeOut_Polling")->y(), 208);
    QCOMPARE(fx.w<QWidget>("E_BACnet_IP_Master_TimeOut_Polling")->y(), 205);
    QCOMPARE(fx.w<QWidget>("E_BACnet_IP_Master_IP3")->geometry(), QRect(313, 37, 55, 21));
    const int ip_height = qobject_cast<TCategoryPanel *>(cp)->fullHeight();
    // The panel's full height is the bottom of its lowest row plus 12 and 24: 205 + 21 + 12 + 24 =
    // 262. The same sum is checked for every panel below.
    QCOMPARE(ip_height, 205 + 21 + 12 + 24);
    QCOMPARE(qobject_cast<TCategoryPanel *>(cp)->caption(), QStringLiteral("3. BACnet Master"));

    // Type 1 hides the IP rows and moves the MS/TP rows up, so the baud rate row takes the first
    // row at 37 and the device instance lands at 205, where the IP poll timeout was.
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
    // shown lists the names of the shown panels in their shown order, so a QCOMPARE checks both
    // which panels appear and where they stand.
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
    // With type 1 the Ethernet panel is inserted right after the BACnet panel, so the web server
    // caption moves from 4 to 5. Setting type 0 again removes it and the number goes back to 4.
    QCOMPARE(shown(), (QStringList{"CP_Ethernet_Connection", "CP_IOLink", "CP_BACnet_Slave", "CP_Ethernet",
                                   "CP_WebServer", "CP_PLC"}));
    QCOMPARE(qobject_cast<TCategoryPanel *>(fx.w<QWidget>("CP_WebServer"))->caption(), QStringLiteral("5. WebServer"));
    QVERIFY(!visible("CB_BACnet_Slave_Enable_BBMD"));
    QVERIFY(!visible("CB_BACnet_Slave_Enable_Accept_FDR"));
    QVERIFY(!visible("E_BACnet_IP_Slave_GAT4"));
    QVERIFY(visible("E_BACnet_MSTP_Slave_Network"));
    // Rows are 28 pixels apart: the MS/TP network row takes 236, which pushes the description box
    // from 208 down to 264.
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
    // The file is written before show so that the form reads it. It sets type 1 and an IP octet of
    // 300 that the now hidden IP rows hold.
    QVERIFY(Write_Test_File(ParGen_File,
                            "<Par_Gen><BACnet_Type>1</BACnet_Type><BACnet_IP1>300</BACnet_IP1></Par_Gen>"));
    fx.show();
    QVERIFY(fx.form->Panel_Shown("CP_Ethernet"));
    QVERIFY(fx.w<QWidget>("E_BACnet_MSTP_Slave_MAC_Address")->isVisibleTo(fx.w<QWidget>("CP_BACnet_Slave")));
    // The hidden IP rows keep and write what they hold.
    MessageRecorder messages;
    // OK brings no message, and the file read back still holds 300 and type 1.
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
    // Twenty characters are typed but only 15 remain, with the letters in lower case:
    // "Dev1ABCDEFGHIJK" becomes dev1abcdefghijk.
    QTest::keyClicks(name, "Dev1ABCDEFGHIJKLMNOP");
    QCOMPARE(name->text(), QStringLiteral("dev1abcdefghijk")); // 15 characters at most
    // Text from the file is taken as it stands.
    QVERIFY(Write_Test_File(ParGen_File, "<Par_Gen><BACnet_NAME_STA>Dev1</BACnet_NAME_STA></Par_Gen>"));
    // Showing again rereads the file written just before, and that text is not lowered.
    fx.show();
    QCOMPARE(name->text(), QStringLiteral("Dev1"));
}

void TestParGenPanelsFieldbus::modbusTcpDisabledUnderCableDhcp()
{
    Fixture fx(2);
    fx.show();
    QVERIFY(fx.w<QLineEdit>("E_ModbusTCPMaster_IP1")->isEnabled());
    QCOMPARE(fx.w<QWidget>("E_ModbusTCPMaster_GAT4")->geometry(), QRect(374, 65, 55, 21));
    // Cable DHCP disables the Modbus TCP address, mask and gateway editors and the gateway box,
    // but the timeout stays enabled. Turning DHCP off enables them again.
    fx.set("CB_EthConn_En_DHCP_Cable", "1");
    for (const char *n :
         {"E_ModbusTCPMaster_IP1", "E_ModbusTCPMaster_SM4", "E_ModbusTCPMaster_GAT2", "CB_ModbusTCPMaster_En_GAT"})
        QVERIFY2(!fx.w<QWidget>(QLatin1String(n))->isEnabled(), n);
    QVERIFY(fx.w<QWidget>("E_ModbusTCPMaster_TimeOut")->isEnabled());
    fx.set("CB_EthConn_En_DHCP_Cable", "0");
    QVERIFY(fx.w<QLineEdit>("E_ModbusTCPMaster_GAT2")->isEnabled());

    // "." moves along the address chain and is never entered.
    auto *ip1 = fx.w<QLineEdit>("E_ModbusTCPMaster_IP1");
    // QApplication::focusWidget reports focus only inside the active window, so the form is shown
    // active before the keys are typed.
    QVERIFY(Show_Active(fx.form.get()));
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
    // Port 10000 is set while the Modbus TCP slave panel is hidden. Calling the panel's own Check
    // gives failure 907 for that value.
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
        // While the panel is hidden, Controllo_Dati does not report 907, even though the element
        // is written.
        fx.form->Controllo_Dati();
        QVERIFY(!messages.texts().contains(LT(907)));
    }
    // Protocol 2 shows the panel. Controllo_Dati then returns false with 907 as its only message.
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
    // Defaults of the first RS485 panel: 115200 baud, 1 stop bit and the enable box cleared.
    QCOMPARE(fx.w<QComboBox>("CB_RS485_1_Baud")->currentText(), QStringLiteral("115200"));
    QCOMPARE(fx.w<QComboBox>("CB_RS485_1_Stop_Bits")->currentText(), QStringLiteral("1 bit"));
    QVERIFY(!fx.w<QCheckBox>("CB_RS485_1_Enable")->isChecked());
    // Index 2 is 4800. The choice is still there after the second show.
    fx.set("CB_RS485_1_Baud", "2");
    // Kept while the program runs, across showings.
    fx.show();
    QCOMPARE(fx.w<QComboBox>("CB_RS485_1_Baud")->currentText(), QStringLiteral("4800"));
    // The RS485 and RS232 panels write no element, whatever they hold.
    for (const ParGen_Element &e : fx.elements())
        QVERIFY2(!e.name.contains(QLatin1String("RS485")) && !e.name.contains(QLatin1String("RS232")),
                 qPrintable(e.name));
    // The RS232 panel exists as a widget but is not shown for this edition, and neither is the
    // second RS485 panel.
    QVERIFY(fx.w<QWidget>("CP_RS232"));
    QVERIFY(!fx.form->Panel_Shown("CP_RS232"));
    QVERIFY(!fx.form->Panel_Shown("CP_RS485_2"));
}

void TestParGenPanelsFieldbus::panelCaptionsAndHeights()
{
    // last names the lowest widget of the panel, whose bottom plus 12 and 24 must give the panel's
    // full height.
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
        // A new Fixture is built for every case, so no case sees the widgets of the one before.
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
    // The three CANopen editors end at the same right edge, 429: 313 + 116, 252 + 177 and 191 +
    // 238. The Modbus TCP GAT4 box, 374 + 55, ends there too.
    Fixture fx(7);
    fx.show();
    QCOMPARE(fx.w<QWidget>("E_CANopen_NetOpe_Delay")->geometry(), QRect(313, 93, 116, 21));
    QCOMPARE(fx.w<QWidget>("E_CANopen_SDO_Timeout")->geometry(), QRect(252, 121, 177, 21));
    QCOMPARE(fx.w<QWidget>("CB_CANopen_Baudrate")->geometry(), QRect(191, 37, 238, 22));
    QCOMPARE(fx.w<QWidget>("E_CANopen_IDDevice")->toolTip(), LT(623));
}

QTEST_MAIN(TestParGenPanelsFieldbus)
#include "tst_pargen_panels_fieldbus.moc"
