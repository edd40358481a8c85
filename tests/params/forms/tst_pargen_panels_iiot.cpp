// MQTT, TLS, NTP, Wi-Fi, SNMP, EtherCAT and OPC UA panels of the parameters
// form: elements, row layouts, reading rules and the certificate import.
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "common/lang_texts.h"
#include "common/platform.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "params/forms/TFParGen.h"
#include "params/forms/pargen_panel.h"
#include "params/forms/pargen_test_files.h"
#include "support/test_env.h"
#include "support/test_files.h"
#include "params/forms/pargen_iiot_fixture.h"

namespace {

using pargen_test::File_Elements;

// Gives four elements, stem1 to stem4, from values[0] to values[3], so values must hold at least
// four entries. For example octets("WiFi_IP", {"192","168","0","11"}) gives WiFi_IP1=192 up to
// WiFi_IP4=11.
QStringList octets(const QString &stem, const QStringList &values)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << QString("%1%2=%3").arg(stem).arg(i + 1).arg(values[i]);
    return out;
}

// The groups of edition 13 a new configuration writes, poll time typed as "0".
QStringList mqtt_group()
{
    // Seventeen entries. The tests take mid(mqtt, 17) and start the next group 17 further on, so
    // adding an element here means changing those counts.
    return {"MQTT_Server_URL=",
            "MQTT_Server_Port=1883",
            "MQTT_Client_ID=",
            "MQTT_Keep_Alive=",
            "MQTT_Clean_Session=0",
            "MQTT_WillFlag=0",
            "MQTT_Will_Topic_Name=",
            "MQTT_Will_Message=",
            "MQTT_Will_Retained=0",
            "MQTT_Will_QoS=0",
            "MQTT_PublishTopicConnection=0",
            "MQTT_Connection_Topic_Name=",
            "MQTT_Connection_Message=",
            "MQTT_Connection_Retained=0",
            "MQTT_Username=",
            "MQTT_Password=",
            "MQTT_ASync_Send_Time="};
}

QStringList wifi_group()
{
    // 38 entries in all: 2, then IP and mask (8), gateway flag and octets (5), DNS flag and octets
    // (5), six single elements, the two DHCP octet groups (8) and four more. The tests use 38 as
    // this group's length.
    return QStringList{"WiFi_Type=0", "WiFi_IP_Auto=0"} + octets("WiFi_IP", {"192", "168", "0", "11"})
           + octets("WiFi_SM", {"255", "255", "255", "0"}) + QStringList{"WiFi_EN_Gateway=0"}
           + octets("WiFi_GAT", {"192", "168", "0", "1"}) + QStringList{"WiFi_EN_DNS=0"}
           + octets("WiFi_DNS", {"8", "8", "8", "8"})
           + QStringList{"WiFi_Port=502", "WiFi_EN_WPS=0",      "WiFi_SSID=",
                         "WiFi_PWD=",     "WiFi_Secure_Type=0", "WiFi_EN_DHCP=0"}
           + octets("WiFi_DHCP_First_IP", {"192", "168", "0", "200"})
           + octets("WiFi_DHCP_SM", {"255", "255", "255", "0"})
           + QStringList{"WiFi_Lease_Time=86400", "WiFi_Name=", "WiFi_Max_Client=0", "WiFi_Channel=1"};
}

QStringList tls_ntp_group()
{
    // Ten entries. The last, NTP_Poll_Time=0, matches a poll time typed as 0. The hub test
    // replaces it with an empty value.
    return {"TLS_Enable=0",         "TLS_En_Server_Auth=0",          "TLS_Server_Auth_Certificate=",
            "TLS_En_Client_Auth=0", "TLS_Client_CA_Certificate=",    "TLS_Client_Auth_Certificate=",
            "TLS_Client_Auth_Key=", "TLS_Client_Auth_Key_Password=", "NTP_Server_URL=",
            "NTP_Poll_Time=0"};
}

QStringList opc_ua_groups()
{
    // Client IP, mask, gateway and gateway flag (13 entries), then the server's octets, gateway
    // flag, port 4840 and the two inactivity elements (16), 29 in all.
    QStringList out = octets("OPC_UA_Client_IP", {"192", "168", "0", "5"})
                      + octets("OPC_UA_Client_SM", {"255", "255", "255", "0"})
                      + octets("OPC_UA_Client_GAT", {"192", "168", "0", "1"}) + QStringList{"OPC_UA_Client_EN_GAT=0"};
    out += octets("OPC_UA_Server_IP", {"192", "168", "0", "10"})
           + octets("OPC_UA_Server_SM", {"255", "255", "255", "0"})
           + octets("OPC_UA_Server_GAT", {"192", "168", "0", "1"})
           + QStringList{"OPC_UA_Server_EN_GAT=0", "OPC_UA_Server_Port=4840", "OPC_UA_Server_Reset_Inactivity=0",
                         "OPC_UA_Server_Reset_Inactivity_Time=1440"};
    return out;
}

} // namespace

