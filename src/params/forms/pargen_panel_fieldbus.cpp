// PROFINET and EtherNet/IP panels.
#include <QCheckBox>
#include "common/product_tables.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/lang_texts.h"
#include "params/forms/TFParGen.h"
#include "params/forms/pargen_panel_iiot.h"
#include "params/pargen_checks.h"
#include "params/pargen_editions.h"
#include "params/pargen_names.h"

namespace {

// ---------------------------------------------------------------------------

class TPanel_PROFINET : public TRowPanel {
public:
    // Builds the PROFINET and EtherNet/IP panels: address rows from a name stem, then fixed rows
    // from y 93 onward in steps of 28, with most controls bound to ParGen parameters and their
    // defaults. PROFINET has two byte-count edits that are never bound and are fixed at "1438".
    // RePosition hides them, Values adds them by hand for Check_PROFINET, and RePosition uses
    // their positions as anchors when it rearranges the diagnostic rows for each edition.
    // EtherNet/IP shows a disabled tunnel port with a fixed value and binds its byte counts. In
    // both panels, RePosition sets the panel height and enables the address widgets only when the
    // form does not report cable DHCP.
    explicit TPanel_PROFINET(TFParGen *f) : TRowPanel(f, QStringLiteral("CP_PROFINET"))
    {
        Address_Rows(QLatin1String(PG::PROFINET), QStringLiteral("CB_PROFINET_GAT"), 66);
        Label("L_PROFINET_TunnelPort", Label_Left, 93);
        Edit("E_PROFINET_TunnelPort", Control_Left, 93, Control_Width);
        Label("L_PROFINET_NameStation", Label_Left, 121);
        Edit("E_PROFINET_NameStation", Control_Left, 121, Control_Width, 15);
        Label("L_PROFINET_NByte_In", Label_Left, 149);
        // The byte-count edits get "1438" here and no Bind covers them, so this text is what
        // Values reports for them.
        Edit("E_PROFINET_NByte_In", Control_Left, 149, Control_Width)->setText(QStringLiteral("1438"));
        Label("L_PROFINET_NByte_Out", Label_Left, 177);
        Edit("E_PROFINET_NByte_Out", Control_Left, 177, Control_Width)->setText(QStringLiteral("1438"));
        Check_Box("CB_PROFINET_Diagnostic", Label_Left, 205);
        Edit("E_PROFINET_Diagnostic", Control_Left, 205, Control_Width);
        Label("L_PROFINET_Diagnostic_Type", Label_Left, 233);
        Combo("CB_PROFINET_Diagnostic_Type", Control_Left, 233, Control_Width, {"Standard", "Extended"});

        Bind_Address_Rows(QLatin1String(PG::PROFINET), QLatin1String(PG::PROFINET), QStringLiteral("CB_PROFINET_GAT"),
                          {"192", "168", "0", "5"});
        Bind(PG::PROFINET_PORT, W<QLineEdit>("E_PROFINET_TunnelPort"), ParEnc::Edit, "2000", "2000");
        Bind(PG::PROFINET_NAME_STA, W<QLineEdit>("E_PROFINET_NameStation"), ParEnc::Edit, "devicename1", "devicename1");
        Bind(PG::PROFINET_ENABLE_DIAGNOSTIC, W<QCheckBox>("CB_PROFINET_Diagnostic"), ParEnc::Check, "0", "0");
        Bind(PG::PROFINET_DIAGNOSTIC_ADDRESS, W<QLineEdit>("E_PROFINET_Diagnostic"), ParEnc::Edit, "0", "0");
        // Bound by combo text rather than index, with "Standard" as both strings. The
        // text_none_when_unknown flag is set on what Bind returns.
        Bind(PG::PROFINET_DIAGNOSTIC_TYPE, W<QComboBox>("CB_PROFINET_Diagnostic_Type"), ParEnc::ComboText, "Standard",
             "Standard")
            .text_none_when_unknown = true;
    }

