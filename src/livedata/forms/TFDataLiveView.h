#pragma once
// The live view of the ports of a running IO-Link master: the channel list,
// the scan of all ports with the IODD found in the catalog, the manual
// choice of an IODD, and the five tables of the selected channel (Identity,
// Parameters, Diagnosis from the IODD's role menus; process data in and out
// from its process-data description).
//
// The rows, row objects and texts are built by the core
// (livedata/live_tables.h); this form copies them into its grids and sets
// the value cells' editors. ShowData shows a channel in fixed steps: device
// reads, dropping the old rows, then the tables.
//
// The program creates the view at start but shows it only on demand, so its
// widgets are made at the first showing (or by Ensure_Built): until then the
// view holds its title, size, channel state, requests and cyclic timer only.
// Every public routine that needs the widgets builds them first.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "common/forms/base_form.h"
#include "livedata/live_channels.h"
#include "livedata/live_requests.h"
#include "livedata/live_tables.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;
class QPlainTextEdit;
class QToolButton;
class TLive_Firmware_Page;
class QTimer;
class QWidget;
class TRuleGrid;
class TWait_Focus;

class TFDataLiveView : public TBaseForm {
    Q_OBJECT
public:
    explicit TFDataLiveView(QWidget *parent = nullptr);
    ~TFDataLiveView() override;
    // Texts 5000..5015, applied at creation only (the program does not call
    // it on a language change): the title at once, the rest noted and put on
    // the widgets when they are built.
    void Set_Lang() override;
    // Makes the widgets, once; showing the view calls it.
    void Ensure_Built() override;
    bool Is_Built() const { return built_; }

    // ---------------------------------------------------------------- channels
    // Sets the number of channels (8 or 4): CB_Channels gets "Channel 1" to
    // "Channel N" with the first selected, and every channel's IODD is
    // released. The same number again changes nothing. Works before the
    // widgets are built (they take the channels when they are).
    void SetNumChannels(int N);
    int NumChannels() const { return Channels.fNumChannels; }
    // The IODD of the selected channel, or none.
    TIODD *Selected_IODD() const;

    // Scan of all channels and the automatic IODD choice.
    void Btn_ScanClick();
    // Decodes FN_IODD into entry `index` of Channel_List; the channel's item
    // shows the vendor and device, or "Channel n" when the file does not
    // decode. FirstIndex takes index when it is -1.
    void Open_IODD_File(const QString &FN_IODD, int index, int &FirstIndex);
    // Lets the user pick a catalog file for channel Index + 1; false when the
    // catalog was not closed with OK.
    bool Open_IODD_From_Catalog(int Index, int &FirstIndex);
    // Manual IODD choice for the selected channel.
    void Btn_IODDClick();
    // The IODD of channel n (from 1) against the device on that port.
    bool checkVendorProduct(int Channel);
    void Btn_ReadClick();
    void CB_ChannelsChange(int index);
    // Reads the selected channel and fills all tables.
    void ShowData();
    void CenterWaitPanel();

    // ---------------------------------------------------------------- tables
    void Init_Tables();
    void EraseTables();
    void EraseIdentifyTable();
    void EraseParametersTable();
    void ErasePDTables();
    void EraseDiagnosisTable();
    void EraseRowLists();
    void RemoveValueButtons();
    void SetGridFontStyles(TRuleGrid *grid);
    // Editor of the value cell of a parameter-table row, of a
    // process-data-out row.
    void ASG_GetEditorType(TRuleGrid *grid, int row);
    void ASG_PD_OUTGetEditorType(int row);
    // Change mark of a parameter table's value cell.
    void ASG_CellValidate(TRuleGrid *grid, int col, int row);
    // The process-data tables from their row lists.
    void ShowProcessData();
    // The row list of a parameter table (none for another grid).
    TRowList *Row_List_Of(TRuleGrid *grid);

    // ---------------------------------------------------------------- device values
    // Device requests of the selected channel; false when the request was
    // refused (another one waits) or ended by closing the view.
    bool ReadProtocolsStatus(TProtocols_Status &status);
    bool ReadParameterFromDevice();
    bool WriteParametersToDevice();
    bool ReadProcessDataFromDevice(bool HideRead);
    bool WriteProcessDataToDevice(const QByteArray &Data);
    // Writes the edited parameters, or process data out on the ProcessData
    // page (at the next tick while the cyclic read is on).
    void Btn_WriteClick();
    // Checks the three parameter tables; false at the first failure (shown).
    bool CheckParamTables(int &Count);
    void SetWriteValuesAll();
    // Checks the process-data-out rows (a failure is shown), packs and
    // writes them.
    void Write_Process_Data_Out();
    void CB_EnCyclicReadClick();
    // One tick of the cyclic read.
    void TCyclicTimer();

