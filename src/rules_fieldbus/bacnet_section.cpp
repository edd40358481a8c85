/*
 * Fills the shared object table, its description area and the broadcast distribution table from
 * their files, and encodes them into the configuration image. Read_BACnet_Slave_SetAccess sets the
 * 18 type counts in Parameters to zero. It takes the objects the file's document accepts and lays
 * them out grouped by type, in the order of `types`, writing each type's count.
 * Save_BACnet_Objects then encodes the first BACnet_Image_Entries() entries and the whole
 * description area. Reading overwrites only the entries and description bytes it fills, so
 * Clear_BACnet_Objects must run first or older data stays behind. Read_BACnet_BDT and
 * Save_BACnet_BDT do the same for the 10 BDT entries.
 */
#include "rules_fieldbus/bacnet_section.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "image/read_pargen.h"
#include "rules_fieldbus/bacnet_objects.h"
#include "rules_fieldbus/rule_file_values.h"

#include <QVector>
#include <QtEndian>

// There are 2048 slots, but only the first BACnet_Image_Entries() (2047 or 1023) are ever filled
// or saved.
std::array<BACnet_Object_Entry, BACnet_Object_Entries> BACnet_Objects;
// Offset 0 is never written by the reader and stays zero after clearing, so it serves as the empty
// text.
std::array<quint8, BACnet_Desc_Area_Size> BACnet_Desc_Area;
std::array<BACnet_BDT_Entry, BACnet_BDT_Entries> BACnet_BDT_Table;

namespace {

namespace C = BACnet_Object_Code;

// One type as the image groups it. The 18 types cover every name the image takes, so "OCTET
// STRING", which BACnet_Image_Type refuses, has no entry.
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

} // namespace

// Looks the name up through the code's index in the list of bacnet_objects.h. For example, order 4
// is Large_Analog_Value (code 46). An order outside 0..17 gives "".
const char *BACnet_Type_Name(int order)
{
    return order >= 0 && order < BACnet_Type_Count
                   ? BACnet_Object_Type(BACnet_Object_Type_Index(types[order].code)).name
                   : "";
}

// An order out of range gives 0 rather than a real count offset.
quint32 BACnet_Count_Offset(int order)
{
    return order >= 0 && order < BACnet_Type_Count ? types[order].count_offset : 0;
}

int BACnet_Image_Entries() { return BACnet_Image_Objects(BACnet_Long_Desc); }

int BACnet_Desc_Chars() { return BACnet_Long_Desc ? 32 : 16; }

void Clear_BACnet_Objects()
{
    BACnet_Objects.fill(BACnet_Object_Entry());
    BACnet_Desc_Area.fill(0);
}

void Clear_BACnet_BDT() { BACnet_BDT_Table.fill(BACnet_BDT_Entry()); }

