#pragma once
// The value dialog of the older live view: an inert form, created at start
// with its texts and never shown. Its widgets are made at the first showing
// (or by Ensure_Built), with the texts noted at creation.
#include "common/forms/base_form.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TFIOLinkPDSetValue : public TBaseForm {
    Q_OBJECT
public:
    explicit TFIOLinkPDSetValue(QWidget *parent = nullptr);
    // Notes texts 5300..5306 (the program does so at creation only) and
    // applies them to the widgets when built.
    void Set_Lang() override;
    // Builds the widgets now (a showing does it otherwise; start-up stays light).
    void Ensure_Built() override;

    // Widgets (nullptr until built).
    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QLabel *L_Value = nullptr;
    QLineEdit *E_Value = nullptr;
    QComboBox *CB_Value = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;
    // 0 Boolean, 1 or 2 integer, 3 float.
    int VarType = 0;

private:
    void Apply_Lang();
    // What the widgets show when built.
    QString SW_Code_Noted;
    QStringList lang_noted_; // 5300..5306
};

extern TFIOLinkPDSetValue *FIOLinkPDSetValue;
