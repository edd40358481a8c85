/*
 * Edits the OPC UA client file: a list of servers, each with a read list and a write list of
 * variables, shown as a server grid above two variable grids on tabs. OPC_UA_Server_List holds the
 * data, and the variable grids only mirror the selected server. Edits typed in a grid are copied
 * back when the focus leaves it (Focus_Changed, Var_Exit) or before a button or server change acts
 * (Leave_Var_Tables, Read_Back_Active). entered_ and Ind_Server record which grid is being edited
 * and which server its rows came from, so rows are saved only into the server they were shown
 * from. FormShow reloads the file on each non-spontaneous showing, and OK checks the whole list
 * before writing it.
 */
#include "rules_iiot/forms/TFOPC_UA_Client_Access.h"

#include "common/forms/rule_grid.h"
#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/rule_file.h"
#include "common/ucomon.h"
#include "common/lang_format.h"
#include "rules_iiot/forms/TFOPC_UA_Add_Server.h"
#include "rules_iiot/forms/TFOPC_UA_Scan_Server.h"
#include "rules_iiot/forms/TFOPC_UA_Scan_Server_Min_Max_Vars.h"
#include "rules_iiot/opcua_client_checks.h"
#include "rules_iiot/opcua_client_file.h"
#include "rules_iiot/opcua_client_tables.h"
#include "rules_iiot/opcua_scan.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>

TFOPC_UA_Client_Access *FOPC_UA_Client_Access = nullptr;

namespace {

constexpr int Client_Width = 1150;
constexpr int Client_Height = 660;
constexpr int Title_Height = 69;
constexpr int Server_Panel_Height = 220;
constexpr int Title_Line_Height = 22;
constexpr int Button_Bar_Height = 40;
// Buttons are placed at Button_Left + index * Button_Step: for example, index 3 starts at 16 + 3 *
// 118 = 370.
constexpr int Button_Width = 110;
constexpr int Button_Height = 28;
constexpr int Button_Left = 16;
constexpr int Button_Step = 118;

// Asked before OK replaces a file that was not loaded completely.
constexpr int Txt_Replace_Incomplete_File = 4840;
constexpr int Txt_Delete_Server = 4789;
constexpr int Txt_Delete_Row = 4793;
constexpr int Txt_Auto_Position = 4794;
constexpr int Txt_Scan_Table_Full = 4530; // "%d": ticked nodes left out

// Each array has one entry per column of its grid; Ensure_Built and Make_Var_Table read exactly
// Count entries from it.
const int Server_Widths[OPC_UA_Server_Col::Count] = {40, 50, 200, 100, 100, 90, 100, 100, 100, 100, 140};
const int Read_Widths[OPC_UA_Read_Col::Count] = {40, 50, 100, 90, 100, 90, 120, 75, 55,
                                                 55, 80, 70,  70, 40, 80, 65, 150};
const int Write_Widths[OPC_UA_Write_Col::Count] = {40, 50, 100, 90, 100, 90, 120, 68, 68,
                                                   52, 70, 80,  70, 70, 40, 80, 65, 150};

// Text ids of the headers (from column 0) and of the header hints (from column 1).
const QVector<int> Server_Headers = {4711, 4712, 4713, 4714, 4715, 4716, 4717, 4718, 4719, 4720, 4721};
// Every hint list is one id shorter than its header list, because hints start at column 1: 10
// against 11 for servers, 16 against 17 for read, 17 against 18 for write.
const QVector<int> Server_Hints = {4722, 4723, 4724, 4725, 4726, 4727, 4728, 4729, 4730, 4731};
const QVector<int> Read_Headers = {4745, 4746, 4747, 4748, 4749, 4750, 4751, 4813, 4814,
                                   4815, 4752, 4753, 4829, 4805, 4806, 4825, 4754};
const QVector<int> Read_Hints = {4755, 4756, 4757, 4758, 4759, 4760, 4816, 4817,
                                 4818, 4761, 4762, 4830, 4807, 4808, 4826, 4763};
const QVector<int> Write_Headers = {4764, 4765, 4766, 4767, 4768, 4769, 4770, 4838, 4771,
                                    4772, 4773, 4774, 4775, 4831, 4809, 4810, 4827, 4776};
const QVector<int> Write_Hints = {4777, 4778, 4779, 4780, 4781, 4782, 4839, 4784, 4783,
                                  4785, 4786, 4787, 4832, 4811, 4812, 4828, 4788};

QPushButton *Make_Button(QWidget *parent, const char *name, int index, const QString &caption = QString())
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false); // Enter belongs to the grids
    b->setDefault(false);
    // Buttons sit in their bar by absolute geometry, centred vertically: top = (40 - 28) / 2 = 6.
    b->setGeometry(Button_Left + index * Button_Step, (Button_Bar_Height - Button_Height) / 2, Button_Width,
                   Button_Height);
    return b;
}

QStringList Texts(const QVector<int> &ids)
{
    // Looks up each id with LT in order, so the hint lists follow the current language each time
    // Set_Lang runs.
    QStringList out;
    for (int id : ids)
        out << LT(id);
    return out;
}

