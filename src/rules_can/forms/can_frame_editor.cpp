/*
 * Implements the form shared by both CAN frame editors. There is one table whose columns and
 * layout come from the variant, with combos for the frame type and the eight frame bytes.
 * Checking, reading and composing are handed to CAN_Frame_Check and TCAN_Frames_File for that
 * variant.
 */
#include "rules_can/forms/can_frame_editor.h"

#include "rules_can/can_rule_names.h"
#include "rules_can/forms/can_editor_style.h"

TCAN_Frame_Editor::TCAN_Frame_Editor(const TCAN_Frame_Variant &variant, const QString &name, const QString &grid_name,
                                     int client_width, QWidget *parent)
        : TRuleEditor(name, client_width, 337, parent), v_(variant), grid_name_(grid_name)
{
}

void TCAN_Frame_Editor::Create_Tables()
{
    TRule_Table_Def t;
    t.grid_name = grid_name_;
    t.rows = CAN_Frame_Rows;
    t.columns = v_.columns;
    t.layout = CAN_Frame_Layout(v_);
    Frames = Add_Table(t);
    Frames->Set_Combo_Column(CAN_Col_Type, CAN_Type_Items());
    // The mnemonic column follows the eight frame bytes. For example, a byte1 of 6 puts the bytes
    // at 6 to 13 and the mnemonic at 14.
    const int mnemonic = v_.byte1 + 8;
    using namespace CAN_Style;
    if (v_.transmit) {
        for (int c = 5; c <= v_.on_timer; ++c) // OnChange, OnCMD, OnTimer
            Frames->Set_Check_Column(c);
        Widths(Frames, {40, 50, 90, 90, 70, 65, 50, 55, 70, 48, 48, 48, 48, 48, 48, 48, 48, 110});
    } else {
        Widths(Frames, {40, 50, 90, 90, 70, 75, 48, 48, 48, 48, 48, 48, 48, 48, 185});
    }
    Color(Frames, CAN_Col_Enable, CAN_Col_Enable, Enable());
    Color(Frames, CAN_Col_COBID, CAN_Col_Dim, Key());
    // The timing colour covers every column between Dim and the first frame byte, which in the
    // transmit grid includes the check columns.
    Color(Frames, CAN_Col_Dim + 1, v_.byte1 - 1, Timing());
    Color(Frames, v_.byte1, v_.byte1 + 7, Frame_Byte());
    Color(Frames, mnemonic, mnemonic, Mnemonic());
}

QString TCAN_Frame_Editor::File_Version() const { return CAN_Names::Frames_Version; }

TRule_Failure TCAN_Frame_Editor::Check(const QVector<TRule_Rows> &tables) const
{
    return CAN_Frame_Check(v_, tables.value(0), MAX_Byte);
}

void TCAN_Frame_Editor::Prepare_Show()
{
    // MAX_Byte is refreshed before the byte combos are rebuilt, so their items match the limit
    // that Check passes to CAN_Frame_Check.
    MAX_Byte = CAN_Frame_Max_Byte;
    const QStringList items = CAN_Byte_Items(MAX_Byte);
    for (int k = 0; k < 8; ++k)
        Frames->Set_Combo_Column(v_.byte1 + k, items);
}

TRule_File_Read TCAN_Frame_Editor::Read_Tables(const QString &path, QVector<TRule_Rows> &tables)
{
    return TCAN_Frames_File(v_).Editor_Read(path, tables);
}

bool TCAN_Frame_Editor::Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const
{
    return TCAN_Frames_File(v_).Compose(tables, out, error);
}
