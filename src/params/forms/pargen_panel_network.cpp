// Panels shared by nearly every edition: Ethernet Connection, IO-Link,
// Ethernet, WebServer and PLC.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/lang_texts.h"
#include "params/forms/TFParGen.h"
#include "params/forms/pargen_panel_iiot.h"
#include "params/pargen_checks.h"
#include "params/pargen_names.h"

namespace {

// ---------------------------------------------------------------------------

class TPanel_Ethernet_Connection : public TRowPanel {
public:
    explicit TPanel_Ethernet_Connection(TFParGen *f) : TRowPanel(f, QStringLiteral("CP_Ethernet_Connection"))
    {
        // Rows sit at tops 9, 37, 65, 93, 121 and 149, 28 pixels apart; the last argument of Edit
        // caps the device name at 31 characters.
        Label("L_EthConn_Device_Name", Label_Left, 9);
        Edit("E_EthConn_Device_Name", Control_Left, 9, Control_Width, 31);
        Check_Box("CB_EthConn_En_DHCP_Cable", Label_Left, 37, Option_Width);
        // The WiFi DHCP box is disabled here and again at every RePosition, so it stays greyed
        // whatever the layout pass does to it.
        Check_Box("CB_EthConn_En_DHCP_WiFi", Label_Left, 65, Option_Width)->setEnabled(false);
        Check_Box("CB_EthConn_Enable_DNS", Label_Left, 93, Option_Width);
        Label("L_EthConn_Primary_DNS", Label_Left, 121);
        Octet_Row("E_EthConn_Pri_DNS_IP", Control_Left, 121);
        Label("L_EthConn_Secondary_DNS", Label_Left, 149);
        Octet_Row("E_EthConn_Sec_DNS_IP", Control_Left, 149);

        // W looks widgets up by name, so every Bind comes after the code that creates the widget
        // it names.
        Bind(PG::Eth_Conn_Device_Name, W<QLineEdit>("E_EthConn_Device_Name"), ParEnc::Edit, "", "");
        Bind(PG::Eth_Conn_DHCP_Cable, W<QCheckBox>("CB_EthConn_En_DHCP_Cable"), ParEnc::Check, "0", "0");
        // Never loaded: the form unchecks it at every showing.
        Bind(PG::Eth_Conn_DHCP_WiFi, W<QCheckBox>("CB_EthConn_En_DHCP_WiFi"), ParEnc::Check, "0", "0").load = false;
        // Both trailing strings are "0", so the box defaults to unticked.
        Bind(PG::Eth_Conn_Enable_DNS, W<QCheckBox>("CB_EthConn_Enable_DNS"), ParEnc::Check, "0", "0");
        Bind_Octets(PG::Eth_Conn_Primary_DNS, "E_EthConn_Pri_DNS_IP", {"8", "8", "8", "8"});
        Bind_Octets(PG::Eth_Conn_Secondary_DNS, "E_EthConn_Sec_DNS_IP", {"8", "8", "4", "4"});
    }

    // Hint_Octets takes the first of four consecutive text ids, so the primary octets use 1095 to
    // 1098 and the secondary label follows at 1099; the secondary octets use 1100 onward.
    void Set_Lang() override
    {
        W<QLabel>("L_EthConn_Device_Name")->setText(LT(1086));
        W<QLineEdit>("E_EthConn_Device_Name")->setToolTip(LT(1087));
        W<QCheckBox>("CB_EthConn_En_DHCP_Cable")->setText(LT(1088));
        W<QCheckBox>("CB_EthConn_En_DHCP_Cable")->setToolTip(LT(1089));
        W<QCheckBox>("CB_EthConn_En_DHCP_WiFi")->setText(LT(1090));
        W<QCheckBox>("CB_EthConn_En_DHCP_WiFi")->setToolTip(LT(1091));
        W<QCheckBox>("CB_EthConn_Enable_DNS")->setText(LT(1092));
        W<QCheckBox>("CB_EthConn_Enable_DNS")->setToolTip(LT(1093));
        W<QLabel>("L_EthConn_Primary_DNS")->setText(LT(1094));
        Hint_Octets("E_EthConn_Pri_DNS_IP", 1095);
        W<QLabel>("L_EthConn_Secondary_DNS")->setText(LT(1099));
        Hint_Octets("E_EthConn_Sec_DNS_IP", 1100);
    }

    // The edition argument is ignored; validation works only on the bound values of this panel.
    ParGen_Failure Check(int) const override { return Check_Ethernet_Connection(Values()); }

