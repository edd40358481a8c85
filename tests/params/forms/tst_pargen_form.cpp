#include <QTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

#include "common/lang_texts.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "app/wizard.h"
#include "params/forms/TFParGen.h"
#include "params/forms/pargen_panel.h"
#include "params/pargen_document.h"
#include "params/forms/pargen_test_files.h"
#include "support/test_env.h"

#include <algorithm>

namespace {

using pargen_test::File_Bytes;
using pargen_test::File_Elements;

// Expected elements, "name=value", for a new configuration.
QStringList eth_conn()
{
    return {"Eth_Conn_Device_Name=", "Eth_Conn_DHCP_Cable=0", "Eth_Conn_DHCP_WiFi=0", "Eth_Conn_Enable_DNS=0",
            "Eth_Conn_Primary_DNS1=8", "Eth_Conn_Primary_DNS2=8", "Eth_Conn_Primary_DNS3=8", "Eth_Conn_Primary_DNS4=8",
            "Eth_Conn_Secondary_DNS1=8", "Eth_Conn_Secondary_DNS2=8", "Eth_Conn_Secondary_DNS3=4",
            "Eth_Conn_Secondary_DNS4=4"};
}

QStringList address(const QString &stem, const QStringList &ip)
{
    QStringList out;
    const QStringList sm = {"255", "255", "255", "0"}, gw = {"192", "168", "0", "1"};
    for (int i = 0; i < 4; ++i)
        out << QString("%1_IP%2=%3").arg(stem).arg(i + 1).arg(ip[i]);
    for (int i = 0; i < 4; ++i)
        out << QString("%1_SM%2=%3").arg(stem).arg(i + 1).arg(sm[i]);
    for (int i = 0; i < 4; ++i)
        out << QString("%1_GAT%2=%3").arg(stem).arg(i + 1).arg(gw[i]);
    out << stem + "_EN_GAT=0";
    return out;
}

QStringList ethernet()
{
    return address("Ethernet", {"192", "168", "0", "10"}) +
           QStringList{"Ethernet_DNS1=192", "Ethernet_DNS2=168", "Ethernet_DNS3=0", "Ethernet_DNS4=5",
                       "Ethernet_EN_DNS=0", "Ethernet_TCP_Port=10001", "Ethernet_UDP_Port=10001"};
}

QStringList profinet()
{
    return address("PROFINET", {"192", "168", "0", "5"}) +
           QStringList{"PROFINET_PORT=2000", "PROFINET_NAME_STA=devicename1", "PROFINET_ENABLE_DIAGNOSTIC=0",
                       "PROFINET_DIAGNOSTIC_ADDRESS=0", "PROFINET_DIAGNOSTIC_TYPE=Standard"};
}

QStringList ethernet_ip()
{
    return address("EtherNetIP", {"192", "168", "0", "5"}) +
           QStringList{"EtherNetIP_NB_Input=496", "EtherNetIP_NB_Output=496"};
}

QStringList tail()
{
    return {"WebServer_Username=", "WebServer_Password=", "PLC_ENABLE=0", "PLC_TYPE=Local"};
}

// Keys go where a keyboard's go: to the widget that has the focus.
QWidget *const focus = nullptr;

void press(Qt::Key key) { QTest::keyClick(focus, key); }

// Shift+Tab as a keyboard sends it.
void back_tab()
{
    QTest::keyPress(focus, Qt::Key_Shift);
    QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyRelease(focus, Qt::Key_Shift, Qt::ShiftModifier);
}

// A text typed as a keyboard types it: a Shift press around each capital.
void type(const QString &text)
{
    for (const QChar ch : text) {
        if (ch.isUpper()) {
            QTest::keyPress(focus, Qt::Key_Shift);
            QTest::keyClick(focus, ch.toLatin1(), Qt::ShiftModifier);
            QTest::keyRelease(focus, Qt::Key_Shift, Qt::ShiftModifier);
        } else {
            QTest::keyClick(focus, ch.toLatin1());
        }
    }
}

} // namespace

class TestParGenForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newFileElements_data();
    void newFileElements();
    void elementCounts_data();
    void elementCounts();
    void edition16Panels();
    void rowGrid_data();
    void rowGrid();
    void checks_data();
    void checks();
    void readsValuesBack();
    void readingDefaults();
    void cancelRestoresFileValues();
    void dotKeyMovesFocus();
    void keyboardWayThroughPanels_data();
    void keyboardWayThroughPanels();
    void shiftTabRetracesTab_data();
    void shiftTabRetracesTab();
    void octetsTakeTypedAddress_data();
    void octetsTakeTypedAddress();
    void cableDhcpDisablesAddressRows();
    void hubSelection();
    void hubHiddenPanelNotChecked();
    void hubReadsStoredSelection();
    void unwritableFileKeepsFormOpen();
    void unsavableCharacterRefused_data();
    void unsavableCharacterRefused();
    void unreadableFileKept();

private:
    TFParGen *make(int edition);
    // The shown panel whose body holds the widget; -1 when none.
    int panel_of(const QWidget *w) const;
    // The controls of a shown panel that Tab can reach now (in no order).
    QList<QWidget *> reachable(int panel) const;
    // Checks a round: the panels' controls in the panels' order, each panel
    // read row by row, every control shown in the group; then OK and Cancel.
    void check_round(const QList<QWidget *> &round);
    // Makes the selections "control=index" (a check box: "name=1" ticks it
    // as a click does), then closes the panel numbered `closed` (0 none).
    void choose(const QStringList &choices, int closed = 0);
    // Presses Tab (or Shift+Tab) from the focus until it comes back, and
    // gives every stop in order, the first one the start. Fails when a key
    // leaves the focus where it is or brings it to a stop already passed, or
    // when a stop is not a control the user sees and can use.
    QList<QWidget *> walk_round(bool forward);
    // The address rows shown: the stems of four octet edits <stem>1..4 side
    // by side in one row, all shown to the user.
    QStringList shown_octet_rows() const;
    template <class T> T *w(const char *name) { return form_->findChild<T *>(QLatin1String(name)); }
    void ok() { w<QToolButton>("Btn_OK")->click(); }

    TempProgramDir *dir_ = nullptr;
    TFParGen *form_ = nullptr;
};

void TestParGenForm::initTestCase()
{
    Load_Default_Texts();
}

void TestParGenForm::init()
{
    dir_ = new TempProgramDir;
    pargen_test::Open_Test_Project();
}

void TestParGenForm::cleanup()
{
    delete form_;
    form_ = nullptr;
    delete dir_;
    dir_ = nullptr;
    Device_Type = 16;
}

TFParGen *TestParGenForm::make(int edition)
{
    delete form_;
    Device_Type = edition;
    form_ = new TFParGen;
    return form_;
}

