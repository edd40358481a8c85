/*
 * Implements the IO-Link channel editor dialog. The port grid at the top has one row per entry of
 * State.Port_Rows. Its current row picks the port that the lower pages show: process data in and
 * out, variables, I/O options, events, device identity and transport layer. These are filled from
 * State.Channels and the port's decoded description in State.IODD_List. Port-grid edits update
 * both the channel record (what is saved) and its row record (what is shown). Page edits write
 * into the channel item found by its key, and edits that move data call Calc_Auto_Position and
 * redraw the shown port. The widgets are built once; each showing calls State.Show, lays out the
 * panels for the edition and shows port 1, and OK checks and saves the configuration before
 * accepting.
 */
#include "iolink/forms/TFIO_Link_Set_Access.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "common/forms/ctrl_tab.h"
#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "iolink/forms/TFIOLink_IODD_Catalog.h"
#include "iolink/forms/TFViewDevice.h"
#include "iolink/exchange_positions.h"
#include "iolink/iodd_reader.h"
#include "iolink/iolink_panels.h"
#include "iolink/port_lists.h"

// The global editor instance. While the device view is shown from here, it is made a child of this
// dialog (Btn_ViewDeviceClick).
TFIO_Link_Set_Access *FIO_Link_Set_Access = nullptr;

namespace {

constexpr int Client_Width = 1270;
constexpr int Client_Height = 700;
// The pages span y 330 to 660 and the buttons stand 6 pixels below them. The port grid fills from
// Grid_Top to 4 pixels above the pages.
constexpr int Pages_Top = 330;
constexpr int Pages_Height = 330;
constexpr int Title_Height = 69;
constexpr int Grid_Top = 92;

// These texts are the stored Pin4Mode values. Calc_Auto_Position compares "IO-Link", "DIn" and
// "DOut", and any other value, such as "Disable", is placed like a non-IO-Link port with no pin 4
// place.
const QStringList Pin4_Modes = {QStringLiteral("Disable"), QStringLiteral("IO-Link"), QStringLiteral("DIn"),
                                QStringLiteral("DOut")};
// The choices for the MaxCurrent combo; ACG_IODD_Combo copies a choice to the port's pair partner
// as well.
const QStringList Max_Currents = {QStringLiteral("0.25A"), QStringLiteral("0.33A"), QStringLiteral("0.4A"),
                                  QStringLiteral("0.48A"), QStringLiteral("0.56A"), QStringLiteral("0.67A"),
                                  QStringLiteral("0.72A"), QStringLiteral("0.85A"), QStringLiteral("1A"),
                                  QStringLiteral("1.1A"),  QStringLiteral("1.25A"), QStringLiteral("1.5A"),
                                  QStringLiteral("1.6A")};
// Text ids of the port grid headers in IOLink_Port_Col order; Set_Lang applies them.
const int Port_Header_Ids[IOLink_Port_Col::Count] = {1211, 1297, 1738, 1298, 1212, 1213, 1214, 1731, 1739, 1746};

QPushButton *Make_Button(QWidget *parent, const QString &name, int x)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setGeometry(x, Pages_Top + Pages_Height + 6, 110, 28);
    return b;
}

// Row colours of the variables grid: the IODD's facts and the user's
// settings, in two pairs that alternate from one variable to the next.
const QColor Facts_First(187, 255, 187);
const QColor Settings_First(185, 255, 255);
const QColor Facts_Second(255, 255, 204);
const QColor Settings_Second(255, 231, 206);

// Column colours of the process-data grids.
const QColor PD_Scaling(224, 250, 254);
const QColor PD_Place(252, 214, 244);
const QColor PD_Modbus(255, 216, 176);

// The choice list "0".."7" for the start-bit combos.
QStringList Bits()
{
    QStringList l;
    for (int b = 0; b < 8; ++b)
        l << QString::number(b);
    return l;
}

// n empty headers, so a grid gets its column count before the language texts arrive from Set_Lang.
QStringList Blank_Headers(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QString();
    return l;
}

// A page whose widgets are stacked by a layout without margins.
QWidget *Make_Page(const QString &name)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    return page;
}

TRuleGrid *Make_Grid(QWidget *parent, const QString &name)
{
    auto *g = new TRuleGrid(parent);
    g->setObjectName(name);
    return g;
}

QLabel *Make_Label(QWidget *parent, const QString &name, int x, int y, int w)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText); // texts of the IODD are shown as they stand
    l->setGeometry(x, y, w, 18);
    return l;
}

// Writes from column 0 onward. Texts beyond the grid's columns are dropped, and columns with no
// text keep what they held.
void Set_Row(TRuleGrid *g, int row, const QStringList &cells)
{
    for (int c = 0; c < cells.size() && c < g->columnCount(); ++c)
        g->Set_Cells(c, row, cells.at(c));
}

// ids must hold at least n entries.
void Apply_Headers(TRuleGrid *g, const int *ids, int n)
{
    for (int c = 0; c < n; ++c)
        g->Set_Header(c, LT(ids[c]));
}

} // namespace

// Only sizes the dialog and sets its title; the widgets come with Ensure_Built.
TFIO_Link_Set_Access::TFIO_Link_Set_Access(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FIO_Link_Set_Access"));
    resize(Client_Width, Client_Height);
    Set_Lang();
}

// Without a parent, the device view is no longer among the children that are deleted with this
// dialog.
TFIO_Link_Set_Access::~TFIO_Link_Set_Access()
{
    // The View Device window outlives the editor that showed it.
    if (FViewDevice && FViewDevice->parentWidget() == this)
        FViewDevice->setParent(nullptr, FViewDevice->windowFlags());
}

// PageControl1 must exist before Build_Process_Data, Build_Identity and Build_Transport add their
// tabs. The resulting tab order is process data, variables, I/O options, events, identity,
// transport.
void TFIO_Link_Set_Access::Ensure_Built()
{
    if (built_)
        return;
    built_ = true;
    Build_Port_Grid();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, Pages_Top, Client_Width, Pages_Height);

    Build_Process_Data();

    TS_Variables = Make_Page(QStringLiteral("TS_Variables"));
    ASG_Var = Make_Grid(TS_Variables, QStringLiteral("ASG_Var"));
    ASG_Var->horizontalHeader()->setFont(Form_Font(11, true));
    TS_Variables->layout()->addWidget(ASG_Var);
    PageControl1->addTab(TS_Variables, QString());

    TS_IO_Options = Make_Page(QStringLiteral("TS_IO_Options"));
    ACG_IO_Options = Make_Grid(TS_IO_Options, QStringLiteral("ACG_IO_Options"));
    TS_IO_Options->layout()->addWidget(ACG_IO_Options);
    PageControl1->addTab(TS_IO_Options, QString());
    {
        using namespace IOLink_IO_Col;
        TRuleGrid *g = ACG_IO_Options;
        // Two rows: row 1 is pin 2 and row 2 is pin 4, as IO_Options_Edited reads them.
        g->Setup_Unnumbered(2, Blank_Headers(Count));
        g->Set_Read_Only_Column(Name);
        g->Set_Read_Only_Column(Access);
        g->Set_Combo_Column(Start_Bit, Bits());
        g->Set_Check_Column(Invert);
        g->Set_Column_Alignment(Invert, Qt::AlignCenter);
        g->Set_Combo_Column(Input_Type, IOLink_Input_Types());
        const int widths[Count] = {80, 80, 70, 70, 60, 130, 200};
        for (int c = 0; c < Count; ++c)
            g->setColumnWidth(c, widths[c]);
    }

    TS_Events = Make_Page(QStringLiteral("TS_Events"));
    ACG_Events = Make_Grid(TS_Events, QStringLiteral("ACG_Events"));
    TS_Events->layout()->addWidget(ACG_Events);
    PageControl1->addTab(TS_Events, QString());
    {
        using namespace IOLink_Event_Col;
        TRuleGrid *g = ACG_Events;
        g->Setup_Unnumbered(1, Blank_Headers(Count));
        g->Set_Check_Column(Enable);
        g->Set_Column_Alignment(Enable, Qt::AlignCenter);
        g->Set_Read_Only_Column(Code);
        g->Set_Read_Only_Column(Name);
        g->Set_Read_Only_Column(Type);
        g->setColumnWidth(Name, 250);
        g->setColumnWidth(TimeOut, 90);
        g->setColumnWidth(Mnemonic, 200);
        // The single empty row shows an unchecked box.
        g->Set_Cells(Enable, 1, QStringLiteral("N"));
    }

    Build_Identity();
    Build_Transport();

    // The process data in page is the one shown first.
    PageControl1->setCurrentWidget(TS_ProcessData);
    PC_ProcessData->setCurrentWidget(TS_PD_ProcessDataIn);
    // The panels' edits (a check box reports through Cell_Edited too).
    connect(ACG_ProcessDataIn, &TRuleGrid::Cell_Edited, this, [this](int c, int r) { PD_Edited(true, c, r); });
    connect(ACG_ProcessDataOut, &TRuleGrid::Cell_Edited, this, [this](int c, int r) { PD_Edited(false, c, r); });
    connect(ACG_ProcessDataIn, &TRuleGrid::Cell_Typing, this,
            [this](int c, int r, const QString &t) { PD_Typing(true, c, r, t); });
    connect(ACG_ProcessDataOut, &TRuleGrid::Cell_Typing, this,
            [this](int c, int r, const QString &t) { PD_Typing(false, c, r, t); });
    // activated reports only the user's choices; programmatic changes of the current item do not
    // reach the handler.
    connect(CB_PD_ConditionList, &QComboBox::activated, this, &TFIO_Link_Set_Access::CB_PD_ConditionListChange);
    connect(ACG_IO_Options, &TRuleGrid::Cell_Edited, this, &TFIO_Link_Set_Access::IO_Options_Edited);
    connect(ASG_Var, &TRuleGrid::Cell_Edited, this, &TFIO_Link_Set_Access::Var_Edited);
    connect(ACG_Events, &TRuleGrid::Cell_Edited, this, &TFIO_Link_Set_Access::Events_Edited);
    // The pages turn with Ctrl+PageDown and Ctrl+PageUp, so their tabs take
    // no focus; the page controls and the variant choice leave those keys
    // and Ctrl+Tab to the dialog (a tab widget would turn its own pages on
    // Ctrl+Tab, a combo box its items on Ctrl+PageDown).
    for (QTabWidget *pages : {PageControl1, PC_ProcessData}) {
        pages->tabBar()->setFocusPolicy(Qt::NoFocus);
        pages->installEventFilter(this);
    }
    CB_PD_ConditionList->installEventFilter(this);
    Set_Tab_Order();
    Init_Var_Table();
    Set_Lang();
}

