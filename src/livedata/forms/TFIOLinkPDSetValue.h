#pragma once
// The value dialog of the older live view: an inert form, created at start
// with its texts and never shown.
#include "common/forms/base_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TFIOLinkPDSetValue : public TBaseForm {
    Q_OBJECT
public:
    explicit TFIOLinkPDSetValue(QWidget *parent = nullptr);
    // Texts 5300..5306; applied at creation only.
    void Set_Lang() override;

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
};

extern TFIOLinkPDSetValue *FIOLinkPDSetValue;
