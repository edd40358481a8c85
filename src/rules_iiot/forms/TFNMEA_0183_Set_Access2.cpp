/*
 * Edits one NMEA 0183 listener grid, ASG, through the rule editor's hooks. Each row has a serial
 * channel, sentence, data field, post operation, index and position. Picking a sentence reloads
 * that row's data-field list, takes its first field and recomputes the position, and the Index
 * cell stays writable only for sentences NMEA0183_Index_Editable accepts. After a load, and after
 * the row buttons move rows, the Index editability of every row is recomputed. Reading and writing
 * go through TNMEA0183_Set_Access_File, and checking goes through NMEA0183_Check.
 */
#include "rules_iiot/forms/TFNMEA_0183_Set_Access2.h"

#include "common/ucomon.h"
#include "rules_iiot/nmea0183_set_access_file.h"

#include <QColor>
#include <QPushButton>

TFNMEA_0183_Set_Access2 *FNMEA_0183_Set_Access2 = nullptr;

using namespace NMEA0183;

// The two pick lists are filled in the initializer list, so they hold their items before
// Finish_Create runs; Create_Tables hands them to the grid.
TFNMEA_0183_Set_Access2::TFNMEA_0183_Set_Access2(QWidget *parent)
        : TRuleEditor(QStringLiteral("FNMEA_0183_Set_Access2"), 1200, 337, parent),
          PostOpe_SL(NMEA0183_Post_Operations()), SerialChannel_SL(NMEA0183_Serial_Channels())
{
    Finish_Create();
}

QString TFNMEA_0183_Set_Access2::File_Path() const { return NMEA_0183_Set_Access_File; }

void TFNMEA_0183_Set_Access2::Create_Tables()
{
    TRule_Table_Def t;
    t.grid_name = QStringLiteral("ASG");
    t.rows = Rows;
    t.columns = Columns;
    t.layout = NMEA0183_Layout();
    TRuleGrid *g = Add_Table(t);
    g->Set_Check_Column(Col_SwapAll);
    g->Set_Check_Column(Col_Swap16);
    g->Set_Combo_Column(Col_Serial_Channel, SerialChannel_SL);
    g->Set_Combo_Column(Col_Sentence, NMEA0183_Offered_Sentences());
    // The data-field list is computed for each row from that row's Sentence cell, so every row
    // offers only the fields of its own sentence.
    g->Set_Combo_Items_By_Row(Col_DataField, [g](int row) { return NMEA0183_Fields(g->Cells(Col_Sentence, row)); });
    g->Set_Combo_Column(Col_PostOpe, PostOpe_SL);
    g->Set_Read_Only_Column(Col_Index, true);
    // One width per column; the array is sized by Columns, so the loop reads exactly as many
    // entries as there are columns.
    const int widths[Columns] = {40, 50, 120, 120, 50, 280, 120, 60, 60, 60, 160};
    for (int c = 0; c < Columns; ++c)
        g->setColumnWidth(c, widths[c]);
    const QColor colors[Columns] = {QColor(),
                                    QColor(255, 216, 176),
                                    QColor(224, 250, 254),
                                    QColor(224, 250, 254),
                                    QColor(240, 240, 240),
                                    QColor(252, 214, 244),
                                    QColor(252, 214, 244),
                                    QColor(255, 216, 176),
                                    QColor(255, 216, 176),
                                    QColor(168, 255, 168),
                                    QColor(255, 255, 255)};
    // Column 0 is skipped, so its default QColor entry is never applied.
    for (int c = 1; c < Columns; ++c)
        g->Set_Column_Color(c, colors[c]);
    // Only the column and the row reach ASGComboChange; the third signal argument is ignored.
    connect(g, &TRuleGrid::Combo_Changed, this, [this](int col, int row, int) { ASGComboChange(col, row); });
    // The row buttons move cells; the Index cells follow their sentences.
    for (QPushButton *b : {Btn_DelRow, Btn_InsRow, Btn_PasteRow})
        connect(b, &QPushButton::clicked, this, [this] {
            // Deleting, inserting or pasting can shift whole rows, so every row from 1 to Rows is
            // rechecked, not just the current one.
            for (int r = 1; r <= Rows; ++r)
                Set_Index_Editable(r);
        });
}

