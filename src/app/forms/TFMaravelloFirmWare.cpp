/*
 * Main window of the configuration wizard. A fixed-size header shows the edition, the open
 * configuration and three picture buttons. Below it, step labels and step buttons change with the
 * edition and the configuration's protocol settings. Create_Components makes every widget once,
 * Fixed_Layout places the fixed parts and hides the rest, and Apply_Layout shows, places and
 * tab-orders whatever a Wizard_Layout names. Each click goes through Btn_Click to Dispatch, which
 * maps the button's object name to a Wizard_Action, refuses configuration work while none is open,
 * and either writes a description file or opens a dialog.
 */
#include "app/forms/TFMaravelloFirmWare.h"
#include "common/product_tables.h"
#include "app/configurations.h"
#include "app/settings.h"
#include "app/startup.h"
#include "common/forms/base_form.h"
#include "common/ip_address.h"
#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/platform.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "update/bank_builders.h"
#include "app/wizard_actions.h"
#include "common/description_file.h"

#include "app/forms/TFAbout.h"
#include "app/forms/TFNew_Project.h"
#include "app/forms/TFOpenConf.h"
#include "app/forms/TFSoftOptions.h"
#include "app/forms/style_icons.h"
#include "app/forms/update_link.h"
#include "update/forms/TFBoot.h"
#include "iolink/forms/TFIOLink_IODD_Catalog.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "livedata/forms/TFDataLiveView.h"
#include "livedata/forms/TFLiveViewConnectionOptions.h"
#include "params/forms/TFParGen.h"
#include "rules_can/forms/TFReceiveCAN.h"
#include "rules_can/forms/TFReceiveJ1939.h"
#include "rules_can/forms/TFReceiveNMEA.h"
#include "rules_can/forms/TFSet_PDO_Access.h"
#include "rules_can/forms/TFSet_SDO_Client_Access.h"
#include "rules_can/forms/TFSet_SDO_Server_Access.h"
#include "rules_can/forms/TFTransmitCAN.h"
#include "rules_can/forms/TFTransmitJ1939.h"
#include "rules_can/forms/TFTransmitNMEA.h"
#include "rules_fieldbus/forms/TFBACnetSlaveSetAccess.h"
#include "rules_fieldbus/forms/TFBACnet_BDT.h"
#include "rules_fieldbus/forms/TFBACnet_Eng_Unit.h"
#include "rules_fieldbus/forms/TFModbus_TCP_Master_Set_Access.h"
#include "rules_fieldbus/forms/TFProfinetFileName.h"
#include "rules_fieldbus/forms/TFSetAccess.h"
#include "rules_iiot/forms/TFEtherCATSlave.h"
#include "rules_iiot/forms/TFEtherCATSlave_Group.h"
#include "rules_iiot/forms/TFMQTT_Set_Topic.h"
#include "rules_iiot/forms/TFNMEA_0183_Set_Access.h"
#include "rules_iiot/forms/TFNMEA_0183_Set_Access2.h"
#include "rules_iiot/forms/TFOPC_UA_Add_Server.h"
#include "rules_iiot/forms/TFOPC_UA_Client_Access.h"
#include "rules_iiot/forms/TFOPC_UA_Scan_Server.h"
#include "rules_iiot/forms/TFOPC_UA_Server_Access.h"
#include "rules_iiot/forms/TFSNMP_Trap_Access.h"
#include "rules_iiot/forms/TFTopicTemplate.h"

#include <QCloseEvent>
#include <QDir>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QHash>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

// Null until set.
TFMaravelloFirmWare *FMaravelloFirmWare = nullptr;

namespace {

// Shared text colour of the header, step and tools labels.
const QColor kGrey(128, 128, 128);

QLabel *grey_label(QWidget *parent, const QString &name, const QFont &font)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kGrey);
    l->setPalette(p);
    return l;
}

// A flat band of the silver window colour; autoFillBackground makes it paint, and a 1-pixel-high
// geometry turns it into a separator line.
QFrame *line(QWidget *parent, const QString &name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::NoFrame);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    f->setPalette(p);
    return f;
}

// Design captions of the buttons that keep them in every language.
const QMap<QString, QString> kFixedCaptions = {
    {"Btn_PROFINET_XML", "PROFINET XML"},
    {"Btn_DataLiveView", "Data Live View"},
    {"Btn_IO_Set_Access", "I/O Set Access"},
};

