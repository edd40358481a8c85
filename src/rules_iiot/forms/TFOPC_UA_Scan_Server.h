#pragma once
// The scan dialog of the OPC UA variable scan. Shown with a server address in
// `Server`, it runs the scanner (rules_iiot/opcua_scan.h) 100 ms after it
// appears and shows the nodes found, one per row, with a Read and a Write box
// the user ticks; shown without one it shows the last scan again. While a
// scan runs the dialog stays responsive but cannot end: OK or Cancel asked
// then take effect when the scan is over. Created at start, it builds its
// widgets when first shown.
#include "common/forms/base_form.h"
#include "common/opcua_ids.h"
#include "rules_iiot/opcua_scan.h"

#include <QStringList>

class QLabel;
class QPushButton;
class QTimer;
class TRuleGrid;

// Columns of the scan table.
namespace OPC_UA_Scan_Col {
enum : int {
    Read = 1,
    Write,
    Display_Name,
    Node_Type,
    Node_Identifier,
    Data_Type,
    Name_Space_Index,
    Read_Write,
    Count // 9
};
}

class TFOPC_UA_Scan_Server : public TBaseForm {
    Q_OBJECT
public:
    explicit TFOPC_UA_Scan_Server(QWidget *parent = nullptr);
    void Set_Lang() override;
    // Builds the widgets now (a showing does it otherwise; start-up stays light).
    void Ensure_Built() override;

    // Widgets (nullptr until built; the timer exists from the start).
    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QLabel *LWaiting = nullptr;
    TRuleGrid *ACG_OPC_UA_Scan_Var = nullptr;
    QWidget *P_Button = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;
    QPushButton *Btn_SelectAllRead = nullptr;
    QPushButton *Btn_ClearAllRead = nullptr;
    QPushButton *Btn_SelectAllWrite = nullptr;
    QPushButton *Btn_ClearAllWrite = nullptr;
    QTimer *Timer_Scan = nullptr;

    opcua_server_to_discover Server; // the server to scan
    TOPC_UA_Scan_List List_Var;      // the nodes of the last scan
    QStringList Hint_ACG;            // header hints of columns 1 to 7 (not shown)

    void FormShow();
    void Timer_ScanTimer();
    void Erase_Table();
    void Show_Variables_List();
    // "Y" (select) or "N" (clear) into every data row of the Read or the
    // Write column, when the scan list is not empty.
    void Set_All(int column, bool select);
    // True while a scan runs.
    bool Scanning() const;
    // The scan table's column of a data row holds "Y" (never before building).
    bool Ticked(int column, int row) const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Scan_Finished();

    TOPC_UA_Scan_Run run_;
    int pending_result_ = -1; // asked for while a scan ran
};

extern TFOPC_UA_Scan_Server *FOPC_UA_Scan_Server;
