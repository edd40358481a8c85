/*
 * Builds and runs the frame shared by the rule editors. The widgets are made only on the first
 * showing (Ensure_Built), when the editor's Create_Tables adds its grids through Add_Table;
 * Lay_Out and the Apply_ text routines do nothing until then, except that the window title is
 * always set. Each showing resets the grids, runs Prepare_Show and reads the file through
 * Read_Tables into per-table texts, which go into the grids only when the read succeeds. OK runs
 * the blank-key check, then Check, then Compose and Save_Rule_File, and closes only when all three
 * pass. keep_unreadable_ links the read and the save: it is set when the file could not be read
 * whole, so that the save keeps the old file aside.
 */
#include "common/forms/rule_editor.h"

#include "common/forms/ctrl_tab.h"
#include "common/lang_format.h"
#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/ucomon.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The two panel heights frame the tables: a form 337 px high leaves 337 - 69 - 40 = 228 px for the
// grid or the page control.
constexpr int Title_Height = 69;
constexpr int Button_Panel_Height = 40;
constexpr int Button_Width = 110;
constexpr int Button_Height = 28;
constexpr int Button_Left = 16;
// Step minus width leaves 8 px between buttons: button k starts at 16 + 118*k, so the sixth (k =
// 5) spans x 606 to 716.
constexpr int Button_Step = 118;

// The parent is P_Button, so Set_Tab_Order finds the button among that panel's direct children.
QPushButton *Make_Frame_Button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false); // Enter belongs to the grids
    b->setDefault(false);
    return b;
}

// A page of the page control; its grid fills it.
QWidget *Make_Page(const QString &name)
{
    // The page has no parent until addTab takes it; zero margins let its grid fill it edge to
    // edge.
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    return page;
}

// An id of 0 or below leaves that text as it is; only push buttons and labels take a caption,
// while any widget can take the hint.
void Apply_Text(QWidget *w, int caption, int hint)
{
    if (caption > 0) {
        if (auto *b = qobject_cast<QPushButton *>(w))
            b->setText(LT(caption));
        else if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(LT(caption));
    }
    if (hint > 0)
        w->setToolTip(LT(hint));
}

} // namespace

// Keeps only the client size and the name; no panel or grid exists until Ensure_Built.
TRuleEditor::TRuleEditor(const QString &object_name, int client_width, int client_height, QWidget *parent)
        : TBaseForm(parent), client_width_(client_width), client_height_(client_height)
{
    setObjectName(object_name);
}

void TRuleEditor::Ensure_Built()
{
    if (built_)
        return;
    // Set before anything is built, so a second call made while building returns at once.
    built_ = true;
    P_Title = new QWidget(this);
    P_Title->setObjectName(QStringLiteral("P_Title"));
    L_SW_Code = new QLabel(P_Title);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    L_SW_Code->setFont(Form_Font(32));
    QPalette grey = L_SW_Code->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    L_SW_Code->setPalette(grey);
    // FormShow sets this again at each showing.
    L_SW_Code->setText(SW_Code_Caption);
    L_SW_Desc = new QLabel(P_Title);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setFont(Form_Font(11, true));
    L_SW_Desc->setPalette(grey);

    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    Btn_OK = Make_Frame_Button(P_Button, QStringLiteral("Btn_OK"), QStringLiteral("OK"));
    Btn_Cancel = Make_Frame_Button(P_Button, QStringLiteral("Btn_Cancel"), QStringLiteral("Cancel"));
    Btn_DelRow = Make_Frame_Button(P_Button, QStringLiteral("Btn_DelRow"), QStringLiteral("Delete Row"));
    Btn_InsRow = Make_Frame_Button(P_Button, QStringLiteral("Btn_InsRow"), QStringLiteral("Insert Row"));
    Btn_CopyRow = Make_Frame_Button(P_Button, QStringLiteral("Btn_CopyRow"), QStringLiteral("Copy Row"));
    Btn_PasteRow = Make_Frame_Button(P_Button, QStringLiteral("Btn_PasteRow"), QStringLiteral("Paste Row"));
    // Each button sits (40 - 28) / 2 = 6 px from the panel's top.
    int x = Button_Left;
    for (QPushButton *b : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow}) {
        b->setGeometry(x, (Button_Panel_Height - Button_Height) / 2, Button_Width, Button_Height);
        x += Button_Step;
    }
    connect(Btn_OK, &QPushButton::clicked, this, &TRuleEditor::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TRuleEditor::Btn_CancelClick);
    connect(Btn_DelRow, &QPushButton::clicked, this, &TRuleEditor::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TRuleEditor::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TRuleEditor::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TRuleEditor::Btn_PasteRowClick);
    // Runs before the loop below, so buttons an editor creates here are also kept from Enter and
    // send the focus back to the table.
    Create_Tables();
    // Typing belongs to the tables: no button of the form (the editor's own
    // ones included) is pressed by Enter, and after a button's work the
    // input focus goes back to the table, so that a blank typed next fills a
    // cell instead of pressing the button again.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
        connect(b, &QPushButton::clicked, this, [this] {
            // A zero timer moves the focus after the click's own work (a message box, a page
            // switch); the visibility check skips a form that the click closed, as OK and Cancel
            // do.
            QTimer::singleShot(0, this, [this] {
                if (isVisible() && !tables_.isEmpty())
                    Active_Grid()->setFocus(Qt::OtherFocusReason);
            });
        });
    }
    // PageControl1 exists only when Create_Tables added two tables or more.
    if (PageControl1) {
        connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
            if (isVisible())
                Active_Grid()->setFocus(Qt::OtherFocusReason);
        });
        // The pages turn with Ctrl+PageDown and Ctrl+PageUp; Tab goes from
        // the buttons straight back into the table.
        PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    }
    // Tab order, layout and texts all need the tables, so they run last.
    Set_Tab_Order();
    Lay_Out();
    Set_Lang();
}

