// SNMP manager and SNMP agent panels: the converter's address on the SNMP
// side, its station name and, for the agent, contact, location, the versions
// and the SNMPv3 user.
#include "common/code_tables.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/lang_texts.h"
#include "params/forms/TFParGen.h"
#include "params/forms/pargen_panel_iiot.h"
#include "params/pargen_check_iiot.h"
#include "params/pargen_names.h"

namespace {

// The three address rows of both panels: IP, mask, gateway with its box.
class TSNMP_Panel : public TRowPanel {
public:
    // stem_ is set before the body runs, but the body uses the parameter; every widget name is
    // built from the stem, e.g. "E_" + stem + "_NameStation".
    TSNMP_Panel(TFParGen *f, const QString &panel, const QString &stem) : TRowPanel(f, panel), stem_(stem)
    {
        Address_Rows(stem, "CB_" + stem + "_GAT");
        Label("L_" + stem + "_NameStation", Left, Top(3));
        // Row 3 follows the three address rows; the station name is capped at 15 characters, and
        // letters typed into it become lower case while loaded text is kept as it is.
        Lower_Case_Typing(Edit("E_" + stem + "_NameStation", Value_Left, Top(3), Value_Width, 15));
    }

protected:
    // Derived constructors call this after creating their widgets; the stem serves as both element
    // stem and widget stem, and the station name defaults to devicename1.
    void Bind_Address(const QStringList &ip, const char *station_element)
    {
        Bind_Address_Rows(stem_, stem_, "CB_" + stem_ + "_GAT", ip);
        Bind(QLatin1String(station_element), W<QLineEdit>("E_" + stem_ + "_NameStation"), ParEnc::Edit, "devicename1",
             "devicename1");
    }

    // first is the first text id of the address rows; the station label takes first + 16, e.g. 757
    // gives 773 for the manager and 718 gives 734 for the agent.
    void Lang_Address(int first)
    {
        Set_Address_Lang(stem_, "CB_" + stem_ + "_GAT", first);
        W<QLabel>("L_" + stem_ + "_NameStation")->setText(LT(first + 16));
    }

    // Under cable DHCP the address comes from the network.
    void Enable_By_DHCP() { Enable_Address("E_" + stem_, "CB_" + stem_ + "_GAT", !Form()->DHCP_Cable()); }

    QString stem_;
};

// ---------------------------------------------------------------------------

class TPanel_SNMP_Manager : public TSNMP_Panel {
public:
    // The manager has only the address rows and the station name, with the IP defaulting to
    // 192.168.0.10.
    explicit TPanel_SNMP_Manager(TFParGen *f) : TSNMP_Panel(f, QStringLiteral("CP_SNMP_Manager"), PG::SNMP_Manager)
    {
        Bind_Address({"192", "168", "0", "10"}, PG::SNMP_Manager_Name_of_Station);
    }

    void Set_Lang() override { Lang_Address(757); }

    ParGen_Failure Check(int) const override { return Check_SNMP_Manager(Values()); }

