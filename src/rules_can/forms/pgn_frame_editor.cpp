/*
 * Implements the form shared by the J1939 and NMEA 2000 editors. Rows, columns, check and
 * data-page columns, widths and the text block all come from the TPGN_Variant. Checking, reading
 * and composing are handed to PGN_Check and TPGN_Frames_File for that variant.
 */
#include "rules_can/forms/pgn_frame_editor.h"

#include <QColor>

namespace {

QColor Key_Color() { return QColor(224, 250, 254); }
QColor Flag_Color() { return QColor(255, 216, 176); }
QColor Bytes_Color() { return QColor(168, 255, 168); }

} // namespace

TPGN_Frame_Editor::TPGN_Frame_Editor(const TPGN_Variant &variant, const QString &name, int client_width,
                                     const QString *file, QWidget *parent)
        : TRuleEditor(name, client_width, 337, parent), v_(variant), file_(file)
{
}

void TPGN_Frame_Editor::Create_Tables()
{
    TRule_Table_Def t;
    t.grid_name = QStringLiteral("sga");
    t.rows = v_.rows;
    t.columns = v_.columns;
    t.layout = PGN_Layout(v_);
    t.has_enable = false;
    Frames = Add_Table(t);
    // Check columns get the flag colour here, and the loop below skips them so this colour is not
    // overwritten.
    for (int c : v_.check_columns) {
        Frames->Set_Check_Column(c);
        Frames->Set_Column_Color(c, Flag_Color());
    }
    // Only a positive data_page_column adds the 0/1 combo, so a value of 0 or less means the
    // variant has no data-page column.
    if (v_.data_page_column > 0)
        Frames->Set_Combo_Column(v_.data_page_column, {QStringLiteral("0"), QStringLiteral("1")});
    Frames->Set_Column_Color(v_.key_column, Key_Color());
    // Columns 1 to columns-2 that are not check, key or data-page columns get the bytes colour.
    // Column 0 and the last column are left uncoloured here.
    for (int c = 1; c < v_.columns - 1; ++c)
        if (!v_.check_columns.contains(c) && c != v_.key_column && c != v_.data_page_column)
            Frames->Set_Column_Color(c, Bytes_Color());
    for (int c = 0; c < v_.widths.size(); ++c)
        Frames->setColumnWidth(c, v_.widths.at(c));
}

void TPGN_Frame_Editor::Set_Lang()
{
    TRule_Frame_Texts f;
    // Every text is offset from first_text: caption +0, description +1, buttons +2 to +7 and hints
    // +8 to +13. For example, first_text 3000 gives buttons 3002 to 3007.
    f.caption = v_.first_text;
    f.desc = v_.first_text + 1;
    for (int i = 0; i < 6; ++i) {
        f.buttons[i] = v_.first_text + 2 + i;
        f.hints[i] = v_.first_text + 8 + i;
    }
    Apply_Frame_Texts(f);
    QVector<int> headers;
    QVector<int> hints;
    for (int c = 0; c < v_.columns; ++c)
        headers << PGN_Header_Text(v_, c);
    // Hints start at column 1, so there is one fewer hint than headers.
    for (int c = 1; c < v_.columns; ++c)
        hints << PGN_Hint_Text(v_, c);
    Apply_Table_Texts(0, 0, headers, hints);
}

TRule_Failure TPGN_Frame_Editor::Check(const QVector<TRule_Rows> &tables) const
{
    return PGN_Check(v_, tables.value(0), Max_Bytes);
}

// Max_Bytes is taken from the variant at each showing, and Check passes it to PGN_Check.
void TPGN_Frame_Editor::Prepare_Show() { Max_Bytes = v_.max_bytes; }

TRule_File_Read TPGN_Frame_Editor::Read_Tables(const QString &path, QVector<TRule_Rows> &tables)
{
    return TPGN_Frames_File(v_).Editor_Read(path, tables);
}

bool TPGN_Frame_Editor::Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const
{
    return TPGN_Frames_File(v_).Compose(tables, out, error);
}
