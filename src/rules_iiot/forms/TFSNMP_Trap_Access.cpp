/*
 * Edits the SNMP trap rules as two tabbed tables, one for read and one for write, on the
 * rule-editor frame. Create_Tables sets the combo, check and length limits of both grids.
 * Prepare_Show rebuilds the byte-position choices on each showing. Reset_Table, After_Load and a
 * click in the Enable column renumber the rows with SNMP_Row_Numbers. Loading, checking and
 * composing go through TSNMP_Trap_File, with table 0 as its read part and table 1 as its write
 * part.
 */
#include "rules_iiot/forms/TFSNMP_Trap_Access.h"

#include "common/ucomon.h"
#include "rules_iiot/snmp_trap_file.h"

TFSNMP_Trap_Access *FSNMP_Trap_Access = nullptr;

namespace {

// Gives "0" up to count - 1; 3 gives 0, 1, 2, and 0 gives an empty list.
QStringList Numbers(int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out << QString::number(i);
    return out;
}

} // namespace

TFSNMP_Trap_Access::TFSNMP_Trap_Access(QWidget *parent)
        : TRuleEditor(QStringLiteral("FSNMP_Trap_Access"), 1256, 337, parent)
{
    Finish_Create();
}

void TFSNMP_Trap_Access::Create_Tables()
{
    using namespace SNMP_Col;
    // Bit choices 0 to 7, shared by the R_Bit and W_Bit combos.
    const QStringList bits = Numbers(8);

    TRule_Table_Def read;
    read.grid_name = QStringLiteral("ACG_SNMP_Read");
    read.page_name = QStringLiteral("TS_SNMP_Read");
    read.rows = SNMP_Table_Rows;
    read.columns = SNMP_Read_Columns;
    read.layout = SNMP_Read_Layout();
    ACG_SNMP_Read = Add_Table(read);
    ACG_SNMP_Read->Set_Combo_Column(Community_Name, SNMP_Community_Names(), true);
    ACG_SNMP_Read->Set_Max_Length(Community_Name, SNMP_Text_Max_Length);
    ACG_SNMP_Read->Set_Combo_Column(Type, SNMP_Types());
    for (int c : {On_Change, On_Command, On_Timer})
        ACG_SNMP_Read->Set_Check_Column(c);
    ACG_SNMP_Read->Set_Combo_Column(R_Bit, bits);
    ACG_SNMP_Read->Set_Max_Length(R_Description, SNMP_Text_Max_Length);
    ACG_SNMP_Read->Set_Column_Sample(IP_Address, Grid_Sample_IPv4);
    ACG_SNMP_Read->Set_Combo_Column(R_Conversion, SNMP_Conversions());

    TRule_Table_Def write;
    write.grid_name = QStringLiteral("ACG_SNMP_Write");
    write.page_name = QStringLiteral("TS_SNMP_Write");
    write.rows = SNMP_Table_Rows;
    write.columns = SNMP_Write_Columns;
    write.layout = SNMP_Write_Layout();
    ACG_SNMP_Write = Add_Table(write);
    ACG_SNMP_Write->Set_Combo_Column(Community_Name, SNMP_Community_Names(), true);
    ACG_SNMP_Write->Set_Max_Length(Community_Name, SNMP_Text_Max_Length);
    ACG_SNMP_Write->Set_Combo_Column(Type, SNMP_Types());
    ACG_SNMP_Write->Set_Combo_Column(W_Bit, bits);
    ACG_SNMP_Write->Set_Max_Length(W_Description, SNMP_Text_Max_Length);
    ACG_SNMP_Write->Set_Combo_Column(W_Conversion, SNMP_Conversions());

    // Page indices follow the order of the Add_Table calls, so page 0 is read and page 1 is write.
    TS_SNMP_Read = Page(0);
    TS_SNMP_Write = Page(1);

    // Both grids report check clicks to one handler, which renumbers only for the Enable column.
    for (TRuleGrid *g : {ACG_SNMP_Read, ACG_SNMP_Write})
        connect(g, &TRuleGrid::Check_Clicked, this,
                [this, g](int col, int, bool) { ACG_SNMP_ReadCheckBoxClick(g, col); });
}

void TFSNMP_Trap_Access::ACG_SNMP_ReadCheckBoxClick(TRuleGrid *grid, int col)
{
    if (col == SNMP_Col::Enable)
        Index_Row_Build(grid);
}

