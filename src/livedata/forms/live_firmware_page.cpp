#include "livedata/forms/live_firmware_page.h"

#include "common/forms/base_form.h"
#include "common/forms/wait_focus.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

TLive_Firmware_Page::TLive_Firmware_Page(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_Firmware_Update"));
    Btn_Firmware_Update = new QToolButton(this);
    Btn_Firmware_Update->setObjectName(QStringLiteral("Btn_Firmware_Update"));
    Btn_Firmware_Update->setText(QStringLiteral("Firmware Update"));
    Btn_Firmware_Update->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    Btn_Firmware_Update->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Btn_Firmware_Update->setFont(Form_Font(11));
    connect(Btn_Firmware_Update, &QToolButton::clicked, this, &TLive_Firmware_Page::Btn_Firmware_UpdateClick);

    // Texts from the server are shown as they are, never as markup.
    RE_FU = new QPlainTextEdit(this);
    RE_FU->setObjectName(QStringLiteral("RE_FU"));
    RE_FU->setReadOnly(true);
    RE_FU->setFont(Form_Font(11));

    Check.On_Log_Changed = [this] { Show_Log(); };
    // The waits keep the windows painted but take no input: a second click
    // or closing the view cannot cut into a check.
    Check.Pump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    Btn_Firmware_Update->setGeometry(8, 8, 180, 30);
    RE_FU->setGeometry(8, 46, 400, 200);
}

void TLive_Firmware_Page::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    RE_FU->setGeometry(8, 46, qMax(0, width() - 16), qMax(0, height() - 54));
}

QString TLive_Firmware_Page::CheckFirmwareUpdate(const TIODD *a)
{
    FirmwareUpdateRev = Hub_Firmware_Revision(a);
    Set_Page_Visible(!FirmwareUpdateRev.isEmpty());
    return FirmwareUpdateRev;
}

void TLive_Firmware_Page::Hide_Page() { Set_Page_Visible(false); }

void TLive_Firmware_Page::Set_Page_Visible(bool visible)
{
    page_visible_ = visible;
    emit Page_Visibility_Changed(visible);
}

void TLive_Firmware_Page::Btn_Firmware_UpdateClick()
{
    if (running_ || FirmwareUpdateRev.isEmpty())
        return;
    CheckOnLineFirmware(FirmwareUpdateRev);
}

bool TLive_Firmware_Page::CheckOnLineFirmware(const QString &FirmVerDev)
{
    if (running_)
        return false;
    running_ = true;
    // The button goes disabled while the check runs; the focus comes back to
    // it (or where it was) when it is enabled again.
    const TWait_Focus focus(this);
    Btn_Firmware_Update->setEnabled(false);
    Check.IP_Address_Device = Device_Address ? Device_Address() : QString();
    Check.Channel_Item = Selected_Channel_Item ? Selected_Channel_Item() : 0;
    const bool ok = Check.CheckOnLineFirmware(FirmVerDev);
    Btn_Firmware_Update->setEnabled(true);
    running_ = false;
    return ok;
}

void TLive_Firmware_Page::Show_Log()
{
    RE_FU->setPlainText(Check.Lines.join(QLatin1Char('\n')));
    RE_FU->verticalScrollBar()->setValue(RE_FU->verticalScrollBar()->maximum());
}