class TestParGenPanelsIIoT : public QObject, public ParGen_IIoT_Fixture {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { start(); }
    void cleanup() { finish(); }
    void edition13NewFile();
    void hubWritesGroupsInOrder_data();
    void hubWritesGroupsInOrder();
    void mqttRows();
    void tlsRows();
    void snmpAgentRows();
    void wifiRows();
    void hubPanelsFollowIIoTProtocol();
    void maskedAndDisabledControls();
    void readingRules();
    void valuesReadBack();
    void certificateImport();
    void certificateImportFailure();
    void typedCertificatePath();
};

void TestParGenPanelsIIoT::edition13NewFile()
{
    // The panel captions are taken in shown order, so the test checks both the numbering and the
    // order of the nine panels.
    make(13)->show();
    QStringList captions;
    for (TParPanel *p : form_->Shown_Panels())
        captions << p->CP()->caption();
    QCOMPARE(captions, QStringList({"1. Ethernet Connection", "2. IO-Link", "3. MQTT", "4. Ethernet", "5. Wi-Fi",
                                    "6. TLS (Transport Layer Security)", "7. NTP (Network Time Protocol)",
                                    "8. WebServer", "9. PLC"}));
    // A new configuration has no poll time: OK is refused and nothing is written.
    MessageRecorder rec;
    ok();
    // The file did not exist before this OK, and it still does not exist after the refusal.
    QCOMPARE(rec.texts(), QStringList{"Error NTP!! Poll Time must be between 0 and 10000000 seconds"});
    QVERIFY(!QFile::exists(ParGen_File));

    rec.clear();
    w<QLineEdit>("E_NTP_Poll_Time")->setText("0");
    ok();
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join("; ")));
    const QStringList els = File_Elements(ParGen_File);
    // The later offsets come from this count of 102 elements: MQTT at mqtt, Wi-Fi at mqtt + 17,
    // TLS and NTP at mqtt + 55, and the web server user at mqtt + 65.
    QCOMPARE(els.size(), 102);
    const int mqtt = els.indexOf("MQTT_Server_URL=");
    QCOMPARE(els.mid(mqtt, 17), mqtt_group());
    // After the Ethernet group: MQTT, Wi-Fi, TLS and NTP, then the web server.
    QCOMPARE(els.at(mqtt - 1), QString("Ethernet_UDP_Port=10001"));
    QCOMPARE(els.mid(mqtt + 17, 38), wifi_group());
    QCOMPARE(els.mid(mqtt + 17 + 38, 10), tls_ntp_group());
    QCOMPARE(els.at(mqtt + 17 + 38 + 10), QString("WebServer_Username="));

    // Reading back and OK again writes the same groups (the hidden Ethernet
    // ports are the Ethernet panel's own matter).
    make(13)->show();
    ok();
    const QStringList again = File_Elements(ParGen_File);
    // Only the part from the MQTT group on is compared, because the elements before it may differ
    // on the second write.
    QCOMPARE(again.mid(mqtt), els.mid(mqtt));
}

void TestParGenPanelsIIoT::hubWritesGroupsInOrder_data()
{
    QTest::addColumn<int>("edition");
    QTest::newRow("10000") << 10000;
    QTest::newRow("11000") << 11000;
    QTest::newRow("20000") << 20000;
}

void TestParGenPanelsIIoT::hubWritesGroupsInOrder()
{
    QFETCH(int, edition);
    make(edition)->show();
    MessageRecorder rec;
    ok(); // IIoT protocol "None": the MQTT, TLS, NTP and OPC UA panels are hidden and not checked
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join("; ")));
    const QStringList els = File_Elements(ParGen_File);
    const int mqtt = els.indexOf("MQTT_Server_URL=");
    QVERIFY(mqtt > 0);
    QCOMPARE(els.mid(mqtt, 17), mqtt_group());
    QStringList tls = tls_ntp_group();
    // Edition 13 writes the poll time as 0, but the hub writes NTP_Poll_Time with no value.
    tls.last() = "NTP_Poll_Time=";
    QCOMPARE(els.mid(mqtt + 17, 10), tls);
    const QStringList ethercat = {"EtherCAT_Slave_Revision_Number=0", "EtherCAT_Slave_Name=devicename1",
                                  "EtherCAT_Slave_Node_Address=1", "EtherCAT_Slave_Clear_Data=0"};
    const QStringList tail = opc_ua_groups() + QStringList{"WebServer_Username="};
    // The OPC UA groups must be followed at once by the web server user. In 10000 and 11000 the
    // four EtherCAT elements sit right before the OPC UA client's first octet. Edition 20000
    // writes none of them.
    const int opc = els.indexOf("OPC_UA_Client_IP1=192");
    QVERIFY(opc > mqtt);
    QCOMPARE(els.mid(opc, tail.size()), tail);
    if (edition == 20000) {
        QVERIFY(!els.contains("EtherCAT_Slave_Name=devicename1"));
    } else {
        QCOMPARE(els.mid(opc - 4, 4), ethercat);
    }
    // The PROFINET address comes before the OPC UA groups in the file.
    QVERIFY(els.indexOf("PROFINET_IP1=192") < opc);
}

