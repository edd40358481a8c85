/*
 * Editor form for the two EtherCAT slave variable tables, built on TRuleEditor: table 0 is slave
 * to master and table 1 is master to slave. It supplies the grids, the file path, root and
 * version, the check, and the read and compose of the slave file document. Edits that can shift a
 * variable (a type choice, edits in columns 1 to 3, the enable check, row moves, delete, paste)
 * recompute the read-only Position and Bit columns through ::Calc_Position_Bit, and changes to the
 * enabled rows redo the Group column through ::Show_Group. Group lists come from the group file,
 * read in Prepare_Show and shown on each non-spontaneous show. Each row's Length cell (column 3)
 * is locked or editable according to its type, as EtherCAT_Type_Length reports.
 */
#include "rules_iiot/forms/TFEtherCATSlave.h"

#include "common/lang_format.h"
#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/ucomon.h"

#include <QFileInfo>
#include <QPushButton>
#include <QShowEvent>

// The form instance used by the rest of the program; it is null until assigned.
TFEtherCATSlave *FEtherCATSlave = nullptr;

namespace {

// A colour given as 0xBBGGRR.
QColor Bgr(quint32 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

// Adds a 110 x 28 button to parent at x, 6 pixels from the top, with auto-default and default off
// so it never takes the default-button role.
QPushButton *Extra_Button(QWidget *parent, const QString &name, const QString &caption, int x)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setGeometry(x, 6, 110, 28);
    return b;
}

} // namespace

// VarType is filled first because Create_Tables passes it to Set_Combo_Column for each type
// column.
TFEtherCATSlave::TFEtherCATSlave(QWidget *parent) : TRuleEditor(QStringLiteral("FEtherCATSlave"), 1200, 337, parent)
{
    VarType = EtherCAT_Var_Types();
    Finish_Create();
}

