/*
 * Builds the update dialog on first use and lays it out again at every showing. Ensure_Built
 * creates all panels once, and Set_Lang applies their texts now or, through texts_pending_, when
 * they exist. FormShow stacks the panels for Form_Type: 1 gives address and options, 0 gives COM
 * port and options, and any other value gives only title and buttons. It then reloads the
 * remembered Boot_IP_Address, Boot_Update_Option and Boot_Read_Back. Btn_UpdateClick stores the
 * entries back and runs the serial updater, or pings the address, writes the job and runs the
 * Ethernet updater. Both paths pump events while they run, so updating_ and reject keep a second
 * click or a close from getting in.
 */
#include "update/forms/TFBoot.h"

#include "common/forms/key_focus.h"
#include "common/forms/wait_focus.h"
#include "common/ip_address.h"
#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/product_tables.h"
#include "common/programs.h"
#include "common/ucomon.h"
#include "update/forms/TFBootSearchDevices.h"
#include "common/pinger.h"
#include "update/update_job_41x.h"
#include "update/update_run.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>

TFBoot *FBoot = nullptr;

namespace {

constexpr int Client_Width = 449;
// Heights of the stacked panels; the constructor's starting size 69 + 49 + 72 + 40 = 230 is the
// Ethernet layout.
constexpr int H_Title = 69, H_IP = 49, H_Options = 72, H_Serial = 51, H_Eth_Search = 150, H_Button = 40;

// Every widget gets an object name so that it can be told apart by name.
template <class T> T *make(QWidget *parent, const char *name)
{
    T *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

template <class T> T *make(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    T *t = make<T>(parent, name);
    t->setGeometry(x, y, w, h);
    return t;
}

// Shows a valid address in the four fields; anything else leaves them as they are.
void Show_IP(QLineEdit *const (&fields)[4], const QString &ip)
{
    QString a, b, c, d;
    if (ip.isEmpty() || !Check_IP_Address(ip, a, b, c, d))
        return;
    fields[0]->setText(a);
    fields[1]->setText(b);
    fields[2]->setText(c);
    fields[3]->setText(d);
}

// Gets no geometry here: Ensure_Built places the title and button panels, and FormShow places the
// others.
QWidget *panel(QWidget *parent, const char *name)
{
    QWidget *p = make<QWidget>(parent, name);
    return p;
}

} // namespace

TFBoot::TFBoot(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FBoot"));
    // A starting size only; FormShow sets the real height from the panels it stacks.
    setFixedSize(Client_Width, H_Title + H_IP + H_Options + H_Button);
    // The widgets are built at the first showing (or Ensure_Built); the
    // texts are applied when the dialog is shown.
}

void TFBoot::Ensure_Built()
{
    // P_Title is also the marker that Is_Built reads, so the whole build runs at most once.
    if (P_Title)
        return;
    P_Title = panel(this, "P_Title");
    L_SW_Code = make<QLabel>(P_Title, "L_SW_Code", 8, 6, 433, 32);
    QFont big = L_SW_Code->font();
    big.setPixelSize(32);
    L_SW_Code->setFont(big);
    L_SW_Desc = make<QLabel>(P_Title, "L_SW_Desc", 8, 44, 433, 18);

    P_IP_Address = panel(this, "P_IP_Address");
    L_IP_Address = make<QLabel>(P_IP_Address, "L_IP_Address", 8, 16, 110, 18);
    static const char *const ip_names[4] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
    for (int i = 0; i < 4; ++i) {
        // Octet i starts at x = 124 + 52·i (124, 176, 228, 280) and is 40 wide; each dot sits at
        // +42 with width 8, filling the gap up to the next edit.
        E_IP[i] = make<QLineEdit>(P_IP_Address, ip_names[i], 124 + i * 52, 13, 40, 22);
        E_IP[i]->setText(QStringLiteral("0"));
        E_IP[i]->setAlignment(Qt::AlignCenter);
        if (i < 3) {
            QLabel *dot = new QLabel(QStringLiteral("."), P_IP_Address);
            dot->setGeometry(124 + i * 52 + 42, 13, 8, 22);
        }
    }
    Install_Octet_Keys({E_IP[0], E_IP[1], E_IP[2], E_IP[3]});
    Btn_SearchDev = make<QPushButton>(P_IP_Address, "Btn_SearchDev", 336, 11, 105, 26);
    Btn_SearchDev->setText(QStringLiteral("..."));
    // No button of the dialog is pressed by a Return in an edit.
    Btn_SearchDev->setAutoDefault(false);
    // Without a search dialog object the button does nothing; an empty or invalid pick leaves the
    // four octets as typed, since Show_IP ignores it.
    connect(Btn_SearchDev, &QPushButton::clicked, this, [this] {
        // The search dialog hands over the address picked in its list.
        if (FBootSearchDevices && FBootSearchDevices->exec() == QDialog::Accepted)
            Show_IP(E_IP, FBootSearchDevices->Selected_IP().trimmed());
    });

    P_Options = panel(this, "P_Options");
    L_Update_Option = make<QLabel>(P_Options, "L_Update_Option", 8, 12, 110, 18);
    CB_Update_Options = make<QComboBox>(P_Options, "CB_Update_Options", 124, 9, 220, 24);
    CB_Update_Option_Read_Back = make<QCheckBox>(P_Options, "CB_Update_Option_Read_Back", 124, 42, 220, 20);
    CB_Update_Option_Read_Back->setChecked(true);

    P_Serial = panel(this, "P_Serial");
    L_COM_Port = make<QLabel>(P_Serial, "L_COM_Port", 8, 16, 110, 18);
    CB_COM_Port = make<QComboBox>(P_Serial, "CB_COM_Port", 124, 13, 220, 24);
    Btn_COM_List = make<QPushButton>(P_Serial, "Btn_COM_List", 352, 12, 89, 26);
    Btn_COM_List->setText(QStringLiteral("..."));
    Btn_COM_List->setAutoDefault(false);
    connect(Btn_COM_List, &QPushButton::clicked, this, &TFBoot::Btn_COM_ListClick);

    P_Eth_Search = panel(this, "P_Eth_Search");
    L_List_Device = make<QLabel>(P_Eth_Search, "L_List_Device", 8, 8, 200, 18);
    Btn_Search = make<QPushButton>(P_Eth_Search, "Btn_Search", 352, 4, 89, 26);
    Btn_Search->setAutoDefault(false);
    ACG_List_Devices = make<QTableWidget>(P_Eth_Search, "ACG_List_Devices", 8, 34, 433, 86);
    ACG_List_Devices->setColumnCount(2);
    CB_Find_All_BVK = make<QCheckBox>(P_Eth_Search, "CB_Find_All_BVK", 8, 126, 300, 20);

    P_Button = panel(this, "P_Button");
    // Cancel starts at 449 − 216 = 233 and Update at 449 − 108 = 341, so Update ends 8 pixels from
    // the right edge with an 8-pixel gap between the two.
    Btn_Cancel = make<QPushButton>(P_Button, "Btn_Cancel", Client_Width - 2 * 100 - 16, 7, 100, 26);
    Btn_Update = make<QPushButton>(P_Button, "Btn_Update", Client_Width - 100 - 8, 7, 100, 26);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);
    // Width 449 − 232 = 217 from x 8 ends at 225, 8 pixels before Cancel.
    L_Status = make<QLabel>(P_Button, "L_Status", 8, 7, Client_Width - 2 * 100 - 32, 26);
    L_Status->setWordWrap(true);
    L_Status->hide();
    Btn_Update->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);

    // FormShow shows only the panels the form type needs; until then none of them takes space.
    for (QWidget *p : {P_IP_Address, P_Options, P_Serial, P_Eth_Search})
        p->hide();
    P_Title->setGeometry(0, 0, Client_Width, H_Title);
    // Bottom of the starting height (230 − 40); FormShow moves it under the last stacked panel.
    P_Button->setGeometry(0, height() - H_Button, Client_Width, H_Button);
    if (texts_pending_) {
        texts_pending_ = false;
        Apply_Texts();
    }
}

