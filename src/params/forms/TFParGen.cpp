/*
 * Edits a device's parameter file in a fixed-width dialog that has a title, a scroll area of
 * category panels, and OK and Cancel buttons. The widgets are built once, on first use, and every
 * accessor builds them first. Each showing loads the panels from ParGen_File, or gives them
 * defaults when there is none. Order_TAB_Panels then picks and numbers the shown panels,
 * Move_GroupBoxs repositions rows inside them, Restack stacks them and Order_Focus_Chain sets the
 * Tab order. Control changes reach On_Change and On_Click, which redo the layout unless loading_
 * is set; OK checks the values and writes them back.
 */
#include "params/forms/TFParGen.h"
#include "common/product_tables.h"
#include "common/forms/TFDownloadProgress.h"
#include "common/forms/dialog_button.h"
#include "common/forms/key_focus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>

#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "params/forms/pargen_panel.h"
#include "params/pargen_editions.h"

TFParGen *FParGen = nullptr;
// The handler can be replaced; the download click calls it only when it holds a function.
std::function<void()> TFParGen::Download_PLC_Setup_Handler = Download_PLC_Setup;

namespace {

// resizeEvent holds the form to this width, and Restack derives the panel width from it.
constexpr int Form_Width = 460;

} // namespace

TFParGen::TFParGen(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FParGen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    FormCreate();
}

void TFParGen::FormCreate()
{
    resize(Form_Width, 700);
    Set_Lang(); // the title; the widgets wait for the first showing
}

// The frame and its panels hold some hundred controls; they are made when the
// form is first shown or used, so the form costs little at start.
void TFParGen::Ensure_Built()
{
    // built_ is set before anything is made because Create_Panels reaches Build_Panels again,
    // through Panel, Create_Set_Prot_Lists and the others; those calls must return here instead of
    // recursing.
    if (built_)
        return;
    built_ = true;

    P_Title = new QWidget(this);
    P_Title->setObjectName(QStringLiteral("P_Title"));
    L_SW_Code = new QLabel(P_Title);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    L_SW_Code->setGeometry(16, 8, 420, 36);
    {
        QFont f = font();
        f.setPixelSize(32);
        L_SW_Code->setFont(f);
        L_SW_Code->setStyleSheet(QStringLiteral("color: grey;"));
    }
    L_SW_Desc = new QLabel(P_Title);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setGeometry(16, 42, 420, 18);
    {
        QFont f = font();
        f.setBold(true);
        L_SW_Desc->setFont(f);
        L_SW_Desc->setStyleSheet(QStringLiteral("color: grey;"));
    }

    // The two 110-pixel buttons end at x 445, leaving a 15-pixel margin in the 460-pixel form.
    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    Btn_OK = Make_Dialog_Button(P_Button, "Btn_OK", QRect(219, 6, 110, 28));
    Btn_Cancel = Make_Dialog_Button(P_Button, "Btn_Cancel", QRect(335, 6, 110, 28));
    connect(Btn_OK, &QToolButton::clicked, this, &TFParGen::Btn_OKClick);
    connect(Btn_Cancel, &QToolButton::clicked, this, &QDialog::reject);

    CPG = new QScrollArea(this);
    CPG->setObjectName(QStringLiteral("CPG"));
    CPG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CPG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CPG->setFrameShape(QFrame::NoFrame);
    // Tab goes through the panels' controls, not the group: it scrolls to
    // the control that takes the focus.
    CPG->setFocusPolicy(Qt::NoFocus);
    CPG_Body = new QWidget;
    CPG_Body->setObjectName(QStringLiteral("CPG_Body"));
    CPG->setWidget(CPG_Body);
    // Not resizable: Restack sets the body's size from the panels' heights.
    CPG->setWidgetResizable(false);
    L_SW_Code->setText(SW_Code_Caption);
    // Earlier resize events skipped the layout because P_Title did not exist yet.
    Lay_Out_Frame();

    Create_Panels();
}

void TFParGen::Build_Panels() const
{
    // Lets const accessors trigger the one-time build.
    const_cast<TFParGen *>(this)->Ensure_Built();
}