void TFNMEA_0183_Set_Access2::Set_Lang()
{
    TRule_Frame_Texts f;
    f.caption = 3600;
    f.desc = 3601;
    for (int i = 0; i < 6; ++i) {
        f.buttons[i] = 3602 + i;
        f.hints[i] = 3608 + i;
    }
    Apply_Frame_Texts(f);
    Apply_Table_Texts(0, 0, {3614, 3615, 3616, 3617, 3640, 3618, 3619, 3620, 3621, 3622, 3623},
                      {3624, 3625, 3626, 3641, 3627, 3628, 3629, 3630, 3631, 3632});
}

// After the base reset, the Index column is made read-only again, as in Create_Tables.
void TFNMEA_0183_Set_Access2::Reset_Table(int table)
{
    TRuleEditor::Reset_Table(table);
    Grid(table)->Set_Read_Only_Column(Col_Index, true);
}

// Each loaded row goes through NMEA0183_Row_Loaded, which can change it in place. The rows are
// then written back to the grid before the Index editability is set row by row, because it is read
// from the Sentence cells.
void TFNMEA_0183_Set_Access2::After_Load()
{
    TRuleGrid *g = ASG();
    TRule_Rows rows = g->Rows();
    for (QStringList &row : rows)
        NMEA0183_Row_Loaded(row);
    g->Set_Rows(rows);
    for (int r = 1; r <= Rows; ++r)
        Set_Index_Editable(r);
}

void TFNMEA_0183_Set_Access2::Set_Index_Editable(int row)
{
    TRuleGrid *g = ASG();
    g->Set_Read_Only(Col_Index, row, !NMEA0183_Index_Editable(g->Cells(Col_Sentence, row)));
}

// ARow is 1-based. The helper gets ARow - 1 as a 0-based index into all the grid rows, plus the
// sentence and field to place.
void TFNMEA_0183_Set_Access2::Set_Position(int ARow, const QString &Sentence, const QString &DataField)
{
    TRuleGrid *g = ASG();
    g->Set_Cells(Col_Position, ARow, QString::number(NMEA0183_Auto_Position(g->Rows(), ARow - 1, Sentence, DataField)));
}

void TFNMEA_0183_Set_Access2::ASGComboChange(int ACol, int ARow)
{
    TRuleGrid *g = ASG();
    // A new sentence makes the old data field meaningless. The first field of the new list is
    // written (value(0) gives an empty string for an empty list), and the position is then
    // computed with the field just written.
    if (ACol == Col_Sentence) {
        const QString sentence = g->Cells(Col_Sentence, ARow);
        const QStringList fields = NMEA0183_Fields(sentence);
        g->Set_Cells(Col_DataField, ARow, fields.value(0));
        Set_Index_Editable(ARow);
        Set_Position(ARow, sentence, g->Cells(Col_DataField, ARow));
    } else if (ACol == Col_DataField) {
        Set_Position(ARow, g->Cells(Col_Sentence, ARow), g->Cells(Col_DataField, ARow));
    }
}

TRule_File_Read TFNMEA_0183_Set_Access2::Read_Tables(const QString &path, QVector<TRule_Rows> &tables)
{
    TNMEA0183_Set_Access_File doc;
    return doc.Fill_Editor_Table(doc.Load(path), tables);
}

TRule_Failure TFNMEA_0183_Set_Access2::Check(const QVector<TRule_Rows> &tables) const
{
    // tables.value(0) gives empty rows if the vector is empty.
    return NMEA0183_Check(tables.value(0));
}

bool TFNMEA_0183_Set_Access2::Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const
{
    TNMEA0183_Set_Access_File doc;
    doc.rows = tables.value(0);
    return doc.Compose(out, error);
}
