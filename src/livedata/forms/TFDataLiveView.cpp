/*
 * A live-data dialog that reads and writes an IO-Link device per channel: identification,
 * parameter and diagnosis grids built from the channel's IODD menus, process-data grids with
 * optional cyclic reading, and a firmware page. The widgets are built lazily by Ensure_Built,
 * which each entry point that touches them calls first, using texts and headers noted at
 * construction. Device traffic goes through Requests one request at a time, while Set_Busy
 * disables the controls. Closing the view during a request or question frees the IODDs, so methods
 * fetch Selected_IODD again afterwards.
 */
#include "livedata/forms/TFDataLiveView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "common/forms/rule_grid.h"
#include "common/forms/wait_focus.h"
#include "common/lang_format.h"
#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "common/ucomon.h"
#include "livedata/iolink_livedata.h"
#include "livedata/live_scan.h"
#include "livedata/forms/live_firmware_page.h"

TFDataLiveView *FDataLiveView = nullptr;
// An unset hook makes Open_IODD_From_Catalog return false, as a cancelled choice does.
std::function<bool(QString &file_name)> Live_IODD_Catalog_Choice;

namespace {

// The title band and channel band are stacked at the top, and the tab control gets the rest: 555 -
// 69 - 41 = 445 pixels at the initial size.
constexpr int Client_Width = 1084, Client_Height = 555, H_Title = 69, H_Channels = 41;
constexpr int Wait_Width = 220, Wait_Height = 90;

const QColor Value_White(0xFF, 0xFF, 0xFF);
// Marks value cells whose text differs from the value read, as set by ASG_CellValidate.
const QColor Value_Changed(0xFF, 0xFF, 0x00);

// Creates a named child at a fixed geometry; as a Qt child it is deleted with its parent.
template <class T> T *make(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    T *t = new T(parent);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(x, y, w, h);
    return t;
}

TRuleGrid *make_grid(QWidget *page, const char *name)
{
    auto *g = new TRuleGrid(page);
    g->setObjectName(QLatin1String(name));
    return g;
}

QWidget *make_page(QTabWidget *pc, const char *name)
{
    auto *w = new QWidget(pc);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Collects count consecutive language texts, starting at id first.
QStringList Header_Texts(int first, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << LT(first + i);
    return out;
}

} // namespace

TFDataLiveView::TFDataLiveView(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FDataLiveView"));
    resize(Client_Width, Client_Height);
    QPalette bg = palette();
    bg.setColor(QPalette::Window, QColor(0xF8, 0xF7, 0xED)); // 15595512
    setPalette(bg);

    // Only the timer and the cyclic controller are created here; the widgets wait for
    // Ensure_Built.
    TCyclic = new QTimer(this);
    TCyclic->setObjectName(QStringLiteral("TCyclic"));
    TCyclic->setInterval(50);
    Cyclic = new TLive_Cyclic(TCyclic, this);
    // Each cycle first refreshes the process-data positions from the configuration, then shows the
    // values only if the read finished or timed out.
    Cyclic->On_Read = [this] {
        if (TIODD *a = Selected_IODD())
            ReadConfigurationProcessData(*a, BytePDIn, BytePDOut);
        if (ReadProcessDataFromDevice(true))
            ShowProcessData();
    };
    // A queued write asks for the bus status first; a refused question or a failed status read
    // skips the write.
    Cyclic->On_Write = [this] {
        if (Confirm_Bus_Write())
            Write_Process_Data_Out();
    };
    Cyclic->Busy = [this] { return Requests.Busy(); };
    // Set_Busy also runs before the widgets exist, where it only records the state.
    Requests.On_Busy = [this](bool busy) { Set_Busy(busy); };

    // FormCreate: the texts of the language loaded now are the ones the
    // widgets show, whenever they are built.
    SW_Code_Noted = SW_Code_Caption;
    // The five header lists are indexed in the order Setup_Tables uses: identification,
    // parameters, diagnosis, process data in, process data out.
    Headers_Noted[0] = Header_Texts(Live_Text::Ident_Headers, Live_Col::Count);
    Headers_Noted[1] = Header_Texts(Live_Text::Param_Headers, Live_Col::Count);
    Headers_Noted[2] = Header_Texts(Live_Text::Diagn_Headers, Live_Col::Count);
    Headers_Noted[3] = Header_Texts(Live_Text::PD_In_Headers, Live_Col::PD_Count);
    Headers_Noted[4] = Header_Texts(Live_Text::PD_Out_Headers, Live_Col::PD_Count);
    // Before building, this only sets the channel count; Ensure_Built fills the combo from it.
    SetNumChannels(8);
    Set_Lang();
    ProcessDataIn = QByteArray(32, '\0');
}

TFDataLiveView::~TFDataLiveView()
{
    // Runs before the base destructor deletes the child widgets that the focus keeper refers to.
    wait_focus_.reset(); // while the view is whole
}

void TFDataLiveView::Ensure_Built()
{
    if (built_)
        return;
    // Set before building, so calls reached from inside (FormResize calls CenterWaitPanel, which
    // calls Ensure_Built) return at once instead of building twice.
    built_ = true;

    P_Title = make<QWidget>(this, "P_Title", 0, 0, Client_Width, H_Title);
    L_SW_Code = make<QLabel>(P_Title, "L_SW_Code", 8, 4, 500, 36);
    L_SW_Code->setFont(Form_Font(32));
    QPalette grey = L_SW_Code->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    L_SW_Code->setPalette(grey);
    L_SW_Desc = make<QLabel>(P_Title, "L_SW_Desc", 8, 44, 600, 18);
    L_SW_Desc->setFont(Form_Font(11, true));
    L_SW_Desc->setPalette(grey);
    LProtoField = make<QLabel>(P_Title, "LProtoField", Client_Width - 308, 10, 300, 18);
    LProtoIIoT = make<QLabel>(P_Title, "LProtoIIoT", Client_Width - 308, 34, 300, 18);
    for (QLabel *l : {LProtoField, LProtoIIoT}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(Form_Font(11, true));
        l->hide(); // until the first status read
    }

    PConnect_Channels = make<QWidget>(this, "PConnect_Channels", 0, H_Title, Client_Width, H_Channels);
    L_SelChannel = make<QLabel>(PConnect_Channels, "L_SelChannel", 8, 12, 120, 18);
    CB_Channels = make<QComboBox>(PConnect_Channels, "CB_Channels", 136, 9, 420, 22);
    Btn_Read = make<QPushButton>(PConnect_Channels, "Btn_Read", 572, 7, 120, 26);
    Btn_Write = make<QPushButton>(PConnect_Channels, "Btn_Write", 700, 7, 120, 26);
    Btn_Scan = make<QPushButton>(PConnect_Channels, "Btn_Scan", 828, 7, 120, 26);
    Btn_IODD = make<QPushButton>(PConnect_Channels, "Btn_IODD", 956, 7, 120, 26);
    // With auto-default off, pressing Enter in the dialog triggers none of these buttons.
    for (QPushButton *b : {Btn_Read, Btn_Write, Btn_Scan, Btn_IODD}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    PC = make<QTabWidget>(this, "PC", 0, H_Title + H_Channels, Client_Width, Client_Height - H_Title - H_Channels);
    TS_Ident = make_page(PC, "TS_Ident");
    TS_Params = make_page(PC, "TS_Params");
    TSProcessData = make_page(PC, "TSProcessData");
    TS_Diagnosis = make_page(PC, "TS_Diagnosis");
    TS_Firmware_Update = make_page(PC, "TS_Firmware_Update");
    ASG_Ident = make_grid(TS_Ident, "ASG_Ident");
    ASG_Param = make_grid(TS_Params, "ASG_Param");
    ASG_Diagn = make_grid(TS_Diagnosis, "ASG_Diagn");
    // Each of the three parameter pages holds a single grid that fills the page.
    for (auto [page, grid] : {std::pair{TS_Ident, ASG_Ident}, {TS_Params, ASG_Param}, {TS_Diagnosis, ASG_Diagn}}) {
        auto *l = new QVBoxLayout(page);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(grid);
    }
    {
        auto *l = new QVBoxLayout(TSProcessData);
        l->setContentsMargins(2, 2, 2, 2);
        CB_EnCyclicRead = new QCheckBox(QStringLiteral("Enable Cyclec Read"), TSProcessData);
        CB_EnCyclicRead->setObjectName(QStringLiteral("CB_EnCyclicRead"));
        l->addWidget(CB_EnCyclicRead);
        PD_Splitter = new QSplitter(Qt::Vertical, TSProcessData);
        PD_Splitter->setObjectName(QStringLiteral("PD_Splitter"));
        l->addWidget(PD_Splitter, 1);
        // Builds one pane of the splitter, a title label over a grid; the label comes back through
        // the reference and the grid as the result.
        auto half = [this](const char *title_name, const QString &title, const char *grid_name, QLabel *&label) {
            auto *w = new QWidget(PD_Splitter);
            auto *v = new QVBoxLayout(w);
            v->setContentsMargins(0, 0, 0, 0);
            label = new QLabel(title, w);
            label->setObjectName(QLatin1String(title_name));
            label->setFont(Form_Font(11, true));
            v->addWidget(label);
            TRuleGrid *g = make_grid(w, grid_name);
            v->addWidget(g, 1);
            PD_Splitter->addWidget(w);
            return g;
        };
        ASG_PD_IN = half("L_PD_In", QStringLiteral("Process Data In"), "ASG_PD_IN", L_PD_In);
        ASG_PD_OUT = half("L_PD_Out", QStringLiteral("Process Data Out"), "ASG_PD_OUT", L_PD_Out);
    }
    {
        auto *l = new QVBoxLayout(TS_Firmware_Update);
        l->setContentsMargins(0, 0, 0, 0);
        Firmware_Page = new TLive_Firmware_Page(TS_Firmware_Update);
        l->addWidget(Firmware_Page, 1);
        // The page's own text field and button are also kept as members of the view.
        RE_FU = Firmware_Page->RE_FU;
        Btn_Firmware_Update = Firmware_Page->Btn_Firmware_Update;
        // The page reads the device address and selected channel through these hooks at the time
        // it needs them.
        Firmware_Page->Device_Address = [this] { return IP_Address_Device; };
        Firmware_Page->Selected_Channel_Item = [this] { return CB_Channels->currentIndex(); };
        connect(Firmware_Page, &TLive_Firmware_Page::Page_Visibility_Changed, this,
                &TFDataLiveView::Show_Firmware_Page);
    }
    // Tabs start without titles; Apply_Lang names the first four.
    for (QWidget *page : {TS_Ident, TS_Params, TSProcessData, TS_Diagnosis, TS_Firmware_Update})
        PC->addTab(page, QString());

    PWait = make<QWidget>(this, "PWait", 0, 0, Wait_Width, Wait_Height);
    PWait->setAutoFillBackground(true);
    IWait = make<QLabel>(PWait, "IWait", 10, 10, 70, 70);
    Label1 = make<QLabel>(PWait, "Label1", 90, 35, 120, 20);
    Label1->setText(QStringLiteral("Waiting..."));
    Label1->setFont(Form_Font(11, true));
    PWait->hide();

    // activated fires only on a user's choice, so setCurrentIndex calls elsewhere never start a
    // read.
    connect(CB_Channels, &QComboBox::activated, this, &TFDataLiveView::CB_ChannelsChange);
    connect(Btn_Read, &QPushButton::clicked, this, &TFDataLiveView::Btn_ReadClick);
    connect(Btn_Scan, &QPushButton::clicked, this, &TFDataLiveView::Btn_ScanClick);
    connect(Btn_IODD, &QPushButton::clicked, this, &TFDataLiveView::Btn_IODDClick);
    connect(Btn_Write, &QPushButton::clicked, this, &TFDataLiveView::Btn_WriteClick);
    connect(CB_EnCyclicRead, &QCheckBox::clicked, this, &TFDataLiveView::CB_EnCyclicReadClick);
    // PCChanging holds the process-data page while cyclic read runs.
    connect(PC, &QTabWidget::currentChanged, this, &TFDataLiveView::PCChanging);
    for (TRuleGrid *g : {ASG_Ident, ASG_Param, ASG_Diagn})
        connect(g, &TRuleGrid::Cell_Edited, this, [this, g](int col, int row) { ASG_CellValidate(g, col, row); });

    // What FormCreate gave the widgets, from the texts noted at creation.
    L_SW_Code->setText(SW_Code_Noted);
    for (int c = 1; c <= Channels.fNumChannels; ++c)
        CB_Channels->addItem(TLive_Channels::Channel_Text(c));
    CB_Channels->setCurrentIndex(0);
    Setup_Tables(Headers_Noted);
    Apply_Lang();
    Firmware_Page->Hide_Page();
    // A request that waits while the widgets are built keeps its wait panel.
    if (busy_)
        Set_Busy(true);
    FormResize();
}

void TFDataLiveView::Set_Lang()
{
    // The 16 texts 5000..5015 are noted in order. Without widgets, only the window title changes;
    // the rest is applied once they exist.
    Lang_Noted.clear();
    for (int id = 5000; id <= 5015; ++id)
        Lang_Noted << LT(id);
    setWindowTitle(Lang_Noted[0]);
    if (built_)
        Apply_Lang();
}

void TFDataLiveView::Apply_Lang()
{
    // Maps an id to its index, so 5004 reads Lang_Noted[4]; an id outside the list gives an empty
    // string.
    const auto text = [this](int id) { return Lang_Noted.value(id - 5000); };
    setWindowTitle(text(5000));
    L_SW_Desc->setText(text(5001));
    L_SelChannel->setText(text(5002));
    CB_Channels->setToolTip(text(5003));
    Btn_Read->setText(text(5004));
    Btn_Read->setToolTip(text(5005));
    Btn_Write->setText(text(5006));
    Btn_Write->setToolTip(text(5007));
    Btn_Scan->setText(text(5008));
    Btn_Scan->setToolTip(text(5009));
    Btn_IODD->setText(text(5010));
    Btn_IODD->setToolTip(text(5011));
    PC->setTabText(PC->indexOf(TS_Ident), text(5012));
    PC->setTabText(PC->indexOf(TS_Params), text(5013));
    PC->setTabText(PC->indexOf(TSProcessData), text(5014));
    PC->setTabText(PC->indexOf(TS_Diagnosis), text(5015));
}

// ---------------------------------------------------------------- life cycle

void TFDataLiveView::showEvent(QShowEvent *e)
{
    TBaseForm::showEvent(e);
    // Show events that come from the window system, such as a restore, keep the view's state; only
    // a show started by the program resets it.
    if (!e->spontaneous())
        FormShow();
}

void TFDataLiveView::FormShow()
{
    DecSep = Get_Decimal_Separator();
    // Comes first because it builds the widgets that the following lines use.
    CenterWaitPanel();
    Firmware_Page->Hide_Page();
    CB_Channels->clear();
    for (int c = 1; c <= Channels.fNumChannels; ++c)
        CB_Channels->addItem(TLive_Channels::Channel_Text(c));
    CB_Channels->setCurrentIndex(0);
    // The counters and the cyclic controller start fresh with each show.
    CounterTimer = 0;
    PendingTimerWrite = false;
    Cyclic->Reset();
    Last_Page = PC->currentIndex();
}

void TFDataLiveView::done(int r)
{
    // Cleanup runs before the base class closes the dialog.
    FormClose();
    TBaseForm::done(r);
}

void TFDataLiveView::FormClose()
{
    if (built_) {
        // Unchecking and running the handler both stops cyclic read and enables the controls
        // again. Without widgets, only the controller is stopped.
        CB_EnCyclicRead->setChecked(false);
        CB_EnCyclicReadClick();
    } else {
        Cyclic->Set_Enabled(false);
    }
    // A request still waiting ends before the IODDs it reads into go.
    Requests.Cancel();
    // Sockets are released only after the waiting request has been cancelled.
    Requests.Release_Sockets();
    if (built_) {
        RemoveValueButtons();
        EraseTables();
    }
    // The row lists and IODDs are freed even if the widgets were never built.
    EraseRowLists();
    Channels.Free_All();
}

void TFDataLiveView::resizeEvent(QResizeEvent *e)
{
    TBaseForm::resizeEvent(e);
    FormResize();
}

void TFDataLiveView::FormResize()
{
    // A resize before building is applied by the FormResize call at the end of Ensure_Built.
    if (!built_)
        return;
    P_Title->setGeometry(0, 0, width(), H_Title);
    // The protocol labels stay anchored 308 pixels from the right edge.
    LProtoField->move(width() - 308, LProtoField->y());
    LProtoIIoT->move(width() - 308, LProtoIIoT->y());
    PConnect_Channels->setGeometry(0, H_Title, width(), H_Channels);
    // qMax keeps the height from going negative when the window is shorter than the two bands (110
    // pixels).
    PC->setGeometry(0, H_Title + H_Channels, width(), qMax(0, height() - H_Title - H_Channels));
    CenterWaitPanel();
}

void TFDataLiveView::CenterWaitPanel()
{
    Ensure_Built();
    PWait->move((width() - PWait->width()) / 2, (height() - PWait->height()) / 2);
}

// ---------------------------------------------------------------- channels

void TFDataLiveView::SetNumChannels(int N)
{
    // No change in the channel count, or no combo yet, leaves the combo as it is.
    if (!Channels.Set_Num_Channels(N) || !built_)
        return;
    CB_Channels->clear();
    for (int c = 1; c <= N; ++c)
        CB_Channels->addItem(TLive_Channels::Channel_Text(c));
    CB_Channels->setCurrentIndex(0);
}

int TFDataLiveView::Selected_Item() const
{
    // Without the combo, the first channel counts as selected, or -1 when there are no channels.
    if (built_)
        return CB_Channels->currentIndex();
    return Channels.fNumChannels > 0 ? 0 : -1;
}

TIODD *TFDataLiveView::Selected_IODD() const { return Channels.IODD(Selected_Item()); }

void TFDataLiveView::Btn_ScanClick()
{
    Ensure_Built();
    TLive_Scan_Hooks hooks;
    // The hooks let Live_Scan open files into channels, reset channel names, ask questions and
    // open from the catalog, all through this view.
    hooks.Open_File = [this](const QString &file, int index, int &FirstIndex) {
        Open_IODD_File(file, index, FirstIndex);
    };
    hooks.Plain_Item = [this](int index) {
        if (index < CB_Channels->count())
            CB_Channels->setItemText(index, TLive_Channels::Channel_Text(index + 1));
    };
    hooks.Ask = [](const QString &question) {
        return Message_Dlg(question, MsgKind::Confirmation, Msg_Yes | Msg_No) == Msg_Yes;
    };
    hooks.Open_From_Catalog = [this](int index, int &FirstIndex) { return Open_IODD_From_Catalog(index, FirstIndex); };
    // Only channels present in both the channel list and the combo are scanned. FirstIndex is -1
    // when nothing was opened; otherwise the first channel opened is selected and read.
    const int FirstIndex =
            Live_Scan(qMin(Channels.fNumChannels, CB_Channels->count()), IP_Address_Device, IODD_Catalog_Path, hooks);
    if (FirstIndex != -1) {
        CB_Channels->setCurrentIndex(FirstIndex);
        ShowData();
    }
}

void TFDataLiveView::Open_IODD_File(const QString &FN_IODD, int index, int &FirstIndex)
{
    Ensure_Built();
    // The index must be valid for the combo and for the channel list alike.
    if (index < 0 || index >= CB_Channels->count() || size_t(index) >= Channels.Channel_List.size())
        return;
    std::unique_ptr<TIODD> a = Live_Decode_IODD(FN_IODD);
    // On a decode failure, the channel shows its plain name and keeps whatever IODD it had.
    if (!a) {
        CB_Channels->setItemText(index, TLive_Channels::Channel_Text(index + 1));
        return;
    }
    CB_Channels->setItemText(index, TLive_Channels::Channel_Text(index + 1, *a));
    // Assigning the new IODD frees the one the channel held before.
    Channels.Channel_List[size_t(index)] = std::move(a);
    CB_Channels->setCurrentIndex(index);
    // Only the first channel opened during a scan is recorded.
    if (FirstIndex == -1)
        FirstIndex = index;
}

bool TFDataLiveView::Open_IODD_From_Catalog(int Index, int &FirstIndex)
{
    QString name;
    // A missing hook or a cancelled choice returns false, and nothing is opened.
    if (!Live_IODD_Catalog_Choice || !Live_IODD_Catalog_Choice(name))
        return false;
    // The name comes from the catalog's listing: one bare file name.
    if (name.isEmpty() || QFileInfo(name).fileName() != name || name == QLatin1String("..")
        || name == QLatin1String("."))
        return false;
    Open_IODD_File(QDir(IODD_Catalog_Path).filePath(name), Index, FirstIndex);
    return true;
}

void TFDataLiveView::Btn_IODDClick()
{
    Ensure_Built();
    const int i = CB_Channels->currentIndex();
    if (i < 0)
        return;
    int FirstIndex = -1;
    const bool chosen = Open_IODD_From_Catalog(i, FirstIndex);
    // Channels are 1-based for the product check. The device is read only when it matches the IODD
    // chosen; otherwise the channel's name is reset.
    if (chosen && checkVendorProduct(i + 1)) {
        ShowData();
        return;
    }
    CB_Channels->setItemText(i, TLive_Channels::Channel_Text(i + 1));
    CB_Channels->setCurrentIndex(i);
    if (FirstIndex != -1) {
        // The channel keeps the IODD just opened: the rows shown belong to
        // the one it replaced, and go with it.
        RemoveValueButtons();
        EraseRowLists();
        EraseTables();
    }
}

bool TFDataLiveView::checkVendorProduct(int Channel)
{
    // Channel is 1-based, while the channel list is indexed from 0.
    return Check_Vendor_Product(IP_Address_Device, Channel, Channels.IODD(Channel - 1));
}

void TFDataLiveView::Btn_ReadClick()
{
    Ensure_Built();
    // Needs a selected channel with an IODD and no waiting request.
    if (CB_Channels->currentIndex() >= 0 && Selected_IODD() && !Requests.Busy())
        ShowData();
}

void TFDataLiveView::CB_ChannelsChange(int index)
{
    Ensure_Built();
    // index comes from the user's choice in the combo.
    if (Channels.IODD(index)) {
        ShowData();
    } else {
        // Nothing of the channel shown before stays behind the tables (a
        // cyclic read would show its process data rows again).
        RemoveValueButtons();
        EraseRowLists();
        EraseTables();
    }
}

void TFDataLiveView::Read_Channel_From_Device(TIODD *a)
{
    TProtocols_Status status;
    // Status comes first, then parameters; a refused or cancelled status, or a failed parameter
    // read, stops before the process-data reads.
    if (!ReadProtocolsStatus(status) || !ReadParameterFromDevice())
        return;
    ReadConfigurationProcessData(*a, BytePDIn, BytePDOut);
    ReadProcessDataFromDevice(false);
}

void TFDataLiveView::CheckFirmwareUpdate(TIODD *a)
{
    // The page shows for the maker's hubs with a firmware revision.
    Firmware_Page->CheckFirmwareUpdate(a);
}

void TFDataLiveView::Show_Firmware_Page(bool shown) { PC->setTabVisible(PC->indexOf(TS_Firmware_Update), shown); }

void TFDataLiveView::ShowData()
{
    Ensure_Built();
    // One request at a time: a ShowData asked while one waits does nothing.
    if (Requests.Busy())
        return;
    TIODD *a = Selected_IODD();
    // 1. The device reads of the selected channel.
    if (a) {
        Read_Channel_From_Device(a);
        // Closing the view during a read frees the IODDs: nothing more to show.
        a = Selected_IODD();
    }
    // 2. The old rows go.
    RemoveValueButtons();
    EraseRowLists();
    // 3. The tables from the channel's IODD.
    if (!a) {
        EraseTables();
        return;
    }
    CheckFirmwareUpdate(a);
    const TMenuSet *set = a->MenuSRSet.get();
    // Without a menu set, every menu id is empty, and each grid is left with one blank row.
    const QString none;
    Fill_Param_Table(ASG_Ident, set ? set->Ident_MenuId : none, a, RowASG_Identity);
    Fill_Param_Table(ASG_Param, set ? set->Param_MenuId : none, a, RowASG_Var);
    Fill_Param_Table(ASG_Diagn, set ? set->Diagn_MenuId : none, a, RowASG_Diagnosis);
    // Fills the process-data row lists from the observation menu; ShowProcessData then puts them
    // into the grids.
    PrepareProcessData(set ? set->Obser_MenuId : none, a, RowASG_PD_In, RowASG_PD_Out, DecSep);
    ShowProcessData();
    SetGridFontStyles(ASG_PD_IN);
    SetGridFontStyles(ASG_PD_OUT);
}

// ---------------------------------------------------------------- tables

void TFDataLiveView::Init_Tables()
{
    Ensure_Built();
    // Headers in the language loaded now, whereas the build uses the headers noted at
    // construction.
    const QStringList headers[5] = {Header_Texts(Live_Text::Ident_Headers, Live_Col::Count),
                                    Header_Texts(Live_Text::Param_Headers, Live_Col::Count),
                                    Header_Texts(Live_Text::Diagn_Headers, Live_Col::Count),
                                    Header_Texts(Live_Text::PD_In_Headers, Live_Col::PD_Count),
                                    Header_Texts(Live_Text::PD_Out_Headers, Live_Col::PD_Count)};
    Setup_Tables(headers);
}

void TFDataLiveView::Setup_Tables(const QStringList (&headers)[5])
{
    ASG_Ident->Setup_Unnumbered(1, headers[0]);
    ASG_Param->Setup_Unnumbered(1, headers[1]);
    ASG_Diagn->Setup_Unnumbered(1, headers[2]);
    ASG_PD_IN->Setup_Unnumbered(1, headers[3]);
    ASG_PD_OUT->Setup_Unnumbered(1, headers[4]);
    // In the three parameter grids, only the value column can be edited. All process-data-in
    // columns are read-only; in process-data-out, only the value column is editable.
    for (TRuleGrid *g : {ASG_Ident, ASG_Param, ASG_Diagn}) {
        for (int c = 0; c < Live_Col::Count; ++c)
            if (c != Live_Col::Value)
                g->Set_Read_Only_Column(c);
    }
    for (int c = 0; c < Live_Col::PD_Count; ++c) {
        ASG_PD_IN->Set_Read_Only_Column(c);
        if (c != Live_Col::PD_Value)
            ASG_PD_OUT->Set_Read_Only_Column(c);
    }
}

void TFDataLiveView::Fill_Param_Table(TRuleGrid *grid, const QString &MenuStr, TIODD *a, TRowList &rows)
{
    TLive_Table t;
    int Numvar = 0;
    if (!MenuStr.isEmpty())
        ShowDataSection(MenuStr, a, t, Numvar, rows, DecSep);
    // A grid keeps at least one data row; with no variables that row is blanked.
    grid->Set_Data_Rows(qMax(Numvar, 1));
    if (Numvar == 0)
        Erase_Grid(grid, Live_Col::Value);
    // Grid rows count from 1, while t.Rows and the row list count from 0.
    for (int r = 1; r <= Numvar; ++r) {
        const QStringList &cells = t.Rows[size_t(r - 1)];
        for (int c = 0; c < Live_Col::Count; ++c)
            grid->Set_Cells(c, r, cells.value(c));
        // The value cell is read-only when the row's access column shows the read-only text.
        grid->Set_Read_Only(Live_Col::Value, r, cells.value(Live_Col::Access) == Access_Read_Only);
        grid->Set_Cell_Color(Live_Col::Value, r, Value_White);
        ASG_GetEditorType(grid, r);
        const TRowObject &row = *rows[size_t(r - 1)];
        if (row.Button) {
            // Created without a parent; setIndexWidget hands ownership to the grid.
            auto *b = new QPushButton(row.ButtonCaption);
            b->setObjectName(QStringLiteral("Btn_Value_%1").arg(r));
            b->setMinimumSize(20, 20);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, grid, r] { ASG_ButtonClick(grid, r); });
            grid->setIndexWidget(grid->model()->index(r - 1, Live_Col::Value), b);
        }
    }
    SetGridFontStyles(grid);
}