void TFParGen::Create_Panels()
{
    // Every panel starts hidden in the scroll body, and only Order_TAB_Panels shows the chosen
    // ones. A panel that changes height makes the stack reflow.
    panels_ = Create_ParGen_Panels(this);
    for (TParPanel *p : panels_) {
        p->CP()->setParent(CPG_Body);
        p->CP()->hide();
        connect(p->CP(), &TCategoryPanel::heightChanged, this, &TFParGen::Restack);
    }
    // The combo boxes are filled before the panels are picked, because layout_state reads them.
    // Set_Lang comes last, when built_ is set, so the panels take their texts.
    if (ParGen_Is_Hub(Device_Type))
        Create_Set_Prot_Lists();
    IOLink_Set_Device_List();
    Order_TAB_Panels();
    Move_GroupBoxs();
    Set_Lang();
}

void TFParGen::Create_Set_Prot_Lists()
{
    Build_Panels();
    SetProt1 = ParGen_Protocols_M();
    SetProt2 = ParGen_Protocols_E();
    if (auto *c = findChild<QComboBox *>(QStringLiteral("CB_Select_Protocol"))) {
        // loading_ is saved and restored around the refill. On_Change then ignores the signals
        // that clear and addItems raise, and a caller that had already set loading_ keeps it set.
        const bool was = loading_;
        loading_ = true;
        c->clear();
        c->addItems(SetProt1);
        c->setCurrentIndex(0);
        loading_ = was;
    }
}

void TFParGen::Set_Lang()
{
    setWindowTitle(LT(400));
    // FormCreate calls this before the build, so only the title can be set then.
    if (!built_)
        return; // the rest when the widgets are built
    L_SW_Desc->setText(LT(401));
    Btn_OK->setText(LT(402));
    Btn_Cancel->setText(LT(403));
    Btn_OK->setToolTip(LT(404));
    Btn_Cancel->setToolTip(LT(405));
    for (TParPanel *p : panels_)
        p->Set_Lang();
}

TParPanel *TFParGen::Panel(const QString &name) const
{
    Build_Panels();
    for (TParPanel *p : panels_)
        if (p->Name() == name)
            return p;
    return nullptr;
}

bool TFParGen::Panel_Shown(const QString &name) const
{
    // This does not build the widgets; before the build shown_ is empty and every name gives
    // false.
    for (TParPanel *p : shown_)
        if (p->Name() == name)
            return true;
    return false;
}

bool TFParGen::DHCP_Cable() const
{
    Build_Panels();
    auto *c = findChild<QCheckBox *>(QStringLiteral("CB_EthConn_En_DHCP_Cable"));
    return c && c->isChecked();
}

namespace {

// Each combo box that is not found keeps the state's default. An empty selection gives code 0.
ParGen_Layout_State layout_state(const TFParGen *f)
{
    ParGen_Layout_State s;
    if (auto *c = f->findChild<QComboBox *>(QStringLiteral("CB_BACnet_Slave_Type")))
        s.bacnet_slave_type = c->currentIndex();
    if (auto *c = f->findChild<QComboBox *>(QStringLiteral("CB_Select_Protocol")))
        s.fieldbus_code = c->currentIndex() < 0 ? 0 : ParGen_Fieldbus_Code(c->currentText());
    if (auto *c = f->findChild<QComboBox *>(QStringLiteral("CB_Select_IIoT_Protocol")))
        s.iiot_code = c->currentIndex() < 0 ? 0 : ParGen_IIoT_Code(c->currentText());
    return s;
}

} // namespace

void TFParGen::Order_TAB_Panels()
{
    Build_Panels();
    const QList<TParPanel *> before = shown_;
    shown_.clear();
    const QStringList names = ParGen_Shown_Panels(Device_Type, layout_state(this));
    // Captions follow the shown position: the third panel shown reads "3. " followed by its
    // caption.
    for (const QString &name : names) {
        TParPanel *p = Panel(name);
        if (!p)
            continue; // a panel this build does not have yet
        shown_ << p;
        const int n = shown_.size();
        p->CP()->setCaption(QString::number(n) + QStringLiteral(". ") + LT(ParGen_Panel_Caption_Id(name)));
    }
    // Only the panels that leave are hidden: a panel that stays keeps the
    // focus of its control (the list just chosen from the keyboard).
    for (TParPanel *p : before)
        if (!shown_.contains(p))
            p->CP()->hide();
    // Shown panels are made visible and then placed in list order by Restack.
    for (TParPanel *p : shown_)
        p->CP()->show();
    Restack();
    Order_Focus_Chain();
}

