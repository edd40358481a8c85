/*
 * Options dialog for the language, the internet and update-check settings, and two table settings.
 * Ensure_Built creates the widgets once, and every entry point calls it first. Each showing copies
 * the program's settings into the check boxes, lists the language files and shows page 1 of the
 * flag-and-name slots. A click on a slot, caught in eventFilter, loads that language at once after
 * a confirmation, while Language_Name itself is written only by Btn_OKClick. That routine also
 * stores the check boxes and calls Set_Update_Timer; Cancel only rejects.
 */
#include "app/forms/TFSoftOptions.h"
#include "common/product_tables.h"
#include "app/forms/TFMaravelloFirmWare.h"
#include "app/forms/update_link.h"
#include "app/soft_options.h"
#include "app/update_check.h"
#include "common/maker_server.h"
#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/platform.h"
#include "common/ucomon.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>

TFSoftOptions *FSoftOptions = nullptr;

namespace {

// Creates a named tool button at a fixed geometry inside parent.
QToolButton *make_button(QWidget *parent, const char *name, const QRect &r)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    return b;
}

// Creates a named check box at a fixed geometry inside parent.
QCheckBox *make_check(QWidget *parent, const char *name, const QRect &r)
{
    auto *c = new QCheckBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(r);
    return c;
}

// The connection options are hidden for edition codes between the
// converters and the IO-Link master family and from the private label on.
bool connection_page_shown(int d)
{
    // Example: 1000 gives true unless it is at or above Edition::IOLink_Master_Private, 1500 gives
    // false, and any code from Edition::IOLink_Master_Private upward gives false.
    return !((d >= 1001 && d <= 9999) || d >= Edition::IOLink_Master_Private);
}

} // namespace

TFSoftOptions::TFSoftOptions(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FSoftOptions"));
    // A fixed-size dialog with a title bar, system menu and close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(509, 373);
    Set_Lang(); // the title; the widgets wait for the first showing
}

