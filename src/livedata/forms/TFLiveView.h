#pragma once
// The older live view: an inert form, created at start with its texts and
// never shown (nothing in the system opens it).
#include "common/forms/base_form.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TRuleGrid;

class TFLiveView : public TBaseForm {
    Q_OBJECT
public:
    explicit TFLiveView(QWidget *parent = nullptr);
    // Notes texts 5000..5041 (the program does so at creation only) and
    // applies them to the widgets when built.
    void Set_Lang() override;
    // Builds the widgets now (a showing does it otherwise; start-up stays light).
    void Ensure_Built() override;

    // Widgets (nullptr until built).
    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QPushButton *Btn_Connect = nullptr;
    QPushButton *Btn_Exit = nullptr;
    QWidget *PImage = nullptr;
    QPushButton *Btn_HideViewImage = nullptr;
    QComboBox *CB_Channels = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TS_ProcessData = nullptr;
    QWidget *TS_Variables = nullptr;
    TRuleGrid *ACG_ProcessDataIn = nullptr;
    TRuleGrid *ACG_ProcessDataOut = nullptr;
    TRuleGrid *ASG_Var = nullptr;

    int OffsetPosIn = 0, NumByteIn = 0, OffsetPosOut = 0, NumByteOut = 0;

private:
    void Apply_Lang();
    // What the widgets show when built.
    QString SW_Code_Noted;
    QStringList lang_noted_; // 5000..5014
    QStringList pd_headers_, var_headers_;
};

extern TFLiveView *FLiveView;