void TestParGenPanelsIIoT::mqttRows()
{
    make(13)->show();
    TParPanel *p = form_->Panel("CP_MQTT");
    auto *will = w<QCheckBox>("CB_MQTT_WillFlag");
    auto *publish = w<QCheckBox>("CB_MQTT_PublishTopicConnection");
    // Will cleared: the connection box takes the will topic's row (labels at 12 + 28 n).
    QVERIFY(!w<QLineEdit>("E_MQTT_Will_TopicName")->isVisibleTo(form_));
    QVERIFY(!w<QComboBox>("CB_MQTT_Will_QoS")->isVisibleTo(form_));
    // Checkbox rows sit 2 above their label line. Row 6's label line is 12 + 28 × 6 = 180, and
    // username and password follow at 208 and 236.
    QCOMPARE(publish->y(), 180 - 2);
    QCOMPARE(w<QLabel>("L_MQTT_Username")->y(), 208);
    QCOMPARE(w<QLabel>("L_MQTT_Password")->y(), 236);
    QVERIFY(!w<QLineEdit>("E_MQTT_ASync_Send_Time")->isVisibleTo(form_));
    const auto *pw = w<QLineEdit>("E_MQTT_Password");
    QCOMPARE(p->CP()->fullHeight(), pw->y() + pw->height() + 12 + 24);
    QCOMPARE(pw->x(), 191);
    QCOMPARE(pw->width(), 238);

    // The will message is filled in before the will is turned on, so that hiding its row later
    // shows whether the text survives.
    w<QLineEdit>("E_MQTT_Will_Message")->setText("bye");
    will->click();
    QVERIFY(w<QLineEdit>("E_MQTT_Will_TopicName")->isVisibleTo(form_));
    // With the will on, its rows come in: QoS at 264 (row 9) and the publish box at 292 − 2 (row
    // 10).
    QCOMPARE(w<QLabel>("L_MQTT_Will_QoS")->y(), 264);
    QCOMPARE(publish->y(), 292 - 2);
    publish->click();
    QCOMPARE(w<QLabel>("L_MQTT_Connection_TopicName")->y(), 320);
    QVERIFY(w<QCheckBox>("CB_MQTT_Connection_Retained")->isVisibleTo(form_));
    // With both boxes ticked, the password is on row 15: 12 + 28 × 15 = 432. The panel height
    // follows it.
    QCOMPARE(w<QLabel>("L_MQTT_Password")->y(), 12 + 28 * 15);
    QCOMPARE(p->CP()->fullHeight(), pw->y() + pw->height() + 12 + 24);

    // Hidden rows keep and write their values.
    will->click();
    QVERIFY(!w<QLineEdit>("E_MQTT_Will_Message")->isVisibleTo(form_));
    QCOMPARE(w<QLabel>("L_MQTT_Connection_TopicName")->y(), 208);
    // The poll time is set to 1 so that the NTP check does not refuse this OK.
    w<QLineEdit>("E_NTP_Poll_Time")->setText("1");
    MessageRecorder rec;
    ok();
    QVERIFY(File_Elements(ParGen_File).contains("MQTT_Will_Message=bye"));
    // The form's panels stay stacked one below the other after the change.
    const auto shown = form_->Shown_Panels();
    // Each panel's y must equal the y of the panel above plus its height, so a change in the MQTT
    // panel's height must have moved every panel below it.
    for (int i = 1; i < shown.size(); ++i)
        QCOMPARE(shown[i]->CP()->y(), shown[i - 1]->CP()->y() + shown[i - 1]->CP()->height());
}

void TestParGenPanelsIIoT::tlsRows()
{
    make(13)->show();
    TParPanel *p = form_->Panel("CP_TLS");
    auto *enable = w<QCheckBox>("CB_TLS_Enable");
    QVERIFY(!w<QCheckBox>("CB_TLS_En_Server_Auth")->isVisibleTo(form_));
    // With TLS off only the enable box is shown, and it sets the panel height.
    QCOMPARE(p->CP()->fullHeight(), enable->y() + enable->height() + 12 + 24);
    enable->click();
    QVERIFY(w<QCheckBox>("CB_TLS_En_Server_Auth")->isVisibleTo(form_));
    QVERIFY(!w<QLineEdit>("E_TLS_Server_Cert")->isVisibleTo(form_));
    // Checkbox rows sit at 9 + 28n + 1, labels at 12 + 28n and editors at 9 + 28n. The client box
    // is on row 2: 66.
    QCOMPARE(w<QCheckBox>("CB_TLS_En_Client_Auth")->y(), 9 + 28 * 2 + 1);
    w<QCheckBox>("CB_TLS_En_Client_Auth")->click();
    QCOMPARE(w<QLabel>("L_TLS_CA_Cert")->y(), 12 + 28 * 3);
    // The browse button ends at 406 + 23 = 429, the same right edge as the other editors.
    QCOMPARE(w<QToolButton>("Btn_TLS_Client_Cert_Key")->geometry(), QRect(406, 9 + 28 * 5 - 1, 23, 23));
    QCOMPARE(w<QLineEdit>("E_TLS_Client_Cert_Key")->width(), 211);
    const auto *pass = w<QLineEdit>("E_TLS_Client_Cert_Key_Pass");
    // The key password is on row 6. Turning server authentication on adds its certificate row, so
    // the password moves to row 7.
    QCOMPARE(pass->y(), 9 + 28 * 6);
    QCOMPARE(p->CP()->fullHeight(), pass->y() + pass->height() + 12 + 24);
    w<QCheckBox>("CB_TLS_En_Server_Auth")->click();
    QVERIFY(w<QToolButton>("Btn_TLS_Server_Cert")->isVisibleTo(form_));
    QCOMPARE(w<QLabel>("L_TLS_Server_Cert")->y(), 12 + 28 * 2);
    QCOMPARE(pass->y(), 9 + 28 * 7);
    // Turning TLS off hides the inner rows even though both authentication boxes are still ticked.
    enable->click();
    QVERIFY(!w<QToolButton>("Btn_TLS_Server_Cert")->isVisibleTo(form_));
    QVERIFY(!pass->isVisibleTo(form_));
}