void TFEtherCATSlave::Create_Tables()
{
    // Both directions share one setup; their column indices come from EtherCAT_Columns(sm), so a
    // column may sit at a different index in each table.
    for (bool sm : {true, false}) {
        const TEtherCAT_Columns &c = EtherCAT_Columns(sm);
        TRule_Table_Def t;
        t.grid_name = sm ? QStringLiteral("ASG_SlaveMaster") : QStringLiteral("ASG_MasterSlave");
        t.page_name = sm ? QStringLiteral("TS_SlaveToMaster") : QStringLiteral("TS_MasterToSlave");
        t.rows = EtherCAT_Table_Rows;
        t.columns = c.count;
        t.layout = EtherCAT_Var_Layout(sm);
        TRuleGrid *g = Add_Table(t);
        (sm ? ASG_SlaveMaster : ASG_MasterSlave) = g;

        g->setColumnWidth(0, 40);
        g->setColumnWidth(c.enable, 50);
        g->setColumnWidth(c.type, 120);
        g->setColumnWidth(c.length, 100);
        g->setColumnWidth(c.name, 280);
        for (int col : {c.init, c.position, c.bit, c.group, c.mnemonic})
            if (col > 0)
                g->setColumnWidth(col, 100);
        g->Set_Column_Alignment(c.enable, Qt::AlignCenter);
        g->Set_Combo_Column(c.type, VarType);
        for (int col : {c.position, c.bit, c.group})
            g->Set_Read_Only_Column(col, true);
        g->Set_Column_Color(c.enable, Bgr(0xB0D8FF));
        for (int col : {c.type, c.length, c.name})
            g->Set_Column_Color(col, Bgr(0xFEFAE0));
        if (c.init > 0)
            g->Set_Column_Color(c.init, Bgr(0xA8FFA8));
        g->Set_Column_Color(c.position, Bgr(0xF4D6FC));
        g->Set_Column_Color(c.bit, Bgr(0xF4D6FC));
        g->Set_Column_Color(c.group, Bgr(0xA8FFFF));
        g->Set_Column_Color(c.mnemonic, Qt::white);

        connect(g, &TRuleGrid::Combo_Changed, this, [this, g](int col, int row, int) {
            // Only column 2, the type combo, matters: a new type sets the row's Length text and
            // lock, and positions change with the size.
            if (col != 2)
                return;
            VarSetLength(g, g->Cells(col, row), col, row);
            Calc_Position_Bit(g, Is_StM(g));
        });
        connect(g, &TRuleGrid::Cell_Edited, this, [this, g](int col, int) {
            // Edits in columns 1 to 3 (enable, type, length) can change sizes and so the
            // positions; other columns leave them alone.
            if (col >= 1 && col <= 3)
                Calc_Position_Bit(g, Is_StM(g));
        });
        connect(g, &TRuleGrid::Check_Clicked, this, [this, g](int col, int, bool) {
            // The enable check changes which rows count, so both the group names and the positions
            // are redone.
            if (col == 1)
                Refresh(g);
        });
    }

    // The frame's Delete, Insert and Paste are followed here by the group
    // column and the positions.
    disconnect(Btn_DelRow, &QPushButton::clicked, this, nullptr);
    // A null slot removes every connection from this form to the button's clicked signal, so only
    // the replacements below run.
    disconnect(Btn_InsRow, &QPushButton::clicked, this, nullptr);
    disconnect(Btn_PasteRow, &QPushButton::clicked, this, nullptr);
    connect(Btn_DelRow, &QPushButton::clicked, this, &TFEtherCATSlave::Delete_Row);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TFEtherCATSlave::Insert_Row);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TFEtherCATSlave::Paste_Row);

    // Positions follow a 118-pixel pitch from x 16, at slots 6, 7 and 8: 16 + 6*118 = 724, then
    // 842 and 960.
    Btn_MoveUp = Extra_Button(P_Button, QStringLiteral("Btn_MoveUp"), QStringLiteral("Move Up"), 16 + 6 * 118);
    Btn_MoveDown = Extra_Button(P_Button, QStringLiteral("Btn_MoveDown"), QStringLiteral("Move Down"), 16 + 7 * 118);
    Btn_Import_IO_Link = Extra_Button(P_Button, QStringLiteral("Btn_Import_IO_Link"), QStringLiteral("Import IO Link"),
                                      16 + 8 * 118);
    connect(Btn_MoveUp, &QPushButton::clicked, this, &TFEtherCATSlave::Btn_MoveUpClick);
    connect(Btn_MoveDown, &QPushButton::clicked, this, &TFEtherCATSlave::Btn_MoveDownClick);
    connect(Btn_Import_IO_Link, &QPushButton::clicked, this, &TFEtherCATSlave::Btn_Import_IO_LinkClick);
}

QString TFEtherCATSlave::File_Path() const { return EtherCAT_Slave_File; }

QString TFEtherCATSlave::Root_Name() const { return QString::fromLatin1(ECF::Slave_Root); }

QString TFEtherCATSlave::File_Version() const { return QString::fromLatin1(ECF::Slave_Version); }

int TFEtherCATSlave::Error_Row_Text_Id() const { return Txt_EC_Error_Row; }

int TFEtherCATSlave::Delete_Question_Id() const { return Txt_EC_Delete_Row; }

// tables.value(i) gives an empty TRule_Rows when index i is absent instead of failing.
TRule_Failure TFEtherCATSlave::Check(const QVector<TRule_Rows> &tables) const
{
    return EtherCAT_Check_Variables(tables.value(0), tables.value(1));
}

// The document's s2m and m2s rows fill tables 0 and 1 in that order, and the load result goes to
// Fill_Rule_Tables.
TRule_File_Read TFEtherCATSlave::Read_Tables(const QString &path, QVector<TRule_Rows> &tables)
{
    TEtherCAT_Slave_File file;
    return Fill_Rule_Tables(file.Load(path), {&file.s2m, &file.m2s}, tables);
}

