// BACnet panels: master (edition 4) and slave (edition 5). A Type list
// switches between the BACnet/IP rows and the BACnet MS/TP rows; both row
// sets are always written.
#include "params/forms/pargen_panel_iiot.h"
#include "params/pargen_check_fieldbus.h"
#include "params/pargen_names.h"

namespace {

// Is_IP relies on index 0 being BACnet/IP. The type is bound by index, so the file stores "0" or
// "1".
const QStringList Type_Items = {"BACnet/IP", "BACnet MS/TP"};
// Baud rates are bound by index, so the file stores the position and not the rate. For example,
// "3" stands for 57600.
const QStringList Baud_Items = {"9600", "19200", "38400", "57600", "76800", "115200"};
const QStringList Parity_Items = {"NONE", "ODD", "EVEN"};

// Octets and Gateway both make four octet edits. Gateway puts a check box in the label's place,
// Edit15 limits the edit to 15 characters, and Name does the same with lower-case typing.
enum class Kind { Octets, Gateway, Edit, Name, Edit15, Combo };

// One row of a panel: its label (or gateway box), its control (or the stem
// of its octet edits), its label and hint ids (first octet hint for octets).
struct Link_Row {
    const char *label;
    const char *control;
    Kind kind;
    int label_id;
    int hint_id;
    // The items are used only by Combo rows.
    QStringList items = {};
};

class TPanel_BACnet : public TRowPanel {
public:
    // Row 1 holds the type list. Both row sets are created on the same rows from 2 down, so they
    // overlap until RePosition shows one set and hides the other.
    TPanel_BACnet(TFParGen *f, const QString &panel, const QString &type, int type_label, const QList<Link_Row> &ip,
                  const QList<Link_Row> &mstp)
        : TRowPanel(f, panel), type_(type), type_label_id_(type_label), ip_(ip), mstp_(mstp)
    {
        // The label name is the combo's name without its first three characters. For example,
        // "CB_BACnet_Master_Type" gives "L_BACnet_Master_Type".
        Row_Label(QStringLiteral("L_") + type.mid(3), 1);
        Row_Combo(type, 1, Type_Items);
        for (int i = 0; i < ip_.size(); ++i)
            Create(ip_.at(i), i + 2);
        for (int i = 0; i < mstp_.size(); ++i)
            Create(mstp_.at(i), i + 2);
    }

    void Set_Lang() override
    {
        Text(QStringLiteral("L_") + type_.mid(3), type_label_id_);
        // The type's hint id is the one after its label id. For example, 818 gives 819.
        Hint(type_, type_label_id_ + 1);
        for (const QList<Link_Row> *rows : {&ip_, &mstp_})
            for (const Link_Row &r : *rows) {
                Text(QLatin1String(r.label), r.label_id);
                if (r.kind == Kind::Octets || r.kind == Kind::Gateway)
                    Hint_Octets(QLatin1String(r.control), r.hint_id);
                else
                    Hint(QLatin1String(r.control), r.hint_id);
                // A gateway box gets its own hint, the id after its label id. For example, 830
                // gives 831, while its octets take hint_id 832.
                if (r.kind == Kind::Gateway)
                    Hint(QLatin1String(r.label), r.label_id + 1);
            }
    }

protected:
    // If nothing is selected the index is -1, which counts as MS/TP.
    bool Is_IP() const { return W<QComboBox>(type_)->currentIndex() == 0; }

