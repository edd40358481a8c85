#include "rules_fieldbus/bacnet_section.h"

#include "common/ip_address.h"
#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "image/read_pargen.h"
#include "rules_fieldbus/bacnet_objects.h"
#include "rules_fieldbus/rule_file_values.h"

#include <QVector>
#include <QtEndian>

std::array<BACnet_Object_Entry, BACnet_Object_Entries> BACnet_Objects;
std::array<quint8, BACnet_Desc_Area_Size> BACnet_Desc_Area;
std::array<BACnet_BDT_Entry, BACnet_BDT_Entries> BACnet_BDT_Table;

namespace {

namespace C = BACnet_Object_Code;

struct TBACnet_Type {
    int code; // BACnet_Object_Code: the type's name in the files
    quint32 count_offset;
};

// Entry order of the types; the count fields stand in another order.
const TBACnet_Type types[BACnet_Type_Count] = {
        {C::Analog_Input, 0x138},           {C::Analog_Output, 0x13C},         {C::Binary_Input, 0x144},
        {C::Binary_Output, 0x148},          {C::Large_Analog_Value, 0x150},    {C::DateTime_Value, 0x154},
        {C::Positive_Integer_Value, 0x158}, {C::CharacterString_Value, 0x15C}, {C::Integer_Value, 0x160},
        {C::Multi_State_Input, 0x164},      {C::Multi_State_Output, 0x168},    {C::Multi_State_Value, 0x16C},
        {C::Analog_Value, 0x140},           {C::Binary_Value, 0x14C},          {C::Life_Safety_Point, 0x170},
        {C::Life_Safety_Zone, 0x174},       {C::Access_Door, 0x178},           {C::Accumulator, 0x17C},
};

// Index of a row's type in the entry order, -1 for none of the 18.
int type_of(const QDomElement &row)
{
    const QString t = row.attribute(QLatin1String(BACnet_Attr::Data_Type)).toUpper();
    for (int i = 0; i < BACnet_Type_Count; ++i)
        if (t == BACnet_Object_Type_Name(types[i].code))
            return i;
    return -1;
}

bool is_binary(int type)
{
    const int c = types[type].code;
    return c == C::Binary_Input || c == C::Binary_Output || c == C::Binary_Value;
}

QVector<QDomElement> rows_of(const QDomElement &section)
{
    QVector<QDomElement> rows;
    for (QDomElement r = section.firstChildElement(); !r.isNull(); r = r.nextSiblingElement())
        rows.append(r);
    return rows;
}

quint32 address_value(quint8 a, quint8 b, quint8 c, quint8 d)
{
    return (quint32(a) << 24) | (quint32(b) << 16) | (quint32(c) << 8) | d;
}

} // namespace

const char *BACnet_Type_Name(int order)
{
    return order >= 0 && order < BACnet_Type_Count
                   ? BACnet_Object_Type(BACnet_Object_Type_Index(types[order].code)).name
                   : "";
}

quint32 BACnet_Count_Offset(int order)
{
    return order >= 0 && order < BACnet_Type_Count ? types[order].count_offset : 0;
}

int BACnet_Image_Entries() { return BACnet_Long_Desc ? 1023 : 2047; }

int BACnet_Desc_Chars() { return BACnet_Long_Desc ? 32 : 16; }

void Clear_BACnet_Objects()
{
    BACnet_Objects.fill(BACnet_Object_Entry());
    BACnet_Desc_Area.fill(0);
}

void Clear_BACnet_BDT() { BACnet_BDT_Table.fill(BACnet_BDT_Entry()); }