void TestParGenPanelsIIoT::snmpAgentRows()
{
    make(18)->show();
    TParPanel *p = form_->Panel("CP_SNMP_Agent");
    QCOMPARE(p->CP()->caption(), QString("3. SNMP Agent"));
    auto *v3 = w<QCheckBox>("CB_SNMP_Agent_Version3");
    QCOMPARE(v3->x(), 349);
    QVERIFY(!w<QLineEdit>("E_SNMP_Agent_User")->isVisibleTo(form_));
    // Before version 3 is ticked, its box is the lowest row and sets the panel height.
    QCOMPARE(p->CP()->fullHeight(), v3->y() + v3->height() + 12 + 24);
    v3->click();
    auto *level = w<QComboBox>("CB_SNMP_Agent_SecurityLevel");
    QVERIFY(w<QLineEdit>("E_SNMP_Agent_User")->isVisibleTo(form_));
    QVERIFY(level->isVisibleTo(form_));
    QVERIFY(!w<QLineEdit>("E_SNMP_Agent_Authority")->isVisibleTo(form_));
    QCOMPARE(p->CP()->fullHeight(), level->y() + level->height() + 12 + 24);
    // Level 0 shows user and level only. Level 1 adds the authority rows. Level 2 adds the privacy
    // rows, whose mode ends up on row 12.
    level->setCurrentIndex(1);
    QVERIFY(w<QComboBox>("CB_SNMP_Agent_AuthorityMode")->isVisibleTo(form_));
    QVERIFY(!w<QLineEdit>("E_SNMP_Agent_Privacy")->isVisibleTo(form_));
    level->setCurrentIndex(2);
    auto *priv = w<QComboBox>("CB_SNMP_Agent_PrivacyMode");
    QVERIFY(priv->isVisibleTo(form_));
    QCOMPARE(w<QLabel>("L_SNMP_Agent_PrivacyMode")->y(), 12 + 28 * 12);
    QCOMPARE(p->CP()->fullHeight(), priv->y() + priv->height() + 12 + 24);
    // The agent's fourth octet is at x 374 with width 55, so it ends at 429, like the Modbus TCP
    // gateway octet.
    QCOMPARE(w<QLineEdit>("E_SNMP_Agent_IP4")->geometry(),
             QRect(374, 9, 55, w<QLineEdit>("E_SNMP_Agent_IP4")->height()));

    // Typed letters of the station name become lower case; limits hold.
    auto *name = w<QLineEdit>("E_SNMP_Agent_NameStation");
    name->clear();
    name->setFocus();
    QTest::keyClicks(name, "AbC");
    QCOMPARE(name->text(), QString("abc"));
    // The station name keeps only 15 characters: abc plus the next twelve letters up to o.
    QTest::keyClicks(name, "defghijklmnopqrstuvwxyz");
    QCOMPARE(name->text(), QString("abcdefghijklmno"));
    auto *user = w<QLineEdit>("E_SNMP_Agent_User");
    user->setFocus();
    // Of 25 characters typed, the user field keeps 19.
    QTest::keyClicks(user, QString(25, 'u'));
    QCOMPARE(user->text().size(), 19);
}