void Apply_Headers(TRuleGrid *grid, const QVector<int> &ids)
{
    // Stops at the shorter of the id list and the grid's columns, so a mismatch leaves columns
    // untitled instead of reading past the list.
    for (int c = 0; c < ids.size() && c < grid->columnCount(); ++c)
        grid->Set_Header(c, LT(ids.at(c)));
}

// True when `w` is `ancestor` or lies inside it, popups of its cell editors
// included.
bool Inside(const QWidget *w, const QWidget *ancestor)
{
    // Walks up the parentWidget chain from w; a null w, such as no focus widget at all, gives
    // false.
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

} // namespace

TFOPC_UA_Client_Access::TFOPC_UA_Client_Access(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FOPC_UA_Client_Access"));
    // Sizeable, with the system menu and the maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    // Only the window setup happens here; the widgets come from Ensure_Built.
    resize(Client_Width, Client_Height);
    Set_Lang();
}

TFOPC_UA_Client_Access::~TFOPC_UA_Client_Access()
{
    // Children go before the base: no focus move may reach this form then.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // With built_ false, Focus_Changed and eventFilter ignore anything that still arrives during
    // teardown.
    built_ = false;
}

// Builds one variable grid of OPC_UA_Max_Variables rows and adds it to page's layout, so page must
// already have one; Ensure_Built gives each tab page a QVBoxLayout first. The columns - 1 empty
// headers are filled in later by Set_Lang.
TRuleGrid *TFOPC_UA_Client_Access::Make_Var_Table(QWidget *page, const char *name, int columns, const int *widths,
                                                   bool write)
{
    auto *grid = new TRuleGrid(page);
    grid->setObjectName(QLatin1String(name));
    page->layout()->addWidget(grid);
    QStringList headers;
    for (int c = 1; c < columns; ++c)
        headers << QString();
    grid->Setup(OPC_UA_Max_Variables, headers, 0);
    for (int c = 0; c < columns; ++c)
        grid->setColumnWidth(c, widths[c]);
    const QStringList bits = OPC_UA_Start_Bit_Items();
    // The write grid gets the extra tick columns On_Change, On_CMD and On_Timer and no Var_Array
    // pick list; the read grid has Var_Array.
    if (write) {
        using namespace OPC_UA_Write_Col;
        for (int c : {Enable, On_Change, On_CMD, On_Timer, Swap, Swap_Word, Swap_All})
            grid->Set_Check_Column(c);
        grid->Set_Combo_Column(Node_Type, OPC_UA_Node_Type_Items());
        grid->Set_Combo_Column(Var_Type, OPC_UA_Var_Type_Items());
        grid->Set_Combo_Column(Start_Bit, bits);
    } else {
        using namespace OPC_UA_Read_Col;
        for (int c : {Enable, Swap, Swap_Word, Swap_All})
            grid->Set_Check_Column(c);
        grid->Set_Combo_Column(Node_Type, OPC_UA_Node_Type_Items());
        grid->Set_Combo_Column(Var_Type, OPC_UA_Var_Type_Items());
        grid->Set_Combo_Column(Var_Array, OPC_UA_Var_Array_Items());
        grid->Set_Combo_Column(Start_Bit, bits);
    }
    return grid;
}

