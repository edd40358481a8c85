/*
 * Holds the BACnet object types and the editor's Data Type table, the layouts of the read and
 * write sections, the row checks, and the conversion of the file's rows into image objects. Types
 * maps upper-case names to the codes the image uses. Data_Types supplies each editor item's
 * tables, Length bounds, message ids and write preset. BACnet_Objects_Check checks each table up
 * to its end, then the object count, and in the image's view also the rows after each end.
 * TBACnet_Objects_File loads and composes both sections. Its Image_Objects counts and checks the
 * objects before building one TBACnet_Image_Object per row whose type the image knows.
 */
#include "rules_fieldbus/bacnet_objects.h"

#include "common/field_numbers.h"
#include "common/lang_texts.h"

namespace {

namespace C = BACnet_Object_Code;

// BACnet_Image_Type compares these names with the upper-cased Data Type text, so editor items such
// as "Analog Out" match "ANALOG OUT". The OctetString_Value entry is skipped there; only the index
// and name lookups return it.
const TBACnet_Object_Type Types[BACnet_Object_Type_Count] = {
        {"ANALOG INPUT", C::Analog_Input},
        {"ANALOG OUT", C::Analog_Output},
        {"ANALOG VALUE", C::Analog_Value},
        {"BINARY INPUT", C::Binary_Input},
        {"BINARY OUT", C::Binary_Output},
        {"BINARY VALUE", C::Binary_Value},
        {"MULTI STATE INPUT", C::Multi_State_Input},
        {"MULTI STATE OUTPUT", C::Multi_State_Output},
        {"MULTI STATE VALUE", C::Multi_State_Value},
        {"LIFE SAFETY POINT", C::Life_Safety_Point},
        {"LIFE SAFETY ZONE", C::Life_Safety_Zone},
        {"ACCUMULATOR", C::Accumulator},
        {"ACCESS DOOR", C::Access_Door},
        {"CHARACTERSTRING VALUE", C::CharacterString_Value},
        {"DATETIME VALUE", C::DateTime_Value},
        {"INTEGER VALUE", C::Integer_Value},
        {"LARGE ANALOG VALUE", C::Large_Analog_Value},
        {"OCTET STRING", C::OctetString_Value},
        {"POSITIVE INTEGER VALUE", C::Positive_Integer_Value},
};

// A Data Type of the editor: its item text, the tables that offer it,
// whether it is a binary object, its Length bounds and the text ids of its
// Length check in the read and the write table (binary types have none), and
// the Length the write table presets.
struct TData_Type {
    const char *item;
    bool in_read;
    bool in_write;
    bool binary;
    // The Length bounds are used only for non-binary types; binary entries carry 0 and 0.
    int min_length;
    int max_length;
    // A text id of 0 marks a table that does not offer the type, so Check_Row never looks it up.
    int read_text;
    int write_text;
    const char *preset;
};

// "Integer Value" is checked in the read table too (text 2161): a read row
// without a Length would stop the image build.
const TData_Type Data_Types[] = {
        {"Analog Input", true, false, false, 1, 4, 2135, 0, ""},
        {"Analog Out", false, true, false, 1, 4, 0, 2149, "4"},
        {"Analog Value", true, true, false, 1, 4, 2138, 2150, "4"},
        {"Binary Input", true, false, true, 0, 0, 0, 0, ""},
        {"Binary Out", false, true, true, 0, 0, 0, 0, "1"},
        {"Binary Value", true, true, true, 0, 0, 0, 0, "1"},
        {"Positive Integer Value", true, true, false, 1, 4, 2136, 2151, "4"},
        {"Large Analog Value", true, true, false, 1, 8, 2137, 2152, "8"},
        {"Integer Value", true, true, false, 1, 4, 2161, 2153, "4"},
        {"Multi State Input", true, false, false, 1, 4, 2139, 0, ""},
        {"Multi State Output", false, true, false, 1, 4, 0, 2154, "4"},
        {"Multi State Value", true, true, false, 1, 4, 2140, 2155, "4"},
        {"Life Safety Point", true, false, false, 1, 2, 2141, 0, ""},
        {"Life Safety Zone", true, false, false, 1, 2, 2142, 0, ""},
        {"Access Door", true, true, false, 1, 1, 2143, 2156, "1"},
        {"Accumulator", true, false, false, 1, 4, 2144, 0, ""},
};

// Item order of the two lists.
const char *const Read_Items[] = {
        "Analog Input",       "Analog Value",  "Binary Input",      "Binary Value",      "Positive Integer Value",
        "Large Analog Value", "Integer Value", "Multi State Input", "Multi State Value", "Life Safety Point",
        "Life Safety Zone",   "Access Door",   "Accumulator"};
// Every item here, as in Read_Items, is marked as offered by its table in Data_Types, so Find_Type
// finds it.
const char *const Write_Items[] = {
        "Analog Out",         "Analog Value",  "Binary Out",         "Binary Value",      "Positive Integer Value",
        "Large Analog Value", "Integer Value", "Multi State Output", "Multi State Value", "Access Door"};

// The type of an item text in one table (exact comparison), null when the
// table does not offer it.
const TData_Type *Find_Type(const QString &item, bool read)
{
    // The comparison is case-sensitive and the first entry with a matching item decides. For
    // example, "Analog Out" looked up for the read table gives null.
    for (const TData_Type &t : Data_Types) {
        if (item != QLatin1String(t.item))
            continue;
        return (read ? t.in_read : t.in_write) ? &t : nullptr;
    }
    return nullptr;
}

TRule_Table_Layout Layout(const QString &section)
{
    TRule_Table_Layout l;
    l.section = section;
    l.attributes = {{QLatin1String(BACnet_Attr::Data_Type), BACnet_Col::Data_Type},
                    {QLatin1String(BACnet_Attr::Eng_Unit), BACnet_Col::Eng_Unit},
                    {QLatin1String(BACnet_Attr::Position), BACnet_Col::Position},
                    {QLatin1String(BACnet_Attr::Bit), BACnet_Col::Bit},
                    {QLatin1String(BACnet_Attr::Length), BACnet_Col::Length},
                    {QLatin1String(BACnet_Attr::Swap), BACnet_Col::Swap},
                    {QLatin1String(BACnet_Attr::SwapWord), BACnet_Col::SwapWord},
                    {QLatin1String(BACnet_Attr::Mnemonic), BACnet_Col::Mnemonic}};
    l.key_column = BACnet_Col::Data_Type;
    // A blank Data Type ends the table, so Rule_Walk stops there. The rows after it lie beyond
    // Table_End and are checked only in the image's view.
    l.blank_key = TBlank_Key::Ends_Table;
    return l;
}

struct TTable_Texts {
    int eng_unit;
    int position;
    int bit;
    // span is used when Position plus Length runs past the exchange area.
    int span;
    const char *tag; // in the messages of the image's field checks
};
const TTable_Texts Read_Texts = {2133, 2134, 2145, 2146, "BACnet in Read"};
const TTable_Texts Write_Texts = {2147, 2148, 2157, 2158, "BACnet in Write"};

constexpr int Txt_Too_Many_Objects = 4264;

bool Image_Binary(int code) { return code == C::Binary_Input || code == C::Binary_Output || code == C::Binary_Value; }

// The row as the image reads it: a Start Bit that is no number is 0, a
// binary object's Length that is no number is 1.
QStringList Image_View(QStringList row)
{
    // The Length default applies only to binary codes; a non-binary Length that is no number stays
    // as written and fails the strict check in Check_Row.
    Default_Int(row, BACnet_Col::Bit, QStringLiteral("0"));
    if (Image_Binary(BACnet_Image_Type(row.value(BACnet_Col::Data_Type))))
        Default_Int(row, BACnet_Col::Length, QStringLiteral("1"));
    return row;
}

TRule_Failure Check_Row(const QStringList &row, int r, bool read, int nbytes)
{
    // The order of checks is Eng Unit, Position, the type's Bit or Length, the span, and then the
    // image's one-byte fields. The first failure is returned.
    const TTable_Texts &t = read ? Read_Texts : Write_Texts;
    const auto cell = [&row](int col) { return row.value(col); };
    if (!Rule_In_Range(cell(BACnet_Col::Eng_Unit), 0, 65535))
        return Rule_Row_Failure(r, t.eng_unit);
    // The message suffix is the highest allowed position; for example, nbytes 512 shows 511.
    if (!Rule_In_Range(cell(BACnet_Col::Position), 0, nbytes - 1))
        return Rule_Row_Failure(r, t.position, QString::number(nbytes - 1));
    const TData_Type *type = Find_Type(cell(BACnet_Col::Data_Type), read);
    // When the table does not offer the item, type is null. Neither Bit nor Length is then
    // checked, and the span below treats the row as non-binary.
    const bool binary = type && type->binary;
    if (binary) {
        if (cell(BACnet_Col::Bit).isEmpty())
            return Rule_Row_Failure(r, t.bit);
    } else if (type && !Rule_In_Range(cell(BACnet_Col::Length), type->min_length, type->max_length)) {
        return Rule_Row_Failure(r, read ? type->read_text : type->write_text);
    }
    const qint64 position = Rule_Int(cell(BACnet_Col::Position));
    qint64 last = position;
    if (!binary) {
        const qint64 length = Rule_Int(cell(BACnet_Col::Length));
        // Example: Position 10, Length 4 gives last 13, so nbytes 12 fails the span check. For a
        // binary row, last is the Position itself.
        last = position + (length < 0 ? 0 : length) - 1; // a Length that is no number counts as 0
    }
    if (last >= nbytes)
        return Rule_Row_Failure(r, t.span);
    // What the editor leaves open must fit the image's one-byte fields: a
    // Length the image converts strictly (a binary object's is 1 when it is
    // no number) and the Start Bit (0 when it is no number).
    const int code = BACnet_Image_Type(cell(BACnet_Col::Data_Type));
    // This applies only to Data Types the image knows (code >= 0), whatever table offers them.
    if (code >= 0) {
        const QString tag = QLatin1String(t.tag);
        const QString length = cell(BACnet_Col::Length);
        if (Image_Binary(code) ? !Field_Fits(length, 0, 255) : !Rule_In_Range(length, 0, 255))
            return Field_Range_Failure(Txt_BACnet_Error_Row, r, tag, QLatin1String(BACnet_Attr::Length), 0, 255);
        if (!Field_Fits(cell(BACnet_Col::Bit), 0, 255))
            return Field_Range_Failure(Txt_BACnet_Error_Row, r, tag, QLatin1String(BACnet_Attr::Bit), 0, 255);
    }
    return TRule_Failure();
}

// Rows first .. end - 1 of one table; `image_rows_only`: of them only those
// the image takes (the rows after the table's end, in the image's view).
TRule_Failure Check_Rows(const TRule_Rows &rows, bool read, int nbytes, int first, int end, TRule_View view,
                         bool image_rows_only)
{
    // The reported row is i + 1, the row's 1-based index in its own table.
    for (int i = first; i < end; ++i) {
        // With image_rows_only, rows whose Data Type the image does not know are skipped.
        if (image_rows_only && BACnet_Image_Type(rows.at(i).value(BACnet_Col::Data_Type)) < 0)
            continue;
        const TRule_Failure f =
                Check_Row(view == TRule_View::Image ? Image_View(rows.at(i)) : rows.at(i), i + 1, read, nbytes);
        if (f.failed())
            return f;
    }
    return TRule_Failure();
}

int Table_End(const TRule_Rows &rows, bool read)
{
    // The number of rows the walk yields is used as the index of the first row past the table.
    return int(Rule_Walk(rows, read ? BACnet_Read_Layout() : BACnet_Write_Layout()).size());
}

} // namespace