void TFDataLiveView::ASG_ButtonClick(TRuleGrid *grid, int row)
{
    TRowList *rows = Row_List_Of(grid);
    TIODD *a = Selected_IODD();
    // row is 1-based and must lie within the row list; nothing happens while a request waits.
    if (!rows || !a || !a->MenuSRSet || row < 1 || size_t(row) > rows->size() || Requests.Busy())
        return;
    const TRowObject &o = *(*rows)[size_t(row - 1)];
    if (!o.Button || !o.SDT || !o.Variable)
        return;
    QVariant value;
    // The row's type converts the button's value, and a failed conversion ends the click silently.
    if (!Button_Write_Value(Live_Value_Row(o).Type, o.Value, value))
        return;
    if (Message_Id(Live_Text::Ask_Button_Write, MsgKind::Confirmation, Msg_Yes | Msg_No) != Msg_Yes)
        return;
    a = Selected_IODD(); // the question's wait may have closed the view
    if (!a || !a->MenuSRSet)
        return;
    TMenuSetVar *v = FindMenuSetVar(*a->MenuSRSet, o.Variable->Id, o.SubIndex);
    if (!v)
        return;
    // All write flags are cleared, so only this one variable is written.
    ClearWriteFlags(*a->MenuSRSet);
    v->WriteVar = true;
    v->WriteValue = value;
    // The table is read again after a successful write to show the device's values.
    if (WriteParametersToDevice())
        ShowData();
}