void TFIO_Link_Set_Access::Set_Tab_Order()
{
    // The port grid, the pages' controls (one page shown at a time), then
    // the buttons from left to right, then round to the port grid.
    Set_Dialog_Tab_Order({ACG_IODD, CB_PD_ConditionList, ACG_ProcessDataIn, ACG_ProcessDataOut, ASG_Var, ACG_IO_Options,
                          ACG_Events, ACG_DevIde_DevVarColl},
                         {Btn_OK, Btn_Cancel, Btn_InsIODD, Btn_DelIODD, Btn_ViewDevice});
}

// Chooses the grid of the page shown (on the process data page, the grid of the shown sub-page).
// The transport page has no grid, and the variant grid of the identity page is hidden when the
// description lists no variants; in both cases the port grid gets the focus.
QWidget *TFIO_Link_Set_Access::Page_Focus() const
{
    QWidget *page = PageControl1->currentWidget();
    TRuleGrid *grid = nullptr;
    if (page == TS_ProcessData)
        grid = PC_ProcessData->currentWidget() == TS_PD_ProcessDataOut ? ACG_ProcessDataOut : ACG_ProcessDataIn;
    else if (page == TS_Variables)
        grid = ASG_Var;
    else if (page == TS_IO_Options)
        grid = ACG_IO_Options;
    else if (page == TS_Events)
        grid = ACG_Events;
    else if (page == TS_DevIde)
        grid = ACG_DevIde_DevVarColl;
    if (grid && !grid->isHidden())
        return grid;
    return ACG_IODD; // nothing on the page takes the focus
}

// Builds the list of visible, enabled stops and finds the current one, trying the exact page and
// sub-page first and then the page's first stop. Next_Page then picks the target from that index
// and `step`, with every stop accepted. If the page is in no stop, `at` stays -1 for Next_Page.
void TFIO_Link_Set_Access::Turn_Page(int step)
{
    // The pages in order, the process-data sub-pages in place of their page.
    struct Stop {
        int page, sub;
    };
    QVector<Stop> stops;
    for (int i = 0; i < PageControl1->count(); ++i) {
        if (!PageControl1->isTabVisible(i) || !PageControl1->isTabEnabled(i))
            continue;
        if (PageControl1->widget(i) != TS_ProcessData) {
            stops.push_back({i, -1});
            continue;
        }
        for (int j = 0; j < PC_ProcessData->count(); ++j)
            if (PC_ProcessData->isTabVisible(j) && PC_ProcessData->isTabEnabled(j))
                stops.push_back({i, j});
    }
    if (stops.isEmpty())
        return;
    const int page = PageControl1->currentIndex();
    const int sub = PageControl1->currentWidget() == TS_ProcessData ? PC_ProcessData->currentIndex() : -1;
    int at = -1;
    for (int i = 0; i < stops.size() && at < 0; ++i)
        if (stops[i].page == page && stops[i].sub == sub)
            at = i;
    for (int i = 0; i < stops.size() && at < 0; ++i)
        if (stops[i].page == page)
            at = i; // a sub-page that is not shown: from its page
    const Stop next = stops[Next_Page(at, int(stops.size()), step, [](int) { return true; })];
    PageControl1->setCurrentIndex(next.page);
    if (next.sub >= 0)
        PC_ProcessData->setCurrentIndex(next.sub);
    // The focus goes to the new page's grid, so its keys work at once.
    Page_Focus()->setFocus(Qt::OtherFocusReason);
}

bool TFIO_Link_Set_Access::Dialog_Key(QKeyEvent *event)
{
    // From a button or the variant choice as from a grid.
    return Dialog_Page_Key(event, this, [this](int step) { Turn_Page(step); });
}

// Before the build there are no pages, so every key goes to the base class.
void TFIO_Link_Set_Access::keyPressEvent(QKeyEvent *event)
{
    if (built_ && Dialog_Key(event)) {
        event->accept();
        return;
    }
    TBaseForm::keyPressEvent(event);
}

