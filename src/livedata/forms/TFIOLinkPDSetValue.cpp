/*
 * Builds a fixed 290×150 value dialog lazily. The constructor notes the caption and texts
 * 5300..5306. Ensure_Built creates the title, value label, line edit, hidden combo box and two
 * buttons the first time it runs. Set_Lang refills the noted texts and, once the widgets exist,
 * Apply_Lang writes them out. A non-null P_Title marks the built state.
 */
#include "livedata/forms/TFIOLinkPDSetValue.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/lang_texts.h"
#include "common/ucomon.h"

TFIOLinkPDSetValue *FIOLinkPDSetValue = nullptr;

namespace {

constexpr int Client_Width = 290, Client_Height = 150;

template <class T> T *make(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    T *t = new T(parent);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(x, y, w, h);
    return t;
}

} // namespace

TFIOLinkPDSetValue::TFIOLinkPDSetValue(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FIOLinkPDSetValue"));
    setFixedSize(Client_Width, Client_Height);
    // FormCreate: the texts of the language loaded now are the ones the
    // widgets show, whenever they are built.
    SW_Code_Noted = SW_Code_Caption;
    Set_Lang();
}

void TFIOLinkPDSetValue::Ensure_Built()
{
    // P_Title is the first widget made, so a non-null value means every widget exists and a second
    // call returns at once.
    if (P_Title)
        return;
    P_Title = make<QWidget>(this, "P_Title", 0, 0, Client_Width, 50);
    L_SW_Code = make<QLabel>(P_Title, "L_SW_Code", 8, 2, Client_Width - 16, 26);
    L_SW_Desc = make<QLabel>(P_Title, "L_SW_Desc", 8, 30, Client_Width - 16, 18);
    L_Value = make<QLabel>(this, "L_Value", 8, 62, 80, 18);
    E_Value = make<QLineEdit>(this, "E_Value", 96, 60, 186, 22);
    // The combo box sits exactly over the edit and starts hidden, so the edit is what shows.
    CB_Value = make<QComboBox>(this, "CB_Value", 96, 60, 186, 22);
    CB_Value->hide();
    Btn_OK = make<QPushButton>(this, "Btn_OK", Client_Width - 216, Client_Height - 34, 100, 26);
    Btn_Cancel = make<QPushButton>(this, "Btn_Cancel", Client_Width - 108, Client_Height - 34, 100, 26);
    // Return presses no button the user did not choose.
    for (QPushButton *b : {Btn_OK, Btn_Cancel})
        b->setAutoDefault(false);
    L_SW_Code->setText(SW_Code_Noted);
    Apply_Lang();
}

void TFIOLinkPDSetValue::Set_Lang()
{
    lang_noted_.clear();
    for (int id = 5300; id <= 5306; ++id)
        lang_noted_ << LT(id);
    setWindowTitle(lang_noted_[0]);
    if (P_Title)
        Apply_Lang();
}

void TFIOLinkPDSetValue::Apply_Lang()
{
    // Maps an id to its slot in lang_noted_, e.g. 5304 is index 4; value() yields an empty string
    // for a slot out of range.
    const auto text = [this](int id) { return lang_noted_.value(id - 5300); };
    setWindowTitle(text(5300));
    L_SW_Desc->setText(text(5301));
    Btn_OK->setText(text(5302));
    Btn_Cancel->setText(text(5303));
    Btn_OK->setToolTip(text(5304));
    Btn_Cancel->setToolTip(text(5305));
    L_Value->setText(text(5306));
}
