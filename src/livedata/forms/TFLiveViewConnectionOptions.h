#pragma once
// The live-data connection dialog: the converter's address, proposed from
// the configuration; OK checks it, pings the converter, asks it for its
// configuration code and tells the live view whether it has four or eight
// ports. Only when all of this succeeds does the dialog close with OK.
//
// The program creates the dialog at start: its widgets are made at the first
// showing (or by Ensure_Built), with the texts noted at creation. Every public
// routine that needs the widgets builds them first.
#include "common/forms/base_form.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TFLiveViewConnectionOptions : public TBaseForm {
    Q_OBJECT
public:
    explicit TFLiveViewConnectionOptions(QWidget *parent = nullptr);
    // Notes texts 5200..5210 (the program does so at creation only) and
    // applies them to the widgets when built.
    void Set_Lang() override;
    // Builds the widgets now (a showing does it otherwise; start-up stays light).
    void Ensure_Built() override;

    // Proposes the address from the open configuration's ParGen.xml.
    void Read_IP_Address_From_Configuration();
    // The address check; text 5211 when it fails.
    bool Check_Options();
    // Two echo replies within 5000 ms; ping_res as the last echo left it.
    bool Send_Ping(const QString &IpAdd);
    // Ping, configuration status and the live view's channel count.
    bool CheckConnection();

    // The address of the four edits, rebuilt from the octet numbers
    // ("192.168.000.010" is "192.168.0.10"); empty when it is not valid.
    // Before the widgets are built: the address the edits start with.
    QString Device_Address() const;

    // Outcome of the last echo: 0 none yet, 1 reply with data, 2 no reply.
    int ping_res = 0;

    // Widgets (nullptr until built).
    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QLabel *L_IPAddress = nullptr;
    // The four octets of the converter's IPv4 address.
    QLineEdit *E_IP1 = nullptr;
    QLineEdit *E_IP2 = nullptr;
    QLineEdit *E_IP3 = nullptr;
    QLineEdit *E_IP4 = nullptr;
    QWidget *P_Button = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;

public slots:
    void Btn_OKClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void FormShow();
    void Apply_Lang();
    bool checking_ = false;
    // What the widgets show when built.
    QString SW_Code_Noted;
    QStringList Lang_Noted; // 5200..5210
};

extern TFLiveViewConnectionOptions *FLiveViewConnectionOptions;
