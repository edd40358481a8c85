// The parameters form: layout, checks, reading and writing the file, the hub
// selection and the failures of a save.
#include "params/forms/pargen_form_fixture.h"
#include "app/wizard.h"
#include "support/test_files.h"

// Qt Test runs each private slot as one test, in declaration order; a slot named X_data supplies
// the rows for slot X, which then runs once per row.
class TestParGenForm : public QObject, public ParGen_Form_Fixture {
    Q_OBJECT
private slots:
    // Runs once, before the first test, so the texts are loaded before any form is made or any
    // message is compared.
    void initTestCase() { Load_Default_Texts(); }
    // init runs before every test and cleanup after every test, even one that failed, so each test
    // begins from the state start sets up, whatever the test before it left.
    void init() { start(); }
    void cleanup() { finish(); }
    void edition16Panels();
    void checks_data();
    void checks();
    void readsValuesBack();
    void readingDefaults();
    void cancelRestoresFileValues();
    void dotKeyMovesFocus();
    void cableDhcpDisablesAddressRows();
    void hubSelection();
    void hubHiddenPanelNotChecked();
    void hubReadsStoredSelection();
    void unwritableFileKeepsFormOpen();
    void unsavableCharacterRefused_data();
    void unsavableCharacterRefused();
    void unreadableFileKept();
};

void TestParGenForm::edition16Panels()
{
    // Set ahead of make, because the software-code label is compared with this same text at the
    // end of the test.
    SW_Code_Caption = "QS41226";
    // Edition 16 must show exactly these five panels, in this order, numbered from 1.
    make(16)->show();
    QStringList captions;
    for (TParPanel *p : form_->Shown_Panels())
        captions << p->CP()->caption();
    QCOMPARE(captions, QStringList({"1. Ethernet Connection", "2. IO-Link", "3. PROFINET", "4. WebServer", "5. PLC"}));
    // The width is still 460 after a resize to 600, so the form's width is fixed.
    QCOMPARE(form_->width(), 460);
    form_->resize(600, 500);
    QCOMPARE(form_->width(), 460);
    // Rows 6 and 7 are hidden; the diagnosis rows take their places.
    QVERIFY(!w<QLineEdit>("E_PROFINET_NByte_In")->isVisibleTo(form_));
    // With rows 6 and 7 hidden, the diagnosis edit sits at y 149 and its type combo at 177. The
    // panel's full height is that 177 plus 22, 12 and 24, which is 235 in all.
    QCOMPARE(w<QLineEdit>("E_PROFINET_Diagnostic")->y(), 149);
    QCOMPARE(w<QComboBox>("CB_PROFINET_Diagnostic_Type")->y(), 177);
    QCOMPARE(form_->Panel("CP_PROFINET")->CP()->fullHeight(), 177 + 22 + 12 + 24);
    // Panels are stacked one below the other.
    const auto shown = form_->Shown_Panels();
    // From the second panel on, each top must equal the previous panel's top plus its height, so
    // the stack has no gap and no overlap anywhere.
    for (int i = 1; i < shown.size(); ++i)
        QCOMPARE(shown[i]->CP()->y(), shown[i - 1]->CP()->y() + shown[i - 1]->CP()->height());
    // The WebServer password is masked, and the IO-Link device list holds 10 choices.
    QCOMPARE(w<QLineEdit>("E_WebServer_Password")->echoMode(), QLineEdit::Password);
    QCOMPARE(w<QComboBox>("CB_IOLink_SelectDevice")->count(), 10);
    QCOMPARE(w<QLabel>("L_SW_Code")->text(), SW_Code_Caption);

    // Download_PLC_Setup_Handler is a static hook; this lambda only counts how often it is called.
    int downloads = 0;
    TFParGen::Download_PLC_Setup_Handler = [&downloads] { ++downloads; };
    // A click on the link's text follows it.
    QTest::mouseClick(w<QLabel>("L_PLC_Diownload"), Qt::LeftButton, {}, QPoint(10, 8));
    // Cleared before the compare: a failing QCOMPARE returns early, and the hook must not outlive
    // the local downloads, which it captures by reference.
    TFParGen::Download_PLC_Setup_Handler = nullptr;
    QCOMPARE(downloads, 1);
}