void TFBoot::Set_Lang()
{
    // 0 is serial, 1 is Ethernet, and any other form type gets the third title.
    switch (Form_Type) {
    case 0: setWindowTitle(LT(1400)); break;
    case 1: setWindowTitle(LT(1402)); break;
    default: setWindowTitle(LT(1404)); break;
    }
    if (Is_Built())
        Apply_Texts();
    else
        texts_pending_ = true;
}

void TFBoot::Apply_Texts()
{
    switch (Form_Type) {
    case 0: L_SW_Desc->setText(LT(1401)); break;
    case 1: L_SW_Desc->setText(LT(1403)); break;
    default: L_SW_Desc->setText(LT(1405)); break;
    }
    L_IP_Address->setText(LT(1406));
    // Only these two editions label the COM row; any other keeps the label's earlier text.
    if (Device_Type == Edition::Modbus_RTU_Slave)
        L_COM_Port->setText(LT(1407));
    else if (Device_Type == Edition::Modbus_TCP_Master)
        L_COM_Port->setText(LT(1408));
    L_List_Device->setText(LT(1409));
    Btn_Search->setText(LT(1410));
    ACG_List_Devices->setHorizontalHeaderLabels({LT(1411), LT(1412)});
    CB_Find_All_BVK->setText(LT(1413));
    L_Update_Option->setText(LT(1414));
    // Clearing the combo drops the selection to the first item, which is why FormShow sets the
    // remembered option only after Set_Lang.
    CB_Update_Options->clear();
    CB_Update_Options->addItems({LT(1415), LT(1416), LT(1417)});
    CB_Update_Options->setCurrentIndex(0);
    CB_Update_Option_Read_Back->setText(LT(1418));
    Btn_Cancel->setText(LT(1419));
    Btn_Update->setText(LT(1420));
    for (int i = 0; i < 4; ++i)
        E_IP[i]->setToolTip(LT(1421 + i));
    if (Device_Type == Edition::Modbus_RTU_Slave) {
        CB_COM_Port->setToolTip(LT(1425));
        Btn_COM_List->setToolTip(LT(1427));
    } else if (Device_Type == Edition::Modbus_TCP_Master) {
        CB_COM_Port->setToolTip(LT(1426));
        Btn_COM_List->setToolTip(LT(1428));
    }
    Btn_Search->setToolTip(LT(1429));
    ACG_List_Devices->setToolTip(LT(1430));
    CB_Find_All_BVK->setToolTip(LT(1431));
    CB_Update_Options->setToolTip(LT(1432));
    CB_Update_Option_Read_Back->setToolTip(LT(1433));
    Btn_Cancel->setToolTip(LT(1434));
    Btn_Update->setToolTip(LT(1435));
}