const TBACnet_Object_Type &BACnet_Object_Type(int index)
{
    static const TBACnet_Object_Type none = {"", -1};
    // An out-of-range index returns a static entry with code -1, so BACnet_Object_Type_Name of an
    // unknown code gives that entry's name.
    return index >= 0 && index < BACnet_Object_Type_Count ? Types[index] : none;
}

int BACnet_Object_Type_Index(int code)
{
    // The first entry with the code wins; -1 when none has it.
    for (int i = 0; i < BACnet_Object_Type_Count; ++i)
        if (Types[i].code == code)
            return i;
    return -1;
}

QString BACnet_Object_Type_Name(int code)
{
    return QString::fromLatin1(BACnet_Object_Type(BACnet_Object_Type_Index(code)).name);
}

TRule_Table_Layout BACnet_Read_Layout() { return Layout(BACnet_Read_Section); }

TRule_Table_Layout BACnet_Write_Layout() { return Layout(BACnet_Write_Section); }

// This limit applies to the rows counted by BACnet_Objects_Check. The image's own room,
// BACnet_Image_Objects, is checked separately in Image_Objects.
int BACnet_Object_Limit(bool long_descriptions) { return long_descriptions ? 1000 : 2000; }

QStringList BACnet_Read_Data_Types()
{
    QStringList out;
    for (const char *item : Read_Items)
        out << QString::fromLatin1(item);
    return out;
}

