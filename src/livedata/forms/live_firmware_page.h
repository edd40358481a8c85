#pragma once
// The Firmware Update page of the live view: shown for the maker's I/O hubs,
// it checks for newer hub firmware (online, or in the stored list), downloads
// it on the user's consent and hands it to the updater, logging each step in
// RE_FU. The check itself is THub_Firmware_Check; the page binds it.
#include <QString>
#include <QWidget>

#include <functional>

#include "livedata/hub_firmware.h"

class QPlainTextEdit;
class QToolButton;
class TIODD;

class TLive_Firmware_Page : public QWidget {
    Q_OBJECT
public:
    explicit TLive_Firmware_Page(QWidget *parent = nullptr);

    // Sets FirmwareUpdateRev from the device on the selected channel (its
    // "V_FirmwareRevision" when it is a hub, else empty) and shows the page
    // exactly when that is not empty. Returns FirmwareUpdateRev.
    QString CheckFirmwareUpdate(const TIODD *a);
    // Hides the page (each showing of the view, erased tables).
    void Hide_Page();
    bool Page_Visible() const { return page_visible_; }

    // Runs the check for FirmwareUpdateRev when it is not empty and no check
    // runs yet.
    void Btn_Firmware_UpdateClick();
    bool CheckOnLineFirmware(const QString &FirmVerDev);
    // Progress of a download (the line of the file in transfer).
    void HttpWork(const THttp_Headers &headers, qint64 work_count) { Check.HttpWork(headers, work_count); }
    bool Running() const { return running_; }

    QString FirmwareUpdateRev;
    // The converter's address and the selected item of the channel list,
    // asked at the start of each check; the view sets them.
    std::function<QString()> Device_Address;
    std::function<int()> Selected_Channel_Item;

    THub_Firmware_Check Check;

    QToolButton *Btn_Firmware_Update = nullptr;
    QPlainTextEdit *RE_FU = nullptr;

signals:
    // The page is to be shown (true) or hidden; the view's page control
    // shows or hides its tab.
    void Page_Visibility_Changed(bool visible);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Set_Page_Visible(bool visible);
    void Show_Log();

    bool page_visible_ = false;
    bool running_ = false;
};
