/*
 * Binds the NMEA 0183 listener table to its file. The layout names the section, the key column and
 * the attribute of each column, and the common reader, walker and writer use it to load, check and
 * compose. Load keeps the file's rows. NMEA0183_Row_Loaded narrows a loaded row to allowed values,
 * NMEA0183_Check returns the first failure among the enabled rows, and Compose writes the rows
 * back with the Y/N columns normalised.
 */
#include "rules_iiot/nmea0183_set_access_file.h"

using namespace NMEA0183;

TRule_Table_Layout NMEA0183_Layout()
{
    TRule_Table_Layout l;
    namespace A = NMEA0183_Names;
    l.section = A::Listener;
    l.key_column = Col_Serial_Channel;
    l.blank_key = TBlank_Key::Skipped;
    l.attributes = {{A::Enable, Col_Enable},       {A::Serial_Channel, Col_Serial_Channel},
                    {A::Sentence, Col_Sentence},   {A::Index, Col_Index},
                    {A::DataField, Col_DataField}, {A::PortOperation, Col_PostOpe},
                    {A::SwapAll, Col_SwapAll},     {A::Swap16, Col_Swap16},
                    {A::Position, Col_Position},   {A::Mnemonic, Col_Mnemonic}};
    return l;
}

void NMEA0183_Row_Loaded(QStringList &row)
{
    // Padding to Columns makes every index up to Col_Mnemonic valid for the assignments below.
    while (row.size() < Columns)
        row << QString();
    const QString yes = QStringLiteral("Y");
    const QString no = QStringLiteral("N");
    // Enable defaults to "Y": only an exact "N" disables, so an empty or missing Enable loads as
    // enabled. The swap flags default the other way, to "N" unless exactly "Y".
    row[Col_Enable] = row.at(Col_Enable) == no ? no : yes;
    row[Col_Serial_Channel] = Get_Serial_Channel(row.at(Col_Serial_Channel));
    row[Col_Sentence] = Get_Sentence(row.at(Col_Sentence));
    // Runs after the Sentence line, so the field is matched against the normalised sentence. When
    // the sentence was cleared, its field list is empty and the Data Field is cleared too. Index,
    // Position and Mnemonic are left as they stand.
    row[Col_DataField] = Get_DataField(row.at(Col_DataField), row.at(Col_Sentence));
    row[Col_PostOpe] = Get_PostOperatin(row.at(Col_PostOpe));
    row[Col_SwapAll] = row.at(Col_SwapAll) == yes ? yes : no;
    row[Col_Swap16] = row.at(Col_Swap16) == yes ? yes : no;
}

TRule_Failure NMEA0183_Check(const TRule_Rows &rows)
{
    for (int i : Rule_Walk(rows, NMEA0183_Layout())) {
        const QStringList &row = rows.at(i);
        // Disabled rows are never checked, whatever their cells hold.
        if (row.value(Col_Enable) != QLatin1String("Y"))
            continue;
        // Failures name the table row, one more than the row's place in rows.
        const int r = i + 1;
        const QString sentence = row.value(Col_Sentence).trimmed();
        if (sentence.isEmpty())
            return {r, 3635, QString()};
        // An unknown but non-empty sentence gives -1 and skips all Index checks.
        const int s = GetIndexSentence(sentence);
        const QString index = row.value(Col_Index);
        // For GSV the allowed range depends on the field's place in the GSV list. Places 3 to 6
        // (satellite number, elevation, azimuth, SNR) need 1..36 and place 1 (message number)
        // needs 1..9. Places 0 and 2, and an unknown field, leave Index unchecked.
        if (s == GSV) {
            const int f = GetIndexDataField(s, row.value(Col_DataField).toUpper().trimmed());
            if (f >= 3 && f <= 6 && !Rule_In_Range(index, 1, 36))
                return {r, 3644, QString()};
            if (f == 1 && !Rule_In_Range(index, 1, 9))
                return {r, 3645, QString()};
        } else if (s == XDR && !Rule_In_Range(index, 1, 10)) {
            return {r, 3642, QString()};
        } else if (s == PJELA && !Rule_In_Range(index, 1, 50)) {
            return {r, 3643, QString()};
        }
        // The Index checks come first, so a GSV row with an empty Data Field passes the Index step
        // (f is -1) and fails here.
        if (row.value(Col_DataField).trimmed().isEmpty())
            return {r, 3636, QString()};
        if (row.value(Col_PostOpe).trimmed().isEmpty())
            return {r, 3637, QString()};
        // Position must lie in 0..1999; the failure carries 2000 as its text argument.
        if (!Rule_In_Range(row.value(Col_Position), 0, Max_Position - 1))
            return {r, 3638, QString::number(Max_Position)};
    }
    return TRule_Failure();
}

// --- the document -----------------------------------------------------------

TRule_File_Read TNMEA0183_Set_Access_File::Load(const QString &path)
{
    QVector<TRule_File_Table> tables;
    const TRule_File_Read r = Read_Rule_File_All(path, {{NMEA0183_Layout(), Columns}}, tables);
    // value(0) gives an empty row list when the reader returned no table.
    rows = tables.value(0).rows;
    return r;
}

TRule_File_Read TNMEA0183_Set_Access_File::Fill_Editor_Table(const TRule_File_Read &loaded,
                                                             QVector<TRule_Rows> &tables) const
{
    return Fill_Rule_Tables(loaded, {&rows}, tables);
}

bool TNMEA0183_Set_Access_File::Compose(QByteArray &out, QString *error) const
{
    // Works on a copy, so normalising for output leaves the document's rows unchanged.
    TRule_Rows t = rows;
    for (QStringList &row : t) {
        while (row.size() < Columns)
            row << QString();
        // On output only an exact "Y" stays "Y"; anything else, empty included, is written as "N".
        // All other cells are written as they stand.
        for (int c : {Col_Enable, Col_SwapAll, Col_Swap16})
            row[c] = row.at(c) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
    }
    TRule_File_Writer w(NMEA0183_Names::Root);
    w.Write_Table(NMEA0183_Layout(), t);
    return w.Finish(NMEA0183_Names::Version, out, error);
}