QStringList BACnet_Write_Data_Types()
{
    QStringList out;
    for (const char *item : Write_Items)
        out << QString::fromLatin1(item);
    return out;
}

QString BACnet_Length_Preset(const QString &data_type)
{
    // The match is case-insensitive and covers only types the write table offers. "binary out"
    // gives "1", while the read-only "Analog Input" gives an empty string.
    const QString upper = data_type.toUpper();
    for (const TData_Type &t : Data_Types)
        if (t.in_write && upper == QString::fromLatin1(t.item).toUpper())
            return QString::fromLatin1(t.preset);
    return QString();
}

TRule_Failure BACnet_Objects_Check(const TRule_Rows &read, const TRule_Rows &write, int nbyte_in, int nbyte_out,
                                   int limit, TRule_View view)
{
    // Both table ends are found first; the rows from 0 up to each end are checked before the
    // count.
    const int read_end = Table_End(read, true);
    const int write_end = Table_End(write, false);
    TRule_Failure f = Check_Rows(read, true, nbyte_in, 0, read_end, view, false);
    if (f.failed())
        return f;
    f = Check_Rows(write, false, nbyte_out, 0, write_end, view, false);
    if (f.failed())
        return f;
    // Only the rows inside the two table ends count toward the limit. no_row makes the message
    // name no row.
    if (read_end + write_end > limit) {
        f.text_id = Txt_BACnet_Too_Many;
        f.suffix = QString::number(limit);
        f.no_row = true;
        return f;
    }
    // The image takes every row of the file, so in its view the rows after each end that name a
    // known type are checked too, read table first.
    if (view == TRule_View::Image) {
        // The image takes every row of the file.
        f = Check_Rows(read, true, nbyte_in, read_end, int(read.size()), view, true);
        if (!f.failed())
            f = Check_Rows(write, false, nbyte_out, write_end, int(write.size()), view, true);
    }
    return f;
}

