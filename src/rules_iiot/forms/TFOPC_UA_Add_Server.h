#pragma once
// The server dialog of the OPC UA client editor: whether a remote server is
// used, its address, the authorization (anonymous or user name and password),
// the security type and policy, and a description. It reads and writes no
// file: the editor puts a server's values in (Put_Server, modify mode) and
// takes them back on OK (Take_Server, both modes).
//
// A stored authorization or security type the drop-downs do not offer
// ("Certificate", "Sign and Encrypt") shows no selected entry and comes back
// unchanged unless the user picks another entry.
//
// Created at start, it builds its widgets when first shown (or when a
// server is put in).
#include "common/forms/base_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TOPC_UA_Server;

class TFOPC_UA_Add_Server : public TBaseForm {
    Q_OBJECT
public:
    explicit TFOPC_UA_Add_Server(QWidget *parent = nullptr);
    void Set_Lang() override;
    // Builds the widgets now (a showing does it otherwise; start-up stays light).
    void Ensure_Built() override;

    // 2: modify mode; any other value: add mode (the editor sets 1).
    int FormType = 1;

    // Widgets (nullptr until built).
    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QCheckBox *CB_OPC_UA_Server_Enable = nullptr;
    QLabel *L_Server_Add = nullptr;
    QLineEdit *E_Server_Add = nullptr;
    QLabel *L_Auth = nullptr;
    QComboBox *CB_Auth = nullptr;
    QLabel *L_User = nullptr;
    QLineEdit *E_User = nullptr;
    QLabel *L_Pass = nullptr;
    QLineEdit *E_Pass = nullptr; // masked
    QLabel *L_Certificate = nullptr;
    QPlainTextEdit *RE_Certificate = nullptr;
    QLabel *L_Priv_Key = nullptr;
    QPlainTextEdit *RE_Priv_Key = nullptr;
    QLabel *L_Sec_Type = nullptr;
    QComboBox *CB_Sec_Type = nullptr;
    QLabel *L_Sec_Policy = nullptr;
    QComboBox *CB_Sec_Policy = nullptr;
    QLabel *L_Mnemonic = nullptr;
    QLineEdit *E_Mnemonic = nullptr;
    QWidget *P_Button = nullptr;
    QToolButton *Btn_OK = nullptr;
    QToolButton *Btn_Cancel = nullptr;

    // A server's values into the controls (before showing in modify mode).
    void Put_Server(const TOPC_UA_Server &server);
    // The controls' values into a server (after OK; a form never shown gives
    // the values of a fresh one).
    void Take_Server(TOPC_UA_Server &server);

    void FormShow();
    // Layout by the selected authorization; no selection keeps the layout.
    void Change_Fields();
    // The security policy is chosen only when the security type is not "None";
    // with "None" it is "Basic 256".
    void Check_Authorization();
    // The checks of OK; the first failure is shown.
    bool Controlla_Dati();
    void Btn_OKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Place_Row(QLabel *label, QWidget *control, int label_top, int control_top);
};

extern TFOPC_UA_Add_Server *FOPC_UA_Add_Server;