void TestParGenPanelsIIoT::wifiRows()
{
    make(13)->show();
    TParPanel *p = form_->Panel("CP_WiFi");
    auto *type = w<QComboBox>("CB_WiFi_Type");
    QCOMPARE(type->count(), 3);
    QCOMPARE(type->currentText(), QString("Access Point"));
    QCOMPARE(w<QComboBox>("CB_WiFi_Channel")->currentText(), QString("1"));
    QCOMPARE(w<QComboBox>("CB_WiFi_Max_Client")->currentText(), QString("1"));
    // Turns a label's y back into its row number: (y − 12) / 28 with integer division, so y 292
    // gives row 10.
    auto label_row = [this](const char *label) { return (w<QWidget>(label)->y() - 12) / 28; };
    // Access point, unsecured: IP, mask, gateway, DNS, port, SSID, security, DHCP box, max clients, channel.
    QCOMPARE(label_row("L_WiFi_IP"), 1);
    QCOMPARE(label_row("L_WiFi_Secure_Type"), 7);
    QVERIFY(!w<QLineEdit>("E_WiFi_Password")->isVisibleTo(form_));
    QVERIFY(!w<QCheckBox>("CB_WiFi_IP_Auto")->isVisibleTo(form_));
    QVERIFY(!w<QCheckBox>("CB_WiFi_En_WPS")->isVisibleTo(form_));
    QVERIFY(!w<QLineEdit>("E_WiFi_Lease_Time")->isVisibleTo(form_));
    QCOMPARE(label_row("L_WiFi_Channel"), 10);
    auto *channel = w<QComboBox>("CB_WiFi_Channel");
    QCOMPARE(p->CP()->fullHeight(), channel->y() + channel->height() + 12 + 24);
    // Index 2 of the security type brings the password row in at row 8. Enabling DHCP then pushes
    // the channel from row 10 to row 14.
    w<QComboBox>("CB_WiFi_Secure_Type")->setCurrentIndex(2);
    QCOMPARE(label_row("L_WiFi_Password"), 8);
    w<QCheckBox>("CB_WiFi_En_DHCP")->click();
    QCOMPARE(label_row("L_WiFi_Lease_Time"), 12);
    QCOMPARE(label_row("L_WiFi_Channel"), 14);

    // Client mode: the automatic-address box, then the address rows or the name.
    type->setCurrentIndex(1);
    QCOMPARE(w<QCheckBox>("CB_WiFi_IP_Auto")->y(), 9 + 28 + 1);
    QCOMPARE(label_row("L_WiFi_IP"), 2);
    QCOMPARE(label_row("L_WiFi_Password"), 8);
    QVERIFY(!channel->isVisibleTo(form_));
    QVERIFY(!w<QComboBox>("CB_WiFi_Secure_Type")->isVisibleTo(form_));
    // With an automatic address the IP rows go, the name takes row 2 and the password moves up to
    // row 5, which sets the height.
    w<QCheckBox>("CB_WiFi_IP_Auto")->click();
    QVERIFY(!w<QLineEdit>("E_WiFi_IP1")->isVisibleTo(form_));
    QCOMPARE(label_row("L_WiFi_Name"), 2);
    QCOMPARE(label_row("L_WiFi_Password"), 5);
    auto *pw = w<QLineEdit>("E_WiFi_Password");
    QCOMPARE(p->CP()->fullHeight(), pw->y() + pw->height() + 12 + 24);
    // WiFi Direct keeps the rows as they were.
    const int height = p->CP()->fullHeight();
    // Index 2 leaves the height and the name's row as they were.
    type->setCurrentIndex(2);
    QCOMPARE(p->CP()->fullHeight(), height);
    QCOMPARE(label_row("L_WiFi_Name"), 2);
}

void TestParGenPanelsIIoT::hubPanelsFollowIIoTProtocol()
{
    make(10000)->show();
    auto *iiot = w<QComboBox>("CB_Select_IIoT_Protocol");
    auto shown = [this](const char *panel) { return form_->Panel_Shown(panel); };
    // With the IIoT protocol at None, none of the three panels is shown. MQTT brings MQTT, TLS and
    // NTP. Each OPC UA choice brings its own panel and NTP.
    QVERIFY(!shown("CP_MQTT") && !shown("CP_TLS") && !shown("CP_NTP"));
    iiot->setCurrentText("MQTT");
    QVERIFY(shown("CP_MQTT") && shown("CP_TLS") && shown("CP_NTP"));
    QVERIFY(!shown("CP_WiFi"));
    iiot->setCurrentText("OPC UA Client");
    QVERIFY(shown("CP_OPC_UA_Client") && shown("CP_NTP") && !shown("CP_MQTT") && !shown("CP_OPC_UA_Server"));
    iiot->setCurrentText("OPC UA Server");
    QVERIFY(shown("CP_OPC_UA_Server") && shown("CP_NTP") && !shown("CP_OPC_UA_Client"));
    QVERIFY(!shown("CP_EtherCAT_Slave"));
    // The EtherCAT panel appears only once device QB41X4EB is chosen.
    w<QComboBox>("CB_Select_Device")->setCurrentText("QB41X4EB");
    QVERIFY(shown("CP_EtherCAT_Slave"));
    // "." moves through the OPC UA server's octets in 10000.
    auto *ip4 = w<QLineEdit>("E_OPC_UA_Server_IP4");
    ip4->setFocus();
    // IP4 holds the server's default 10, as in opc_ua_groups. '.' leaves that text as it is and
    // moves on to the first mask octet.
    QTest::keyClick(ip4, '.');
    QCOMPARE(ip4->text(), QString("10"));
    QCOMPARE(form_->focusWidget(), w<QLineEdit>("E_OPC_UA_Server_SM1"));
}