// Five buttons have icons of their own; names ending in File, XML, EDS or MIB take the save icon,
// and every other name takes a generic one.
QStyle::StandardPixmap icon_of(const QString &name)
{
    if (name == QLatin1String("Btn_New")) return QStyle::SP_FileIcon;
    if (name == QLatin1String("Btn_Open")) return QStyle::SP_DialogOpenButton;
    if (name == QLatin1String("Btn_Prm_Gen")) return QStyle::SP_FileDialogDetailedView;
    if (name == QLatin1String("Btn_CreateBin")) return QStyle::SP_BrowserReload;
    if (name == QLatin1String("Btn_DataLiveView")) return QStyle::SP_ComputerIcon;
    if (name.endsWith(QLatin1String("File")) || name.endsWith(QLatin1String("XML"))
        || name.endsWith(QLatin1String("EDS")) || name.endsWith(QLatin1String("MIB")))
        return QStyle::SP_DialogSaveButton;
    return QStyle::SP_FileDialogContentsView;
}

// The buttons share a few icons; each is made once, and reads its pictures
// when first drawn.
QIcon shared_icon(QHash<int, QIcon> &made, const QStyle *style, QStyle::StandardPixmap pm)
{
    // The cache is keyed by the standard pixmap, so buttons asking for the same pixmap get copies
    // of one icon.
    auto it = made.constFind(int(pm));
    if (it == made.constEnd())
        it = made.insert(int(pm), Lazy_Standard_Icon(style, pm));
    return *it;
}

} // namespace

// The order matters: Fixed_Layout sets the geometry of widgets that Create_Components must already
// have made, and Run_Startup receives the finished window.
TFMaravelloFirmWare::TFMaravelloFirmWare(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FMaravelloFirmWare"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    Apply_Form_Style(this);

    // 2. Components and the fixed layout; the rest of the start-up.
    Create_Components();
    Fixed_Layout();
    Run_Startup(*this);
}

// Replaces the visible steps and buttons with the layout for Device_Type and the given protocol
// settings.
void TFMaravelloFirmWare::Show_Wizard(int protocol, int iiot)
{
    Apply_Layout(Compute_Wizard_Layout(Device_Type, protocol, iiot));
}

void TFMaravelloFirmWare::Start_Update_Check()
{
    Set_Update_Timer();
}

// L_Brivak is sized before Apply_Layout, which needs its width to keep it inside the window; the
// layout here uses protocol 1 and no IIoT setting.
void TFMaravelloFirmWare::Show_Captions()
{
    L_Brivak->setText(Brivak_Caption());
    L_Brivak->adjustSize();
    Apply_Layout(Compute_Wizard_Layout(Device_Type, 1, 0));
    setWindowTitle(Main_Title);
    L_SW_Code->setText(SW_Code_Caption);
    L_SW_Desc->setText(SW_Desc_Caption);
}

void TFMaravelloFirmWare::Apply_Texts()
{
    Set_Lang();
}

// Only the IO-Link master and IO hub editions change here; Update_Btn_QB41X returns at once for
// the others.
void TFMaravelloFirmWare::Update_Protocol_Buttons()
{
    Update_Btn_QB41X();
}