    void RePosition(int) override
    {
        // The station name is the last row, so its edit sets the height.
        Set_Height_From(W<QLineEdit>("E_SNMP_Manager_NameStation"));
        Enable_By_DHCP();
    }
};

// ---------------------------------------------------------------------------

class TPanel_SNMP_Agent : public TSNMP_Panel {
public:
    explicit TPanel_SNMP_Agent(TFParGen *f) : TSNMP_Panel(f, QStringLiteral("CP_SNMP_Agent"), PG::SNMP_Agent)
    {
        Label(QStringLiteral("L_SNMP_Agent_Contact"), Left, Top(4));
        Edit(QStringLiteral("E_SNMP_Agent_Contact"), Value_Left, Top(4), Value_Width, 16);
        Label(QStringLiteral("L_SNMP_Agent_Location"), Left, Top(5));
        Edit(QStringLiteral("E_SNMP_Agent_Location"), Value_Left, Top(5), Value_Width, 16);
        Label(QStringLiteral("L_SNMP_Agent_Version"), Left, Top(6));
        // The three version boxes sit 79 pixels apart from Value_Left, each 60 wide and labelled
        // 1, 2 and 3.
        for (int i = 0; i < 3; ++i)
            Check_Box("CB_SNMP_Agent_Version" + QString::number(i + 1), Value_Left + 79 * i, Top(6), 60)
                ->setText(QString::number(i + 1));
        // Each SNMPv3 row goes into v3_ in creation order: user, security level, authority,
        // authority mode, privacy, privacy mode. RePosition counts shown rows from the front of
        // this list, so the order must stay.
        auto row = [this](const char *label, QWidget *control, int r) {
            v3_ << Make_Row({Label(QLatin1String(label), Left, Top(r)), control}, control, r);
        };
        row("L_SNMP_Agent_User", Edit(QStringLiteral("E_SNMP_Agent_User"), Value_Left, Top(7), Value_Width, 19), 7);
        row("L_SNMP_Agent_SecurityLevel",
            Combo(QStringLiteral("CB_SNMP_Agent_SecurityLevel"), Value_Left, Top(8), Value_Width,
                  {"NoAuthority NoPrivacy", "Authority NoPrivacy", "Authority Privacy"}),
            8);
        // The authority and privacy edits are masked and capped at 15 characters.
        QLineEdit *authority = Edit(QStringLiteral("E_SNMP_Agent_Authority"), Value_Left, Top(9), Value_Width, 15);
        authority->setEchoMode(QLineEdit::Password);
        row("L_SNMP_Agent_Authority", authority, 9);
        row("L_SNMP_Agent_AuthorityMode",
            Combo(QStringLiteral("CB_SNMP_Agent_AuthorityMode"), Value_Left, Top(10), Value_Width, {"MD5", "SHA"}), 10);
        QLineEdit *privacy = Edit(QStringLiteral("E_SNMP_Agent_Privacy"), Value_Left, Top(11), Value_Width, 15);
        privacy->setEchoMode(QLineEdit::Password);
        row("L_SNMP_Agent_Privacy", privacy, 11);
        row("L_SNMP_Agent_PrivacyMode",
            Combo(QStringLiteral("CB_SNMP_Agent_PrivacyMode"), Value_Left, Top(12), Value_Width, {"DES", "AES"}), 12);

        Bind_Address({"192", "168", "0", "5"}, PG::SNMP_Agent_Name_of_Station);
        // The SNMPv3 lists are read by their own rule (Load).
        auto list = [this](const char *element, const char *name, const char *first) {
            // With load off, these combos are set by index in Load rather than by matching their
            // text.
            Bind(QLatin1String(element), W<QComboBox>(QLatin1String(name)), ParEnc::ComboText, QLatin1String(first),
                 QLatin1String(first))
                .load = false;
        };
        Bind_Edit(PG::SNMP_Agent_Contact, "E_SNMP_Agent_Contact");
        Bind_Edit(PG::SNMP_Agent_Location, "E_SNMP_Agent_Location");
        Bind_Box(PG::SNMP_Agent_VERSION1, "CB_SNMP_Agent_Version1");
        Bind_Box(PG::SNMP_Agent_VERSION2, "CB_SNMP_Agent_Version2");
        Bind_Box(PG::SNMP_Agent_VERSION3, "CB_SNMP_Agent_Version3");
        Bind_Edit(PG::SNMP_Agent_VER3_USER, "E_SNMP_Agent_User");
        list(PG::SNMP_Agent_VER3_SECURITY_LEVEL, "CB_SNMP_Agent_SecurityLevel", "NoAuthority NoPrivacy");
        Bind_Edit(PG::SNMP_Agent_VER3_AUTHORITY, "E_SNMP_Agent_Authority");
        list(PG::SNMP_Agent_VER3_AUTHORITY_MODE, "CB_SNMP_Agent_AuthorityMode", "MD5");
        Bind_Edit(PG::SNMP_Agent_VER3_PRIVACY, "E_SNMP_Agent_Privacy");
        list(PG::SNMP_Agent_VER3_PRIVACY_MODE, "CB_SNMP_Agent_PrivacyMode", "DES");
    }

