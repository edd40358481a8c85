#pragma once
// The search for converters in boot mode: lists every converter heard
// announcing itself while the dialog is open, with its IP and MAC address,
// pings one on request and hands the chosen row's address to the update
// dialog.
#include "common/forms/base_form.h"
#include "update/boot_search.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;
class QWidget;

class TFBootSearchDevices : public TBaseForm {
    Q_OBJECT
public:
    explicit TFBootSearchDevices(QWidget *parent = nullptr);
    // Texts 5400 to 5409 and the column widths; applied at creation only
    // (the widgets built later show the texts taken then).
    void Set_Lang() override;

    // Builds the widgets now (the first showing does it otherwise, so that
    // start-up stays light).
    void Ensure_Built() override;
    bool Is_Built() const { return ACG != nullptr; }

    // The converters heard since the dialog was last shown.
    const TBoot_Device_List &Devs_List() const;
    // True when a converter with exactly this address is listed.
    bool FindIPAdd(const QString &IPAdd) const;
    // Pings one address until the first reply, at most 10 s.
    bool Send_Ping(const QString &IPAdd);
    // The address (column 1) of the selected row; empty when no converter
    // is listed or none is selected.
    QString Selected_IP() const;

    // Outcome of the last ping: 0 none, 1 reply with data, 2 no reply.
    int ping_res = 0;

public slots:
    void TimerUpdateTimer();
    void MyClick();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void FormShow();
    void FormClose();
    void clear_grid();
    // Tab's way through the list, its rows' Ping buttons and the buttons.
    void Tab_Order();
    // The widgets' part of Set_Lang, from the texts it took.
    void Apply_Texts();

    // Null until Ensure_Built.
    QWidget *P_Title = nullptr, *P_Button = nullptr;
    QLabel *L_SW_Code = nullptr, *L_SW_Desc = nullptr;
    QTableWidget *ACG = nullptr;
    QPushButton *Btn_OK = nullptr, *Btn_Cancel = nullptr;
    // The caption and the widgets' texts as Set_Lang took them (5401 to 5409).
    QString sw_code_;
    QString texts_[9];
    QTimer *TimerUpdate;
    TBoot_Listener *IdUDPServer1;
    // True while a row's ping runs: the ping processes pending events, and
    // a second click then must not start a second ping.
    bool pinging_ = false;
};

extern TFBootSearchDevices *FBootSearchDevices;
