// EtherCAT slave, OPC UA client and OPC UA server panels.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "common/lang_texts.h"
#include "params/forms/TFParGen.h"
#include "params/forms/pargen_panel_iiot.h"
#include "params/pargen_check_iiot.h"
#include "params/pargen_names.h"

namespace {

// Builds the EtherCAT slave panel and the two OPC UA panels. Each panel lays out labelled rows,
// binds each control to a named ParGen parameter with its defaults, and passes the panel's values
// to a per-panel check. The OPC UA client and server share TOPC_UA_Panel, which builds and binds
// the IP, mask and gateway rows from one name stem. Enabling of the address octets follows the
// form's DHCP_Cable only inside RePosition, so the enabled state changes only when RePosition is
// called. digits_only limits an edit to decimal digits.
void digits_only(QLineEdit *e)
{
    // The validator is parented to the edit, so Qt deletes it together with the edit. The pattern
    // "[0-9]*" must match the whole text and also matches the empty string, so the edit can be
    // cleared but accepts no sign, space or letter.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

// ---------------------------------------------------------------------------

class TPanel_EtherCAT_Slave : public TRowPanel {
public:
    // The revision number and node address get the digit-only validator. The name edit does not,
    // so any characters pass there until Check_EtherCAT_Slave runs.
    explicit TPanel_EtherCAT_Slave(TFParGen *f) : TRowPanel(f, QStringLiteral("CP_EtherCAT_Slave"))
    {
        Label(QStringLiteral("L_EtherCAT_Slave_Revision_Number"), Left, Top(0));
        digits_only(Edit(QStringLiteral("E_EtherCAT_Slave_Revision_Number"), Value_Left, Top(0), Value_Width));
        Label(QStringLiteral("L_EtherCAT_Slave_Name"), Left, Top(1));
        Edit(QStringLiteral("E_EtherCAT_Slave_Name"), Value_Left, Top(1), Value_Width, 15);
        Label(QStringLiteral("L_EtherCAT_Slave_Node_Address"), Left, Top(2));
        digits_only(Edit(QStringLiteral("E_EtherCAT_Slave_Node_Address"), Value_Left, Top(2), Value_Width));
        Check_Box(QStringLiteral("CB_EtherCAT_Slave_Clear_Data"), Left, Top(3), Box_Width);

        // The encoding follows the widget kind: ParEnc::Edit for the three edits and ParEnc::Check
        // for the box. Each Bind passes the same default string in both trailing arguments.
        Bind(PG::EtherCAT_Slave_Revision_Number, W<QLineEdit>("E_EtherCAT_Slave_Revision_Number"), ParEnc::Edit, "0", "0");
        Bind(PG::EtherCAT_Slave_Name, W<QLineEdit>("E_EtherCAT_Slave_Name"), ParEnc::Edit, "devicename1", "devicename1");
        Bind(PG::EtherCAT_Slave_Node_Address, W<QLineEdit>("E_EtherCAT_Slave_Node_Address"), ParEnc::Edit, "1", "1");
        Bind(PG::EtherCAT_Slave_Clear_Data, W<QCheckBox>("CB_EtherCAT_Slave_Clear_Data"), ParEnc::Check, "0", "0");
    }

    void Set_Lang() override
    {
        W<QLabel>("L_EtherCAT_Slave_Revision_Number")->setText(LT(1105));
        W<QLineEdit>("E_EtherCAT_Slave_Revision_Number")->setToolTip(LT(1106));
        W<QLabel>("L_EtherCAT_Slave_Name")->setText(LT(1107));
        W<QLineEdit>("E_EtherCAT_Slave_Name")->setToolTip(LT(1108));
        W<QLabel>("L_EtherCAT_Slave_Node_Address")->setText(LT(1109));
        W<QLineEdit>("E_EtherCAT_Slave_Node_Address")->setToolTip(LT(1110));
        W<QCheckBox>("CB_EtherCAT_Slave_Clear_Data")->setText(LT(1111));
        W<QCheckBox>("CB_EtherCAT_Slave_Clear_Data")->setToolTip(LT(1112));
    }

    // The edition is ignored; the check sees only the panel's values.
    ParGen_Failure Check(int) const override { return Check_EtherCAT_Slave(Values()); }

    // The clear-data box on row 3 is the lowest control.
    void RePosition(int) override { Set_Height_From(W<QCheckBox>("CB_EtherCAT_Slave_Clear_Data")); }
};

// ---------------------------------------------------------------------------

// Address rows of both OPC UA panels: IP, mask, gateway with its box.
class TOPC_UA_Panel : public TRowPanel {
public:
    // Every widget name is built from stem, for example "CB_<stem>_En_GAT" for the gateway box.
    // The same stem is also passed as the parameter stem, so widget names and parameter names stay
    // in step. ip supplies the four default octets.
    TOPC_UA_Panel(TFParGen *f, const QString &panel, const QString &stem, const QStringList &ip)
        : TRowPanel(f, panel), stem_(stem)
    {
        Address_Rows(stem, "CB_" + stem + "_En_GAT");
        Bind_Address_Rows(stem, stem, "CB_" + stem + "_En_GAT", ip);
    }

protected:
    // first is the number of the first text used by the address rows. The client passes 1143 and
    // the server passes 1172.
    void Lang_Address(int first)
    {
        Set_Address_Lang(stem_, "CB_" + stem_ + "_En_GAT", first);
    }

    // Disables the IP, mask and gateway edits while the form reports cable DHCP and enables them
    // otherwise. The gateway box is left unchanged.
    void Enable_Octets_By_DHCP() const
    {
        Enable_Octets({"E_" + stem_ + "_IP", "E_" + stem_ + "_SM", "E_" + stem_ + "_GAT"}, !Form()->DHCP_Cable());
    }

    // Kept after construction because Lang_Address and Enable_Octets_By_DHCP run later and rebuild
    // the widget names from it.
    QString stem_;
};

class TPanel_OPC_UA_Client : public TOPC_UA_Panel {
public:
    explicit TPanel_OPC_UA_Client(TFParGen *f)
        : TOPC_UA_Panel(f, QStringLiteral("CP_OPC_UA_Client"), PG::OPC_UA_Client, {"192", "168", "0", "5"})
    {
    }

    void Set_Lang() override { Lang_Address(1143); }

    ParGen_Failure Check(int) const override { return Check_OPC_UA_Client(Values()); }

    // The literal names below resolve only when PG::OPC_UA_Client is the text "OPC_UA_Client",
    // because the rows were named from that stem. Unlike the server, this panel also disables the
    // gateway box under cable DHCP.
    void RePosition(int) override
    {
        Enable_Octets_By_DHCP();
        W<QCheckBox>("CB_OPC_UA_Client_En_GAT")->setEnabled(!Form()->DHCP_Cable());
        // The fourth gateway octet is the lowest address widget, so it sets the height.
        Set_Height_From(W<QLineEdit>("E_OPC_UA_Client_GAT4"));
    }
};

class TPanel_OPC_UA_Server : public TOPC_UA_Panel {
public:
    explicit TPanel_OPC_UA_Server(TFParGen *f)
        : TOPC_UA_Panel(f, QStringLiteral("CP_OPC_UA_Server"), PG::OPC_UA_Server, {"192", "168", "0", "10"})
    {
        // The port and reset rows continue at rows 3 and 4, below the address rows. The reset
        // check box is 232 wide and its edit starts at x 252 with width 177, matching the CANopen
        // timeout layout.
        Label(QStringLiteral("L_OPC_UA_Server_Port"), Left, Top(3));
        Edit(QStringLiteral("E_OPC_UA_Server_Port"), Value_Left, Top(3), Value_Width);
        Check_Box(QStringLiteral("L_OPC_UA_Server_Reset_Inactivity"), Left, Top(4), 232);
        Edit(QStringLiteral("E_OPC_UA_Server_Reset_Inactivity"), 252, Top(4), 177);
        Bind(PG::OPC_UA_Server_Port, W<QLineEdit>("E_OPC_UA_Server_Port"), ParEnc::Edit, "4840", "4840");
        // The reset box and its time edit are separate parameters, bound with "0" and "1440".
        Bind(PG::OPC_UA_Server_Reset_Inactivity, W<QCheckBox>("L_OPC_UA_Server_Reset_Inactivity"), ParEnc::Check, "0",
             "0");
        Bind(PG::OPC_UA_Server_Reset_Inactivity_Time, W<QLineEdit>("E_OPC_UA_Server_Reset_Inactivity"), ParEnc::Edit,
             "1440", "1440");
    }

    void Set_Lang() override
    {
        Lang_Address(1172);
        W<QLabel>("L_OPC_UA_Server_Port")->setText(LT(1188));
        W<QLineEdit>("E_OPC_UA_Server_Port")->setToolTip(LT(1189));
        W<QCheckBox>("L_OPC_UA_Server_Reset_Inactivity")->setText(LT(1190));
        W<QLineEdit>("E_OPC_UA_Server_Reset_Inactivity")->setToolTip(LT(1191));
    }

    ParGen_Failure Check(int) const override { return Check_OPC_UA_Server(Values()); }

    void RePosition(int) override
    {
        // Only the octets follow cable DHCP; the gateway box, port and reset stay enabled.
        Enable_Octets_By_DHCP();
        // The reset-inactivity edit on row 4 is the lowest control.
        Set_Height_From(W<QLineEdit>("E_OPC_UA_Server_Reset_Inactivity"));
    }
};

} // namespace

TParPanel *New_Panel_EtherCAT_Slave(TFParGen *f) { return new TPanel_EtherCAT_Slave(f); }
TParPanel *New_Panel_OPC_UA_Client(TFParGen *f) { return new TPanel_OPC_UA_Client(f); }
TParPanel *New_Panel_OPC_UA_Server(TFParGen *f) { return new TPanel_OPC_UA_Server(f); }
