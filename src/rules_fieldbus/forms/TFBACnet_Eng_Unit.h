#pragma once
// The BACnet engineering-unit picker: the object editor puts a unit code
// into E_Selected_EU and "-> " + its name into Label5, shows the dialog
// modally and, on OK, takes the text of E_Selected_EU back. The user picks a
// category and a unit of it and takes it with Btn_Select_Eng_Unit, or types
// a code. The category stays chosen from one showing to the next. Created at
// start, it builds its widgets when first shown (or by Pick).
#include "common/forms/base_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TFBACnet_Eng_Unit : public TBaseForm {
    Q_OBJECT
public:
    explicit TFBACnet_Eng_Unit(QWidget *parent = nullptr);
    void Set_Lang() override;
    // Builds the widgets now (a showing does it otherwise; start-up stays light).
    void Ensure_Built() override;

    // The opening protocol of the callers: the dialog shows `code`; true,
    // with the code text the dialog ends with, on OK.
    bool Pick(QString &code);

    // Widgets (nullptr until built).
    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *E_Selected_EU = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *CB_Select_Type = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *CB_Select_Unit = nullptr;
    QToolButton *Btn_Select_Eng_Unit = nullptr;
    QWidget *P_Button = nullptr;
    QToolButton *Btn_OK = nullptr;
    QToolButton *Btn_Cancel = nullptr;

    // "-> " and the name of a code text (a text that is no number: "unknown").
    static QString Unit_Label(const QString &code);

public slots:
    void FormShow();
    void CB_Select_TypeSelect();
    void Btn_Select_Eng_UnitClick();

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFBACnet_Eng_Unit *FBACnet_Eng_Unit;