void TestParGenForm::checks_data()
{
    // Each row names the edition to make, the edits to apply before OK and the single message OK
    // must raise.
    QTest::addColumn<int>("edition");
    QTest::addColumn<QStringList>("changes"); // objectName=value; check boxes "1"/"0"
    QTest::addColumn<QString>("message");     // empty: OK passes
    // With DNS enabled, an emptied first octet fails the 0..255 check, so an empty text does not
    // count as 0.
    QTest::newRow("dns on empty") << 16 << QStringList{"CB_EthConn_Enable_DNS=1", "E_EthConn_Pri_DNS_IP1="}
                                  << "Error Primary DNS!! DNS 1 must be between 0 and 255";
    // DNS stays disabled, so 300 in a secondary octet raises nothing: the DNS octets are checked
    // only when the box is ticked.
    QTest::newRow("dns off 300") << 16 << QStringList{"E_EthConn_Sec_DNS_IP2=300"} << "";
    // Both the secondary DNS and the PROFINET address are bad, yet only the DNS message is
    // expected. OK reports the first failure only, and the Ethernet connection panel is checked
    // before PROFINET.
    QTest::newRow("dns before profinet") << 16
                                         << QStringList{"CB_EthConn_Enable_DNS=1", "E_EthConn_Sec_DNS_IP3=x",
                                                        "E_PROFINET_IP1=999"}
                                         << "Error Secondary DNS!! DNS 3 must be between 0 and 255";
    // 256 is one past the top of the mask octet range.
    QTest::newRow("profinet mask") << 16 << QStringList{"E_PROFINET_SM2=256"}
                                   << "Error PROFINET!! SubNet Mask 2 must be between 0 and 255";
    QTest::newRow("profinet port")
            << 16 << QStringList{"E_PROFINET_TunnelPort=5000"}
            << "Error PROFINET!! Tunneling PORT must be different to 0 or 34962 or 34963 or 34964 or 10000 or 10001";
    // With the diagnosis box ticked, 1431 is refused because it is one past the bound 1430.
    QTest::newRow("profinet diag") << 16 << QStringList{"CB_PROFINET_Diagnostic=1", "E_PROFINET_Diagnostic=1431"}
                                   << "Error PROFINET!! Diagnosis Address must be between 0 and 1430";
    // With the gateway enabled, -1 falls below the octet range.
    QTest::newRow("profinet gateway") << 16 << QStringList{"CB_PROFINET_GAT=1", "E_PROFINET_GAT4=-1"}
                                      << "Error PROFINET!! Gateway IP 4 must be between 0 and 255";
    // For edition 11, an input byte count of 497 is one past the limit 496.
    QTest::newRow("enip in") << 11 << QStringList{"E_EtherNetIP_NByte_In=497"}
                             << "Error EtherNet/IP!! Number Byte Input must be between 0 and 496";
    // A text that is not a number fails the octet check just like an out-of-range number.
    QTest::newRow("ethernet ip") << 14 << QStringList{"E_Ethernet_IP4=abc"}
                                 << "Error Ethernet!! IP Address 4 must be between 0 and 255";
    // Without the gateway box ticked, a gateway octet of 999 passes.
    QTest::newRow("ethernet gw off") << 14 << QStringList{"E_Ethernet_GAT1=999"} << "";
    // In edition 10 the same bad DNS octet raises nothing.
    QTest::newRow("edition 10 unchecked")
            << 10 << QStringList{"CB_EthConn_Enable_DNS=1", "E_EthConn_Pri_DNS_IP1=x"} << "";
}