// ---------------------------------------------------------------- device values

namespace {

std::vector<TMenuSetVar *> List_Of(TIODD *a)
{
    std::vector<TMenuSetVar *> out;
    if (a && a->MenuSRSet)
        for (const auto &v : a->MenuSRSet->ListVar)
            out.push_back(v.get());
    return out;
}

// Splits a 0xRRGGBB value into its parts; for example, 0x00FF00 gives (0, 255, 0).
QColor Colour_Of(quint32 rgb) { return QColor(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF); }

} // namespace

bool TFDataLiveView::ReadProtocolsStatus(TProtocols_Status &status)
{
    Ensure_Built();
    // The address is copied into Requests before each request, so every request uses the current
    // one.
    Requests.IP_Address_Device = IP_Address_Device;
    status = TProtocols_Status();
    const auto r = Requests.ReadProtocolsStatus(Selected_Item() + 1, !Cyclic->Enabled(), status);
    // Only a refused or cancelled request fails; any other result counts as read, and an
    // unanswered status leaves the labels unchanged.
    if (r == TLive_Requests::Refused || r == TLive_Requests::Cancelled)
        return false;
    Show_Protocols_Status(status);
    return true;
}

void TFDataLiveView::Show_Protocols_Status(const TProtocols_Status &status)
{
    // An unanswered status leaves the labels as they were.
    if (!status.Answered)
        return;
    auto show = [](QLabel *l, const QString &text, bool active) {
        l->setText(text);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Colour_Of(Proto_Colour(active)));
        l->setPalette(p);
        l->show();
    };
    show(LProtoField, Proto_Field_Text(status.Field), status.Field);
    show(LProtoIIoT, Proto_IIoT_Text(status.IIoT), status.IIoT);
}