void TFMaravelloFirmWare::Create_Components()
{
    L_SW_Code = grey_label(this, QStringLiteral("L_SW_Code"), Form_Font(32));
    L_SW_Desc = grey_label(this, QStringLiteral("L_SW_Desc"), Form_Font(11, true));
    L_Begin = grey_label(this, QStringLiteral("L_Begin"), Form_Font(11, true));
    // The frame around the configuration name: a one-pixel silver box,
    // drawn by the frame itself (a style sheet would bring the style-sheet
    // machinery into the start for one border).
    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape2->setLineWidth(1);
    QPalette silver = Shape2->palette();
    silver.setColor(QPalette::WindowText, QColor(192, 192, 192));
    Shape2->setPalette(silver);
    L_Name_Conf = grey_label(this, QStringLiteral("L_Name_Conf"), Form_Font(11));
    L_Name_Conf_L2 = grey_label(this, QStringLiteral("L_Name_Conf_L2"), Form_Font(11));
    // Eight step labels, named L_Step_1 to L_Step_8; Apply_Layout shows only the first l.steps of
    // them.
    for (int i = 0; i < 8; ++i)
        L_Step[i] = grey_label(this, QStringLiteral("L_Step_%1").arg(i + 1), Form_Font(11, true));
    Shape1 = line(this, QStringLiteral("Shape1"));
    Shape3 = line(this, QStringLiteral("Shape3"));
    L_Brivak = grey_label(this, QStringLiteral("L_Brivak"), Form_Font(11, true));
    L_Brivak->setCursor(Qt::PointingHandCursor);
    L_Brivak->installEventFilter(this);
    L_Tools = grey_label(this, QStringLiteral("L_Tools"), Form_Font(11, true));
    L_Tools->setText(QStringLiteral("Tools"));
    // Hidden at start; from here on it belongs to Update_Link.
    LL_Update = new QLabel(this);
    LL_Update->setObjectName(QStringLiteral("LL_Update"));
    // Near the top, under the three picture buttons and right of the
    // configuration frame, where no other control stands.
    LL_Update->setGeometry(436, 62, 246, 44);
    LL_Update->setWordWrap(true);
    LL_Update->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LL_Update->hide();

    // Lives only while the buttons are made; each button keeps its own copy of the icon.
    QHash<int, QIcon> icons;
    const auto picture_button = [this, &icons](const QString &name, QStyle::StandardPixmap pm) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(shared_icon(icons, style(), pm));
        b->setIconSize(QSize(32, 32));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        connect(b, &QToolButton::clicked, this, &TFMaravelloFirmWare::Btn_Click);
        return b;
    };
    Btn_Info = picture_button(QStringLiteral("Btn_Info"), QStyle::SP_MessageBoxInformation);
    Btn_Opz = picture_button(QStringLiteral("Btn_Opz"), QStyle::SP_FileDialogDetailedView);
    Btn_Close = picture_button(QStringLiteral("Btn_Close"), QStyle::SP_DialogCloseButton);

    // One button per name, stored in buttons_ under its object name. That name is the key that
    // Apply_Layout, Set_Lang and Dispatch look up, so it must match the names in the layouts and
    // the action table.
    for (const QString &name : Wizard_Step_Buttons) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(shared_icon(icons, style(), icon_of(name)));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setFont(Form_Font(11));
        // These three captions are set only here; Set_Lang has no entry for them, so a language
        // change leaves them as they are.
        if (kFixedCaptions.contains(name))
            b->setText(kFixedCaptions.value(name));
        connect(b, &QToolButton::clicked, this, &TFMaravelloFirmWare::Btn_Click);
        buttons_.insert(name, b);
    }

    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
    // The interval is 60000 ms, one minute.
    Timer_Update->setInterval(60000);
    // The update link takes over the label and the timer: it connects the
    // timer's schedule and the link's click itself.
    Update_Link = new TUpdateLink(LL_Update, Timer_Update, this);
}

// Places the header, which never moves; every step label and step button is sized 170 by 36 or
// smaller and hidden until Apply_Layout names it.
void TFMaravelloFirmWare::Fixed_Layout()
{
    L_SW_Code->setGeometry(16, 8, 480, 36);
    L_SW_Desc->setGeometry(16, 42, 480, 16);
    L_Begin->setGeometry(16, 84, 60, 16);
    Shape2->setGeometry(80, 70, 348, 36);
    L_Name_Conf->setGeometry(87, 75, 336, 14);
    L_Name_Conf_L2->setGeometry(87, 88, 336, 14);
    Btn_Info->setGeometry(516, 8, 50, 50);
    Btn_Opz->setGeometry(574, 8, 50, 50);
    Btn_Close->setGeometry(632, 8, 50, 50);
    for (int k = 1; k <= 8; ++k) {
        L_Step[k - 1]->setGeometry(16, Step_Label_Top(k), 60, 16);
        L_Step[k - 1]->hide();
    }
    L_Brivak->move(565, 392);
    L_Brivak->hide();
    for (QToolButton *b : std::as_const(buttons_)) {
        b->resize(170, 36);
        b->hide();
    }
    L_Tools->hide();
    Shape3->hide();
    Shape1->setGeometry(10, 380, 674, 1);
}