void TestParGenForm::checks()
{
    QFETCH(int, edition);
    QFETCH(QStringList, changes);
    QFETCH(QString, message);
    make(edition)->show();
    // A root with no elements. Showing the form again after saving it loads every default, and
    // these bytes show afterwards whether OK wrote the file.
    const QByteArray before = "<Par_Gen/>\n";
    QVERIFY(Save_File_Atomic(ParGen_File, before));
    form_->hide();
    form_->show(); // loads the (empty) file: every element's default
    for (const QString &c : changes) {
        // Split at the first '=' only: the name is what comes before it, and everything after it,
        // possibly empty, is the value. So "E_...=" sets an empty text.
        const QString name = c.section('=', 0, 0), value = c.section('=', 1);
        // Line edits are tried first. Any other name must be a check box, or the row fails with
        // the control's name.
        if (auto *e = form_->findChild<QLineEdit *>(name)) {
            e->setText(value);
        } else {
            auto *b = form_->findChild<QCheckBox *>(name);
            QVERIFY2(b, qPrintable(name));
            // Only "1" ticks the box; any other value clears it.
            b->setChecked(value == "1");
        }
    }
    // Records the messages raised while it lives. It is created after the edits, so only the
    // messages from OK are compared.
    MessageRecorder rec;
    ok();
    // Passing case: no message at all, the dialog is accepted, and the file is rewritten, so it no
    // longer equals the bare root.
    if (message.isEmpty()) {
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join("; ")));
        QCOMPARE(form_->result(), int(QDialog::Accepted));
        QVERIFY(Read_Test_File(ParGen_File) != before);
    } else {
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.entries().first().kind, MsgKind::Error);
        QVERIFY(form_->isVisible());
        QCOMPARE(Read_Test_File(ParGen_File), before);
    }
}

void TestParGenForm::readsValuesBack()
{
    // Values are set through the widgets and OK saves them; a new form for the same edition must
    // then read each one back.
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

    // make builds a fresh form, which loads the file just written.
    make(16)->show();
    QCOMPARE(w<QLineEdit>("E_EthConn_Device_Name")->text(), QString("conv-1"));
    QVERIFY(w<QCheckBox>("CB_EthConn_Enable_DNS")->isChecked());
    QCOMPARE(w<QLineEdit>("E_PROFINET_IP4")->text(), QString("77"));
    QCOMPARE(w<QLineEdit>("E_PROFINET_NameStation")->text(), QString("My Station 15ch"));
    QVERIFY(w<QCheckBox>("CB_PROFINET_Diagnostic")->isChecked());
    // The indices chosen above come back as texts: 1 is Extended, 3 is QB41226-A1-2B and 2 is
    // Local + Remote.
    QCOMPARE(w<QComboBox>("CB_PROFINET_Diagnostic_Type")->currentText(), QString("Extended"));
    QCOMPARE(w<QComboBox>("CB_IOLink_SelectDevice")->currentText(), QString("QB41226-A1-2B"));
    QCOMPARE(w<QLineEdit>("E_WebServer_Password")->text(), QString("pw"));
    QCOMPARE(w<QComboBox>("CB_PLC_Type")->currentText(), QString("Local + Remote"));
    // Loading the file does not count as a change.
    QVERIFY(!form_->Is_Change);
    // A 16th character cannot be typed into the name of station.
    auto *name = w<QLineEdit>("E_PROFINET_NameStation");
    // The cursor goes to the end of the 15 characters, so the key would append.
    name->setCursorPosition(name->text().size());
    QTest::keyClick(name, 'x');
    QCOMPARE(name->text(), QString("My Station 15ch"));
    // The saved file holds the WebServer password and grants others no read permission.
    QVERIFY(!(QFile::permissions(ParGen_File) & QFile::ReadOther));
}

