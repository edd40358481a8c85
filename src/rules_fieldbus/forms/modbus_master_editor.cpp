/*
 * Implements the base that both Modbus master editors share. It builds the read and write grids
 * from the variant's column layout, prepares the combo lists and the working mode before each
 * showing, and moves rows between the grids and the file document. For the RTU master it also
 * keeps the chosen topic index of each read row in ComboItem_Topic. That index is set by combo
 * changes and by reading the file, written back into the document's topic column on compose, and
 * put into the grid cells by After_Load. The TCP master keeps that vector empty and skips all of
 * this.
 */
#include "rules_fieldbus/forms/modbus_master_editor.h"

#include "common/numbers.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "params/pargen_document.h"
#include "params/pargen_names.h"

#include <QFileInfo>
#include <QTabWidget>

namespace {

// Returns the texts "0" to count-1, e.g. 8 gives "0" to "7"; zero or less gives an empty list.
QStringList Numbers(int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out << QString::number(i);
    return out;
}

} // namespace

// The height is fixed at 337; the variant is kept by reference and must outlive the editor.
TModbus_Master_Editor::TModbus_Master_Editor(const TModbus_Master_Variant &variant, const QString &name,
                                             int client_width, QWidget *parent)
    : TRuleEditor(name, client_width, 337, parent), v_(variant)
{
}

void TModbus_Master_Editor::Create_Tables()
{
    // o shifts the fixed column numbers below by the variant's offset, e.g. with o = 2 the read
    // Swap column is 12.
    const int o = v_.Offset();
    const QStringList bits = Numbers(8);

    TRule_Table_Def read;
    read.grid_name = QStringLiteral("ACG_Modbus_Read");
    read.page_name = QStringLiteral("TS_Modbus_Read");
    read.rows = Modbus_Table_Rows;
    read.columns = v_.read_columns;
    read.layout = Modbus_Read_Layout(v_);
    ACG_Modbus_Read = Add_Table(read);
    ACG_Modbus_Read->Set_Combo_Column(v_.R_Type(), Modbus_Read_Types());
    ACG_Modbus_Read->Set_Combo_Column(v_.R_Bit(), bits);
    ACG_Modbus_Read->Set_Check_Column(10 + o); // Swap
    ACG_Modbus_Read->Set_Check_Column(11 + o); // SwapWord
    ACG_Modbus_Read->Set_Combo_Column(v_.R_Topic(), List_Publish_Topic);
    // The topic column starts hidden, and Prepare_Show hides it again on every showing.
    ACG_Modbus_Read->Set_Column_Hidden(v_.R_Topic(), true);

    TRule_Table_Def write;
    write.grid_name = QStringLiteral("ACG_Modbus_Write");
    write.page_name = QStringLiteral("TS_Modbus_Write");
    write.rows = Modbus_Table_Rows;
    write.columns = v_.write_columns;
    write.layout = Modbus_Write_Layout(v_);
    ACG_Modbus_Write = Add_Table(write);
    ACG_Modbus_Write->Set_Combo_Column(v_.W_Type(), Modbus_Write_Types());
    ACG_Modbus_Write->Set_Combo_Column(v_.W_Bit(), bits);
    for (int c : {7 + o, 8 + o, 12 + o, 13 + o}) // On Change, On CMD, Swap, SwapWord
        ACG_Modbus_Write->Set_Check_Column(c);
    // Only the TCP grids have an IP address column at 2, and only they get a sample for it.
    for (TRuleGrid *g : {ACG_Modbus_Read, ACG_Modbus_Write})
        if (v_.tcp)
            g->Set_Column_Sample(2, Grid_Sample_IPv4); // Slave IP Address

    if (!v_.tcp) {
        // A topic chosen in a read row is kept by its index.
        connect(ACG_Modbus_Read, &TRuleGrid::Combo_Changed, this, [this](int col, int row, int index) {
            // Grid data rows start at 1, so row r is stored at r-1; rows beyond the vector, and
            // every row of the TCP variant, are ignored.
            if (col == v_.R_Topic() && row >= 1 && row <= ComboItem_Topic.size())
                ComboItem_Topic[row - 1] = index;
        });
    }
}

QString TModbus_Master_Editor::Get_Topic_From_Index(int index) const
{
    if (index < 0 || index >= List_Publish_Topic.size())
        return QString();
    return List_Publish_Topic.at(index);
}

