#include "rules_fieldbus/bacnet_objects.h"

namespace {

namespace C = BACnet_Object_Code;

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
    int min_length;
    int max_length;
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
const char *const Write_Items[] = {
        "Analog Out",         "Analog Value",  "Binary Out",         "Binary Value",      "Positive Integer Value",
        "Large Analog Value", "Integer Value", "Multi State Output", "Multi State Value", "Access Door"};

// The type of an item text in one table (exact comparison), null when the
// table does not offer it.
const TData_Type *Find_Type(const QString &item, bool read)
{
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
    l.blank_key = TBlank_Key::Ends_Table;
    return l;
}

struct TTable_Texts {
    int eng_unit;
    int position;
    int bit;
    int span;
};
const TTable_Texts Read_Texts = {2133, 2134, 2145, 2146};
const TTable_Texts Write_Texts = {2147, 2148, 2157, 2158};

TRule_Failure Fail(int row, int id, const QString &suffix = QString())
{
    TRule_Failure f;
    f.row = row;
    f.text_id = id;
    f.suffix = suffix;
    return f;
}

TRule_Failure Check_Row(const QStringList &row, int r, bool read, int nbytes)
{
    const TTable_Texts &t = read ? Read_Texts : Write_Texts;
    const auto cell = [&row](int col) { return row.value(col); };
    if (!Rule_In_Range(cell(BACnet_Col::Eng_Unit), 0, 65535))
        return Fail(r, t.eng_unit);
    if (!Rule_In_Range(cell(BACnet_Col::Position), 0, nbytes - 1))
        return Fail(r, t.position, QString::number(nbytes - 1));
    const TData_Type *type = Find_Type(cell(BACnet_Col::Data_Type), read);
    const bool binary = type && type->binary;
    if (binary) {
        if (cell(BACnet_Col::Bit).isEmpty())
            return Fail(r, t.bit);
    } else if (type && !Rule_In_Range(cell(BACnet_Col::Length), type->min_length, type->max_length)) {
        return Fail(r, read ? type->read_text : type->write_text);
    }
    const qint64 position = Rule_Int(cell(BACnet_Col::Position));
    qint64 last = position;
    if (!binary) {
        const qint64 length = Rule_Int(cell(BACnet_Col::Length));
        last = position + (length < 0 ? 0 : length) - 1; // a Length that is no number counts as 0
    }
    if (last >= nbytes)
        return Fail(r, t.span);
    return TRule_Failure();
}

TRule_Failure Check_Table(const TRule_Rows &rows, bool read, int nbytes, int &count)
{
    const QVector<int> walk = Rule_Walk(rows, read ? BACnet_Read_Layout() : BACnet_Write_Layout());
    for (int i : walk) {
        const TRule_Failure f = Check_Row(rows.at(i), i + 1, read, nbytes);
        if (f.failed())
            return f;
    }
    count += int(walk.size());
    return TRule_Failure();
}

} // namespace

const TBACnet_Object_Type &BACnet_Object_Type(int index)
{
    static const TBACnet_Object_Type none = {"", -1};
    return index >= 0 && index < BACnet_Object_Type_Count ? Types[index] : none;
}

int BACnet_Object_Type_Index(int code)
{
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
    const QString upper = data_type.toUpper();
    for (const TData_Type &t : Data_Types)
        if (t.in_write && upper == QString::fromLatin1(t.item).toUpper())
            return QString::fromLatin1(t.preset);
    return QString();
}

TRule_Failure BACnet_Objects_Check(const TRule_Rows &read, const TRule_Rows &write, int nbyte_in, int nbyte_out,
                                   int limit)
{
    int count = 0;
    TRule_Failure f = Check_Table(read, true, nbyte_in, count);
    if (f.failed())
        return f;
    f = Check_Table(write, false, nbyte_out, count);
    if (f.failed())
        return f;
    if (count > limit) {
        f.text_id = Txt_BACnet_Too_Many;
        f.suffix = QString::number(limit);
        f.no_row = true;
    }
    return f;
}
