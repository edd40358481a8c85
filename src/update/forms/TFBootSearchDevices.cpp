/*
 * Lists the converters in boot mode heard while the dialog is shown, and hands the address of the
 * chosen row to the caller. Each showing stops the listener, empties its list and the grid, and
 * starts it again on Boot_Search_Port; hiding stops it. Every Devices_Added signal from the
 * listener restarts a 1 ms single-shot timer, whose handler fills the rows of new converters and
 * gives each a Ping button. Selected_IP reads the IP cell of the selected row, and MyClick pings
 * the address of the row whose button was pressed.
 */
#include "update/forms/TFBootSearchDevices.h"

#include "common/forms/ctrl_tab.h"
#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/pinger.h"
#include "common/ucomon.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

TFBootSearchDevices *FBootSearchDevices = nullptr;

namespace {

constexpr int Client_Width = 500, Client_Height = 337;
constexpr int H_Title = 69, H_Button = 40;
// Grid columns: running number, IP, MAC and the row's Ping button.
constexpr int Col_N = 0, Col_IP = 1, Col_MAC = 2, Col_Ping = 3;

enum Search_Text_Id {
    Txt_Device_Found = 5410,
    Txt_Device_Not_Found = 5411,
    Txt_Port_Not_Open = 5412,
};

template <class T> T *make(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    T *t = new T(parent);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(x, y, w, h);
    return t;
}

// A cell holding plain text the user cannot edit.
QTableWidgetItem *cell(const QString &text)
{
    QTableWidgetItem *it = new QTableWidgetItem(text);
    // Leaving out ItemIsEditable keeps the cells read-only even apart from the grid's edit
    // triggers.
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return it;
}

} // namespace

TFBootSearchDevices::TFBootSearchDevices(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FBootSearchDevices"));
    setFixedSize(Client_Width, Client_Height);
    // The caption as it is now; the label built later shows this copy.
    sw_code_ = SW_Code_Caption;

    // The listener and its timer are kept from the start (the list of
    // converters heard is read through them); the widgets are built at the
    // first showing.
    TimerUpdate = new QTimer(this);
    TimerUpdate->setObjectName(QStringLiteral("TimerUpdate"));
    // QTimer::start restarts a running timer, so a burst of announcements within 1 ms leads to a
    // single grid update.
    TimerUpdate->setInterval(1);
    TimerUpdate->setSingleShot(true);
    connect(TimerUpdate, &QTimer::timeout, this, &TFBootSearchDevices::TimerUpdateTimer);

    IdUDPServer1 = new TBoot_Listener(this);
    IdUDPServer1->setObjectName(QStringLiteral("IdUDPServer1"));
    // qOverload<> picks the start() without an interval so that the signal can connect to it.
    connect(IdUDPServer1, &TBoot_Listener::Devices_Added, TimerUpdate, qOverload<>(&QTimer::start));

    // ACG is still null here, so only the title and the text copies are taken.
    Set_Lang();
}