void TFOPC_UA_Client_Access::Ensure_Built()
{
    if (built_)
        return;
    // built_ is set before anything is created, so any call made while building returns at once.
    built_ = true;

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    P_Title = new QWidget(this);
    P_Title->setObjectName(QStringLiteral("P_Title"));
    P_Title->setFixedHeight(Title_Height);
    L_SW_Code = new QLabel(P_Title);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    L_SW_Code->setFont(Form_Font(32));
    L_SW_Code->setGeometry(16, 4, Client_Width - 32, 36);
    L_SW_Desc = new QLabel(P_Title);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setFont(Form_Font(11, true));
    L_SW_Desc->setGeometry(16, 44, Client_Width - 32, 18);
    QPalette grey = L_SW_Code->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    L_SW_Code->setPalette(grey);
    L_SW_Desc->setPalette(grey);
    L_SW_Code->setText(SW_Code_Caption);
    box->addWidget(P_Title);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    // The splitter takes all the height left below the title.
    box->addWidget(Splitter1, 1);

    // The servers.
    P_OPC_UA_Server_List = new QWidget;
    P_OPC_UA_Server_List->setObjectName(QStringLiteral("P_OPC_UA_Server_List"));
    auto *server_box = new QVBoxLayout(P_OPC_UA_Server_List);
    server_box->setContentsMargins(0, 0, 0, 0);
    server_box->setSpacing(0);
    L_Server_List_Title = new QLabel(P_OPC_UA_Server_List);
    L_Server_List_Title->setObjectName(QStringLiteral("L_Server_List_Title"));
    L_Server_List_Title->setFont(Form_Font(11, true));
    L_Server_List_Title->setFixedHeight(Title_Line_Height);
    L_Server_List_Title->setIndent(16);
    server_box->addWidget(L_Server_List_Title);
    ACG_OPC_UA_Server = new TRuleGrid(P_OPC_UA_Server_List);
    ACG_OPC_UA_Server->setObjectName(QStringLiteral("ACG_OPC_UA_Server"));
    {
        QStringList headers;
        for (int c = 1; c < OPC_UA_Server_Col::Count; ++c)
            headers << QString();
        // The server grid starts with one row; Show_OPC_UA_Server_List later sizes it to the list.
        ACG_OPC_UA_Server->Setup(1, headers, 0);
    }
    for (int c = 0; c < OPC_UA_Server_Col::Count; ++c)
        ACG_OPC_UA_Server->setColumnWidth(c, Server_Widths[c]);
    ACG_OPC_UA_Server->Set_Check_Column(OPC_UA_Server_Col::Enable);
    for (int c = 1; c < OPC_UA_Server_Col::Count; ++c)
        ACG_OPC_UA_Server->Set_Read_Only_Column(c); // every change goes through the server dialog
    ACG_OPC_UA_Server->setSelectionBehavior(QAbstractItemView::SelectRows);
    ACG_OPC_UA_Server->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Viewport mouse events pass through eventFilter, so a double click on empty space below the
    // rows can add a server.
    ACG_OPC_UA_Server->viewport()->installEventFilter(this);
    server_box->addWidget(ACG_OPC_UA_Server, 1);
    auto *server_bar = new QWidget(P_OPC_UA_Server_List);
    server_bar->setObjectName(QStringLiteral("P_Server_Buttons"));
    server_bar->setFixedHeight(Button_Bar_Height);
    Btn_Add_Server = Make_Button(server_bar, "Btn_Add_Server", 0);
    Btn_Modify_Server = Make_Button(server_bar, "Btn_Modify_Server", 1);
    Btn_Delete_Server = Make_Button(server_bar, "Btn_Delete_Server", 2);
    Btn_Scan_Server = Make_Button(server_bar, "Btn_Scan_Server", 3);
    Btn_Scan_Server->hide();
    server_box->addWidget(server_bar);
    Splitter1->addWidget(P_OPC_UA_Server_List);

    // The variables of the selected server.
    P_OPC_UA_Var_List = new QWidget;
    P_OPC_UA_Var_List->setObjectName(QStringLiteral("P_OPC_UA_Var_List"));
    auto *var_box = new QVBoxLayout(P_OPC_UA_Var_List);
    var_box->setContentsMargins(0, 0, 0, 0);
    var_box->setSpacing(0);
    L_Variables_List_Title = new QLabel(P_OPC_UA_Var_List);
    L_Variables_List_Title->setObjectName(QStringLiteral("L_Variables_List_Title"));
    L_Variables_List_Title->setFont(Form_Font(11, true));
    L_Variables_List_Title->setFixedHeight(Title_Line_Height);
    L_Variables_List_Title->setIndent(16);
    var_box->addWidget(L_Variables_List_Title);
    PC_OPC_UA_Vars = new QTabWidget(P_OPC_UA_Var_List);
    PC_OPC_UA_Vars->setObjectName(QStringLiteral("PC_OPC_UA_Vars"));
    // Each tab page gets a margin-free layout before Make_Var_Table adds its grid to
    // page->layout().
    for (QWidget **page : {&TS_OPC_UA_Var_Read, &TS_OPC_UA_Var_Write}) {
        *page = new QWidget;
        auto *l = new QVBoxLayout(*page);
        l->setContentsMargins(0, 0, 0, 0);
    }
    TS_OPC_UA_Var_Read->setObjectName(QStringLiteral("TS_OPC_UA_Var_Read"));
    TS_OPC_UA_Var_Write->setObjectName(QStringLiteral("TS_OPC_UA_Var_Write"));
    ACG_OPC_UA_Var_R = Make_Var_Table(TS_OPC_UA_Var_Read, "ACG_OPC_UA_Var_R", OPC_UA_Read_Col::Count, Read_Widths,
                                      false);
    ACG_OPC_UA_Var_W = Make_Var_Table(TS_OPC_UA_Var_Write, "ACG_OPC_UA_Var_W", OPC_UA_Write_Col::Count,
                                      Write_Widths, true);
    PC_OPC_UA_Vars->addTab(TS_OPC_UA_Var_Read, QStringLiteral("Variables in Read"));
    PC_OPC_UA_Vars->addTab(TS_OPC_UA_Var_Write, QStringLiteral("Variables in Write"));
    PC_OPC_UA_Vars->setCurrentIndex(0);
    var_box->addWidget(PC_OPC_UA_Vars, 1);
    P_Button = new QWidget(P_OPC_UA_Var_List);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    P_Button->setFixedHeight(Button_Bar_Height);
    Btn_OK = Make_Button(P_Button, "Btn_OK", 0);
    Btn_Cancel = Make_Button(P_Button, "Btn_Cancel", 1);
    Btn_DelRow = Make_Button(P_Button, "Btn_DelRow", 2);
    Btn_InsRow = Make_Button(P_Button, "Btn_InsRow", 3);
    Btn_CopyRow = Make_Button(P_Button, "Btn_CopyRow", 4);
    Btn_PasteRow = Make_Button(P_Button, "Btn_PasteRow", 5);
    Btn_AutoPosition = Make_Button(P_Button, "Btn_AutoPosition", 6, QStringLiteral("Auto Pos"));
    var_box->addWidget(P_Button);
    Splitter1->addWidget(P_OPC_UA_Var_List);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // The initial split gives 220 pixels to the servers and 660 - 69 - 220 = 371 to the variables;
    // only the variable side stretches when the window grows.
    Splitter1->setSizes({Server_Panel_Height, Client_Height - Title_Height - Server_Panel_Height});

    connect(Btn_Add_Server, &QPushButton::clicked, this, &TFOPC_UA_Client_Access::Add_Server);
    connect(Btn_Modify_Server, &QPushButton::clicked, this, &TFOPC_UA_Client_Access::Modify_Server);
    connect(Btn_Delete_Server, &QPushButton::clicked, this, &TFOPC_UA_Client_Access::Delete_Server);
    connect(Btn_Scan_Server, &QPushButton::clicked, this, &TFOPC_UA_Client_Access::Btn_Scan_ServerClick);
    connect(Btn_OK, &QPushButton::clicked, this, &TFOPC_UA_Client_Access::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFOPC_UA_Client_Access::Btn_CancelClick);
    connect(Btn_DelRow, &QPushButton::clicked, this, &TFOPC_UA_Client_Access::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TFOPC_UA_Client_Access::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TFOPC_UA_Client_Access::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TFOPC_UA_Client_Access::Btn_PasteRowClick);
    connect(Btn_AutoPosition, &QPushButton::clicked, this, &TFOPC_UA_Client_Access::Btn_AutoPositionClick);

    // Server table: the variable tables show the server of its current row,
    // however the row became current (a click, the keys, a server button);
    // a double click on a row or the header modifies, below the rows adds.
    connect(ACG_OPC_UA_Server->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFOPC_UA_Client_Access::Server_Row_Changed);
    connect(ACG_OPC_UA_Server, &QAbstractItemView::doubleClicked, this, [this] { Modify_Server(); });
    connect(ACG_OPC_UA_Server->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this] { Modify_Server(); });
    // Focus is tracked application-wide because focus can sit in a cell editor or a popup rather
    // than in the grid itself. The destructor disconnects this.
    connect(qApp, &QApplication::focusChanged, this, &TFOPC_UA_Client_Access::Focus_Changed);

    Set_Lang();
}