bool TFDataLiveView::ReadParameterFromDevice()
{
    Requests.IP_Address_Device = IP_Address_Device;
    const auto r = Requests.ReadParameters(Selected_Item() + 1, List_Of(Selected_IODD()));
    // A timeout counts as success here, as in the other read and write calls.
    return r == TLive_Requests::Finished || r == TLive_Requests::Timed_Out;
}

bool TFDataLiveView::WriteParametersToDevice()
{
    Requests.IP_Address_Device = IP_Address_Device;
    const auto r = Requests.WriteParameters(Selected_Item() + 1, List_Of(Selected_IODD()));
    return r == TLive_Requests::Finished || r == TLive_Requests::Timed_Out;
}

bool TFDataLiveView::ReadProcessDataFromDevice(bool HideRead)
{
    Requests.IP_Address_Device = IP_Address_Device;
    // Process-data requests take the 0-based item, while status and parameter requests take the
    // 1-based channel.
    const auto r = Requests.ReadProcessData(Selected_Item(), BytePDIn, BytePDOut, !HideRead, ProcessDataIn);
    return r == TLive_Requests::Finished || r == TLive_Requests::Timed_Out;
}

bool TFDataLiveView::WriteProcessDataToDevice(const QByteArray &Data)
{
    Requests.IP_Address_Device = IP_Address_Device;
    const auto r = Requests.WriteProcessData(Selected_Item(), Data);
    return r == TLive_Requests::Finished || r == TLive_Requests::Timed_Out;
}

