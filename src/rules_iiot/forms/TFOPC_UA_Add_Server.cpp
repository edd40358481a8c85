/*
 * A fixed-size dialog for one OPC UA server entry, laid out by hand with absolute pixel positions.
 * The constructor sets only the flags, size and title. Ensure_Built creates every widget once, and
 * Put_Server, Take_Server, FormShow and the layout methods call it first, so a server can be put
 * in or taken out before the dialog is ever shown. Changing the authorization moves the security
 * rows and resizes the dialog (Change_Fields), and changing the security type enables or locks the
 * policy (Check_Authorization). OK closes the dialog only when OPC_UA_Server_Dialog_Check returns
 * 0.
 */
#include "rules_iiot/forms/TFOPC_UA_Add_Server.h"

#include "common/forms/dialog_button.h"
#include "common/code_tables.h"
#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/ucomon.h"
#include "rules_iiot/opcua_client_checks.h"
#include "rules_iiot/opcua_client_objects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QToolButton>

TFOPC_UA_Add_Server *FOPC_UA_Add_Server = nullptr;

namespace {

// Pixel sizes of the hand layout: labels start at Label_Left and controls at Control_Left, with
// every control the same width.
constexpr int Client_Width = 407;
constexpr int Title_Height = 69;
constexpr int Button_Panel_Height = 40;
constexpr int Label_Left = 16;
constexpr int Label_Width = 116;
constexpr int Control_Left = 134;
constexpr int Control_Width = 251;
constexpr int Edit_Height = 21;
constexpr int Text_Box_Height = 89;
// The height with anonymous access (the layout of a fresh form).
constexpr int Anonymous_Height = Button_Panel_Height + 168 + 64 + Edit_Height + 15;

// Each helper creates a named child of parent, and Qt parenting makes parent own and delete it.
QLabel *make_label(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit *make_edit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QComboBox *make_combo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    return c;
}

QPlainTextEdit *make_text_box(QWidget *parent, const char *name)
{
    auto *t = new QPlainTextEdit(parent);
    t->setObjectName(QLatin1String(name));
    return t;
}

// The drop-down position of a code; -1 when the list has no such entry.
int Position_Of(const QComboBox *box, int code) { return code >= 0 && code < box->count() ? code : -1; }

} // namespace

TFOPC_UA_Add_Server::TFOPC_UA_Add_Server(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FOPC_UA_Add_Server"));
    // Single border, system menu only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // Anonymous_Height is 40 + 168 + 64 + 21 + 15 = 308. Change_Fields gives the same value for
    // Anonymous, with the mnemonic at 168 + 64 = 232 and 40 + 232 + 21 + 15 = 308.
    setFixedSize(Client_Width, Anonymous_Height);
    Set_Lang(); // the title; the widgets wait for the first showing
}