    // Shows one link's rows from row 2 down and hides the other's; returns
    // the control that ends them.
    QWidget *Show_Link(const QString &address_stem, const QString &gateway_box)
    {
        const bool ip = Is_IP();
        // The rows of the other link are only hidden, not moved, so they keep their last
        // positions.
        for (const Link_Row &r : (ip ? mstp_ : ip_))
            Show_Row(r, false, 0);
        const QList<Link_Row> &shown = ip ? ip_ : mstp_;
        for (int i = 0; i < shown.size(); ++i)
            Show_Row(shown.at(i), true, i + 2);
        // The address rows are enabled only for IP and only while the cable DHCP box is unticked.
        if (ip)
            Enable_Address(address_stem, gateway_box, !Form()->DHCP_Cable());
        // The lookup uses the control name as it is, so the last row of each list must be a single
        // control and not an octet stem. In the lists below it is the polling timeout edit, the
        // device instance edit, or the network edit.
        return W<QWidget>(QLatin1String(shown.last().control));
    }

private:
    void Create(const Link_Row &r, int row)
    {
        const QString control = QLatin1String(r.control);
        if (r.kind == Kind::Gateway)
            Row_Option(QLatin1String(r.label), row, Label_Width);
        else
            Row_Label(QLatin1String(r.label), row);
        switch (r.kind) {
        case Kind::Octets:
        case Kind::Gateway:
            Row_Octets(control, row);
            break;
        case Kind::Edit:
            Row_Edit(control, row);
            break;
        case Kind::Edit15:
            Row_Edit(control, row, 15);
            break;
        case Kind::Name:
            Lower_Case_Typing(Row_Edit(control, row, 15));
            break;
        case Kind::Combo:
            Row_Combo(control, row, r.items);
            break;
        }
    }

    void Show_Row(const Link_Row &r, bool on, int row)
    {
        QWidget *label = W<QWidget>(QLatin1String(r.label));
        label->setVisible(on);
        const QString control = QLatin1String(r.control);
        const bool octets = r.kind == Kind::Octets || r.kind == Kind::Gateway;
        if (octets)
            Show_Octets(control, on);
        else
            W<QWidget>(control)->setVisible(on);
        // A hidden row is not placed again.
        if (!on)
            return;
        Place_Label(label, row);
        if (octets)
            Place_Octets(control, row);
        else
            Place_Control(W<QWidget>(control), row);
    }

