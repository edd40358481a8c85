/*
 * Runs the dialog that composes the PROFINET description file name. The constructor fixes the
 * edition's prefix and the date suffix. Ensure_Built creates the widgets on first need and shows
 * both fixed parts around an edit field for the user's part. OK validates the user's part,
 * composes Name_File_XML from the two labels and that part, and accepts the dialog. Cancel rejects
 * it and leaves Name_File_XML as it was.
 */
#include "rules_fieldbus/forms/TFProfinetFileName.h"

#include "common/forms/dialog_button.h"
#include "common/forms/return_chooses.h"
#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/ucomon.h"
#include "rules_fieldbus/gsdml_file.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TFProfinetFileName *FProfinetFileName = nullptr;

namespace {

constexpr int Client_Width = 540;
constexpr int Client_Height = 205;

QLabel *make_label(QWidget *parent, const char *name, const QRect &r, bool bold = false)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(r);
    if (bold)
        l->setFont(Form_Font(11, true));
    return l;
}

} // namespace

TFProfinetFileName::TFProfinetFileName(QWidget *parent, const QDate &start_date) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FProfinetFileName"));
    // Single border, system menu only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(Client_Width, Client_Height);
    // The fixed parts: the edition's prefix and the date of program start,
    // taken now; the labels show them when built.
    fix1_ = GSDML_Name_Fix1(Device_Type);
    // The suffix is fixed here, so the dialog still names files after start_date when it is used
    // later in the session.
    fix2_ = GSDML_Name_Fix2(start_date);
    Set_Lang(); // the title; the widgets wait for the first showing
}

void TFProfinetFileName::Ensure_Built()
{
    // P_Title marks the widgets as built; a second call returns at once.
    if (P_Title)
        return;
    P_Title = new QWidget(this);
    P_Title->setObjectName(QStringLiteral("P_Title"));
    P_Title->setGeometry(0, 0, Client_Width, 69);
    L_SW_Code = make_label(P_Title, "L_SW_Code", QRect(16, 4, 508, 36));
    L_SW_Code->setFont(Form_Font(32));
    L_SW_Code->setStyleSheet(QStringLiteral("color: grey;"));
    L_SW_Code->setText(SW_Code_Caption);
    L_SW_Desc = make_label(P_Title, "L_SW_Desc", QRect(16, 44, 508, 18), true);
    L_SW_Desc->setStyleSheet(QStringLiteral("color: grey;"));

    Label1 = make_label(this, "Label1", QRect(16, 76, 508, 18), true);
    Label2 = make_label(this, "Label2", QRect(16, 102, 210, 16));
    Label4 = make_label(this, "Label4", QRect(232, 102, 150, 16));
    Label5 = make_label(this, "Label5", QRect(390, 102, 134, 16));
    L_XML_Fix1 = make_label(this, "L_XML_Fix1", QRect(16, 124, 214, 18));
    // The prefix is right-aligned so that it meets the edit field, which starts just right of the
    // prefix's box.
    L_XML_Fix1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    E_XML_User = new QLineEdit(this);
    E_XML_User->setObjectName(QStringLiteral("E_XML_User"));
    E_XML_User->setGeometry(232, 122, 154, 21);
    L_XML_Fix2 = make_label(this, "L_XML_Fix2", QRect(390, 124, 134, 18));

    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    P_Button->setGeometry(0, Client_Height - 40, Client_Width, 40);
    Btn_OK = Make_Dialog_Button(P_Button, "Btn_OK", QRect(298, 6, 110, 28));
    Btn_Cancel = Make_Dialog_Button(P_Button, "Btn_Cancel", QRect(414, 6, 110, 28));
    connect(Btn_OK, &QToolButton::clicked, this, &TFProfinetFileName::Btn_OKClick);
    connect(Btn_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    // Return in the user's part confirms it, once for each press.
    Let_Return_Press(E_XML_User, Btn_OK);

    // The labels carry the fixed parts, and Btn_OKClick reads them back from here rather than from
    // fix1_ and fix2_.
    L_XML_Fix1->setText(fix1_);
    L_XML_Fix2->setText(fix2_);
    // Fills in the texts now that the widgets exist; before the build, Set_Lang set only the
    // title.
    Set_Lang();
}

void TFProfinetFileName::Btn_OKClick()
{
    Ensure_Built();
    const QString user = E_XML_User->text();
    // A user part with a slash, a backslash or a control character is refused with message 1812;
    // focus returns to the field and the dialog stays open.
    if (!GSDML_User_Part_Valid(user)) {
        Show_Error(1812);
        E_XML_User->setFocus();
        return;
    }
    // With prefix P and suffix -S, "x" gives P_x-S, "_x" also gives P_x-S, and a blank part gives
    // P-S.
    Name_File_XML = Compose_GSDML_File_Name(L_XML_Fix1->text(), user, L_XML_Fix2->text());
    accept();
}

void TFProfinetFileName::Set_Lang()
{
    setWindowTitle(LT(1800));
    if (!P_Title)
        return; // the rest when the widgets are built
    L_SW_Desc->setText(LT(1801));
    Btn_OK->setText(LT(1802));
    Btn_Cancel->setText(LT(1803));
    Label1->setText(LT(1804));
    Label2->setText(LT(1805));
    Label4->setText(LT(1806));
    Label5->setText(LT(1807));
    E_XML_User->setToolTip(LT(1808));
    Btn_OK->setToolTip(LT(1809));
    Btn_Cancel->setToolTip(LT(1810));
}