// Only the two tab widgets and the variant combo are watched (installed in Ensure_Built). A key
// that Dialog_Key handles is consumed, so the widget does not act on it as well.
bool TFIO_Link_Set_Access::eventFilter(QObject *watched, QEvent *event)
{
    if (built_ && event->type() == QEvent::KeyPress
        && (watched == PageControl1 || watched == PC_ProcessData || watched == CB_PD_ConditionList)
        && Dialog_Key(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return TBaseForm::eventFilter(watched, event);
}

void TFIO_Link_Set_Access::Build_Port_Grid()
{
    QPalette grey = palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    L_SW_Code = new QLabel(SW_Code_Caption, this);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    L_SW_Code->setFont(Form_Font(32));
    L_SW_Code->setPalette(grey);
    L_SW_Code->setGeometry(16, 4, Client_Width - 32, 36);
    L_SW_Desc = new QLabel(this);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setFont(Form_Font(11, true));
    L_SW_Desc->setPalette(grey);
    L_SW_Desc->setGeometry(16, 44, Client_Width - 32, 18);
    L_IO_Channels_Title = Make_Label(this, QStringLiteral("L_IO_Channels_Title"), 16, Title_Height + 2, 600);
    L_IO_Channels_Title->setFont(Form_Font(11, true));

    ACG_IODD = Make_Grid(this, QStringLiteral("ACG_IODD"));
    ACG_IODD->setGeometry(0, Grid_Top, Client_Width, Pages_Top - Grid_Top - 4);
    {
        using namespace IOLink_Port_Col;
        TRuleGrid *g = ACG_IODD;
        // One data row until Show_Port_Rows sets the number of ports.
        g->Setup_Unnumbered(1, Blank_Headers(Count));
        for (int c : {Channel, Vendor, Device, FileName})
            g->Set_Read_Only_Column(c);
        g->Set_Combo_Column(Pin4Mode, Pin4_Modes);
        g->Set_Combo_Column(Type, {QStringLiteral("A"), QStringLiteral("B")});
        g->Set_Check_Column(ReadPin2);
        g->Set_Column_Alignment(ReadPin2, Qt::AlignCenter);
        g->Set_Combo_Column(MaxCurrent, Max_Currents);
        g->Set_Check_Column(ResetOnInvalidData);
        g->Set_Column_Alignment(ResetOnInvalidData, Qt::AlignCenter);
        const int widths[Count] = {100, 90, 50, 80, 180, 200, 300, 90, 90, 150};
        for (int c = 0; c < Count; ++c)
            g->setColumnWidth(c, widths[c]);
        // The combo's index argument is unused; the new text is read back from the cell.
        connect(g, &TRuleGrid::Combo_Changed, this, [this](int col, int row, int) { ACG_IODD_Combo(col, row); });
        connect(g, &TRuleGrid::Check_Clicked, this, &TFIO_Link_Set_Access::ACG_IODD_Check);
        connect(g, &TRuleGrid::Cell_Edited, this, &TFIO_Link_Set_Access::ACG_IODD_Edited);
        // A click makes its cell current (a check box's too): the row's
        // port is shown once, as the current row changes.
        connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
            if (current.isValid())
                ACG_IODD_Row_Changed(current.row() + 1);
        });
    }

    Btn_OK = Make_Button(this, QStringLiteral("Btn_OK"), 16);
    Btn_Cancel = Make_Button(this, QStringLiteral("Btn_Cancel"), 134);
    Btn_InsIODD = Make_Button(this, QStringLiteral("Btn_InsIODD"), 252);
    Btn_DelIODD = Make_Button(this, QStringLiteral("Btn_DelIODD"), 370);
    Btn_ViewDevice = Make_Button(this, QStringLiteral("Btn_ViewDevice"), 488);
    connect(Btn_OK, &QPushButton::clicked, this, &TFIO_Link_Set_Access::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_DelIODD, &QPushButton::clicked, this, &TFIO_Link_Set_Access::Btn_DelIODDClick);
    connect(Btn_InsIODD, &QPushButton::clicked, this, &TFIO_Link_Set_Access::Btn_InsIODDClick);
    connect(Btn_ViewDevice, &QPushButton::clicked, this, &TFIO_Link_Set_Access::Btn_ViewDeviceClick);
    // A double click on any cell of a port row opens the catalog for that port.
    connect(ACG_IODD, &TRuleGrid::Cell_Double_Clicked, this, [this](int, int row) { Insert_IODD_File(row); });
    // Inserting and deleting a device work on the port table's current row:
    // afterwards the focus is in that table again (as after a rule editor's
    // row buttons), so that the arrow keys move among the ports, not among
    // the buttons. Put off until the catalog or the question has given the
    // focus back to the button.
    for (QPushButton *b : {Btn_InsIODD, Btn_DelIODD})
        connect(b, &QPushButton::clicked, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (isVisible())
                    ACG_IODD->setFocus(Qt::OtherFocusReason);
            });
        });
    // Apply_Edition needs Btn_ViewDevice, so it runs after the buttons exist.
    Apply_Edition();
}

// Columns and buttons that only the master family has.
void TFIO_Link_Set_Access::Apply_Edition()
{
    const bool master = Is_Master_Family(Device_Type);
    // Hidden columns keep their values; FormShow applies this again at every showing.
    for (int c : {IOLink_Port_Col::Type, IOLink_Port_Col::MaxCurrent, IOLink_Port_Col::ResetOnInvalidData})
        ACG_IODD->Set_Column_Hidden(c, !master);
    Btn_ViewDevice->setVisible(master);
}

// Spontaneous shows do not reload the dialog.
void TFIO_Link_Set_Access::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    TBaseForm::showEvent(event);
}

// A programmatic hide (accept or reject) also hides the device view.
void TFIO_Link_Set_Access::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        FormClose();
    TBaseForm::hideEvent(event);
}

void TFIO_Link_Set_Access::FormClose()
{
    if (Is_Master_Family(Device_Type) && FViewDevice && FViewDevice->isVisible())
        FViewDevice->hide();
}

// Passes the model index and this editor to the device view and makes the view a child window of
// this dialog. The window flags are passed along because setParent with a widget alone resets
// them.
void TFIO_Link_Set_Access::Btn_ViewDeviceClick()
{
    if (!FViewDevice || !Is_Master_Family(Device_Type))
        return;
    FViewDevice->IndexDeviceCiabatta = State.IndexDeviceCiabatta;
    FViewDevice->Editor = this;
    if (FViewDevice->parentWidget() != this)
        FViewDevice->setParent(this, FViewDevice->windowFlags());
    if (FViewDevice->isVisible())
        FViewDevice->FormShow(); // shown again for the model as it is now
    // The window follows the port grid; the keys stay here, also where the
    // platform activates a window it shows.
    const bool active = isActiveWindow();
    FViewDevice->show();
    FViewDevice->raise();
    if (active)
        activateWindow();
}

// Order of steps: widgets, edition columns, State.Show, panel layout for the edition, port rows,
// and then port 0's pages.
void TFIO_Link_Set_Access::FormShow()
{
    Ensure_Built();
    Apply_Edition();
    State.Show();
    Prepare_Panels();
    // The rows are filled anew and port 1 made current: shown once, below.
    showing_ = true;
    Show_Port_Rows();
    ACG_IODD->Focus_First_Cell();                 // typing starts in the port table, at port 1
    ACG_IODD->horizontalScrollBar()->setValue(0); // from its left edge, whatever the last showing left
    showing_ = false;
    // With no ports, the pages keep what they showed.
    if (!State.Channels.isEmpty())
        Show_Data_IODD(0);
}

void TFIO_Link_Set_Access::Show_Port_Rows()
{
    Ensure_Built();
    // The grid rows follow State.Port_Rows; port index k is grid row k + 1.
    ACG_IODD->Set_Data_Rows(State.Port_Rows.size());
    for (int k = 0; k < State.Port_Rows.size(); ++k)
        Show_Port_Row(k);
}

// Writes the ten cells in IOLink_Port_Col order and locks the ReadPin2 cell when the row record
// says it cannot be edited.
void TFIO_Link_Set_Access::Show_Port_Row(int k)
{
    using namespace IOLink_Port_Col;
    const TIOLink_Port_Row &r = State.Port_Rows[k];
    const int row = k + 1;
    Set_Row(ACG_IODD, row,
            {r.Channel, r.Pin4Mode, r.Type, r.ReadPin2, r.Vendor, r.Device, r.FileName, r.TimeOut, r.MaxCurrent,
             r.ResetOnInvalidData});
    ACG_IODD->Set_Read_Only(ReadPin2, row, !r.ReadPin2_Editable);
}

// Each change reaches both State.Channels and State.Port_Rows, so the saved data and the grid
// agree.
void TFIO_Link_Set_Access::ACG_IODD_Combo(int col, int row)
{
    using namespace IOLink_Port_Col;
    const int k = row - 1;
    if (!Valid_Port(k))
        return;
    TChannel_IOLink &port = State.Channels[k];
    TIOLink_Port_Row &r = State.Port_Rows[k];
    const QString text = ACG_IODD->Cells(col, row);
    if (col == Pin4Mode) {
        port.Pin4Mode = text;
        r.Pin4Mode = text;
        // When placement is by hand, Recalculate_And_Show redraws nothing, so the edited port is
        // redrawn here.
        if (!Recalculate_And_Show())
            Show_Port_Again(k); // the I/O options follow the mode
    } else if (col == Type) {
        // Only "A" makes the port class A; any other text gives class B.
        port.TypeA = text == QLatin1String("A");
        r.Type = text;
        r.ReadPin2_Editable = port.TypeA;
        // a class B port shows "N" and keeps what was stored
        r.ReadPin2 = port.TypeA ? port.ReadPin2 : QStringLiteral("N");
        Show_Port_Row(k);
        Show_Data_IO_Options(k);
    } else if (col == MaxCurrent) {
        // Ports pair as 0-1, 2-3 and so on, and both ports of a pair get the chosen current. For
        // example, a choice on port 2 sets port 3 too. A partner beyond the last port is skipped.
        const int partner = k % 2 == 0 ? k + 1 : k - 1;
        for (int p : {k, partner})
            if (Valid_Port(p)) {
                State.Channels[p].MaxCurrent = text;
                State.Port_Rows[p].MaxCurrent = text;
                ACG_IODD->Set_Cells(MaxCurrent, p + 1, text);
            }
    }
}

