#pragma once
#include "common/forms/base_form.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QTabWidget;
class QToolButton;
class QWidget;

// Options dialog: language, connection (update check) and table options.
// Created at start, it builds its widgets when first shown (or by
// Ensure_Built); the options themselves live in the program's settings, so
// nothing read before the first showing needs the widgets. Every public
// routine that needs the widgets builds them first.
class TFSoftOptions : public TBaseForm {
    Q_OBJECT
public:
    explicit TFSoftOptions(QWidget *parent = nullptr);
    void Set_Lang() override;
    // Builds the widgets now (a showing does it otherwise; start-up stays light).
    void Ensure_Built() override;

    void FormShow();
    void Create_Lang_List();
    void Update_Lang_Page(int Num_Page);
    void Btn_NextClick(QObject *Sender);
    void LangClick(QObject *Sender);
    void Update_CheckBox();
    void CB_En_ConClick();
    void Btn_OKClick();
    void Btn_Check_UpdateClick();
    void LL_Check_UpdateLinkClick(const QString &link);

    int Show_Page = 1;
    QStringList SL_Languages;
    QString Language_In_Use;

    // Widgets (nullptr until built).
    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QWidget *P_Buttons = nullptr;
    QToolButton *Btn_OK = nullptr;
    QToolButton *Btn_Cancel = nullptr;
    QTabWidget *PC_Options = nullptr;
    QWidget *TS_Language = nullptr;
    QWidget *TS_Con_Options = nullptr;
    QWidget *TS_Soft_Settings = nullptr;
    QLabel *L_Sel_Lang = nullptr;
    QLabel *L_Page_Lang = nullptr;
    QLabel *I_L[6] = {};
    QLabel *L_L[6] = {};
    QToolButton *Btn_Prev = nullptr;
    QToolButton *Btn_Next = nullptr;
    QCheckBox *CB_En_Con = nullptr;
    QCheckBox *CB_Update = nullptr;
    QToolButton *Btn_Check_Update = nullptr;
    QLabel *LL_Check_Update = nullptr;
    QCheckBox *CB_Soft_Set_Jump_Table = nullptr;
    QCheckBox *CB_DoubleClick_Auto_Size = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TFSoftOptions *FSoftOptions;