void TFOPC_UA_Client_Access::Set_Lang()
{
    setWindowTitle(LT(4700));
    // The hint lists are rebuilt before the built_ test, so they follow the language even before
    // the widgets exist.
    Hint_Server_List = Texts(Server_Hints);
    Hint_Var_R_List = Texts(Read_Hints);
    Hint_Var_W_List = Texts(Write_Hints);
    if (!built_)
        return; // the rest when the widgets are built
    L_SW_Desc->setText(LT(4701));
    L_Server_List_Title->setText(LT(4702));
    L_Variables_List_Title->setText(LT(4732));
    const struct {
        QPushButton *button;
        int caption;
        int hint;
    } buttons[] = {{Btn_Add_Server, 4703, 4707}, {Btn_Modify_Server, 4704, 4708}, {Btn_Delete_Server, 4705, 4709},
                   {Btn_Scan_Server, 4706, 4710}, {Btn_OK, 4733, 4739},           {Btn_Cancel, 4734, 4740},
                   {Btn_DelRow, 4735, 4741},      {Btn_InsRow, 4736, 4742},       {Btn_CopyRow, 4737, 4743},
                   {Btn_PasteRow, 4738, 4744}};
    for (const auto &b : buttons) {
        b.button->setText(LT(b.caption));
        b.button->setToolTip(LT(b.hint));
    }
    Apply_Headers(ACG_OPC_UA_Server, Server_Headers);
    Apply_Headers(ACG_OPC_UA_Var_R, Read_Headers);
    Apply_Headers(ACG_OPC_UA_Var_W, Write_Headers);
    ACG_OPC_UA_Server->Set_Header_Hints(Hint_Server_List);
    ACG_OPC_UA_Var_R->Set_Header_Hints(Hint_Var_R_List);
    ACG_OPC_UA_Var_W->Set_Header_Hints(Hint_Var_W_List);
}

int TFOPC_UA_Client_Access::Selected_Server() const
{
    // Grid rows are 1-based and list indexes 0-based, so row 1 is server 0. Before the build the
    // result is -1. With an empty list, the single blank row still gives 0, which Valid_Index
    // rejects.
    return ACG_OPC_UA_Server ? ACG_OPC_UA_Server->Row() - 1 : -1;
}

static bool Valid_Index(const TOPC_UA_Server_List &list, int index)
{
    // Guards every access to the list: -1 and any index past the end fail.
    return index >= 0 && index < int(list.size());
}

// --- showing -------------------------------------------------------------