void TFBoot::showEvent(QShowEvent *e)
{
    // The base handling runs before the layout and the entries are reloaded.
    TBaseForm::showEvent(e);
    FormShow();
}

void TFBoot::FormShow()
{
    Btn_SearchDev->setVisible(Is_Master_Family(Device_Type));
    Set_Lang();
    L_SW_Code->setText(SW_Code_Caption);
    for (QWidget *p : {P_IP_Address, P_Options, P_Serial, P_Eth_Search})
        p->hide();
    // Running top edge: for Ethernet the address panel goes at 69 and the options at 118, so y
    // ends at 190 and the dialog becomes 230 high.
    int y = H_Title;
    auto stack = [&](QWidget *p, int h) {
        p->setGeometry(0, y, Client_Width, h);
        p->show();
        y += h;
    };
    if (Form_Type == 1) {
        stack(P_IP_Address, H_IP);
        stack(P_Options, H_Options);
        // A hidden search button is skipped when Tab moves on, so the chain also holds where it is
        // not shown.
        setTabOrder(E_IP[0], E_IP[1]);
        setTabOrder(E_IP[1], E_IP[2]);
        setTabOrder(E_IP[2], E_IP[3]);
        setTabOrder(E_IP[3], Btn_SearchDev); // shown on the master family only
        setTabOrder(Btn_SearchDev, CB_Update_Options);
        setTabOrder(CB_Update_Options, CB_Update_Option_Read_Back);
        setTabOrder(CB_Update_Option_Read_Back, Btn_Cancel);
        setTabOrder(Btn_Cancel, Btn_Update);
    } else if (Form_Type == 0) {
        stack(P_Serial, H_Serial);
        stack(P_Options, H_Options);
    }
    setFixedSize(Client_Width, y + H_Button);
    P_Button->setGeometry(0, y, Client_Width, H_Button);

    // An empty or invalid remembered address leaves the octets as they were.
    if (Form_Type == 1)
        Show_IP(E_IP, Boot_IP_Address);
    // After Set_Lang, whose Apply_Texts cleared and refilled this combo.
    CB_Update_Options->setCurrentIndex(Boot_Update_Option);
    CB_Update_Option_Read_Back->setChecked(Boot_Read_Back);
    if (Form_Type == 1) {
        Give_Tab_Focus(E_IP[0]); // its text selected: an address typed replaces it
    } else if (Form_Type == 0) {
        // The port list is read again at every showing, and its first entry is selected.
        update_ComPort();
        CB_COM_Port->setFocus();
    }
}

