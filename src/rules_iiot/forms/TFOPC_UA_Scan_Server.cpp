/*
 * Runs an OPC UA node scan of the server in Server and shows the nodes it found in a grid, where
 * the user ticks Read and Write boxes. The constructor creates only the single-shot timer and
 * connects the runner's Finished signal. The widgets are built lazily by Ensure_Built, and every
 * method that touches them calls it first or checks for null. A program-made show clears the table
 * and, when an address is set and no scan runs, starts the timer whose timeout starts run_.
 * Scan_Finished then loads the result file into List_Var and fills the grid. While Scanning() is
 * true, done() holds the requested result in pending_result_, and Scan_Finished replays it.
 */
#include "rules_iiot/forms/TFOPC_UA_Scan_Server.h"

#include "common/code_tables.h"
#include "common/forms/rule_grid.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

// Global instance pointer; it starts null and nothing in this file sets it.
TFOPC_UA_Scan_Server *FOPC_UA_Scan_Server = nullptr;

namespace {

// The dialog is resized, not fixed, to these values. The title and button panels keep their fixed
// heights and the grid takes the rest, since it is added with stretch 1.
constexpr int Client_Width = 1035;
constexpr int Client_Height = 337;
constexpr int Title_Height = 69;
constexpr int Button_Panel_Height = 40;
// Delay from a showing to run_.Start, so FormShow returns before the scan begins.
constexpr int Timer_Scan_Ms = 100;

// One width per column, index 0 to OPC_UA_Scan_Col::Count - 1, applied in that order by
// Ensure_Built.
const int Widths[OPC_UA_Scan_Col::Count] = {40, 50, 50, 165, 115, 245, 115, 115, 113};
// Headers of columns 0 to 7 (column 8 has a fixed one) and the hints of 1 to 7.
const int Header_Ids[] = {4510, 4511, 4524, 4512, 4513, 4514, 4515, 4516};
// Seven texts, stored in Hint_ACG by Set_Lang even before the widgets exist.
const int Hint_Ids[] = {4517, 4525, 4518, 4519, 4520, 4521, 4522};

// Puts the index-th button 118 px right of the previous one, starting at x = 16; index 2 gives x =
// 252. Auto-default and default are off, so no button becomes the Enter target when it takes
// focus.
QPushButton *Make_Button(QWidget *parent, const char *name, int index)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setGeometry(16 + index * 118, 6, 110, 28);
    return b;
}

// Levels 1 and 2 name one access. Every other value gives "Read/Write", including 0 and 3, which
// matches Show_Variables_List ticking both boxes for 0.
QString Access_Text(quint8 level)
{
    switch (level) {
    case 1: return QStringLiteral("Read");
    case 2: return QStringLiteral("Write");
    default: return QStringLiteral("Read/Write");
    }
}

} // namespace

TFOPC_UA_Scan_Server::TFOPC_UA_Scan_Server(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FOPC_UA_Scan_Server"));
    // Sizeable, with the system menu and the maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    resize(Client_Width, Client_Height);

    // The scan's state is there from the start (the client editor asks
    // whether a scan runs); the widgets wait for the first showing.
    Timer_Scan = new QTimer(this);
    Timer_Scan->setObjectName(QStringLiteral("Timer_Scan"));
    Timer_Scan->setInterval(Timer_Scan_Ms);
    Timer_Scan->setSingleShot(true);
    // Makes sure the timer is inactive, so Scanning() is false until the first showing starts it.
    Timer_Scan->stop();
    connect(Timer_Scan, &QTimer::timeout, this, &TFOPC_UA_Scan_Server::Timer_ScanTimer);
    // Finished may arrive after the dialog was hidden; Scan_Finished builds the widgets itself if
    // needed.
    connect(&run_, &TOPC_UA_Scan_Run::Finished, this, &TFOPC_UA_Scan_Server::Scan_Finished);

    // Only the title and the hints are set here, because the widgets do not exist yet.
    Set_Lang();
}

