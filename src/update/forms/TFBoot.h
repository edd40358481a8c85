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
    // The window title at once; the widgets' texts now when they are built,
    // else when they are (the texts are applied again at every showing).
    void Set_Lang() override;

    // Builds the widgets now (the first showing does it otherwise, so that
    // start-up stays light). Every routine below that reads the entries
    // builds them first.
    void Ensure_Built() override;
    bool Is_Built() const { return P_Title != nullptr; }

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
    // The address of the four octet edits, rebuilt from their numbers
    // ("010" is ten); empty when an octet is not a number 0..255.
    QString IP_Text() const;
    // s_opt followed by the four option words of the serial updater.
    QStringList Update_Options() const;

public slots:
    void Btn_UpdateClick();
    void Btn_COM_ListClick();
    // Closes the dialog, except while an update runs.
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void FormShow();
    // The widgets' part of Set_Lang.
    void Apply_Texts();
    void update_ComPort();
    bool Send_Ping();

    // Null until Ensure_Built.
    QWidget *P_Title = nullptr, *P_IP_Address = nullptr, *P_Options = nullptr, *P_Serial = nullptr,
            *P_Eth_Search = nullptr, *P_Button = nullptr;
    QLabel *L_SW_Code = nullptr, *L_SW_Desc = nullptr, *L_IP_Address = nullptr, *L_Update_Option = nullptr,
           *L_COM_Port = nullptr, *L_List_Device = nullptr;
    QLineEdit *E_IP[4] = {};
    QPushButton *Btn_SearchDev = nullptr, *Btn_COM_List = nullptr, *Btn_Search = nullptr, *Btn_Cancel = nullptr,
                *Btn_Update = nullptr;
    QComboBox *CB_Update_Options = nullptr, *CB_COM_Port = nullptr;
    QCheckBox *CB_Update_Option_Read_Back = nullptr, *CB_Find_All_BVK = nullptr;
    QTableWidget *ACG_List_Devices = nullptr;
    // Status line shown while the updater runs.
    QLabel *L_Status = nullptr;
    // Set_Lang ran before the widgets were built: their texts are applied
    // when they are.
    bool texts_pending_ = false;
    // Why the last ping could not be sent, and whether it was for want of
    // any means to ping.
    QString ping_error_;
    bool ping_unavailable_ = false;
    // The dialog's entries and buttons, disabled while a ping or the updater
    // runs.
    void Enable_Commands(bool enable);
    // Runs the updater with the window kept repainting: busy cursor, status
    // line, the dialog's entries and buttons disabled until it ends.
    template <class Run> auto Run_Busy(Run run);
    // True while an update runs: the ping processes pending events, and a
    // second click then must not start a second update.
    bool updating_ = false;
};

extern TFBoot *FBoot;