// This is the reverse of Read_Tables: table 0 becomes s2m, table 1 becomes m2s, and the document
// writes the bytes or sets error.
bool TFEtherCATSlave::Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const
{
    TEtherCAT_Slave_File file;
    file.s2m = tables.value(0);
    file.m2s = tables.value(1);
    return file.Compose(out, error);
}

// Text ids: caption 3700, description 3701, six buttons 3702 to 3707 and their hints 3708 to 3713;
// then each table gets its tab title (3734, 3735), its header ids and its hint ids.
void TFEtherCATSlave::Set_Lang()
{
    TRule_Frame_Texts f;
    f.caption = 3700;
    f.desc = 3701;
    for (int i = 0; i < 6; ++i) {
        f.buttons[i] = 3702 + i;
        f.hints[i] = 3708 + i;
    }
    Apply_Frame_Texts(f);
    Apply_Table_Texts(0, 3734, {3714, 3715, 3716, 3717, 3719, 3720, 3721, 3722, 3759, 3723},
                      {3724, 3725, 3726, 3728, 3729, 3730, 3731, 3761, 3732});
    Apply_Table_Texts(1, 3735, {3736, 3737, 3738, 3739, 3740, 3741, 3742, 3760, 3743},
                      {3744, 3745, 3746, 3747, 3748, 3749, 3762, 3750});
    // The import button is null until Create_Tables builds it, so it is checked first.
    if (Btn_Import_IO_Link) {
        Btn_Import_IO_Link->setText(LT(3763));
        Btn_Import_IO_Link->setToolTip(LT(3764));
    }
}

void TFEtherCATSlave::Prepare_Show()
{
    // A group file that cannot be read gives no groups here; the group
    // editor reports it when it is opened.
    TEtherCAT_Group_File groups;
    // When the file is not read, both group lists are emptied rather than kept from an earlier
    // show.
    const bool read = groups.Load(EtherCAT_Slave_Group_File).read;
    Group_StoM = read ? EtherCAT_Editor_Groups(groups, true) : QVector<TGroup>();
    Group_MtoS = read ? EtherCAT_Editor_Groups(groups, false) : QVector<TGroup>();
}

// After the frame's reset, each Length cell (column 3) is made editable again, undoing locks left
// by fixed-size types.
void TFEtherCATSlave::Reset_Table(int table)
{
    TRuleEditor::Reset_Table(table);
    TRuleGrid *g = Grid(table);
    for (int r = 1; r <= EtherCAT_Table_Rows; ++r)
        g->Set_Read_Only(3, r, false);
}

void TFEtherCATSlave::After_Load()
{
    for (TRuleGrid *g : {ASG_SlaveMaster, ASG_MasterSlave})
        for (int r = 1; r <= EtherCAT_Table_Rows; ++r) {
            // Only "N" unchecks a row; anything else read is an enabled row.
            if (g->Cells(1, r) != QLatin1String("N"))
                g->Set_Cells(1, r, QStringLiteral("Y"));
            // Editability follows each row's type, so it is rebuilt for every row once the cells
            // are filled.
            Length_Editable(g, r);
        }
}

void TFEtherCATSlave::showEvent(QShowEvent *event)
{
    TRuleEditor::showEvent(event);
    // Spontaneous shows come from the window system; only shows the program requests refill both
    // Group columns.
    if (!event->spontaneous()) {
        Show_Group(ASG_SlaveMaster, true);
        Show_Group(ASG_MasterSlave, false);
    }
}

// Copies the grid into rows, lets the free ::Calc_Position_Bit fill positions and bits in place,
// then writes back only the cells whose text differs. rows[i] is grid row i + 1, and columns past
// a row's size are skipped.
void TFEtherCATSlave::Calc_Position_Bit(TRuleGrid *grid, bool SlaveMaster)
{
    const TEtherCAT_Columns &c = EtherCAT_Columns(SlaveMaster);
    TRule_Rows rows = grid->Rows();
    ::Calc_Position_Bit(rows, SlaveMaster);
    for (int i = 0; i < rows.size(); ++i)
        for (int col : {c.position, c.bit})
            if (col < rows.at(i).size() && grid->Cells(col, i + 1) != rows.at(i).at(col))
                grid->Set_Cells(col, i + 1, rows.at(i).at(col));
}

