/*
 * Builds and runs the I/O Set Access form. Ensure_Built lays out four bands: a grey title strip,
 * two tab bars over an analog-input rule grid, a side panel of edits for one analog input, and a
 * strip of row buttons. The widgets are made only once, and P_Title marks that they exist. Each
 * non-spontaneous show creates CongHW from the device name of ParGen_File and loads the I/O
 * configuration file; each non-spontaneous hide drops CongHW again.
 */
#include "iolink/forms/TFIO_Set_Access.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>

#include "common/forms/rule_grid.h"
#include "common/messages.h"
#include "common/ucomon.h"

// The form's single global pointer, null until an instance is assigned to it.
TFIO_Set_Access *FIO_Set_Access = nullptr;

namespace {

// Layout in pixels: 337 high, with the title taking 69 and the buttons 41, which leaves a
// 227-pixel middle band. The side panel takes the right 300 of the 1256-pixel width, so the grid
// and tab bars are 956 wide.
constexpr int Client_Width = 1256;
constexpr int Client_Height = 337;
constexpr int Title_Height = 69;
constexpr int Buttons_Height = 41;
constexpr int Tabs_Height = 24;
constexpr int Data_Width = 300;

// Shared by grid column 5 and the side panel's Active Relay choice, so one index means the same
// relay mode in both.
const QStringList Relay_Items = {QStringLiteral("In Range"), QStringLiteral("Outside Range"),
                                 QStringLiteral("Below Low Level"), QStringLiteral("Above High Level")};
const QStringList Sample_Items = {QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("16")};

// Buttons sit 7 pixels down in the 41-pixel strip and are 110 wide; the callers space them 118
// apart, leaving an 8-pixel gap. autoDefault is off, so taking the focus does not make a button
// the default one.
QPushButton *Make_Button(QWidget *parent, const char *name, const QString &text, int x)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setGeometry(x, 7, 110, 28);
    return b;
}

// Captions default to 120 wide from x 10; the side panel's edits therefore start at x 135, just
// past them.
QLabel *Make_Caption(QWidget *parent, const QString &text, int x, int y, int w = 120)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 18);
    return l;
}

QLineEdit *Make_Edit(QWidget *parent, const char *name, int x, int y, int w = 150)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(x, y, w, 21);
    return e;
}

// Starts on the first item, so an unset choice reads as index 0.
QComboBox *Make_Choice(QWidget *parent, const char *name, const QStringList &items, int x, int y)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    c->setCurrentIndex(0);
    c->setGeometry(x, y, 150, 21);
    return c;
}

} // namespace

// Only sizes the window; the widgets come later from Ensure_Built.
TFIO_Set_Access::TFIO_Set_Access(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FIO_Set_Access"));
    setWindowTitle(QStringLiteral("I/O Set Access"));
    resize(Client_Width, Client_Height);

    Set_Lang();
}

TFIO_Set_Access::~TFIO_Set_Access() = default;

