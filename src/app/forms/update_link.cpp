/*
 * Runs the background update check. The constructor configures the label and timer and connects
 * their signals. Set_Timer starts or stops the timer from the two options. Each timeout runs
 * Check_Version once, shows or hides the download link, and then re-arms the timer at the longer
 * interval. Label and timer are held through QPointer, so every step checks that they are still
 * there.
 */
#include "app/forms/update_link.h"
#include "app/soft_options.h"
#include "app/update_check.h"
#include "common/maker_server.h"
#include "common/lang_texts.h"
#include "common/platform.h"
#include "common/ucomon.h"

#include <QLabel>
#include <QTimer>

TUpdateLink *Update_Link = nullptr;

TUpdateLink::TUpdateLink(QLabel *ll_update, QTimer *timer_update, QObject *parent)
    : QObject(parent), label_(ll_update), timer_(timer_update)
{
    if (label_) {
        label_->setObjectName(QStringLiteral("LL_Update"));
        label_->setTextFormat(Qt::RichText);
        // The label does not open links itself; a click goes to LL_UpdateLinkClick, which passes
        // the link to Open_Url.
        label_->setOpenExternalLinks(false);
        label_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        label_->hide();
        connect(label_, &QLabel::linkActivated, this, &TUpdateLink::LL_UpdateLinkClick);
    }
    if (timer_) {
        timer_->setObjectName(QStringLiteral("Timer_Update"));
        timer_->stop();
        timer_->setSingleShot(false);
        // Only the first check waits First_Interval_Ms; Timer_UpdateTimer switches the timer to
        // Later_Interval_Ms after it.
        timer_->setInterval(First_Interval_Ms);
        connect(timer_, &QTimer::timeout, this, &TUpdateLink::Timer_UpdateTimer);
    }
}

void TUpdateLink::Set_Timer()
{
    if (!timer_)
        return;
    if (Update_Timer_Allowed(Enable_Internet, Enable_Update)) {
        // A timer that is already running is left alone, so calling Set_Timer again does not
        // restart the countdown toward the next check.
        if (!timer_->isActive())
            timer_->start();
    } else {
        timer_->stop();
    }
}

void TUpdateLink::Timer_UpdateTimer()
{
    // The timer is stopped here and started again at the end, so the next interval is counted from
    // the moment this check finished.
    if (timer_)
        timer_->stop();
    const bool newer = Check_Version();
    if (label_) {
        if (newer) {
            label_->setText(Download_Link_Html(Device_Type, LT(19)));
            // A label without word wrap is resized to fit the new link text; a wrapping label
            // keeps its geometry.
            if (!label_->wordWrap())
                label_->adjustSize();
            label_->show();
        } else {
            label_->hide();
        }
    }
    if (timer_) {
        timer_->setInterval(Later_Interval_Ms);
        timer_->start();
    }
}

void TUpdateLink::LL_UpdateLinkClick(const QString &link)
{
    Open_Url(QUrl(link));
}

void Set_Update_Timer()
{
    if (Update_Link)
        Update_Link->Set_Timer();
}