void TestParGenPanelsIIoT::maskedAndDisabledControls()
{
    make(13)->show();
    for (const char *n : {"E_MQTT_Password", "E_TLS_Client_Cert_Key_Pass", "E_WiFi_Password"})
        QCOMPARE(w<QLineEdit>(n)->echoMode(), QLineEdit::Password);
    make(18)->show();
    for (const char *n : {"E_SNMP_Agent_Authority", "E_SNMP_Agent_Privacy"})
        QCOMPARE(w<QLineEdit>(n)->echoMode(), QLineEdit::Password);
    // On edition 18, cable DHCP disables the agent's gateway octets and its gateway box.
    w<QCheckBox>("CB_EthConn_En_DHCP_Cable")->click();
    QVERIFY(!w<QLineEdit>("E_SNMP_Agent_GAT2")->isEnabled());
    QVERIFY(!w<QCheckBox>("CB_SNMP_Agent_GAT")->isEnabled());

    // Under cable DHCP the server's gateway box stays clickable, the client's does not.
    make(11000)->show();
    // For the OPC UA server, DHCP disables the IP but leaves the gateway box and the port enabled.
    // For the client, both the gateway octets and the box are disabled until DHCP is turned off.
    w<QComboBox>("CB_Select_IIoT_Protocol")->setCurrentText("OPC UA Server");
    w<QCheckBox>("CB_EthConn_En_DHCP_Cable")->click();
    QVERIFY(!w<QLineEdit>("E_OPC_UA_Server_IP1")->isEnabled());
    QVERIFY(w<QCheckBox>("CB_OPC_UA_Server_En_GAT")->isEnabled());
    QVERIFY(w<QLineEdit>("E_OPC_UA_Server_Port")->isEnabled());
    w<QComboBox>("CB_Select_IIoT_Protocol")->setCurrentText("OPC UA Client");
    QVERIFY(!w<QLineEdit>("E_OPC_UA_Client_GAT4")->isEnabled());
    QVERIFY(!w<QCheckBox>("CB_OPC_UA_Client_En_GAT")->isEnabled());
    w<QCheckBox>("CB_EthConn_En_DHCP_Cable")->click();
    QVERIFY(w<QCheckBox>("CB_OPC_UA_Client_En_GAT")->isEnabled());

    make(19)->show();
    auto *rev = w<QLineEdit>("E_EtherCAT_Slave_Revision_Number");
    rev->clear();
    rev->setFocus();
    // The letter is dropped as it is typed, so "12a3" leaves 123.
    QTest::keyClicks(rev, "12a3");
    QCOMPARE(rev->text(), QString("123"));
}

void TestParGenPanelsIIoT::readingRules()
{
    // The reading rules differ per element. "01" ticks TLS and Wi-Fi DHCP but not the MQTT will,
    // and "1 " does not tick client authentication. QoS "x" falls to index 0. The empty channel
    // gives index 1. Missing elements keep 1883 and 86400.
    QVERIFY(Write_Test_File(ParGen_File,
                            "<Par_Gen><TLS_Enable>01</TLS_Enable><TLS_En_Client_Auth>1 </TLS_En_Client_Auth>"
                            "<MQTT_WillFlag>01</MQTT_WillFlag><MQTT_Clean_Session>1</MQTT_Clean_Session>"
                            "<MQTT_Will_QoS>x</MQTT_Will_QoS><MQTT_ASync_Send_Time>17</MQTT_ASync_Send_Time>"
                            "<WiFi_EN_DHCP>01</WiFi_EN_DHCP><WiFi_Type>1</WiFi_Type><WiFi_Channel></WiFi_Channel>"
                            "<NTP_Poll_Time>5</NTP_Poll_Time></Par_Gen>"));
    make(13)->show();
    QVERIFY(w<QCheckBox>("CB_TLS_Enable")->isChecked());
    QVERIFY(!w<QCheckBox>("CB_TLS_En_Client_Auth")->isChecked());
    QVERIFY(!w<QCheckBox>("CB_MQTT_WillFlag")->isChecked());
    QVERIFY(w<QCheckBox>("CB_MQTT_Clean_Session")->isChecked());
    QCOMPARE(w<QComboBox>("CB_MQTT_Will_QoS")->currentIndex(), 0);
    QVERIFY(w<QCheckBox>("CB_WiFi_En_DHCP")->isChecked());
    QCOMPARE(w<QComboBox>("CB_WiFi_Type")->currentIndex(), 1);
    QCOMPARE(w<QComboBox>("CB_WiFi_Channel")->currentIndex(), 1);
    QCOMPARE(w<QLineEdit>("E_MQTT_Server_Port")->text(), QString("1883"));
    QCOMPARE(w<QLineEdit>("E_WiFi_Lease_Time")->text(), QString("86400"));
    MessageRecorder rec;
    ok();
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join("; ")));
    // The send time of 17 is read into a row that is hidden here, and OK still writes it back.
    QVERIFY(File_Elements(ParGen_File).contains("MQTT_ASync_Send_Time=17"));

    // SNMPv3 choices: trimmed, any letter case; anything else the first item.
    QVERIFY(Write_Test_File(
            ParGen_File,
            "<Par_Gen><SNMP_Agent_VER3_SECURITY_LEVEL>  authority privacy </SNMP_Agent_VER3_SECURITY_LEVEL>"
            "<SNMP_Agent_VER3_AUTHORITY_MODE>sha</SNMP_Agent_VER3_AUTHORITY_MODE>"
            "<SNMP_Agent_VER3_PRIVACY_MODE>AES128</SNMP_Agent_VER3_PRIVACY_MODE>"
            "<SNMP_Manager_IP2>200</SNMP_Manager_IP2></Par_Gen>"));
    make(18)->show();
    // The level "  authority privacy " comes out as "Authority Privacy" and "sha" as SHA. AES128
    // leaves the privacy mode at DES.
    QCOMPARE(w<QComboBox>("CB_SNMP_Agent_SecurityLevel")->currentText(), QString("Authority Privacy"));
    QCOMPARE(w<QComboBox>("CB_SNMP_Agent_AuthorityMode")->currentText(), QString("SHA"));
    QCOMPARE(w<QComboBox>("CB_SNMP_Agent_PrivacyMode")->currentText(), QString("DES"));
    ok();
    const QStringList els = File_Elements(ParGen_File);
    QVERIFY(els.contains("SNMP_Agent_VER3_SECURITY_LEVEL=Authority Privacy"));
    QVERIFY(els.contains("SNMP_Agent_VER3_AUTHORITY_MODE=SHA"));
    QVERIFY(!els.contains("SNMP_Manager_IP2=200")); // not this edition's group
    make(17)->show();
    // The OK for edition 18 rewrote the file without SNMP_Manager_IP2, so edition 17 shows the
    // default 168, not 200.
    QCOMPARE(w<QLineEdit>("E_SNMP_Manager_IP2")->text(), QString("168"));
    QVERIFY(Write_Test_File(
            ParGen_File,
            "<Par_Gen><SNMP_Agent_VER3_SECURITY_LEVEL>NoAuthority NoPrivacy</SNMP_Agent_VER3_SECURITY_LEVEL>"
            "<SNMP_Agent_VER3_AUTHORITY_MODE>SHA1</SNMP_Agent_VER3_AUTHORITY_MODE>"
            "<SNMP_Agent_VER3_PRIVACY_MODE> aes</SNMP_Agent_VER3_PRIVACY_MODE></Par_Gen>"));
    make(18)->show();
    // "SHA1" falls back to index 0 and " aes" matches index 1.
    QCOMPARE(w<QComboBox>("CB_SNMP_Agent_SecurityLevel")->currentIndex(), 0);
    QCOMPARE(w<QComboBox>("CB_SNMP_Agent_AuthorityMode")->currentIndex(), 0);
    QCOMPARE(w<QComboBox>("CB_SNMP_Agent_PrivacyMode")->currentIndex(), 1);
}