void TestParGenForm::newFileElements_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<QString>("version");
    // One row per edition; the panels of further protocols add their rows.
    QTest::newRow("16") << 16 << eth_conn() + QStringList{"IOLink_SelectDevice=QB41226-A1-4A"} + profinet() + tail() << "1.018";
    QTest::newRow("10") << 10 << eth_conn() + QStringList{"IOLink_SelectDevice=QB41220-A1-4A"} + tail() << "1.000";
    QTest::newRow("11") << 11 << eth_conn() + QStringList{"IOLink_SelectDevice=QB41221-A1-4A"} + ethernet_ip() + tail() << "1.004";
    QTest::newRow("14") << 14 << eth_conn() + QStringList{"IOLink_SelectDevice=QB41224-A1-4A"} + ethernet() + tail() << "1.000";
    QTest::newRow("17") << 17
                        << eth_conn() + QStringList{"IOLink_SelectDevice=QB41227-A1-4A"} +
                               address("SNMP_Manager", {"192", "168", "0", "10"}) +
                               QStringList{"SNMP_Manager_Name_of_Station=devicename1"} + tail()
                        << "1.000";
    QTest::newRow("18") << 18
                        << eth_conn() + QStringList{"IOLink_SelectDevice=QB41228-A1-4A"} +
                               address("SNMP_Agent", {"192", "168", "0", "5"}) +
                               QStringList{"SNMP_Agent_Name_of_Station=devicename1", "SNMP_Agent_Contact=",
                                           "SNMP_Agent_Location=", "SNMP_Agent_VERSION1=0", "SNMP_Agent_VERSION2=0",
                                           "SNMP_Agent_VERSION3=0", "SNMP_Agent_VER3_USER=",
                                           "SNMP_Agent_VER3_SECURITY_LEVEL=NoAuthority NoPrivacy",
                                           "SNMP_Agent_VER3_AUTHORITY=", "SNMP_Agent_VER3_AUTHORITY_MODE=MD5",
                                           "SNMP_Agent_VER3_PRIVACY=", "SNMP_Agent_VER3_PRIVACY_MODE=DES"} +
                               tail()
                        << "1.000";
    QTest::newRow("19") << 19
                        << eth_conn() + QStringList{"IOLink_SelectDevice=-A1-4A"} + ethernet() +
                               QStringList{"EtherCAT_Slave_Revision_Number=0", "EtherCAT_Slave_Name=devicename1",
                                           "EtherCAT_Slave_Node_Address=1", "EtherCAT_Slave_Clear_Data=0"} +
                               tail()
                        << "1.000";
    // Modbus, BACnet and CAN-family editions.
    auto io = [](int e) { return QStringList{QString("IOLink_SelectDevice=QB412%1-A1-4A").arg(10 + e)}; };
    auto list = [](const char *elements) { return QString::fromLatin1(elements).split(';'); };
    QTest::newRow("0") << 0 << eth_conn() + io(0) + ethernet() + list("ModbusM_SERIAL=0;ModbusM_BAUDRATE=7;ModbusM_PARITY=0;ModbusM_STOPBITS=0;ModbusM_TIMEOUT=1000;ModbusM_CYCLIC=100") + tail() << "1.000";
    QTest::newRow("1") << 1 << eth_conn() + io(1) + ethernet() + list("MODBUS_SLAVE_SERIAL=0;MODBUS_SLAVE_BAUDRATE=7;MODBUS_SLAVE_PARITY=0;MODBUS_SLAVE_STOPBITS=0;MODBUS_SLAVE_IDDEVICE=10;MODBUS_SLAVE_READ_INPUT_REGISTER=1;MODBUS_SLAVE_READ_END_LINE_RES=1") + tail() << "1.104";
    QTest::newRow("2") << 2 << eth_conn() + io(2) + address("Modbus_TCP_Master", {"192", "168", "0", "5"}) + list("Modbus_TCP_Master_TimeOut=1000;Modbus_TCP_Master_Cyclic=100") + tail() << "1.000";
    QTest::newRow("3") << 3 << eth_conn() + io(3) + address("Modbus_TCP_Slave", {"192", "168", "0", "5"}) + list("Modbus_TCP_Slave_Port=502;Modbus_TCP_Slave_Read_Input_Register=0") + tail() << "1.017";
    QTest::newRow("4") << 4 << eth_conn() + io(4) + list("BACnet_Master_Type=0;BACnet_Master_IP1=192;BACnet_Master_IP2=168;BACnet_Master_IP3=0;BACnet_Master_IP4=10;BACnet_Master_SM1=255;BACnet_Master_SM2=255;BACnet_Master_SM3=255;BACnet_Master_SM4=0;BACnet_Master_EN_GAT=0;BACnet_Master_GAT1=192;BACnet_Master_GAT2=168;BACnet_Master_GAT3=0;BACnet_Master_GAT4=1;BACnet_Master_Port=47808;BACnet_Master_IP_Device_Name=devicename1;BACnet_Master_Dev_Instance=0;BACnet_Master_TimeOut_Polling=2000;BACnet_Master_Ser_Baud=0;BACnet_Master_Ser_Par=0;BACnet_Master_Ser_Device_Name=devicename1;BACnet_Master_Ser_MAC_Address=0;BACnet_Master_Ser_Max_Master=1;BACnet_Master_Ser_Max_Info_Frames=1;BACnet_Master_Ser_Dev_Instance=0") + tail() << "1.000";
    QTest::newRow("5") << 5 << eth_conn() + io(5) + ethernet() + list("BACnet_Type=0") + address("BACnet", {"192", "168", "0", "5"}) + list("BACnet_PORT=47808;BACnet_NAME_STA=devicename1;BACnet_DEV_IDE=1;BACnet_Ser_Baudrate=3;BACnet_Ser_Parity=0;BACnet_Ser_ID=0;BACnet_Ser_NAME_STA=devicename1;BACnet_Ser_Max_Master=1;BACnet_Ser_Max_Info_Frames=1;BACnet_Ser_DEV_IDE=1;BACnet_Ser_Network=1;BACnet_Desc_Chars_Limit=0;BACnet_EN_BBMD=0;BACnet_EN_FDR=0") + tail() << "1.101";
    QTest::newRow("6") << 6 << eth_conn() + io(6) + ethernet() + list("CAN_BAUDRATE=9") + tail() << "1.004";
    QTest::newRow("7") << 7 << eth_conn() + io(7) + ethernet() + list("CANopen_IDDev=1;CANopen_BAUDRATE=5;CANopen_Set_Operational=0;CANopen_Network_Start=0;CANopen_Delay=0;CANopen_SDO_TimeOut=10000") + tail() << "1.008";
    QTest::newRow("8") << 8 << eth_conn() + io(8) + ethernet() + list("DNETM_ID_DEV=0;DNETM_BAUDRATE=2") + tail() << "1.000";
    QTest::newRow("9") << 9 << eth_conn() + io(9) + ethernet() + list("DNETS_ID_DEV=10;DNETS_BAUDRATE=2;DNETS_NB_IN=455;DNETS_NB_OUT=455") + tail() << "1.001";
    QTest::newRow("12") << 12 << eth_conn() + io(12) + ethernet() + list("J1939_BAUDRATE=6;J1939_TIMEOUT=0;J1939_PEER_TO_PEER=0;J1939_Device_ID=0") + tail() << "1.001";
    QTest::newRow("15") << 15 << eth_conn() + io(15) + ethernet() + list("NMEA2000_BAUDRATE=6;NMEA2000_TIMEOUT=0;NMEA2000_PEER_TO_PEER=0") + tail() << "1.000";
}