void TFOPC_UA_Scan_Server::Ensure_Built()
{
    // P_Title is the first widget created, so a non-null P_Title marks the whole set as built and
    // makes repeated calls no-ops.
    if (P_Title)
        return;
    setSizeGripEnabled(true);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    P_Title = new QWidget(this);
    P_Title->setObjectName(QStringLiteral("P_Title"));
    P_Title->setFixedHeight(Title_Height);
    L_SW_Code = new QLabel(P_Title);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    L_SW_Code->setFont(Form_Font(32));
    L_SW_Code->setGeometry(16, 4, 400, 36);
    L_SW_Desc = new QLabel(P_Title);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setFont(Form_Font(11, true));
    L_SW_Desc->setGeometry(16, 44, 400, 18);
    LWaiting = new QLabel(P_Title);
    LWaiting->setObjectName(QStringLiteral("LWaiting"));
    LWaiting->setFont(Form_Font(32, true));
    LWaiting->setAlignment(Qt::AlignCenter);
    LWaiting->setGeometry(420, 14, Client_Width - 436, 40);
    QPalette grey = L_SW_Code->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    for (QLabel *l : {L_SW_Code, L_SW_Desc, LWaiting})
        l->setPalette(grey);
    LWaiting->hide();
    L_SW_Code->setText(SW_Code_Caption);
    box->addWidget(P_Title);

    ACG_OPC_UA_Scan_Var = new TRuleGrid(this);
    ACG_OPC_UA_Scan_Var->setObjectName(QStringLiteral("ACG_OPC_UA_Scan_Var"));
    QStringList headers;
    for (int c = 1; c < OPC_UA_Scan_Col::Count; ++c)
        headers << QString();
    // The loop gives Count - 1 empty header strings; Set_Lang writes the real texts afterwards.
    ACG_OPC_UA_Scan_Var->Setup(1, headers, 0);
    for (int c = 0; c < OPC_UA_Scan_Col::Count; ++c)
        ACG_OPC_UA_Scan_Var->setColumnWidth(c, Widths[c]);
    ACG_OPC_UA_Scan_Var->Set_Check_Column(OPC_UA_Scan_Col::Read);
    ACG_OPC_UA_Scan_Var->Set_Check_Column(OPC_UA_Scan_Col::Write);
    // Columns Display_Name through Name_Space_Index only show scan data; Read and Write stay
    // editable as check boxes.
    for (int c = OPC_UA_Scan_Col::Display_Name; c <= OPC_UA_Scan_Col::Name_Space_Index; ++c)
        ACG_OPC_UA_Scan_Var->Set_Read_Only_Column(c);
    // Column 8 keeps this fixed text, because Header_Ids only covers columns 0 to 7.
    ACG_OPC_UA_Scan_Var->Set_Header(OPC_UA_Scan_Col::Read_Write, QStringLiteral("Read/Write"));
    box->addWidget(ACG_OPC_UA_Scan_Var, 1);

    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    P_Button->setFixedHeight(Button_Panel_Height);
    Btn_OK = Make_Button(P_Button, "Btn_OK", 0);
    Btn_Cancel = Make_Button(P_Button, "Btn_Cancel", 1);
    Btn_SelectAllRead = Make_Button(P_Button, "Btn_SelectAllRead", 2);
    Btn_ClearAllRead = Make_Button(P_Button, "Btn_ClearAllRead", 3);
    Btn_SelectAllWrite = Make_Button(P_Button, "Btn_SelectAllWrite", 4);
    Btn_ClearAllWrite = Make_Button(P_Button, "Btn_ClearAllWrite", 5);
    box->addWidget(P_Button);

    // accept and reject end in the overridden done, so OK and Cancel pressed during a scan are
    // deferred, not lost.
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_SelectAllRead, &QPushButton::clicked, this, [this] { Set_All(OPC_UA_Scan_Col::Read, true); });
    connect(Btn_ClearAllRead, &QPushButton::clicked, this, [this] { Set_All(OPC_UA_Scan_Col::Read, false); });
    connect(Btn_SelectAllWrite, &QPushButton::clicked, this, [this] { Set_All(OPC_UA_Scan_Col::Write, true); });
    connect(Btn_ClearAllWrite, &QPushButton::clicked, this, [this] { Set_All(OPC_UA_Scan_Col::Write, false); });

    // This second call, now that P_Title exists, puts the texts on the labels, the buttons and the
    // headers.
    Set_Lang();
}

void TFOPC_UA_Scan_Server::Set_Lang()
{
    setWindowTitle(LT(4500));
    Hint_ACG.clear();
    for (int id : Hint_Ids)
        Hint_ACG << LT(id);
    // Before building, only the title and Hint_ACG are filled.
    if (!P_Title)
        return; // the rest when the widgets are built
    L_SW_Desc->setText(LT(4501));
    LWaiting->setText(LT(4523));
    const struct {
        QPushButton *button;
        int caption;
        int hint;
    } buttons[] = {{Btn_OK, 4502, 4506},           {Btn_Cancel, 4503, 4507},
                   {Btn_SelectAllRead, 4504, 4508}, {Btn_ClearAllRead, 4505, 4509},
                   {Btn_SelectAllWrite, 4526, 4528}, {Btn_ClearAllWrite, 4527, 4529}};
    for (const auto &b : buttons) {
        b.button->setText(LT(b.caption));
        b.button->setToolTip(LT(b.hint));
    }
    // Header_Ids go to columns 0, 1, 2, ... in array order.
    int c = 0;
    for (int id : Header_Ids)
        ACG_OPC_UA_Scan_Var->Set_Header(c++, LT(id));
}

void TFOPC_UA_Scan_Server::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, for example when the window is restored, so
    // only a show() made by the program resets the table and may start a scan.
    if (!event->spontaneous())
        FormShow();
    TBaseForm::showEvent(event);
}

