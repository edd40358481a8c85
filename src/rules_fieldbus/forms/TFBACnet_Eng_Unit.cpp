/*
 * Builds and runs the modal engineering-unit picker. The constructor sets only the window frame
 * and the title, and Ensure_Built creates every widget the first time it is needed, whether from
 * Pick, a showing or a slot. Each slot calls Ensure_Built first, so any of them may run before the
 * form was ever shown. The category list is filled once from the unit tables. The unit list is
 * refilled from the current category on every build, every category change and every showing the
 * program starts. Pick seeds the code text, runs exec() and hands the edited text back only when
 * the dialog is accepted.
 */
#include "rules_fieldbus/forms/TFBACnet_Eng_Unit.h"

#include "common/forms/dialog_button.h"
#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/ucomon.h"
#include "rules_fieldbus/bacnet_units.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

TFBACnet_Eng_Unit *FBACnet_Eng_Unit = nullptr;

namespace {

constexpr int Client_Width = 548;
constexpr int Client_Height = 306;

QLabel *make_label(QWidget *parent, const char *name, const QRect &r, bool bold = false)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(r);
    if (bold)
        l->setFont(Form_Font(11, true));
    return l;
}

// Both lists are choice-only and show up to 16 entries before they scroll.
QComboBox *make_list(QWidget *parent, const char *name, const QRect &r)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(r);
    c->setEditable(false);
    c->setMaxVisibleItems(16);
    return c;
}

} // namespace

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FBACnet_Eng_Unit"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(Client_Width, Client_Height);

    Set_Lang(); // the title; the widgets wait for the first showing
}

void TFBACnet_Eng_Unit::Ensure_Built()
{
    // P_Title doubles as the built flag and is assigned before anything else, so the
    // CB_Select_TypeSelect call at the end, which calls Ensure_Built again, returns at once
    // instead of building twice.
    if (P_Title)
        return;
    P_Title = new QWidget(this);
    P_Title->setObjectName(QStringLiteral("P_Title"));
    P_Title->setGeometry(0, 0, Client_Width, 69);
    L_SW_Code = make_label(P_Title, "L_SW_Code", QRect(16, 4, 516, 36));
    L_SW_Code->setFont(Form_Font(32));
    QPalette grey = L_SW_Code->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    L_SW_Code->setPalette(grey);
    L_SW_Code->setText(SW_Code_Caption);
    L_SW_Desc = make_label(P_Title, "L_SW_Desc", QRect(16, 44, 516, 18), true);
    L_SW_Desc->setPalette(grey);

    Label1 = make_label(this, "Label1", QRect(16, 82, 226, 21));
    E_Selected_EU = new QLineEdit(this);
    E_Selected_EU->setObjectName(QStringLiteral("E_Selected_EU"));
    E_Selected_EU->setGeometry(246, 82, 80, 21);
    Label5 = make_label(this, "Label5", QRect(246, 106, 286, 18));
    Label5->setText(QStringLiteral("-> unknown"));

    Label2 = make_label(this, "Label2", QRect(16, 136, 516, 18), true);
    Label3 = make_label(this, "Label3", QRect(16, 164, 226, 21));
    CB_Select_Type = make_list(this, "CB_Select_Type", QRect(246, 162, 286, 23));
    for (int i = 0; i < BACnet_Unit_Category_Count; ++i)
        CB_Select_Type->addItem(BACnet_Unit_Category_Name(i));
    // The first category is chosen before the signal is connected, so no refill runs here; the
    // explicit call below fills the unit list once.
    CB_Select_Type->setCurrentIndex(0);
    Label4 = make_label(this, "Label4", QRect(16, 194, 226, 21));
    CB_Select_Unit = make_list(this, "CB_Select_Unit", QRect(246, 192, 286, 23));
    Btn_Select_Eng_Unit = Make_Dialog_Button(this, "Btn_Select_Eng_Unit", QRect(246, 224, 286, 28));

    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    P_Button->setGeometry(0, Client_Height - 40, Client_Width, 40);
    Btn_OK = Make_Dialog_Button(P_Button, "Btn_OK", QRect(306, 6, 110, 28));
    Btn_Cancel = Make_Dialog_Button(P_Button, "Btn_Cancel", QRect(422, 6, 110, 28));

    connect(CB_Select_Type, &QComboBox::currentIndexChanged, this, &TFBACnet_Eng_Unit::CB_Select_TypeSelect);
    connect(Btn_Select_Eng_Unit, &QToolButton::clicked, this, &TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick);
    connect(Btn_OK, &QToolButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QToolButton::clicked, this, &QDialog::reject);

    CB_Select_TypeSelect();
    Set_Lang();
}