    // ---------------------------------------------------------------- fields
    QString IP_Address_Device; // address of the converter to watch ("" when none)
    TLive_Channels Channels;   // fNumChannels and Channel_List
    QChar DecSep = QLatin1Char('.');
    int CounterTimer = 0;
    bool PendingTimerWrite = false;
    TRowList RowASG_Identity, RowASG_Var, RowASG_Diagnosis;
    TRowPDList RowASG_PD_In, RowASG_PD_Out;
    QByteArray ProcessDataIn; // 32 bytes
    int BytePDIn = 0, BytePDOut = 0;
    TLive_Requests Requests;
    TLive_Cyclic *Cyclic = nullptr;

    // ---------------------------------------------------------------- controls
    // (null until the widgets are built)
    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QLabel *LProtoField = nullptr;
    QLabel *LProtoIIoT = nullptr;
    QWidget *PConnect_Channels = nullptr;
    QLabel *L_SelChannel = nullptr;
    QComboBox *CB_Channels = nullptr;
    QPushButton *Btn_Read = nullptr;
    QPushButton *Btn_Write = nullptr;
    QPushButton *Btn_Scan = nullptr;
    QPushButton *Btn_IODD = nullptr;
    QTabWidget *PC = nullptr;
    QWidget *TS_Ident = nullptr;
    QWidget *TS_Params = nullptr;
    QWidget *TSProcessData = nullptr;
    QWidget *TS_Diagnosis = nullptr;
    QWidget *TS_Firmware_Update = nullptr;
    TRuleGrid *ASG_Ident = nullptr;
    TRuleGrid *ASG_Param = nullptr;
    TRuleGrid *ASG_Diagn = nullptr;
    TRuleGrid *ASG_PD_IN = nullptr;
    TRuleGrid *ASG_PD_OUT = nullptr;
    QSplitter *PD_Splitter = nullptr;
    QLabel *L_PD_In = nullptr;
    QLabel *L_PD_Out = nullptr;
    QCheckBox *CB_EnCyclicRead = nullptr;
    QWidget *PWait = nullptr;
    QLabel *IWait = nullptr;
    QLabel *Label1 = nullptr;
    QTimer *TCyclic = nullptr;
    TLive_Firmware_Page *Firmware_Page = nullptr;
    QPlainTextEdit *RE_FU = nullptr;          // the page's log
    QToolButton *Btn_Firmware_Update = nullptr; // the page's button

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

public slots:
    void done(int r) override;

private:
    // The selected item of the channel list (the first one before the
    // widgets exist, as the list is then), -1 when there is none.
    int Selected_Item() const;
    // The five tables' columns and headers.
    void Setup_Tables(const QStringList (&headers)[5]);
    void Apply_Lang();
    void FormResize();
    void FormShow();
    void FormClose();
    // Device reads of ShowData's first step (none yet).
    void Read_Channel_From_Device(TIODD *a);
    // Shows or hides the Firmware Update page for the channel's device.
    void CheckFirmwareUpdate(TIODD *a);
    void Show_Firmware_Page(bool shown);
    // One role menu into a parameter table.
    void Fill_Param_Table(TRuleGrid *grid, const QString &MenuStr, TIODD *a, TRowList &rows);
    // The button of a parameter-table row's value cell was pressed.
    void ASG_ButtonClick(TRuleGrid *grid, int row);
    void Erase_Grid(TRuleGrid *grid, int value_col);
    // The changed cells of a parameter table as the checks take them.
    std::vector<TLive_Param_Cell> Param_Cells(TRuleGrid *grid);
    std::vector<TLive_PD_Cell> PD_Out_Cells();
    // Shows the two labels from an answered status.
    void Show_Protocols_Status(const TProtocols_Status &status);
    // Asks question 5078 when a bus is active or the status unknown; false
    // when the write must not go on.
    bool Confirm_Bus_Write();
    void Set_Busy(bool busy);
    // Refuses leaving the ProcessData page while the cyclic read is on.
    void PCChanging(int index);
    int Last_Page = 0;

    bool built_ = false;
    bool busy_ = false;
    // Where the focus goes back to while a request waits.
    std::unique_ptr<TWait_Focus> wait_focus_;

    // What the widgets show when built, noted at creation (Set_Lang notes
    // texts 5000..5015 again when called).
    QString SW_Code_Noted;
    QStringList Lang_Noted;         // 5000..5015
    QStringList Headers_Noted[5];   // Ident, Param, Diagn, PD in, PD out
};

extern TFDataLiveView *FDataLiveView;

// The IODD catalog dialog the view lets the user pick a description from:
// shown modally; true on OK with the chosen file's name (one bare name inside
// IODD_Catalog_Path). The program sets it where it creates its forms; unset,
// the catalog counts as cancelled.
extern std::function<bool(QString &file_name)> Live_IODD_Catalog_Choice;