// One flag per row is true only for an exact "Y" in column 1. names.at(r - 1) needs ::Show_Group
// to return EtherCAT_Table_Rows names, and only changed cells are written.
void TFEtherCATSlave::Show_Group(TRuleGrid *grid, bool SlaveMaster)
{
    const int col = EtherCAT_Columns(SlaveMaster).group;
    QVector<bool> enabled;
    enabled.reserve(EtherCAT_Table_Rows);
    for (int r = 1; r <= EtherCAT_Table_Rows; ++r)
        enabled << (grid->Cells(1, r) == QLatin1String("Y"));
    const QStringList names = ::Show_Group(enabled, SlaveMaster ? Group_StoM : Group_MtoS);
    for (int r = 1; r <= EtherCAT_Table_Rows; ++r)
        if (grid->Cells(col, r) != names.at(r - 1))
            grid->Set_Cells(col, r, names.at(r - 1));
}

// An unknown type makes EtherCAT_Type_Length return false and leaves the cell untouched. Otherwise
// the length text is written, and the cell is locked unless the type's length is editable.
void TFEtherCATSlave::VarSetLength(TRuleGrid *Sender, const QString &ASelection, int, int ARow)
{
    QString length;
    bool editable = false;
    if (!EtherCAT_Type_Length(ASelection, length, editable))
        return;
    Sender->Set_Cells(3, ARow, length);
    Sender->Set_Read_Only(3, ARow, !editable);
}

// Unlike VarSetLength this never changes the text, only the lock; a type EtherCAT_Type_Length does
// not know leaves the cell editable.
void TFEtherCATSlave::Length_Editable(TRuleGrid *grid, int row)
{
    QString length;
    bool editable = true;
    if (!EtherCAT_Type_Length(grid->Cells(2, row), length, editable))
        editable = true;
    grid->Set_Read_Only(3, row, !editable);
}

void TFEtherCATSlave::Refresh(TRuleGrid *grid)
{
    Show_Group(grid, Is_StM(grid));
    Calc_Position_Bit(grid, Is_StM(grid));
}

// Moves off either end do nothing, such as row 1 up (other 0) or row 256 down (other 257). Columns
// from 1 onward are swapped, so column 0 keeps its cells. col is the current column only when the
// current row is the one moved, and -1 otherwise.
void TFEtherCATSlave::MoveRow_ASG(int Num_Row, TRuleGrid *ASG, bool MoveRowUp)
{
    const int other = MoveRowUp ? Num_Row - 1 : Num_Row + 1;
    if (Num_Row < 1 || Num_Row > EtherCAT_Table_Rows || other < 1 || other > EtherCAT_Table_Rows)
        return;
    const int col = ASG->Row() == Num_Row ? ASG->Col() : -1;
    for (int c = 1; c < ASG->columnCount(); ++c) {
        const QString a = ASG->Cells(c, Num_Row);
        ASG->Set_Cells(c, Num_Row, ASG->Cells(c, other));
        ASG->Set_Cells(c, other, a);
    }
    // The length locks follow the swapped types.
    Length_Editable(ASG, Num_Row);
    Length_Editable(ASG, other);
    // The selection follows the moved row: the cell the user was on, where
    // the next keys type; the whole row when it was chosen by its number.
    if (col >= 1)
        ASG->Set_Current(col, other);
    else
        ASG->Select_Row(other);
}

// MoveRow_ASG ignores rows that cannot move, yet Refresh runs either way.
void TFEtherCATSlave::Btn_MoveUpClick()
{
    TRuleGrid *g = Active_Grid();
    MoveRow_ASG(g->Row(), g, true);
    Refresh(g);
}

void TFEtherCATSlave::Btn_MoveDownClick()
{
    TRuleGrid *g = Active_Grid();
    MoveRow_ASG(g->Row(), g, false);
    Refresh(g);
}

