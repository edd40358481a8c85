/*
 * Builds a two-table BACnet object editor on TRuleEditor. Create_Tables makes a read grid and a
 * write grid that share columns but differ in layout and Data Type list. Prepare_Show sizes both
 * grids and fills their Position lists before showing. Check, Read_Tables and Compose pass the
 * tables, read table at index 0 and write table at index 1, to BACnet_Objects_Check and
 * TBACnet_Objects_File. Check uses the byte counts and the description flag that Prepare_Show
 * sets, so it expects a show to have run first.
 */
#include "rules_fieldbus/forms/TFBACnetSlaveSetAccess.h"

#include "common/ucomon.h"
#include "params/pargen_document.h"
#include "params/pargen_names.h"
#include "rules_fieldbus/bacnet_objects.h"
#include "rules_fieldbus/forms/TFBACnet_Eng_Unit.h"

#include <QTabWidget>

TFBACnetSlaveSetAccess *FBACnetSlaveSetAccess = nullptr;

namespace {

// Gives the texts "0" to count-1 for a combo column; for example, Numbers(3) gives "0", "1", "2".
QStringList Numbers(int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out << QString::number(i);
    return out;
}

} // namespace

TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess(QWidget *parent)
        : TRuleEditor(QStringLiteral("FBACnetSlaveSetAccess"), 920, 337, parent)
{
    Finish_Create();
}

void TFBACnetSlaveSetAccess::Create_Tables()
{
    // Starts with the row count for short names; Prepare_Show resizes both grids once ParGen.xml
    // has been read.
    const int rows = BACnet_Object_Limit(false);
    // Offers bit positions 0 to 7 in the Bit column.
    const QStringList bits = Numbers(8);
    // Index t picks the table: 0 is read and 1 is write, the order that Check, Read_Tables and
    // Compose also use.
    TRuleGrid *grids[2] = {};
    for (int t = 0; t < 2; ++t) {
        TRule_Table_Def def;
        def.grid_name = t ? QStringLiteral("ACG_BACnet_in_Write") : QStringLiteral("ACG_BACnet_in_Read");
        def.page_name = t ? QStringLiteral("TS_BACnet_in_Write") : QStringLiteral("TS_BACnet_in_Read");
        def.rows = rows;
        def.columns = BACnet_Objects_Columns;
        def.layout = t ? BACnet_Write_Layout() : BACnet_Read_Layout();
        def.has_enable = false;
        TRuleGrid *g = Add_Table(def);
        g->Set_Combo_Column(BACnet_Col::Data_Type, t ? BACnet_Write_Data_Types() : BACnet_Read_Data_Types());
        g->Set_Combo_Column(BACnet_Col::Bit, bits);
        g->Set_Check_Column(BACnet_Col::Swap);
        g->Set_Check_Column(BACnet_Col::SwapWord);
        g->Set_Header(BACnet_Col::SwapWord, QStringLiteral("Swap Word"));
        g->Set_Double_Click_Action(BACnet_Col::Eng_Unit);
        g->setColumnWidth(BACnet_Col::Data_Type, 170);
        g->setColumnWidth(BACnet_Col::Mnemonic, 260);
        connect(g, &TRuleGrid::Cell_Double_Clicked, this, [this, g](int col, int row) {
            if (col == BACnet_Col::Eng_Unit)
                Eng_Unit_DblClick(g, row);
        });
        grids[t] = g;
    }
    ACG_BACnet_in_Read = grids[0];
    ACG_BACnet_in_Write = grids[1];
    // Only the write table presets Length from its Data Type; the read table has no combo handler.
    connect(ACG_BACnet_in_Write, &TRuleGrid::Combo_Changed, this,
            [this](int col, int row, int) { ACG_BACnet_in_WriteComboChange(col, row); });
}

void TFBACnetSlaveSetAccess::Eng_Unit_DblClick(TRuleGrid *grid, int row)
{
    // Rows below 1 are ignored, and so is a grid or picker that does not exist yet.
    if (!grid || row < 1 || row >= grid->Row_Count() || !FBACnet_Eng_Unit)
        return;
    QString code = grid->Cells(BACnet_Col::Eng_Unit, row);
    // The cell changes only when the picker reports a choice, so a cancelled pick keeps the old
    // code.
    if (FBACnet_Eng_Unit->Pick(code))
        grid->Set_Cells(BACnet_Col::Eng_Unit, row, code);
}

