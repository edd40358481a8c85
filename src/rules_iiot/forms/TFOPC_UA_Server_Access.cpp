/*
 * Adapts the rule-editor frame to one grid, ASG, of OPC UA server variables. Create_Tables defines
 * the grid's check, combo and coloured columns and rewires Paste Row. Loading, checking and
 * composing the file are handed to the functions of opcua_server_rules, always on table 0. A
 * change of the Type combo runs VarSetLength, which fills the Length cell and locks it when the
 * type fixes the size; After_Load and Reset_Table restore that locking for a loaded or cleared
 * grid.
 */
#include "rules_iiot/forms/TFOPC_UA_Server_Access.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "rules_iiot/opcua_server_rules.h"

#include <QColor>
#include <QPushButton>

namespace C = OPC_UA_Srv_Col;

TFOPC_UA_Server_Access *FOPC_UA_Server_Access = nullptr;

namespace {
constexpr int Txt_Delete_Row = 4928;
constexpr int Txt_Position_Error = 4927;

// A colour written as 0x00BBGGRR.
QColor BGR(quint32 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }
} // namespace

TFOPC_UA_Server_Access::TFOPC_UA_Server_Access(QWidget *parent)
    : TRuleEditor(QStringLiteral("FOPC_UA_Server_Access"), 1200, 337, parent)
{
    Finish_Create();
}

void TFOPC_UA_Server_Access::Create_Tables()
{
    TRule_Table_Def t;
    t.grid_name = QStringLiteral("ASG");
    t.rows = OPC_UA_Server_Rows;
    t.columns = C::Count;
    t.layout = OPC_UA_Server_File_Layout(); // OK refuses filled rows below a blank Type
    t.has_enable = true;
    t.check_box_cells = true;
    ASG = Add_Table(t);
    for (int c : {int(C::Enable), int(C::Swap), int(C::Swap_Word), int(C::Swap_All)}) {
        ASG->Set_Check_Column(c);
        ASG->Set_Column_Alignment(c, Qt::AlignCenter);
    }
    ASG->Set_Combo_Column(C::Node_Type, OPC_UA_Server_Node_Types());
    ASG->Set_Combo_Column(C::Type, OPC_UA_Server_Var_Types());
    ASG->Set_Combo_Column(C::Start_Bit, OPC_UA_Server_Start_Bits());
    ASG->Set_Combo_Column(C::RW, OPC_UA_Server_RW_Types());
    const int widths[C::Count] = {40, 50, 120, 120, 70, 70, 70, 200, 70, 70, 70, 70, 200};
    for (int c = 0; c < C::Count; ++c)
        ASG->setColumnWidth(c, widths[c]);
    // Entry 0 is never used, because the loop below starts at column 1.
    const quint32 colours[C::Count] = {0,        0xB0D8FF, 0xFEFAE0, 0xFEFAE0, 0xA8FFA8, 0xA8FFA8, 0xA8FFA8,
                                       0xF4D6FC, 0xF4D6FC, 0xA8FFFF, 0xA8FFFF, 0xA8FFFF, 0xFFFFFF};
    for (int c = 1; c < C::Count; ++c)
        ASG->Set_Column_Color(c, BGR(colours[c]));
    // Only Type changes react; the combo's third argument is ignored.
    connect(ASG, &TRuleGrid::Combo_Changed, this, [this](int col, int row, int) {
        if (col == C::Type)
            VarSetLength(ASG->Cells(C::Type, row), col, row);
    });
    // Paste keeps the pasted Length while the type sets the rest.
    disconnect(Btn_PasteRow, &QPushButton::clicked, nullptr, nullptr);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TFOPC_UA_Server_Access::Btn_PasteRowClick_Keep_Length);
}