// Stores "Y" or "N" as the configuration keeps them; of the two boxes, only ReadPin2 moves data
// places.
void TFIO_Link_Set_Access::ACG_IODD_Check(int col, int row, bool checked)
{
    using namespace IOLink_Port_Col;
    const int k = row - 1;
    if (!Valid_Port(k))
        return;
    const QString yn = checked ? QStringLiteral("Y") : QStringLiteral("N");
    if (col == ReadPin2) {
        State.Channels[k].ReadPin2 = yn;
        State.Port_Rows[k].ReadPin2 = yn;
        if (!Recalculate_And_Show())
            Show_Port_Again(k); // the I/O options follow the box
    } else if (col == ResetOnInvalidData) {
        State.Channels[k].ResetOnInvalidData = yn;
        State.Port_Rows[k].ResetOnInvalidData = yn;
    }
}

// TimeOut is the only typed column; the others are combos, check boxes or read-only.
void TFIO_Link_Set_Access::ACG_IODD_Edited(int col, int row)
{
    const int k = row - 1;
    if (col != IOLink_Port_Col::TimeOut || !Valid_Port(k))
        return;
    const QString text = ACG_IODD->Cells(col, row);
    State.Channels[k].TimeOut = text; // checked on OK
    State.Port_Rows[k].TimeOut = text;
}

// Skipped while FormShow fills the rows and while Show_Data_IODD moves the current row itself, so
// each change shows the port once.
void TFIO_Link_Set_Access::ACG_IODD_Row_Changed(int row)
{
    if (showing_ || moving_row_ || !Valid_Port(row - 1))
        return;
    Show_Data_IODD(row - 1);
}

// The port grid's current row as a 0-based port index; -1 before the build or when no valid row is
// current.
int TFIO_Link_Set_Access::Shown_Port() const
{
    const int k = ACG_IODD ? ACG_IODD->Row() - 1 : -1;
    return Valid_Port(k) ? k : -1;
}

// False means the edition places data by hand, and nothing was recomputed or redrawn.
bool TFIO_Link_Set_Access::Recalculate_And_Show()
{
    if (!Calc_Auto_Position(State.Channels, State.Edition, State.Protocol))
        return false;
    if (const int k = Shown_Port(); k >= 0)
        Show_Port_Again(k); // the grids show the new places
    return true;
}

void TFIO_Link_Set_Access::Show_Port_Again(int index)
{
    // Run from inside a grid's edit (a committed cell, a check box): the
    // user stays on the cell edited and the focus where it was.
    struct Kept {
        TRuleGrid *grid;
        int col, row;
    };
    // Records each page grid's current cell before the redraw moves it. Afterwards a cell is set
    // again only when a data row was current and the cell changed.
    QVector<Kept> kept;
    for (TRuleGrid *g :
         {ACG_ProcessDataIn, ACG_ProcessDataOut, ASG_Var, ACG_IO_Options, ACG_Events, ACG_DevIde_DevVarColl})
        kept.push_back({g, g->Col(), g->Row()});
    const QPointer<QWidget> focus = focusWidget();
    // focus is a QPointer, so a widget deleted during the redraw reads as null.
    const bool had_focus = focus && focus->hasFocus();
    Show_Data_IODD(index);
    for (const Kept &k : kept)
        if (k.row >= 1 && (k.grid->Row() != k.row || k.grid->Col() != k.col))
            k.grid->Set_Current(k.col, k.row);
    if (had_focus && focus && !focus->hasFocus() && focus->isVisible())
        focus->setFocus(Qt::OtherFocusReason);
}

// Check_Configuration and Add_Name_to_Configuration both run before the save. A failed save shows
// its error text and leaves the dialog open.
void TFIO_Link_Set_Access::Btn_OKClick()
{
    if (!State.Check_Configuration())
        return;
    State.Add_Name_to_Configuration();
    QString error;
    if (!State.Save_Configuration(IOLink_SetAccess_File, &error)) {
        Show_Error_Text(error);
        return;
    }
    accept();
}

// Acts only on a port whose file name is set, and only after a Yes; No and Cancel both keep the
// port. The row's texts, the decoded description, and the port's variables, process data and
// events are dropped, while the port's other settings stay.
void TFIO_Link_Set_Access::Btn_DelIODDClick()
{
    using namespace IOLink_Port_Col;
    const int row = ACG_IODD ? ACG_IODD->Row() : 0;
    const int k = row - 1;
    if (!Valid_Port(k) || ACG_IODD->Cells(FileName, row).trimmed().isEmpty())
        return;
    if (Message_Id(1243, MsgKind::Confirmation, Msg_Yes | Msg_No | Msg_Cancel) != Msg_Yes)
        return;
    TIOLink_Port_Row &r = State.Port_Rows[k];
    r.Vendor.clear();
    r.Device.clear();
    r.FileName.clear();
    r.TimeOut.clear();
    Show_Port_Row(k);
    // With the description gone, Show_Data_IODD empties the port's pages.
    State.IODD_List[size_t(k)].reset();
    TChannel_IOLink &port = State.Channels[k];
    port.IODD_File.clear();
    port.Var_List.clear();
    port.ProcessData_Erase();
    port.Event_List.clear();
    Show_Data_IODD(k);
}

void TFIO_Link_Set_Access::Btn_InsIODDClick()
{
    const int row = ACG_IODD ? ACG_IODD->Row() : 0;
    if (row >= 1)
        Insert_IODD_File(row);
}

// Order of steps: pick from the catalog, copy the file into the project's IODD folder, decode the
// copy, then rebuild the port's lists from it. Every early return leaves the port unchanged.
void TFIO_Link_Set_Access::Insert_IODD_File(int ARoW)
{
    const int k = ARoW - 1;
    if (!Valid_Port(k) || !FIOLink_IODD_Catalog)
        return;
    if (FIOLink_IODD_Catalog->exec() != QDialog::Accepted)
        return;
    const QString name = FIOLink_IODD_Catalog->Selected_File_Name();
    // A name that Is_Bare_Name rejects, such as the empty name of the catalog's placeholder row,
    // ends here.
    if (!Is_Bare_Name(name))
        return;
    const QString source = QDir(IODD_Catalog_Path).filePath(name);
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = in.readAll();
    const QString folder = QDir(Project_Path).filePath(QStringLiteral("IODD"));
    const QString copy = QDir(folder).filePath(name);
    // error starts as the folder, so the message names the folder when mkpath fails and
    // Save_File_Atomic never runs.
    QString error = folder;
    const bool copied = QDir().mkpath(folder) && Save_File_Atomic(copy, bytes, false, &error);
    if (!copied) {
        Show_Error_Text(Format_Lang(1748, {copy, error}));
        return;
    }

    auto iodd = std::make_unique<TIODD>();
    iodd->Set_StandardDef_Path(IOLink_StaDef_Path);
    // The description is decoded from the project copy, not from the catalog file.
    iodd->Decode_IODD(copy, false, false);
    const TDeviceIdentity &id = iodd->ProfileBody.DeviceIdentity;
    TIOLink_Port_Row &r = State.Port_Rows[k];
    r.Vendor = iodd->GetDesc_ExtTextCol(false, id.VendorName);
    r.Device = iodd->GetDesc_ExtTextCol(false, id.DeviceName);
    r.FileName = name;
    r.TimeOut.clear(); // the port keeps its TimeOut
    Show_Port_Row(k);

    TChannel_IOLink &port = State.Channels[k];
    port.Var_List.clear();
    port.ProcessData_Erase();
    port.Event_List.clear();
    // Free bytes are counted over ports 0 to k-1 only, from their stored places.
    int first_in = 0, first_out = 0;
    Find_First_Address_Data_Free(State.Channels, k, first_in, first_out);
    port.IODD_File = name;
    port.VendorID = id.VendorId;
    port.VendorName = r.Vendor;
    port.DeviceID = id.DeviceId;
    port.DeviceName = r.Device;
    Create_List_Variables(port, *iodd);
    // The returned input value becomes the byte for the pins, with pin 2 at bit 0 and pin 4 at bit
    // 1; the events start one byte later.
    first_in = Create_List_ProcessDataIn(port, *iodd, first_in);
    first_out = Create_List_ProcessDataOut(port, *iodd, first_out);
    port.Pin2_Pos = QString::number(first_in);
    port.Pin2_Bit = QStringLiteral("0");
    port.Pin4_Pos = QString::number(first_in);
    port.Pin4_Bit = QStringLiteral("1");
    ++first_in;
    Create_List_Event(port, *iodd, first_in);
    State.IODD_List[size_t(k)] = std::move(iodd);
    // Where placement is automatic, these starting places are recomputed at once over all ports.
    Calc_Auto_Position(State.Channels, State.Edition, State.Protocol);
    Show_Data_IODD(k);
}