void TFBootSearchDevices::Ensure_Built()
{
    if (ACG)
        return;
    P_Title = make<QWidget>(this, "P_Title", 0, 0, Client_Width, H_Title);
    L_SW_Code = make<QLabel>(P_Title, "L_SW_Code", 8, 6, Client_Width - 16, 32);
    L_SW_Code->setFont(Form_Font(32));
    L_SW_Code->setText(sw_code_);
    L_SW_Desc = make<QLabel>(P_Title, "L_SW_Desc", 8, 44, Client_Width - 16, 18);

    // Height 337 − 69 − 40 = 228 fills the space between title and buttons.
    ACG = make<QTableWidget>(this, "ACG", 0, H_Title, Client_Width, Client_Height - H_Title - H_Button);
    ACG->setColumnCount(4);
    ACG->setSelectionBehavior(QAbstractItemView::SelectRows);
    ACG->setSelectionMode(QAbstractItemView::SingleSelection);
    ACG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ACG->verticalHeader()->hide();
    // Nothing is typed into the list: Tab goes on to the rows' Ping buttons
    // and the dialog's buttons, Ctrl+Tab past the rows.
    ACG->setTabKeyNavigation(false);
    Let_Ctrl_Tab_Leave(ACG);

    P_Button = make<QWidget>(this, "P_Button", 0, Client_Height - H_Button, Client_Width, H_Button);
    Btn_Cancel = make<QPushButton>(P_Button, "Btn_Cancel", Client_Width - 100 - 8, 7, 100, 26);
    // Select starts at 500 − 216 = 284 and Cancel at 392.
    Btn_OK = make<QPushButton>(P_Button, "Btn_OK", Client_Width - 2 * 100 - 16, 7, 100, 26);
    // No Ping buttons exist yet, so the chain is list, Select, Cancel.
    Tab_Order();
    // Stays disabled until TimerUpdateTimer fills a row, so Select cannot accept an empty list.
    Btn_OK->setEnabled(false);
    Btn_OK->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    clear_grid();
    Apply_Texts();
}

void TFBootSearchDevices::Set_Lang()
{
    setWindowTitle(LT(5400));
    // Texts 5401 to 5409 go to texts_[0..8] in order.
    for (int i = 0; i < 9; ++i)
        texts_[i] = LT(5401 + i);
    if (Is_Built())
        Apply_Texts();
}

void TFBootSearchDevices::Apply_Texts()
{
    L_SW_Desc->setText(texts_[0]);
    Btn_OK->setText(texts_[1]);
    Btn_Cancel->setText(texts_[2]);
    Btn_OK->setToolTip(texts_[3]);
    Btn_Cancel->setToolTip(texts_[4]);
    ACG->setHorizontalHeaderLabels({texts_[5], texts_[6], texts_[7], texts_[8]});
    // Widths add up to 414 of the 500 pixels.
    static const int widths[4] = {50, 150, 150, 64};
    for (int c = 0; c < 4; ++c)
        ACG->setColumnWidth(c, widths[c]);
}

// The list lives in the listener; the dialog keeps no copy of its own.
const TBoot_Device_List &TFBootSearchDevices::Devs_List() const { return IdUDPServer1->List(); }

bool TFBootSearchDevices::FindIPAdd(const QString &IPAdd) const { return Devs_List().FindIPAdd(IPAdd); }

void TFBootSearchDevices::showEvent(QShowEvent *e)
{
    TBaseForm::showEvent(e);
    FormShow();
}

void TFBootSearchDevices::hideEvent(QHideEvent *e)
{
    // The listener stops before the base handling hides the dialog.
    FormClose();
    TBaseForm::hideEvent(e);
}

void TFBootSearchDevices::clear_grid()
{
    // The row buttons are the grid's cell widgets: they go with the rows.
    ACG->clearSelection();
    // Setting the count to zero deletes the rows' items and Ping buttons; the one empty row after
    // it keeps the grid from looking blank.
    ACG->setRowCount(0);
    ACG->setRowCount(1);
}

void TFBootSearchDevices::FormShow()
{
    Ensure_Built();
    // Stopped before the list is cleared; the port is read again at each showing.
    IdUDPServer1->Stop();
    TimerUpdate->stop();
    IdUDPServer1->List().Clear();
    clear_grid();
    Btn_OK->setEnabled(false);
    const quint16 port = Boot_Search_Port();
    QString why;
    if (!IdUDPServer1->Start(port, &why)) {
        // Told once the dialog is up; it stays open and usable.
        QTimer::singleShot(0, this, [port, why] {
            Message_Dlg(LT(Txt_Port_Not_Open).arg(QString::number(port), why), MsgKind::Error, Msg_Ok);
        });
    }
}

void TFBootSearchDevices::FormClose() { IdUDPServer1->Stop(); }