void TestParGenForm::newFileElements()
{
    QFETCH(int, edition);
    QFETCH(QStringList, elements);
    QFETCH(QString, version);
    MessageRecorder rec;
    make(edition)->show();
    ok();
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join("; ")));
    QCOMPARE(form_->result(), int(QDialog::Accepted));
    QString comment;
    QCOMPARE(File_Elements(ParGen_File, &comment), elements);
    QCOMPARE(comment, "SW_VERSION = " + version);
    if (edition == 16)
        QCOMPARE(elements.size(), 35);

    // Reading the file back and pressing OK again writes the same bytes, in
    // the same run and in a new one.
    QByteArray first = File_Bytes(ParGen_File);
    form_->show();
    ok();
    QCOMPARE(File_Bytes(ParGen_File), first);
    make(edition)->show();
    ok();
    if (elements.contains("Ethernet_TCP_Port=10001") && edition != 0) {
        // The hidden port edits are loaded by edition 0 only: a new run
        // writes back what they hold, nothing (read as 10001 by the image).
        first.replace("<Ethernet_TCP_Port>10001</Ethernet_TCP_Port>", "<Ethernet_TCP_Port></Ethernet_TCP_Port>");
        first.replace("<Ethernet_UDP_Port>10001</Ethernet_UDP_Port>", "<Ethernet_UDP_Port></Ethernet_UDP_Port>");
    }
    QCOMPARE(File_Bytes(ParGen_File), first);
}

void TestParGenForm::elementCounts_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<int>("count");
    const QList<QPair<int, int>> counts = {
        {0, 43},  {1, 44},  {2, 32},  {3, 32},  {4, 42},  {5, 65},  {6, 38},     {7, 43},
        {8, 39},  {9, 41},  {10, 17}, {11, 32}, {12, 41}, {13, 102}, {14, 37},   {15, 40},
        {16, 35}, {17, 31}, {18, 42}, {19, 41}, {10000, 147}, {11000, 147}, {20000, 143}};
    for (const auto &c : counts)
        QTest::newRow(qPrintable(QString::number(c.first))) << c.first << c.second;
}

// Every edition's new configuration writes its whole element list, shown
// panels or not, with no duplicate names.
void TestParGenForm::elementCounts()
{
    QFETCH(int, edition);
    QFETCH(int, count);
    MessageRecorder rec;
    make(edition)->show();
    if (auto *poll = w<QLineEdit>("E_NTP_Poll_Time"); poll && edition == 13)
        poll->setText("0"); // a new MQTT configuration asks for a poll time first
    ok();
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join("; ")));
    const QStringList elements = File_Elements(ParGen_File);
    QStringList names;
    for (const QString &e : elements)
        names << e.section('=', 0, 0);
    QCOMPARE(names.size(), count);
    names.removeDuplicates();
    QCOMPARE(names.size(), count);
}

void TestParGenForm::edition16Panels()
{
    SW_Code_Caption = "QS41226";
    make(16)->show();
    QStringList captions;
    for (TParPanel *p : form_->Shown_Panels())
        captions << p->CP()->caption();
    QCOMPARE(captions, QStringList({"1. Ethernet Connection", "2. IO-Link", "3. PROFINET", "4. WebServer", "5. PLC"}));
    QCOMPARE(form_->width(), 460);
    form_->resize(600, 500);
    QCOMPARE(form_->width(), 460);
    // Rows 6 and 7 are hidden; the diagnosis rows take their places.
    QVERIFY(!w<QLineEdit>("E_PROFINET_NByte_In")->isVisibleTo(form_));
    QCOMPARE(w<QLineEdit>("E_PROFINET_Diagnostic")->y(), 149);
    QCOMPARE(w<QComboBox>("CB_PROFINET_Diagnostic_Type")->y(), 177);
    QCOMPARE(form_->Panel("CP_PROFINET")->CP()->fullHeight(), 177 + 22 + 12 + 24);
    // Panels are stacked one below the other.
    const auto shown = form_->Shown_Panels();
    for (int i = 1; i < shown.size(); ++i)
        QCOMPARE(shown[i]->CP()->y(), shown[i - 1]->CP()->y() + shown[i - 1]->CP()->height());
    QCOMPARE(w<QLineEdit>("E_WebServer_Password")->echoMode(), QLineEdit::Password);
    QCOMPARE(w<QComboBox>("CB_IOLink_SelectDevice")->count(), 10);
    QCOMPARE(w<QLabel>("L_SW_Code")->text(), SW_Code_Caption);

    int downloads = 0;
    TFParGen::Download_PLC_Setup_Handler = [&downloads] { ++downloads; };
    // A click on the link's text follows it.
    QTest::mouseClick(w<QLabel>("L_PLC_Diownload"), Qt::LeftButton, {}, QPoint(10, 8));
    TFParGen::Download_PLC_Setup_Handler = nullptr;
    QCOMPARE(downloads, 1);
}

void TestParGenForm::rowGrid_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    // Every panel shares one grid: value controls at 191, 238 wide; octets
    // 55 wide at 191, 252, 313, 374; labels at 14, 175 wide.
    const QList<std::tuple<int, const char *, int, int>> rows = {
        {16, "E_EthConn_Device_Name", 191, 238},  {16, "E_EthConn_Pri_DNS_IP1", 191, 55},
        {16, "E_EthConn_Sec_DNS_IP4", 374, 55},   {16, "L_EthConn_Primary_DNS", 14, 175},
        {16, "CB_EthConn_Enable_DNS", 14, 415},   {16, "CB_IOLink_SelectDevice", 191, 238},
        {16, "E_PROFINET_IP2", 252, 55},          {16, "E_PROFINET_GAT3", 313, 55},
        {16, "CB_PROFINET_GAT", 14, 175},         {16, "E_PROFINET_NameStation", 191, 238},
        {16, "CB_PROFINET_Diagnostic_Type", 191, 238}, {16, "E_WebServer_Password", 191, 238},
        {16, "CB_PLC_Type", 191, 238},            {11, "E_EtherNetIP_SM4", 374, 55},
        {11, "E_EtherNetIP_NByte_Out", 191, 238}, {14, "E_Ethernet_GAT2", 252, 55},
        {3, "E_ModbusTCPSlave_IP3", 313, 55},     {18, "E_SNMP_Agent_IP4", 374, 55},
        {13, "E_WiFi_SM2", 252, 55},              {13, "E_NTP_Server_URL", 191, 238},
    };
    for (const auto &[edition, name, left, width] : rows)
        QTest::newRow(name) << edition << QString(name) << left << width;
}

void TestParGenForm::rowGrid()
{
    QFETCH(int, edition);
    QFETCH(QString, name);
    QFETCH(int, left);
    QFETCH(int, width);
    make(edition)->show();
    auto *widget = form_->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->x(), left);
    QCOMPARE(widget->width(), width);
    if (name.contains(QRegularExpression("_(IP|SM|GAT)[123]$"))) {
        // The "." label sits in the 6-pixel gap after the octet.
        auto *dot = form_->findChild<QLabel *>(name.left(name.size() - 1) + "_Dot" + name.right(1));
        QVERIFY(dot);
        QVERIFY(dot->x() >= left + width && dot->x() + dot->width() <= left + 61);
    }
}