void TFOPC_UA_Scan_Server::FormShow()
{
    Ensure_Built();
    // Clears a result left from an earlier showing, so Scan_Finished does not close this one with
    // it.
    pending_result_ = -1;
    L_SW_Code->setText(SW_Code_Caption);
    Erase_Table();
    // With an address and no scan running, the old list is dropped and a new scan is queued. With
    // no address, the last list is shown again. If a scan from an earlier showing is still
    // running, the table stays erased until Scan_Finished fills it.
    if (!Server.server_address.isEmpty() && !Scanning()) {
        List_Var.Clear();
        LWaiting->show();
        Timer_Scan->start();
    } else if (!Scanning()) {
        Show_Variables_List();
    }
}

bool TFOPC_UA_Scan_Server::Scanning() const
{
    // The timer term covers the 100 ms before the runner starts, so done() defers during that gap
    // too.
    return Timer_Scan->isActive() || run_.Busy();
}

void TFOPC_UA_Scan_Server::Timer_ScanTimer()
{
    Timer_Scan->stop(); // once per showing
    run_.Start(Server);
}

void TFOPC_UA_Scan_Server::Scan_Finished()
{
    Ensure_Built();
    // Without a result, List_Var stays as FormShow cleared it, and the table below is erased.
    if (run_.Result_Found())
        Read_OPC_UA_Scan_File(OPC_UA_Scan_Result_File(), OPC_UA_Scan_Node_Limit(Server), List_Var);
    LWaiting->hide();
    Show_Variables_List();
    // Replays an OK or Cancel asked for during the scan; the field is reset before QDialog::done
    // so the result is used only once.
    if (pending_result_ >= 0) {
        const int r = pending_result_;
        pending_result_ = -1;
        QDialog::done(r);
    }
}

void TFOPC_UA_Scan_Server::done(int result)
{
    if (Scanning()) {
        pending_result_ = result; // the dialog ends when the scan is over
        return;
    }
    QDialog::done(result);
}

void TFOPC_UA_Scan_Server::Erase_Table()
{
    Ensure_Built();
    // One blank data row remains, and its number is cleared so an empty scan shows no row number.
    ACG_OPC_UA_Scan_Var->Set_Data_Rows(1);
    ACG_OPC_UA_Scan_Var->Clear_Cells();
    ACG_OPC_UA_Scan_Var->Set_Number_Text(1, QString()); // no node, no number
}

void TFOPC_UA_Scan_Server::Show_Variables_List()
{
    Ensure_Built();
    if (List_Var.empty()) {
        Erase_Table();
        return;
    }
    TRuleGrid *g = ACG_OPC_UA_Scan_Var;
    // At most OPC_UA_Scan_Max_Nodes rows are shown, even if the list holds more; data rows are
    // 1-based.
    const int n = qMin(List_Var.size(), OPC_UA_Scan_Max_Nodes);
    g->Set_Data_Rows(n);
    g->Clear_Cells();
    g->Reset_Numbers();
    for (int i = 0; i < n; ++i) {
        const opcua_structure &node = List_Var[i];
        const int row = i + 1;
        // Level 0 ticks both boxes. Level 2 gives Read empty, Write "Y" and "Write" in column 8,
        // while level 3 ticks both by its bits.
        const bool both = node.accessLevel == 0;
        g->Set_Cells(OPC_UA_Scan_Col::Read, row, both || (node.accessLevel & 1) ? QStringLiteral("Y") : QString());
        g->Set_Cells(OPC_UA_Scan_Col::Write, row, both || (node.accessLevel & 2) ? QStringLiteral("Y") : QString());
        g->Set_Cells(OPC_UA_Scan_Col::Display_Name, row,
                     node.displayName ? QString::fromLocal8Bit(node.displayName) : QString());
        g->Set_Cells(OPC_UA_Scan_Col::Node_Type, row, OPCUA_NodeId_Type_Name(node.identifierType));
        QString id;
        OPCUA_NodeId_To_Text(node, id);
        g->Set_Cells(OPC_UA_Scan_Col::Node_Identifier, row, id);
        g->Set_Cells(OPC_UA_Scan_Col::Data_Type, row, OPCUA_Data_Type_Name(node.dataType));
        g->Set_Cells(OPC_UA_Scan_Col::Name_Space_Index, row, QString::number(node.nameSpaceIndex));
        g->Set_Cells(OPC_UA_Scan_Col::Read_Write, row, Access_Text(node.accessLevel));
    }
}

void TFOPC_UA_Scan_Server::Set_All(int column, bool select)
{
    Ensure_Built();
    // With no nodes, the single blank row of an erased table stays blank.
    if (List_Var.empty())
        return;
    // Unticked cells may hold "N" from here or be empty from Show_Variables_List; Ticked treats
    // both as unticked.
    const QString text = select ? QStringLiteral("Y") : QStringLiteral("N");
    for (int r = 1; r <= ACG_OPC_UA_Scan_Var->Data_Rows(); ++r)
        ACG_OPC_UA_Scan_Var->Set_Cells(column, r, text);
}

bool TFOPC_UA_Scan_Server::Ticked(int column, int row) const
{
    // Returns false before the widgets are built.
    return ACG_OPC_UA_Scan_Var && ACG_OPC_UA_Scan_Var->Cells(column, row) == QLatin1String("Y");
}
