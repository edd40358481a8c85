#pragma once
// The IO-Link channel editor. The form binds its widgets to the editor's
// state (State: ports, their decoded IODDs, the model and the limits,
// iolink/iolink_editor_state.h); what each panel shows comes from the core
// (iolink/iolink_panels.h).
//
// Built so far: the lower page control PageControl1 with the panels of the
// selected port: "Process Data" (the variant choice CB_PD_ConditionList in
// P_PD_Condition over the sub-tabs "Process Data In" / "Process Data Out"
// with ACG_ProcessDataIn / ACG_ProcessDataOut), "Device Function -
// Variables" (ASG_Var), "I/O Options" (ACG_IO_Options), "Events"
// (ACG_Events), "Device Identity" and "Transport Layers". Each Show_ routine
// fills its panel from State.Channels[index] and State.IODD(index); the
// caller keeps State current. The widgets are built at the first showing
// or by Ensure_Built; every panel routine builds them when needed.
//
// Client area 1270 x 700: the title and the port grid above y = 330 (the
// channel table, its commands and edit handlers come with the form's life
// cycle), PageControl1 from y = 330 to 660, the buttons below.
//
// The port shown is the port grid's current row, and nothing else: a click
// on any cell of a port row (a check box included), any key that moves the
// current row (arrows, Home, End, the page keys, Tab from row to row) and a
// current cell set from code show that port (Show_Data_IODD) and mark it in
// an open View Device window; Show_Data_IODD of a port makes its row
// current. Every recalculation of the places shows that port again, the
// current cell of each grid and the input focus kept; the panels' edits,
// Insert IODD and Delete IODD act on it.
//
// The keyboard, as in the rule editors: Tab goes from the port grid to the
// shown page (the variant choice, then its grid), then to the buttons from
// left to right and round to the port grid; Shift+Tab the other way. In a
// grid that takes typing Tab moves from cell to cell and Ctrl+Tab /
// Ctrl+Shift+Tab leave it; a grid without such cells passes Tab on.
// Ctrl+PageDown and Ctrl+PageUp, from anywhere in the dialog, turn the pages
// round the ends, the sub-pages "Process Data In" and "Process Data Out"
// counted as pages of their own (hidden ones skipped), and give the focus to
// the page's grid; a page with no grid (the transport layers, the identity
// without device variants) gives it to the port grid. The page tabs take no
// focus.
#include "common/forms/base_form.h"
#include "common/forms/rule_grid.h"
#include "iolink/iolink_editor_state.h"

class QComboBox;
class QLabel;
class QPushButton;
class QHideEvent;
class QKeyEvent;
class QShowEvent;
class QTabWidget;
class QWidget;
class TIODD;
class TVariable;
class TProcessDataInOut;

// Columns of the port grid ACG_IODD (row n = port n).
namespace IOLink_Port_Col {
enum {
    Channel = 0,
    Pin4Mode = 1,
    Type = 2,
    ReadPin2 = 3,
    Vendor = 4,
    Device = 5,
    FileName = 6,
    TimeOut = 7,
    MaxCurrent = 8,
    ResetOnInvalidData = 9,
    Count = 10
};
}

class TFIO_Link_Set_Access : public TBaseForm {
    Q_OBJECT
public:
    explicit TFIO_Link_Set_Access(QWidget *parent = nullptr);
    ~TFIO_Link_Set_Access() override;
    void Set_Lang() override;

    // The editor's ports, their IODDs, the converter model and the edition.
    TIOLink_Editor_State State;
    // The IODD of the port whose transport layers were shown last (not owned).
    TIODD *IODD = nullptr;

    // Builds the widgets now (the first showing does it otherwise).
    void Ensure_Built() override;
    bool Is_Built() const { return built_; }

    // The panel steps of the showing, after State has its model and ports:
    // the variables grid laid out (Init_Var_Table), "Modbus Add" shown only
    // in the master family with Modbus TCP, and "Position" / "Start Bit" of
    // the process-data, I/O options and events grids read-only where the
    // placement is automatic.
    void Prepare_Panels();