    void Set_Lang() override
    {
        Set_Address_Lang(QLatin1String(PG::PROFINET), QStringLiteral("CB_PROFINET_GAT"), 683);
        W<QLabel>("L_PROFINET_TunnelPort")->setText(LT(699));
        W<QLineEdit>("E_PROFINET_TunnelPort")->setToolTip(LT(700));
        W<QLabel>("L_PROFINET_NameStation")->setText(LT(701));
        W<QLineEdit>("E_PROFINET_NameStation")->setToolTip(LT(702));
        W<QLabel>("L_PROFINET_NByte_In")->setText(LT(703));
        W<QLineEdit>("E_PROFINET_NByte_In")->setToolTip(LT(704));
        W<QLabel>("L_PROFINET_NByte_Out")->setText(LT(705));
        W<QLineEdit>("E_PROFINET_NByte_Out")->setToolTip(LT(706));
        W<QCheckBox>("CB_PROFINET_Diagnostic")->setText(LT(707));
        W<QCheckBox>("CB_PROFINET_Diagnostic")->setToolTip(LT(708));
        W<QLineEdit>("E_PROFINET_Diagnostic")->setToolTip(LT(709));
        W<QLabel>("L_PROFINET_Diagnostic_Type")->setText(LT(1124));
        W<QComboBox>("CB_PROFINET_Diagnostic_Type")->setToolTip(LT(1125));
    }

    // Adds the two unbound byte counts to the base values, so Check_PROFINET receives
    // PROFINET_NB_IN and PROFINET_NB_OUT even though no Bind covers them.
    ParGen_Values Values() const override
    {
        ParGen_Values v = TParPanel::Values();
        v.insert(PG::PROFINET_NB_IN, W<QLineEdit>("E_PROFINET_NByte_In")->text());
        v.insert(PG::PROFINET_NB_OUT, W<QLineEdit>("E_PROFINET_NByte_Out")->text());
        return v;
    }

    // Unlike the other panels here, this one passes the edition on to its check.
    ParGen_Failure Check(int edition) const override { return Check_PROFINET(Values(), edition); }