void TFBootSearchDevices::TimerUpdateTimer()
{
    TimerUpdate->stop();
    Ensure_Built();
    const QVector<TDevice> &devs = Devs_List().Devices();
    if (devs.isEmpty()) {
        clear_grid();
        return;
    }
    // The list only appends, so each row keeps its device: with two rows filled and a third
    // converter heard, rows 0 and 1 are skipped and row 2 gets "3".
    ACG->setRowCount(devs.size());
    bool new_buttons = false;
    for (int i = 0; i < devs.size(); ++i) {
        const QTableWidgetItem *ip = ACG->item(i, Col_IP);
        // A row is taken as filled once its IP cell has text; the empty placeholder row from
        // clear_grid gets filled too.
        if (ip && !ip->text().isEmpty())
            continue;
        ACG->setItem(i, Col_N, cell(QString::number(i + 1)));
        ACG->setItem(i, Col_IP, cell(devs[i].IPAdd));
        ACG->setItem(i, Col_MAC, cell(devs[i].MACAdd));
        // No parent here: setCellWidget hands the button to the grid.
        QPushButton *b = new QPushButton(LT(5409));
        b->setObjectName(QStringLiteral("Btn_Ping"));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, &TFBootSearchDevices::MyClick);
        ACG->setCellWidget(i, Col_Ping, b);
        new_buttons = true;
        // The first row is selected once; later rows leave the user's choice alone.
        if (!ACG->selectionModel()->hasSelection())
            ACG->selectRow(0);
        if (!Btn_OK->isEnabled())
            Btn_OK->setEnabled(true);
    }
    if (new_buttons)
        Tab_Order();
}

void TFBootSearchDevices::Tab_Order()
{
    // As the dialog shows them: the list, the rows' Ping buttons from the
    // top, Select, Cancel.
    QWidget *prev = ACG;
    // Rows without a button, such as the empty placeholder row, are skipped.
    for (int r = 0; r < ACG->rowCount(); ++r) {
        if (QWidget *b = ACG->cellWidget(r, Col_Ping)) {
            setTabOrder(prev, b);
            prev = b;
        }
    }
    setTabOrder(prev, Btn_OK);
    setTabOrder(Btn_OK, Btn_Cancel);
}

void TFBootSearchDevices::MyClick()
{
    // The clicked button is one of the grid's: the grid exists.
    if (pinging_ || !ACG)
        return;
    QString ip;
    // Finds the row whose Ping button sent the click, bounded by both the grid and the list.
    for (int r = 0; r < ACG->rowCount() && r < Devs_List().Count(); ++r)
        if (ACG->cellWidget(r, Col_Ping) == sender())
            ip = Devs_List().Devices()[r].IPAdd;
    if (ip.isEmpty())
        return;
    // Send_Ping pumps events, so a second click arriving during it sees pinging_ and returns.
    pinging_ = true;
    const bool found = Send_Ping(ip);
    pinging_ = false;
    if (found)
        Message_Id(Txt_Device_Found, MsgKind::Confirmation, Msg_Ok);
    else
        Message_Id(Txt_Device_Not_Found, MsgKind::Error, Msg_Ok);
}

bool TFBootSearchDevices::Send_Ping(const QString &IPAdd)
{
    // Stops at the first reply or after 10000 ms.
    const TPing_Outcome o = ::Send_Ping(
            IPAdd, [] { QCoreApplication::processEvents(); }, Boot_Search_Ping_Total_Ms, Boot_Search_Ping_Replies);
    ping_res = o.ping_res;
    return o.answered;
}

QString TFBootSearchDevices::Selected_IP() const
{
    // Without the grid no row is selected.
    if (Devs_List().Count() == 0 || !ACG)
        return QString();
    // The selection mode allows a single row, so the first selected row is the one.
    const QModelIndexList rows = ACG->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return QString();
    const QTableWidgetItem *it = ACG->item(rows.first().row(), Col_IP);
    return it ? it->text() : QString();
}