// ---------------------------------------------------------------- the panels' edits

void TFIO_Link_Set_Access::PD_Edited(bool PdIn, int col, int row)
{
    using namespace IOLink_PD_Col;
    // The row is matched to its item by Id and SubIndex, not by row number. Only the scaling and
    // place columns are stored, because the other columns are read-only.
    if (!Valid_Port(Shown_Port()))
        return;
    TRuleGrid *g = PdIn ? ACG_ProcessDataIn : ACG_ProcessDataOut;
    TChannel_IOLink &port = State.Channels[Shown_Port()];
    const int i = port.PD_Get_Index(PdIn, g->Cells(Id, row), g->Cells(SubIndex, row));
    auto &list = PdIn ? port.ProcDataIn_List : port.ProcDataOut_List;
    if (!list || i < 0 || i >= list->size())
        return;
    TProcDataObjValue &item = (*list)[i];
    const QString text = g->Cells(col, row); // as typed, checked on OK
    if (col == Gradient)
        item.gradient = text;
    else if (col == Offset)
        item.offset = text;
    else if (col == Position)
        item.position = text;
    else if (col == Start_Bit)
        item.bit = text;
}

// Runs on each keystroke in Position, before the edit is committed, so the Modbus address column
// follows the typing. Prepare_Panels hides that column where the edition does not use it.
void TFIO_Link_Set_Access::PD_Typing(bool PdIn, int col, int row, const QString &text)
{
    if (col != IOLink_PD_Col::Position)
        return;
    TRuleGrid *g = PdIn ? ACG_ProcessDataIn : ACG_ProcessDataOut;
    g->Set_Cells(IOLink_PD_Col::Modbus_Add, row, IOLink_Modbus_Add(text));
}

// k is the chosen process-data variant. It must index the description's variant list, otherwise
// nothing changes.
void TFIO_Link_Set_Access::CB_PD_ConditionListChange(int k)
{
    const int index = Shown_Port();
    const TIODD *iodd = State.IODD(index);
    if (!Valid_Port(index) || !iodd)
        return;
    const auto &list = iodd->ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List;
    if (k < 0 || k >= int(list.size()))
        return;
    TChannel_IOLink &port = State.Channels[index];
    port.ProcDataCondition = k;
    port.ProcessData_Erase();
    // The lists are rebuilt from byte 0, not from the free place after earlier ports; only
    // automatic placement moves them afterwards.
    Create_List_ProcessDataIn(port, *iodd, 0);
    Create_List_ProcessDataOut(port, *iodd, 0);
    // the new data is placed again wherever the placement is automatic,
    // and every panel shows the places that moved with it
    if (!Recalculate_And_Show())
        Show_Data_ProcessData(index);
}

// Row 1 is pin 2 and row 2 is pin 4. Pin 4 has no input type here, and the edits of a class B
// port's pin 2 row are not kept.
void TFIO_Link_Set_Access::IO_Options_Edited(int col, int row)
{
    using namespace IOLink_IO_Col;
    if (!Valid_Port(Shown_Port()) || (row != 1 && row != 2))
        return;
    TChannel_IOLink &port = State.Channels[Shown_Port()];
    const QString text = ACG_IO_Options->Cells(col, row);
    if (row == 1) {
        if (!port.TypeA)
            return; // pin 2 settings are kept for class A ports only
        if (col == Position)
            port.Pin2_Pos = text;
        else if (col == Start_Bit)
            port.Pin2_Bit = text;
        else if (col == Invert)
            port.Pin2_Inv = text;
        else if (col == Input_Type)
            port.Pin2_In_Type = text;
        else if (col == Mnemonic)
            port.Pin2_Mne = text;
    } else {
        if (col == Position)
            port.Pin4_Pos = text;
        else if (col == Start_Bit)
            port.Pin4_Bit = text;
        else if (col == Invert)
            port.Pin4_Inv = text;
        else if (col == Mnemonic)
            port.Pin4_Mne = text;
    }
}

// Check columns arrive as the texts "Y" or "N"; any text other than "Y" counts as not set.
void TFIO_Link_Set_Access::Var_Edited(int col, int row)
{
    using namespace IOLink_Var_Col;
    if (!Valid_Port(Shown_Port()))
        return;
    TChannel_IOLink &port = State.Channels[Shown_Port()];
    // With duplicate keys, the first matching variable is the one edited (Get_Index).
    const int i = port.Get_Index(ASG_Var->Cells(Index, row), ASG_Var->Cells(SubIndex, row));
    if (i < 0 || i >= port.Var_List.size())
        return;
    TVarObjValue &v = port.Var_List[i];
    const QString text = ASG_Var->Cells(col, row);
    const bool yes = text == QLatin1String("Y");
    switch (col) {
    case Value: v.Value = text; break;
    case Position: v.Position = text; break;
    case Start_Bit: v.Bit = text; break;
    case Time: v.Time = text; break;
    case Read_Pos: v.ReadPos = text; break;
    case Read_Start_Bit: v.ReadBit = text; break;
    case Read_Time: v.ReadTime = text; break;
    case On_CMD: v.On_CMD = yes; break;
    case On_Change: v.On_Change = yes; break;
    case On_Timer: v.On_Timer = yes; break;
    case Enable:
        if (v.SubIndex_Present) {
            // a whole array or record whose elements have rows of their own
            v.Enable = false;
            ASG_Var->Set_Cells(Enable, row, QStringLiteral("N"));
        } else {
            v.Enable = yes;
        }
        break;
    default: return;
    }
    // Every handled column triggers a recalculation, plain values included. Enable, send and read
    // settings decide which variables get places.
    Recalculate_And_Show();
}

void TFIO_Link_Set_Access::Events_Edited(int col, int row)
{
    using namespace IOLink_Event_Col;
    // Row r edits Event_List[r-1]. Enable recalculates even on the empty row of a port without
    // events; other columns need a real event.
    if (!Valid_Port(Shown_Port()))
        return;
    TChannel_IOLink &port = State.Channels[Shown_Port()];
    const int i = row - 1;
    const bool has = i >= 0 && i < port.Event_List.size();
    const QString text = ACG_Events->Cells(col, row);
    if (col == Enable) {
        if (has)
            port.Event_List[i].Enable = text == QLatin1String("Y");
        Recalculate_And_Show();
        return;
    }
    if (!has)
        return;
    TEventObjValue &e = port.Event_List[i];
    if (col == TimeOut)
        e.TimeOut = text;
    else if (col == Position)
        e.Position = text;
    else if (col == Start_Bit)
        e.Bit = text;
    else if (col == Mnemonic)
        e.Mnemonic = text;
}

