#pragma once
// TRuleEditor: the frame of every rule editor (a dialog that edits the rule
// tables of one file of the open configuration).
//
// Every editor is created at the program's start but most are never shown,
// so an editor's widgets (panels, pages, grids) are built when it is first
// shown (or Ensure_Built is called): until then the form costs little more
// than its window title, which Set_Lang keeps current.
//
// What the frame gives every editor:
//  - a title panel P_Title (69 px) with L_SW_Code (showing SW_Code_Caption)
//    and L_SW_Desc; one TRuleGrid per table, on the pages of PageControl1
//    when there are two tables or more, else straight on the form; a button
//    panel P_Button (40 px) with Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow,
//    Btn_CopyRow, Btn_PasteRow, 110 x 28 each from x = 16 every 118 px;
//  - showing: the grids are reset (column 0 numbers the rows, the enable
//    column gets "Y", every other cell, hidden ones included, is emptied),
//    Prepare_Show runs (sizes, item lists, edition settings), the file is
//    read when it exists, the copy flags are cleared, the first page
//    becomes current, each table's columns are fitted to its width and to
//    the texts just loaded into them (see TRuleGrid) and row 1 at its first
//    column that takes typed text becomes current, and that table of the
//    first page takes the input focus.
//    Switching pages gives the focus to the page's table, and so does every
//    button once its work is done; no button is pressed by Enter. A file
//    that is not well-formed shows its reason and the editor opens with
//    empty tables; a table read strictly (its
//    layout's section_required / attributes_required) that meets a missing
//    section or attribute shows that and the editor opens with what was read
//    before it; rows of the file that do not fit a table are left out and
//    the user is told (text 1503), they will not be written back;
//  - OK: first, a table whose file ends at the first row with a blank key
//    cell (Ends_At_Blank_Key) must hold no filled row below that row (a
//    cell the user types holds text: not the check boxes, nor the columns
//    the layout names computed): else a message names the table, the blank
//    row, its key column and the rows
//    that would be lost, the dialog stays open and nothing is written. Then
//    Check runs on the tables' texts; its first failure shows, as an
//    error, the editor's "Error row " text, the row number, the check's text
//    and the bound, and the dialog stays open. When every check passes the
//    whole file is written anew (TRule_File_Writer: no declaration, the
//    root first, the comment "SW_VERSION = x" after it, attributes in the
//    layout's order, each value the cell text as it stands) through a
//    temporary file; a file that cannot be written shows text 1504 and the
//    reason, and the dialog stays open. A file that could not be read at the
//    showing is kept beside it under another name before it is replaced;
//  - Cancel closes and writes nothing;
//  - the row buttons act on the grid of the active page at its current row:
//    Delete asks the editor's question with the row number (Yes, No) and
//    runs Delete_Row (rows below move up, the last row is emptied), Insert
//    sets the enable cell of the new row when the table has one, Copy fills
//    the one Row_Clipboard and sets this table's copy flag (and clears the
//    others'), Paste hands the table's flag to the shared paste routine, so a
//    row copied in one table or before the showing is refused (text 1502);
//    check-box tables use the _CB routines;
//  - grid events: header hints (entry c-1 of the table's hint list over
//    column c), a click on a row number selects the row, a double click on
//    the header and the Enter key go to the shared grid routines;
//  - the keyboard: in a table, Tab and Shift+Tab go from cell to cell (see
//    TRuleGrid) and Ctrl+Tab and Ctrl+Shift+Tab leave it for the next and
//    the previous control. The focus goes round: the table of the shown
//    page, then the buttons from left to right (Btn_OK first, an editor's
//    own buttons after Btn_PasteRow), then the table again; from a button
//    Tab and Shift+Tab go along it, and Ctrl+Tab does too. The page tabs
//    take no focus: Ctrl+PageDown and Ctrl+PageUp, from the table or a
//    button, turn to the next and the previous page (round the ends) and
//    give the focus to its table, at the cell it had (row 1 as the showing
//    left it). A focused button is pressed by the blank, never by a key
//    typed while the focus is in a table; so Ctrl+Tab from the table and
//    the blank press OK.
//
// Adding an editor (CAN, CANopen, J1939, NMEA, SNMP, MQTT, EtherCAT, OPC UA
// ... all take these steps):
//  1. Core, in the area (src/<area>/<name>_rules.*): a TRule_Table_Layout per
//     table (section element, attribute -> column in file order, key column,
//     what a blank key does), the file's root name and version, and the
//     check: a function over the tables' texts (TRule_Rows, common/
//     rule_file.h) that returns the first TRule_Failure. Read cells with
//     Rule_Int / Rule_In_Range; fill "%d" texts with Fill_Percent_D. Test it
//     without widgets.
//  2. Form (src/<area>/forms/TF<Name>.*), grown from its stub:
//
//         TFSomething::TFSomething(QWidget *parent)
//             : TRuleEditor(QStringLiteral("FSomething"), 956, 337, parent)
//         {
//             Finish_Create();          // sets the size, runs Set_Lang (the title)
//         }
//         void TFSomething::Create_Tables() // at the first showing
//         {
//             TRule_Table_Def t;
//             t.grid_name = "ACG_Read"; t.page_name = "TS_Read";
//             t.rows = 512; t.columns = 14; t.layout = Read_Layout();
//             // t.has_enable, t.check_box_cells when the table differs
//             TRuleGrid *g = Add_Table(t);
//             g->Set_Check_Column(1);
//             g->Set_Combo_Column(3, {"A", "B"});
//             ... more tables ...
//         }
//         QString File_Path() const override { return Something_File; }
//         QString Root_Name() const override { return "Root"; }
//         QString File_Version() const override { return "1.000"; }
//         int Error_Row_Text_Id() const override { return 4000; }
//         int Delete_Question_Id() const override { return 4001; }
//         TRule_Failure Check(const QVector<TRule_Rows> &t) const override
//         { return Something_Check(t[0], t[1]); }
//         void Set_Lang() override  // texts of widgets not built yet wait for the build
//         {
//             Apply_Frame_Texts({caption, desc, {ok, cancel, del, ins, copy, paste},
//                                {hint ids of the six buttons}});
//             Apply_Table_Texts(0, page caption id, {header id per column}, {hint id per column 1..});
//         }
//
//     Optional hooks: Prepare_Show (steps of the showing beyond the reset:
//     item lists that depend on sizes, hidden columns, values read from
//     ParGen.xml), Reset_Table (another reset), Value_To_Write and
//     Value_Loaded (attributes that are not a column's text), Row_Loaded
//     (defaults of attributes a row element lacks), After_Load, Compose (a
//     file of another shape), Owner_Only_File (a file that holds secrets).
//     Name widgets as the Parts do; everything above is
//     reachable by objectName for the tests.
//  3. Texts: resources/texts/<first id>_<what>.tsv.
//  4. The main window already opens every editor through the action table in
//     src/app/wizard_actions.cpp; the form's stub is registered in
//     src/app/forms/forms_registry.cpp.
//  5. Tests under tests/<area>/forms/: the editor driven through its widgets,
//     a table of check cases with the expected texts, golden files, a
//     reopen-and-OK round trip.
#include "common/forms/base_form.h"
#include "common/forms/rule_grid.h"
#include "common/rule_file.h"