void TestParGenForm::checks_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QStringList>("changes"); // objectName=value; check boxes "1"/"0"
    QTest::addColumn<QString>("message");     // empty: OK passes
    QTest::newRow("dns on empty") << 16 << QStringList{"CB_EthConn_Enable_DNS=1", "E_EthConn_Pri_DNS_IP1="}
                                  << "Error Primary DNS!! DNS 1 must be between 0 and 255";
    QTest::newRow("dns off 300") << 16 << QStringList{"E_EthConn_Sec_DNS_IP2=300"} << "";
    QTest::newRow("dns before profinet") << 16 << QStringList{"CB_EthConn_Enable_DNS=1", "E_EthConn_Sec_DNS_IP3=x", "E_PROFINET_IP1=999"}
                                         << "Error Secondary DNS!! DNS 3 must be between 0 and 255";
    QTest::newRow("profinet mask") << 16 << QStringList{"E_PROFINET_SM2=256"} << "Error PROFINET!! SubNet Mask 2 must be between 0 and 255";
    QTest::newRow("profinet port") << 16 << QStringList{"E_PROFINET_TunnelPort=5000"}
                                   << "Error PROFINET!! Tunneling PORT must be different to 0 or 34962 or 34963 or 34964 or 10000 or 10001";
    QTest::newRow("profinet diag") << 16 << QStringList{"CB_PROFINET_Diagnostic=1", "E_PROFINET_Diagnostic=1431"}
                                   << "Error PROFINET!! Diagnosis Address must be between 0 and 1430";
    QTest::newRow("profinet gateway") << 16 << QStringList{"CB_PROFINET_GAT=1", "E_PROFINET_GAT4=-1"}
                                      << "Error PROFINET!! Gateway IP 4 must be between 0 and 255";
    QTest::newRow("enip in") << 11 << QStringList{"E_EtherNetIP_NByte_In=497"} << "Error EtherNet/IP!! Number Byte Input must be between 0 and 496";
    QTest::newRow("ethernet ip") << 14 << QStringList{"E_Ethernet_IP4=abc"} << "Error Ethernet!! IP Address 4 must be between 0 and 255";
    QTest::newRow("ethernet gw off") << 14 << QStringList{"E_Ethernet_GAT1=999"} << "";
    QTest::newRow("edition 10 unchecked") << 10 << QStringList{"CB_EthConn_Enable_DNS=1", "E_EthConn_Pri_DNS_IP1=x"} << "";
}

void TestParGenForm::checks()
{
    QFETCH(int, edition);
    QFETCH(QStringList, changes);
    QFETCH(QString, message);
    make(edition)->show();
    const QByteArray before = "<Par_Gen/>\n";
    QVERIFY(Save_File_Atomic(ParGen_File, before));
    form_->hide();
    form_->show(); // loads the (empty) file: every element's default
    for (const QString &c : changes) {
        const QString name = c.section('=', 0, 0), value = c.section('=', 1);
        if (auto *e = form_->findChild<QLineEdit *>(name)) {
            e->setText(value);
        } else {
            auto *b = form_->findChild<QCheckBox *>(name);
            QVERIFY2(b, qPrintable(name));
            b->setChecked(value == "1");
        }
    }
    MessageRecorder rec;
    ok();
    if (message.isEmpty()) {
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join("; ")));
        QCOMPARE(form_->result(), int(QDialog::Accepted));
        QVERIFY(File_Bytes(ParGen_File) != before);
    } else {
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.entries().first().kind, MsgKind::Error);
        QVERIFY(form_->isVisible());
        QCOMPARE(File_Bytes(ParGen_File), before);
    }
}

void TestParGenForm::readsValuesBack()
{
    make(16)->show();
    w<QLineEdit>("E_EthConn_Device_Name")->setText("conv-1");
    w<QCheckBox>("CB_EthConn_Enable_DNS")->setChecked(true);
    w<QLineEdit>("E_PROFINET_IP4")->setText("77");
    w<QLineEdit>("E_PROFINET_NameStation")->setText("My Station 15ch");
    w<QCheckBox>("CB_PROFINET_Diagnostic")->setChecked(true);
    w<QComboBox>("CB_PROFINET_Diagnostic_Type")->setCurrentIndex(1);
    w<QComboBox>("CB_IOLink_SelectDevice")->setCurrentIndex(3);
    w<QLineEdit>("E_WebServer_Password")->setText("pw");
    w<QComboBox>("CB_PLC_Type")->setCurrentIndex(2);
    MessageRecorder rec;
    ok();
    QVERIFY(rec.texts().isEmpty());

    make(16)->show();
    QCOMPARE(w<QLineEdit>("E_EthConn_Device_Name")->text(), QString("conv-1"));
    QVERIFY(w<QCheckBox>("CB_EthConn_Enable_DNS")->isChecked());
    QCOMPARE(w<QLineEdit>("E_PROFINET_IP4")->text(), QString("77"));
    QCOMPARE(w<QLineEdit>("E_PROFINET_NameStation")->text(), QString("My Station 15ch"));
    QVERIFY(w<QCheckBox>("CB_PROFINET_Diagnostic")->isChecked());
    QCOMPARE(w<QComboBox>("CB_PROFINET_Diagnostic_Type")->currentText(), QString("Extended"));
    QCOMPARE(w<QComboBox>("CB_IOLink_SelectDevice")->currentText(), QString("QB41226-A1-2B"));
    QCOMPARE(w<QLineEdit>("E_WebServer_Password")->text(), QString("pw"));
    QCOMPARE(w<QComboBox>("CB_PLC_Type")->currentText(), QString("Local + Remote"));
    QVERIFY(!form_->Is_Change);
    // A 16th character cannot be typed into the name of station.
    auto *name = w<QLineEdit>("E_PROFINET_NameStation");
    name->setCursorPosition(name->text().size());
    QTest::keyClick(name, 'x');
    QCOMPARE(name->text(), QString("My Station 15ch"));
    QVERIFY(!(QFile::permissions(ParGen_File) & QFile::ReadOther));
}

