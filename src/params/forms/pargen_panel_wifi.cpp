// Wi-Fi panel: access point or client of a wireless network.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "common/lang_texts.h"
#include "params/forms/TFParGen.h"
#include "params/forms/pargen_panel_iiot.h"
#include "params/pargen_check_iiot.h"
#include "params/pargen_names.h"

namespace {

class TPanel_WiFi : public TRowPanel {
public:
    explicit TPanel_WiFi(TFParGen *f) : TRowPanel(f, QStringLiteral("CP_WiFi"))
    {
        // r is the running row index: each row is built at r and then r is incremented, so
        // creation gives the starting layout rows 0 to 17.
        int r = 0;
        // The control is the row's main widget, the one RePosition reads for the panel height.
        auto label_row = [this](const char *label, QWidget *control, int row) {
            return Make_Row({Label(QLatin1String(label), Left, Top(row)), control}, control, row);
        };
        // The head is a label or a check box; the last octet part is the row's main widget.
        auto address_row = [this](QWidget *head, const QString &stem, int row) {
            QList<QWidget *> parts = Address_Row(stem, Top(row));
            return Make_Row(QList<QWidget *>{head} + parts, parts.last(), row);
        };
        auto box = [this](const char *name, int row, int width) {
            return Check_Box(QLatin1String(name), Left, Top(row), width);
        };
        auto edit = [this](const char *name, int row) {
            return Edit(QLatin1String(name), Value_Left, Top(row), Value_Width);
        };
        auto list = [this](const char *name, int row, const QStringList &items = {}) {
            return Combo(QLatin1String(name), Value_Left, Top(row), Value_Width, items);
        };
        type_ = label_row("L_WiFi_Type", list("CB_WiFi_Type", r), r);
        ++r;
        auto_ = Box_Row("CB_WiFi_IP_Auto", r);
        ++r;
        ip_ = address_row(Label(QStringLiteral("L_WiFi_IP"), Left, Top(r)), "E_WiFi_IP", r);
        ++r;
        mask_ = address_row(Label(QStringLiteral("L_WiFi_SM"), Left, Top(r)), "E_WiFi_SM", r);
        ++r;
        // Gateway and DNS put a check box, Gate_Width wide, where the label would be.
        gateway_ = address_row(box("CB_WiFi_En_Gat", r, Gate_Width), "E_WiFi_GAT", r);
        ++r;
        dns_ = address_row(box("CB_WiFi_En_DNS", r, Gate_Width), "E_WiFi_DNS", r);
        ++r;
        port_ = label_row("L_WiFi_Port", edit("E_WiFi_Port", r), r);
        ++r;
        wps_ = Box_Row("CB_WiFi_En_WPS", r);
        ++r;
        ssid_ = label_row("L_WiFi_SSID", edit("E_WiFi_SSID", r), r);
        ++r;
        password_ = label_row("L_WiFi_Password", edit("E_WiFi_Password", r), r);
        W<QLineEdit>("E_WiFi_Password")->setEchoMode(QLineEdit::Password);
        ++r;
        security_ = label_row("L_WiFi_Secure_Type", list("CB_WiFi_Secure_Type", r), r);
        ++r;
        dhcp_ = Box_Row("CB_WiFi_En_DHCP", r);
        ++r;
        dhcp_first_ = address_row(Label(QStringLiteral("L_WiFi_DHCP_First_IP"), Left, Top(r)), "E_WiFi_DHCP_First_IP", r);
        ++r;
        dhcp_mask_ = address_row(Label(QStringLiteral("L_WiFi_DHCP_SM"), Left, Top(r)), "E_WiFi_DHCP_SM", r);
        ++r;
        lease_ = label_row("L_WiFi_Lease_Time", edit("E_WiFi_Lease_Time", r), r);
        ++r;
        name_ = label_row("L_WiFi_Name", edit("E_WiFi_Name", r), r);
        ++r;
        // Max clients is bound by index, so its default "0" selects "1".
        max_clients_ = label_row("L_WiFi_Max_Client",
                                 list("CB_WiFi_Max_Client", r, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}), r);
        ++r;
        channel_ = label_row("L_WiFi_Channel", list("CB_WiFi_Channel", r), r);