// The condition bar stays hidden until a description has more than one process-data variant
// (Show_Data_ProcessData). The Modbus column is hidden here, and Prepare_Panels decides it per
// edition.
void TFIO_Link_Set_Access::Build_Process_Data()
{
    TS_ProcessData = Make_Page(QStringLiteral("TS_ProcessData"));
    P_PD_Condition = new QWidget(TS_ProcessData);
    P_PD_Condition->setObjectName(QStringLiteral("P_PD_Condition"));
    P_PD_Condition->setFixedHeight(30);
    L_PD_Condition = new QLabel(QStringLiteral("Condition"), P_PD_Condition);
    L_PD_Condition->setObjectName(QStringLiteral("L_PD_Condition"));
    L_PD_Condition->setGeometry(8, 6, 70, 18);
    CB_PD_ConditionList = new QComboBox(P_PD_Condition);
    CB_PD_ConditionList->setObjectName(QStringLiteral("CB_PD_ConditionList"));
    CB_PD_ConditionList->setGeometry(80, 4, 600, 22);
    P_PD_Condition->hide();
    TS_ProcessData->layout()->addWidget(P_PD_Condition);

    PC_ProcessData = new QTabWidget(TS_ProcessData);
    PC_ProcessData->setObjectName(QStringLiteral("PC_ProcessData"));
    TS_ProcessData->layout()->addWidget(PC_ProcessData);
    TS_PD_ProcessDataIn = Make_Page(QStringLiteral("TS_PD_ProcessDataIn"));
    TS_PD_ProcessDataOut = Make_Page(QStringLiteral("TS_PD_ProcessDataOut"));
    ACG_ProcessDataIn = Make_Grid(TS_PD_ProcessDataIn, QStringLiteral("ACG_ProcessDataIn"));
    ACG_ProcessDataOut = Make_Grid(TS_PD_ProcessDataOut, QStringLiteral("ACG_ProcessDataOut"));
    TS_PD_ProcessDataIn->layout()->addWidget(ACG_ProcessDataIn);
    TS_PD_ProcessDataOut->layout()->addWidget(ACG_ProcessDataOut);
    PC_ProcessData->addTab(TS_PD_ProcessDataIn, QString());
    PC_ProcessData->addTab(TS_PD_ProcessDataOut, QString());
    for (TRuleGrid *g : {ACG_ProcessDataIn, ACG_ProcessDataOut}) {
        using namespace IOLink_PD_Col;
        g->Setup_Unnumbered(1, Blank_Headers(Count));
        for (int c : {Id, SubIndex, Name, Type, Length, Modbus_Add})
            g->Set_Read_Only_Column(c);
        g->Set_Combo_Column(Start_Bit, Bits());
        g->Set_Column_Color(Gradient, PD_Scaling);
        g->Set_Column_Color(Offset, PD_Scaling);
        g->Set_Column_Color(Position, PD_Place);
        g->Set_Column_Color(Start_Bit, PD_Place);
        g->Set_Column_Color(Modbus_Add, PD_Modbus);
        g->setColumnWidth(Id, 120);
        g->setColumnWidth(Name, 250);
        g->setColumnWidth(Type, 90);
        g->Set_Column_Hidden(Modbus_Add, true);
    }
    PageControl1->addTab(TS_ProcessData, QString());
}

// Each pair gets a bold title label at x 16 and a value label at x 200, 22 pixels per line. The
// variant grid and its title follow below the last line.
void TFIO_Link_Set_Access::Build_Identity()
{
    TS_DevIde = new QWidget;
    TS_DevIde->setObjectName(QStringLiteral("TS_DevIde"));
    struct Pair {
        QLabel **title, **value;
        const char *name;
    };
    const Pair pairs[] = {{&L_DevIde_VenID_Title, &L_DevIde_VenID, "L_DevIde_VenID"},
                          {&L_DevIde_VenName_Title, &L_DevIde_VenName, "L_DevIde_VenName"},
                          {&L_DevIde_DevID_Title, &L_DevIde_DevID, "L_DevIde_DevID"},
                          {&L_DevIde_VenText_Title, &L_DevIde_VenText, "L_DevIde_VenText"},
                          {&L_DevIde_VenURL_Title, &L_DevIde_VenURL, "L_DevIde_VenURL"},
                          {&L_DevIde_DevName_Title, &L_DevIde_DevName, "L_DevIde_DevName"},
                          {&L_DevIde_DevFam_Title, &L_DevIde_DevFam, "L_DevIde_DevFam"}};
    int y = 10;
    for (const Pair &p : pairs) {
        const QString name = QLatin1String(p.name);
        *p.title = Make_Label(TS_DevIde, name + QStringLiteral("_Title"), 16, y, 180);
        (*p.title)->setFont(Form_Font(11, true));
        *p.value = Make_Label(TS_DevIde, name, 200, y, 1040);
        y += 22;
    }
    L_DevIde_DevVarColl_Title = Make_Label(TS_DevIde, QStringLiteral("L_DevIde_DevVarColl_Title"), 16, y + 6, 400);
    L_DevIde_DevVarColl_Title->setFont(Form_Font(11, true));
    ACG_DevIde_DevVarColl = Make_Grid(TS_DevIde, QStringLiteral("ACG_DevIde_DevVarColl"));
    ACG_DevIde_DevVarColl->setGeometry(16, y + 28, 1000, 100);
    ACG_DevIde_DevVarColl->setSelectionBehavior(QAbstractItemView::SelectRows);
    ACG_DevIde_DevVarColl->Setup_Unnumbered(1, Blank_Headers(3));
    for (int c = 0; c < 3; ++c)
        ACG_DevIde_DevVarColl->Set_Read_Only_Column(c);
    ACG_DevIde_DevVarColl->setColumnWidth(0, 150);
    ACG_DevIde_DevVarColl->setColumnWidth(1, 300);
    ACG_DevIde_DevVarColl->setColumnWidth(2, 520);
    PageControl1->addTab(TS_DevIde, QString());
}

// Four title and value label pairs, 22 pixels apart, on a page without a grid.
void TFIO_Link_Set_Access::Build_Transport()
{
    TS_TransLay = new QWidget;
    TS_TransLay->setObjectName(QStringLiteral("TS_TransLay"));
    struct Pair {
        QLabel **title, **value;
        const char *name;
    };
    const Pair pairs[] = {{&L_TransLay_BitRate_Title, &L_TransLay_BitRate, "L_TransLay_BitRate"},
                          {&L_TransLay_MinCycleTime_Title, &L_TransLay_MinCycleTime, "L_TransLay_MinCycleTime"},
                          {&L_TransLay_SIOSupp_Title, &L_TransLay_SIOSupp, "L_TransLay_SIOSupp"},
                          {&L_TransLay_MSequence_Title, &L_TransLay_MSequence, "L_TransLay_MSequence"}};
    int y = 10;
    for (const Pair &p : pairs) {
        const QString name = QLatin1String(p.name);
        *p.title = Make_Label(TS_TransLay, name + QStringLiteral("_Title"), 16, y, 200);
        (*p.title)->setFont(Form_Font(11, true));
        *p.value = Make_Label(TS_TransLay, name, 220, y, 600);
        y += 22;
    }
    PageControl1->addTab(TS_TransLay, QString());
}

// Before the build only the title is set; Ensure_Built calls this again at its end. Tabs are found
// by widget, not by index, so each text follows its page.
void TFIO_Link_Set_Access::Set_Lang()
{
    setWindowTitle(LT(1200));
    if (!built_)
        return; // the rest when the widgets are built
    L_SW_Desc->setText(LT(1201));
    L_IO_Channels_Title->setText(LT(1210));
    QPushButton *buttons[] = {Btn_OK, Btn_Cancel, Btn_InsIODD, Btn_DelIODD, Btn_ViewDevice};
    const int captions[] = {1202, 1203, 1204, 1205, 1740};
    const int hints[] = {1206, 1207, 1208, 1209, 1741};
    for (int i = 0; i < 5; ++i) {
        buttons[i]->setText(LT(captions[i]));
        buttons[i]->setToolTip(LT(hints[i]));
    }
    Apply_Headers(ACG_IODD, Port_Header_Ids, IOLink_Port_Col::Count);
    PageControl1->setTabText(PageControl1->indexOf(TS_ProcessData), LT(1248));
    PageControl1->setTabText(PageControl1->indexOf(TS_Variables), LT(1215));
    PageControl1->setTabText(PageControl1->indexOf(TS_IO_Options), LT(1709));
    PageControl1->setTabText(PageControl1->indexOf(TS_Events), LT(1716));
    PageControl1->setTabText(PageControl1->indexOf(TS_DevIde), LT(1216));
    PageControl1->setTabText(PageControl1->indexOf(TS_TransLay), LT(1217));
    PC_ProcessData->setTabText(PC_ProcessData->indexOf(TS_PD_ProcessDataIn), LT(1249));
    PC_ProcessData->setTabText(PC_ProcessData->indexOf(TS_PD_ProcessDataOut), LT(1250));
    Apply_Headers(ASG_Var, IOLink_Var_Header_Ids, IOLink_Var_Col::Count);
    Apply_Headers(ACG_ProcessDataIn, IOLink_PD_In_Header_Ids, IOLink_PD_Col::Count);
    Apply_Headers(ACG_ProcessDataOut, IOLink_PD_Out_Header_Ids, IOLink_PD_Col::Count);
    Apply_Headers(ACG_IO_Options, IOLink_IO_Header_Ids, IOLink_IO_Col::Count);
    Apply_Headers(ACG_Events, IOLink_Event_Header_Ids, IOLink_Event_Col::Count);
    const int identity_ids[] = {1236, 1237, 1238};
    Apply_Headers(ACG_DevIde_DevVarColl, identity_ids, 3);
    // Eight consecutive text ids from 1228 in this array's order; the identity variant grid's
    // title is the last.
    QLabel *titles[] = {L_DevIde_VenID_Title,   L_DevIde_VenName_Title,   L_DevIde_DevID_Title,
                        L_DevIde_VenText_Title, L_DevIde_VenURL_Title,    L_DevIde_DevName_Title,
                        L_DevIde_DevFam_Title,  L_DevIde_DevVarColl_Title};
    for (int i = 0; i < 8; ++i)
        titles[i]->setText(LT(1228 + i));
    QLabel *transport[] = {L_TransLay_BitRate_Title, L_TransLay_MinCycleTime_Title, L_TransLay_SIOSupp_Title,
                           L_TransLay_MSequence_Title};
    for (int i = 0; i < 4; ++i)
        transport[i]->setText(LT(1239 + i));
}