void TestParGenForm::readingDefaults()
{
    // A declaration and a comment ahead of the root do not hide its values;
    // empty, unknown or differently cased texts follow each element's rule.
    QVERIFY(Save_File_Atomic(ParGen_File,
                             "<?xml version=\"1.0\"?>\n<!-- saved -->\n<Par_Gen>"
                             "<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>"
                             "<Eth_Conn_Primary_DNS1>1</Eth_Conn_Primary_DNS1>"
                             "<PROFINET_PORT></PROFINET_PORT>"
                             "<PROFINET_EN_GAT></PROFINET_EN_GAT>"
                             "<PROFINET_DIAGNOSTIC_TYPE>EXTENDED</PROFINET_DIAGNOSTIC_TYPE>"
                             "<IOLink_SelectDevice>QB41226-a1-2a-2b</IOLink_SelectDevice>"
                             "<PLC_TYPE>remote</PLC_TYPE>"
                             "<PROFINET_NAME_STA>a name longer than fifteen</PROFINET_NAME_STA>"
                             "<PROFINET_IP1>1000</PROFINET_IP1>"
                             "</Par_Gen>"));
    make(16)->show();
    QCOMPARE(w<QLineEdit>("E_EthConn_Pri_DNS_IP1")->text(), QString("1"));
    QCOMPARE(w<QLineEdit>("E_EthConn_Pri_DNS_IP2")->text(), QString("8"));
    QVERIFY(!w<QCheckBox>("CB_EthConn_En_DHCP_WiFi")->isChecked());
    QCOMPARE(w<QLineEdit>("E_PROFINET_TunnelPort")->text(), QString(""));
    QCOMPARE(w<QLineEdit>("E_PROFINET_Diagnostic")->text(), QString("0"));
    QCOMPARE(w<QComboBox>("CB_PROFINET_Diagnostic_Type")->currentText(), QString("Extended"));
    QCOMPARE(w<QComboBox>("CB_IOLink_SelectDevice")->currentText(), QString("QB41226-A1-2A-2B"));
    QCOMPARE(w<QComboBox>("CB_PLC_Type")->currentText(), QString("Remote"));
    // Texts from the file are taken whole, whatever the edit's typing limit.
    QCOMPARE(w<QLineEdit>("E_PROFINET_NameStation")->text(), QString("a name longer than fifteen"));
    QCOMPARE(w<QLineEdit>("E_PROFINET_IP1")->text(), QString("1000"));

    QVERIFY(Save_File_Atomic(ParGen_File, "<Par_Gen><PROFINET_DIAGNOSTIC_TYPE>odd</PROFINET_DIAGNOSTIC_TYPE>"
                                          "<IOLink_SelectDevice>QB41210-A1-4A</IOLink_SelectDevice>"
                                          "<PLC_TYPE>nothing</PLC_TYPE></Par_Gen>"));
    form_->hide();
    form_->show();
    QCOMPARE(w<QComboBox>("CB_PROFINET_Diagnostic_Type")->currentIndex(), -1);
    QCOMPARE(w<QComboBox>("CB_IOLink_SelectDevice")->currentIndex(), 0);
    QCOMPARE(w<QComboBox>("CB_PLC_Type")->currentText(), QString("Local"));
    MessageRecorder rec;
    ok();
    const QStringList els = File_Elements(ParGen_File);
    QVERIFY(els.contains("PROFINET_DIAGNOSTIC_TYPE="));
    QVERIFY(els.contains("IOLink_SelectDevice=QB41226-A1-4A"));
    QVERIFY(els.contains("PLC_TYPE=Local"));
}

void TestParGenForm::cancelRestoresFileValues()
{
    make(16)->show();
    ok();
    form_->show();
    w<QLineEdit>("E_PROFINET_IP1")->setText("10");
    QVERIFY(form_->Is_Change);
    w<QToolButton>("Btn_Cancel")->click();
    QCOMPARE(form_->result(), int(QDialog::Rejected));
    form_->show();
    QCOMPARE(w<QLineEdit>("E_PROFINET_IP1")->text(), QString("192"));
}

void TestParGenForm::dotKeyMovesFocus()
{
    make(16)->show();
    auto *ip1 = w<QLineEdit>("E_PROFINET_IP1");
    ip1->setText("");
    ip1->setFocus();
    QTest::keyClicks(ip1, "192");
    QTest::keyClick(ip1, '.');
    QCOMPARE(ip1->text(), QString("192"));
    QCOMPARE(form_->focusWidget(), w<QLineEdit>("E_PROFINET_IP2"));
    // The next octet's text is selected: the digits typed replace it.
    QTest::keyClicks(w<QLineEdit>("E_PROFINET_IP2"), "10");
    QCOMPARE(w<QLineEdit>("E_PROFINET_IP2")->text(), QString("10"));
    // IP4 -> SM1 crosses to the next address of the panel.
    QTest::keyClick(w<QLineEdit>("E_PROFINET_IP4"), '.');
    QCOMPARE(form_->focusWidget(), w<QLineEdit>("E_PROFINET_SM1"));
    // The last gateway octet keeps the focus and takes no ".".
    auto *gat4 = w<QLineEdit>("E_PROFINET_GAT4");
    gat4->setFocus();
    QTest::keyClick(gat4, '.');
    QCOMPARE(gat4->text(), QString("1"));
    QCOMPARE(form_->focusWidget(), gat4);
    // Primary DNS 4 -> secondary DNS 1.
    QTest::keyClick(w<QLineEdit>("E_EthConn_Pri_DNS_IP4"), '.');
    QCOMPARE(form_->focusWidget(), w<QLineEdit>("E_EthConn_Sec_DNS_IP1"));
    // Ethernet's chain does not apply to edition 16; the key is still swallowed.
    auto *eth = w<QLineEdit>("E_Ethernet_IP1");
    eth->setText("1");
    QTest::keyClick(eth, '.');
    QCOMPARE(eth->text(), QString("1"));
    // Other keys pass.
    QTest::keyClick(w<QLineEdit>("E_PROFINET_TunnelPort"), '.');
    QCOMPARE(w<QLineEdit>("E_PROFINET_TunnelPort")->text(), QString("2000."));
}

int TestParGenForm::panel_of(const QWidget *w) const
{
    const QList<TParPanel *> shown = form_->Shown_Panels();
    for (int i = 0; i < shown.size(); ++i)
        if (shown[i]->Body()->isAncestorOf(w))
            return i;
    return -1;
}