void TFOPC_UA_Client_Access::FormShow()
{
    Ensure_Built();
    L_SW_Code->setText(SW_Code_Caption);
    // Drops the grid and server recorded in the last showing, so none of its rows are saved into
    // the newly loaded list.
    Ind_Server = -1;
    entered_ = nullptr;
    {
        const QScopedValueRollback<bool> listing(listing_, true); // nothing is shown from the old list
        ACG_OPC_UA_Server->Set_Data_Rows(1);
        ACG_OPC_UA_Server->Clear_Cells();
        ACG_OPC_UA_Server->Select_Row(1);
    }
    Erase_OPC_UA_Var_R_List();
    Erase_OPC_UA_Var_W_List();
    // The old servers are cleared before the file is loaded into the same list.
    Delete_Server_Var_OPC_UA();

    const TOPC_UA_Client_Load load = Load_OPC_UA_Client_File(OPC_UA_Client_File, OPC_UA_Server_List);
    // A file that exists but was read only in part sets load_incomplete_, and OK asks before
    // replacing it.
    load_incomplete_ = load.exists && !load.complete;

    Show_OPC_UA_Server_List();
    Show_OPC_UA_Var_List(); // the first server's variables
    Do_Copy_Read = false;
    Do_Copy_Write = false;
    // Each grid goes to its first cell. If the focus already sits inside one, no focus change will
    // fire, so Var_Enter is called by hand to track its edits.
    for (TRuleGrid *g : {ACG_OPC_UA_Var_R, ACG_OPC_UA_Var_W}) {
        g->scrollToTop();
        g->Set_Current(1, 1);
        if (Has_Focus_Inside(g))
            Var_Enter(g);
    }

    if (!load.error.isEmpty())
        Show_Error_Text(QDir::toNativeSeparators(OPC_UA_Client_File) + QStringLiteral(": ") + load.error);
    // Each name in load.surplus gets a warning, with OPC_UA_Max_Variables filled into the text.
    for (const QString &list : load.surplus)
        Message_Dlg(list + QStringLiteral(": ") + Fill_Percent_D(LT(Txt_Rule_Rows_Not_Loaded), {OPC_UA_Max_Variables}),
                    MsgKind::Warning, Msg_Ok);
}

void TFOPC_UA_Client_Access::Delete_Server_Var_OPC_UA()
{
    Clear_Servers(OPC_UA_Server_List);
}

void TFOPC_UA_Client_Access::Show_OPC_UA_Server_List()
{
    // The row may move on the way (rows removed): the caller shows the
    // variables once the list stands.
    const QScopedValueRollback<bool> listing(listing_, true);
    // keep is the 1-based current row. It is clamped afterwards to 1..max(1, count): for example,
    // row 3 with two servers left becomes row 2.
    const int keep = ACG_OPC_UA_Server->Row();
    const int count = int(OPC_UA_Server_List.size());
    // At least one row is kept, so with no server the grid shows a single blank row.
    ACG_OPC_UA_Server->Set_Data_Rows(qMax(1, count));
    ACG_OPC_UA_Server->Clear_Cells();
    TRule_Rows rows;
    for (const auto &s : OPC_UA_Server_List)
        rows << OPC_UA_Server_Row(*s);
    ACG_OPC_UA_Server->Set_Rows(rows);
    ACG_OPC_UA_Server->Select_Row(qBound(1, keep, qMax(1, count)));
    // The variables are a server's: with none, the tables and their row
    // buttons take nothing, so that nothing is typed that no server keeps.
    for (QWidget *w : std::initializer_list<QWidget *>{ACG_OPC_UA_Var_R, ACG_OPC_UA_Var_W, Btn_DelRow, Btn_InsRow,
                                                       Btn_CopyRow, Btn_PasteRow, Btn_AutoPosition})
        w->setEnabled(count > 0);
}