bool TFSNMP_Trap_Access::Check_Error_CommName_Desc(const QString &str, int Check_Type)
{
    return ::Check_Error_CommName_Desc(str, Check_Type);
}

void TFSNMP_Trap_Access::Index_Row_Build(TRuleGrid *app_SGA)
{
    // Row i + 1 gets numbers[i]; if the list is shorter than the rows, the remaining rows keep
    // their old numbers.
    const QStringList numbers = SNMP_Row_Numbers(app_SGA->Rows());
    for (int i = 0; i < numbers.size(); ++i)
        app_SGA->Set_Number_Text(i + 1, numbers.at(i));
}

void TFSNMP_Trap_Access::Prepare_Show()
{
    // Positions are rebuilt on every showing from SNMP_Array_Bytes, for example 0 to 3 if it is 4.
    NByte_IN = SNMP_Array_Bytes;
    NByte_OUT = SNMP_Array_Bytes;
    ACG_SNMP_Read->Set_Combo_Column(SNMP_Col::R_Position, Numbers(NByte_IN));
    ACG_SNMP_Write->Set_Combo_Column(SNMP_Col::W_Position, Numbers(NByte_OUT));
}

void TFSNMP_Trap_Access::Reset_Table(int table)
{
    // The reset also restarts the row numbers before any load renumbers them.
    TRuleEditor::Reset_Table(table); // every row "Y" in Enable, the rest empty
    Grid(table)->Reset_Numbers();
}

void TFSNMP_Trap_Access::After_Load()
{
    // A file that was not there or could not be read leaves every row enabled
    // and numbered by the reset.
    Index_Row_Build(ACG_SNMP_Read);
    Index_Row_Build(ACG_SNMP_Write);
}

QString TFSNMP_Trap_Access::File_Path() const { return SNMP_Trap_File; }

QString TFSNMP_Trap_Access::Root_Name() const { return SNMP_Names::Root; }

QString TFSNMP_Trap_Access::File_Version() const { return SNMP_Names::Version; }

int TFSNMP_Trap_Access::Error_Row_Text_Id() const { return Txt_SNMP_Error_Row; }

int TFSNMP_Trap_Access::Delete_Question_Id() const { return Txt_SNMP_Delete_Row; }

namespace {

TSNMP_Trap_File Document_Of(const QVector<TRule_Rows> &tables)
{
    // A missing table becomes an empty part, because value() returns default rows.
    TSNMP_Trap_File doc;
    doc.read = tables.value(0);
    doc.write = tables.value(1);
    return doc;
}

} // namespace

TRule_File_Read TFSNMP_Trap_Access::Read_Tables(const QString &path, QVector<TRule_Rows> &tables)
{
    TSNMP_Trap_File doc;
    // The load result goes to Fill_Editor_Tables, which fills the tables and returns the read
    // status.
    return doc.Fill_Editor_Tables(doc.Load(path), tables);
}

TRule_Failure TFSNMP_Trap_Access::Check(const QVector<TRule_Rows> &tables) const
{
    return Document_Of(tables).Check(&SL_Check_Desc);
}

bool TFSNMP_Trap_Access::Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const
{
    return Document_Of(tables).Compose(out, error);
}

void TFSNMP_Trap_Access::Set_Lang()
{
    TRule_Frame_Texts f;
    f.caption = 3200;
    f.desc = 3201;
    // Button captions 3202 to 3207 and hints 3210 to 3215.
    for (int i = 0; i < 6; ++i) {
        f.buttons[i] = 3202 + i;
        f.hints[i] = 3210 + i;
    }
    Apply_Frame_Texts(f);
    // Header ids and hint ids of the read table in column order, then the same for the write
    // table.
    Apply_Table_Texts(0, 3208,
                      {3216, 3217, 3218, 3219, 3220, 3221, 3222, 3223, 3224, 3225, 3226, 3227, 3228, 3281, 3229},
                      {3239, 3240, 3241, 3242, 3243, 3244, 3245, 3246, 3247, 3248, 3249, 3250, 3283, 3251});
    Apply_Table_Texts(1, 3209, {3230, 3231, 3232, 3233, 3234, 3235, 3236, 3237, 3282, 3238},
                      {3252, 3253, 3254, 3255, 3256, 3257, 3258, 3284, 3259});
}
