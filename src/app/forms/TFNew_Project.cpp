/*
 * Dialog that asks for the name of a new configuration and passes it to Create_Project. The
 * constructor only fixes the size and sets the title. Ensure_Built creates the title panel, the
 * name field and the button panel once, using P_Title as the built flag. OK either shows the
 * refusal and keeps the dialog open, or accepts it; Cancel only rejects.
 */
#include "app/forms/TFNew_Project.h"
#include "app/configurations.h"
#include "app/forms/title_panel.h"
#include "common/forms/return_chooses.h"
#include "common/lang_texts.h"
#include "common/messages.h"

#include "common/ucomon.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFNew_Project *FNew_Project = nullptr;

TFNew_Project::TFNew_Project(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FNew_Project"));
    setFixedSize(331, 162);
    Set_Lang(); // the title; the widgets wait for the first showing
}

// Runs once: P_Title is set only here, so a non-null P_Title means the widgets exist and later
// calls return at once.
void TFNew_Project::Ensure_Built()
{
    if (P_Title)
        return;
    // The title strip is made for a width of 331, the same as the fixed width set in the
    // constructor.
    const Title_Panel t = Make_Title_Panel(this, 331);
    P_Title = t.P_Title;
    L_SW_Code = t.L_SW_Code;
    L_SW_Desc = t.L_SW_Desc;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 76, 299, 16);
    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
    E_New_Proj->setGeometry(16, 94, 299, 21);
    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    P_Button->setGeometry(0, 122, 331, 40);
    Btn_OK = Make_Button(P_Button, QStringLiteral("Btn_OK"));
    Btn_OK->setGeometry(150, 8, 80, 25);
    connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    Btn_Cancel = Make_Button(P_Button, QStringLiteral("Btn_Cancel"));
    Btn_Cancel->setGeometry(238, 8, 80, 25);
    // Cancel closes through QDialog::reject with no check and leaves nothing created.
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Return in the name confirms it, once for each press.
    Let_Return_Press(E_New_Proj, Btn_OK);
    // Called again because the constructor's call returned after the title, while P_Title was
    // still null.
    Set_Lang();
}

void TFNew_Project::showEvent(QShowEvent *event)
{
    // Each showing starts from an empty name with the focus already in the field.
    E_New_Proj->clear();
    E_New_Proj->setFocus();
    TBaseForm::showEvent(event);
}

void TFNew_Project::Btn_OKClick()
{
    // Builds the widgets first, so the name field exists even when this public routine is reached
    // without a showing.
    Ensure_Built();
    QString reason;
    // A nonzero result is the text id of the refusal. For a folder that could not be created,
    // reason also receives the file system's detail.
    const int refusal = Create_Project(E_New_Proj->text(), &reason);
    if (refusal == Txt_Project_Folder_Not_Created) {
        // The folder, not the name, is the trouble: say what the file
        // system answered.
        Show_Error_Text(LT(refusal) + QStringLiteral("\n") + QDir::toNativeSeparators(Projects_Path)
                        + QStringLiteral("\n\n") + reason);
        return;
    }
    if (refusal) {
        Show_Error(refusal);
        return;
    }
    // Only a zero refusal closes the dialog as accepted; on any refusal the dialog stays open and
    // the typed name is kept.
    accept();
}

void TFNew_Project::Set_Lang()
{
    setWindowTitle(LT(100));
    if (!P_Title)
        return; // the rest when the widgets are built
    L_SW_Desc->setText(LT(101));
    Label1->setText(LT(102));
    Btn_OK->setText(LT(103));
    Btn_Cancel->setText(LT(104));
    E_New_Proj->setToolTip(LT(108));
    Btn_OK->setToolTip(LT(109));
    Btn_Cancel->setToolTip(LT(110));
}
