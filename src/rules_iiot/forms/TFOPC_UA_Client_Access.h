#pragma once
// The OPC UA client editor (OPC_UA_Client.xml): the remote servers in the
// server table (changed only through the server dialog TFOPC_UA_Add_Server)
// and, for the selected server, its read and write variables in two tables
// of 1024 rows on the pages of PC_OPC_UA_Vars. A splitter parts the server
// panel from the variables; the window can be sized.
//
// The editor does not use the TRuleEditor frame: its tables are not rows of
// one file section but the variable lists of the selected server, and the
// file nests them by server. It uses the shared grid (TRuleGrid), its row
// routines and the rule-file helpers, and holds the configuration in the
// objects of rules_iiot/opcua_client_objects.h while it is open:
//  - showing loads the file into OPC_UA_Server_List (a missing file gives an
//    empty editor; a file that cannot be loaded completely is reported and
//    OK asks before it is replaced, keeping the old file beside it);
//  - the variable tables show the server of the server table's current row,
//    however it became current (a click, the keys, Add or Delete): that row
//    is the one record of the server shown; while there is no server the
//    variable tables and their row buttons are disabled, so that nothing is
//    typed that belongs to no server;
//  - a variable table is read back into the server that was selected when
//    the table got the focus (Ind_Server) whenever the focus leaves it (a
//    cell editor of the table does not count as leaving), before the tables
//    show another server, and after each row button into the selected server;
//  - OK checks every enabled variable (OPC_UA_Client_Check) and writes the
//    file whole, owner-only; Cancel writes nothing.
// Passwords, certificates and private keys show as a marker in the server
// table.
#include "common/forms/base_form.h"
#include "rules_iiot/opcua_client_objects.h"

#include <QStringList>

class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;
class TRuleGrid;

class TFOPC_UA_Client_Access : public TBaseForm {
    Q_OBJECT
public:
    explicit TFOPC_UA_Client_Access(QWidget *parent = nullptr);
    ~TFOPC_UA_Client_Access() override;
    void Set_Lang() override;

    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QSplitter *Splitter1 = nullptr;
    QWidget *P_OPC_UA_Server_List = nullptr;
    QLabel *L_Server_List_Title = nullptr;
    TRuleGrid *ACG_OPC_UA_Server = nullptr;
    QPushButton *Btn_Add_Server = nullptr;
    QPushButton *Btn_Modify_Server = nullptr;
    QPushButton *Btn_Delete_Server = nullptr;
    QPushButton *Btn_Scan_Server = nullptr; // laid out hidden
    QWidget *P_OPC_UA_Var_List = nullptr;
    QLabel *L_Variables_List_Title = nullptr;
    QTabWidget *PC_OPC_UA_Vars = nullptr;
    QWidget *TS_OPC_UA_Var_Read = nullptr;
    QWidget *TS_OPC_UA_Var_Write = nullptr;
    TRuleGrid *ACG_OPC_UA_Var_R = nullptr;
    TRuleGrid *ACG_OPC_UA_Var_W = nullptr;
    QWidget *P_Button = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;
    QPushButton *Btn_DelRow = nullptr;
    QPushButton *Btn_InsRow = nullptr;
    QPushButton *Btn_CopyRow = nullptr;
    QPushButton *Btn_PasteRow = nullptr;
    QPushButton *Btn_AutoPosition = nullptr;

    // Header hints: entry i belongs to column i + 1.
    QStringList Hint_Server_List;
    QStringList Hint_Var_R_List;
    QStringList Hint_Var_W_List;
    bool Do_Copy_Read = false;  // the last row copied here came from the read table
    bool Do_Copy_Write = false; // ... from the write table
    TOPC_UA_Server_List OPC_UA_Server_List;
    // The server whose variables are in the tables while a variable table
    // has the focus; -1 otherwise.
    int Ind_Server = -1;

    // Builds the widgets now (the first showing does it otherwise).
    void Ensure_Built() override;

    // Index of the server selected in the server table (its row - 1); may be
    // outside the list.
    int Selected_Server() const;

    void FormShow();
    // The server table from OPC_UA_Server_List, its current row kept where
    // the list allows; a caller that changed which server a row stands for
    // shows the variables again (Show_OPC_UA_Var_List).
    void Show_OPC_UA_Server_List();
    void Erase_OPC_UA_Var_R_List();
    void Erase_OPC_UA_Var_W_List();
    void Show_OPC_UA_Var_List();
    void Save_Variable_in_Read();
    void Save_Variable_in_Write();
    void Delete_Server_Var_OPC_UA();

    void Add_Server();
    void Modify_Server();
    void Delete_Server();

    // True when every check passes; else the first failure is shown.
    bool Controllo_Dati();
    void Btn_OKClick();
    void Btn_CancelClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();
    void Btn_AutoPositionClick();
    // The Scan button stays hidden and does nothing: the scan is reached
    // through Scan_Server.
    void Btn_Scan_ServerClick() {}

    // The OPC UA variable scan of the selected server: asks the numbers of
    // variables to find, runs the scan dialog and, on its OK, appends the
    // ticked nodes to the server's read and write variables (or replaces
    // them, when the user answers No to the question whether to append).
    void Scan_Server();
    // The nodes ticked in the scan dialog's Read (Write) column appended to
    // the selected server's read (write) variables.
    void Add_Variables_In_Read();
    void Add_Variables_In_Write();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The server table's current row moved: the tables show its server
    // (what they held read back first into the server they showed).
    void Server_Row_Changed();
    TRuleGrid *Make_Var_Table(QWidget *page, const char *name, int columns, const int *widths, bool write);
    // Focus moves of the application: entering and leaving a variable table.
    void Add_Scanned(bool write);
    void Focus_Changed(QWidget *old_widget, QWidget *now);
    void Var_Enter(TRuleGrid *grid);
    void Var_Exit(TRuleGrid *grid);
    // A variable table that still counts as having the focus is read back
    // now (before a button acts).
    void Leave_Var_Tables();
    // The table of the active page is read back into the selected server.
    void Read_Back_Active();
    bool Read_Page_Active() const;
    TRuleGrid *Active_Var_Grid() const;
    bool Has_Focus_Inside(const QWidget *w) const;

    bool built_ = false;
    bool listing_ = false;         // the server table is being filled
    TRuleGrid *entered_ = nullptr; // the variable table Ind_Server belongs to
    bool load_incomplete_ = false; // the file of this showing was not loaded completely
};

extern TFOPC_UA_Client_Access *FOPC_UA_Client_Access;