int BACnet_Image_Type(const QString &data_type)
{
    const QString t = data_type.toUpper();
    for (int i = 0; i < BACnet_Object_Type_Count; ++i) {
        const TBACnet_Object_Type &type = Types[i];
        // Comparing after toUpper makes the lookup case-insensitive.
        if (type.code != BACnet_Object_Code::OctetString_Value && t == QLatin1String(type.name))
            return type.code;
    }
    return -1;
}

int BACnet_Image_Objects(bool long_descriptions) { return long_descriptions ? 1023 : 2047; }

// ---- the file ----------------------------------------------------------------

TRule_File_Read TBACnet_Objects_File::Load(const QString &path, int max_rows)
{
    QVector<TRule_File_Table> tables;
    const QVector<TRule_Table_Hold> holds = {{BACnet_Read_Layout(), 0, max_rows}, {BACnet_Write_Layout(), 0, max_rows}};
    const TRule_File_Read r = Read_Rule_File_All(path, holds, tables);
    // A section is recorded as missing only when the file itself was read; Image_Objects then
    // refuses with the first missing one.
    Missing_Sections.clear();
    for (int t = 0; t < holds.size() && r.read; ++t)
        if (!tables.at(t).found)
            Missing_Sections << holds.at(t).layout.section;
    Read = tables.value(0).rows;
    Write = tables.value(1).rows;
    return r;
}

