// The hub family's selection panels: device model, fieldbus protocol and
// IIoT protocol. Their lists are filled by the form (IOLink_Set_Device_List,
// Update_Protocol_Ciabatta).
#include <QComboBox>

#include "common/lang_texts.h"
#include "params/forms/TFParGen.h"
#include "params/forms/pargen_panel.h"
#include "params/pargen_editions.h"
#include "params/pargen_names.h"

namespace {

class TPanel_Select : public TParPanel {
public:
    TPanel_Select(TFParGen *f, const QString &panel, const QString &combo, const QString &element, int hint_id,
                  const QStringList &items, const QString &first)
        : TParPanel(f, panel), combo_(combo), hint_id_(hint_id)
    {
        Combo(combo, 14, 9, 415, items);
        // Missing: the list's first item; a text not in the list selects nothing.
        Bind(element, W<QComboBox>(combo), ParEnc::ComboText, first, first).text_none_when_unknown = true;
    }

    void Set_Lang() override { W<QComboBox>(combo_)->setToolTip(LT(hint_id_)); }
    void RePosition(int) override { Set_Height_From(W<QComboBox>(combo_)); }

protected:
    QString combo_;
    int hint_id_;
};

class TPanel_Select_Device : public TPanel_Select {
public:
    explicit TPanel_Select_Device(TFParGen *f)
        : TPanel_Select(f, "CP_Select_Device", "CB_Select_Device", PG::Select_Device_Select_Device, 1137, {}, "")
    {
    }
    // The protocol list follows the model read.
    void Load(const ParGen_Reader &r, int edition) override
    {
        TPanel_Select::Load(r, edition);
        Form()->Update_Protocol_Ciabatta();
    }
    void Load_New(int edition) override
    {
        TPanel_Select::Load_New(edition);
        Form()->Update_Protocol_Ciabatta();
    }
};

} // namespace

TParPanel *New_Panel_Select_Device(TFParGen *f) { return new TPanel_Select_Device(f); }

TParPanel *New_Panel_Select_Protocol(TFParGen *f)
{
    return new TPanel_Select(f, "CP_Select_Protocol", "CB_Select_Protocol", PG::Select_Protocol_Select_Protocol, 1139,
                             ParGen_Protocols_M(), "");
}

TParPanel *New_Panel_Select_IIoT_Protocol(TFParGen *f)
{
    return new TPanel_Select(f, "CP_Select_IIoT_Protocol", "CB_Select_IIoT_Protocol",
                             PG::Select_IIoT_Protocol_Select_IIoT_Protocol, 1141, ParGen_IIoT_Protocols(), "None");
}
