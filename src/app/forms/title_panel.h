#pragma once
// The title panel and button panel every configuration dialog shares.
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

struct Title_Panel {
    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
};

// P_Title (height 69) across the top of `form`, showing SW_Code_Caption.
Title_Panel Make_Title_Panel(QWidget *form, int width);

// A push button that is never the dialog's default button (Enter is handled
// by the form itself).
QPushButton *Make_Button(QWidget *parent, const QString &name);