void Read_BACnet_Slave_SetAccess()
{
    for (const TBACnet_Type &t : types)
        Parameters.Set_U32(t.count_offset, 0);
    const int n_image = BACnet_Image_Entries();
    const int desc_len = BACnet_Desc_Chars();
    const quint32 desc_base = BACnet_Objects_Address + quint32(n_image) * BACnet_Object_Entry_Size;

    const QString path = BACnet_Slave_SetAccess_File;
    QDomDocument doc;
    if (!Load_Rule_File(path, doc))
        return;
    const QDomElement root = doc.documentElement();
    QVector<QDomElement> rows[2];
    for (int w = 0; w < 2; ++w) {
        const QString name = w ? BACnet_Write_Section : BACnet_Read_Section;
        const QDomElement s = root.firstChildElement(name);
        if (s.isNull())
            throw Image_Build_Error(LT(4266).arg(Rule_File_Shown(path), name));
        rows[w] = rows_of(s);
    }

    // Every object must reach the image before anything is stored. Within
    // that count the descriptions always fit their area: N entries of at
    // most DescLen characters and a zero each, after the shared empty text
    // (2047 x 17 + 1 or 1023 x 33 + 1 bytes, below 34,816).
    int objects = 0;
    for (const QVector<QDomElement> &list : rows)
        for (const QDomElement &r : list)
            if (type_of(r) >= 0)
                ++objects;
    if (objects > n_image)
        throw Image_Build_Error(
                LT(4264).arg(Rule_File_Shown(path), QString::number(objects), QString::number(n_image)));
    static_assert(2047 * 17 + 1 <= BACnet_Desc_Area_Size && 1023 * 33 + 1 <= BACnet_Desc_Area_Size,
                  "the descriptions of the objects that reach the image fit their area");

    const int read_rows = rows[0].size();
    int k = 0;
    int desc_offset = 1;
    for (int t = 0; t < BACnet_Type_Count; ++t) {
        quint32 count = 0;
        for (int w = 0; w < 2; ++w) {
            TRule_Row where{path, w ? BACnet_Write_Section : BACnet_Read_Section, 0};
            for (const QDomElement &r : rows[w]) {
                ++where.row;
                if (type_of(r) != t)
                    continue;
                BACnet_Object_Entry e;
                e.Eng_Unit = quint16(Rule_Int_Strict(r, BACnet_Attr::Eng_Unit, where));
                e.Position = quint32(Rule_Int_Strict(r, BACnet_Attr::Position, where));
                e.Bit = quint8(Rule_Int_Def(r, BACnet_Attr::Bit, 0));
                // A binary object takes one byte; its editor checks no Length.
                e.Length = quint8(is_binary(t) ? Rule_Int_Def(r, BACnet_Attr::Length, 1)
                                               : Rule_Int_Strict(r, BACnet_Attr::Length, where));
                e.Row = quint16(w ? read_rows + where.row : where.row);
                e.Flags = w ? 1 : 0;
                if (r.attribute(QLatin1String(BACnet_Attr::Swap)) == QLatin1String("Y"))
                    e.Flags += 2;
                if (r.attribute(QLatin1String(BACnet_Attr::SwapWord)) == QLatin1String("Y"))
                    e.Flags += 4;
                const QString text = r.attribute(QLatin1String(BACnet_Attr::Mnemonic)).left(desc_len);
                if (text.isEmpty()) {
                    e.Desc_Address = desc_base;
                } else {
                    e.Desc_Address = desc_base + quint32(desc_offset);
                    for (QChar c : text)
                        BACnet_Desc_Area[desc_offset++] = quint8(c.unicode() & 0xFF);
                    BACnet_Desc_Area[desc_offset++] = 0;
                }
                BACnet_Objects[k++] = e;
                ++count;
            }
        }
        Parameters.Set_U32(types[t].count_offset, count);
    }
}

void Read_BACnet_BDT()
{
    const QString path = BACnet_BDT_File;
    QDomDocument doc;
    if (!Load_Rule_File(path, doc))
        return;
    const QVector<QDomElement> rows = rows_of(doc.documentElement());
    if (rows.size() > BACnet_BDT_Entries)
        throw Image_Build_Error(
                LT(4265).arg(Rule_File_Shown(path), QString::number(rows.size()), QString::number(BACnet_BDT_Entries)));
    for (int i = 0; i < rows.size(); ++i) {
        const QDomElement &r = rows[i];
        BACnet_BDT_Entry &e = BACnet_BDT_Table[i];
        e.Enable = r.attribute(QStringLiteral("Enable")).toUpper() == QLatin1String("Y") ? 1 : 0;
        e.Port = quint16(Rule_Int_Def(r, "Port", 0));
        quint8 a = 0, b = 0, c = 0, d = 0;
        // IP_To_Bytes answers true when the text is not a valid address.
        if (!IP_To_Bytes(r.attribute(QStringLiteral("IP_Address")), a, b, c, d))
            e.IP = address_value(a, b, c, d);
        a = b = c = d = 0;
        if (!IP_To_Bytes(r.attribute(QStringLiteral("SubNet_Mask")), a, b, c, d))
            e.Mask = address_value(a, b, c, d);
    }
}

quint32 Save_BACnet_Objects(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    const quint64 end = quint64(Offset) + BACnet_Objects_Section_Size;
    if (end > quint64(Max) + 1 || end > quint64(Buffer.size()))
        throw Image_Build_Error(LT(4267).arg(QStringLiteral("BACnet object")));
    uchar *const start = reinterpret_cast<uchar *>(Buffer.data()) + Offset;
    std::fill(start, start + BACnet_Objects_Section_Size, uchar(0));
    uchar *p = start;
    const int n = BACnet_Image_Entries();
    for (int i = 0; i < n; ++i) {
        const BACnet_Object_Entry &e = BACnet_Objects[i];
        qToLittleEndian<quint32>(e.Position, p + 0);
        qToLittleEndian<quint16>(e.Eng_Unit, p + 4);
        p[6] = e.Length;
        p[7] = e.Flags;
        qToLittleEndian<quint32>(e.Desc_Address, p + 8);
        qToLittleEndian<quint16>(e.Row, p + 12);
        p[14] = e.Bit;
        p += BACnet_Object_Entry_Size;
    }
    std::copy(BACnet_Desc_Area.begin(), BACnet_Desc_Area.end(), p);
    return quint32(end);
}

quint32 Save_BACnet_BDT(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    const quint64 end = quint64(Offset) + BACnet_BDT_Section_Size;
    if (end > quint64(Max) + 1 || end > quint64(Buffer.size()))
        throw Image_Build_Error(LT(4267).arg(QStringLiteral("BACnet broadcast distribution")));
    uchar *const start = reinterpret_cast<uchar *>(Buffer.data()) + Offset;
    std::fill(start, start + BACnet_BDT_Section_Size, uchar(0));
    uchar *p = start;
    for (const BACnet_BDT_Entry &e : BACnet_BDT_Table) {
        p[0] = e.Enable;
        qToLittleEndian<quint16>(e.Port, p + 2);
        qToLittleEndian<quint32>(e.IP, p + 4);
        qToLittleEndian<quint32>(e.Mask, p + 8);
        p += BACnet_BDT_Entry_Size;
    }
    return quint32(end);
}