void TFMaravelloFirmWare::Apply_Layout(const Wizard_Layout &l)
{
    // A button stays shown only when the layout names it, and it then takes the layout's position;
    // a button the layout leaves out is hidden, whatever it showed before.
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it) {
        const auto pos = l.buttons.constFind(it.key());
        if (pos == l.buttons.cend()) {
            it.value()->hide();
        } else {
            it.value()->setGeometry(pos->x(), pos->y(), 170, 36);
            it.value()->show();
        }
    }
    // With l.steps 5, L_Step_1 to L_Step_5 are shown and L_Step_6 to L_Step_8 hidden; 0 hides them
    // all.
    for (int k = 1; k <= 8; ++k)
        L_Step[k - 1]->setVisible(k <= l.steps);
    L_Brivak->setVisible(l.brivak_visible);
    // The label moves left only when it would cross the right margin: with a client 700 wide and a
    // label 120 wide the room is 572, so it stays at 565; a label 200 wide has room 492 and moves
    // to 492.
    if (l.brivak_visible) {
        // A long web address is kept inside the window.
        const int right_room = l.client.width() - 8 - L_Brivak->width();
        L_Brivak->move(qMin(l.brivak.x(), qMax(0, right_room)), l.brivak.y());
    }
    // A negative top keeps the separator where the previous layout put it.
    if (l.shape1_top >= 0)
        Shape1->setGeometry(10, l.shape1_top, 674, 1);
    L_Tools->setVisible(l.tools_row);
    Shape3->setVisible(l.tools_row);
    if (l.tools_row) {
        L_Tools->setGeometry(16, l.tools_label_top, 60, 16);
        Shape3->setGeometry(10, l.shape3_top, 674, 1);
    }
    // The window takes exactly the layout's client size, so it cannot be resized by hand.
    setFixedSize(l.client);
    // Tab goes as the window reads: the picture buttons at the top, then the
    // steps from the top down, left to right in a row; the hidden buttons
    // after them, where Tab passes them over.
    QList<QWidget *> chain{Btn_Info, Btn_Opz, Btn_Close};
    // The visible buttons in the order the layout reports them.
    for (const QString &name : Wizard_Button_Order(l))
        chain << buttons_.value(name);
    // The hidden buttons come last, so the chain covers every button and none keeps a tab position
    // from an earlier layout.
    for (QToolButton *b : std::as_const(buttons_))
        if (!l.buttons.contains(b->objectName()))
            chain << b;
    // Each pair is linked in turn, which makes the whole list one Tab sequence.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

// Only the IO-Link master editions and the IO hub lay out by the configuration's stored protocol
// and IIoT settings; for the others the current layout stays.
void TFMaravelloFirmWare::Update_Btn_QB41X()
{
    if (Device_Type != Edition::IOLink_Master && Device_Type != Edition::IOLink_Master_Private && Device_Type != Edition::IO_Hub)
        return;
    int protocol = 0, iiot = 0;
    Read_Configuration_QB41X(protocol, iiot);
    Apply_Layout(Compute_Wizard_Layout(Device_Type, protocol, iiot));
}

// The scope operator calls the global Set_Files; without it the member would call itself.
void TFMaravelloFirmWare::Set_Files()
{
    ::Set_Files();
}

// With no configuration open, both lines show fixed texts; otherwise the first line shows a
// caption and the second shows Project_Name.
void TFMaravelloFirmWare::Show_Configuration_Labels()
{
    if (Project_Path.isEmpty()) {
        L_Name_Conf->setText(LT(9));
        L_Name_Conf_L2->setText(LT(10));
    } else {
        L_Name_Conf->setText(LT(11));
        L_Name_Conf_L2->setText(Project_Name);
    }
}