QString TFBACnet_Eng_Unit::Unit_Label(const QString &code)
{
    // A text that is no number reaches Desc_Unit as -1, e.g. "abc" gives "-> " followed by the
    // name for -1.
    return QStringLiteral("-> ") + Desc_Unit(Str_To_Int_Def(code, -1));
}

bool TFBACnet_Eng_Unit::Pick(QString &code)
{
    Ensure_Built();
    // The widgets must exist before the code is put in; exec() then shows the dialog, and its
    // FormShow refills the unit list but leaves E_Selected_EU and Label5 as set here.
    E_Selected_EU->setText(code);
    Label5->setText(Unit_Label(code));
    if (exec() != QDialog::Accepted)
        return false;
    // Cancel or close leaves code untouched; on OK the field's text is returned unchecked, so a
    // typed non-number comes back as typed.
    code = E_Selected_EU->text();
    return true;
}

void TFBACnet_Eng_Unit::showEvent(QShowEvent *event)
{
    // Only showings the program starts refresh the form; spontaneous ones from the window system,
    // such as a restore, do not.
    if (!event->spontaneous())
        FormShow();
    TBaseForm::showEvent(event);
}

void TFBACnet_Eng_Unit::FormShow()
{
    Ensure_Built();
    L_SW_Code->setText(SW_Code_Caption);
    CB_Select_TypeSelect();
}

void TFBACnet_Eng_Unit::CB_Select_TypeSelect()
{
    Ensure_Built();
    CB_Select_Unit->clear();
    // The unit list follows the order of the category's code vector, so an item index equals a
    // position in that vector, which Btn_Select_Eng_UnitClick relies on.
    for (int code : BACnet_Unit_Category_Codes(CB_Select_Type->currentIndex()))
        CB_Select_Unit->addItem(Desc_Unit(code));
    CB_Select_Unit->setCurrentIndex(0);
}

void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick()
{
    Ensure_Built();
    const QVector<int> codes = BACnet_Unit_Category_Codes(CB_Select_Type->currentIndex());
    const int item = CB_Select_Unit->currentIndex();
    // An empty unit list gives index -1, and the click then does nothing; an index outside the
    // code vector is ignored the same way.
    if (item < 0 || item >= codes.size())
        return;
    const int code = codes.at(item);
    // Example: unit item 2 of the chosen category takes codes.at(2), writes that number into the
    // field and writes its name into Label5.
    E_Selected_EU->setText(QString::number(code));
    Label5->setText(QStringLiteral("-> ") + Desc_Unit(code));
}

void TFBACnet_Eng_Unit::Set_Lang()
{
    setWindowTitle(LT(2200));
    // Before the build only the title exists; Ensure_Built calls Set_Lang again to fill in the
    // rest.
    if (!P_Title)
        return; // the rest when the widgets are built
    L_SW_Desc->setText(LT(2201));
    Btn_OK->setText(LT(2202));
    Btn_Cancel->setText(LT(2203));
    Label1->setText(LT(2204));
    Label2->setText(LT(2205));
    Label3->setText(LT(2206));
    Label4->setText(LT(2207));
    Btn_Select_Eng_Unit->setText(LT(2208));
}