void TFDataLiveView::Set_Busy(bool busy)
{
    // Recorded even without widgets, so Ensure_Built can show the wait panel for a request already
    // waiting.
    busy_ = busy;
    if (!built_)
        return;
    // The controls go disabled while the request waits; the focus comes back
    // to the one that had it when they are enabled again.
    if (busy && !wait_focus_)
        wait_focus_ = std::make_unique<TWait_Focus>(this);
    for (QWidget *w : {static_cast<QWidget *>(PConnect_Channels), static_cast<QWidget *>(PC)})
        w->setEnabled(!busy);
    if (busy) {
        PWait->raise();
        PWait->show();
    } else {
        PWait->hide();
        wait_focus_.reset();
    }
}

bool TFDataLiveView::Confirm_Bus_Write()
{
    TProtocols_Status status;
    if (!ReadProtocolsStatus(status))
        return false;
    // The status decides whether the user is asked; a failed status read means no write.
    if (status.Ask_Before_Write()
        && Message_Id(Live_Text::Ask_Bus_Active, MsgKind::Confirmation, Msg_Yes | Msg_No) != Msg_Yes)
        return false;
    // Checked last, because the question's wait may have closed the view.
    return Selected_IODD() != nullptr;
}

std::vector<TLive_Param_Cell> TFDataLiveView::Param_Cells(TRuleGrid *grid)
{
    std::vector<TLive_Param_Cell> out;
    const TRowList *rows = Row_List_Of(grid);
    if (!rows)
        return out;
    for (size_t i = 0; i < rows->size(); ++i) {
        const TRowObject &o = *(*rows)[i];
        // Only rows marked as changed by ASG_CellValidate are collected.
        if (!o.ValueChange)
            continue;
        const int r = int(i) + 1;
        TLive_Param_Cell c;
        c.Row = Live_Value_Row(o);
        c.Gradient = o.Gradient;
        c.Offset = o.Offset;
        c.VarID = grid->Cells(Live_Col::VarID, r);
        c.SubIndex = grid->Cells(Live_Col::SubIndex, r);
        c.Text = grid->Cells(Live_Col::Value, r);
        c.ValueChange = true;
        out.push_back(c);
    }
    return out;
}