// The entries are built on first use: building them changes nothing the
// caller can see of the dialog but its widgets, hence the const routines.
QString TFBoot::IP_Text() const
{
    // IP_Text is const, yet it reads edits that may not exist yet.
    const_cast<TFBoot *>(this)->Ensure_Built();
    return IP_From_Octets(E_IP[0]->text(), E_IP[1]->text(), E_IP[2]->text(), E_IP[3]->text());
}

TUpdate_Job_Input TFBoot::Job_Input() const
{
    const_cast<TFBoot *>(this)->Ensure_Built();
    TUpdate_Job_Input in;
    in.device_type = Device_Type;
    // The job names the address rebuilt from the octets' numbers.
    const QString ip = IP_Text();
    in.ip = ip.isEmpty() ? QStringList{E_IP[0]->text(), E_IP[1]->text(), E_IP[2]->text(), E_IP[3]->text()}
                         : ip.split(QLatin1Char('.'));
    in.option = CB_Update_Options->currentIndex();
    in.read_back = CB_Update_Option_Read_Back->isChecked();
    in.bacnet_type = BACnetType;
    in.firmware_path = Firmware_Path;
    in.project_path = Project_Path;
    return in;
}

bool TFBoot::Compile_XML_Parameter_New_Boot(QString *error)
{
    return Write_Update_Job(Update_Job_Path(), Job_Input(), error);
}

bool TFBoot::Read_Configuration_41X(int &Device, int &Protocol, int &IIoTProt, QString *error)
{
    // The :: qualifier calls the free function; without it the member would call itself without
    // end.
    return ::Read_Configuration_41X(Device_Type, Device, Protocol, IIoTProt, error);
}

bool TFBoot::Compile_XML_Parameter_New_Boot_41X(QString *error)
{
    return Write_Update_Job_41X(Update_Job_Path(), Job_Input(), error);
}

bool TFBoot::Send_Ping()
{
    // Reset first so that an early return leaves no reason from an earlier ping.
    ping_error_.clear();
    ping_unavailable_ = false;
    const QString ip = IP_Text();
    if (ip.isEmpty()) {
        // An octet that is not a number 0..255: not a usable address.
        ping_res = 0;
        return false;
    }
    // The pump keeps the window painting during the ping, which also delivers clicks; updating_ in
    // Btn_UpdateClick guards against them.
    const TPing_Outcome o = ::Send_Ping(ip, [] { QCoreApplication::processEvents(); });
    // Btn_UpdateClick picks its message from these three members.
    ping_res = o.ping_res;
    ping_error_ = o.error_text;
    ping_unavailable_ = o.unavailable;
    return o.answered;
}

QStringList TFBoot::Update_Options() const
{
    const_cast<TFBoot *>(this)->Ensure_Built();
    return Serial_Update_Parts(CB_Update_Options->currentIndex(), CB_Update_Option_Read_Back->isChecked());
}

void TFBoot::update_ComPort()
{
    CB_COM_Port->clear();
    CB_COM_Port->addItems(Get_COM_Port_List());
    CB_COM_Port->setCurrentIndex(0);
}

void TFBoot::Btn_COM_ListClick()
{
    Ensure_Built();
    update_ComPort();
}

void TFBoot::reject()
{
    // Cancel, Escape or the close box can arrive through the event pump while an update runs; they
    // are dropped until it ends.
    if (updating_)
        return;
    TBaseForm::reject();
}

void TFBoot::Enable_Commands(bool enable)
{
    // The search button is a child of P_IP_Address, so it goes disabled along with that panel.
    QWidget *const commands[] = {P_IP_Address, P_Options, P_Serial, Btn_Cancel, Btn_Update};
    for (QWidget *w : commands)
        w->setEnabled(enable);
}