    void Set_Lang() override
    {
        Lang_Address(718);
        W<QLineEdit>("E_SNMP_Agent_NameStation")->setToolTip(LT(735));
        // Each entry pairs a label and its control with a text id and, one higher, a tooltip id.
        static const Row_Text texts[] = {
            {"L_SNMP_Agent_Contact", "E_SNMP_Agent_Contact", 736, 737},
            {"L_SNMP_Agent_Location", "E_SNMP_Agent_Location", 738, 739},
            {"L_SNMP_Agent_User", "E_SNMP_Agent_User", 744, 745},
            {"L_SNMP_Agent_SecurityLevel", "CB_SNMP_Agent_SecurityLevel", 746, 747},
            {"L_SNMP_Agent_Authority", "E_SNMP_Agent_Authority", 748, 749},
            {"L_SNMP_Agent_AuthorityMode", "CB_SNMP_Agent_AuthorityMode", 750, 751},
            {"L_SNMP_Agent_Privacy", "E_SNMP_Agent_Privacy", 752, 753},
            {"L_SNMP_Agent_PrivacyMode", "CB_SNMP_Agent_PrivacyMode", 754, 755},
        };
        Set_Texts(texts);
        W<QLabel>("L_SNMP_Agent_Version")->setText(LT(740));
        // The version boxes get tooltips 741, 742 and 743; their texts stay the digits set in the
        // constructor.
        for (int i = 0; i < 3; ++i)
            W<QCheckBox>("CB_SNMP_Agent_Version" + QString::number(i + 1))->setToolTip(LT(741 + i));
    }

    // The base load runs first, then the three SNMPv3 combos are set from the file text, with an
    // empty fallback when the element is missing.
    void Load(const ParGen_Reader &r, int edition) override
    {
        TSNMP_Panel::Load(r, edition);
        const QString none;
        W<QComboBox>("CB_SNMP_Agent_SecurityLevel")
            ->setCurrentIndex(SNMP_Get_Security_Level(r.Text(PG::SNMP_Agent_VER3_SECURITY_LEVEL, none)));
        W<QComboBox>("CB_SNMP_Agent_AuthorityMode")
            ->setCurrentIndex(SNMP_Is_Auth_SHA(r.Text(PG::SNMP_Agent_VER3_AUTHORITY_MODE, none)) ? 1 : 0);
        W<QComboBox>("CB_SNMP_Agent_PrivacyMode")
            ->setCurrentIndex(SNMP_Is_Priv_AES(r.Text(PG::SNMP_Agent_VER3_PRIVACY_MODE, none)) ? 1 : 0);
    }

    ParGen_Failure Check(int) const override { return Check_SNMP_Agent(Values()); }

    void RePosition(int) override
    {
        // With version 3 unticked, no SNMPv3 row is shown. Level 0 shows user and level, level 1
        // adds authority and its mode, and any other index, including -1, shows all six.
        int shown = 0; // SNMPv3 rows shown
        if (W<QCheckBox>("CB_SNMP_Agent_Version3")->isChecked()) {
            const int level = W<QComboBox>("CB_SNMP_Agent_SecurityLevel")->currentIndex();
            shown = level == 0 ? 2 : level == 1 ? 4 : 6;
        }
        for (int i = 0; i < v3_.size(); ++i)
            Place(v3_[i], i < shown ? 7 + i : -1);
        // The height comes from the last shown row's main widget, e.g. the authority mode combo
        // for level 1, or from the version 3 box when none is shown.
        Set_Height_From(shown ? v3_[shown - 1].main : W<QWidget>("CB_SNMP_Agent_Version3"));
        Enable_By_DHCP();
    }

private:
    // The six SNMPv3 rows in the fixed order RePosition relies on.
    QList<Row> v3_;
};

} // namespace

TParPanel *New_Panel_SNMP_Manager(TFParGen *f) { return new TPanel_SNMP_Manager(f); }
TParPanel *New_Panel_SNMP_Agent(TFParGen *f) { return new TPanel_SNMP_Agent(f); }