bool TFDataLiveView::CheckParamTables(int &Count)
{
    Ensure_Built();
    Count = 0;
    for (TRuleGrid *g : {ASG_Ident, ASG_Param, ASG_Diagn}) {
        int n = 0;
        // Grids are checked in order, and the first failing one shows its message and stops. Count
        // adds up the changed cells of the grids checked so far.
        const TLive_Check c = CheckParamTable(Param_Cells(g), n);
        Count += n;
        if (!c.Ok()) {
            Message_Dlg(c.Text(), MsgKind::Error, Msg_Ok);
            return false;
        }
    }
    return true;
}

void TFDataLiveView::SetWriteValuesAll()
{
    Ensure_Built();
    TIODD *a = Selected_IODD();
    if (!a || !a->MenuSRSet)
        return;
    for (TRuleGrid *g : {ASG_Ident, ASG_Param, ASG_Diagn})
        SetWriteValues(Param_Cells(g), *a->MenuSRSet);
}

std::vector<TLive_PD_Cell> TFDataLiveView::PD_Out_Cells()
{
    std::vector<TLive_PD_Cell> out;
    for (size_t i = 0; i < RowASG_PD_Out.size(); ++i) {
        const TRowPDObject &o = *RowASG_PD_Out[i];
        TLive_PD_Cell c;
        c.Row = Live_Value_Row(o);
        c.Scale = TLive_Scale::From_Numbers(o.Gradient, o.Offset);
        c.Text = ASG_PD_OUT->Cells(Live_Col::PD_Value, int(i) + 1);
        out.push_back(c);
    }
    return out;
}