void TestParGenPanelsIIoT::valuesReadBack()
{
    make(18)->show();
    // apply sets all these controls, with version 3 on and the security level at 1, so the
    // authority key is visible and written.
    QVERIFY(apply({"E_SNMP_Agent_IP4=77", "CB_SNMP_Agent_GAT=1", "E_SNMP_Agent_Contact=ops", "CB_SNMP_Agent_Version2=1",
                   "CB_SNMP_Agent_Version3=1", "E_SNMP_Agent_User=admin", "CB_SNMP_Agent_SecurityLevel=1",
                   "E_SNMP_Agent_Authority=secret1", "CB_SNMP_Agent_AuthorityMode=1"}));
    MessageRecorder rec;
    ok();
    QVERIFY(rec.texts().isEmpty());
    const QByteArray first = Read_Test_File(ParGen_File);
    QVERIFY(File_Elements(ParGen_File).contains("SNMP_Agent_VER3_AUTHORITY=secret1"));
    // The written file has no read permission for others. A second OK after reading it back must
    // give the same bytes.
    QVERIFY(!(QFile::permissions(ParGen_File) & QFile::ReadOther));
    make(18)->show();
    QCOMPARE(w<QLineEdit>("E_SNMP_Agent_IP4")->text(), QString("77"));
    QVERIFY(w<QCheckBox>("CB_SNMP_Agent_Version2")->isChecked());
    QCOMPARE(w<QComboBox>("CB_SNMP_Agent_SecurityLevel")->currentIndex(), 1);
    QVERIFY(w<QLineEdit>("E_SNMP_Agent_Authority")->isVisibleTo(form_));
    ok();
    QCOMPARE(Read_Test_File(ParGen_File), first);
}