int TModbus_Master_Editor::Get_Index_From_Topic(const QString &topic, int index) const
{
    // Example: with the list a, b, a, topic a with index 2 gives 2, while index -1 gives 0, so a
    // row keeps its own entry among duplicates.
    if (index >= 0 && index < List_Publish_Topic.size() && List_Publish_Topic.at(index) == topic)
        return index;
    return int(List_Publish_Topic.indexOf(topic));
}

void TModbus_Master_Editor::Prepare_Show()
{
    // The mode is read only for the RTU master on one of the three slave editions with an existing
    // ParGen file; otherwise, or when the file fails to load or holds no number, it is 0.
    Working_Mode = 0;
    if (!v_.tcp &&
        (Device_Type == Edition::Modbus_RTU_Slave || Device_Type == Edition::Modbus_TCP_Slave ||
         Device_Type == Edition::BACnet_Slave) &&
        !ParGen_File.isEmpty() && QFileInfo(ParGen_File).isFile()) {
        ParGen_Reader reader;
        if (reader.Load(ParGen_File))
            Working_Mode = Str_To_Int_Def(reader.Text(QString::fromLatin1(PG::Working_Mode), QString()), 0);
    }
    PageControl1->setTabVisible(1, true);
    ACG_Modbus_Read->Set_Column_Hidden(v_.R_Topic(), true);
    ACG_Modbus_Read->Set_Column_Hidden(v_.R_Position(), false);
    ACG_Modbus_Read->Set_Column_Hidden(v_.R_Bit(), false);
    // Every showing clears the remembered topics: Modbus_Table_Rows entries of -1 for RTU, none
    // for TCP.
    ComboItem_Topic = v_.tcp ? QVector<int>() : QVector<int>(Modbus_Table_Rows, -1);
    NByte_IN = v_.nbytes;
    NByte_OUT = v_.nbytes;
    // The position choices run from 0 to nbytes-1 in both grids.
    ACG_Modbus_Read->Set_Combo_Column(v_.R_Position(), Numbers(NByte_IN));
    ACG_Modbus_Write->Set_Combo_Column(v_.W_Position(), Numbers(NByte_OUT));
}

TRule_Failure TModbus_Master_Editor::Check(const QVector<TRule_Rows> &tables) const
{
    // Topic checks are asked for only while the topic column is visible.
    return Modbus_Check_Tables(v_, tables.value(0), tables.value(1), Working_Mode, NByte_IN, NByte_OUT,
                               !ACG_Modbus_Read->Is_Column_Hidden(v_.R_Topic()));
}

TRule_File_Read TModbus_Master_Editor::Read_Tables(const QString &path, QVector<TRule_Rows> &tables)
{
    TModbus_Master_File doc(v_);
    const TRule_File_Read r = doc.Load(path, Modbus_Table_Rows);
    // A failed read leaves both the tables and the remembered topics untouched.
    if (!r.read)
        return r;
    tables = {doc.Read, doc.Write};
    // A topic index read from the file; -1 (none) for text that is not a number.
    const int topic = v_.Extra_Column(true, Modbus_Extra::Index_Topic);
    // Rows beyond ComboItem_Topic are not taken, so the TCP variant's empty vector stores nothing.
    for (int i = 0; i < doc.Read.size() && i < ComboItem_Topic.size(); ++i)
        ComboItem_Topic[i] = Str_To_Int_Def(doc.Read.at(i).value(topic), -1);
    return r;
}

bool TModbus_Master_Editor::Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const
{
    TModbus_Master_File doc(v_);
    doc.Read = tables.value(0);
    doc.Write = tables.value(1);
    if (!v_.tcp) {
        // The RTU file keeps the topic index of every read row.
        const int topic = v_.Extra_Column(true, Modbus_Extra::Index_Topic);
        for (int i = 0; i < doc.Read.size(); ++i) {
            QStringList &row = doc.Read[i];
            // Short rows are padded with empty cells up to the topic column, e.g. with topic at 15
            // a 14-cell row gains cells 14 and 15.
            while (row.size() <= topic)
                row << QString();
            // The stored index only breaks ties between equal entries; the text in the row's topic
            // cell decides, and a topic not in the list writes -1.
            row[topic] = QString::number(Get_Index_From_Topic(row.value(v_.R_Topic()), ComboItem_Topic.value(i, -1)));
        }
    }
    return doc.Compose(out, error);
}

void TModbus_Master_Editor::After_Load()
{
    for (int i = 0; i < ComboItem_Topic.size(); ++i)
        if (ComboItem_Topic.at(i) != -1)
            ACG_Modbus_Read->Set_Cells(v_.R_Topic(), i + 1, Get_Topic_From_Index(ComboItem_Topic.at(i)));
}