void TFDataLiveView::Write_Process_Data_Out()
{
    Ensure_Built();
    const std::vector<TLive_PD_Cell> cells = PD_Out_Cells();
    const TLive_Check c = CheckProcessDataOut(cells);
    if (!c.Ok()) {
        Message_Dlg(c.Text(), MsgKind::Error, Msg_Ok);
        return;
    }
    const TRowPDObject &first = *RowASG_PD_Out.front();
    // The output buffer's byte length comes from the types of the first output row.
    WriteProcessDataToDevice(BuildProcessDataOut(cells, GetByteLength(first.DT, first.SDT)));
}

void TFDataLiveView::Btn_WriteClick()
{
    Ensure_Built();
    if (CB_Channels->currentIndex() < 0 || !Selected_IODD() || Requests.Busy())
        return;
    const bool pd_page = PC->currentWidget() == TSProcessData;
    // While cyclic read runs, the write is queued for the next cycle, whose On_Write hook asks for
    // confirmation there.
    if (pd_page && Cyclic->Enabled()) {
        Cyclic->Request_Write();
        return;
    }
    if (!Confirm_Bus_Write())
        return;
    if (pd_page) {
        Write_Process_Data_Out();
        return;
    }
    int Count = 0;
    if (!CheckParamTables(Count))
        return;
    // Nothing edited: the user is warned and nothing is written.
    if (Count == 0) {
        Message_Id(Live_Text::Nothing_To_Write, MsgKind::Warning, Msg_Ok);
        return;
    }
    if (Message_Id(Live_Text::Ask_Write, MsgKind::Confirmation, Msg_Yes | Msg_No) != Msg_Yes)
        return;
    TIODD *a = Selected_IODD();
    if (!a || !a->MenuSRSet)
        return;
    // All flags are cleared first, so only the cells changed now are written.
    ClearWriteFlags(*a->MenuSRSet);
    SetWriteValuesAll();
    if (WriteParametersToDevice())
        ShowData();
}

// ---------------------------------------------------------------- cyclic read

void TFDataLiveView::CB_EnCyclicReadClick()
{
    Ensure_Built();
    const bool on = CB_EnCyclicRead->isChecked();
    // Cyclic read locks channel choice, scan, IODD selection and reading. Write stays enabled
    // because writes are queued into the cycle.
    for (QWidget *w : {static_cast<QWidget *>(CB_Channels), static_cast<QWidget *>(Btn_Scan),
                       static_cast<QWidget *>(Btn_IODD), static_cast<QWidget *>(Btn_Read)})
        w->setEnabled(!on);
    Btn_Write->setEnabled(true);
    Cyclic->Set_Enabled(on);
}

void TFDataLiveView::PCChanging(int index)
{
    // Leaving the process-data page during cyclic read is undone. The blocker keeps
    // setCurrentIndex from calling this method again, and Last_Page stays as it was.
    if (Cyclic->Enabled() && PC->widget(Last_Page) == TSProcessData && PC->widget(index) != TSProcessData) {
        QSignalBlocker block(PC);
        PC->setCurrentIndex(Last_Page);
        return;
    }
    Last_Page = index;
}

void TFDataLiveView::TCyclicTimer() { Cyclic->Tick(); }