void TFOPC_UA_Add_Server::Ensure_Built()
{
    // P_Title doubles as the built flag, so every later call returns at once.
    if (P_Title)
        return;
    P_Title = new QWidget(this);
    P_Title->setObjectName(QStringLiteral("P_Title"));
    P_Title->setGeometry(0, 0, Client_Width, Title_Height);
    L_SW_Code = make_label(P_Title, "L_SW_Code");
    L_SW_Code->setGeometry(16, 4, Client_Width - 32, 36);
    L_SW_Code->setFont(Form_Font(32));
    L_SW_Desc = make_label(P_Title, "L_SW_Desc");
    L_SW_Desc->setGeometry(16, 44, Client_Width - 32, 18);
    L_SW_Desc->setFont(Form_Font(11, true));
    QPalette grey = L_SW_Code->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    L_SW_Code->setPalette(grey);
    L_SW_Desc->setPalette(grey);
    L_SW_Code->setText(SW_Code_Caption);

    CB_OPC_UA_Server_Enable = new QCheckBox(this);
    CB_OPC_UA_Server_Enable->setObjectName(QStringLiteral("CB_OPC_UA_Server_Enable"));
    CB_OPC_UA_Server_Enable->setGeometry(Label_Left, 75, Client_Width - 2 * Label_Left, 17);

    L_Server_Add = make_label(this, "L_Server_Add");
    E_Server_Add = make_edit(this, "E_Server_Add");
    L_Auth = make_label(this, "L_Auth");
    // "Certificate" is not offered: its rows stay hidden (a stored value is kept).
    CB_Auth = make_combo(this, "CB_Auth", {OPCUA_Auth_Name(0), OPCUA_Auth_Name(1)});
    L_User = make_label(this, "L_User");
    E_User = make_edit(this, "E_User");
    L_Pass = make_label(this, "L_Pass");
    E_Pass = make_edit(this, "E_Pass");
    E_Pass->setEchoMode(QLineEdit::Password);
    L_Certificate = make_label(this, "L_Certificate");
    RE_Certificate = make_text_box(this, "RE_Certificate");
    L_Priv_Key = make_label(this, "L_Priv_Key");
    RE_Priv_Key = make_text_box(this, "RE_Priv_Key");
    L_Sec_Type = make_label(this, "L_Sec_Type");
    CB_Sec_Type = make_combo(this, "CB_Sec_Type", {OPCUA_Security_Mode_Name(0), OPCUA_Security_Mode_Name(1)});
    L_Sec_Policy = make_label(this, "L_Sec_Policy");
    CB_Sec_Policy = make_combo(this, "CB_Sec_Policy", {OPCUA_Security_Policy_Name(0), OPCUA_Security_Policy_Name(1)});
    L_Mnemonic = make_label(this, "L_Mnemonic");
    E_Mnemonic = make_edit(this, "E_Mnemonic");

    // The full layout positions, with each label 3 pixels below its control's top. Change_Fields
    // later moves the security type, policy and mnemonic rows up to suit the chosen authorization.
    Place_Row(L_Server_Add, E_Server_Add, 107, 104);
    Place_Row(L_Auth, CB_Auth, 139, 136);
    Place_Row(L_User, E_User, 171, 168);
    Place_Row(L_Pass, E_Pass, 203, 200);
    Place_Row(L_Certificate, RE_Certificate, 235, 232);
    Place_Row(L_Priv_Key, RE_Priv_Key, 335, 332);
    Place_Row(L_Sec_Type, CB_Sec_Type, 435, 432);
    Place_Row(L_Sec_Policy, CB_Sec_Policy, 467, 464);
    Place_Row(L_Mnemonic, E_Mnemonic, 499, 496);
    for (QWidget *w : {static_cast<QWidget *>(L_Certificate), static_cast<QWidget *>(RE_Certificate),
                       static_cast<QWidget *>(L_Priv_Key), static_cast<QWidget *>(RE_Priv_Key)})
        w->hide();

    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    // Cancel ends 16 pixels from the right edge and OK sits one step of 118 to its left: Cancel at
    // x = 407 - 16 - 110 = 281 and OK at 281 - 118 = 163.
    Btn_OK = Make_Dialog_Button(P_Button, "Btn_OK", QRect(Client_Width - 16 - 110 - 118, 6, 110, 28));
    Btn_Cancel = Make_Dialog_Button(P_Button, "Btn_Cancel", QRect(Client_Width - 16 - 110, 6, 110, 28));
    connect(Btn_OK, &QToolButton::clicked, this, &TFOPC_UA_Add_Server::Btn_OKClick);
    connect(Btn_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    // A combo that has items already starts at index 0, so the setCurrentIndex(0) calls below emit
    // nothing. That is why Change_Fields and Check_Authorization are also called directly.
    connect(CB_Auth, &QComboBox::currentIndexChanged, this, [this] { Change_Fields(); });
    connect(CB_Sec_Type, &QComboBox::currentIndexChanged, this, [this] { Check_Authorization(); });

    CB_Auth->setCurrentIndex(0);
    CB_Sec_Type->setCurrentIndex(0);
    Change_Fields();
    Check_Authorization();
    // Runs again now that the widgets exist, to fill the texts it skipped when called from the
    // constructor.
    Set_Lang();
}

void TFOPC_UA_Add_Server::Place_Row(QLabel *label, QWidget *control, int label_top, int control_top)
{
    label->setGeometry(Label_Left, label_top, Label_Width, 16);
    const bool text_box = qobject_cast<QPlainTextEdit *>(control) != nullptr;
    // Text boxes get Text_Box_Height (89) and every other control gets Edit_Height (21).
    control->setGeometry(Control_Left, control_top, Control_Width, text_box ? Text_Box_Height : Edit_Height);
}

void TFOPC_UA_Add_Server::Set_Lang()
{
    setWindowTitle(LT(4400));
    // The title is set even before the widgets are built; the widget texts wait until P_Title
    // exists.
    if (!P_Title)
        return; // the rest when the widgets are built
    L_SW_Desc->setText(LT(4401));
    CB_OPC_UA_Server_Enable->setText(LT(4404));
    CB_OPC_UA_Server_Enable->setToolTip(LT(4405));
    const struct {
        QLabel *label;
        QWidget *control;
        int caption;
    } rows[] = {{L_Server_Add, E_Server_Add, 4406},
                {L_Auth, CB_Auth, 4408},
                {L_User, E_User, 4410},
                {L_Pass, E_Pass, 4412},
                {L_Certificate, RE_Certificate, 4414},
                {L_Priv_Key, RE_Priv_Key, 4416},
                {L_Sec_Type, CB_Sec_Type, 4418},
                {L_Sec_Policy, CB_Sec_Policy, 4420},
                {L_Mnemonic, E_Mnemonic, 4422}};
    // Each control's hint uses the id right after its label's caption id: for example 4406 for the
    // server address label and 4407 for its hint.
    for (const auto &r : rows) {
        r.label->setText(LT(r.caption));
        r.control->setToolTip(LT(r.caption + 1));
    }
    Btn_OK->setText(LT(4424));
    Btn_OK->setToolTip(LT(4425));
    Btn_Cancel->setText(LT(4426));
    Btn_Cancel->setToolTip(LT(4427));
}

void TFOPC_UA_Add_Server::Put_Server(const TOPC_UA_Server &s)
{
    Ensure_Built();
    CB_OPC_UA_Server_Enable->setChecked(s.Enable);
    E_Server_Add->setText(s.ServerAddress);
    // Position_Of turns a code that has no entry in the drop-down into -1, and QComboBox shows no
    // selection at -1; Change_Fields then leaves the layout as it is.
    CB_Auth->setCurrentIndex(Position_Of(CB_Auth, OPCUA_Auth_Code(s.Authorization)));
    E_User->setText(s.UserName);
    E_Pass->setText(s.Password);
    RE_Certificate->setPlainText(s.Certificate);
    RE_Priv_Key->setPlainText(s.PrivateKey);
    CB_Sec_Type->setCurrentIndex(Position_Of(CB_Sec_Type, OPCUA_Security_Mode_Code(s.SecurityType)));
    // The policy is matched by name: only the exact name of entry 1 selects 1, and any other
    // stored text selects 0.
    CB_Sec_Policy->setCurrentIndex(s.SecurityPolicy == OPCUA_Security_Policy_Name(1) ? 1 : 0);
    E_Mnemonic->setText(s.Mnemonic);
}

void TFOPC_UA_Add_Server::Take_Server(TOPC_UA_Server &s)
{
    Ensure_Built();
    s.Enable = CB_OPC_UA_Server_Enable->isChecked();
    s.ServerAddress = E_Server_Add->text();
    // With no selection the index is -1, and it goes to the name functions as it is.
    s.Authorization = OPCUA_Auth_Name(CB_Auth->currentIndex());
    s.UserName = E_User->text();
    s.Password = E_Pass->text();
    s.Certificate = RE_Certificate->toPlainText();
    s.PrivateKey = RE_Priv_Key->toPlainText();
    s.SecurityType = OPCUA_Security_Mode_Name(CB_Sec_Type->currentIndex());
    s.SecurityPolicy = OPCUA_Security_Policy_Name(CB_Sec_Policy->currentIndex());
    s.Mnemonic = E_Mnemonic->text();
}

void TFOPC_UA_Add_Server::FormShow()
{
    Ensure_Built();
    L_SW_Code->setText(SW_Code_Caption);
    // In add mode every field and both drop-downs are reset. The policy is not reset here, but
    // with security type 0, Check_Authorization puts it back to entry 0. In modify mode the values
    // from Put_Server stay and only the title and description change.
    if (FormType != 2) {
        setWindowTitle(LT(4400));
        L_SW_Desc->setText(LT(4401));
        CB_OPC_UA_Server_Enable->setChecked(true);
        E_Server_Add->clear();
        E_User->clear();
        E_Pass->clear();
        E_Mnemonic->clear();
        RE_Certificate->clear();
        RE_Priv_Key->clear();
        CB_Auth->setCurrentIndex(0);
        CB_Sec_Type->setCurrentIndex(0);
    } else {
        setWindowTitle(LT(4402));
        L_SW_Desc->setText(LT(4403));
    }
    // Both modes re-run the layout and policy rules so the size and the policy state match the
    // selections.
    Change_Fields();
    Check_Authorization();
    // Each showing starts at the top of the Tab order, as the first one
    // does: the dialog lives on between showings, and keys typed for the
    // server's address must not go to the button that ended the last one.
    CB_OPC_UA_Server_Enable->setFocus(Qt::OtherFocusReason);
}

// Example: Username and Password puts the security type at 232, the policy at 264 and the mnemonic
// at 296, so the height is 40 + 296 + 21 + 15 = 372; Anonymous gives 308.
void TFOPC_UA_Add_Server::Change_Fields()
{
    Ensure_Built();
    int sec_type_top = 0;
    switch (CB_Auth->currentIndex()) {
    case 0: // Anonymous
        for (QWidget *w : {static_cast<QWidget *>(L_User), static_cast<QWidget *>(E_User),
                           static_cast<QWidget *>(L_Pass), static_cast<QWidget *>(E_Pass)})
            w->hide();
        sec_type_top = 168;
        break;
    case 1: // Username and Password
        Place_Row(L_User, E_User, 171, 168);
        Place_Row(L_Pass, E_Pass, 203, 200);
        for (QWidget *w : {static_cast<QWidget *>(L_User), static_cast<QWidget *>(E_User),
                           static_cast<QWidget *>(L_Pass), static_cast<QWidget *>(E_Pass)})
            w->show();
        sec_type_top = 232;
        break;
    default: // no entry selected: the layout stays
        break;
    }
    // With no selection (index -1), sec_type_top stays 0 and the rows keep their places, but the
    // height is still recomputed from where the mnemonic stands.
    if (sec_type_top > 0) {
        for (QWidget *w : {static_cast<QWidget *>(L_Certificate), static_cast<QWidget *>(RE_Certificate),
                           static_cast<QWidget *>(L_Priv_Key), static_cast<QWidget *>(RE_Priv_Key)})
            w->hide();
        Place_Row(L_Sec_Type, CB_Sec_Type, sec_type_top + 3, sec_type_top);
        Place_Row(L_Sec_Policy, CB_Sec_Policy, sec_type_top + 35, sec_type_top + 32);
        Place_Row(L_Mnemonic, E_Mnemonic, sec_type_top + 67, sec_type_top + 64);
    }
    const int height = Button_Panel_Height + E_Mnemonic->y() + E_Mnemonic->height() + 15;
    // The button panel is in no layout, so it is moved by hand to the bottom of the new height.
    P_Button->setGeometry(0, height - Button_Panel_Height, Client_Width, Button_Panel_Height);
    setFixedSize(Client_Width, height);
}

void TFOPC_UA_Add_Server::Check_Authorization()
{
    Ensure_Built();
    // Any non-zero security type enables the policy; type 0 forces policy entry 0 and disables the
    // drop-down.
    if (CB_Sec_Type->currentIndex() != 0) {
        CB_Sec_Policy->setEnabled(true);
    } else {
        CB_Sec_Policy->setCurrentIndex(0);
        CB_Sec_Policy->setEnabled(false);
    }
}

bool TFOPC_UA_Add_Server::Controlla_Dati()
{
    Ensure_Built();
    // The check returns 0 on success, otherwise a text id to show. The raw authorization index is
    // passed, -1 included.
    const int id =
            OPC_UA_Server_Dialog_Check(E_Server_Add->text(), CB_Auth->currentIndex(), E_User->text(), E_Pass->text());
    if (id == 0)
        return true;
    Show_Error(id);
    return false;
}

void TFOPC_UA_Add_Server::Btn_OKClick()
{
    if (Controlla_Dati())
        accept();
}

void TFOPC_UA_Add_Server::showEvent(QShowEvent *event)
{
    // Only shows the program asks for, through show() or exec(), run FormShow. A spontaneous show
    // from the window system, such as a restore, keeps what was typed.
    if (!event->spontaneous())
        FormShow();
    TBaseForm::showEvent(event);
}
