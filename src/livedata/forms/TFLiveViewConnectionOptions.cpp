/*
 * Runs the live-data connection dialog, a fixed 270×170 form whose title, four octet edits and OK
 * and Cancel buttons are built on first need. Each showing proposes an address from the
 * configuration and focuses the first octet. OK validates the address, pings it while processing
 * events, queries the channel count and hands that count to FDataLiveView before accepting.
 * checking_ and isVisible() guard against a second click and against a Cancel that arrives during
 * those event-processing waits.
 */
#include "livedata/forms/TFLiveViewConnectionOptions.h"

#include "common/forms/key_focus.h"
#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/pinger.h"
#include "common/ucomon.h"
#include "livedata/forms/TFDataLiveView.h"
#include "livedata/livedata_connection.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

TFLiveViewConnectionOptions *FLiveViewConnectionOptions = nullptr;

namespace {

constexpr int Client_Width = 270, Client_Height = 170, H_Title = 69, H_Button = 40;

// The address the edits hold until the configuration proposes one.
const char *const Design_Octets[4] = {"192", "168", "0", "5"};

// Shown as is, not through the language table, when the device does not answer.
const char Txt_Device_Not_Present[] = "Error! Device not Present. Check IP Address and/or Connection";

template <class T> T *make(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    T *t = new T(parent);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(x, y, w, h);
    return t;
}

} // namespace

TFLiveViewConnectionOptions::TFLiveViewConnectionOptions(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FLiveViewConnectionOptions"));
    setFixedSize(Client_Width, Client_Height);
    // FormCreate: the texts of the language loaded now are the ones the
    // widgets show, whenever they are built.
    SW_Code_Noted = SW_Code_Caption;
    Set_Lang();
}