// Nothing happens without a current row. Rows below the deleted one shift up, so their locks are
// rebuilt from row on. Refresh also runs when the user answers No.
void TFEtherCATSlave::Delete_Row()
{
    TRuleGrid *g = Active_Grid();
    const int row = g->Row();
    if (row < 1)
        return;
    if (Message_Dlg(Rule_Row_Question(LT(Txt_EC_Delete_Row), row), MsgKind::Confirmation, Msg_Yes | Msg_No)
        == Msg_Yes) {
        Grid_Delete_Row(row, g);
        g->Set_Cells(1, EtherCAT_Table_Rows, QStringLiteral("Y")); // the freed last row
        for (int r = row; r <= EtherCAT_Table_Rows; ++r)
            Length_Editable(g, r);
    }
    Refresh(g);
}

// Rows from the insertion point shift down, so their locks are rebuilt and the Group column is
// redone.
void TFEtherCATSlave::Insert_Row()
{
    TRuleGrid *g = Active_Grid();
    const int row = g->Row();
    if (row < 1)
        return;
    Grid_Insert_Row(row, g, true);
    for (int r = row; r <= EtherCAT_Table_Rows; ++r)
        Length_Editable(g, r);
    Show_Group(g, Is_StM(g));
}

// The frame's paste fills the current row; that row's lock is rebuilt, then groups and positions
// are refreshed.
void TFEtherCATSlave::Paste_Row()
{
    TRuleGrid *g = Active_Grid();
    const int row = g->Row();
    if (row < 1)
        return;
    Btn_PasteRowClick();
    Length_Editable(g, row);
    Refresh(g);
}

// A missing path or file returns silently after the question. A read failure is shown before any
// table is reset. Each table is then reset and filled in file order with type, length, name,
// position and bit, and all its locks are rebuilt.
void TFEtherCATSlave::Btn_Import_IO_LinkClick()
{
    if (Message_Dlg(LT(Txt_EC_Import_Question), MsgKind::Confirmation, Msg_Yes | Msg_No) != Msg_Yes)
        return;
    if (IOLink_SetAccess_File.isEmpty() || !QFileInfo(IOLink_SetAccess_File).isFile())
        return;
    TEtherCAT_Import import;
    QString error;
    if (!Read_EtherCAT_Import(IOLink_SetAccess_File, import, &error)) {
        Show_Error_Text(error); // both tables stay as they were
        return;
    }
    for (bool sm : {true, false}) {
        const int table = sm ? 0 : 1;
        TRuleGrid *g = Grid(table);
        const TEtherCAT_Columns &c = EtherCAT_Columns(sm);
        TRuleEditor::Reset_Table(table);
        const QVector<TEtherCAT_Import_Row> &rows = sm ? import.s2m : import.m2s;
        // Rows past the table size are dropped, for example 300 imported rows fill 256.
        const int n = qMin(int(rows.size()), EtherCAT_Table_Rows);
        for (int i = 0; i < n; ++i) {
            const TEtherCAT_Import_Row &v = rows.at(i);
            g->Set_Cells(c.type, i + 1, v.Type);
            g->Set_Cells(c.length, i + 1, v.Length);
            g->Set_Cells(c.name, i + 1, v.Name);
            g->Set_Cells(c.position, i + 1, v.Position);
            g->Set_Cells(c.bit, i + 1, v.Bit);
        }
        for (int r = 1; r <= EtherCAT_Table_Rows; ++r)
            Length_Editable(g, r);
    }
    for (bool sm : {true, false}) {
        // The count of dropped rows per direction is warned about: 300 rows give 44.
        const int left_out = int((sm ? import.s2m : import.m2s).size()) - EtherCAT_Table_Rows;
        if (left_out > 0)
            Message_Dlg(Format_Lang(Txt_EC_Import_Left_Out, {left_out, LT(sm ? 3734 : 3735)}), MsgKind::Warning,
                        Msg_Ok);
    }
}