        // Boxes of this group read any integer text equal to 1 as ticked.
        Bind_Index(PG::WiFi_Type, "CB_WiFi_Type", "0");
        Bind_Numeric_Box(PG::WiFi_IP_Auto, "CB_WiFi_IP_Auto");
        Bind_Octets(PG::WiFi_IP, "E_WiFi_IP", {"192", "168", "0", "11"});
        Bind_Octets(PG::WiFi_SM, "E_WiFi_SM", {"255", "255", "255", "0"});
        Bind_Numeric_Box(PG::WiFi_EN_Gateway, "CB_WiFi_En_Gat");
        Bind_Octets(PG::WiFi_GAT, "E_WiFi_GAT", {"192", "168", "0", "1"});
        Bind_Numeric_Box(PG::WiFi_EN_DNS, "CB_WiFi_En_DNS");
        Bind_Octets(PG::WiFi_DNS, "E_WiFi_DNS", {"8", "8", "8", "8"});
        Bind_Edit(PG::WiFi_Port, "E_WiFi_Port", "502");
        Bind_Numeric_Box(PG::WiFi_EN_WPS, "CB_WiFi_En_WPS");
        Bind_Edit(PG::WiFi_SSID, "E_WiFi_SSID", "");
        Bind_Edit(PG::WiFi_PWD, "E_WiFi_Password", "");
        Bind_Index(PG::WiFi_Secure_Type, "CB_WiFi_Secure_Type", "0");
        Bind_Numeric_Box(PG::WiFi_EN_DHCP, "CB_WiFi_En_DHCP");
        Bind_Octets(PG::WiFi_DHCP_First_IP, "E_WiFi_DHCP_First_IP", {"192", "168", "0", "200"});
        Bind_Octets(PG::WiFi_DHCP_SM, "E_WiFi_DHCP_SM", {"255", "255", "255", "0"});
        Bind_Edit(PG::WiFi_Lease_Time, "E_WiFi_Lease_Time", "86400");
        Bind_Edit(PG::WiFi_Name, "E_WiFi_Name", "");
        Bind_Index(PG::WiFi_Max_Client, "CB_WiFi_Max_Client", "0");
        // The channel combo is filled in Set_Lang with 12 entries (texts 520 to 531); index "1"
        // selects the second.
        Bind_Index(PG::WiFi_Channel, "CB_WiFi_Channel", "1");
    }

    void Set_Lang() override
    {
        // Items are translated texts, so they are rebuilt on every language change. Signals are
        // blocked while clearing and adding, and the index is forced to -1. The final
        // setCurrentIndex is then a real change and emits one currentIndexChanged. On the first
        // call the index is -1, so 0 is chosen.
        auto refill = [this](const char *name, QStringList items) {
            auto *c = W<QComboBox>(QLatin1String(name));
            const int keep = c->currentIndex();
            {
                const QSignalBlocker block(c);
                c->clear();
                c->addItems(items);
                c->setCurrentIndex(-1);
            }
            // The choice survives a change of language.
            c->setCurrentIndex(keep >= 0 && keep < c->count() ? keep : 0);
        };
        QStringList channels = {LT(520)};
        for (int id = 521; id <= 531; ++id)
            channels << LT(id);
        refill("CB_WiFi_Type", {LT(459), LT(460), LT(461)});
        refill("CB_WiFi_Secure_Type", {LT(496), LT(497), LT(498), LT(499)});
        refill("CB_WiFi_Channel", channels);

        // A null label marks a row whose check box stands in the label's place; its text goes on
        // the box.
        static const Row_Text texts[] = {
            {"L_WiFi_Type", "CB_WiFi_Type", 457, 458},
            {nullptr, "CB_WiFi_IP_Auto", 462, 463},
            {nullptr, "CB_WiFi_En_Gat", 474, 475},
            {nullptr, "CB_WiFi_En_DNS", 480, 481},
            {"L_WiFi_Port", "E_WiFi_Port", 486, 487},
            {nullptr, "CB_WiFi_En_WPS", 488, 489},
            {"L_WiFi_SSID", "E_WiFi_SSID", 490, 491},
            {"L_WiFi_Password", "E_WiFi_Password", 492, 493},
            {"L_WiFi_Secure_Type", "CB_WiFi_Secure_Type", 494, 495},
            {nullptr, "CB_WiFi_En_DHCP", 500, 501},
            {"L_WiFi_Lease_Time", "E_WiFi_Lease_Time", 512, 513},
            {"L_WiFi_Name", "E_WiFi_Name", 514, 515},
            {"L_WiFi_Max_Client", "CB_WiFi_Max_Client", 516, 517},
            {"L_WiFi_Channel", "CB_WiFi_Channel", 518, 519},
        };
        Set_Texts(texts);
        // Gateway and DNS have no label of their own; their boxes take texts 474 and 480 through
        // the table above.
        W<QLabel>("L_WiFi_IP")->setText(LT(464));
        Hint_Octets("E_WiFi_IP", 465);
        W<QLabel>("L_WiFi_SM")->setText(LT(469));
        Hint_Octets("E_WiFi_SM", 470);
        Hint_Octets("E_WiFi_GAT", 476);
        Hint_Octets("E_WiFi_DNS", 482);
        W<QLabel>("L_WiFi_DHCP_First_IP")->setText(LT(502));
        Hint_Octets("E_WiFi_DHCP_First_IP", 503);
        W<QLabel>("L_WiFi_DHCP_SM")->setText(LT(507));
        Hint_Octets("E_WiFi_DHCP_SM", 508);
    }