    QString type_;
    int type_label_id_;
    QList<Link_Row> ip_;
    QList<Link_Row> mstp_;
};

// ---------------------------------------------------------------------------

class TPanel_BACnet_Master : public TPanel_BACnet {
public:
    explicit TPanel_BACnet_Master(TFParGen *f)
        : TPanel_BACnet(
              f, QStringLiteral("CP_BACnet_Master"), QStringLiteral("CB_BACnet_Master_Type"), 818,
              {
                  {"L_BACnet_IP_Master_IP", "E_BACnet_IP_Master_IP", Kind::Octets, 820, 821},
                  {"L_BACnet_IP_Master_SM", "E_BACnet_IP_Master_SM", Kind::Octets, 825, 826},
                  {"CB_BACnet_IP_Master_GAT", "E_BACnet_IP_Master_GAT", Kind::Gateway, 830, 832},
                  {"L_BACnet_IP_Master_Port", "E_BACnet_IP_Master_Port", Kind::Edit, 836, 837},
                  {"L_BACnet_IP_Master_Device_Name", "E_BACnet_IP_Master_Device_Name", Kind::Name, 838, 839},
                  {"L_BACnet_IP_Master_Device_Identifier", "E_BACnet_IP_Master_Device_Identifier", Kind::Edit, 840, 841},
                  {"L_BACnet_IP_Master_TimeOut_Polling", "E_BACnet_IP_Master_TimeOut_Polling", Kind::Edit, 842, 843},
              },
              {
                  {"L_BACnet_MSTP_Master_Baudrate", "CB_BACnet_MSTP_Master_Baudrate", Kind::Combo, 844, 845, Baud_Items},
                  {"L_BACnet_MSTP_Master_Parity", "CB_BACnet_MSTP_Master_Parity", Kind::Combo, 846, 847, Parity_Items},
                  {"L_BACnet_MSTP_Master_Device_Name", "E_BACnet_MSTP_Master_Device_Name", Kind::Name, 848, 849},
                  {"L_BACnet_MSTP_Master_MAC_Address", "E_BACnet_MSTP_Master_MAC_Address", Kind::Edit, 850, 851},
                  {"L_BACnet_MSTP_Master_Max_Master", "E_BACnet_MSTP_Master_Max_Master", Kind::Edit15, 852, 853},
                  {"L_BACnet_MSTP_Master_Max_Info_Frame", "E_BACnet_MSTP_Master_Max_Info_Frame", Kind::Edit, 854, 855},
                  {"L_BACnet_MSTP_Master_Device_Instance", "E_BACnet_MSTP_Master_Device_Instance", Kind::Edit15, 856, 857},
              })
    {
        // The new-file type "0" is BACnet/IP.
        Bind(PG::BACnet_Master_Type, W<QComboBox>("CB_BACnet_Master_Type"), ParEnc::ComboIndex, "0", "0");
        Bind_Octets(PG::BACnet_Master_IP, "E_BACnet_IP_Master_IP", {"192", "168", "0", "10"});
        Bind_Octets(PG::BACnet_Master_SM, "E_BACnet_IP_Master_SM", {"255", "255", "255", "0"});
        // Binding order is writing order: the master writes the gateway flag before the gateway
        // octets.
        Bind(PG::BACnet_Master_EN_GAT, W<QCheckBox>("CB_BACnet_IP_Master_GAT"), ParEnc::Check, "0", "0");
        Bind_Octets(PG::BACnet_Master_GAT, "E_BACnet_IP_Master_GAT", {"192", "168", "0", "1"});
        // 47808 is the standard BACnet/IP UDP port.
        Bind_Edit(PG::BACnet_Master_Port, "E_BACnet_IP_Master_Port", "47808");
        Bind_Edit(PG::BACnet_Master_IP_Device_Name, "E_BACnet_IP_Master_Device_Name", "devicename1");
        Bind_Edit(PG::BACnet_Master_Dev_Instance, "E_BACnet_IP_Master_Device_Identifier", "0");
        Bind_Edit(PG::BACnet_Master_TimeOut_Polling, "E_BACnet_IP_Master_TimeOut_Polling", "2000");
        // The index "0" selects 9600 for the master's serial rate.
        Bind(PG::BACnet_Master_Ser_Baud, W<QComboBox>("CB_BACnet_MSTP_Master_Baudrate"), ParEnc::ComboIndex, "0", "0");
        Bind(PG::BACnet_Master_Ser_Par, W<QComboBox>("CB_BACnet_MSTP_Master_Parity"), ParEnc::ComboIndex, "0", "0");
        Bind_Edit(PG::BACnet_Master_Ser_Device_Name, "E_BACnet_MSTP_Master_Device_Name", "devicename1");
        Bind_Edit(PG::BACnet_Master_Ser_MAC_Address, "E_BACnet_MSTP_Master_MAC_Address", "0");
        Bind_Edit(PG::BACnet_Master_Ser_Max_Master, "E_BACnet_MSTP_Master_Max_Master", "1");
        Bind_Edit(PG::BACnet_Master_Ser_Max_Info_Frames, "E_BACnet_MSTP_Master_Max_Info_Frame", "1");
        Bind_Edit(PG::BACnet_Master_Ser_Dev_Instance, "E_BACnet_MSTP_Master_Device_Instance", "0");
    }

    // Values() covers both row sets, so the check sees the IP and the MS/TP elements whichever
    // type is chosen.
    ParGen_Failure Check(int) const override { return Check_BACnet_Master(Values()); }