void TestParGenForm::readingDefaults()
{
    // A declaration and a comment ahead of the root do not hide its values;
    // empty, unknown or differently cased texts follow each element's rule.
    QVERIFY(Save_File_Atomic(ParGen_File, "<?xml version=\"1.0\"?>\n<!-- saved -->\n<Par_Gen>"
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
    // The form reads the file when shown; each compare below exercises one element's rule.
    make(16)->show();
    // DNS1 comes from the file, while the missing DNS2 falls back to its default of 8.
    QCOMPARE(w<QLineEdit>("E_EthConn_Pri_DNS_IP1")->text(), QString("1"));
    QCOMPARE(w<QLineEdit>("E_EthConn_Pri_DNS_IP2")->text(), QString("8"));
    // The WiFi DHCP element holds 1 in the file, yet the box stays clear.
    QVERIFY(!w<QCheckBox>("CB_EthConn_En_DHCP_WiFi")->isChecked());
    // An empty tunnelling port stays empty rather than taking its default, and the missing
    // diagnosis address reads as 0.
    QCOMPARE(w<QLineEdit>("E_PROFINET_TunnelPort")->text(), QString(""));
    QCOMPARE(w<QLineEdit>("E_PROFINET_Diagnostic")->text(), QString("0"));
    // List texts match regardless of case: EXTENDED selects Extended, the lower-case device
    // selects its upper-case item, and remote selects Remote.
    QCOMPARE(w<QComboBox>("CB_PROFINET_Diagnostic_Type")->currentText(), QString("Extended"));
    QCOMPARE(w<QComboBox>("CB_IOLink_SelectDevice")->currentText(), QString("QB41226-A1-2A-2B"));
    QCOMPARE(w<QComboBox>("CB_PLC_Type")->currentText(), QString("Remote"));
    // Texts from the file are taken whole, whatever the edit's typing limit.
    QCOMPARE(w<QLineEdit>("E_PROFINET_NameStation")->text(), QString("a name longer than fifteen"));
    // The value 1000 is shown as read; nothing is refused while loading.
    QCOMPARE(w<QLineEdit>("E_PROFINET_IP1")->text(), QString("1000"));

    // A second file holds texts that no list contains; the same form reads it when hidden and
    // shown again.
    QVERIFY(Save_File_Atomic(ParGen_File, "<Par_Gen><PROFINET_DIAGNOSTIC_TYPE>odd</PROFINET_DIAGNOSTIC_TYPE>"
                                          "<IOLink_SelectDevice>QB41210-A1-4A</IOLink_SelectDevice>"
                                          "<PLC_TYPE>nothing</PLC_TYPE></Par_Gen>"));
    form_->hide();
    form_->show();
    // Each list falls back in its own way: the diagnosis type selects nothing (-1), the device
    // takes its first item, and the PLC type takes Local.
    QCOMPARE(w<QComboBox>("CB_PROFINET_Diagnostic_Type")->currentIndex(), -1);
    QCOMPARE(w<QComboBox>("CB_IOLink_SelectDevice")->currentIndex(), 0);
    QCOMPARE(w<QComboBox>("CB_PLC_Type")->currentText(), QString("Local"));
    MessageRecorder rec;
    // OK writes what the lists now show: an empty diagnosis type, the first device QB41226-A1-4A,
    // and Local.
    ok();
    const QStringList els = File_Elements(ParGen_File);
    QVERIFY(els.contains("PROFINET_DIAGNOSTIC_TYPE="));
    QVERIFY(els.contains("IOLink_SelectDevice=QB41226-A1-4A"));
    QVERIFY(els.contains("PLC_TYPE=Local"));
}

void TestParGenForm::cancelRestoresFileValues()
{
    // The first OK writes the defaults, so the file holds known values before the edit.
    make(16)->show();
    ok();
    form_->show();
    w<QLineEdit>("E_PROFINET_IP1")->setText("10");
    // A single edit marks the form as changed.
    QVERIFY(form_->Is_Change);
    w<QToolButton>("Btn_Cancel")->click();
    QCOMPARE(form_->result(), int(QDialog::Rejected));
    // Showing the form again reads the file, so the cancelled edit gives way to the saved 192.
    form_->show();
    QCOMPARE(w<QLineEdit>("E_PROFINET_IP1")->text(), QString("192"));
}

void TestParGenForm::dotKeyMovesFocus()
{
    make(16)->show();
    auto *ip1 = w<QLineEdit>("E_PROFINET_IP1");
    // Cleared and focused, so the typed digits make up the whole text.
    ip1->setText("");
    ip1->setFocus();
    QTest::keyClicks(ip1, "192");
    // The '.' is not inserted; instead it moves the focus to the next octet.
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
    // GAT4 still shows its default of 1.
    QCOMPARE(gat4->text(), QString("1"));
    QCOMPARE(form_->focusWidget(), gat4);
    // Primary DNS 4 -> secondary DNS 1.
    QTest::keyClick(w<QLineEdit>("E_EthConn_Pri_DNS_IP4"), '.');
    QCOMPARE(form_->focusWidget(), w<QLineEdit>("E_EthConn_Sec_DNS_IP1"));
    // Ethernet's chain does not apply to edition 16; the key is still swallowed.
    auto *eth = w<QLineEdit>("E_Ethernet_IP1");
    eth->setText("1");
    QTest::keyClick(eth, '.');
    // The text stays "1": the dot is dropped.
    QCOMPARE(eth->text(), QString("1"));
    // Other keys pass.
    QTest::keyClick(w<QLineEdit>("E_PROFINET_TunnelPort"), '.');
    // The tunnelling port's default 2000 takes the '.' like any other character.
    QCOMPARE(w<QLineEdit>("E_PROFINET_TunnelPort")->text(), QString("2000."));
}

void TestParGenForm::cableDhcpDisablesAddressRows()
{
    make(16)->show();
    auto *dhcp = w<QCheckBox>("CB_EthConn_En_DHCP_Cable");
    // One click ticks cable DHCP. The address, mask and gateway rows and the gateway box are
    // disabled, while the port and the station name stay enabled.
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
    // The disabled IP2 still fails with its octet message.
    QCOMPARE(rec.texts(), QStringList{"Error PROFINET!! IP Address 2 must be between 0 and 255"});
    // A second click clears DHCP and enables the rows again.
    dhcp->click();
    QVERIFY(w<QLineEdit>("E_PROFINET_IP1")->isEnabled());
}

void TestParGenForm::hubSelection()
{
    // Edition 10000 is a hub. Three selection panels come first, and which of the other panels are
    // shown depends on the device, protocol and IIoT choices.
    make(10000)->show();
    // Collects the captions of the panels shown at this moment; it is called again after each
    // selection change.
    auto captions = [this] {
        QStringList c;
        for (TParPanel *p : form_->Shown_Panels())
            c << p->CP()->caption();
        return c;
    };
    auto *dev = w<QComboBox>("CB_Select_Device");
    auto *prot = w<QComboBox>("CB_Select_Protocol");
    auto *iiot = w<QComboBox>("CB_Select_IIoT_Protocol");
    // The starting selection of a new hub configuration.
    QCOMPARE(dev->currentText(), QString("QB41X8MK"));
    QCOMPARE(prot->currentText(), QString("PROFINET Slave"));
    QCOMPARE(iiot->currentText(), QString("None"));
    QCOMPARE(captions(), QStringList({"1. Select Device", "2. Select Protocol", "3. Select IIoT Protocol",
                                      "4. Ethernet Connection", "5. PROFINET", "6. WebServer", "7. PLC"}));
    // Hub layout: no tunnelling port; the diagnosis rows move up.
    QVERIFY(!w<QLineEdit>("E_PROFINET_TunnelPort")->isVisibleTo(form_));
    // The diagnosis edit sits at y 93 here, against 149 in edition 16.
    QCOMPARE(w<QLineEdit>("E_PROFINET_Diagnostic")->y(), 93);

    // Modbus TCP Slave is chosen first, then device QB41X4EK, whose protocol list holds only
    // EtherCAT Slave. The combo is refilled and disabled, PROFINET is hidden, and the panels are
    // renumbered with PLC still last.
    prot->setCurrentText("Modbus TCP Slave");
    dev->setCurrentText("QB41X4EK");
    QCOMPARE(prot->count(), 1);
    QCOMPARE(prot->currentText(), QString("EtherCAT Slave"));
    QVERIFY(!prot->isEnabled());
    QVERIFY(!form_->Panel_Shown("CP_PROFINET"));
    QVERIFY(captions().last().endsWith(". PLC"));

    // Moving to QB41X8MB enables the protocol combo again, with PROFINET Slave selected.
    dev->setCurrentText("QB41X8MB");
    QCOMPARE(prot->currentText(), QString("PROFINET Slave"));
    QVERIFY(prot->isEnabled());
    prot->setCurrentText("EtherNet/IP Slave");
    // Choosing EtherNet/IP shows its panel.
    QVERIFY(form_->Panel_Shown("CP_EtherNetIP"));
    dev->setCurrentText("QB41X4MB"); // still the M list: the protocol stays
    QCOMPARE(prot->currentText(), QString("EtherNet/IP Slave"));

    // OK writes the selection first, then every hub group present.
    MessageRecorder rec;
    ok();
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join("; ")));
    const QStringList els = File_Elements(ParGen_File);
    // The first three elements are the three selections, in the order device, protocol, IIoT.
    QCOMPARE(els.mid(0, 3),
             QStringList({"Select_Device_Select_Device=QB41X4MB", "Select_Protocol_Select_Protocol=EtherNet/IP Slave",
                          "Select_IIoT_Protocol_Select_IIoT_Protocol=None"}));
    // PROFINET's group is written even though EtherNet/IP is the chosen protocol, while no IO-Link
    // element is written at all.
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
    // The stored choices EtherNet/IP Slave and None read back as the codes 2 and 0.
    Read_Configuration_QB41X(protocol, iiot_code);
    QCOMPARE(protocol, 2);
    QCOMPARE(iiot_code, 0);
    form_->show();
    // A second save with device QB41X8EB and OPC UA Server must read back as the codes 4 and 3.
    // The poll time is filled in first, because its empty edit fails its check.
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
    // Edition 20000 offers one device and three protocols and shows no WebServer panel.
    make(20000)->show();
    QCOMPARE(w<QComboBox>("CB_Select_Device")->count(), 1);
    QCOMPARE(w<QComboBox>("CB_Select_Protocol")->count(), 3);
    QVERIFY(!form_->Panel_Shown("CP_WebServer"));
    // A tunnelling port of 0 is visible here, yet raises no message on OK.
    w<QLineEdit>("E_PROFINET_TunnelPort")->setText("0"); // shown in 20000, not checked
    QVERIFY(w<QLineEdit>("E_PROFINET_TunnelPort")->isVisibleTo(form_));
    // EtherNet/IP hides the PROFINET panel, so its bad IP1 of 999 is not checked but is still
    // written to the file.
    w<QComboBox>("CB_Select_Protocol")->setCurrentText("EtherNet/IP Slave");
    w<QLineEdit>("E_PROFINET_IP1")->setText("999"); // hidden panel
    MessageRecorder rec;
    ok();
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join("; ")));
    QVERIFY(File_Elements(ParGen_File).contains("PROFINET_IP1=999"));
    // The single device is the selection written first.
    QCOMPARE(File_Elements(ParGen_File).first(), QString("Select_Device_Select_Device=QB41M02-A1-8AI-8DI"));
}