void TFOPC_UA_Client_Access::Server_Row_Changed()
{
    // listing_ is true while the server grid is being rebuilt, so row moves caused by the rebuild
    // neither save nor reload variables.
    if (listing_)
        return;
    // A table that still has the focus holds the server it was showing.
    Leave_Var_Tables();
    Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::Erase_OPC_UA_Var_R_List()
{
    ACG_OPC_UA_Var_R->Clear_Cells();
    // Every cleared row gets Enable set to "Y", so an empty row starts ticked.
    ACG_OPC_UA_Var_R->Fill_Column(OPC_UA_Read_Col::Enable, QStringLiteral("Y"));
}

void TFOPC_UA_Client_Access::Erase_OPC_UA_Var_W_List()
{
    ACG_OPC_UA_Var_W->Clear_Cells();
    ACG_OPC_UA_Var_W->Fill_Column(OPC_UA_Write_Col::Enable, QStringLiteral("Y"));
}

// Both grids are emptied first and stay empty without a valid server. At most OPC_UA_Max_Variables
// variables per list are shown, matching the grid's row count.
void TFOPC_UA_Client_Access::Show_OPC_UA_Var_List()
{
    Erase_OPC_UA_Var_R_List();
    Erase_OPC_UA_Var_W_List();
    const int index = Selected_Server();
    if (Valid_Index(OPC_UA_Server_List, index)) {
        const TOPC_UA_Server &s = *OPC_UA_Server_List[size_t(index)];
        for (int pass = 0; pass < 2; ++pass) {
            const bool write = pass == 1;
            const TOPC_UA_Variable_List &list = write ? s.Var_List_W : s.Var_List_R;
            TRule_Rows rows;
            for (size_t i = 0; i < list.size() && i < size_t(OPC_UA_Max_Variables); ++i)
                rows << OPC_UA_Variable_Row(*list[i], write);
            (write ? ACG_OPC_UA_Var_W : ACG_OPC_UA_Var_R)->Set_Rows(rows);
        }
    }
    // A table that keeps the focus now holds this server's variables.
    if (entered_)
        Ind_Server = Valid_Index(OPC_UA_Server_List, index) ? index : -1;
}

// --- reading the tables back ----------------------------------------------

void TFOPC_UA_Client_Access::Save_Variable_in_Read()
{
    // Ind_Server, not the current row, picks the server: when the focus leaves, the selection may
    // already have moved to another server.
    if (!Valid_Index(OPC_UA_Server_List, Ind_Server))
        return;
    OPC_UA_Variables_From_Rows(ACG_OPC_UA_Var_R->Rows(), false, OPC_UA_Server_List[size_t(Ind_Server)]->Var_List_R);
}

void TFOPC_UA_Client_Access::Save_Variable_in_Write()
{
    if (!Valid_Index(OPC_UA_Server_List, Ind_Server))
        return;
    OPC_UA_Variables_From_Rows(ACG_OPC_UA_Var_W->Rows(), true, OPC_UA_Server_List[size_t(Ind_Server)]->Var_List_W);
}

bool TFOPC_UA_Client_Access::Has_Focus_Inside(const QWidget *w) const
{
    return Inside(QApplication::focusWidget(), w);
}

void TFOPC_UA_Client_Access::Focus_Changed(QWidget *old_widget, QWidget *now)
{
    if (!built_)
        return;
    TRuleGrid *grids[] = {ACG_OPC_UA_Var_R, ACG_OPC_UA_Var_W};
    // Exits are handled before enters, so a move straight from the read grid to the write grid
    // saves the read rows before entered_ switches to the write grid.
    for (TRuleGrid *g : grids)
        if (Inside(old_widget, g) && !Inside(now, g))
            Var_Exit(g);
    for (TRuleGrid *g : grids)
        if (!Inside(old_widget, g) && Inside(now, g))
            Var_Enter(g);
}

void TFOPC_UA_Client_Access::Var_Enter(TRuleGrid *grid)
{
    entered_ = grid;
    const int index = Selected_Server();
    // Records the server whose rows the grid shows when the focus arrives; with none it is -1, and
    // Var_Exit then saves nothing.
    Ind_Server = Valid_Index(OPC_UA_Server_List, index) ? index : -1;
}

void TFOPC_UA_Client_Access::Var_Exit(TRuleGrid *grid)
{
    // Only the grid that was entered can be exited; an exit from the other grid is ignored.
    if (grid != entered_)
        return;
    if (Ind_Server >= 0) {
        if (grid == ACG_OPC_UA_Var_R)
            Save_Variable_in_Read();
        else
            Save_Variable_in_Write();
    }
    Ind_Server = -1;
    entered_ = nullptr;
}

void TFOPC_UA_Client_Access::Leave_Var_Tables()
{
    // Saves the entered grid's rows before a button or a server change acts, whether or not the
    // focus has left it. If the focus is still inside, tracking starts again for the same grid and
    // server.
    TRuleGrid *grid = entered_;
    if (!grid)
        return;
    Var_Exit(grid);
    if (Has_Focus_Inside(grid))
        Var_Enter(grid); // the focus stayed (a button that takes none)
}

bool TFOPC_UA_Client_Access::Read_Page_Active() const
{
    // Any page other than the write page counts as the read page.
    return PC_OPC_UA_Vars->currentWidget() != TS_OPC_UA_Var_Write;
}

TRuleGrid *TFOPC_UA_Client_Access::Active_Var_Grid() const
{
    return Read_Page_Active() ? ACG_OPC_UA_Var_R : ACG_OPC_UA_Var_W;
}

void TFOPC_UA_Client_Access::Read_Back_Active()
{
    // After a row button has changed the active grid, its rows go straight into the selected
    // server's matching list rather than waiting for a focus change.
    const int index = Selected_Server();
    if (!Valid_Index(OPC_UA_Server_List, index))
        return;
    TOPC_UA_Server &s = *OPC_UA_Server_List[size_t(index)];
    if (Read_Page_Active())
        OPC_UA_Variables_From_Rows(ACG_OPC_UA_Var_R->Rows(), false, s.Var_List_R);
    else
        OPC_UA_Variables_From_Rows(ACG_OPC_UA_Var_W->Rows(), true, s.Var_List_W);
}

// --- servers --------------------------------------------------------------

void TFOPC_UA_Client_Access::Add_Server()
{
    // Tracked edits are saved first, because the dialog takes the focus and the grids are refilled
    // afterwards.
    Leave_Var_Tables();
    // The dialog is created on first use and reused on later calls.
    if (!FOPC_UA_Add_Server)
        FOPC_UA_Add_Server = new TFOPC_UA_Add_Server();
    FOPC_UA_Add_Server->FormType = 1;
    const bool added = FOPC_UA_Add_Server->exec() == QDialog::Accepted;
    if (added) {
        auto s = std::make_unique<TOPC_UA_Server>();
        FOPC_UA_Add_Server->Take_Server(*s);
        // A new server goes to the end of the list; on Cancel nothing is added.
        OPC_UA_Server_List.push_back(std::move(s));
    }
    Show_OPC_UA_Server_List();
    // The first server takes the row that stood for none: the tables, which
    // took nothing while there was no server, show its variables.
    if (added)
        Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::Modify_Server()
{
    Leave_Var_Tables();
    const int index = Selected_Server();
    // Without a valid server row nothing opens. On Cancel the server keeps its values, and the
    // list is redrawn either way.
    if (Valid_Index(OPC_UA_Server_List, index)) {
        if (!FOPC_UA_Add_Server)
            FOPC_UA_Add_Server = new TFOPC_UA_Add_Server();
        TOPC_UA_Server &s = *OPC_UA_Server_List[size_t(index)];
        FOPC_UA_Add_Server->FormType = 2;
        FOPC_UA_Add_Server->Put_Server(s);
        if (FOPC_UA_Add_Server->exec() == QDialog::Accepted)
            FOPC_UA_Add_Server->Take_Server(s);
    }
    Show_OPC_UA_Server_List();
}

void TFOPC_UA_Client_Access::Delete_Server()
{
    Leave_Var_Tables();
    const int index = Selected_Server();
    if (!Valid_Index(OPC_UA_Server_List, index))
        return;
    // Only Yes deletes; No and Cancel both leave the list unchanged.
    if (Message_Id(Txt_Delete_Server, MsgKind::Confirmation, Msg_Yes | Msg_No | Msg_Cancel) != Msg_Yes)
        return;
    // The rows the tables hold belong to the deleted server: never read back.
    Ind_Server = -1;
    OPC_UA_Server_List.erase(OPC_UA_Server_List.begin() + index); // frees the server and its variables
    Show_OPC_UA_Server_List();
    Show_OPC_UA_Var_List(); // the server that takes its row
}

// --- buttons --------------------------------------------------------------

bool TFOPC_UA_Client_Access::Controllo_Dati()
{
    // The whole list is checked, not only the selected server; the failure's message is shown in
    // an error box.
    const TOPC_UA_Check_Failure f = OPC_UA_Client_Check(OPC_UA_Server_List);
    if (!f.failed())
        return true;
    Message_Dlg(f.Message(), MsgKind::Error, Msg_Ok);
    return false;
}

void TFOPC_UA_Client_Access::Btn_OKClick()
{
    Leave_Var_Tables();
    if (!Controllo_Dati())
        return;
    // Asked only when the file was loaded in part, and the same flag goes to the save.
    if (load_incomplete_ && Message_Id(Txt_Replace_Incomplete_File, MsgKind::Confirmation, Msg_Yes | Msg_No) != Msg_Yes)
        return;
    QString error;
    if (!Save_OPC_UA_Client_File(OPC_UA_Client_File, OPC_UA_Server_List, load_incomplete_, &error)) {
        Show_Error_Text(LT(Txt_Rule_File_Not_Written) + QDir::toNativeSeparators(OPC_UA_Client_File)
                        + QStringLiteral(": ") + error);
        return;
    }
    // Cleared after a successful write, so a later OK in the same showing does not ask again.
    load_incomplete_ = false;
    accept();
}

void TFOPC_UA_Client_Access::Btn_CancelClick()
{
    reject();
}

void TFOPC_UA_Client_Access::Btn_DelRowClick()
{
    Leave_Var_Tables();
    if (!Valid_Index(OPC_UA_Server_List, Selected_Server()))
        return;
    TRuleGrid *grid = Active_Var_Grid();
    const int row = grid->Row();
    // Rows are 1-based, so row < 1 means there is no current row.
    if (row < 1)
        return;
    if (Message_Dlg(Rule_Row_Question(LT(Txt_Delete_Row), row), MsgKind::Confirmation, Msg_Yes | Msg_No) != Msg_Yes)
        return;
    Grid_Delete_Row(row, grid);
    // The row is deleted in the grid first, then the server's list is rebuilt from the grid rows.
    Read_Back_Active();
}

void TFOPC_UA_Client_Access::Btn_InsRowClick()
{
    Leave_Var_Tables();
    if (!Valid_Index(OPC_UA_Server_List, Selected_Server()))
        return;
    TRuleGrid *grid = Active_Var_Grid();
    const int row = grid->Row();
    if (row < 1)
        return;
    Grid_Insert_Row(row, grid, true);
    Read_Back_Active();
}

void TFOPC_UA_Client_Access::Btn_CopyRowClick()
{
    // Copy needs no server. It records which page the row came from, and Paste passes the flag of
    // the page it pastes into, so a row copied on the read page pastes on the write page with
    // false.
    Leave_Var_Tables();
    TRuleGrid *grid = Active_Var_Grid();
    const int row = grid->Row();
    if (row < 1)
        return;
    Grid_Copy_Row(grid, row);
    Do_Copy_Read = Read_Page_Active();
    Do_Copy_Write = !Do_Copy_Read;
}

void TFOPC_UA_Client_Access::Btn_PasteRowClick()
{
    Leave_Var_Tables();
    if (!Valid_Index(OPC_UA_Server_List, Selected_Server()))
        return;
    TRuleGrid *grid = Active_Var_Grid();
    const int row = grid->Row();
    if (row < 1)
        return;
    Grid_Paste_Row(grid, row, Read_Page_Active() ? Do_Copy_Read : Do_Copy_Write);
    Read_Back_Active();
}

void TFOPC_UA_Client_Access::Btn_AutoPositionClick()
{
    Leave_Var_Tables();
    const int index = Selected_Server();
    if (!Valid_Index(OPC_UA_Server_List, index))
        return;
    if (Message_Id(Txt_Auto_Position, MsgKind::Confirmation, Msg_Yes | Msg_No) != Msg_Yes)
        return;
    // OPC_UA_Auto_Position changes the list itself, so the grids are refilled from it afterwards;
    // Leave_Var_Tables has already saved any tracked edits.
    OPC_UA_Auto_Position(OPC_UA_Server_List, index);
    Show_OPC_UA_Var_List();
}

// --- scan -----------------------------------------------------------------

void TFOPC_UA_Client_Access::Scan_Server()
{
    // Callable before the form is ever shown, so it builds the widgets first.
    Ensure_Built();
    Leave_Var_Tables();
    const int index = Selected_Server();
    if (!Valid_Index(OPC_UA_Server_List, index)) {
        Message_Id(Txt_Scan_No_Server, MsgKind::Error, Msg_Ok);
        return;
    }
    if (!FOPC_UA_Scan_Server_Min_Max_Vars)
        FOPC_UA_Scan_Server_Min_Max_Vars = new TFOPC_UA_Scan_Server_Min_Max_Vars();
    TFOPC_UA_Scan_Server_Min_Max_Vars *limits = FOPC_UA_Scan_Server_Min_Max_Vars;
    // The limits dialog comes first; if it is cancelled, no scan runs.
    if (limits->exec() != QDialog::Accepted)
        return;
    if (!FOPC_UA_Scan_Server)
        FOPC_UA_Scan_Server = new TFOPC_UA_Scan_Server();
    TFOPC_UA_Scan_Server *scan = FOPC_UA_Scan_Server;
    TOPC_UA_Server &s = *OPC_UA_Server_List[size_t(index)];
    // The scan gets a server built by OPC_UA_Server_To_Discover from the selected one and the two
    // limit texts as typed.
    scan->Server = OPC_UA_Server_To_Discover(s, limits->EMinVars->text(), limits->EMaxVars->text());
    const int result = scan->exec();
    Clear_Server_To_Discover(scan->Server); // the copies live for this scan only
    if (result == QDialog::Accepted && !scan->List_Var.empty()) {
        const struct {
            TOPC_UA_Variable_List *list;
            int question;
            bool write;
        } parts[] = {{&s.Var_List_R, Txt_Scan_Append_Read, false}, {&s.Var_List_W, Txt_Scan_Append_Write, true}};
        // Read first, then write. A list that already has variables asks first: Yes appends, No
        // clears the list, then adds, and Cancel skips that list. An empty list takes the ticked
        // variables without a question.
        for (const auto &p : parts) {
            if (!p.list->empty()) {
                const int answer = Message_Id(p.question, MsgKind::Confirmation, Msg_Yes | Msg_No | Msg_Cancel);
                if (answer == Msg_Cancel)
                    continue;
                if (answer == Msg_No)
                    Clear_Variables(*p.list);
            }
            if (p.write)
                Add_Variables_In_Write();
            else
                Add_Variables_In_Read();
        }
    }
    // The grids are refilled from the list whether the scan was accepted or not.
    Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::Add_Variables_In_Read()
{
    Add_Scanned(false);
}

void TFOPC_UA_Client_Access::Add_Variables_In_Write()
{
    Add_Scanned(true);
}

void TFOPC_UA_Client_Access::Add_Scanned(bool write)
{
    const int index = Selected_Server();
    if (!Valid_Index(OPC_UA_Server_List, index) || !FOPC_UA_Scan_Server)
        return;
    FOPC_UA_Scan_Server->Ensure_Built(); // its table exists only once it has been shown
    const TFOPC_UA_Scan_Server *scan = FOPC_UA_Scan_Server;
    const int column = write ? OPC_UA_Scan_Col::Write : OPC_UA_Scan_Col::Read;
    QVector<bool> ticked;
    // Tick flags are gathered for rows 1 up to the smaller of the grid's data rows and the scanned
    // list's size, so every flag has a scanned variable.
    for (int r = 1; r <= scan->ACG_OPC_UA_Scan_Var->Data_Rows() && r <= scan->List_Var.size(); ++r)
        ticked << scan->Ticked(column, r);
    TOPC_UA_Server &s = *OPC_UA_Server_List[size_t(index)];
    // Returns how many ticked variables did not fit: for example, 5 left out gives a warning with
    // 5 and OPC_UA_Max_Variables filled in.
    const int left_out = Add_Scanned_Variables(scan->List_Var, ticked, write ? s.Var_List_W : s.Var_List_R);
    if (left_out > 0)
        Message_Dlg(Format_Lang(Txt_Scan_Table_Full, {left_out, OPC_UA_Max_Variables}), MsgKind::Warning, Msg_Ok);
}

// --- events ---------------------------------------------------------------

bool TFOPC_UA_Client_Access::eventFilter(QObject *watched, QEvent *event)
{
    // built_ is tested first because the server grid does not exist before the build. Only a
    // double click where indexAt finds no cell adds a server, and returning true keeps the view
    // from handling that click.
    if (built_ && watched == ACG_OPC_UA_Server->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *me = static_cast<QMouseEvent *>(event);
        if (!ACG_OPC_UA_Server->indexAt(me->position().toPoint()).isValid()) {
            Add_Server(); // below the rows
            return true;
        }
    }
    return TBaseForm::eventFilter(watched, event);
}

void TFOPC_UA_Client_Access::showEvent(QShowEvent *event)
{
    // Only a show the program asks for reloads the file; a spontaneous show, such as a restore,
    // keeps the unsaved edits.
    if (!event->spontaneous())
        FormShow();
    TBaseForm::showEvent(event);
}