template <class Run> auto TFBoot::Run_Busy(Run run)
{
    Enable_Commands(false);
    L_Status->setText(LT(Txt_Update_Running));
    L_Status->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard undoes the cursor, status line and disabling on every way out of run, including a
    // throw.
    const auto restore = qScopeGuard([&] {
        QApplication::restoreOverrideCursor();
        L_Status->hide();
        Enable_Commands(true);
    });
    // The window keeps repainting while the updater runs; its commands
    // stay disabled and a second update cannot start (updating_).
    return run([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
}

void TFBoot::Btn_UpdateClick()
{
    // Called from a button, but it also lets code click it before the first showing.
    Ensure_Built();
    // The commands go disabled while the ping and the updater run; the focus
    // they take comes back when they are enabled again.
    const TWait_Focus focus(this);
    // Serial path: the options are stored even when the edition is not the RTU slave and nothing
    // runs.
    if (Form_Type == 0) {
        if (updating_)
            return;
        Boot_Update_Option = CB_Update_Options->currentIndex();
        Boot_Read_Back = CB_Update_Option_Read_Back->isChecked();
        if (Device_Type != Edition::Modbus_RTU_Slave)
            return;
        updating_ = true;
        // updating_ falls back on every return below.
        const auto done = qScopeGuard([this] { updating_ = false; });
        // Update_Run_Message turns the updater's result into a text and a kind; an empty text
        // means nothing needs to be said.
        const TUpdate_Run_Message m = Update_Run_Message(Run_Busy([this](const std::function<void()> &pump) {
            return Run_Serial_Updater(CB_COM_Port->currentText(), Boot_Update_Option, Boot_Read_Back,
                                      Start_Program_Limit_Ms, pump);
        }));
        if (!m.text.isEmpty())
            Message_Dlg(m.text, m.kind, Msg_Ok);
        return;
    }
    // Form types other than 0 and 1 have no update path.
    if (Form_Type != 1 || updating_)
        return;
    updating_ = true;
    // The address, the options and the buttons wait with the ping, as with
    // the updater: the address pinged is the one the job names, and no key
    // meant for Update changes what is typed.
    Enable_Commands(false);
    // Also undoes the disabling when the ping fails; Run_Busy enables the commands again too,
    // which does no harm.
    const auto done = qScopeGuard([this] {
        updating_ = false;
        Enable_Commands(true);
    });

    // Unavailable pinging wins over the outcome code; ping_res 2 means no reply; anything else,
    // such as 0 from an address that is not usable, asks the user to check the address.
    if (!Send_Ping()) {
        if (ping_unavailable_) {
            // No means to ping on this machine: the address is not to blame.
            Message_Dlg(LT(Txt_Ping_Unavailable) + QStringLiteral("\n\n") + ping_error_, MsgKind::Error, Msg_Ok);
        } else if (ping_res == 2) {
            Message_Id(Txt_Device_Not_Found, MsgKind::Warning, Msg_Ok);
        } else {
            QString text = LT(Txt_Check_Ip_Address);
            if (!ping_error_.isEmpty())
                text += QStringLiteral("\n\n") + ping_error_;
            Message_Dlg(text, MsgKind::Error, Msg_Ok);
        }
        return;
    }
    // Stored only after a ping answered, so a failed attempt does not replace the remembered
    // address.
    Boot_IP_Address = IP_Text();
    Boot_Update_Option = CB_Update_Options->currentIndex();
    Boot_Read_Back = CB_Update_Option_Read_Back->isChecked();

    // The edition's job (the IO-Link master family's own on 10000 and
    // 11000), then the edition's updater, with the window repainting.
    const TUpdate_Job_Input job = Job_Input();
    // A job naming a firmware or web-page image missing from the MASTER
    // folder would fail in the updater: the user decides first.
    const auto confirm = [this](const QStringList &missing) {
        // Nothing runs yet while the user decides.
        QApplication::restoreOverrideCursor();
        // Each restore pops one override cursor and each set pushes one, so Run_Busy's guard still
        // finds its own cursor to remove.
        L_Status->hide();
        const bool go = Message_Dlg(Missing_Images_Question(missing), MsgKind::Warning, Msg_Yes | Msg_No) == Msg_Yes;
        L_Status->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return go;
    };
    // The job and confirm are captured by reference; Run_Busy runs before this function returns,
    // so both are still alive.
    const TUpdate_Run_Message m = Update_Run_Message(Run_Busy([&job, &confirm](const std::function<void()> &pump) {
        return Write_Job_And_Run_Updater(job, Start_Program_Limit_Ms, pump, confirm);
    }));
    if (!m.text.isEmpty())
        Message_Dlg(m.text, m.kind, Msg_Ok);
}
