/*
 * Implements the IODD catalog dialog. The constructor only sizes the window and sets its title;
 * Ensure_Built creates the widgets once. Each programmatic showing empties the grid, rereads the
 * folder through the core's Read_Catalog, and gives the keyboard focus to the grid. OK and a
 * double click accept only while the grid has a current data row, which Selected_File_Name then
 * reads. Adding a file passes the picked path to IODD_Catalog_Add and rereads the list.
 */
#include "iolink/forms/TFIOLink_IODD_Catalog.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "common/forms/return_chooses.h"
#include "common/lang_texts.h"
#include "common/platform.h"
#include "common/ucomon.h"
#include "iolink/iodd_catalog.h"

// The global instance that the channel editor opens to pick a description; while it is null, the
// editor inserts nothing.
TFIOLink_IODD_Catalog *FIOLink_IODD_Catalog = nullptr;

namespace {

// Layout in pixels: the grid fills the space between the title block (Title_Height) and the button
// strip (Button_Panel_Height), and the buttons sit 6 pixels into that strip.
constexpr int Client_Width = 800;
constexpr int Client_Height = 400;
constexpr int Title_Height = 69;
constexpr int Button_Panel_Height = 40;

// Grid column order; Selected_File_Name reads Col_FileName.
enum { Col_Vendor = 0, Col_Device = 1, Col_FileName = 2 };

// autoDefault is off, so a button that has the focus does not become the dialog's default button.
QPushButton *Make_Button(QWidget *parent, const QString &name, int x)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setGeometry(x, Client_Height - Button_Panel_Height + 6, 110, 28);
    return b;
}

} // namespace

TFIOLink_IODD_Catalog::TFIOLink_IODD_Catalog(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FIOLink_IODD_Catalog"));
    resize(Client_Width, Client_Height);
    Set_Lang();
}

// The body runs once. built_ is set first so that the Set_Lang call at the end takes the branch
// that gives the new widgets their texts.
void TFIOLink_IODD_Catalog::Ensure_Built()
{
    if (built_)
        return;
    built_ = true;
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

    ASG_IODD_Cat = new TRuleGrid(this);
    ASG_IODD_Cat->setObjectName(QStringLiteral("ASG_IODD_Cat"));
    ASG_IODD_Cat->setGeometry(0, Title_Height, Client_Width, Client_Height - Title_Height - Button_Panel_Height);
    ASG_IODD_Cat->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One data row from the start; the headers stay blank until Set_Lang fills them.
    ASG_IODD_Cat->Setup_Unnumbered(1, {QString(), QString(), QString()});
    const int widths[] = {100, 100, 570};
    for (int c = 0; c < 3; ++c) {
        ASG_IODD_Cat->Set_Read_Only_Column(c);
        ASG_IODD_Cat->setColumnWidth(c, widths[c]);
    }
    connect(ASG_IODD_Cat, &TRuleGrid::Cell_Double_Clicked, this, &TFIOLink_IODD_Catalog::ASG_IODD_CatDblClickCell);

    Btn_OK = Make_Button(this, QStringLiteral("Btn_OK"), 16);
    Btn_Cancel = Make_Button(this, QStringLiteral("Btn_Cancel"), 134);
    Btn_Add_IODD = Make_Button(this, QStringLiteral("Btn_Add_IODD"), 252);
    connect(Btn_OK, &QPushButton::clicked, this, &TFIOLink_IODD_Catalog::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_Add_IODD, &QPushButton::clicked, this, &TFIOLink_IODD_Catalog::Btn_Add_IODDClick);
    Let_Return_Choose(ASG_IODD_Cat, Btn_OK);
    Set_Lang();
}

// Spontaneous shows, such as the platform restoring the window, neither reload the list nor move
// the focus. FormShow runs before the base class handler.
void TFIOLink_IODD_Catalog::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    TBaseForm::showEvent(event);
    // At every showing the keys go to the list, whose selection is then
    // drawn as the one they move, whichever control had the focus before.
    if (!event->spontaneous())
        ASG_IODD_Cat->setFocus(Qt::OtherFocusReason);
}

// Before the build only the title is set; Ensure_Built calls this again once the widgets exist.
void TFIOLink_IODD_Catalog::Set_Lang()
{
    setWindowTitle(LT(1300));
    if (!built_)
        return; // the rest when the widgets are built
    L_SW_Desc->setText(LT(1301));
    Btn_OK->setText(LT(1302));
    Btn_Cancel->setText(LT(1303));
    Btn_Add_IODD->setText(LT(1304));
    Btn_OK->setToolTip(LT(1305));
    Btn_Cancel->setToolTip(LT(1306));
    Btn_Add_IODD->setToolTip(LT(1307));
    for (int c = 0; c < 3; ++c)
        ASG_IODD_Cat->Set_Header(c, LT(1308 + c));
}

// Cuts the grid to one empty row and resets the headers before reading, so no entry of an earlier
// showing stays visible.
void TFIOLink_IODD_Catalog::FormShow()
{
    Ensure_Built();
    ASG_IODD_Cat->Set_Data_Rows(1);
    for (int c = 0; c < 3; ++c) {
        ASG_IODD_Cat->Set_Header(c, LT(1308 + c));
        ASG_IODD_Cat->Set_Cells(c, 1, QString());
    }
    Read_Catalog();
}

void TFIOLink_IODD_Catalog::Read_Catalog()
{
    Ensure_Built();
    // Grid rows are 1-based: list entry r goes to row r + 1, and at least one row remains even for
    // an empty folder.
    const QVector<TIODD_Catalog_Entry> rows = ::Read_Catalog(IODD_Catalog_Path);
    TRuleGrid *g = ASG_IODD_Cat;
    g->Set_Data_Rows(qMax(1, int(rows.size())));
    if (rows.isEmpty()) {
        for (int c = 0; c < 3; ++c)
            g->Set_Cells(c, 1, QString());
    }
    for (int r = 0; r < rows.size(); ++r) {
        g->Set_Cells(Col_Vendor, r + 1, rows.at(r).Vendor);
        g->Set_Cells(Col_Device, r + 1, rows.at(r).Device);
        g->Set_Cells(Col_FileName, r + 1, rows.at(r).FileName);
    }
    // Row 1 becomes current even when it is the empty placeholder. OK then still accepts, and
    // Selected_File_Name returns an empty name.
    g->Select_Row(1);
}

// There is no grid before the build, and a row below 1 means no current data row.
QString TFIOLink_IODD_Catalog::Selected_File_Name() const
{
    if (!ASG_IODD_Cat || ASG_IODD_Cat->Row() < 1)
        return QString();
    return ASG_IODD_Cat->Cells(Col_FileName, ASG_IODD_Cat->Row());
}

void TFIOLink_IODD_Catalog::Btn_OKClick()
{
    if (ASG_IODD_Cat && ASG_IODD_Cat->Row() >= 1)
        accept();
}

// The column is ignored; the clicked row must be a data row and the grid must have a current row.
void TFIOLink_IODD_Catalog::ASG_IODD_CatDblClickCell(int col, int row)
{
    Q_UNUSED(col);
    if (row >= 1 && ASG_IODD_Cat->Row() >= 1)
        accept();
}

// The list is reread even when the file dialog is cancelled.
void TFIOLink_IODD_Catalog::Btn_Add_IODDClick()
{
    Ensure_Built();
    FileDialogRequest request;
    request.mode = FileDialogRequest::Open;
    request.title = LT(1304);
    const QString picked = File_Dialog(request);
    if (!picked.isEmpty())
        IODD_Catalog_Add(picked, IODD_Catalog_Path);
    Read_Catalog();
}