    void RePosition(int) override
    {
        W<QCheckBox>("CB_EthConn_En_DHCP_WiFi")->setEnabled(false);
        // The fourth octet of the secondary DNS row is the lowest widget, so it sets the panel
        // height.
        Set_Height_From(W<QLineEdit>("E_EthConn_Sec_DNS_IP4"));
    }
};

// ---------------------------------------------------------------------------

class TPanel_IOLink : public TParPanel {
public:
    // One row with a single combo, so a plain TParPanel serves instead of the row panel.
    explicit TPanel_IOLink(TFParGen *f) : TParPanel(f, QStringLiteral("CP_IOLink"))
    {
        Label("L_IOLink_SelectDevice", Label_Left, 9);
        Combo("CB_IOLink_SelectDevice", Control_Left, 9, Control_Width);
        // The items come from the form's device list; an unknown text selects the first.
        Bind(PG::IOLink_SelectDevice, W<QComboBox>("CB_IOLink_SelectDevice"), ParEnc::ComboText, "", "");
    }

    void Set_Lang() override
    {
        W<QLabel>("L_IOLink_SelectDevice")->setText(LT(1041));
        W<QComboBox>("CB_IOLink_SelectDevice")->setToolTip(LT(1042));
    }

    // The combo is the only control, so it alone sets the height.
    void RePosition(int) override { Set_Height_From(W<QComboBox>("CB_IOLink_SelectDevice")); }
};

// ---------------------------------------------------------------------------

class TPanel_Ethernet : public TRowPanel {
public:
    explicit TPanel_Ethernet(TFParGen *f) : TRowPanel(f, QStringLiteral("CP_Ethernet"))
    {
        // Builds the address, mask and gateway rows; the DNS row (top 93) and the port rows (121
        // and 149) follow below them and are all hidden by RePosition.
        Address_Rows(QLatin1String(PG::Ethernet), QStringLiteral("CB_Ethernet_En_GAT"));
        Check_Box("CB_Ethernet_DNS", Label_Left, 93);
        const QList<QLineEdit *> dns = Octet_Row("E_Ethernet_DNS", Control_Left, 93);
        // These texts are the only source of the DNS octets, since the bindings below neither load
        // nor reset them.
        const char *initial[] = {"192", "168", "0", "5"};
        for (int i = 0; i < 4; ++i)
            dns[i]->setText(QLatin1String(initial[i]));
        // The port labels get fixed English text and no entry in Set_Lang; they are never visible.
        Label("L_Ethernet_TCP_Port", Label_Left, 121)->setText(QStringLiteral("TCP Port"));
        Edit("E_Ethernet_TCP_Port", Control_Left, 121, Control_Width);
        Label("L_Ethernet_UDP_Port", Label_Left, 149)->setText(QStringLiteral("UDP Port"));
        Edit("E_Ethernet_UDP_Port", Control_Left, 149, Control_Width);

        // The address IP defaults to 192.168.0.10.
        Bind_Address_Rows(QLatin1String(PG::Ethernet), QLatin1String(PG::Ethernet), QStringLiteral("CB_Ethernet_En_GAT"),
                          {"192", "168", "0", "10"});
        // The DNS row is never shown: it is written as it was created.
        for (int i = 1; i <= 4; ++i) {
            // PG::Ethernet_DNS plus 1 to 4 names each octet element, matching the edits
            // E_Ethernet_DNS1 to E_Ethernet_DNS4 one to one.
            Binding &b = Bind(PG::Ethernet_DNS + QString::number(i), W<QLineEdit>("E_Ethernet_DNS" + QString::number(i)),
                              ParEnc::Edit, "", "");
            b.load = false;
            b.set_new = false;
        }
        // The DNS enable box is frozen the same way: load and set_new are both off.
        Binding &en = Bind(PG::Ethernet_EN_DNS, W<QCheckBox>("CB_Ethernet_DNS"), ParEnc::Check, "0", "0");
        en.load = false;
        en.set_new = false;
        // The hidden ports are loaded by edition 0 only; others keep their content.
        Bind(PG::Ethernet_TCP_Port, W<QLineEdit>("E_Ethernet_TCP_Port"), ParEnc::Edit, "10001", "10001").load_if =
            [](int e) { return e == 0; };
        Bind(PG::Ethernet_UDP_Port, W<QLineEdit>("E_Ethernet_UDP_Port"), ParEnc::Edit, "10001", "10001").load_if =
            [](int e) { return e == 0; };
    }

    void Set_Lang() override
    {
        // 434 is the first text id of the address rows; the DNS box uses 450 and 451, and its
        // octet hints 452 to 455.
        Set_Address_Lang(QLatin1String(PG::Ethernet), QStringLiteral("CB_Ethernet_En_GAT"), 434);
        W<QCheckBox>("CB_Ethernet_DNS")->setText(LT(450));
        W<QCheckBox>("CB_Ethernet_DNS")->setToolTip(LT(451));
        Hint_Octets("E_Ethernet_DNS", 452);
    }

    ParGen_Failure Check(int) const override { return Check_Ethernet(Values()); }

