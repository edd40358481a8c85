#pragma once
#include "common/forms/base_form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Asks the name of a new configuration and creates its folder. Created at
// start, it builds its widgets when first shown.
class TFNew_Project : public TBaseForm {
    Q_OBJECT
public:
    explicit TFNew_Project(QWidget *parent = nullptr);
    void Set_Lang() override;
    // Builds the widgets now (a showing does it otherwise; start-up stays light).
    void Ensure_Built() override;
    void Btn_OKClick();

    // Widgets (nullptr until built).

    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *E_New_Proj = nullptr;
    QWidget *P_Button = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFNew_Project *FNew_Project;