void Read_BACnet_Slave_SetAccess()
{
    // Zeroed before the file is looked at, so a missing file or a refusal thrown below leaves all
    // 18 counts at 0.
    for (const TBACnet_Type &t : types)
        Parameters.Set_U32(t.count_offset, 0);
    const int desc_len = BACnet_Desc_Chars();
    // The description area's device address follows the N entries directly. For example, with 2047
    // entries it is 0x80000 + 2047*16 = 0x87FF0, and with 1023 entries it is 0x83FF0. This assumes
    // the section sits at BACnet_Objects_Address.
    const quint32 desc_base = BACnet_Objects_Address + quint32(BACnet_Image_Entries()) * BACnet_Object_Entry_Size;

    const QString path = BACnet_Slave_SetAccess_File;
    TBACnet_Objects_File doc;
    const TRule_File_Read r = doc.Load(path);
    Throw_If_Unreadable(path, r);
    // A missing file is not an error: it leaves no objects and zero counts.
    if (!r.exists)
        return;
    QVector<TBACnet_Image_Object> objects;
    // Runs the image's own checks; a non-empty result is the full refusal message naming the file.
    const QString refused = doc.Image_Objects(path, BACnet_Long_Desc, &objects);
    if (!refused.isEmpty())
        throw Image_Build_Error(refused);

    // The document holds at most BACnet_Image_Entries() objects; their
    // descriptions, at most DescLen characters and a zero each after the
    // shared empty text, always fit the area.
    static_assert(2047 * 17 + 1 <= BACnet_Desc_Area_Size && 1023 * 33 + 1 <= BACnet_Desc_Area_Size,
                  "the descriptions of the objects that reach the image fit their area");
    // k is the next free entry. desc_offset starts at 1 because offset 0 holds the shared empty
    // text.
    int k = 0;
    int desc_offset = 1;
    // Each type scans every object, so entries come out grouped by type in `types` order, keeping
    // file order within a type. This is the order the counts describe.
    for (int t = 0; t < BACnet_Type_Count; ++t) {
        quint32 count = 0;
        for (const TBACnet_Image_Object &o : std::as_const(objects)) {
            if (o.code != types[t].code)
                continue;
            BACnet_Object_Entry e;
            e.Eng_Unit = o.eng_unit;
            e.Position = o.position;
            e.Bit = o.bit;
            e.Length = o.length;
            e.Row = o.row;
            // Bit 1 marks the write table, bit 2 Swap and bit 4 SwapWord. For example, a write row
            // with Swap "Y" gives 3.
            e.Flags = (o.write ? 1 : 0) + (o.swap ? 2 : 0) + (o.swap_word ? 4 : 0);
            // Each kept character is stored as the low byte of its UTF-16 unit, so U+00E9 becomes
            // 0xE9 and any code above 0xFF loses its high byte.
            const QString text = o.mnemonic.left(desc_len);
            if (text.isEmpty()) {
                // An empty Mnemonic points at the zero byte at offset 0 instead of using area
                // space.
                e.Desc_Address = desc_base;
            } else {
                e.Desc_Address = desc_base + quint32(desc_offset);
                for (QChar c : text)
                    BACnet_Desc_Area[desc_offset++] = quint8(c.unicode() & 0xFF);
                // Each text takes at most desc_len + 1 bytes, which the static_assert above bounds
                // for the largest entry count.
                BACnet_Desc_Area[desc_offset++] = 0;
            }
            BACnet_Objects[k++] = e;
            ++count;
        }
        // Written even when no object has this type, so every count is set.
        Parameters.Set_U32(types[t].count_offset, count);
    }
}

void Read_BACnet_BDT()
{
    const QString path = BACnet_BDT_File;
    TBACnet_BDT_File doc;
    const TRule_File_Read r = doc.Load(path);
    Throw_If_Unreadable(path, r);
    QVector<BACnet_BDT_Entry> entries;
    const QString refused = doc.Image_Entries(path, entries);
    if (!refused.isEmpty())
        throw Image_Build_Error(refused);
    // Image_Entries refuses more than 10 rows, so the copy stays inside the table; slots not
    // copied keep their cleared values.
    std::copy(entries.cbegin(), entries.cend(), BACnet_BDT_Table.begin()); // at most BACnet_BDT_Entries
}

quint32 Save_BACnet_Objects(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    // Computed in 64 bits so an Offset near 2^32 cannot wrap. Max is the last usable offset, hence
    // the + 1. For example, Offset 0x10000 gives end 0x20800, which needs Max ≥ 0x207FF and a
    // buffer of at least 0x20800 bytes.
    const quint64 end = quint64(Offset) + BACnet_Objects_Section_Size;
    if (end > quint64(Max) + 1 || end > quint64(Buffer.size()))
        throw Image_Build_Error(LT(4267).arg(QStringLiteral("BACnet object")));
    uchar *const start = reinterpret_cast<uchar *>(Buffer.data()) + Offset;
    // Pre-zeroing covers each entry's spare byte 15, the unused slots and the tail after the
    // description area.
    std::fill(start, start + BACnet_Objects_Section_Size, uchar(0));
    uchar *p = start;
    // With 2047 entries, the entries and the area take 32752 + 34816 = 67568 bytes, which is below
    // 0x10800, so the copy below stays inside the section.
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
    // The area starts right after the n entries, which is where desc_base put it when reading.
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
    // 10 entries of 12 bytes use 120 bytes; byte 1 of each entry and the last 136 bytes stay zero
    // from the fill.
    for (const BACnet_BDT_Entry &e : BACnet_BDT_Table) {
        p[0] = e.Enable;
        qToLittleEndian<quint16>(e.Port, p + 2);
        qToLittleEndian<quint32>(e.IP, p + 4);
        qToLittleEndian<quint32>(e.Mask, p + 8);
        p += BACnet_BDT_Entry_Size;
    }
    return quint32(end);
}