void TestParGenForm::hubReadsStoredSelection()
{
    // The stored selections are a device this edition's list lacks, a protocol in lower case, and
    // MQTT.
    QVERIFY(Save_File_Atomic(
            ParGen_File, "<Par_Gen><Select_Device_Select_Device>QB41X8MK</Select_Device_Select_Device>"
                         "<Select_Protocol_Select_Protocol>profinet slave</Select_Protocol_Select_Protocol>"
                         "<Select_IIoT_Protocol_Select_IIoT_Protocol>MQTT</Select_IIoT_Protocol_Select_IIoT_Protocol>"
                         "</Par_Gen>"));
    make(11000)->show();
    // The unknown device leaves the combo on no item (-1) and is written back empty. The protocol
    // matches regardless of case.
    QCOMPARE(w<QComboBox>("CB_Select_Device")->currentIndex(), -1);
    QCOMPARE(w<QComboBox>("CB_Select_Protocol")->currentText(), QString("PROFINET Slave"));
    QCOMPARE(w<QComboBox>("CB_Select_IIoT_Protocol")->currentText(), QString("MQTT"));
    // PROFINET Slave shows the PROFINET panel.
    QVERIFY(form_->Panel_Shown("CP_PROFINET"));
    w<QLineEdit>("E_NTP_Poll_Time")->setText("60"); // shown with MQTT; empty fails its check
    MessageRecorder rec;
    ok();
    const QStringList els = File_Elements(ParGen_File);
    QCOMPARE(els.mid(0, 3),
             QStringList({"Select_Device_Select_Device=", "Select_Protocol_Select_Protocol=PROFINET Slave",
                          "Select_IIoT_Protocol_Select_IIoT_Protocol=MQTT"}));
}