#include <QVector>

class QLabel;
class QPushButton;
class QTabWidget;

// One table of an editor.
struct TRule_Table_Def {
    QString grid_name;            // objectName of the grid ("ACG_Modbus_Read")
    QString page_name;            // objectName of its page ("TS_Modbus_Read"), with two tables or more
    int rows = 0;                 // data rows
    int columns = 0;              // columns, column 0 (the numbers) included
    TRule_Table_Layout layout;    // its rows in the file
    bool has_enable = true;       // column 1 is the Enable box: "Y" at each showing and on Insert Row
    bool check_box_cells = false; // rows edited with the _CB routines
};

// Text ids of the frame's captions and hints; 0 keeps what the widget shows.
struct TRule_Frame_Texts {
    int caption = 0;
    int desc = 0;
    int buttons[6] = {0, 0, 0, 0, 0, 0}; // OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row
    int hints[6] = {0, 0, 0, 0, 0, 0};
};

class TRuleEditor : public TBaseForm {
    Q_OBJECT
public:
    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QTabWidget *PageControl1 = nullptr; // with two tables or more
    QWidget *P_Button = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;
    QPushButton *Btn_DelRow = nullptr;
    QPushButton *Btn_InsRow = nullptr;
    QPushButton *Btn_CopyRow = nullptr;
    QPushButton *Btn_PasteRow = nullptr;