void TFBACnetSlaveSetAccess::ACG_BACnet_in_WriteComboChange(int col, int row)
{
    if (col != BACnet_Col::Data_Type || row < 1)
        return;
    const QString preset = BACnet_Length_Preset(ACG_BACnet_in_Write->Cells(col, row));
    // An empty preset leaves the Length the user typed.
    if (!preset.isEmpty())
        ACG_BACnet_in_Write->Set_Cells(BACnet_Col::Length, row, preset);
}

void TFBACnetSlaveSetAccess::Prepare_Show()
{
    PageControl1->setTabVisible(0, true);
    PageControl1->setTabVisible(1, true);
    // Both exchange arrays get the same byte count, so each Position list offers 0 to
    // BACnet_Exchange_Bytes-1.
    NByte_IN = BACnet_Exchange_Bytes;
    NByte_OUT = BACnet_Exchange_Bytes;
    ACG_BACnet_in_Read->Set_Combo_Column(BACnet_Col::Position, Numbers(NByte_IN));
    ACG_BACnet_in_Write->Set_Combo_Column(BACnet_Col::Position, Numbers(NByte_OUT));
    // Reset before reading, so a missing or unreadable ParGen.xml falls back to short names, not
    // to the value from the previous show.
    Desc_Lenght = false;
    ParGen_Reader reader;
    if (reader.Load_Configuration())
        Desc_Lenght = reader.Text(QLatin1String(PG::BACnet_Desc_Chars_Limit)) == QLatin1String("1");
    const int rows = BACnet_Object_Limit(Desc_Lenght);
    ACG_BACnet_in_Read->Set_Data_Rows(rows);
    ACG_BACnet_in_Write->Set_Data_Rows(rows);
}

TRule_Failure TFBACnetSlaveSetAccess::Check(const QVector<TRule_Rows> &tables) const
{
    // The row limit follows the flag read at the last show, so the check matches the rows the
    // grids were given.
    return BACnet_Objects_Check(tables.value(0), tables.value(1), NByte_IN, NByte_OUT,
                                BACnet_Object_Limit(Desc_Lenght));
}

TRule_File_Read TFBACnetSlaveSetAccess::Read_Tables(const QString &path, QVector<TRule_Rows> &tables)
{
    TBACnet_Objects_File doc;
    // The read grid's row count caps both tables, since both are sized alike.
    const TRule_File_Read r = doc.Load(path, ACG_BACnet_in_Read->Data_Rows());
    // The tables are replaced only when the file was read, so a failed load leaves the editor's
    // rows as they were.
    if (r.read)
        tables = {doc.Read, doc.Write};
    return r;
}

bool TFBACnetSlaveSetAccess::Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const
{
    TBACnet_Objects_File doc;
    // A missing table becomes an empty one through value().
    doc.Read = tables.value(0);
    doc.Write = tables.value(1);
    return doc.Compose(out, error);
}

QString TFBACnetSlaveSetAccess::File_Path() const { return BACnet_Slave_SetAccess_File; }

QString TFBACnetSlaveSetAccess::Root_Name() const { return BACnet_Objects_Root; }

QString TFBACnetSlaveSetAccess::File_Version() const { return BACnet_Objects_Version; }

int TFBACnetSlaveSetAccess::Error_Row_Text_Id() const { return Txt_BACnet_Error_Row; }

int TFBACnetSlaveSetAccess::Delete_Question_Id() const { return Txt_BACnet_Delete_Row; }

void TFBACnetSlaveSetAccess::Set_Lang()
{
    TRule_Frame_Texts f;
    f.caption = 2100;
    f.desc = 2101;
    for (int i = 0; i < 6; ++i) {
        // Buttons take ids 2102 to 2107 and hints take 2110 to 2115.
        f.buttons[i] = 2102 + i;
        f.hints[i] = 2110 + i;
    }
    Apply_Frame_Texts(f);
    // Column 7 keeps its fixed header "Swap Word"; the tables show no hints.
    Apply_Table_Texts(0, 2108, {2116, 2117, 2118, 2119, 2120, 2121, 2122, 0, 2123}, {});
    Apply_Table_Texts(1, 2109, {2124, 2125, 2126, 2127, 2128, 2129, 2130, 0, 2131}, {});
}