void TestParGenForm::unwritableFileKeepsFormOpen()
{
    make(16)->show();
    // Points the file into a folder named missing under the project path. OK must raise exactly
    // one message and leave the form open.
    ParGen_File = Path_Join(Project_Path, "missing/ParGen.xml");
    MessageRecorder rec;
    ok();
    QCOMPARE(rec.entries().size(), 1);
    QVERIFY(form_->isVisible());
}

void TestParGenForm::unsavableCharacterRefused_data()
{
    QTest::addColumn<QString>("value");
    // U+0001 and an unpaired high surrogate, U+D800, cannot appear in an XML 1.0 document.
    QTest::newRow("control character") << QString("pass\x01word");
    QTest::newRow("lone surrogate") << QString("pass") + QChar(0xD800) + QString("word");
}

void TestParGenForm::unsavableCharacterRefused()
{
    // Pasted into the password edit: refused naming the field, the file stays.
    QFETCH(QString, value);
    make(16)->show();
    // A first OK writes a valid file and closes the form, which gives bytes to compare against
    // later.
    ok();
    QVERIFY(!form_->isVisible());
    const QByteArray before = Read_Test_File(ParGen_File);
    make(16)->show();
    auto *edit = w<QLineEdit>("E_WebServer_Password");
    QVERIFY(edit);
    // setText bypasses typing, just as a paste does.
    edit->setText(value);
    MessageRecorder rec;
    ok();
    // Expected: one message that names WebServer_Password, the form still open, and the file
    // unchanged.
    QCOMPARE(rec.entries().size(), 1);
    QVERIFY2(rec.texts().first().contains("WebServer_Password"), qPrintable(rec.texts().first()));
    QVERIFY(form_->isVisible());
    QCOMPARE(Read_Test_File(ParGen_File), before);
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
    // OK still saves and closes the form, whatever the file held before.
    QVERIFY(!form_->isVisible());
    QFile kept(ParGen_File + ".unreadable");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), broken);
    QCOMPARE(rec.entries().size(), 1);
    QVERIFY2(rec.texts().first().contains("ParGen.xml.unreadable"), qPrintable(rec.texts().first()));
    // The newly written ParGen.xml loads as XML.
    QDomDocument doc;
    QVERIFY(Load_Xml_File(ParGen_File, doc));
}

// QTEST_MAIN creates the application object and runs every test slot of the class.
QTEST_MAIN(TestParGenForm)
#include "tst_pargen_form.moc"