void TFIO_Link_Set_Access::Prepare_Panels()
{
    // Rebuilds the variables grid for the edition and locks the place columns where placement is
    // automatic. Show_Data_IO_Options sets the I/O option place columns again for each port.
    Ensure_Built();
    Init_Var_Table();
    const bool modbus = IOLink_Modbus_Add_Shown(State.Edition, State.Protocol);
    const bool locked = IOLink_Auto_Placement(State.Edition, State.Protocol);
    for (TRuleGrid *g : {ACG_ProcessDataIn, ACG_ProcessDataOut}) {
        g->Set_Column_Hidden(IOLink_PD_Col::Modbus_Add, !modbus);
        g->Set_Read_Only_Column(IOLink_PD_Col::Position, locked);
        g->Set_Read_Only_Column(IOLink_PD_Col::Start_Bit, locked);
    }
    ACG_IO_Options->Set_Read_Only_Column(IOLink_IO_Col::Position, locked);
    ACG_IO_Options->Set_Read_Only_Column(IOLink_IO_Col::Start_Bit, locked);
    ACG_Events->Set_Read_Only_Column(IOLink_Event_Col::Position, locked);
    ACG_Events->Set_Read_Only_Column(IOLink_Event_Col::Start_Bit, locked);
}

// ---------------------------------------------------------------- variables

void TFIO_Link_Set_Access::Init_Var_Table()
{
    // Setup_Unnumbered resets the grid with its headers. Check columns and widths come from the
    // edition's layout, and a width of 0 or less leaves that column's current width.
    Ensure_Built();
    QStringList headers;
    for (int id : IOLink_Var_Header_Ids)
        headers << LT(id);
    TRuleGrid *g = ASG_Var;
    g->Setup_Unnumbered(1, headers);
    for (int c = 0; c < IOLink_Var_Col::Count; ++c) {
        if (IOLink_Var_Is_Check_Column(c)) {
            g->Set_Check_Column(c);
            g->Set_Column_Alignment(c, Qt::AlignCenter);
        }
        if (const int w = IOLink_Var_Column_Width(State.Edition, State.Protocol, c); w > 0)
            g->setColumnWidth(c, w);
    }
    Show_Var_Columns();
}

void TFIO_Link_Set_Access::Show_Var_Columns()
{
    for (int c = 0; c < IOLink_Var_Col::Count; ++c)
        ASG_Var->Set_Column_Hidden(c, !IOLink_Var_Column_Shown(State.Edition, State.Protocol, c));
}

void TFIO_Link_Set_Access::Show_Data_Variables(int index)
{
    // Updates and change signals are held while the rows are written. The colour pair alternates
    // from one variable entry to the next, not from row to row, so every row of one variable
    // shares a pair.
    Ensure_Built();
    const TIODD *iodd = State.IODD(index);
    if (!Valid_Port(index) || !iodd)
        return;
    ASG_Var->setUpdatesEnabled(false);
    ASG_Var->Hold_Changes();
    int row = 0;
    bool first = true;
    for (const TIOLink_Var_Entry &e : IOLink_Var_Entries(*iodd)) {
        row = Show_Data_Var_Grid(row, *e.aVar, e.refVar, e.VarRef, *iodd, first, index);
        first = !first;
    }
    // No variable: the grid as the showing laid it out (Init_Var_Table), its
    // columns shown as the layout says, the widths as they stand: a width
    // the user gave a column stays whichever port is shown.
    if (row == 0)
        Show_Var_Columns();
    // Cuts away any rows left over from a port with more variable rows.
    ASG_Var->Set_Data_Rows(row);
    ASG_Var->Release_Changes();
    ASG_Var->setUpdatesEnabled(true);
}

int TFIO_Link_Set_Access::Show_Data_Var_Grid(int Num_Row, const TVariable &aVar, const TVariable *refVar, bool VarRef,
                                             const TIODD &iodd, bool FirstColor, int index)
{
    // Appends one variable's rows after row Num_Row, growing the grid when needed, and returns the
    // last row written; with no rows it returns Num_Row.
    Ensure_Built();
    if (!Valid_Port(index))
        return Num_Row;
    const QVector<TIOLink_Var_Row> rows = IOLink_Var_Rows(State.Channels[index], aVar, refVar, VarRef, iodd);
    if (ASG_Var->Data_Rows() < Num_Row + rows.size())
        ASG_Var->Set_Data_Rows(Num_Row + int(rows.size()));
    int row = Num_Row;
    for (const TIOLink_Var_Row &r : rows) {
        ++row;
        Set_Row(ASG_Var, row, r.Cells);
        Row_Colors(row, FirstColor);
        SetEditableCells(row);
    }
    Show_Var_Columns();
    return row;
}

void TFIO_Link_Set_Access::Row_Colors(int Num_Row, bool FirstColor)
{
    // Fact columns and setting columns get the two colours of the chosen pair.
    Ensure_Built();
    for (int c = 0; c < IOLink_Var_Col::Count; ++c) {
        const bool fact = IOLink_Var_Is_Fact_Column(c);
        ASG_Var->Set_Cell_Color(c, Num_Row,
                                FirstColor ? (fact ? Facts_First : Settings_First)
                                           : (fact ? Facts_Second : Settings_Second));
    }
}

void TFIO_Link_Set_Access::SetEditableCells(int RowNum)
{
    // Each cell's read-only state follows the row's Access cell, so the row must be written before
    // this runs.
    Ensure_Built();
    const QString access = ASG_Var->Cells(IOLink_Var_Col::Access, RowNum);
    for (int c = 0; c < IOLink_Var_Col::Count; ++c)
        ASG_Var->Set_Read_Only(c, RowNum, IOLink_Var_Cell_Read_Only(State.Edition, State.Protocol, access, c));
}

// ---------------------------------------------------------------- the port's panels

void TFIO_Link_Set_Access::Show_Data_IODD(int index)
{
    // A port without a decoded description has its pages emptied; the I/O options are shown either
    // way.
    Ensure_Built();
    // One record of the port shown: the port grid's current row.
    if (Valid_Port(index) && ACG_IODD->Row() != index + 1 && index + 1 <= ACG_IODD->Data_Rows()) {
        // moving_row_ keeps ACG_IODD_Row_Changed from showing the port a second time.
        moving_row_ = true;
        ACG_IODD->Set_Current(qMax(0, ACG_IODD->Col()), index + 1);
        moving_row_ = false;
    }
    // The open device view redraws its channel image for the port.
    if (FViewDevice && FViewDevice->isVisible())
        FViewDevice->UpdateImageChannel();
    if (State.IODD(index)) {
        Show_Data_Variables(index);
        Show_Data_ProcessData(index);
        Show_Data_DeviceIdentity(index);
        Show_Data_TransportLayer(index);
        Show_Data_Events(index);
    } else {
        Erase_Values();
    }
    Show_Data_IO_Options(index);
}

void TFIO_Link_Set_Access::Empty_Grid(TRuleGrid *grid)
{
    // Dropping the rows drops their cells' settings too.
    grid->Set_Data_Rows(0);
    grid->Set_Data_Rows(1);
}