    void RePosition(int) override
    {
        // The hide runs on every pass: the DNS box, its four octets and three dot labels, and both
        // port labels and edits.
        for (const char *n : {"CB_Ethernet_DNS", "E_Ethernet_DNS1", "E_Ethernet_DNS2", "E_Ethernet_DNS3",
                              "E_Ethernet_DNS4", "E_Ethernet_DNS_Dot1", "E_Ethernet_DNS_Dot2", "E_Ethernet_DNS_Dot3",
                              "L_Ethernet_TCP_Port", "E_Ethernet_TCP_Port", "L_Ethernet_UDP_Port", "E_Ethernet_UDP_Port"})
            W<QWidget>(QLatin1String(n))->hide();
        // The rows below the gateway are hidden, so the fourth gateway octet ends the panel.
        Set_Height_From(W<QLineEdit>("E_Ethernet_GAT4"));
        // When the form reports cable DHCP, the IP, mask and gateway octets and the gateway box
        // are all disabled; otherwise they are enabled.
        Enable_Address(QStringLiteral("E_Ethernet"), QStringLiteral("CB_Ethernet_En_GAT"), !Form()->DHCP_Cable());
    }
};

// ---------------------------------------------------------------------------

class TPanel_WebServer : public TParPanel {
public:
    explicit TPanel_WebServer(TFParGen *f) : TParPanel(f, QStringLiteral("CP_WebServer"))
    {
        Label("L_WebServer_Username", Label_Left, 9);
        // Username and password are each capped at 7 characters; the password edit masks its text.
        Edit("E_WebServer_Username", Control_Left, 9, Control_Width, 7);
        Label("L_WebServer_Password", Label_Left, 37);
        Edit("E_WebServer_Password", Control_Left, 37, Control_Width, 7)->setEchoMode(QLineEdit::Password);
        Bind(PG::WebServer_Username, W<QLineEdit>("E_WebServer_Username"), ParEnc::Edit, "", "");
        Bind(PG::WebServer_Password, W<QLineEdit>("E_WebServer_Password"), ParEnc::Edit, "", "");
    }

    void Set_Lang() override
    {
        W<QLabel>("L_WebServer_Username")->setText(LT(1071));
        W<QLineEdit>("E_WebServer_Username")->setToolTip(LT(1072));
        W<QLabel>("L_WebServer_Password")->setText(LT(1073));
        W<QLineEdit>("E_WebServer_Password")->setToolTip(LT(1074));
    }

    void RePosition(int) override { Set_Height_From(W<QLineEdit>("E_WebServer_Password")); }
};

// ---------------------------------------------------------------------------

class TPanel_PLC : public TParPanel {
public:
    explicit TPanel_PLC(TFParGen *f) : TParPanel(f, QStringLiteral("CP_PLC"))
    {
        Check_Box("CB_PLC_Enable", Label_Left, 9);
        TLinkLabel *link = Link("L_PLC_Diownload", Control_Left, 9, Control_Width);
        // The form is the connection context, so the link stops calling L_PLC_DiownloadClick once
        // the form is destroyed.
        connect(link, &QLabel::linkActivated, f, [f] { f->L_PLC_DiownloadClick(); });
        Label("L_PLC_Type", Label_Left, 37);
        // The items are fixed English texts; ComboText stores the chosen text, with "Local" as the
        // default.
        Combo("CB_PLC_Type", Control_Left, 37, Control_Width, {"Local", "Remote", "Local + Remote"});
        Bind(PG::PLC_ENABLE, W<QCheckBox>("CB_PLC_Enable"), ParEnc::Check, "0", "0");
        Bind(PG::PLC_TYPE, W<QComboBox>("CB_PLC_Type"), ParEnc::ComboText, "Local", "Local");
    }

    void Set_Lang() override
    {
        W<QCheckBox>("CB_PLC_Enable")->setText(LT(1131));
        W<QCheckBox>("CB_PLC_Enable")->setToolTip(LT(1132));
        W<TLinkLabel>("L_PLC_Diownload")->setLinkText(LT(1135));
        W<QLabel>("L_PLC_Type")->setText(LT(1133));
        W<QComboBox>("CB_PLC_Type")->setToolTip(LT(1134));
    }

    void RePosition(int) override { Set_Height_From(W<QComboBox>("CB_PLC_Type")); }
};

} // namespace

// The panel classes sit in an anonymous namespace, so these factories are the only way to create
// them from outside this file.
TParPanel *New_Panel_Ethernet_Connection(TFParGen *f) { return new TPanel_Ethernet_Connection(f); }
TParPanel *New_Panel_IOLink(TFParGen *f) { return new TPanel_IOLink(f); }
TParPanel *New_Panel_Ethernet(TFParGen *f) { return new TPanel_Ethernet(f); }
TParPanel *New_Panel_WebServer(TFParGen *f) { return new TPanel_WebServer(f); }
TParPanel *New_Panel_PLC(TFParGen *f) { return new TPanel_PLC(f); }