    void RePosition(int edition) override
    {
        // The four byte-count widgets are hidden on every call but keep their positions, so their
        // y values remain valid anchors below.
        for (const char *n : {"L_PROFINET_NByte_In", "E_PROFINET_NByte_In", "L_PROFINET_NByte_Out", "E_PROFINET_NByte_Out"})
            W<QWidget>(QLatin1String(n))->hide();
        auto *diag_box = W<QCheckBox>("CB_PROFINET_Diagnostic");
        auto *diag = W<QLineEdit>("E_PROFINET_Diagnostic");
        auto *type_label = W<QLabel>("L_PROFINET_Diagnostic_Type");
        auto *type = W<QComboBox>("CB_PROFINET_Diagnostic_Type");
        // Keeps the widget's x and copies only the anchor's y, so the columns never shift.
        auto move = [](QWidget *w, QWidget *in_place_of) { w->move(w->x(), in_place_of->y()); };
        // In a master edition the tunnel port row at y 93 is hidden, the diagnostic box and edit
        // take y 93, and the type row takes y 149, below the station name at 121. Otherwise the
        // port stays at 93 and the diagnostic and type rows take 149 and 177.
        const bool master = edition == Edition::IOLink_Master || edition == Edition::IOLink_Master_Private;
        W<QLabel>("L_PROFINET_TunnelPort")->setVisible(!master);
        W<QLineEdit>("E_PROFINET_TunnelPort")->setVisible(!master);
        // The anchors themselves are never moved, so repeated calls give the same layout whichever
        // edition was shown before.
        if (master) {
            move(diag_box, W<QLabel>("L_PROFINET_TunnelPort"));
            move(diag, W<QLineEdit>("E_PROFINET_TunnelPort"));
            move(type_label, W<QLabel>("L_PROFINET_NByte_In"));
            move(type, W<QLineEdit>("E_PROFINET_NByte_In"));
        } else {
            move(diag_box, W<QLabel>("L_PROFINET_NByte_In"));
            move(diag, W<QLineEdit>("E_PROFINET_NByte_In"));
            move(type_label, W<QLabel>("L_PROFINET_NByte_Out"));
            move(type, W<QLineEdit>("E_PROFINET_NByte_Out"));
        }
        // The height is taken after the moves, from the type combo, which is the lowest row in
        // both layouts.
        Set_Height_From(type);
        // Runs on every call, so the address widgets and the gateway box follow the form's current
        // DHCP_Cable value.
        Enable_Address("E_PROFINET", "CB_PROFINET_GAT", !Form()->DHCP_Cable());
    }
};

// ---------------------------------------------------------------------------

class TPanel_EtherNetIP : public TRowPanel {
public:
    explicit TPanel_EtherNetIP(TFParGen *f) : TRowPanel(f, QStringLiteral("CP_EtherNetIP"))
    {
        // Called without the y argument that PROFINET passes as 66, so the rows take whatever
        // placement Address_Rows uses without it.
        Address_Rows(QLatin1String(PG::EtherNetIP), QStringLiteral("CB_EtherNetIP_GAT"));
        Label("L_EtherNetIP_TunnelPort", Label_Left, 93);
        QLineEdit *port = Edit("E_EtherNetIP_TunnelPort", Control_Left, 93, Control_Width);
        // The port edit shows "44818", is disabled and is not bound, so the user cannot change it
        // and it has no parameter of its own here.
        port->setText(QStringLiteral("44818"));
        port->setEnabled(false);
        Label("L_EtherNetIP_NByte_In", Label_Left, 121);
        Edit("E_EtherNetIP_NByte_In", Control_Left, 121, Control_Width);
        Label("L_EtherNetIP_NByte_Out", Label_Left, 149);
        Edit("E_EtherNetIP_NByte_Out", Control_Left, 149, Control_Width);

        Bind_Address_Rows(QLatin1String(PG::EtherNetIP), QLatin1String(PG::EtherNetIP),
                          QStringLiteral("CB_EtherNetIP_GAT"), {"192", "168", "0", "5"});
        // Both byte counts default to "496". Unlike the PROFINET counts, they are bound and stay
        // visible.
        Bind(PG::EtherNetIP_NB_Input, W<QLineEdit>("E_EtherNetIP_NByte_In"), ParEnc::Edit, "496", "496");
        Bind(PG::EtherNetIP_NB_Output, W<QLineEdit>("E_EtherNetIP_NByte_Out"), ParEnc::Edit, "496", "496");
    }

    void Set_Lang() override
    {
        Set_Address_Lang(QLatin1String(PG::EtherNetIP), QStringLiteral("CB_EtherNetIP_GAT"), 657);
        W<QLabel>("L_EtherNetIP_TunnelPort")->setText(LT(673));
        W<QLineEdit>("E_EtherNetIP_TunnelPort")->setToolTip(LT(674));
        W<QLabel>("L_EtherNetIP_NByte_In")->setText(LT(675));
        W<QLineEdit>("E_EtherNetIP_NByte_In")->setToolTip(LT(676));
        W<QLabel>("L_EtherNetIP_NByte_Out")->setText(LT(677));
        W<QLineEdit>("E_EtherNetIP_NByte_Out")->setToolTip(LT(678));
    }

    // The edition is ignored; only the panel's values reach Check_EtherNetIP.
    ParGen_Failure Check(int) const override { return Check_EtherNetIP(Values()); }

    void RePosition(int) override
    {
        // The output byte count at y 149 is the lowest row, and this panel moves no widgets.
        Set_Height_From(W<QLineEdit>("E_EtherNetIP_NByte_Out"));
        Enable_Address("E_EtherNetIP", "CB_EtherNetIP_GAT", !Form()->DHCP_Cable());
    }
};

} // namespace

// Each factory returns a new panel on every call and keeps no reference to it.
TParPanel *New_Panel_PROFINET(TFParGen *f) { return new TPanel_PROFINET(f); }
TParPanel *New_Panel_EtherNetIP(TFParGen *f) { return new TPanel_EtherNetIP(f); }