void TFLiveViewConnectionOptions::Ensure_Built()
{
    if (P_Title)
        return;
    P_Title = make<QWidget>(this, "P_Title", 0, 0, Client_Width, H_Title);
    L_SW_Code = make<QLabel>(P_Title, "L_SW_Code", 8, 4, Client_Width - 16, 36);
    // The code label gets 32-pixel grey text and the description bold grey text, both derived from
    // the form's font and the code label's palette.
    QFont big = font();
    big.setPixelSize(32);
    L_SW_Code->setFont(big);
    QPalette grey = L_SW_Code->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    L_SW_Code->setPalette(grey);
    L_SW_Desc = make<QLabel>(P_Title, "L_SW_Desc", 8, 44, Client_Width - 16, 18);
    QFont bold = font();
    bold.setBold(true);
    L_SW_Desc->setFont(bold);
    L_SW_Desc->setPalette(grey);

    L_IPAddress = make<QLabel>(this, "L_IPAddress", 8, H_Title + 6, Client_Width - 16, 18);
    static const char *const names[4] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
    // Pointers to the member fields, so the loop can store each new edit into E_IP1..E_IP4.
    QLineEdit **edits[4] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
    for (int i = 0; i < 4; ++i) {
        // Edits step 65 pixels apart, at x 8, 73, 138 and 203; a dot label sits in the 10-pixel
        // gap after each of the first three, at x + 57.
        const int x = 8 + i * 65;
        QLineEdit *e = make<QLineEdit>(this, names[i], x, H_Title + 28, 55, 22);
        e->setText(QLatin1String(Design_Octets[i]));
        e->setAlignment(Qt::AlignCenter);
        *edits[i] = e;
        if (i < 3) {
            QLabel *dot = new QLabel(QStringLiteral("."), this);
            dot->setGeometry(x + 57, H_Title + 28, 8, 22);
        }
    }
    Install_Octet_Keys({E_IP1, E_IP2, E_IP3, E_IP4});

    P_Button = make<QWidget>(this, "P_Button", 0, Client_Height - H_Button, Client_Width, H_Button);
    Btn_OK = make<QPushButton>(P_Button, "Btn_OK", Client_Width - 2 * 100 - 16, 7, 100, 26);
    Btn_Cancel = make<QPushButton>(P_Button, "Btn_Cancel", Client_Width - 100 - 8, 7, 100, 26);
    for (QPushButton *b : {Btn_OK, Btn_Cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Btn_OK, &QPushButton::clicked, this, &TFLiveViewConnectionOptions::Btn_OKClick);
    // Cancel rejects directly, so it can close the dialog while an OK check is waiting;
    // Btn_OKClick tests isVisible() afterwards.
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    L_SW_Code->setText(SW_Code_Noted);
    Apply_Lang();
}

void TFLiveViewConnectionOptions::Set_Lang()
{
    Lang_Noted.clear();
    // Eleven texts, 5200..5210, indexed from 0; text 5211 is not noted here and is shown through
    // Message_Id only when the address check fails.
    for (int id = 5200; id <= 5210; ++id)
        Lang_Noted << LT(id);
    setWindowTitle(Lang_Noted[0]);
    if (P_Title)
        Apply_Lang();
}

void TFLiveViewConnectionOptions::Apply_Lang()
{
    const auto text = [this](int id) { return Lang_Noted.value(id - 5200); };
    setWindowTitle(text(5200));
    L_SW_Desc->setText(text(5201));
    Btn_OK->setText(text(5202));
    Btn_Cancel->setText(text(5203));
    Btn_OK->setToolTip(text(5204));
    Btn_Cancel->setToolTip(text(5205));
    L_IPAddress->setText(text(5206));
    QLineEdit *edits[4] = {E_IP1, E_IP2, E_IP3, E_IP4};
    // Tooltips 5207..5210 go to the four edits in order, one per octet.
    for (int i = 0; i < 4; ++i)
        edits[i]->setToolTip(text(5207 + i));
}

void TFLiveViewConnectionOptions::showEvent(QShowEvent *e)
{
    TBaseForm::showEvent(e);
    FormShow();
}

void TFLiveViewConnectionOptions::FormShow()
{
    // Runs on every showing, so a proposed address replaces whatever octets were last typed; when
    // nothing is proposed, the edits keep their current text.
    Read_IP_Address_From_Configuration();
    Give_Tab_Focus(E_IP1); // its text selected: an address typed replaces it
}

void TFLiveViewConnectionOptions::Read_IP_Address_From_Configuration()
{
    // Builds first because this can be called before any showing.
    Ensure_Built();
    TOctets octets;
    if (!Propose_LiveData_Address(ParGen_File, Device_Type, octets))
        return;
    QLineEdit *edits[4] = {E_IP1, E_IP2, E_IP3, E_IP4};
    for (int i = 0; i < 4; ++i)
        edits[i]->setText(octets[size_t(i)]);
}

QString TFLiveViewConnectionOptions::Device_Address() const
{
    if (!P_Title) // not built: the edits would hold their first address
        return LiveData_Address({QLatin1String(Design_Octets[0]), QLatin1String(Design_Octets[1]),
                                 QLatin1String(Design_Octets[2]), QLatin1String(Design_Octets[3])});
    return LiveData_Address({E_IP1->text(), E_IP2->text(), E_IP3->text(), E_IP4->text()});
}

bool TFLiveViewConnectionOptions::Check_Options()
{
    if (Device_Address().isEmpty()) {
        Message_Id(5211, MsgKind::Error, Msg_Ok);
        return false;
    }
    return true;
}

bool TFLiveViewConnectionOptions::Send_Ping(const QString &IpAdd)
{
    // Events are processed during the wait, so the dialog stays painted and Cancel can be clicked;
    // ping_res keeps the last echo's outcome.
    const TPing_Outcome o = ::Send_Ping(IpAdd, [] { QCoreApplication::processEvents(); });
    ping_res = o.ping_res;
    return o.answered;
}

bool TFLiveViewConnectionOptions::CheckConnection()
{
    const QString address = Device_Address();
    int channels = 0;
    // Cancel may have closed the dialog while the ping handled events.
    if (Send_Ping(address) && isVisible())
        channels = Query_LiveData_Channels(address);
    // Zero covers a failed ping, a dialog closed meanwhile, and a device that reports no channels.
    if (channels == 0)
        return false;
    // The count goes to the live view only if that view exists; the check succeeds either way.
    if (FDataLiveView)
        FDataLiveView->SetNumChannels(channels);
    return true;
}

void TFLiveViewConnectionOptions::Btn_OKClick()
{
    // The ping handles pending events: a second click meanwhile does nothing.
    if (checking_)
        return;
    Ensure_Built();
    checking_ = true;
    // The guard clears checking_ on every return path below.
    const auto done = qScopeGuard([this] { checking_ = false; });
    if (!Check_Options())
        return;
    const bool present = CheckConnection();
    if (!isVisible())
        return; // cancelled while the ping handled events
    if (!present) {
        Message_Dlg(QLatin1String(Txt_Device_Not_Present), MsgKind::Error, Msg_Ok);
        return;
    }
    accept();
}