void TFParGen::Move_GroupBoxs()
{
    Build_Panels();
    const QStringList names = ParGen_Layout_Panels(Device_Type, layout_state(this));
    for (const QString &name : names)
        if (TParPanel *p = Panel(name))
            p->RePosition(Device_Type);
    Restack();
    Order_Focus_Chain(); // rows moved, shown or hidden
}

// The panels themselves take no focus; their controls are chained in the
// panels' order (each as it reads), the buttons last. Controls hidden,
// disabled or in a closed panel are passed over by Tab.
void TFParGen::Order_Focus_Chain()
{
    QList<QWidget *> chain;
    for (TParPanel *p : shown_)
        chain << p->Focus_Order();
    chain << Btn_OK << Btn_Cancel;
    // Links each control to the next: for A, B, OK, Cancel, Tab goes A to B to OK to Cancel.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void TFParGen::Focus_First_Control()
{
    for (TParPanel *p : shown_)
        for (QWidget *w : p->Focus_Order())
            if (Give_Tab_Focus(w)) {
                Show_Focus_Widget();
                return;
            }
    Give_Tab_Focus(Btn_OK); // no panel to type into
}

bool TFParGen::focusNextPrevChild(bool next)
{
    // After Tab moves the focus, the scroll area follows it.
    const bool moved = TBaseForm::focusNextPrevChild(next);
    if (moved)
        Show_Focus_Widget();
    return moved;
}

void TFParGen::Show_Focus_Widget()
{
    QWidget *w = focusWidget();
    if (CPG && w && CPG_Body->isAncestorOf(w))
        CPG->ensureWidgetVisible(w);
}

void TFParGen::Restack()
{
    if (!CPG)
        return;
    // The vertical scroll bar is always on, so its width is taken from the form's: a 17-pixel bar
    // leaves 443 pixels for the panels.
    const int width = Form_Width - CPG->verticalScrollBar()->sizeHint().width();
    int top = 0;
    for (TParPanel *p : shown_) {
        p->CP()->setGeometry(0, top, width, p->CP()->currentHeight());
        top += p->CP()->currentHeight();
    }
    // The body is the panels' summed height, and at least 1.
    CPG_Body->resize(width, qMax(top, 1));
}

void TFParGen::IOLink_Set_Device_List()
{
    Build_Panels();
    const bool was = loading_;
    loading_ = true;
    // Group 41X editions fill the device list, which is left as it was when there are no models.
    // Other editions pass the BACnet type index, or -1 for any edition that is not BACnet.
    if (Is_41X_Group(Device_Type)) {
        if (auto *c = findChild<QComboBox *>(QStringLiteral("CB_Select_Device"))) {
            const QStringList models = ParGen_Hub_Devices(Device_Type);
            if (!models.isEmpty()) {
                c->clear();
                c->addItems(models);
                c->setCurrentIndex(0);
            }
        }
    } else if (auto *c = findChild<QComboBox *>(QStringLiteral("CB_IOLink_SelectDevice"))) {
        int bacnet = -1;
        const char *type = Device_Type == Edition::BACnet_Master ? "CB_BACnet_Master_Type" : Device_Type == Edition::BACnet_Slave ? "CB_BACnet_Slave_Type" : nullptr;
        if (type)
            if (auto *t = findChild<QComboBox *>(QLatin1String(type)))
                bacnet = t->currentIndex();
        c->clear();
        c->addItems(ParGen_IOLink_Devices(Device_Type, bacnet));
        c->setCurrentIndex(0);
    }
    loading_ = was;
}

void TFParGen::Update_Protocol_Ciabatta()
{
    Build_Panels();
    auto *dev = findChild<QComboBox *>(QStringLiteral("CB_Select_Device"));
    auto *prot = findChild<QComboBox *>(QStringLiteral("CB_Select_Protocol"));
    if (!dev || !prot)
        return;
    // With no selection the model is empty, and the protocol list is then left as it is.
    const QString model = dev->currentIndex() < 0 ? QString() : dev->currentText();
    QStringList items;
    for (int i = 0; i < prot->count(); ++i)
        items << prot->itemText(i);
    const bool was = loading_;
    loading_ = true;
    if (ParGen_Is_M_Model(model)) {
        // The list is replaced only when it differs, so the chosen protocol survives a change
        // between models of the same family. E models lock the protocol choice.
        if (items != SetProt1) {
            prot->clear();
            prot->addItems(SetProt1);
            prot->setCurrentIndex(0);
        }
        prot->setEnabled(true);
    } else if (ParGen_Is_E_Model(model)) {
        if (items != SetProt2) {
            prot->clear();
            prot->addItems(SetProt2);
            prot->setCurrentIndex(0);
        }
        prot->setEnabled(false);
    }
    loading_ = was;
}

void TFParGen::Update_CategoryPanel_Ciabatta()
{
    Order_TAB_Panels();
    Move_GroupBoxs();
}

void TFParGen::On_Change(QObject *sender)
{
    // Is_Change is set even while loading; FormShow clears it once the load is done.
    Is_Change = true;
    if (loading_ || !sender)
        return;
    const QString n = sender->objectName();
    if (n == QLatin1String("CB_BACnet_Slave_Type") || n == QLatin1String("CB_BACnet_Master_Type")) {
        IOLink_Set_Device_List();
        Order_TAB_Panels();
        Move_GroupBoxs();
    } else if (n == QLatin1String("CB_SNMP_Agent_SecurityLevel") || n == QLatin1String("CB_WiFi_Type") ||
               n == QLatin1String("CB_WiFi_Secure_Type")) {
        Move_GroupBoxs();
    } else if (n == QLatin1String("CB_Select_Device") || n == QLatin1String("CB_Select_Protocol") ||
               n == QLatin1String("CB_Select_IIoT_Protocol")) {
        // The protocol list is refreshed before the panels, because the shown panels depend on the
        // chosen protocol.
        if (n == QLatin1String("CB_Select_Device"))
            Update_Protocol_Ciabatta();
        Update_CategoryPanel_Ciabatta();
    }
}

void TFParGen::On_Click(QObject *sender)
{
    Is_Change = true;
    if (loading_ || !sender)
        return;
    // The check boxes whose click shows or hides rows; clicks on any other control only mark a
    // change.
    static const QStringList relayout = {
        "CB_MQTT_WillFlag", "CB_TLS_Enable", "CB_TLS_En_Server_Auth", "CB_TLS_En_Client_Auth",
        "CB_WiFi_IP_Auto", "CB_WiFi_En_DHCP", "CB_SNMP_Agent_Version3", "CB_MQTT_PublishTopicConnection",
        "CB_EthConn_En_DHCP_Cable", "CB_EthConn_En_DHCP_WiFi"};
    if (relayout.contains(sender->objectName()))
        Move_GroupBoxs();
}

void TFParGen::L_PLC_DiownloadClick()
{
    if (Download_PLC_Setup_Handler)
        Download_PLC_Setup_Handler();
}

// The "." never enters an octet edit; it moves to the next octet of the chain.
void TFParGen::Register_Octet_Edit(QLineEdit *edit)
{
    Install_Octet_Dot_Key(edit, [this, edit] { return Next_Octet(edit); });
}

QWidget *TFParGen::Next_Octet(const QWidget *edit) const
{
    const QString name = edit->objectName();
    // In a chain a, b, c, d the dot moves b to c, and d gives nullptr.
    for (const QStringList &chain : ParGen_Octet_Chains(Device_Type)) {
        const qsizetype i = chain.indexOf(name);
        if (i >= 0 && i + 1 < chain.size())
            return findChild<QLineEdit *>(chain.at(i + 1));
    }
    return nullptr;
}

void TFParGen::FormShow()
{
    Build_Panels();
    L_SW_Code->setText(SW_Code_Caption);
    // loading_ keeps On_Change and On_Click from relaying out once for each value set.
    loading_ = true;
    ParGen_Reader reader;
    const bool have_file = !ParGen_File.isEmpty() && QFile::exists(ParGen_File);
    bool loaded = false;
    if (have_file) {
        QString error;
        loaded = reader.Load(ParGen_File, &error);
        if (!loaded)
            Show_Error_Text(ParGen_File + QStringLiteral(": ") + error);
    }
    // The WiFi DHCP box starts cleared, before any panel loads its values.
    if (auto *wifi = findChild<QCheckBox *>(QStringLiteral("CB_EthConn_En_DHCP_WiFi")))
        wifi->setChecked(false);
    for (const QString &name : ParGen_Written_Panels(Device_Type)) {
        TParPanel *p = Panel(name);
        if (!p)
            continue;
        if (have_file)
            p->Load(reader, Device_Type); // an unreadable file gives every element's default
        else
            p->Load_New(Device_Type);
    }
    loading_ = false;
    Is_Change = false;
    // Only the BACnet slave and hub editions pick their panels from loaded combo values, so only
    // they need the panels picked again.
    if (Device_Type == Edition::BACnet_Slave || ParGen_Is_Hub(Device_Type))
        Order_TAB_Panels();
    Move_GroupBoxs();
    Focus_First_Control();
}

void TFParGen::showEvent(QShowEvent *e)
{
    // Only shows requested by the program reload the file; a spontaneous show from the window
    // system keeps the user's edits.
    if (!e->spontaneous())
        FormShow();
    TBaseForm::showEvent(e);
}

void TFParGen::resizeEvent(QResizeEvent *e)
{
    TBaseForm::resizeEvent(e);
    // A resize to another width is undone, and the resize event that follows does the layout.
    if (width() != Form_Width) {
        resize(Form_Width, height());
        return;
    }
    Lay_Out_Frame();
}

void TFParGen::Lay_Out_Frame()
{
    if (!P_Title)
        return; // placed when built
    // The title takes 69 pixels and the buttons the bottom 40. With a height of 700 the scroll
    // area is 591 pixels high, and it is never negative.
    P_Title->setGeometry(0, 0, width(), 69);
    P_Button->setGeometry(0, height() - 40, width(), 40);
    CPG->setGeometry(0, 69, width(), qMax(0, height() - 69 - 40));
    Restack();
}

bool TFParGen::Controllo_Dati()
{
    Build_Panels();
    // A character pasted into an edit that the file cannot hold (a control
    // character, half of a surrogate pair) is refused before anything else.
    for (const ParGen_Element &e : Elements()) {
        if (!Is_Xml_Text(e.value)) {
            Show_Error_Text(LT(5481).arg(e.name));
            return false;
        }
    }
    // The first failing panel stops the check, with its message either by id or by id text plus
    // suffix.
    for (const QString &name : ParGen_Written_Panels(Device_Type)) {
        if (!Panel_Shown(name))
            continue; // a hidden panel is never checked
        const ParGen_Failure f = Panel(name)->Check(Device_Type);
        if (f.failed()) {
            if (f.suffix.isEmpty())
                Show_Error(f.id);
            else
                Show_Error_Text(LT(f.id) + f.suffix);
            return false;
        }
    }
    return true;
}

ParGen_Elements TFParGen::Elements() const
{
    Build_Panels();
    // Every written panel saves, whether shown or not.
    ParGen_Elements out;
    for (const QString &name : ParGen_Written_Panels(Device_Type))
        if (TParPanel *p = Panel(name))
            p->Save(out, Device_Type);
    return out;
}

void TFParGen::Btn_OKClick()
{
    if (!Controllo_Dati())
        return;
    QString error;
    // The dialog closes only after a successful write; on failure it stays open with the error
    // shown.
    if (!ParGen_Save(ParGen_File, Elements(), Device_Type, &error)) {
        Show_Error_Text(ParGen_File + QStringLiteral(": ") + error);
        return;
    }
    accept();
}
