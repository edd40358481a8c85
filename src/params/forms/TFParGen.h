#pragma once
// The parameters form: every communication setting of the converter,
// checked and saved to the configuration's ParGen.xml.
//
// The form is a frame of category panels (pargen_panel.h); which panels an
// edition shows, in which order, and which groups it writes come from
// params/pargen_editions.h.
//
// Created at start, the form builds its frame and panels when first shown
// (or by Ensure_Built); every public routine that needs them builds them
// first. Until then it holds its title and size only.
#include <QStringList>
#include <functional>

#include "common/forms/base_form.h"
#include "params/pargen_checks.h"
#include "params/pargen_document.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QWidget;
class TParPanel;

class TFParGen : public TBaseForm {
    Q_OBJECT
public:
    explicit TFParGen(QWidget *parent = nullptr);
    void Set_Lang() override;
    // Builds the frame and the panels now (a showing does it otherwise).
    void Ensure_Built() override;
    bool Is_Built() const { return built_; }

    // Set True by every change of a panel's control, False at the end of FormShow.
    bool Is_Change = false;
    // The hub family's protocol lists (hub editions only).
    QStringList SetProt1;
    QStringList SetProt2;

    // Called by the PLC panel's download link; empty does nothing.
    static std::function<void()> Download_PLC_Setup_Handler;

    void FormShow();
    bool Controllo_Dati();
    void Btn_OKClick();
    void Order_TAB_Panels();
    void Move_GroupBoxs();

    // Hub family.
    void Create_Set_Prot_Lists();
    void Update_Protocol_Ciabatta();
    void Update_CategoryPanel_Ciabatta();
    void IOLink_Set_Device_List();

    // Shared handlers of the panels' controls.
    void On_Change(QObject *sender);
    void On_Click(QObject *sender);
    void L_PLC_DiownloadClick();
    // Registers an octet edit for the "." key.
    void Register_Octet_Edit(QLineEdit *edit);

    TParPanel *Panel(const QString &name) const;
    // Panels shown now, top to bottom.
    QList<TParPanel *> Shown_Panels() const { return shown_; }
    bool Panel_Shown(const QString &name) const;
    // The elements OK would write now.
    ParGen_Elements Elements() const;
    // Whether the cable DHCP box is ticked (read by the address panels).
    bool DHCP_Cable() const;
    // Whether panels are being loaded (change handlers do no re-layout then).
    bool Loading() const { return loading_; }

    // Re-stacks the panels shown after a height change.
    void Restack();

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void FormCreate();
    void Build_Panels() const;
    void Create_Panels();
    void Lay_Out_Frame();
    // The octet edit after `edit` in the edition's chains; nullptr when none.
    QWidget *Next_Octet(const QWidget *edit) const;
    // Tab's way: the controls of the panels shown, panel by panel in their
    // numbered order, then OK and Cancel.
    void Order_Focus_Chain();
    // The focus at opening: the first control of the first panel that takes it.
    void Focus_First_Control();
    // Scrolls the panel group to the control that has the focus.
    void Show_Focus_Widget();

    // Widgets (nullptr until built).
    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QWidget *P_Button = nullptr;
    QToolButton *Btn_OK = nullptr;
    QToolButton *Btn_Cancel = nullptr;
    QScrollArea *CPG = nullptr;
    QWidget *CPG_Body = nullptr;

    QList<TParPanel *> panels_;
    QList<TParPanel *> shown_;
    bool loading_ = false;
    bool built_ = false;
};

extern TFParGen *FParGen;