    // Variables grid: laid out and emptied at each showing (Init_Var_Table);
    // a port's showing, one without variables included, changes its rows
    // and which columns show, never the widths.
    void Init_Var_Table();
    // The columns the edition and protocol show, the others hidden.
    void Show_Var_Columns();
    void Show_Data_Variables(int index);
    // Writes the rows of one variable after row Num_Row; returns the last row written.
    int Show_Data_Var_Grid(int Num_Row, const TVariable &aVar, const TVariable *refVar, bool VarRef, const TIODD &iodd,
                           bool FirstColor, int index);
    void Row_Colors(int Num_Row, bool FirstColor);
    void SetEditableCells(int RowNum);

    // Every panel for port `index` (from 0), or the emptied panels when the
    // port has no decoded IODD; then the I/O options. The port's row of the
    // port grid becomes current (the port shown is always that row).
    void Show_Data_IODD(int index);
    void Erase_Values();
    void Show_Data_ProcessData(int index);
    // Fill their grid from row Num_Row + 1; the result is always 0.
    int Show_ProcessDataIn_Grid(int Num_Row, const TProcessDataInOut &aPD, const TIODD &iodd, int index);
    int Show_ProcessDataOut_Grid(int Num_Row, const TProcessDataInOut &aPD, const TIODD &iodd, int index);
    void Show_Data_Events(int index);
    void Show_Data_DeviceIdentity(int index);
    void Show_Data_TransportLayer(int index);
    void Show_Data_IO_Options(int index);

    // The life cycle: the showing rebuilds the ports from ParGen.xml and
    // IOLink_SetAccess.xml (FormShow, run by every non-spontaneous show);
    // OK checks, adds the names and saves, and closes only when the file was
    // written; Cancel closes without saving.
    void FormShow();
    void Btn_OKClick();
    void Btn_DelIODDClick();
    void Btn_InsIODDClick();
    // Master family: the View Device window gets the model index and this
    // editor and is shown beside it (a child window, so it takes the mouse
    // while the editor is modal).
    void Btn_ViewDeviceClick();
    // Every way of closing: the View Device window is hidden.
    void FormClose();
    // Assigns a catalog IODD to port row ARoW (1..): the catalog dialog
    // (FIOLink_IODD_Catalog) shown modally, the chosen file copied whole into
    // the configuration's IODD folder and decoded, the port's lists built
    // from the first free bytes. A cancelled catalog or a file missing from
    // the catalog folder changes nothing; a copy that cannot be written is
    // reported and the port keeps its IODD.
    void Insert_IODD_File(int ARoW);
    // Fills the port grid's rows from State.Port_Rows.
    void Show_Port_Rows();
    // The port grid's edits (col, row as in the grid).
    void ACG_IODD_Combo(int col, int row);
    void ACG_IODD_Check(int col, int row, bool checked);
    void ACG_IODD_Edited(int col, int row);
    // The port grid's current row became `row` (by the mouse, a key or
    // code): a port row's panels are shown and its port marked in an open
    // View Device window.
    void ACG_IODD_Row_Changed(int row);
    // Recomputes every place where the placement is automatic
    // (Calc_Auto_Position of the core); when it did, and the port grid's
    // current row is a port row, that port's panels are shown again, each
    // grid keeping its current cell and the focus staying where it was.
    // Returns whether the places were recomputed.
    bool Recalculate_And_Show();
    // The panels' edits, stored into the port whose panels are shown
    // (Shown_Port); every edit is found by the meaning of its column.
    void PD_Edited(bool PdIn, int col, int row);
    void PD_Typing(bool PdIn, int col, int row, const QString &text);
    void CB_PD_ConditionListChange(int k);
    void IO_Options_Edited(int col, int row);
    void Var_Edited(int col, int row);
    void Events_Edited(int col, int row);
    // The port whose panels are shown: the port grid's current row (from
    // 0), -1 when no port row is current.
    int Shown_Port() const;