void TFDataLiveView::ShowProcessData()
{
    Ensure_Built();
    // Input values are decoded from ProcessDataIn with each row's scaling. The output value column
    // is never overwritten, so edits survive each cycle.
    auto fill = [this](TRuleGrid *grid, const TRowPDList &rows, bool out) {
        const int n = int(rows.size());
        grid->Set_Data_Rows(qMax(n, 1));
        if (n == 0)
            Erase_Grid(grid, Live_Col::PD_Value);
        for (int r = 1; r <= n; ++r) {
            const TRowPDObject &o = *rows[size_t(r - 1)];
            QStringList cells = PD_Row_Cells(o, DecSep);
            if (!out)
                cells[Live_Col::PD_Value] = GetPDValue(Live_Value_Row(o),
                                                       TLive_Scale::From_Numbers(o.Gradient, o.Offset),
                                                       ProcessDataIn, DecSep);
            for (int c = 0; c < Live_Col::PD_Count; ++c)
                if (c != Live_Col::PD_Value || !out)
                    grid->Set_Cells(c, r, cells.value(c));
            if (out)
                ASG_PD_OUTGetEditorType(r);
        }
    };
    fill(ASG_PD_IN, RowASG_PD_In, false);
    fill(ASG_PD_OUT, RowASG_PD_Out, true);
}

TRowList *TFDataLiveView::Row_List_Of(TRuleGrid *grid)
{
    // Only the three parameter grids have row lists here; any other grid gives null, and the
    // handlers ignore it.
    if (grid == ASG_Ident)
        return &RowASG_Identity;
    if (grid == ASG_Param)
        return &RowASG_Var;
    if (grid == ASG_Diagn)
        return &RowASG_Diagnosis;
    return nullptr;
}

void TFDataLiveView::ASG_GetEditorType(TRuleGrid *grid, int row)
{
    const TRowList *rows = Row_List_Of(grid);
    const TRowObject *o = rows && row >= 1 && size_t(row) <= rows->size() ? (*rows)[size_t(row - 1)].get() : nullptr;
    // Edit and button cells get no combo. The others offer StrDicretoFinal, with free typing
    // allowed for ctComboEdit.
    if (!o || o->CellType == ctEdit || o->CellType == ctButton)
        grid->Clear_Cell_Combo(Live_Col::Value, row);
    else
        grid->Set_Cell_Combo(Live_Col::Value, row, o->StrDicretoFinal, o->CellType == ctComboEdit);
}

void TFDataLiveView::ASG_PD_OUTGetEditorType(int row)
{
    Ensure_Built();
    const TRowPDObject *o =
            row >= 1 && size_t(row) <= RowASG_PD_Out.size() ? RowASG_PD_Out[size_t(row - 1)].get() : nullptr;
    if (!o || o->CellType == ctEdit || o->CellType == ctButton)
        ASG_PD_OUT->Clear_Cell_Combo(Live_Col::PD_Value, row);
    else
        ASG_PD_OUT->Set_Cell_Combo(Live_Col::PD_Value, row, o->StrDicretoFinal, o->CellType == ctComboEdit);
}

void TFDataLiveView::ASG_CellValidate(TRuleGrid *grid, int col, int row)
{
    TRowList *rows = Row_List_Of(grid);
    if (col != Live_Col::Value || !rows || row < 1 || size_t(row) > rows->size())
        return;
    TRowObject &o = *(*rows)[size_t(row - 1)];
    // Typing back the value read clears the mark and the colour.
    if (grid->Cells(col, row) != o.ValueOnRead) {
        grid->Set_Cell_Color(col, row, Value_Changed);
        o.ValueChange = true;
    } else {
        grid->Set_Cell_Color(col, row, grid->palette().color(QPalette::Base));
        o.ValueChange = false;
    }
}

void TFDataLiveView::RemoveValueButtons()
{
    Ensure_Built();
    // Only buttons on rows the grid still has are removed; this needs the row lists, so it must
    // run before EraseRowLists.
    auto remove = [](TRuleGrid *grid, const TRowList &rows) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->Button && int(i) < grid->Data_Rows())
                grid->setIndexWidget(grid->model()->index(int(i), Live_Col::Value), nullptr);
    };
    remove(ASG_Ident, RowASG_Identity);
    remove(ASG_Param, RowASG_Var);
    remove(ASG_Diagn, RowASG_Diagnosis);
}

void TFDataLiveView::EraseRowLists()
{
    RowASG_Identity.clear();
    RowASG_Var.clear();
    RowASG_Diagnosis.clear();
    RowASG_PD_In.clear();
    RowASG_PD_Out.clear();
}

void TFDataLiveView::SetGridFontStyles(TRuleGrid *grid)
{
    // Every cell in the plain style: the grids keep no style per cell, so the
    // grid's own font is made plain.
    QFont f = grid->font();
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    grid->setFont(f);
}

void TFDataLiveView::Erase_Grid(TRuleGrid *grid, int value_col)
{
    // Leaves one blank row with no combo, no colour and no button in the value cell.
    grid->Set_Data_Rows(1);
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->Set_Cells(c, 1, QString());
    grid->Clear_Cell_Combo(value_col, 1);
    grid->Set_Cell_Color(value_col, 1, QColor());
    grid->setIndexWidget(grid->model()->index(0, value_col), nullptr);
}

void TFDataLiveView::EraseIdentifyTable()
{
    Ensure_Built();
    Erase_Grid(ASG_Ident, Live_Col::Value);
}

void TFDataLiveView::EraseParametersTable()
{
    Ensure_Built();
    Erase_Grid(ASG_Param, Live_Col::Value);
}

void TFDataLiveView::EraseDiagnosisTable()
{
    Ensure_Built();
    Erase_Grid(ASG_Diagn, Live_Col::Value);
}

void TFDataLiveView::ErasePDTables()
{
    Ensure_Built();
    Erase_Grid(ASG_PD_IN, Live_Col::PD_Value);
    Erase_Grid(ASG_PD_OUT, Live_Col::PD_Value);
}

void TFDataLiveView::EraseTables()
{
    Ensure_Built();
    EraseIdentifyTable();
    EraseParametersTable();
    ErasePDTables();
    EraseDiagnosisTable();
    // The firmware page is hidden along with the tables.
    Firmware_Page->Hide_Page();
}