    int Table_Count() const { return int(tables_.size()); }
    TRuleGrid *Grid(int table) const { return tables_.at(table).grid; }
    QWidget *Page(int table) const { return tables_.at(table).page; }
    // The table of the active page (0 without pages).
    int Active_Table() const;
    TRuleGrid *Active_Grid() const { return Grid(Active_Table()); }
    // A row of this table was copied since the showing.
    bool Do_Copy(int table) const { return tables_.at(table).copied; }
    const QStringList &Hints(int table) const { return tables_.at(table).hints; }

    // Builds the widgets now (the first showing does it otherwise).
    void Ensure_Built() override;
    bool Is_Built() const { return built_; }

    // The showing (also run by showEvent).
    void FormShow();
    // Validation: true when every check passes; else the first failure is shown.
    bool Controllo_dati();
    // True when no table would lose a filled row below a blank key cell on
    // saving; else that is shown (text 1542) for the first such table.
    bool Check_Rows_After_Blank_Key();
    // Writes the file; false (reason shown) when it cannot be written.
    bool Save_Configuration();

    // Removes row Num_Row of the grid: the rows below move up one, the last
    // row is emptied (Enable included); column 0 keeps its numbers.
    virtual void Delete_Row(int Num_Row, TRuleGrid *SGA);

    void Btn_OKClick();
    void Btn_CancelClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

protected:
    TRuleEditor(const QString &object_name, int client_width, int client_height, QWidget *parent = nullptr);

    // Creation: the constructor ends with Finish_Create; the tables are added,
    // in order, by Create_Tables when the widgets are built.
    void Finish_Create();
    virtual void Create_Tables() = 0;
    TRuleGrid *Add_Table(const TRule_Table_Def &def);

    // Texts (from Set_Lang).
    void Apply_Frame_Texts(const TRule_Frame_Texts &texts);
    // Header ids per column from 0; hint ids for columns 1.. in order.
    void Apply_Table_Texts(int table, int page_caption, const QVector<int> &header_ids, const QVector<int> &hint_ids);

    // What the editor says about its file.
    virtual QString File_Path() const = 0;
    virtual QString Root_Name() const = 0;
    virtual QString File_Version() const = 0;
    virtual int Error_Row_Text_Id() const = 0;
    virtual int Delete_Question_Id() const = 0;
    // The first failed check over the tables' texts (tables[i]: table i).
    virtual TRule_Failure Check(const QVector<TRule_Rows> &tables) const = 0;

    // Hooks with a default.
    virtual void Reset_Table(int table);
    virtual void Prepare_Show() {}
    virtual QString Value_To_Write(int table, int row_index, const QString &attribute) const;
    virtual void Value_Loaded(int table, int row_index, const QString &attribute, const QString &value);
    // A row element read whole, its cells in `cells` (entry c: column c).
    virtual void Row_Loaded(int table, int row_index, const QDomElement &element, QStringList &cells);
    // After the file's rows are in the grids.
    virtual void After_Load() {}
    // Reads the file into the tables' texts (tables[i]: table i, already
    // reset). By default through the tables' layouts and the hooks above; an
    // editor whose file has a document of its own reads through that document.
    virtual TRule_File_Read Read_Tables(const QString &path, QVector<TRule_Rows> &tables);
    // The file's bytes; false (with the reason) when it cannot be made.
    virtual bool Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const;
    // The table's file ends at the first row whose key cell is blank (its
    // layout's key column); rows below it are not written. By default, the
    // tables whose layout ends there.
    virtual bool Ends_At_Blank_Key(int table) const;
    // The file holds shared secrets or passwords: it is written readable by
    // its owner only.
    virtual bool Owner_Only_File() const { return false; }

    QVector<TRule_Rows> Table_Texts() const;

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Lay_Out();
    void Set_Tab_Order();
    // The next (step 1) or previous (-1) page that can be shown, round the
    // ends, becomes current and its table takes the focus.
    void Turn_Page(int step);
    struct Table {
        TRule_Table_Def def;
        TRuleGrid *grid = nullptr;
        QWidget *page = nullptr;
        QStringList hints;
        bool copied = false;
    };
    void Load_File();

    QVector<Table> tables_;
    int client_width_;
    int client_height_;
    bool keep_unreadable_ = false; // the file of this showing could not be read
    bool built_ = false;
};