void TFMaravelloFirmWare::Set_Lang()
{
    L_Begin->setText(LT(0));
    for (int k = 1; k <= 8; ++k)
        L_Step[k - 1]->setText(LT(k));
    Btn_Info->setToolTip(LT(12));
    Btn_Opz->setToolTip(LT(13));
    Btn_Close->setToolTip(LT(14));
    // A negative text id leaves that caption or tooltip as it is.
    const auto set = [this](const char *name, int caption, int hint) {
        QToolButton *b = buttons_.value(QLatin1String(name));
        if (caption >= 0)
            b->setText(LT(caption));
        if (hint >= 0)
            b->setToolTip(LT(hint));
    };
    set("Btn_New", 15, 22);
    set("Btn_Open", 16, 23);
    set("Btn_CreateBin", 17, 26);
    set("Btn_Prm_Gen", 20, 24);
    set("Btn_IOLink_Set_Access", 21, 25);
    set("Btn_Modbus_Set_Access", 27, 28);
    set("Btn_BACnet_SetAccess", 29, 30);
    set("Btn_BACnet_EDE_File", 31, 32);
    // Receive and send hints come in pairs: J1939 takes 37 and 38, NMEA2000 takes 39 and 40, and
    // every other edition takes 35 and 36.
    const int can_hint = Device_Type == Edition::J1939 ? 37 : Device_Type == Edition::NMEA2000 ? 39 : 35;
    set("Btn_CAN_Rec_Frame", 33, can_hint);
    set("Btn_CAN_Send_Frame", 34, can_hint + 1);
    set("Btn_SDO_Server_CANopen", 41, 42);
    set("Btn_SDO_Client_CANopen", 43, 44);
    set("Btn_PDO_CANopen", 45, 46);
    set("Btn_CANopen_EDS", 47, 48);
    set("Btn_SNMP_Trap", 49, 50);
    set("Btn_SNMP_MIB", 51, 52);
    set("Btn_MQTT_Set_Topic", 53, 54);
    set("Btn_NMEA0183_Access", 55, 56);
    set("Btn_EtherCAT_Set_Access", 57, 58);
    set("Btn_EtherCAT_ESI_File", 59, 60);
    set("Btn_EtherCAT_Set_Group", 61, 62);
    set("Btn_BACnet_BDT_Access", 63, 64);
    set("Btn_OPC_UA_Server_Access", 65, 66);
    set("Btn_OPC_UA_Client_Access", 67, 68);
    // Comes last so that the configuration lines are also in the new language.
    Show_Configuration_Labels();
}

void TFMaravelloFirmWare::Change_Language()
{
    Set_Lang();
    // Forms not yet created are null and are passed over by the loop below.
    TBaseForm *const forms[] = {
        FNew_Project, FOpenConf, FSoftOptions, FBoot, FParGen, FIO_Link_Set_Access,
        FIOLink_IODD_Catalog, FSetAccess, FProfinetFileName, FModbus_TCP_Master_Set_Access,
        FBACnet_Eng_Unit, FBACnetSlaveSetAccess, FBACnet_BDT, FReceiveCAN, FTransmitCAN,
        FSet_PDO_Access, FSet_SDO_Client_Access, FSet_SDO_Server_Access, FReceiveJ1939,
        FTransmitJ1939, FReceiveNMEA, FTransmitNMEA, FSNMP_Trap_Access, FMQTT_Set_Topic,
        FTopicTemplate, FNMEA_0183_Set_Access, FNMEA_0183_Set_Access2, FEtherCATSlave,
        FEtherCATSlave_Group, FOPC_UA_Server_Access, FOPC_UA_Client_Access, FOPC_UA_Add_Server,
        FOPC_UA_Scan_Server};
    for (TBaseForm *f : forms)
        if (f)
            f->Set_Lang();
}

void TFMaravelloFirmWare::Timer_UpdateTimer()
{
    if (Update_Link)
        Update_Link->Timer_UpdateTimer();
}

// The window closes even when saving fails; the failure is only reported.
void TFMaravelloFirmWare::closeEvent(QCloseEvent *event)
{
    Save_Settings();
    QWidget::closeEvent(event);
}

// The error is shown once for a run of failures; the next success clears settings_failure_shown_,
// so a later failure is shown again.
bool TFMaravelloFirmWare::Save_Settings()
{
    QString why;
    if (Save_Setting(&why)) {
        settings_failure_shown_ = false;
        return true;
    }
    if (!settings_failure_shown_) {
        settings_failure_shown_ = true;
        QString text = LT(71) + QStringLiteral("\n") + QDir::toNativeSeparators(Settings_File());
        if (!why.isEmpty())
            text += QStringLiteral("\n\n") + why;
        Show_Error_Text(text);
    }
    return false;
}