// A type without a preset length leaves the Length cell and its lock as they are. The R/W cell is
// filled only when empty, so a chosen access is never overwritten.
void TFOPC_UA_Server_Access::VarSetLength(const QString &ASelection, int ACol, int ARow)
{
    Q_UNUSED(ACol);
    QString length;
    bool editable = true;
    if (OPC_UA_Server_Type_Length(ASelection, length, editable)) {
        ASG->Set_Cells(C::Length, ARow, length);
        ASG->Set_Read_Only(C::Length, ARow, !editable);
    }
    if (ASG->Cells(C::RW, ARow).isEmpty())
        ASG->Set_Cells(C::RW, ARow, QStringLiteral("Read/Write"));
}

void TFOPC_UA_Server_Access::Btn_PasteRowClick_Keep_Length()
{
    // A row below 1 means no data row is selected, so there is no pasted row to fix up.
    const int row = ASG->Row();
    TRuleEditor::Btn_PasteRowClick();
    if (row < 1)
        return;
    // The pasted Length is saved before VarSetLength may overwrite it and then put back, so the
    // lock follows the type while the value stays the pasted one.
    const QString length = ASG->Cells(C::Length, row);
    VarSetLength(ASG->Cells(C::Type, row), 2, row);
    ASG->Set_Cells(C::Length, row, length);
}

void TFOPC_UA_Server_Access::Reset_Table(int table)
{
    // Each showing: every Enable box ticked, the swap boxes cleared, the
    // Length cells editable again.
    TRuleEditor::Reset_Table(table);
    ASG->Fill_Column(C::Enable, QStringLiteral("Y"));
    for (int c : {int(C::Swap), int(C::Swap_Word), int(C::Swap_All)})
        ASG->Fill_Column(c, QStringLiteral("N"));
    for (int r = 1; r <= ASG->Data_Rows(); ++r)
        ASG->Set_Read_Only(C::Length, r, false);
}

TRule_File_Read TFOPC_UA_Server_Access::Read_Tables(const QString &path, QVector<TRule_Rows> &tables)
{
    return Load_OPC_UA_Server_File(path, tables[0]);
}

void TFOPC_UA_Server_Access::After_Load()
{
    // The Length cells follow their types; the file's Length and R/W texts
    // stand.
    for (int r = 1; r <= ASG->Data_Rows(); ++r) {
        QString length;
        bool editable = true;
        const bool preset = OPC_UA_Server_Type_Length(ASG->Cells(C::Type, r), length, editable);
        // Unknown types and types with an editable preset leave Length editable.
        ASG->Set_Read_Only(C::Length, r, preset && !editable);
    }
}

bool TFOPC_UA_Server_Access::Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const
{
    // value(0) gives empty rows when no table is passed.
    return Compose_OPC_UA_Server_File(tables.value(0), out, error);
}

QString TFOPC_UA_Server_Access::File_Path() const
{
    return OPC_UA_Server_File;
}

QString TFOPC_UA_Server_Access::Root_Name() const { return QLatin1String(OPC_UA_Server_Root); }

QString TFOPC_UA_Server_Access::File_Version() const
{
    return QLatin1String(OPC_UA_Server_Version);
}

int TFOPC_UA_Server_Access::Error_Row_Text_Id() const
{
    return Txt_Position_Error;
}

int TFOPC_UA_Server_Access::Delete_Question_Id() const
{
    return Txt_Delete_Row;
}

TRule_Failure TFOPC_UA_Server_Access::Check(const QVector<TRule_Rows> &tables) const
{
    return OPC_UA_Server_Check(tables.value(0));
}

void TFOPC_UA_Server_Access::Set_Lang()
{
    TRule_Frame_Texts f;
    f.caption = 4900;
    f.desc = 4901;
    // Button captions 4902 to 4907 and hints 4908 to 4913, one pair per frame button.
    for (int i = 0; i < 6; ++i) {
        f.buttons[i] = 4902 + i;
        f.hints[i] = 4908 + i;
    }
    Apply_Frame_Texts(f);
    // Column header ids in column order; no column hints are given.
    Apply_Table_Texts(0, 0, {4914, 4915, 4939, 4916, 4917, 4931, 4918, 4919, 4929, 4932, 4933, 4934, 4920}, {});
}