bool TBACnet_Objects_File::Compose(QByteArray &out, QString *error) const
{
    TRule_File_Writer w(BACnet_Objects_Root);
    w.Write_Table(BACnet_Read_Layout(), Read);
    w.Write_Table(BACnet_Write_Layout(), Write);
    return w.Finish(BACnet_Objects_Version, out, error);
}

TRule_Failure TBACnet_Objects_File::Check(bool long_descriptions) const
{
    // Both directions use BACnet_Exchange_Bytes as their area size, and the check runs in the
    // editor's view by default.
    return BACnet_Objects_Check(Read, Write, BACnet_Exchange_Bytes, BACnet_Exchange_Bytes,
                                BACnet_Object_Limit(long_descriptions));
}

QString TBACnet_Objects_File::Image_Objects(const QString &path, bool long_descriptions,
                                            QVector<TBACnet_Image_Object> *out) const
{
    // out is cleared first and assigned only after every row is built, so any refusal leaves it
    // empty.
    if (out)
        out->clear();
    if (!Missing_Sections.isEmpty())
        return LT(Txt_Rule_File_No_Element).arg(Rule_File_Shown(path), Missing_Sections.first());
    // Every object must reach the image before anything is looked at. Within
    // that count the descriptions always fit their area (see bacnet_section.h).
    int objects = 0;
    // The count covers every row in both tables with a known type, including rows past a table's
    // end. Example: with long descriptions, 1024 such rows exceed the room of 1023 and are refused
    // before any check.
    for (const TRule_Rows *rows : {&Read, &Write})
        for (const QStringList &row : *rows)
            if (BACnet_Image_Type(row.value(BACnet_Col::Data_Type)) >= 0)
                ++objects;
    const int room = BACnet_Image_Objects(long_descriptions);
    if (objects > room)
        return LT(Txt_Too_Many_Objects).arg(Rule_File_Shown(path), QString::number(objects), QString::number(room));
    const TRule_Failure f = BACnet_Objects_Check(Read, Write, BACnet_Exchange_Bytes, BACnet_Exchange_Bytes,
                                                 BACnet_Object_Limit(long_descriptions), TRule_View::Image);
    if (f.failed())
        return Rule_File_Refusal(path, Txt_BACnet_Error_Row, f);
    QVector<TBACnet_Image_Object> objects_read;
    for (int w = 0; w < 2; ++w) {
        const TRule_Rows &rows = w ? Write : Read;
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList row = Image_View(rows.at(i));
            TBACnet_Image_Object o;
            o.code = BACnet_Image_Type(row.value(BACnet_Col::Data_Type));
            if (o.code < 0)
                continue;
            // The object's row number across both tables is a 16-bit field.
            const qint64 number = (w ? qint64(Read.size()) : 0) + i + 1;
            // The failure names i + 1, the row within its own table, while the limit applies to
            // the combined number.
            if (number > 65535)
                return Rule_File_Refusal(path, Txt_BACnet_Error_Row,
                                         Field_Range_Failure(Txt_BACnet_Error_Row, i + 1,
                                                             QLatin1String((w ? Write_Texts : Read_Texts).tag),
                                                             QStringLiteral("Row"), 1, 65535));
            // A cell that is no number yields 0.
            const auto value = [&row](int col) { return Field_Number(row.value(col)).value_or(0); };
            o.write = w == 1;
            o.position = quint32(value(BACnet_Col::Position));
            o.eng_unit = quint16(value(BACnet_Col::Eng_Unit));
            // The image check has bounded Length and Bit to 0..255 for known types, so the
            // one-byte casts keep the values.
            o.length = quint8(value(BACnet_Col::Length));
            o.bit = quint8(value(BACnet_Col::Bit));
            // The comparison is exact, so a lowercase "y" leaves swap off.
            o.swap = row.value(BACnet_Col::Swap) == QLatin1String("Y");
            o.swap_word = row.value(BACnet_Col::SwapWord) == QLatin1String("Y");
            o.row = quint16(number);
            o.mnemonic = row.value(BACnet_Col::Mnemonic);
            objects_read.append(o);
        }
    }
    if (out)
        *out = objects_read;
    return QString();
}