    // Widgets (nullptr until built).
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QLabel *L_IO_Channels_Title = nullptr;
    TRuleGrid *ACG_IODD = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;
    QPushButton *Btn_InsIODD = nullptr;
    QPushButton *Btn_DelIODD = nullptr;
    QPushButton *Btn_ViewDevice = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TS_ProcessData = nullptr;
    QWidget *P_PD_Condition = nullptr;
    QLabel *L_PD_Condition = nullptr;
    QComboBox *CB_PD_ConditionList = nullptr;
    QTabWidget *PC_ProcessData = nullptr;
    QWidget *TS_PD_ProcessDataIn = nullptr;
    QWidget *TS_PD_ProcessDataOut = nullptr;
    TRuleGrid *ACG_ProcessDataIn = nullptr;
    TRuleGrid *ACG_ProcessDataOut = nullptr;
    QWidget *TS_Variables = nullptr;
    TRuleGrid *ASG_Var = nullptr;
    QWidget *TS_IO_Options = nullptr;
    TRuleGrid *ACG_IO_Options = nullptr;
    QWidget *TS_Events = nullptr;
    TRuleGrid *ACG_Events = nullptr;
    QWidget *TS_DevIde = nullptr;
    QLabel *L_DevIde_VenID_Title = nullptr, *L_DevIde_VenID = nullptr;
    QLabel *L_DevIde_VenName_Title = nullptr, *L_DevIde_VenName = nullptr;
    QLabel *L_DevIde_DevID_Title = nullptr, *L_DevIde_DevID = nullptr;
    QLabel *L_DevIde_VenText_Title = nullptr, *L_DevIde_VenText = nullptr;
    QLabel *L_DevIde_VenURL_Title = nullptr, *L_DevIde_VenURL = nullptr;
    QLabel *L_DevIde_DevName_Title = nullptr, *L_DevIde_DevName = nullptr;
    QLabel *L_DevIde_DevFam_Title = nullptr, *L_DevIde_DevFam = nullptr;
    QLabel *L_DevIde_DevVarColl_Title = nullptr;
    TRuleGrid *ACG_DevIde_DevVarColl = nullptr;
    QWidget *TS_TransLay = nullptr;
    QLabel *L_TransLay_BitRate_Title = nullptr, *L_TransLay_BitRate = nullptr;
    QLabel *L_TransLay_MinCycleTime_Title = nullptr, *L_TransLay_MinCycleTime = nullptr;
    QLabel *L_TransLay_SIOSupp_Title = nullptr, *L_TransLay_SIOSupp = nullptr;
    QLabel *L_TransLay_MSequence_Title = nullptr, *L_TransLay_MSequence = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The page keys and Ctrl+Tab of the dialog; true when `event` was one.
    bool Dialog_Key(QKeyEvent *event);
    void Set_Tab_Order();
    // The next (step 1) or previous (-1) page or process-data sub-page that
    // is shown, round the ends, becomes current and its grid takes the focus.
    void Turn_Page(int step);
    // The control of the current page that takes the focus from Turn_Page.
    QWidget *Page_Focus() const;
    // Show_Data_IODD(index) with every panel grid's current cell and the
    // input focus kept.
    void Show_Port_Again(int index);
    void Build_Port_Grid();
    void Apply_Edition();
    void Show_Port_Row(int k);
    void Build_Process_Data();
    void Build_Identity();
    void Build_Transport();
    int Fill_PD_Grid(TRuleGrid *grid, int Num_Row, const TProcessDataInOut &aPD, bool PdIn, const TIODD &iodd,
                     int index);
    void Empty_Grid(TRuleGrid *grid);
    bool Valid_Port(int index) const { return index >= 0 && index < State.Channels.size(); }

    bool built_ = false;
    bool showing_ = false;    // FormShow fills the port grid
    bool moving_row_ = false; // Show_Data_IODD makes its port's row current
};

extern TFIO_Link_Set_Access *FIO_Link_Set_Access;