    void RePosition(int) override
    {
        // The panel ends at the last row of the link now shown, so switching the type changes the
        // panel's height.
        Set_Height_From(Show_Link(QStringLiteral("E_BACnet_IP_Master"), QStringLiteral("CB_BACnet_IP_Master_GAT")));
    }
};

// ---------------------------------------------------------------------------

class TPanel_BACnet_Slave : public TPanel_BACnet {
public:
    explicit TPanel_BACnet_Slave(TFParGen *f)
        : TPanel_BACnet(
              f, QStringLiteral("CP_BACnet_Slave"), QStringLiteral("CB_BACnet_Slave_Type"), 775,
              {
                  {"L_BACnet_IP_Slave_IP", "E_BACnet_IP_Slave_IP", Kind::Octets, 777, 778},
                  {"L_BACnet_IP_Slave_SM", "E_BACnet_IP_Slave_SM", Kind::Octets, 782, 783},
                  {"CB_BACnet_IP_Slave_GAT", "E_BACnet_IP_Slave_GAT", Kind::Gateway, 787, 789},
                  {"L_BACnet_IP_Slave_Port", "E_BACnet_IP_Slave_Port", Kind::Edit, 793, 794},
                  {"L_BACnet_IP_Slave_Device_Name", "E_BACnet_IP_Slave_Device_Name", Kind::Name, 795, 796},
                  {"L_BACnet_IP_Slave_Device_Identifier", "E_BACnet_IP_Slave_Device_Identifier", Kind::Edit, 797, 798},
              },
              {
                  {"L_BACnet_MSTP_Slave_Baudrate", "CB_BACnet_MSTP_Slave_Baudrate", Kind::Combo, 799, 800, Baud_Items},
                  {"L_BACnet_MSTP_Slave_Parity", "CB_BACnet_MSTP_Slave_Parity", Kind::Combo, 801, 802, Parity_Items},
                  {"L_BACnet_MSTP_Slave_Device_Name", "E_BACnet_MSTP_Slave_Device_Name", Kind::Name, 803, 804},
                  {"L_BACnet_MSTP_Slave_MAC_Address", "E_BACnet_MSTP_Slave_MAC_Address", Kind::Edit, 805, 806},
                  {"L_BACnet_MSTP_Slave_Max_Master", "E_BACnet_MSTP_Slave_Max_Master", Kind::Edit15, 807, 808},
                  {"L_BACnet_MSTP_Slave_Max_Info_Frame", "E_BACnet_MSTP_Slave_Max_Info_Frame", Kind::Edit, 809, 810},
                  {"L_BACnet_MSTP_Slave_Device_Instance", "E_BACnet_MSTP_Slave_Device_Instance", Kind::Edit15, 811, 812},
                  {"L_BACnet_MSTP_Slave_Network", "E_BACnet_MSTP_Slave_Network", Kind::Edit, 813, 814},
              })
    {
        // The options are created on rows 8 to 10. RePosition moves them below whichever link is
        // shown.
        Row_Option("CB_BACnet_Slave_Desc_32_Chars", 8);
        Row_Option("CB_BACnet_Slave_Enable_BBMD", 9);
        Row_Option("CB_BACnet_Slave_Enable_Accept_FDR", 10);

        Bind(PG::BACnet_Type, W<QComboBox>("CB_BACnet_Slave_Type"), ParEnc::ComboIndex, "0", "0");
        Bind_Octets(PG::BACnet_IP, "E_BACnet_IP_Slave_IP", {"192", "168", "0", "5"});
        Bind_Octets(PG::BACnet_SM, "E_BACnet_IP_Slave_SM", {"255", "255", "255", "0"});
        // The slave writes the gateway octets before the gateway flag, the reverse of the master's
        // order.
        Bind_Octets(PG::BACnet_GAT, "E_BACnet_IP_Slave_GAT", {"192", "168", "0", "1"});
        Bind_Box(PG::BACnet_EN_GAT, "CB_BACnet_IP_Slave_GAT");
        Bind_Edit(PG::BACnet_PORT, "E_BACnet_IP_Slave_Port", "47808");
        Bind_Edit(PG::BACnet_NAME_STA, "E_BACnet_IP_Slave_Device_Name", "devicename1");
        Bind_Edit(PG::BACnet_DEV_IDE, "E_BACnet_IP_Slave_Device_Identifier", "1");
        // The index "3" selects 57600.
        Bind(PG::BACnet_Ser_Baudrate, W<QComboBox>("CB_BACnet_MSTP_Slave_Baudrate"), ParEnc::ComboIndex, "3", "3");
        Bind(PG::BACnet_Ser_Parity, W<QComboBox>("CB_BACnet_MSTP_Slave_Parity"), ParEnc::ComboIndex, "0", "0");
        Bind_Edit(PG::BACnet_Ser_ID, "E_BACnet_MSTP_Slave_MAC_Address", "0");
        Bind_Edit(PG::BACnet_Ser_NAME_STA, "E_BACnet_MSTP_Slave_Device_Name", "devicename1");
        Bind_Edit(PG::BACnet_Ser_Max_Master, "E_BACnet_MSTP_Slave_Max_Master", "1");
        Bind_Edit(PG::BACnet_Ser_Max_Info_Frames, "E_BACnet_MSTP_Slave_Max_Info_Frame", "1");
        Bind_Edit(PG::BACnet_Ser_DEV_IDE, "E_BACnet_MSTP_Slave_Device_Instance", "1");
        Bind_Edit(PG::BACnet_Ser_Network, "E_BACnet_MSTP_Slave_Network", "1");
        Bind_Box(PG::BACnet_Desc_Chars_Limit, "CB_BACnet_Slave_Desc_32_Chars");
        Bind_Box(PG::BACnet_EN_BBMD, "CB_BACnet_Slave_Enable_BBMD");
        Bind_Box(PG::BACnet_EN_FDR, "CB_BACnet_Slave_Enable_Accept_FDR");
    }