QList<QWidget *> TestParGenForm::reachable(int panel) const
{
    QList<QWidget *> out;
    for (QWidget *c : form_->Shown_Panels()[panel]->Body()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if ((c->focusPolicy() & Qt::TabFocus) && c->isEnabled() && c->isVisibleTo(form_))
            out << c;
    return out;
}

void TestParGenForm::check_round(const QList<QWidget *> &round)
{
    QVERIFY(round.size() > 2);
    QCOMPARE(round.at(round.size() - 2), w<QWidget>("Btn_OK"));
    QCOMPARE(round.last(), w<QWidget>("Btn_Cancel"));
    // The panels in their numbered order, none left out, each control once.
    int panel = 0;
    QList<QWidget *> in_panel;
    auto close_panel = [&] {
        QList<QWidget *> expected = reachable(panel);
        std::sort(expected.begin(), expected.end());
        QList<QWidget *> got = in_panel;
        std::sort(got.begin(), got.end());
        QVERIFY2(got == expected, qPrintable(form_->Shown_Panels()[panel]->CP()->caption()));
        in_panel.clear();
    };
    for (QWidget *c : round.mid(0, round.size() - 2)) {
        const int p = panel_of(c);
        QVERIFY2(p >= panel, qPrintable(c->objectName()));
        while (p > panel) {
            close_panel();
            ++panel;
        }
        if (QTest::currentTestFailed())
            return;
        if (!in_panel.isEmpty()) {
            // Row by row, left to right within a row.
            const QWidget *prev = in_panel.last();
            const int dy = (c->y() + c->height() / 2) - (prev->y() + prev->height() / 2);
            QVERIFY2(dy >= TParPanel::Row_Step / 2 || (qAbs(dy) < TParPanel::Row_Step / 2 && c->x() > prev->x()),
                     qPrintable(prev->objectName() + " -> " + c->objectName()));
        }
        in_panel << c;
    }
    close_panel();
    QCOMPARE(panel, form_->Shown_Panels().size() - 1);
    for (int i = 0; i < form_->Shown_Panels().size(); ++i)
        QVERIFY(form_->Shown_Panels()[i]->CP()->caption().startsWith(QString::number(i + 1) + ". "));
}

void TestParGenForm::keyboardWayThroughPanels_data()
{
    QTest::addColumn<int>("edition");
    // Selections made after the opening ("control=item"), the panels then re-ordered.
    QTest::addColumn<QStringList>("choices");
    // A panel closed by its header (1-based number; 0 none).
    QTest::addColumn<int>("closed");
    QTest::newRow("edition 5, BACnet/IP") << 5 << QStringList{} << 0;
    QTest::newRow("edition 5, then MS/TP") << 5 << QStringList{"CB_BACnet_Slave_Type=1"} << 0;
    QTest::newRow("edition 6") << 6 << QStringList{} << 0;
    QTest::newRow("edition 13") << 13 << QStringList{} << 0;
    QTest::newRow("edition 13, IO-Link closed") << 13 << QStringList{} << 2;
    QTest::newRow("edition 19") << 19 << QStringList{} << 0;
    QTest::newRow("edition 10000, then EtherCAT and MQTT")
            << 10000 << QStringList{"CB_Select_Device=4", "CB_Select_IIoT_Protocol=1"} << 0;
}

void TestParGenForm::keyboardWayThroughPanels()
{
    QFETCH(int, edition);
    QFETCH(QStringList, choices);
    QFETCH(int, closed);
    make(edition)->show();
    QVERIFY(QTest::qWaitForWindowActive(form_));

    // The focus opens in the first control of panel 1, marked as a keyboard focus.
    QWidget *first = QApplication::focusWidget();
    QVERIFY(first);
    QVERIFY(first->hasFocus());
    QCOMPARE(panel_of(first), 0);
    QList<QWidget *> panel_1 = reachable(0);
    std::sort(panel_1.begin(), panel_1.end(), [](const QWidget *a, const QWidget *b) {
        return std::pair(a->y() + a->height() / 2, a->x()) < std::pair(b->y() + b->height() / 2, b->x());
    });
    QCOMPARE(first, panel_1.value(0));
    QVERIFY(form_->testAttribute(Qt::WA_KeyboardFocusChange));
    if (auto *edit = qobject_cast<QLineEdit *>(first)) {
        // Typing goes into it; a blank is a character, not OK.
        type("Line 2");
        QCOMPARE(edit->text(), QString("Line 2"));
        QVERIFY(form_->isVisible());
    }
    check_round(walk_round(true));
    if (QTest::currentTestFailed())
        return;

    // Chosen from the keyboard: the list keeps the focus while the panels change.
    for (const QString &choice : choices) {
        const QStringList c = choice.split('=');
        auto *list = form_->findChild<QComboBox *>(c[0]);
        list->setFocus(Qt::TabFocusReason);
        while (list->currentIndex() < c[1].toInt()) {
            press(Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), list);
        }
    }
    if (closed > 0)
        form_->Shown_Panels()[closed - 1]->CP()->setCollapsed(true);
    // From Cancel, Tab comes round to panel 1; Shift+Tab goes back from it
    // to Cancel and from OK to the last control of the last panel.
    w<QWidget>("Btn_Cancel")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), first);
    const QList<QWidget *> round = walk_round(true);
    check_round(round);
    if (QTest::currentTestFailed())
        return;
    back_tab();
    QCOMPARE(QApplication::focusWidget(), w<QWidget>("Btn_Cancel"));
    w<QWidget>("Btn_OK")->setFocus(Qt::TabFocusReason);
    back_tab();
    QCOMPARE(QApplication::focusWidget(), round.at(round.size() - 3));
    QVERIFY(!round.at(round.size() - 3)->visibleRegion().isEmpty());
    form_->reject();
}

void TestParGenForm::choose(const QStringList &choices, int closed)
{
    for (const QString &choice : choices) {
        const QString name = choice.section('=', 0, 0);
        const int value = choice.section('=', 1).toInt();
        if (auto *list = form_->findChild<QComboBox *>(name)) {
            list->setCurrentIndex(value);
        } else {
            auto *box = form_->findChild<QCheckBox *>(name);
            QVERIFY2(box, qPrintable(name));
            if (box->isChecked() != (value == 1))
                box->click();
        }
    }
    if (closed > 0)
        form_->Shown_Panels()[closed - 1]->CP()->setCollapsed(true);
}

QList<QWidget *> TestParGenForm::walk_round(bool forward)
{
    const QList<QWidget *> buttons = {w<QWidget>("Btn_OK"), w<QWidget>("Btn_Cancel")};
    QList<QWidget *> round{QApplication::focusWidget()};
    for (int i = 0; i < 1000; ++i) {
        if (forward)
            press(Qt::Key_Tab);
        else
            back_tab();
        QWidget *now = QApplication::focusWidget();
        if (now == round.first())
            return round;
        const QString name = now ? now->objectName() : QString("no focus");
        if (!now || round.contains(now)) {
            qWarning() << (forward ? "Tab" : "Shift+Tab") << "after" << round.last()->objectName() << "comes to" << name
                       << "again";
            return {};
        }
        // A stop is a control shown to the user and in use: in a shown,
        // open panel of the group (scrolled into sight) or a button below it.
        const int panel = panel_of(now);
        const bool in_place = buttons.contains(now) || (panel >= 0 && !form_->Shown_Panels()[panel]->CP()->collapsed());
        if (!in_place || !now->isVisibleTo(form_) || !now->isEnabled() || now->visibleRegion().isEmpty()) {
            qWarning() << "a stop the user does not see:" << name;
            return {};
        }
        round << now;
    }
    qWarning() << "no way round";
    return {};
}

void TestParGenForm::shiftTabRetracesTab_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<int>("closed");
    QTest::newRow("5, BACnet/IP") << 5 << QStringList{} << 0;
    QTest::newRow("5, MS/TP") << 5 << QStringList{"CB_BACnet_Slave_Type=1"} << 0;
    QTest::newRow("6") << 6 << QStringList{} << 0;
    QTest::newRow("13") << 13 << QStringList{} << 0;
    QTest::newRow("13, IO-Link closed") << 13 << QStringList{} << 2;
    QTest::newRow("16") << 16 << QStringList{} << 0;
    QTest::newRow("16, PLC closed") << 16 << QStringList{} << 5;
    QTest::newRow("19") << 19 << QStringList{} << 0;
    QTest::newRow("10000") << 10000 << QStringList{} << 0;
    QTest::newRow("10000, EtherCAT and MQTT")
            << 10000 << QStringList{"CB_Select_Device=4", "CB_Select_IIoT_Protocol=1"} << 0;
    QTest::newRow("20000") << 20000 << QStringList{} << 0;
    QTest::newRow("20000, Modbus TCP and OPC UA client")
            << 20000 << QStringList{"CB_Select_Protocol=2", "CB_Select_IIoT_Protocol=2"} << 0;
}