void TFIO_Link_Set_Access::Erase_Values()
{
    Ensure_Built();
    for (TRuleGrid *g : {ASG_Var, ACG_ProcessDataIn, ACG_ProcessDataOut, ACG_DevIde_DevVarColl, ACG_Events})
        Empty_Grid(g);
    // The empty events row shows an unchecked box, as after the build.
    ACG_Events->Set_Cells(IOLink_Event_Col::Enable, 1, QStringLiteral("N"));
    PC_ProcessData->setTabVisible(PC_ProcessData->indexOf(TS_PD_ProcessDataIn), true);
    PC_ProcessData->setTabVisible(PC_ProcessData->indexOf(TS_PD_ProcessDataOut), true);
    for (QLabel *l :
         {L_DevIde_VenID, L_DevIde_VenName, L_DevIde_DevID, L_DevIde_VenText, L_DevIde_VenURL, L_DevIde_DevName,
          L_DevIde_DevFam, L_TransLay_BitRate, L_TransLay_MinCycleTime, L_TransLay_SIOSupp, L_TransLay_MSequence})
        l->clear();
}

void TFIO_Link_Set_Access::Show_Data_ProcessData(int index)
{
    // Shows one variant. With a single variant, the hidden combo gets a placeholder item at index
    // 0. With several, the combo lists them and IOLink_PD_Variant picks the port's. A direction
    // the variant lacks has its tab hidden.
    Ensure_Built();
    const TIODD *iodd = State.IODD(index);
    if (!Valid_Port(index) || !iodd)
        return;
    const TChannel_IOLink &port = State.Channels[index];
    const auto &list = iodd->ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List;
    const int in_tab = PC_ProcessData->indexOf(TS_PD_ProcessDataIn);
    const int out_tab = PC_ProcessData->indexOf(TS_PD_ProcessDataOut);
    if (list.empty()) {
        // Nothing to show: no grid keeps another port's data.
        Empty_Grid(ACG_ProcessDataIn);
        Empty_Grid(ACG_ProcessDataOut);
        PC_ProcessData->setTabVisible(in_tab, true);
        PC_ProcessData->setTabVisible(out_tab, true);
        P_PD_Condition->hide();
        return;
    }
    int variant = 0;
    {
        // No signal of the combo goes out while its items are replaced.
        const QSignalBlocker block(CB_PD_ConditionList);
        if (list.size() == 1) {
            P_PD_Condition->hide();
            if (CB_PD_ConditionList->count() == 0)
                CB_PD_ConditionList->addItem(QStringLiteral("x"));
            CB_PD_ConditionList->setCurrentIndex(0);
        } else {
            P_PD_Condition->show();
            CB_PD_ConditionList->clear();
            CB_PD_ConditionList->addItems(IOLink_PD_Condition_Items(*iodd));
            variant = IOLink_PD_Variant(port, *iodd);
            CB_PD_ConditionList->setCurrentIndex(variant);
        }
    }
    const TProcessData &pd = *list[size_t(variant)];
    if (pd.ProcessDataIn) {
        PC_ProcessData->setTabVisible(in_tab, true);
        Show_ProcessDataIn_Grid(0, *pd.ProcessDataIn, *iodd, index);
    } else {
        PC_ProcessData->setTabVisible(in_tab, false);
    }
    if (pd.ProcessDataOut) {
        PC_ProcessData->setTabVisible(out_tab, true);
        Show_ProcessDataOut_Grid(0, *pd.ProcessDataOut, *iodd, index);
    } else {
        PC_ProcessData->setTabVisible(out_tab, false);
    }
}

int TFIO_Link_Set_Access::Fill_PD_Grid(TRuleGrid *grid, int Num_Row, const TProcessDataInOut &aPD, bool PdIn,
                                       const TIODD &iodd, int index)
{
    // Sets the grid to exactly Num_Row plus the item rows (a negative Num_Row counts as 0), writes
    // the items after Num_Row, and always returns 0.
    Ensure_Built();
    if (!Valid_Port(index))
        return 0;
    const QVector<QStringList> rows = IOLink_PD_Rows(State.Channels[index], aPD, PdIn, iodd);
    grid->Set_Data_Rows(qMax(0, Num_Row) + int(rows.size()));
    int row = qMax(0, Num_Row);
    for (const QStringList &r : rows)
        Set_Row(grid, ++row, r);
    return 0;
}

int TFIO_Link_Set_Access::Show_ProcessDataIn_Grid(int Num_Row, const TProcessDataInOut &aPD, const TIODD &iodd,
                                                  int index)
{
    Ensure_Built();
    return Fill_PD_Grid(ACG_ProcessDataIn, Num_Row, aPD, true, iodd, index);
}

int TFIO_Link_Set_Access::Show_ProcessDataOut_Grid(int Num_Row, const TProcessDataInOut &aPD, const TIODD &iodd,
                                                   int index)
{
    Ensure_Built();
    return Fill_PD_Grid(ACG_ProcessDataOut, Num_Row, aPD, false, iodd, index);
}

void TFIO_Link_Set_Access::Show_Data_Events(int index)
{
    Ensure_Built();
    if (!Valid_Port(index))
        return;
    const QVector<QStringList> rows = IOLink_Event_Rows(State.Channels[index]);
    // The row count follows IOLink_Event_Rows, and zero rows is possible.
    ACG_Events->Set_Data_Rows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        Set_Row(ACG_Events, r + 1, rows.at(r));
}

void TFIO_Link_Set_Access::Show_Data_DeviceIdentity(int index)
{
    Ensure_Built();
    const TIODD *iodd = State.IODD(index);
    if (!iodd)
        return;
    const TIOLink_Identity_Texts t = IOLink_Identity_Texts(*iodd);
    L_DevIde_VenID->setText(t.VendorId);
    L_DevIde_VenName->setText(t.VendorName);
    L_DevIde_DevID->setText(t.DeviceId);
    L_DevIde_VenText->setText(t.VendorText);
    L_DevIde_VenURL->setText(t.VendorUrl);
    L_DevIde_DevName->setText(t.DeviceName);
    L_DevIde_DevFam->setText(t.DeviceFamily);
    // The variant grid and its title are shown only when the description lists variants.
    const bool variants = !t.Variants.isEmpty();
    L_DevIde_DevVarColl_Title->setVisible(variants);
    ACG_DevIde_DevVarColl->setVisible(variants);
    if (!variants)
        return;
    ACG_DevIde_DevVarColl->Set_Data_Rows(int(t.Variants.size()));
    for (int r = 0; r < t.Variants.size(); ++r)
        Set_Row(ACG_DevIde_DevVarColl, r + 1, t.Variants.at(r));
}

void TFIO_Link_Set_Access::Show_Data_TransportLayer(int index)
{
    Ensure_Built();
    TIODD *iodd = State.IODD(index);
    if (!iodd)
        return;
    // IODD is set to the shown port's description.
    IODD = iodd;
    const TIOLink_Transport_Texts t = IOLink_Transport_Texts(*iodd);
    L_TransLay_BitRate->setText(t.BitRate);
    L_TransLay_MinCycleTime->setText(t.MinCycleTime);
    L_TransLay_SIOSupp->setText(t.SIOSupported);
    L_TransLay_MSequence->setText(t.MSequenceCapability);
}

void TFIO_Link_Set_Access::Show_Data_IO_Options(int index)
{
    // Unlocks the option columns first, then applies the locks that IOLink_IO_Options returns: the
    // place columns, pin 4's input type, or every column from Position to Mnemonic. Pin rows it
    // marks as not shown are hidden. The place locks set here replace those that Prepare_Panels
    // set.
    Ensure_Built();
    if (!Valid_Port(index))
        return;
    using namespace IOLink_IO_Col;
    const TIOLink_IO_Options o = IOLink_IO_Options(State.Channels[index], State.Edition, State.Protocol);
    TRuleGrid *g = ACG_IO_Options;
    g->Set_Read_Only_Column(Position, o.Place_Read_Only);
    g->Set_Read_Only_Column(Start_Bit, o.Place_Read_Only);
    for (int c : {Invert, Input_Type, Mnemonic})
        g->Set_Read_Only_Column(c, false);
    for (int r = 0; r < 2; ++r)
        Set_Row(g, r + 1, o.Rows[r]);
    if (o.Pin4_Input_Read_Only)
        g->Set_Read_Only(Input_Type, 2, true);
    if (o.Pin_Read_Only)
        for (int c = Position; c <= Mnemonic; ++c)
            g->Set_Read_Only_Column(c, true);
    g->Set_Row_Hidden(1, !o.Shown[0]);
    g->Set_Row_Hidden(2, !o.Shown[1]);
}
