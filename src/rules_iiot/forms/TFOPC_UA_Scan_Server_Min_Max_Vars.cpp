/*
 * Asks for the least and the most number of variables a scan is to find. The constructor fixes the
 * size and notes the language texts and the SW_Code_Caption, without building widgets.
 * Ensure_Built creates the widgets at fixed places, fills the edits with their start values and
 * has Apply_Lang copy the noted texts onto them. OK goes through CheckNumVars, which gets a
 * message id from OPC_UA_Check_Num_Vars and closes the dialog only when that id is 0.
 */
#include "rules_iiot/forms/TFOPC_UA_Scan_Server_Min_Max_Vars.h"

#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/ucomon.h"
#include "rules_iiot/opcua_scan.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFOPC_UA_Scan_Server_Min_Max_Vars *FOPC_UA_Scan_Server_Min_Max_Vars = nullptr;

namespace {

constexpr int Client_Width = 465;
constexpr int Client_Height = 216;
constexpr int Title_Height = 69;
constexpr int Button_Panel_Height = 40;

// left is an absolute x, so the caller sets the right-aligned places.
QPushButton *Make_Button(QWidget *parent, const char *name, int left)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setGeometry(left, 6, 110, 28);
    return b;
}

} // namespace

TFOPC_UA_Scan_Server_Min_Max_Vars::TFOPC_UA_Scan_Server_Min_Max_Vars(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FOPC_UA_Scan_Server_Min_Max_Vars"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(Client_Width, Client_Height);

    // The caption is fixed at creation; later changes to SW_Code_Caption do not reach this dialog.
    sw_code_noted_ = SW_Code_Caption;
    Set_Lang(); // notes the texts; the widgets wait for the first showing
}

void TFOPC_UA_Scan_Server_Min_Max_Vars::Ensure_Built()
{
    if (P_Title)
        return;
    P_Title = new QWidget(this);
    P_Title->setObjectName(QStringLiteral("P_Title"));
    P_Title->setGeometry(0, 0, Client_Width, Title_Height);
    L_SW_Code = new QLabel(P_Title);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    L_SW_Code->setGeometry(16, 4, Client_Width - 32, 36);
    L_SW_Code->setFont(Form_Font(32));
    L_SW_Desc = new QLabel(P_Title);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setGeometry(16, 44, Client_Width - 32, 18);
    L_SW_Desc->setFont(Form_Font(11, true));
    QPalette grey = L_SW_Code->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    L_SW_Code->setPalette(grey);
    L_SW_Desc->setPalette(grey);
    L_SW_Code->setText(sw_code_noted_);

    LMinVars = new QLabel(this);
    LMinVars->setObjectName(QStringLiteral("LMinVars"));
    LMinVars->setGeometry(16, 91, 300, 16);
    EMinVars = new QLineEdit(this);
    EMinVars->setObjectName(QStringLiteral("EMinVars"));
    EMinVars->setGeometry(330, 88, 119, 21);
    LMaxVars = new QLabel(this);
    LMaxVars->setObjectName(QStringLiteral("LMaxVars"));
    LMaxVars->setGeometry(16, 128, 300, 16);
    EMaxVars = new QLineEdit(this);
    EMaxVars->setObjectName(QStringLiteral("EMaxVars"));
    EMaxVars->setGeometry(330, 125, 119, 21);
    // The start values are set only while building, so later showings keep what the user typed.
    EMinVars->setText(QStringLiteral("3"));
    EMaxVars->setText(QStringLiteral("6"));

    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    P_Button->setGeometry(0, Client_Height - Button_Panel_Height, Client_Width, Button_Panel_Height);
    // OK sits at 465 - 16 - 110 - 118 = 221 and Cancel at 339, which leaves an 8 px gap and a 16
    // px right margin.
    Btn_OK = Make_Button(P_Button, "Btn_OK", Client_Width - 16 - 110 - 118);
    Btn_Cancel = Make_Button(P_Button, "Btn_Cancel", Client_Width - 16 - 110);
    connect(Btn_OK, &QPushButton::clicked, this, &TFOPC_UA_Scan_Server_Min_Max_Vars::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    Apply_Lang();
}

void TFOPC_UA_Scan_Server_Min_Max_Vars::Set_Lang()
{
    // Ten texts, with index id - 4600; Apply_Lang relies on that offset.
    lang_noted_.clear();
    for (int id = 4600; id <= 4609; ++id)
        lang_noted_ << LT(id);
    setWindowTitle(lang_noted_.at(0));
    // Before building, only the title is applied.
    if (P_Title)
        Apply_Lang();
}

void TFOPC_UA_Scan_Server_Min_Max_Vars::Apply_Lang()
{
    // value() gives an empty string for a missing index instead of failing.
    const auto text = [this](int id) { return lang_noted_.value(id - 4600); };
    L_SW_Desc->setText(text(4601));
    Btn_OK->setText(text(4602));
    Btn_Cancel->setText(text(4603));
    Btn_OK->setToolTip(text(4604));
    Btn_Cancel->setToolTip(text(4605));
    LMinVars->setText(text(4606));
    EMinVars->setToolTip(text(4607));
    LMaxVars->setText(text(4608));
    EMaxVars->setToolTip(text(4609));
}

bool TFOPC_UA_Scan_Server_Min_Max_Vars::CheckNumVars()
{
    Ensure_Built();
    const int id = OPC_UA_Check_Num_Vars(EMinVars->text(), EMaxVars->text());
    // 0 means both numbers passed; any other value is a message id, shown as an error, and the
    // dialog stays open.
    if (id == 0)
        return true;
    Message_Id(id, MsgKind::Error, Msg_Ok);
    return false;
}

void TFOPC_UA_Scan_Server_Min_Max_Vars::Btn_OKClick()
{
    if (CheckNumVars())
        accept();
}
