#pragma once
#include <QMap>
#include <QWidget>

#include "app/startup.h"
#include "app/wizard.h"

class QFrame;
class QLabel;
class QTimer;
class QToolButton;

class TDescription_File_Writer;

// The main window: the step wizard of the edition. Its construction builds
// the widgets and runs the start-up of the program (app/startup.h).
class TFMaravelloFirmWare : public QWidget, public TStartup_Window {
    Q_OBJECT
public:
    explicit TFMaravelloFirmWare(QWidget *parent = nullptr);
    void Set_Lang();
    // Re-applies the texts of the main window and of the other forms after
    // a language change.
    void Change_Language();

    // Recomputes the wizard of the hub editions from the open configuration.
    void Update_Btn_QB41X();
    void Set_Files();

    // Actions of the wizard (also reachable through Btn_Click).
    void Create_New_Project();
    void Open_Project();
    void Update_Device();
    // The one handler of the description-file buttons: asks for the file as
    // the writer's spec says, runs the writer and reports a failure. True
    // when the file was written.
    bool Description_File(const TDescription_File_Writer &writer);
    void ConnectAndShowDLV();
    void L_BrivakClick();
    // Saves the settings file; a failure is shown once (until a later save
    // succeeds again). True when the file was saved.
    bool Save_Settings();

    // The start-up's requests (TStartup_Window).
    void Show_Wizard(int protocol, int iiot) override;
    void Start_Update_Check() override;
    void Show_Captions() override;
    void Apply_Texts() override;
    void Update_Protocol_Buttons() override;

    // The step button of an object name (nullptr when unknown).
    QToolButton *Button(const QString &name) const { return buttons_.value(name); }

    QLabel *LL_Update = nullptr;   // new-version link, hidden until a newer version is found
    QTimer *Timer_Update = nullptr; // background software update check

    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QLabel *L_Begin = nullptr;
    QLabel *L_Name_Conf = nullptr;
    QLabel *L_Name_Conf_L2 = nullptr;
    QLabel *L_Brivak = nullptr;
    QLabel *L_Tools = nullptr;
    QLabel *L_Step[8] = {};
    QFrame *Shape1 = nullptr;
    QFrame *Shape2 = nullptr;
    QFrame *Shape3 = nullptr;
    QToolButton *Btn_Info = nullptr;
    QToolButton *Btn_Opz = nullptr;
    QToolButton *Btn_Close = nullptr;

public slots:
    void Btn_Click();
    void Timer_UpdateTimer();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Create_Components();
    void Fixed_Layout();
    void Apply_Layout(const Wizard_Layout &layout);
    void Show_Configuration_Labels();
    void Dispatch(const QString &name);
    // Asks for a file to save through the file dialog; "" when cancelled.
    QString Ask_Save_File(const QString &filter, const QString &suffix, const QString &name = QString());

    QMap<QString, QToolButton *> buttons_;
    bool settings_failure_shown_ = false;
};

extern TFMaravelloFirmWare *FMaravelloFirmWare;