void TFIO_Set_Access::Ensure_Built()
{
    // A second call returns here, because P_Title is set only by this routine.
    if (P_Title)
        return;
    QPalette grey = palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    P_Title = new QWidget(this);
    P_Title->setObjectName(QStringLiteral("P_Title"));
    P_Title->setGeometry(0, 0, Client_Width, Title_Height);
    L_SW_Code = new QLabel(SW_Code_Caption, P_Title);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    L_SW_Code->setFont(Form_Font(32));
    L_SW_Code->setPalette(grey);
    L_SW_Code->setGeometry(16, 4, Client_Width - 32, 36);
    L_SW_Desc = new QLabel(P_Title);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setFont(Form_Font(11, true));
    L_SW_Desc->setPalette(grey);
    L_SW_Desc->setGeometry(16, 44, Client_Width - 32, 18);

    // The middle band runs from y 69 to 296, between the title strip and the buttons.
    const int middle_top = Title_Height;
    const int middle_height = Client_Height - Title_Height - Buttons_Height;
    CT_TypeSignal = new QTabBar(this);
    CT_TypeSignal->setObjectName(QStringLiteral("CT_TypeSignal"));
    CT_TypeSignal->setGeometry(0, middle_top, Client_Width - Data_Width, Tabs_Height);
    CT_TableSignals = new QTabBar(this);
    CT_TableSignals->setObjectName(QStringLiteral("CT_TableSignals"));
    CT_TableSignals->setGeometry(0, middle_top + Tabs_Height, Client_Width - Data_Width, Tabs_Height);

    // The grid sits under both 24-pixel tab bars: y = 69 + 48 = 117 and height = 227 - 48 = 179.
    ACG = new TRuleGrid(this);
    ACG->setObjectName(QStringLiteral("ACG"));
    ACG->setGeometry(0, middle_top + 2 * Tabs_Height, Client_Width - Data_Width, middle_height - 2 * Tabs_Height);
    ACG->Setup_Unnumbered(1, {QStringLiteral("Pins"), QStringLiteral("Low Level"), QStringLiteral("High Level"),
                              QStringLiteral("Offset"), QStringLiteral("En. Relay"), QStringLiteral("Active Relay"),
                              QStringLiteral("Sample Time"), QStringLiteral("Sample"), QStringLiteral("Mnemonic"),
                              QStringLiteral("Map (Byte)")});
    // Column indices follow the header list from 0: 4 "En. Relay" is a check box, 5 "Active Relay"
    // and 7 "Sample" are drop-downs, and 8 "Mnemonic" is widened to 200.
    ACG->Set_Check_Column(4);
    ACG->Set_Column_Alignment(4, Qt::AlignCenter);
    ACG->Set_Combo_Column(5, Relay_Items);
    ACG->Set_Combo_Column(7, Sample_Items);
    ACG->setColumnWidth(5, 140);
    ACG->setColumnWidth(8, 200);

    // Right-hand panel at x 956 in the same band as the grid. Its rows step by 24 pixels, and each
    // edit sits 2 pixels above its caption so the two line up.
    PData = new QWidget(this);
    PData->setObjectName(QStringLiteral("PData"));
    PData->setGeometry(Client_Width - Data_Width, middle_top, Data_Width, middle_height);
    auto *title = Make_Caption(PData, QStringLiteral("Analog Input"), 10, 4, 200);
    title->setFont(Form_Font(11, true));
    Make_Caption(PData, QStringLiteral("Mnemonic"), 10, 28);
    E_AI_Mnemonic = Make_Edit(PData, "E_AI_Mnemonic", 135, 26);
    // The byte position is fixed caption text, not an editable field.
    Make_Caption(PData, QStringLiteral("Position (Byte) : 16"), 10, 52, 200);
    Make_Caption(PData, QStringLiteral("Low Level"), 10, 76);
    E_AI_LowLevel = Make_Edit(PData, "E_AI_LowLevel", 135, 74);
    Make_Caption(PData, QStringLiteral("High Level"), 10, 100);
    E_AI_HighLevel = Make_Edit(PData, "E_AI_HighLevel", 135, 98);
    Make_Caption(PData, QStringLiteral("Offset"), 10, 124);
    E_AI_Offset = Make_Edit(PData, "E_AI_Offset", 135, 122);
    CB_AI_Enable_Relay = new QCheckBox(QStringLiteral("Enable Relay"), PData);
    CB_AI_Enable_Relay->setObjectName(QStringLiteral("CB_AI_Enable_Relay"));
    CB_AI_Enable_Relay->setGeometry(10, 148, 200, 18);
    Make_Caption(PData, QStringLiteral("Active Relay"), 10, 172);
    CB_AI_Active_Relay = Make_Choice(PData, "CB_AI_Active_Relay", Relay_Items, 135, 170);
    Make_Caption(PData, QStringLiteral("Sample Time"), 10, 196);
    E_AI_Sample_Time = Make_Edit(PData, "E_AI_Sample_Time", 135, 194);
    Make_Caption(PData, QStringLiteral("Sample"), 10, 220);
    CB_AI_Sample = Make_Choice(PData, "CB_AI_Sample", Sample_Items, 135, 218);

    // The button strip starts at y 296, just below the middle band.
    P_Buttons = new QWidget(this);
    P_Buttons->setObjectName(QStringLiteral("P_Buttons"));
    P_Buttons->setGeometry(0, Client_Height - Buttons_Height, Client_Width, Buttons_Height);
    Btn_OK = Make_Button(P_Buttons, "Btn_OK", QStringLiteral("OK"), 16);
    Btn_Cancel = Make_Button(P_Buttons, "Btn_Cancel", QStringLiteral("Cancel"), 134);
    Btn_DelRow = Make_Button(P_Buttons, "Btn_DelRow", QStringLiteral("Delete Row"), 252);
    Btn_InsRow = Make_Button(P_Buttons, "Btn_InsRow", QStringLiteral("Insert Row"), 370);
    Btn_CopyRow = Make_Button(P_Buttons, "Btn_CopyRow", QStringLiteral("Copy Row"), 488);
    Btn_PasteRow = Make_Button(P_Buttons, "Btn_PasteRow", QStringLiteral("Paste Row"), 606);

}

void TFIO_Set_Access::Set_Lang()
{
    // The form has no texts of its own in the language table yet.
}

void TFIO_Set_Access::check_Configuration_by_name(const QString &) {}

void TFIO_Set_Access::showEvent(QShowEvent *event)
{
    // Only shows requested by the program reload the configuration; a window-system show, such as
    // a restore, keeps the current state.
    if (!event->spontaneous())
        FormShow();
    TBaseForm::showEvent(event);
}

void TFIO_Set_Access::hideEvent(QHideEvent *event)
{
    // Likewise, only a hide made by the program releases CongHW.
    if (!event->spontaneous())
        FormClose();
    TBaseForm::hideEvent(event);
}

void TFIO_Set_Access::FormShow()
{
    // Replaces any earlier CongHW, so each showing starts from a fresh hardware description before
    // the file is read.
    CongHW = std::make_unique<TConfHW>(IO_Hub_Device_Name(ParGen_File));
    Load_Configuration();
}

void TFIO_Set_Access::FormClose()
{
    CongHW.reset();
}

void TFIO_Set_Access::Load_Configuration()
{
    QString error;
    // A failed load is only reported through the error text; the caller gets no status, and XML1
    // and Root keep whatever the loader left in them.
    if (!Load_IO_Configuration(IO_Configuration_File, XML1, Root, &error))
        Show_Error_Text(error);
}
