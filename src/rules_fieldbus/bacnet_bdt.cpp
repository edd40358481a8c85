/*
 * Describes, checks and encodes the BACnet broadcast distribution table file. BACnet_BDT_Layout
 * maps the file's attributes to table columns and keys rows on the IP address. Load and Compose go
 * through the shared rule-file reader and writer with that layout. BACnet_BDT_Check runs either in
 * the editor's view, over the rows Rule_Walk yields, or in the image's view, over every row after
 * Image_View has filled in defaults. Image_Entries runs the image check and then turns each row
 * into a BACnet_BDT_Entry.
 */
#include "rules_fieldbus/bacnet_bdt.h"

#include "common/field_numbers.h"
#include "common/ip_address.h"
#include "common/lang_texts.h"

namespace {

constexpr int Txt_Too_Many_Rows = 4265;
constexpr int Col_Enable = 1;
constexpr int Col_IP_Address = 2;
constexpr int Col_SubNet_Mask = 3;
constexpr int Col_Port = 4;

// IP_To_Bytes answers true when the text is not an address.
bool Not_An_Address(const QString &text)
{
    quint8 a = 0, b = 0, c = 0, d = 0;
    return IP_To_Bytes(text, a, b, c, d);
}

quint32 Address_Value(const QString &text)
{
    quint8 a = 0, b = 0, c = 0, d = 0;
    if (IP_To_Bytes(text, a, b, c, d))
        return 0;
    return (quint32(a) << 24) | (quint32(b) << 16) | (quint32(c) << 8) | d;
}

// A missing Enable cell reads as empty and so counts as disabled; a lowercase "y" counts as
// enabled.
bool Enabled(const QStringList &row) { return row.value(Col_Enable).toUpper() == QLatin1String("Y"); }

// The row as the image reads it.
QStringList Image_View(QStringList row)
{
    const QString none = QStringLiteral("0.0.0.0");
    // The row is padded so the assignments below can index up to the Port column even on a short
    // row.
    while (row.size() <= Col_Port)
        row << QString();
    if (Not_An_Address(row.at(Col_IP_Address)))
        row[Col_IP_Address] = none;
    if (Not_An_Address(row.at(Col_SubNet_Mask)))
        row[Col_SubNet_Mask] = none;
    Default_Int(row, Col_Port, QStringLiteral("0"));
    return row;
}

} // namespace

TRule_Table_Layout BACnet_BDT_Layout()
{
    TRule_Table_Layout l; // rows straight under the root
    // Mnemonic, column 5, is only carried through the file; none of the checks read it.
    l.attributes = {{QStringLiteral("Enable"), Col_Enable},
                    {QStringLiteral("IP_Address"), Col_IP_Address},
                    {QStringLiteral("SubNet_Mask"), Col_SubNet_Mask},
                    {QStringLiteral("Port"), Col_Port},
                    {QStringLiteral("Mnemonic"), 5}};
    l.key_column = Col_IP_Address;
    // Rows with a blank IP address are passed over rather than ending the table, so the rows below
    // them still count.
    l.blank_key = TBlank_Key::Skipped;
    return l;
}

TRule_Failure BACnet_BDT_Check(const TRule_Rows &rows, TRule_View view)
{
    QVector<int> walk;
    // In the editor's view only the rows Rule_Walk yields are checked; in the image's view every
    // row is checked.
    if (view == TRule_View::Editor)
        walk = Rule_Walk(rows, BACnet_BDT_Layout());
    else
        for (int i = 0; i < rows.size(); ++i)
            walk << i;
    for (int i : walk) {
        const QStringList row = view == TRule_View::Image ? Image_View(rows.at(i)) : rows.at(i);
        TRule_Failure f;
        // The reported row is the 1-based index into rows, not the place in walk, so it still
        // matches the file when the walk skips rows.
        f.row = i + 1;
        // A disabled row is checked only for a numeric Port out of range. An enabled row is
        // checked for IP address, then mask, then Port, and the first failure wins.
        if (!Enabled(row)) {
            if (!Field_Fits(row.value(Col_Port), 0, 65535))
                f.text_id = Txt_BDT_Port;
        } else if (Not_An_Address(row.value(Col_IP_Address))) {
            f.text_id = Txt_BDT_IP_Address;
        } else if (Not_An_Address(row.value(Col_SubNet_Mask))) {
            f.text_id = Txt_BDT_SubNet_Mask;
        } else if (!Rule_In_Range(row.value(Col_Port), 0, 65535)) {
            f.text_id = Txt_BDT_Port;
        }
        // Checking stops at the first failing row.
        if (f.failed())
            return f;
    }
    return TRule_Failure();
}

TRule_File_Read TBACnet_BDT_File::Load(const QString &path, int max_rows)
{
    QVector<TRule_File_Table> tables;
    const TRule_File_Read r = Read_Rule_File_All(path, {{BACnet_BDT_Layout(), 0, max_rows}}, tables);
    // If the file yields no table, value(0) gives an empty table, so Rows ends up empty instead of
    // out of range.
    Rows = tables.value(0).rows;
    return r;
}

bool TBACnet_BDT_File::Compose(QByteArray &out, QString *error) const
{
    TRule_File_Writer w(BACnet_BDT_Root);
    w.Write_Table(BACnet_BDT_Layout(), Rows);
    return w.Finish(BACnet_BDT_Version, out, error);
}

QString TBACnet_BDT_File::Image_Entries(const QString &path, QVector<BACnet_BDT_Entry> &out) const
{
    out.clear();
    // The row count is tested before the content checks, so an oversized file reports only the
    // count.
    if (Rows.size() > BACnet_BDT_Rows)
        return LT(Txt_Too_Many_Rows)
                .arg(Rule_File_Shown(path), QString::number(Rows.size()), QString::number(BACnet_BDT_Rows));
    const TRule_Failure f = BACnet_BDT_Check(Rows, TRule_View::Image);
    if (f.failed())
        return Rule_File_Refusal(path, Txt_BDT_Error_Row, f);
    for (const QStringList &text : Rows) {
        const QStringList row = Image_View(text);
        BACnet_BDT_Entry e;
        e.Enable = Enabled(row) ? 1 : 0;
        // The image check has already bounded a numeric Port to 0..65535, and Image_View turns a
        // non-numeric one into "0", so the cast keeps the value.
        e.Port = quint16(Field_Number(row.value(Col_Port)).value_or(0));
        e.IP = Address_Value(row.value(Col_IP_Address));
        e.Mask = Address_Value(row.value(Col_SubNet_Mask));
        out << e;
    }
    return QString();
}