    void Set_Lang() override
    {
        TPanel_BACnet::Set_Lang();
        Text("CB_BACnet_Slave_Desc_32_Chars", 815);
        Hint("CB_BACnet_Slave_Desc_32_Chars", 816);
        Text("CB_BACnet_Slave_Enable_BBMD", 1126);
        Hint("CB_BACnet_Slave_Enable_BBMD", 1127);
        Text("CB_BACnet_Slave_Enable_Accept_FDR", 1128);
        Hint("CB_BACnet_Slave_Enable_Accept_FDR", 1129);
    }

    ParGen_Failure Check(int) const override { return Check_BACnet_Slave(Values()); }

    void RePosition(int) override
    {
        QWidget *last = Show_Link(QStringLiteral("E_BACnet_IP_Slave"), QStringLiteral("CB_BACnet_IP_Slave_GAT"));
        auto *desc = W<QCheckBox>("CB_BACnet_Slave_Desc_32_Chars");
        auto *bbmd = W<QCheckBox>("CB_BACnet_Slave_Enable_BBMD");
        auto *fdr = W<QCheckBox>("CB_BACnet_Slave_Enable_Accept_FDR");
        const bool ip = Is_IP();
        // The options follow the last row of the link shown.
        const int last_label_top = last->y() + 3;
        desc->move(desc->x(), last_label_top + Row_Step);
        bbmd->move(bbmd->x(), last_label_top + 2 * Row_Step);
        fdr->move(fdr->x(), last_label_top + 3 * Row_Step);
        desc->show();
        // BBMD and FDR are shown only for BACnet/IP. They are written by Save for either type.
        bbmd->setVisible(ip);
        fdr->setVisible(ip);
        // The panel ends at FDR for IP, and at the 32-character description box otherwise.
        Set_Height_From(ip ? static_cast<QWidget *>(fdr) : desc);
    }
};

} // namespace

// The panel classes live in the anonymous namespace, so these factory functions are their only way
// out of this file.
TParPanel *New_Panel_BACnet_Master(TFParGen *f) { return new TPanel_BACnet_Master(f); }
TParPanel *New_Panel_BACnet_Slave(TFParGen *f) { return new TPanel_BACnet_Slave(f); }