    ParGen_Failure Check(int) const override { return Check_WiFi(Values()); }

    // Any type index other than 0 or 1, including -1, leaves the layout untouched. For type 0 the
    // client rows are never shown, and for type 1 the access-point rows are never shown.
    void RePosition(int) override
    {
        const int type = W<QComboBox>("CB_WiFi_Type")->currentIndex();
        if (type != 0 && type != 1)
            return; // WiFi Direct: the rows stay as they were laid out
        QList<const Row *> rows;
        // Worked case: type 0 with security index 0 and DHCP unticked gives 10 rows, from IP to
        // channel, placed at rows 1 to 10.
        if (type == 0) {
            rows << &ip_ << &mask_ << &gateway_ << &dns_ << &port_ << &ssid_ << &security_;
            if (W<QComboBox>("CB_WiFi_Secure_Type")->currentIndex() != 0)
                rows << &password_;
            rows << &dhcp_;
            if (W<QCheckBox>("CB_WiFi_En_DHCP")->isChecked())
                rows << &dhcp_first_ << &dhcp_mask_ << &lease_;
            rows << &max_clients_ << &channel_;
        } else {
            rows << &auto_;
            if (W<QCheckBox>("CB_WiFi_IP_Auto")->isChecked())
                rows << &name_;
            else
                rows << &ip_ << &mask_ << &gateway_ << &dns_;
            rows << &port_ << &ssid_ << &password_;
        }
        // Every row missing from the list is hidden; the WPS row is in neither list, so both types
        // hide it.
        for (const Row *row : {&auto_, &ip_, &mask_, &gateway_, &dns_, &port_, &wps_, &ssid_, &password_, &security_,
                               &dhcp_, &dhcp_first_, &dhcp_mask_, &lease_, &name_, &max_clients_, &channel_})
            if (!rows.contains(row))
                Hide(*row);
        // The type row always stays at row 0; the chosen rows are packed right below it with no
        // gaps.
        Place(type_, 0);
        for (int i = 0; i < rows.size(); ++i)
            Place(*rows[i], i + 1);
        // Both branches add at least one row, so rows.last() always exists.
        Set_Height_From(rows.last()->main);
    }

private:
    // Each Row holds its widgets and its main widget, laid out in constructor order until
    // RePosition regroups them.
    Row type_, auto_, ip_, mask_, gateway_, dns_, port_, wps_, ssid_, password_, security_, dhcp_, dhcp_first_,
        dhcp_mask_, lease_, name_, max_clients_, channel_;
};

} // namespace

TParPanel *New_Panel_WiFi(TFParGen *f) { return new TPanel_WiFi(f); }