void TRuleEditor::Set_Tab_Order()
{
    // The tables (one shown at a time), then the buttons from left to right,
    // then round to the table.
    QList<QWidget *> tables, buttons;
    for (const Table &t : tables_)
        tables << t.grid;
    // Only the panel's direct children count: the frame's six buttons and any an editor puts on
    // P_Button.
    for (QPushButton *b : P_Button->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        buttons << b;
    Set_Dialog_Tab_Order(tables, buttons);
}

// Next_Page gets the current index, the count, the step and which pages qualify; a negative result
// leaves the page as it is, yet the active table still takes the focus.
void TRuleEditor::Turn_Page(int step)
{
    // Without pages the keys change nothing and the focus is not moved.
    if (!PageControl1 || PageControl1->count() == 0)
        return;
    const int page = Next_Page(PageControl1->currentIndex(), PageControl1->count(), step, [this](int i) {
        return PageControl1->isTabEnabled(i) && PageControl1->isTabVisible(i);
    });
    if (page >= 0)
        PageControl1->setCurrentIndex(page);
    Active_Grid()->setFocus(Qt::OtherFocusReason);
}

void TRuleEditor::keyPressEvent(QKeyEvent *event)
{
    // From a button as from the table.
    if (Dialog_Page_Key(event, this, [this](int step) { Turn_Page(step); })) {
        event->accept();
        return;
    }
    TBaseForm::keyPressEvent(event);
}

// On the second call, the first grid, until then placed bare on the form, is moved onto a new
// first page before the second grid is made; from then on each grid gets its own page. With three
// tables: call 1 puts the grid on the form, call 2 creates pages 0 and 1, call 3 adds page 2.
TRuleGrid *TRuleEditor::Add_Table(const TRule_Table_Def &def)
{
    Table t;
    t.def = def;
    if (tables_.size() == 1 && !PageControl1) {
        // The second table: both go on pages.
        PageControl1 = new QTabWidget(this);
        PageControl1->setObjectName(QStringLiteral("PageControl1"));
        Table &first = tables_.first();
        first.page = Make_Page(first.def.page_name);
        first.page->layout()->addWidget(first.grid);
        // Tab texts stay empty until Apply_Table_Texts.
        PageControl1->addTab(first.page, QString());
    }
    t.grid = new TRuleGrid(this);
    t.grid->setObjectName(def.grid_name);
    if (PageControl1) {
        t.page = Make_Page(def.page_name);
        t.page->layout()->addWidget(t.grid);
        PageControl1->addTab(t.page, QString());
    }
    // Column 0 gets no header here: columns = 14 gives 13 empty headers, filled later by
    // Apply_Table_Texts.
    QStringList headers;
    for (int c = 1; c < def.columns; ++c)
        headers << QString();
    t.grid->Setup(def.rows, headers, 0);
    // Check-box tables and tables with a single column get no check column here.
    if (def.has_enable && def.columns > 1 && !def.check_box_cells)
        t.grid->Set_Check_Column(1);
    t.grid->Set_Auto_Fit(true);
    // The position in tables_ is the table number that the hooks, Check and Apply_Table_Texts use.
    tables_.push_back(t);
    return t.grid;
}

void TRuleEditor::Finish_Create()
{
    // The resize reaches Lay_Out, which returns while unbuilt; Set_Lang then sets at least the
    // title.
    resize(client_width_, client_height_);
    Set_Lang();
}

void TRuleEditor::resizeEvent(QResizeEvent *event)
{
    Lay_Out();
    TBaseForm::resizeEvent(event);
}

void TRuleEditor::Lay_Out()
{
    if (!built_)
        return;
    const int w = width();
    const int h = height();
    P_Title->setGeometry(0, 0, w, Title_Height);
    L_SW_Code->setGeometry(16, 4, w - 32, 36);
    L_SW_Desc->setGeometry(16, 44, w - 32, 18);
    P_Button->setGeometry(0, h - Button_Panel_Height, w, Button_Panel_Height);
    // qMax keeps the middle from a negative height on a form shorter than 69 + 40 = 109 px.
    const QRect middle(0, Title_Height, w, qMax(0, h - Title_Height - Button_Panel_Height));
    if (PageControl1)
        PageControl1->setGeometry(middle);
    else if (!tables_.isEmpty())
        tables_.first().grid->setGeometry(middle);
}

void TRuleEditor::Apply_Frame_Texts(const TRule_Frame_Texts &texts)
{
    // Set even before the build, so the title of a never-shown editor stays current.
    if (texts.caption > 0)
        setWindowTitle(LT(texts.caption));
    if (!built_)
        return; // the rest when the widgets are built
    Apply_Text(L_SW_Desc, texts.desc, 0);
    QPushButton *buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    // Index i follows the order of TRule_Frame_Texts: OK, Cancel, Delete, Insert, Copy, Paste.
    for (int i = 0; i < 6; ++i)
        Apply_Text(buttons[i], texts.buttons[i], texts.hints[i]);
}

void TRuleEditor::Apply_Table_Texts(int table, int page_caption, const QVector<int> &header_ids,
                                    const QVector<int> &hint_ids)
{
    // An unbuilt editor or a table number out of range changes nothing.
    if (!built_ || table < 0 || table >= tables_.size())
        return;
    Table &t = tables_[table];
    if (PageControl1 && page_caption > 0)
        PageControl1->setTabText(PageControl1->indexOf(t.page), LT(page_caption));
    // Header ids past the grid's column count are ignored, and an id of 0 or below keeps that
    // header.
    for (int c = 0; c < header_ids.size() && c < t.grid->columnCount(); ++c)
        if (header_ids.at(c) > 0)
            t.grid->Set_Header(c, LT(header_ids.at(c)));
    // The hint list is rebuilt at each call, from every id given.
    t.hints.clear();
    for (int id : hint_ids)
        t.hints << LT(id);
    t.grid->Set_Header_Hints(t.hints);
}

int TRuleEditor::Active_Table() const
{
    // Without pages there is one table, number 0; a current page matching no table also gives 0.
    if (!PageControl1)
        return 0;
    for (int i = 0; i < tables_.size(); ++i)
        if (tables_.at(i).page == PageControl1->currentWidget())
            return i;
    return 0;
}

void TRuleEditor::Reset_Table(int table)
{
    const Table &t = tables_.at(table);
    t.grid->Clear_Cells();
    // Only plain-text tables with an enable column get "Y" down column 1.
    if (t.def.has_enable && !t.def.check_box_cells)
        t.grid->Fill_Column(1, QStringLiteral("Y"));
}

// Default hooks: no value to write, and nothing done with loaded values or rows.
QString TRuleEditor::Value_To_Write(int, int, const QString &) const { return QString(); }

void TRuleEditor::Value_Loaded(int, int, const QString &, const QString &) {}

void TRuleEditor::Row_Loaded(int, int, const QDomElement &, QStringList &) {}

QVector<TRule_Rows> TRuleEditor::Table_Texts() const
{
    // One entry per table, in table order, read from the grids as they stand.
    QVector<TRule_Rows> out;
    out.reserve(tables_.size());
    for (const Table &t : tables_)
        out << t.grid->Rows();
    return out;
}

void TRuleEditor::FormShow()
{
    Ensure_Built();
    L_SW_Code->setText(SW_Code_Caption);
    // Prepare_Show runs before the reset and the load, so the item lists and sizes it sets are in
    // place when the file's values arrive.
    Prepare_Show();
    for (int i = 0; i < tables_.size(); ++i)
        Reset_Table(i);
    Load_File();
    if (PageControl1)
        PageControl1->setCurrentIndex(0);
    for (Table &t : tables_) {
        // Cleared so that a row copied before this showing is refused on paste.
        t.copied = false;
        t.grid->scrollToTop();
        t.grid->Fit_Columns();
        // Row 1, at the first column from column 1 that takes typed text.
        t.grid->Set_Current(t.grid->First_Editable_Column(1), 1);
    }
    // Typing starts in the table, at row 1.
    if (!tables_.isEmpty())
        Active_Grid()->Focus_First_Cell();
}

void TRuleEditor::Load_File()
{
    // Cleared at each showing, so an earlier unreadable file does not make a good one be kept
    // aside.
    keep_unreadable_ = false;
    // The texts start as the reset grids; a missing or unreadable file leaves the grids as reset.
    QVector<TRule_Rows> texts = Table_Texts();
    const TRule_File_Read r = Read_Tables(File_Path(), texts);
    if (!r.exists)
        return;
    if (!r.read) {
        keep_unreadable_ = true;
        Show_Error_Text(QDir::toNativeSeparators(File_Path()) + QStringLiteral(": ") + r.error);
        return;
    }
    for (int i = 0; i < tables_.size(); ++i)
        tables_[i].grid->Set_Rows(texts.at(i));
    After_Load();
    if (!r.incomplete.isEmpty()) {
        // What was read before the fault is shown; the file is kept aside
        // before it is written anew.
        keep_unreadable_ = true;
        Show_Error_Text(QDir::toNativeSeparators(File_Path()) + QStringLiteral(": ") + r.incomplete);
    }
    for (int i = 0; i < tables_.size(); ++i) {
        // value() gives 0 for a table with no entry in surplus, so such a table warns of nothing.
        if (r.surplus.value(i) <= 0)
            continue;
        // The number shown is the grid's data-row count, its capacity (e.g. 512), not the number
        // of rows left out.
        QString text = Fill_Percent_D(LT(Txt_Rule_Rows_Not_Loaded), {tables_.at(i).grid->Data_Rows()});
        if (PageControl1)
            text = PageControl1->tabText(PageControl1->indexOf(tables_.at(i).page)) + QStringLiteral(": ") + text;
        Message_Dlg(text, MsgKind::Warning, Msg_Ok);
    }
}

TRule_File_Read TRuleEditor::Read_Tables(const QString &path, QVector<TRule_Rows> &texts)
{
    QVector<TRule_Table_Layout> layouts;
    for (const Table &t : tables_)
        layouts << t.def.layout;
    // The hooks are forwarded with the table's number, so an editor knows which table a value or
    // row belongs to.
    return Read_Rule_File(
            path, layouts, texts,
            [this](int table, int row, const QString &a, const QString &v) { Value_Loaded(table, row, a, v); },
            [this](int table, int row, const QDomElement &e, QStringList &cells) { Row_Loaded(table, row, e, cells); });
}

bool TRuleEditor::Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const
{
    TRule_File_Writer w(Root_Name());
    // Writes as many tables as both lists hold; Value_To_Write gets the table number i.
    for (int i = 0; i < tables_.size() && i < tables.size(); ++i)
        w.Write_Table(tables_.at(i).def.layout, tables.at(i),
                      [this, i](int row, const QString &a) { return Value_To_Write(i, row, a); });
    return w.Finish(File_Version(), out, error);
}

bool TRuleEditor::Controllo_dati()
{
    const TRule_Failure f = Check(Table_Texts());
    if (!f.failed())
        return true;
    // The message is built from the editor's error-row text and the failure's row and bound.
    Message_Dlg(Rule_Failure_Message(Error_Row_Text_Id(), f), MsgKind::Error, Msg_Ok);
    return false;
}

bool TRuleEditor::Save_Configuration()
{
    QByteArray bytes;
    QString error;
    // A failed Compose skips the save; both report through `error`.
    if (!Compose(Table_Texts(), bytes, &error)
        || !Save_Rule_File(File_Path(), bytes, keep_unreadable_, &error, Owner_Only_File())) {
        Show_Error_Text(LT(Txt_Rule_File_Not_Written) + QDir::toNativeSeparators(File_Path()) + QStringLiteral(": ")
                        + error);
        return false;
    }
    // Cleared only after a good save, so later saves in this showing replace the file without
    // keeping it aside again.
    keep_unreadable_ = false;
    return true;
}

bool TRuleEditor::Ends_At_Blank_Key(int table) const
{
    return tables_.at(table).def.layout.blank_key == TBlank_Key::Ends_Table;
}

bool TRuleEditor::Check_Rows_After_Blank_Key()
{
    // Stops at the first table that would lose rows: its page is shown, its key cell at the blank
    // row becomes current, and the message names them.
    for (int i = 0; i < tables_.size(); ++i) {
        if (!Ends_At_Blank_Key(i))
            continue;
        const Table &t = tables_.at(i);
        const int key = t.def.layout.key_column;
        int blank = 0;
        const QVector<int> lost = Row_Table_Rows_After_Blank_Key(*t.grid, key, t.def.check_box_cells, &blank,
                                                                 t.def.layout.computed_columns);
        if (lost.isEmpty())
            continue;
        const QString table = PageControl1 ? PageControl1->tabText(PageControl1->indexOf(t.page)) : windowTitle();
        // The key column's name is its header, the text at row 0.
        const QString column = t.grid->Cell_Text(key, 0);
        if (PageControl1)
            PageControl1->setCurrentWidget(t.page);
        t.grid->Set_Current(key, blank);
        Message_Dlg(Format_Lang(Txt_Rule_Rows_After_Blank_Key,
                                {table, blank, column, Row_Ranges_Text(lost), column, blank}),
                    MsgKind::Error, Msg_Ok);
        return false;
    }
    return true;
}

// Any failure keeps the dialog open; accept runs only after a good save.
void TRuleEditor::Btn_OKClick()
{
    if (!Check_Rows_After_Blank_Key())
        return;
    if (!Controllo_dati())
        return;
    if (!Save_Configuration())
        return;
    accept();
}

void TRuleEditor::Btn_CancelClick() { reject(); }

void TRuleEditor::Btn_DelRowClick()
{
    TRuleGrid *grid = Active_Grid();
    const int row = grid->Row();
    // Row 0 is the header, so there is no data row to act on.
    if (row < 1)
        return;
    const QString question = Rule_Row_Question(LT(Delete_Question_Id()), row);
    if (Message_Dlg(question, MsgKind::Confirmation, Msg_Yes | Msg_No) != Msg_Yes)
        return;
    Delete_Row(row, grid);
}

void TRuleEditor::Delete_Row(int Num_Row, TRuleGrid *SGA)
{
    // Only the table owning SGA is changed; a grid of no table is ignored.
    for (const Table &t : tables_) {
        if (t.grid != SGA)
            continue;
        if (t.def.check_box_cells)
            Grid_Delete_Row_CB(Num_Row, t.grid, t.def.has_enable);
        else
            Grid_Delete_Row(Num_Row, t.grid);
    }
}

void TRuleEditor::Btn_InsRowClick()
{
    const Table &t = tables_.at(Active_Table());
    const int row = t.grid->Row();
    if (row < 1)
        return;
    if (t.def.check_box_cells)
        Grid_Insert_Row_CB(row, t.grid, t.def.has_enable);
    else
        Grid_Insert_Row(row, t.grid, t.def.has_enable);
}

void TRuleEditor::Btn_CopyRowClick()
{
    const int active = Active_Table();
    const Table &t = tables_.at(active);
    const int row = t.grid->Row();
    if (row < 1)
        return;
    if (t.def.check_box_cells)
        Grid_Copy_Row_CB(t.grid, row);
    else
        Grid_Copy_Row(t.grid, row);
    // Only the active table keeps a copy flag, so pasting into another table is refused.
    for (int i = 0; i < tables_.size(); ++i)
        tables_[i].copied = i == active;
}

void TRuleEditor::Btn_PasteRowClick()
{
    const Table &t = tables_.at(Active_Table());
    const int row = t.grid->Row();
    if (row < 1)
        return;
    if (t.def.check_box_cells)
        Grid_Paste_Row_CB(t.grid, row, t.copied);
    else
        Grid_Paste_Row(t.grid, row, t.copied);
}

void TRuleEditor::showEvent(QShowEvent *event)
{
    // Only a show made by the program reruns the showing; a spontaneous one, sent by the window
    // system (a restore from minimised), keeps the edits as they are.
    if (!event->spontaneous())
        FormShow();
    TBaseForm::showEvent(event);
}