void TFSoftOptions::Ensure_Built()
{
    if (P_Title)
        return;

    // Title panel.
    P_Title = new QWidget(this);
    P_Title->setObjectName(QStringLiteral("P_Title"));
    P_Title->setGeometry(0, 0, 509, 69);
    L_SW_Code = new QLabel(P_Title);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    L_SW_Code->setGeometry(16, 4, 400, 38);
    // The code label uses a 32-pixel grey font and the description label a bold grey font; both
    // share the same grey palette.
    QFont big = L_SW_Code->font();
    big.setPixelSize(32);
    L_SW_Code->setFont(big);
    QPalette grey = L_SW_Code->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    L_SW_Code->setPalette(grey);
    L_SW_Desc = new QLabel(P_Title);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setGeometry(16, 44, 400, 18);
    QFont bold = L_SW_Desc->font();
    bold.setBold(true);
    L_SW_Desc->setFont(bold);
    L_SW_Desc->setPalette(grey);

    // Pages.
    PC_Options = new QTabWidget(this);
    PC_Options->setObjectName(QStringLiteral("PC_Options"));
    PC_Options->setGeometry(0, 69, 509, 264);

    // The page widgets get no parent here; addTab below reparents them into the tab widget.
    TS_Language = new QWidget;
    TS_Language->setObjectName(QStringLiteral("TS_Language"));
    L_Sel_Lang = new QLabel(TS_Language);
    L_Sel_Lang->setObjectName(QStringLiteral("L_Sel_Lang"));
    L_Sel_Lang->setGeometry(16, 8, 470, 18);
    // Six slots in two columns of three: k 0 to 2 sit at left 24 and k 3 to 5 at left 260, each
    // row 56 pixels lower. For example, slot 4 is at left 260, top 32+1*56 = 88. Update_Lang_Page
    // and LangClick index these arrays up to Lang_Slots_Per_Page, so that constant must not exceed
    // 6.
    for (int k = 0; k < 6; ++k) {
        const int left = k < 3 ? 24 : 260;
        const int top = 32 + (k % 3) * 56;
        I_L[k] = new QLabel(TS_Language);
        I_L[k]->setObjectName(QStringLiteral("I_L%1").arg(k + 1));
        I_L[k]->setGeometry(left, top, 48, 48);
        I_L[k]->setScaledContents(true);
        I_L[k]->setCursor(Qt::PointingHandCursor);
        // Labels have no click signal, so the form filters their events; eventFilter turns a
        // left-button release on either label of a slot into LangClick.
        I_L[k]->installEventFilter(this);
        L_L[k] = new QLabel(TS_Language);
        L_L[k]->setObjectName(QStringLiteral("L_L%1").arg(k + 1));
        L_L[k]->setGeometry(left + 56, top + 16, 160, 18);
        L_L[k]->setCursor(Qt::PointingHandCursor);
        L_L[k]->installEventFilter(this);
    }
    L_Page_Lang = new QLabel(TS_Language);
    L_Page_Lang->setObjectName(QStringLiteral("L_Page_Lang"));
    L_Page_Lang->setGeometry(16, 208, 200, 18);
    Btn_Prev = make_button(TS_Language, "Btn_Prev", QRect(300, 204, 90, 24));
    Btn_Next = make_button(TS_Language, "Btn_Next", QRect(398, 204, 90, 24));
    // Both page buttons share one handler, which tells them apart by the sender passed here.
    connect(Btn_Prev, &QToolButton::clicked, this, [this] { Btn_NextClick(Btn_Prev); });
    connect(Btn_Next, &QToolButton::clicked, this, [this] { Btn_NextClick(Btn_Next); });

    TS_Con_Options = new QWidget;
    TS_Con_Options->setObjectName(QStringLiteral("TS_Con_Options"));
    CB_En_Con = make_check(TS_Con_Options, "CB_En_Con", QRect(16, 16, 460, 20));
    CB_Update = make_check(TS_Con_Options, "CB_Update", QRect(40, 42, 436, 20));
    Btn_Check_Update = make_button(TS_Con_Options, "Btn_Check_Update", QRect(16, 76, 220, 26));
    LL_Check_Update = new QLabel(TS_Con_Options);
    LL_Check_Update->setObjectName(QStringLiteral("LL_Check_Update"));
    LL_Check_Update->setGeometry(16, 112, 470, 20);
    // The label does not open links itself; linkActivated goes to LL_Check_UpdateLinkClick, which
    // hands the link to Open_Url.
    LL_Check_Update->setOpenExternalLinks(false);
    LL_Check_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Hidden until a check gives a result.
    LL_Check_Update->hide();
    connect(Btn_Check_Update, &QToolButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
    connect(LL_Check_Update, &QLabel::linkActivated, this, &TFSoftOptions::LL_Check_UpdateLinkClick);

    TS_Soft_Settings = new QWidget;
    TS_Soft_Settings->setObjectName(QStringLiteral("TS_Soft_Settings"));
    CB_Soft_Set_Jump_Table = make_check(TS_Soft_Settings, "CB_Soft_Set_Jump_Table", QRect(16, 16, 470, 20));
    CB_DoubleClick_Auto_Size = make_check(TS_Soft_Settings, "CB_DoubleClick_Auto_Size", QRect(16, 42, 470, 20));

    PC_Options->addTab(TS_Language, QString());
    PC_Options->addTab(TS_Con_Options, QString());
    PC_Options->addTab(TS_Soft_Settings, QString());

    // Any toggle re-runs Update_CheckBox, so the enabled states always follow the boxes, although
    // only CB_En_Con and CB_Update affect them.
    for (QCheckBox *cb : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(cb, &QCheckBox::toggled, this, &TFSoftOptions::CB_En_ConClick);

    // Button panel.
    P_Buttons = new QWidget(this);
    P_Buttons->setObjectName(QStringLiteral("P_Buttons"));
    P_Buttons->setGeometry(0, 333, 509, 40);
    Btn_OK = make_button(P_Buttons, "Btn_OK", QRect(317, 8, 88, 25));
    Btn_Cancel = make_button(P_Buttons, "Btn_Cancel", QRect(413, 8, 88, 25));
    connect(Btn_OK, &QToolButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    connect(Btn_Cancel, &QToolButton::clicked, this, &QDialog::reject);

    L_SW_Code->setText(SW_Code_Caption);
    // The connection tab's visibility is decided once, from Device_Type at build time, and is not
    // rechecked on later showings.
    PC_Options->setTabVisible(PC_Options->indexOf(TS_Con_Options), connection_page_shown(Device_Type));
    // Called again now that P_Title is set, so all the texts are filled; the constructor's call
    // set only the title.
    Set_Lang();
}

void TFSoftOptions::Set_Lang()
{
    setWindowTitle(LT(300));
    if (!P_Title)
        return; // the rest when the widgets are built
    L_SW_Desc->setText(LT(301));
    PC_Options->setTabText(PC_Options->indexOf(TS_Language), LT(302));
    PC_Options->setTabText(PC_Options->indexOf(TS_Con_Options), LT(303));
    PC_Options->setTabText(PC_Options->indexOf(TS_Soft_Settings), LT(319));
    L_Sel_Lang->setText(LT(304));
    // Both numbers are written as 1 here; Update_Lang_Page replaces them with the real page and
    // page count.
    L_Page_Lang->setText(LT(305) + QStringLiteral("1") + LT(306) + QStringLiteral("1"));
    Btn_Prev->setText(LT(307));
    Btn_Next->setText(LT(308));
    CB_En_Con->setText(LT(309));
    CB_Update->setText(LT(310));
    Btn_Check_Update->setText(LT(311));
    Btn_OK->setText(LT(312));
    Btn_Cancel->setText(LT(313));
    CB_Soft_Set_Jump_Table->setText(LT(320));
    CB_DoubleClick_Auto_Size->setText(LT(321));
}

void TFSoftOptions::FormShow()
{
    Ensure_Built();
    // Language_In_Use holds the pending choice. It restarts from the saved Language_Name at each
    // showing and is written back only by Btn_OKClick.
    Language_In_Use = Language_Name;
    Create_Lang_List();
    LL_Check_Update->hide();
    PC_Options->setCurrentWidget(TS_Language);
    CB_En_Con->setChecked(Enable_Internet);
    CB_Update->setChecked(Enable_Update);
    CB_Soft_Set_Jump_Table->setChecked(Enable_Jump_Field_Tables);
    CB_DoubleClick_Auto_Size->setChecked(Double_Click_Auto_Size);
    // Called explicitly because setChecked emits toggled only when a box's state actually changes.
    Update_CheckBox();
}

void TFSoftOptions::Create_Lang_List()
{
    SL_Languages = List_Language_Files(Language_Path);
    // The page resets to 1 whenever the list is rebuilt, so a stale page number never outlives a
    // shorter list.
    Show_Page = 1;
    Update_Lang_Page(1);
}

void TFSoftOptions::Update_Lang_Page(int Num_Page)
{
    Ensure_Built();
    const int count = int(SL_Languages.size());
    const int pages = Lang_Page_Count(count);
    L_Sel_Lang->setText(LT(304) + Language_In_Use);
    L_Page_Lang->setText(LT(305) + QString::number(Num_Page) + LT(306) + QString::number(pages));
    // A button that cannot move to another page is hidden and disabled.
    Btn_Prev->setVisible(Num_Page != 1);
    Btn_Prev->setEnabled(Num_Page > 1);
    Btn_Next->setVisible(Num_Page != pages);
    Btn_Next->setEnabled(Num_Page < pages);
    // Example with 6 slots per page and 14 files: page 3 starts at index 12 and shows 14-12 = 2
    // slots. The clamp keeps n between 0 and the slot count, so a page past the end shows no slot.
    const int first = (Num_Page - 1) * Lang_Slots_Per_Page;
    const int n = std::clamp(count - first, 0, Lang_Slots_Per_Page);
    for (int k = 0; k < Lang_Slots_Per_Page; ++k) {
        if (k >= n) {
            I_L[k]->hide();
            L_L[k]->hide();
            continue;
        }
        QString name = SL_Languages.at(first + k);
        // Drops the last four characters of the file name; the remainder is shown and also used to
        // find the flag picture.
        name.chop(4);
        L_L[k]->setText(name);
        L_L[k]->show();
        const QString flag = Flag_Picture_Path(Language_Path, name);
        QPixmap pm;
        // A missing or unloadable flag hides only the picture; the name stays visible and
        // clickable.
        if (!flag.isEmpty() && pm.load(flag)) {
            I_L[k]->setPixmap(pm);
            I_L[k]->show();
        } else {
            I_L[k]->clear();
            I_L[k]->hide();
        }
    }
}

void TFSoftOptions::Btn_NextClick(QObject *Sender)
{
    Ensure_Built();
    // Show_Page is kept within 1..pages, so a click at either end only redraws the same page.
    const int pages = Lang_Page_Count(int(SL_Languages.size()));
    if (Sender == Btn_Next) {
        if (Show_Page < pages)
            ++Show_Page;
    } else if (Sender == Btn_Prev) {
        if (Show_Page > 1)
            --Show_Page;
    }
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::LangClick(QObject *Sender)
{
    Ensure_Built();
    // slot stays -1 when Sender is none of the slot labels; the check below then returns without
    // acting.
    int slot = -1;
    for (int k = 0; k < Lang_Slots_Per_Page; ++k)
        if (Sender == I_L[k] || Sender == L_L[k])
            slot = k;
    const int index = (Show_Page - 1) * Lang_Slots_Per_Page + slot;
    if (slot < 0 || index < 0 || index >= SL_Languages.size())
        return;
    QString language = SL_Languages.at(index);
    language.chop(4);

    const QString question = LT(316) + Language_In_Use + LT(317) + language + LT(318);
    // Only an explicit Yes goes on; any other answer leaves the language untouched.
    if (Message_Dlg(question, MsgKind::Confirmation, Msg_Yes | Msg_No) != Msg_Yes)
        return;

    // Language_Name is set to the choice only for the Load_Language call and then restored, so the
    // saved setting changes only on OK while the texts already use the new language.
    Language_In_Use = language;
    const QString saved = Language_Name;
    Language_Name = language;
    Load_Language();
    Language_Name = saved;
    // The main window re-applies the texts of the other forms. This form refreshes its own texts
    // only when there is no main window or it is not the global FSoftOptions instance.
    if (FMaravelloFirmWare)
        FMaravelloFirmWare->Change_Language();
    if (!FMaravelloFirmWare || FSoftOptions != this)
        Set_Lang();
    // Set_Lang resets the page label to its 1 and 1 text, so the current page is redrawn
    // afterwards.
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::Update_CheckBox()
{
    Ensure_Built();
    // CB_Update is usable only while the connection is enabled, and the check button only while
    // CB_Update is both enabled and checked.
    CB_Update->setEnabled(CB_En_Con->isChecked());
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked());
}

void TFSoftOptions::CB_En_ConClick()
{
    Update_CheckBox();
}

void TFSoftOptions::Btn_OKClick()
{
    Ensure_Built();
    Language_Name = Language_In_Use;
    Enable_Internet = CB_En_Con->isChecked();
    Enable_Update = CB_Update->isChecked();
    // Called after Enable_Internet and Enable_Update have been stored from the boxes.
    Set_Update_Timer();
    Enable_Jump_Field_Tables = CB_Soft_Set_Jump_Table->isChecked();
    Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
    accept();
}

void TFSoftOptions::Btn_Check_UpdateClick()
{
    Ensure_Built();
    const TVersion_Check c = Check_Version_With_Reason();
    switch (c.result) {
    case TVersion_Check::Newer:
        LL_Check_Update->setTextFormat(Qt::RichText);
        // A newer version shows a rich-text download link; a click on it reaches
        // LL_Check_UpdateLinkClick.
        LL_Check_Update->setText(Download_Link_Html(Device_Type, LT(314)));
        break;
    case TVersion_Check::Not_Newer:
        LL_Check_Update->setTextFormat(Qt::PlainText);
        // Plain text, so the message is not taken as markup.
        LL_Check_Update->setText(LT(315));
        break;
    case TVersion_Check::Failed:
        // A failure is no result: it is told as such, with its reason.
        LL_Check_Update->hide();
        Show_Error_Text(LT(c.text_id) + QStringLiteral("\n\n") + c.reason);
        return;
    }
    // Reached only for a result (newer or not newer); a failure has already returned with the
    // label hidden.
    LL_Check_Update->show();
}

void TFSoftOptions::LL_Check_UpdateLinkClick(const QString &link)
{
    Open_Url(QUrl(link));
}

void TFSoftOptions::showEvent(QShowEvent *event)
{
    // Fills the widgets from the settings before the base class shows the form.
    FormShow();
    TBaseForm::showEvent(event);
}

bool TFSoftOptions::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on a slot label counts. It is consumed, so the label gets no
    // further handling, and every other event goes to the base filter.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < Lang_Slots_Per_Page; ++k) {
            if (watched == I_L[k] || watched == L_L[k]) {
                LangClick(watched);
                return true;
            }
        }
    }
    return TBaseForm::eventFilter(watched, event);
}
