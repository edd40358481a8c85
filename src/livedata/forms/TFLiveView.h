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
    // Texts 5000..5041; applied at creation only.
    void Set_Lang() override;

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
    // Made at the first showing (Build_Grids).
    void Build_Grids();
    TRuleGrid *ACG_ProcessDataIn = nullptr;
    TRuleGrid *ACG_ProcessDataOut = nullptr;
    TRuleGrid *ASG_Var = nullptr;

    int OffsetPosIn = 0, NumByteIn = 0, OffsetPosOut = 0, NumByteOut = 0;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QStringList pd_headers_, var_headers_;
};

extern TFLiveView *FLiveView;
