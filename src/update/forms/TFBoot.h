#pragma once
// The update dialog: the converter's address, what to write and whether to
// read it back; pings the converter, writes the update job and runs the
// updater.
#include "common/forms/base_form.h"
#include "update/update_job.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

class TFBoot : public TBaseForm {
    Q_OBJECT
public:
    explicit TFBoot(QWidget *parent = nullptr);
    void Set_Lang() override;

    // 1 Ethernet (what the main window sets before showing), 0 serial.
    int Form_Type = 0;
    // BACnet type of the configuration (editions 4 and 5): 1 MS/TP.
    int BACnetType = 0;
    // Outcome of the last ping: 0 none, 1 reply with data, 2 no reply.
    int ping_res = 0;

    // The job the dialog's entries describe.
    TUpdate_Job_Input Job_Input() const;
    // Writes Ethernet_Update.xml from the dialog's entries; false with the
    // reason when it cannot be saved.
    bool Compile_XML_Parameter_New_Boot(QString *error = nullptr);
    // The IO-Link master family's job: model index and protocol codes from
    // ParGen.xml (false when it cannot be read), and the job written from
    // them and the dialog's entries.
    bool Read_Configuration_41X(int &Device, int &Protocol, int &IIoTProt, QString *error = nullptr);
    bool Compile_XML_Parameter_New_Boot_41X(QString *error = nullptr);
    // The four octet texts joined by ".".
    QString IP_Text() const;
    // s_opt followed by the four option words of the serial updater.
    QStringList Update_Options() const;

public slots:
    void Btn_UpdateClick();
    void Btn_COM_ListClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void update_ComPort();
    bool Send_Ping();

    QWidget *P_Title, *P_IP_Address, *P_Options, *P_Serial, *P_Eth_Search, *P_Button;
    QLabel *L_SW_Code, *L_SW_Desc, *L_IP_Address, *L_Update_Option, *L_COM_Port, *L_List_Device;
    QLineEdit *E_IP[4];
    QPushButton *Btn_SearchDev, *Btn_COM_List, *Btn_Search, *Btn_Cancel, *Btn_Update;
    QComboBox *CB_Update_Options, *CB_COM_Port;
    QCheckBox *CB_Update_Option_Read_Back, *CB_Find_All_BVK;
    QTableWidget *ACG_List_Devices;
    // True while an update runs: the ping processes pending events, and a
    // second click then must not start a second update.
    bool updating_ = false;
};

extern TFBoot *FBoot;