bool TFMaravelloFirmWare::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on L_Brivak is consumed; all other events pass on.
    if (watched == L_Brivak && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        L_BrivakClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFMaravelloFirmWare::L_BrivakClick()
{
    // An empty or invalid product URL opens nothing.
    const QUrl url = Product_Page_Url();
    if (url.isValid() && !url.isEmpty())
        Open_Url(url);
}

void TFMaravelloFirmWare::Btn_Click()
{
    // The clicked button's object name is the only key Dispatch gets, so renaming a button changes
    // what it does.
    if (QObject *s = sender())
        Dispatch(s->objectName());
}

void TFMaravelloFirmWare::Dispatch(const QString &name)
{
    using A = Wizard_Action;
    // A form that is null counts as rejected, so the follow-up steps that need acceptance are
    // skipped.
    const auto show = [](QDialog *form) {
        return form ? form->exec() : int(QDialog::Rejected);
    };
    const Wizard_Action action = Wizard_Action_Of(Device_Type, name);
    // This check comes before the writers, so no description file can be asked for while no
    // configuration is open.
    if (Needs_Configuration(action) && Project_Path.isEmpty()) {
        Show_Error(18);
        return;
    }
    // A writer, when one exists, serves the action and ends here; the file cases in the switch are
    // reached only when there is none.
    if (const TDescription_File_Writer *writer = Description_Writer(action)) {
        Description_File(*writer);
        return;
    }
    switch (action) {
    case A::None: break;
    case A::New_Configuration: Create_New_Project(); break;
    case A::Open_Configuration: Open_Project(); break;
    case A::Close_Program: close(); break;
    case A::About: show(FAbout); break;
    case A::Options:
        // The new options are saved, and the update timer is scheduled again from them.
        if (show(FSoftOptions) == QDialog::Accepted) {
            Save_Settings();
            Set_Update_Timer();
        }
        break;
    case A::Parameters:
        // An accepted parameter dialog makes the buttons follow the configuration's protocol
        // settings read anew.
        if (show(FParGen) == QDialog::Accepted)
            Update_Btn_QB41X();
        break;
    case A::IOLink_Channels: show(FIO_Link_Set_Access); break;
    case A::Modbus_RTU_Master: show(FSetAccess); break;
    case A::Modbus_TCP_Master: show(FModbus_TCP_Master_Set_Access); break;
    case A::BACnet_Objects: show(FBACnetSlaveSetAccess); break;
    case A::BACnet_BDT: show(FBACnet_BDT); break;
    case A::CAN_Receive: show(FReceiveCAN); break;
    case A::CAN_Transmit: show(FTransmitCAN); break;
    case A::J1939_Receive: show(FReceiveJ1939); break;
    case A::J1939_Transmit: show(FTransmitJ1939); break;
    case A::NMEA2000_Receive: show(FReceiveNMEA); break;
    case A::NMEA2000_Transmit: show(FTransmitNMEA); break;
    case A::CANopen_PDO: show(FSet_PDO_Access); break;
    case A::CANopen_SDO_Client: show(FSet_SDO_Client_Access); break;
    case A::CANopen_SDO_Server: show(FSet_SDO_Server_Access); break;
    case A::SNMP_Tables: show(FSNMP_Trap_Access); break;
    case A::MQTT_Topics: show(FMQTT_Set_Topic); break;
    case A::NMEA0183_Listener: show(FNMEA_0183_Set_Access2); break;
    case A::EtherCAT_Variables: show(FEtherCATSlave); break;
    case A::EtherCAT_Groups: show(FEtherCATSlave_Group); break;
    case A::OPC_UA_Server: show(FOPC_UA_Server_Access); break;
    case A::OPC_UA_Client: show(FOPC_UA_Client_Access); break;
    case A::Live_Data: ConnectAndShowDLV(); break;
    case A::Update_Device: Update_Device(); break;
    case A::GSDML_File:
    case A::EDE_File:
    case A::EDS_File:
    case A::MIB_File:
    case A::ESI_File: break; // served by their writers above
    }
}

void TFMaravelloFirmWare::Create_New_Project()
{
    if (!FNew_Project || FNew_Project->exec() != QDialog::Accepted)
        return;
    // On acceptance, Project_Name is shown as the open configuration and the buttons follow its
    // settings.
    L_Name_Conf->setText(LT(11));
    L_Name_Conf_L2->setText(Project_Name);
    Update_Btn_QB41X();
}

void TFMaravelloFirmWare::Open_Project()
{
    if (!FOpenConf || FOpenConf->exec() != QDialog::Accepted)
        return;
    // An empty or malformed name leaves no configuration open, and the labels below then show the
    // no-configuration texts.
    Open_Configuration(FOpenConf->Name_Conf);
    Show_Configuration_Labels();
    Update_Btn_QB41X();
}

void TFMaravelloFirmWare::Update_Device()
{
    // A build or bank file that fails stops the update here: the update
    // dialog must never send files of an earlier build.
    QString detail;
    // 0 means every file was built and saved; any other value is the text id of the failure.
    const int failure = Build_And_Save_Banks(&detail);
    if (failure != 0) {
        QString text = LT(failure);
        if (!detail.isEmpty())
            text += QStringLiteral("\n\n") + detail;
        Show_Error_Text(text);
        return;
    }
    if (!FBoot)
        return;
    if (Device_Type == Edition::BACnet_Master || Device_Type == Edition::BACnet_Slave)
        FBoot->BACnetType = Get_Type_BACnet();
    FBoot->Form_Type = 1;
    FBoot->exec();
}

// Opens in the configuration folder with `name` proposed; an empty result means the dialog was
// cancelled.
QString TFMaravelloFirmWare::Ask_Save_File(const QString &filter, const QString &suffix,
                                           const QString &name)
{
    FileDialogRequest r;
    r.mode = FileDialogRequest::Save;
    r.start_dir = Project_Path;
    r.file_name = name;
    r.filter = filter;
    r.default_suffix = suffix;
    return File_Dialog(r);
}

// Returns true only when the file was written. A cancel at any step, a refused composed name or a
// declined overwrite returns false, and so does a failed write.
bool TFMaravelloFirmWare::Description_File(const TDescription_File_Writer &writer)
{
    const TDescription_File_Spec spec = writer.Spec();
    QString name;
    if (spec.composed_name) {
        // The PROFINET file-name dialog composes the name; the save dialog
        // only picks the folder.
        if (!FProfinetFileName || FProfinetFileName->exec() != QDialog::Accepted)
            return false;
        name = FProfinetFileName->Name_File_XML;
        // A composed name that is not a bare file name ends the whole action without a message.
        if (!Is_Bare_Name(name))
            return false;
    }
    // A composed name keeps only the folder of the chosen path. Otherwise a missing forced suffix
    // is added: with suffix ".x", "out" becomes "out.x", while "OUT.X" is kept as it is.
    const auto ask = [&]() -> QString {
        const QString chosen = Ask_Save_File(spec.filter, spec.default_suffix, name);
        if (chosen.isEmpty())
            return QString();
        if (spec.composed_name)
            return Path_Join(QFileInfo(chosen).absolutePath(), name);
        if (!spec.forced_suffix.isEmpty() && !chosen.endsWith(spec.forced_suffix, Qt::CaseInsensitive))
            return chosen + spec.forced_suffix;
        return chosen;
    };
    // A file or folder of the configuration is refused before anything is
    // asked about it, and the save dialog asks for another name; the writer
    // refuses it again on its own.
    QString file;
    // The loop asks until a target is allowed or the dialog is cancelled; each refusal is shown
    // before asking again.
    for (;;) {
        file = ask();
        if (file.isEmpty())
            return false;
        QString refusal;
        if (Description_Target_Allowed(file, &refusal))
            break;
        Show_Error_Text(refusal);
    }
    // A question id of 0 means an existing file is overwritten without asking; in the three-button
    // form only Yes goes on.
    if (spec.overwrite_question != 0 && QFileInfo::exists(file)) {
        const bool yes = spec.question_has_cancel
                             ? Message_Id(spec.overwrite_question, MsgKind::Confirmation,
                                          Msg_Yes | Msg_No | Msg_Cancel) == Msg_Yes
                             : Ask_Yes_No(spec.overwrite_question);
        if (!yes)
            return false;
    }
    QString why;
    // On failure the message carries the path in native separators and, when there is one, the
    // writer's reason.
    if (!writer.Write(file, &why)) {
        QString text = LT(111) + QStringLiteral("\n") + QDir::toNativeSeparators(file);
        if (!why.isEmpty())
            text += QStringLiteral("\n\n") + why;
        Show_Error_Text(text);
        return false;
    }
    return true;
}

void TFMaravelloFirmWare::ConnectAndShowDLV()
{
    if (!FLiveViewConnectionOptions || !FDataLiveView)
        return;
    // A cancelled options dialog clears the live view's device address and does not open the view.
    if (FLiveViewConnectionOptions->exec() == QDialog::Accepted) {
        // The address the dialog checked, rebuilt from its octet numbers.
        FDataLiveView->IP_Address_Device = FLiveViewConnectionOptions->Device_Address();
        FDataLiveView->exec();
    } else {
        FDataLiveView->IP_Address_Device.clear();
    }
}