// Shift+Tab goes back exactly the way Tab goes, stop by stop, from the
// opening focus round the whole form; the PLC download link is one stop,
// shows when it has the focus and is followed with Return.
void TestParGenForm::shiftTabRetracesTab()
{
    QFETCH(int, edition);
    QFETCH(QStringList, choices);
    QFETCH(int, closed);
    make(edition)->show();
    QVERIFY(QTest::qWaitForWindowActive(form_));
    choose(choices, closed);
    QVERIFY(QApplication::focusWidget());

    const QList<QWidget *> forward = walk_round(true);
    QVERIFY(forward.size() > 2);
    const QList<QWidget *> backward = walk_round(false);
    QVERIFY(backward.size() > 2);
    auto names = [](const QList<QWidget *> &round) {
        QStringList out;
        for (const QWidget *c : round)
            out << c->objectName();
        return out;
    };
    QStringList back = names(backward.mid(1));
    std::reverse(back.begin(), back.end());
    QCOMPARE(back, names(forward.mid(1)));

    auto *link = w<QLabel>("L_PLC_Diownload");
    const bool link_shown = form_->Panel_Shown("CP_PLC") && !form_->Panel("CP_PLC")->CP()->collapsed();
    QCOMPARE(forward.count(link), link_shown ? 1 : 0);
    if (!link_shown)
        return;
    w<QWidget>("Btn_OK")->setFocus(Qt::TabFocusReason);
    const QImage without = link->grab().toImage();
    while (QApplication::focusWidget() != link)
        back_tab();
    QVERIFY2(link->grab().toImage() != without, "the link does not show its focus");
    int downloads = 0;
    TFParGen::Download_PLC_Setup_Handler = [&downloads] { ++downloads; };
    press(Qt::Key_Return);
    TFParGen::Download_PLC_Setup_Handler = nullptr;
    QCOMPARE(downloads, 1);
    QVERIFY(form_->isVisible());
    form_->reject();
}

QStringList TestParGenForm::shown_octet_rows() const
{
    static const QRegularExpression first("^(E_\\w+)1$");
    QStringList stems;
    for (const QLineEdit *e : form_->findChildren<QLineEdit *>(first)) {
        const QString stem = first.match(e->objectName()).captured(1);
        const QWidget *before = nullptr;
        bool row = true;
        for (int i = 1; i <= 4 && row; ++i) {
            const QString name = stem + QString::number(i);
            const auto *octet = e->parentWidget()->findChild<QLineEdit *>(name, Qt::FindDirectChildrenOnly);
            row = octet && octet->isVisibleTo(form_)
                  && (!before || (octet->y() == before->y() && octet->x() > before->x()));
            before = octet;
        }
        if (row)
            stems << stem;
    }
    return stems;
}

void TestParGenForm::octetsTakeTypedAddress_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QStringList>("choices");
    for (int edition = 0; edition <= 19; ++edition)
        if (edition != 10) // shows no panel
            QTest::newRow(qPrintable(QString::number(edition))) << edition << QStringList{};
    QTest::newRow("5, MS/TP") << 5 << QStringList{"CB_BACnet_Slave_Type=1"};
    QTest::newRow("13, Wi-Fi DHCP") << 13 << QStringList{"CB_WiFi_En_DHCP=1"};
    for (int edition : {10000, 11000, 20000}) {
        const QString e = QString::number(edition);
        QTest::newRow(qPrintable(e + ", PROFINET")) << edition << QStringList{};
        QTest::newRow(qPrintable(e + ", EtherNet/IP, OPC UA client"))
                << edition << QStringList{"CB_Select_Protocol=1", "CB_Select_IIoT_Protocol=2"};
        QTest::newRow(qPrintable(e + ", Modbus TCP, OPC UA server"))
                << edition << QStringList{"CB_Select_Protocol=2", "CB_Select_IIoT_Protocol=3"};
        QTest::newRow(qPrintable(e + ", MQTT")) << edition << QStringList{"CB_Select_IIoT_Protocol=1"};
    }
    QTest::newRow("10000, EtherCAT") << 10000 << QStringList{"CB_Select_Device=4"};
}

// Every address row shown takes an address typed into its first octet:
// "." moves on to the next octet and is never typed, and no octet takes a
// fourth digit.
void TestParGenForm::octetsTakeTypedAddress()
{
    QFETCH(int, edition);
    QFETCH(QStringList, choices);
    make(edition)->show();
    QVERIFY(QTest::qWaitForWindowActive(form_));
    choose(choices);
    const QStringList stems = shown_octet_rows();
    QVERIFY(!stems.isEmpty());
    for (const QString &stem : stems) {
        QList<QLineEdit *> octets;
        for (int i = 1; i <= 4; ++i)
            octets << form_->findChild<QLineEdit *>(stem + QString::number(i));
        octets[0]->setFocus(Qt::TabFocusReason);
        octets[0]->selectAll();
        type("10.1.2.3");
        QStringList got;
        for (const QLineEdit *o : octets)
            got << o->text();
        QVERIFY2(got == QStringList({"10", "1", "2", "3"}), qPrintable(stem + ": " + got.join(' ')));
        QCOMPARE(QApplication::focusWidget(), octets[3]);
        for (QLineEdit *o : octets) {
            o->setFocus(Qt::TabFocusReason);
            o->selectAll();
            type("2550");
            QVERIFY2(o->text() == "255", qPrintable(o->objectName() + ": " + o->text()));
        }
    }
    form_->reject();
}

void TestParGenForm::cableDhcpDisablesAddressRows()
{
    make(16)->show();
    auto *dhcp = w<QCheckBox>("CB_EthConn_En_DHCP_Cable");
    dhcp->click();
    QVERIFY(!w<QLineEdit>("E_PROFINET_IP1")->isEnabled());
    QVERIFY(!w<QLineEdit>("E_PROFINET_GAT4")->isEnabled());
    QVERIFY(!w<QCheckBox>("CB_PROFINET_GAT")->isEnabled());
    QVERIFY(w<QLineEdit>("E_PROFINET_TunnelPort")->isEnabled());
    QVERIFY(w<QLineEdit>("E_PROFINET_NameStation")->isEnabled());
    // Disabled octets are still checked.
    w<QLineEdit>("E_PROFINET_IP2")->setText("300");
    MessageRecorder rec;
    ok();
    QCOMPARE(rec.texts(), QStringList{"Error PROFINET!! IP Address 2 must be between 0 and 255"});
    dhcp->click();
    QVERIFY(w<QLineEdit>("E_PROFINET_IP1")->isEnabled());
}

