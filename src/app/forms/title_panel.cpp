/*
 * Builds the grey title strip that sits across the top of a dialog and creates push buttons that
 * never act as the dialog's default. The caller places its own widgets below the 69-pixel panel
 * and sets the text of L_SW_Desc, which is left empty here.
 */
#include "app/forms/title_panel.h"
#include "common/ucomon.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

Title_Panel Make_Title_Panel(QWidget *form, int width)
{
    Title_Panel t;
    t.P_Title = new QWidget(form);
    t.P_Title->setObjectName(QStringLiteral("P_Title"));
    // At 69 pixels the panel holds the 36-pixel caption at y 4 and the 18-pixel description at y
    // 44 (44 + 18 = 62), leaving a small bottom margin.
    t.P_Title->setGeometry(0, 0, width, 69);
    t.L_SW_Code = new QLabel(t.P_Title);
    t.L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    QFont big = form->font();
    big.setPixelSize(32);
    t.L_SW_Code->setFont(big);
    t.L_SW_Code->setStyleSheet(QStringLiteral("color: grey;"));
    // Both labels keep a 16-pixel margin on each side, hence width - 32.
    t.L_SW_Code->setGeometry(16, 4, width - 32, 36);
    t.L_SW_Code->setText(SW_Code_Caption);
    t.L_SW_Desc = new QLabel(t.P_Title);
    t.L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    QFont bold = form->font();
    bold.setBold(true);
    t.L_SW_Desc->setFont(bold);
    t.L_SW_Desc->setStyleSheet(QStringLiteral("color: grey;"));
    t.L_SW_Desc->setGeometry(16, 44, width - 32, 18);
    return t;
}

QPushButton *Make_Button(QWidget *parent, const QString &name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    // With both autoDefault and default off, pressing Enter never clicks this button, even when it
    // has focus.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}