void TestParGenPanelsIIoT::certificateImport()
{
    const QString certs = Path_Join(Project_Path, "Certificates");
    QTemporaryDir elsewhere;
    const QString source = Path_Join(elsewhere.path(), "server.pem");
    QVERIFY(Write_Test_File(source, "CERT-A"));
    QString next;
    int dialogs = 0, open_dialogs = 0; // every dialog opens a file
    // Every dialog is counted, and the handler returns whatever next holds at that moment. Each
    // step below changes next before clicking.
    Set_File_Dialog_Handler([&](const FileDialogRequest &r) {
        ++dialogs;
        if (r.mode == FileDialogRequest::Open)
            ++open_dialogs;
        return next;
    });
    make(13)->show();
    auto *field = w<QLineEdit>("E_TLS_Server_Cert");
    auto *button = w<QToolButton>("Btn_TLS_Server_Cert");
    // Questions are answered No unless setAnswer changes the answer.
    MessageRecorder rec(Msg_No);

    // Cancelled: the folder exists now, the field is unchanged.
    field->setText("old.pem");
    button->click();
    QCOMPARE(dialogs, 1);
    // The first click makes the Certificates folder even though no file was taken.
    QVERIFY(QFileInfo(certs).isDir());
    QCOMPARE(field->text(), QString("old.pem"));

    // Imported: copied, owner-only, the field holds the bare name.
    next = source;
    button->click();
    QCOMPARE(field->text(), QString("server.pem"));
    // The copy holds the source's bytes and is not readable by others. No question came, because
    // no file of that name was there.
    QCOMPARE(Read_Test_File(Path_Join(certs, "server.pem")), QByteArray("CERT-A"));
    QVERIFY(!(QFile::permissions(Path_Join(certs, "server.pem")) & QFile::ReadOther));
    QVERIFY(rec.texts().isEmpty());

    // Chosen inside the folder: no question, no copy.
    next = Path_Join(certs, "server.pem");
    // A file chosen inside the folder is neither copied nor questioned, and the CA field gets the
    // bare name.
    w<QLineEdit>("E_TLS_CA_Cert")->setText("x");
    w<QToolButton>("Btn_TLS_CA_Cert")->click();
    QVERIFY(rec.texts().isEmpty());
    QCOMPARE(w<QLineEdit>("E_TLS_CA_Cert")->text(), QString("server.pem"));

    // Same name from elsewhere: the question; No and Cancel change nothing, Yes replaces.
    QVERIFY(Write_Test_File(source, "CERT-B"));
    next = source;
    field->setText("keep.pem");
    // For No and for Cancel, exactly one question with Yes, No and Cancel buttons comes, and both
    // the field and the stored file stay as they were.
    for (int answer : {Msg_No, Msg_Cancel}) {
        rec.clear();
        rec.setAnswer(answer);
        button->click();
        QCOMPARE(rec.texts(),
                 QStringList{"This file is already present in Certificates folder. Do you want to overwrite?"});
        QCOMPARE(rec.entries().first().buttons, Msg_Yes | Msg_No | Msg_Cancel);
        QCOMPARE(field->text(), QString("keep.pem"));
        QCOMPARE(Read_Test_File(Path_Join(certs, "server.pem")), QByteArray("CERT-A"));
    }
    // Yes is given on another button, the client key, and replaces the stored bytes with CERT-B.
    rec.setAnswer(Msg_Yes);
    w<QToolButton>("Btn_TLS_Client_Cert_Key")->click();
    QCOMPARE(w<QLineEdit>("E_TLS_Client_Cert_Key")->text(), QString("server.pem"));
    QCOMPARE(Read_Test_File(Path_Join(certs, "server.pem")), QByteArray("CERT-B"));

    // A file that has gone in the meantime: nothing happens.
    rec.clear();
    // gone.pem was never written, so no message comes and the field stays. Every dialog so far was
    // an Open dialog.
    next = Path_Join(elsewhere.path(), "gone.pem");
    button->click();
    QVERIFY(rec.texts().isEmpty());
    QCOMPARE(field->text(), QString("keep.pem"));
    QCOMPARE(open_dialogs, dialogs);
}

void TestParGenPanelsIIoT::certificateImportFailure()
{
    QTemporaryDir elsewhere;
    const QString source = Path_Join(elsewhere.path(), "client.key");
    QVERIFY(Write_Test_File(source, "KEY"));
    // A folder of that name in Certificates: the copy cannot replace it.
    QVERIFY(QDir().mkpath(Path_Join(Path_Join(Project_Path, "Certificates"), "client.key")));
    Set_File_Dialog_Handler([&](const FileDialogRequest &) { return source; });
    make(13)->show();
    auto *field = w<QLineEdit>("E_TLS_Client_Cert");
    field->setText("before.pem");
    MessageRecorder rec(Msg_Yes);
    w<QToolButton>("Btn_TLS_Client_Cert")->click();
    QCOMPARE(rec.entries().size(), 2); // the overwrite question, then the error
    QCOMPARE(rec.entries().last().kind, MsgKind::Error);
    QVERIFY(rec.entries().last().text.contains("client.key"));
    QCOMPARE(field->text(), QString("before.pem"));
}

void TestParGenPanelsIIoT::typedCertificatePath()
{
    const QString certs = Path_Join(Project_Path, "Certificates");
    make(13)->show();
    // Server authentication makes the certificate field count, and a poll time of 10 keeps the NTP
    // check from refusing.
    QVERIFY(apply({"CB_TLS_Enable=1", "CB_TLS_En_Server_Auth=1", "E_NTP_Poll_Time=10"}));
    auto *field = w<QLineEdit>("E_TLS_Server_Cert");
    const QByteArray before = "<Par_Gen/>";
    // The file is written first, so a refused OK can be seen to leave its bytes untouched.
    QVERIFY(Write_Test_File(ParGen_File, before));

    // A path outside the folder is refused.
    field->setText("/etc/passwd");
    MessageRecorder rec;
    ok();
    QCOMPARE(rec.texts().size(), 1);
    QVERIFY(rec.texts().first().startsWith("Server Certificate"));
    QCOMPARE(Read_Test_File(ParGen_File), before);
    rec.clear();
    // A relative path that leaves the folder is refused too, with one message.
    field->setText("../other/ca.pem");
    ok();
    QCOMPARE(rec.texts().size(), 1);

    // A path into the folder is stored as the bare name.
    rec.clear();
    // A full path into Certificates is stored as the bare name. The CA path is written as typed,
    // because client authentication is off and its field is not checked.
    field->setText(Path_Join(certs, "ca.pem"));
    w<QLineEdit>("E_TLS_CA_Cert")->setText("/hidden/while/client/auth/is/off.pem");
    ok();
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join("; ")));
    const QStringList els = File_Elements(ParGen_File);
    QVERIFY(els.contains("TLS_Server_Auth_Certificate=ca.pem"));
    QVERIFY(els.contains("TLS_Client_CA_Certificate=/hidden/while/client/auth/is/off.pem"));
}

QTEST_MAIN(TestParGenPanelsIIoT)
#include "tst_pargen_panels_iiot.moc"