void TestParGenForm::hubSelection()
{
    make(10000)->show();
    auto captions = [this] {
        QStringList c;
        for (TParPanel *p : form_->Shown_Panels())
            c << p->CP()->caption();
        return c;
    };
    auto *dev = w<QComboBox>("CB_Select_Device");
    auto *prot = w<QComboBox>("CB_Select_Protocol");
    auto *iiot = w<QComboBox>("CB_Select_IIoT_Protocol");
    QCOMPARE(dev->currentText(), QString("QB41X8MK"));
    QCOMPARE(prot->currentText(), QString("PROFINET Slave"));
    QCOMPARE(iiot->currentText(), QString("None"));
    QCOMPARE(captions(), QStringList({"1. Select Device", "2. Select Protocol", "3. Select IIoT Protocol",
                                      "4. Ethernet Connection", "5. PROFINET", "6. WebServer", "7. PLC"}));
    // Hub layout: no tunnelling port; the diagnosis rows move up.
    QVERIFY(!w<QLineEdit>("E_PROFINET_TunnelPort")->isVisibleTo(form_));
    QCOMPARE(w<QLineEdit>("E_PROFINET_Diagnostic")->y(), 93);

    prot->setCurrentText("Modbus TCP Slave");
    dev->setCurrentText("QB41X4EK");
    QCOMPARE(prot->count(), 1);
    QCOMPARE(prot->currentText(), QString("EtherCAT Slave"));
    QVERIFY(!prot->isEnabled());
    QVERIFY(!form_->Panel_Shown("CP_PROFINET"));
    QVERIFY(captions().last().endsWith(". PLC"));

    dev->setCurrentText("QB41X8MB");
    QCOMPARE(prot->currentText(), QString("PROFINET Slave"));
    QVERIFY(prot->isEnabled());
    prot->setCurrentText("EtherNet/IP Slave");
    QVERIFY(form_->Panel_Shown("CP_EtherNetIP"));
    dev->setCurrentText("QB41X4MB"); // still the M list: the protocol stays
    QCOMPARE(prot->currentText(), QString("EtherNet/IP Slave"));

    // OK writes the selection first, then every hub group present.
    MessageRecorder rec;
    ok();
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join("; ")));
    const QStringList els = File_Elements(ParGen_File);
    QCOMPARE(els.mid(0, 3), QStringList({"Select_Device_Select_Device=QB41X4MB",
                                         "Select_Protocol_Select_Protocol=EtherNet/IP Slave",
                                         "Select_IIoT_Protocol_Select_IIoT_Protocol=None"}));
    QVERIFY(els.contains("PROFINET_PORT=2000"));
    QVERIFY(!els.contains("IOLink_SelectDevice=QB41X-A1-4A"));
    for (const QString &e : els)
        QVERIFY(!e.startsWith("IOLink_"));
    // Element groups in document order.
    QVERIFY(els.indexOf("Ethernet_IP1=192") < els.indexOf("EtherNetIP_IP1=192"));
    QVERIFY(els.indexOf("EtherNetIP_NB_Output=496") < els.indexOf("PROFINET_IP1=192"));
    QVERIFY(els.indexOf("PROFINET_DIAGNOSTIC_TYPE=Standard") < els.indexOf("WebServer_Username="));

    // The main window's wizard reads the choices back as codes.
    int protocol = -1, iiot_code = -1;
    Read_Configuration_QB41X(protocol, iiot_code);
    QCOMPARE(protocol, 2);
    QCOMPARE(iiot_code, 0);
    form_->show();
    dev->setCurrentText("QB41X8EB");
    iiot->setCurrentText("OPC UA Server");
    w<QLineEdit>("E_NTP_Poll_Time")->setText("60");
    ok();
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join("; ")));
    Read_Configuration_QB41X(protocol, iiot_code);
    QCOMPARE(protocol, 4);
    QCOMPARE(iiot_code, 3);
}

void TestParGenForm::hubHiddenPanelNotChecked()
{
    make(20000)->show();
    QCOMPARE(w<QComboBox>("CB_Select_Device")->count(), 1);
    QCOMPARE(w<QComboBox>("CB_Select_Protocol")->count(), 3);
    QVERIFY(!form_->Panel_Shown("CP_WebServer"));
    w<QLineEdit>("E_PROFINET_TunnelPort")->setText("0"); // shown in 20000, not checked
    QVERIFY(w<QLineEdit>("E_PROFINET_TunnelPort")->isVisibleTo(form_));
    w<QComboBox>("CB_Select_Protocol")->setCurrentText("EtherNet/IP Slave");
    w<QLineEdit>("E_PROFINET_IP1")->setText("999"); // hidden panel
    MessageRecorder rec;
    ok();
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join("; ")));
    QVERIFY(File_Elements(ParGen_File).contains("PROFINET_IP1=999"));
    QCOMPARE(File_Elements(ParGen_File).first(), QString("Select_Device_Select_Device=QB41M02-A1-8AI-8DI"));
}

void TestParGenForm::hubReadsStoredSelection()
{
    QVERIFY(Save_File_Atomic(ParGen_File, "<Par_Gen><Select_Device_Select_Device>QB41X8MK</Select_Device_Select_Device>"
                                          "<Select_Protocol_Select_Protocol>profinet slave</Select_Protocol_Select_Protocol>"
                                          "<Select_IIoT_Protocol_Select_IIoT_Protocol>MQTT</Select_IIoT_Protocol_Select_IIoT_Protocol>"
                                          "</Par_Gen>"));
    make(11000)->show();
    QCOMPARE(w<QComboBox>("CB_Select_Device")->currentIndex(), -1);
    QCOMPARE(w<QComboBox>("CB_Select_Protocol")->currentText(), QString("PROFINET Slave"));
    QCOMPARE(w<QComboBox>("CB_Select_IIoT_Protocol")->currentText(), QString("MQTT"));
    QVERIFY(form_->Panel_Shown("CP_PROFINET"));
    w<QLineEdit>("E_NTP_Poll_Time")->setText("60"); // shown with MQTT; empty fails its check
    MessageRecorder rec;
    ok();
    const QStringList els = File_Elements(ParGen_File);
    QCOMPARE(els.mid(0, 3), QStringList({"Select_Device_Select_Device=", "Select_Protocol_Select_Protocol=PROFINET Slave",
                                         "Select_IIoT_Protocol_Select_IIoT_Protocol=MQTT"}));
}

void TestParGenForm::unwritableFileKeepsFormOpen()
{
    make(16)->show();
    ParGen_File = Path_Join(Project_Path, "missing/ParGen.xml");
    MessageRecorder rec;
    ok();
    QCOMPARE(rec.entries().size(), 1);
    QVERIFY(form_->isVisible());
}

void TestParGenForm::unsavableCharacterRefused_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("control character") << QString("pass\x01word");
    QTest::newRow("lone surrogate") << QString("pass") + QChar(0xD800) + QString("word");
}

void TestParGenForm::unsavableCharacterRefused()
{
    // Pasted into the password edit: refused naming the field, the file stays.
    QFETCH(QString, value);
    make(16)->show();
    ok();
    QVERIFY(!form_->isVisible());
    const QByteArray before = File_Bytes(ParGen_File);
    make(16)->show();
    auto *edit = w<QLineEdit>("E_WebServer_Password");
    QVERIFY(edit);
    edit->setText(value);
    MessageRecorder rec;
    ok();
    QCOMPARE(rec.entries().size(), 1);
    QVERIFY2(rec.texts().first().contains("WebServer_Password"), qPrintable(rec.texts().first()));
    QVERIFY(form_->isVisible());
    QCOMPARE(File_Bytes(ParGen_File), before);
}

void TestParGenForm::unreadableFileKept()
{
    // A file that is not well-formed opens the form with its defaults; OK
    // keeps the old bytes as ParGen.xml.unreadable and says where.
    const QByteArray broken = "<Par_Gen><PROFINET_NAME_STA>mine</PROFINET_NAME_STA><unclosed></Par_Gen>";
    QVERIFY(Save_File_Atomic(ParGen_File, broken));
    make(16)->show();
    MessageRecorder rec;
    ok();
    QVERIFY(!form_->isVisible());
    QFile kept(ParGen_File + ".unreadable");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), broken);
    QCOMPARE(rec.entries().size(), 1);
    QVERIFY2(rec.texts().first().contains("ParGen.xml.unreadable"), qPrintable(rec.texts().first()));
    QDomDocument doc;
    QVERIFY(Load_Xml_File(ParGen_File, doc));
}

QTEST_MAIN(TestParGenForm)
#include "tst_pargen_form.moc"
