#pragma once
// The first dialog of the OPC UA variable scan: the least and the most number
// of variables the scanner is to find. The edits keep what the user typed
// from one scan to the next ("3" and "6" at program start). Its texts are
// applied once, at creation.
#include "common/forms/base_form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFOPC_UA_Scan_Server_Min_Max_Vars : public TBaseForm {
    Q_OBJECT
public:
    explicit TFOPC_UA_Scan_Server_Min_Max_Vars(QWidget *parent = nullptr);
    void Set_Lang() override;

    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QLabel *LMinVars = nullptr;
    QLineEdit *EMinVars = nullptr;
    QLabel *LMaxVars = nullptr;
    QLineEdit *EMaxVars = nullptr;
    QWidget *P_Button = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;

    // Both numbers 1..1024, the minimum not above the maximum; the first
    // failure is shown.
    bool CheckNumVars();
    // Closes with OK when CheckNumVars passes.
    void Btn_OKClick();
};

extern TFOPC_UA_Scan_Server_Min_Max_Vars *FOPC_UA_Scan_Server_Min_Max_Vars;
