#pragma once
// The first dialog of the OPC UA variable scan: the least and the most number
// of variables the scanner is to find. The edits keep what the user typed
// from one scan to the next ("3" and "6" at program start). Its texts are
// taken once, at creation (the program does not call Set_Lang on a language
// change). Created at start, it builds its widgets when first shown, with the
// texts noted at creation.
#include "common/forms/base_form.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

class TFOPC_UA_Scan_Server_Min_Max_Vars : public TBaseForm {
    Q_OBJECT
public:
    explicit TFOPC_UA_Scan_Server_Min_Max_Vars(QWidget *parent = nullptr);
    // Texts 4600..4609: the title at once, the rest noted and put on the
    // widgets when they are built.
    void Set_Lang() override;
    // Builds the widgets now (a showing does it otherwise; start-up stays light).
    void Ensure_Built() override;

    // Widgets (nullptr until built).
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

private:
    void Apply_Lang();

    QStringList lang_noted_; // texts 4600.. as noted by Set_Lang
    QString sw_code_noted_;  // SW_Code_Caption at creation
};

extern TFOPC_UA_Scan_Server_Min_Max_Vars *FOPC_UA_Scan_Server_Min_Max_Vars;
