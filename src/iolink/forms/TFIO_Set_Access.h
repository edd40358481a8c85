#pragma once
// The I/O hub's configuration form. Unfinished by design: it is created with
// the other forms, but nothing opens it, its buttons have no handlers, it
// applies no texts and saves nothing. What it has is its layout, the hub's
// channel set (CongHW, made at every showing for the model ParGen.xml names)
// and the reading of the root of IO_Configuration.xml.
#include <QDomDocument>
#include <QDomElement>
#include <QStringList>
#include <memory>

#include "common/forms/base_form.h"
#include "iolink/io_hub_config.h"

class QCheckBox;
class QComboBox;
class QHideEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTabBar;
class QWidget;
class TRuleGrid;

class TFIO_Set_Access : public TBaseForm {
    Q_OBJECT
public:
    explicit TFIO_Set_Access(QWidget *parent = nullptr);
    ~TFIO_Set_Access() override;
    void Set_Lang() override;

    // Builds the widgets now (a showing does it otherwise; start-up stays light).
    void Ensure_Built() override;

    void FormShow();
    void FormClose();
    // Reads IO_Configuration_File into XML1 when it exists; only its root is taken.
    void Load_Configuration();
    void check_Configuration_by_name(const QString &NameDev);

    QStringList Hint_DI;
    QStringList Hint_AI;
    std::unique_ptr<TConfHW> CongHW;
    QDomDocument XML1;
    QDomElement Root;

    // Widgets (nullptr until built).
    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QWidget *P_Buttons = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;
    QPushButton *Btn_DelRow = nullptr;
    QPushButton *Btn_InsRow = nullptr;
    QPushButton *Btn_CopyRow = nullptr;
    QPushButton *Btn_PasteRow = nullptr;
    QTabBar *CT_TypeSignal = nullptr;
    QTabBar *CT_TableSignals = nullptr;
    TRuleGrid *ACG = nullptr;
    QWidget *PData = nullptr;
    QLineEdit *E_AI_Mnemonic = nullptr;
    QLineEdit *E_AI_LowLevel = nullptr;
    QLineEdit *E_AI_HighLevel = nullptr;
    QLineEdit *E_AI_Offset = nullptr;
    QLineEdit *E_AI_Sample_Time = nullptr;
    QCheckBox *CB_AI_Enable_Relay = nullptr;
    QComboBox *CB_AI_Active_Relay = nullptr;
    QComboBox *CB_AI_Sample = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

extern TFIO_Set_Access *FIO_Set_Access;
