/*
 * Builds the EtherCAT section of the image. Read_EtherCAT_Slave reads both files through
 * EtherCAT_Read_Files and then fills the global entry tables, the configuration and the group
 * block, giving each name and init value an address from Base. EtherCAT_Section_Size sizes the
 * result, and Save_EtherCAT lays it out in the buffer. Names take their addresses from Base +
 * EtherCAT_Fixed_Size in this order: slave-to-master names, master-to-slave names, in-groups,
 * out-groups, then the init values. The globals and the group sums are shared state, so
 * Read_EtherCAT_Slave must run before Save_EtherCAT, and Find_Group_Index reads the sums of the
 * last read.
 */
#include "rules_iiot/ethercat_section.h"

#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/ucomon.h"
#include "image/iiot_records.h"
#include "image/section_strings.h"

#include <QDir>
#include <QFileInfo>
#include <QVector>
#include <QtEndian>

#include <cstring>
#include <limits>

// The tables and group block the image is built from: Read_EtherCAT_Slave fills them, and
// Save_EtherCAT writes them out.
TEtherCAT_pd_Table EtherCAT_S2M;
TEtherCAT_pd_Table EtherCAT_M2S;
TEtherCAT_Group EtherCAT_Groups;

namespace {

// Running sums of the group sizes, one per named group of a direction, as
// the last read found them.
QVector<qint64> Group_Sums_In;
QVector<qint64> Group_Sums_Out;

TEtherCAT_pd_Table &Table(bool SlaveToMaster) { return SlaveToMaster ? EtherCAT_S2M : EtherCAT_M2S; }

// A whole number as a 64-bit pattern: leading blanks, optional sign, then
// decimal digits, or up to sixteen hexadecimal digits after "$", "x" or
// "0x"; nothing may follow. Anything else, or a decimal value outside the
// signed 64-bit range, gives 0.
qint64 Int64_Or_Zero(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool neg = false;
    // The sign comes before any hex prefix, so "-$10" gives -16.
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        neg = text.at(i) == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < n && (text.at(i) == QLatin1Char('$') || text.at(i) == QLatin1Char('x') || text.at(i) == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0')
               && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    // Nothing after the blanks, sign or prefix gives 0. Allowing at most sixteen hex digits keeps
    // hex from overflowing, so "$FFFFFFFFFFFFFFFF" gives the pattern of -1.
    if (i >= n || (hex && n - i > 16))
        return 0;
    quint64 v = 0;
    for (; i < n; ++i) {
        const int d =
                hex ? Hex_Digit(text.at(i))
                    : (text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9') ? text.at(i).unicode() - '0'
                                                                                        : -1);
        // A character that is not a digit of the base, a trailing blank included, gives 0.
        if (d < 0)
            return 0;
        // Decimal overflow is checked before and after each step. The value may reach 2^63 so that
        // "-9223372036854775808" gives the signed minimum; a positive 2^63 is refused below.
        if (!hex && v > (quint64(1) << 63) / 10)
            return 0;
        v = v * (hex ? 16 : 10) + quint64(d);
        if (!hex && v > (quint64(1) << 63))
            return 0;
    }
    if (!hex && !neg && v > quint64(std::numeric_limits<qint64>::max()))
        return 0;
    return qint64(neg ? 0ull - v : v);
}

QString Native(const QString &path) { return QDir::toNativeSeparators(path); }

// Running sums of the group sizes of a direction.
QVector<qint64> Group_Sums(const QVector<TGroup> &groups)
{
    // Example: groups of 3 and 2 give 3, 5, so Find_Group_Index puts entries 0..2 in group 0 and
    // entries 3..4 in group 1.
    QVector<qint64> sums;
    qint64 sum = 0;
    for (const TGroup &g : groups) {
        sum += g.Num_Var;
        sums.append(sum);
    }
    return sums;
}

// Data type code and length of a variable's entry: the type's size (the
// Length rule's fixed size, whatever its Length says), or the Length (1 when
// it is not a number) for String, Array and unknown types.
void Entry_Type(const TEtherCAT_Variable &v, quint8 &code, quint8 &length)
{
    // Example: "UInt32" gives 4 even with a Length of 10, and an Array of Length 20 gives 20. An
    // unknown type whose Length is no number gives EC_Unset and 1.
    int size = 0;
    code = Get_EtherCAT_DataType(v.Type, size);
    length = quint8(size > 0 ? size : v.Length.value_or(1));
}

// Fills the entries of one direction; advances the name and init cursors.
void Read_Variables(const QVector<TEtherCAT_Variable> &vars, bool SlaveToMaster, quint32 empty_name,
                    quint32 &name_cursor, quint32 &init_cursor)
{
    // Entries are written from slot 0 in the order of vars; the slots beyond stay as
    // Clear_EtherCAT_Tables left them.
    TEtherCAT_pd_Table &t = Table(SlaveToMaster);
    int j = 0;
    for (const TEtherCAT_Variable &v : vars) {
        TEtherCAT_pd &e = t[size_t(j)];
        // Reset so that no field of an earlier read survives.
        e = TEtherCAT_pd();
        e.access = SlaveToMaster ? 1 : 0;
        // The type and length must be set before Get_EtherCAT_InitValue, which reads them back
        // from this slot.
        Entry_Type(v, e.Data_Type, e.length);
        e.position = v.Position;
        e.bit_address = v.BitStart;
        e.subindex = quint32(j);
        e.entry_index = 0;
        // Uses the running sums set before this call. An entry past the last group gets -1, stored
        // as 0xFFFFFFFF.
        e.group_index = quint32(Find_Group_Index(j, SlaveToMaster));
        // Only slave-to-master entries hold init values; the cursor moves by the bytes each one
        // reserves.
        if (SlaveToMaster)
            init_cursor = Get_EtherCAT_InitValue(v.InitValue, j, init_cursor, true);
        e.name = v.Name;
        e.name_length = UTF8_Size(e.name);
        // Every unnamed entry points at the one shared empty name and takes no room. A named entry
        // takes its UTF-8 bytes plus one.
        if (e.name.isEmpty()) {
            e.name_add = empty_name;
        } else {
            e.name_add = name_cursor;
            name_cursor += e.name_length + 1;
        }
        ++j;
    }
    if (SlaveToMaster)
        EtherCAT_Slave_Config.num_pd_In = quint16(j);
    else
        EtherCAT_Slave_Config.num_pd_Out = quint16(j);
}

void Put_U32(QByteArray &b, quint32 at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }
void Put_U16(QByteArray &b, quint32 at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); }

// One entry: four byte fields, then seven little-endian 32-bit fields from at+4 to at+31.
void Put_Entry(QByteArray &b, quint32 at, const TEtherCAT_pd &e)
{
    b[qsizetype(at)] = char(e.Data_Type);
    b[qsizetype(at + 1)] = char(e.length);
    b[qsizetype(at + 2)] = char(e.access);
    b[qsizetype(at + 3)] = char(e.bit_address);
    Put_U32(b, at + 4, e.position);
    Put_U32(b, at + 8, e.subindex);
    Put_U32(b, at + 12, e.entry_index);
    Put_U32(b, at + 16, e.group_index);
    Put_U32(b, at + 20, e.init_value_Add);
    Put_U32(b, at + 24, e.name_length);
    Put_U32(b, at + 28, e.name_add);
}

} // namespace

// With the sums cleared, Find_Group_Index gives -1 until the next read.
void Clear_EtherCAT_Tables()
{
    for (TEtherCAT_pd &e : EtherCAT_S2M)
        e = TEtherCAT_pd();
    for (TEtherCAT_pd &e : EtherCAT_M2S)
        e = TEtherCAT_pd();
    EtherCAT_Groups = TEtherCAT_Group();
    Group_Sums_In.clear();
    Group_Sums_Out.clear();
}

void TEtherCAT_Section::Clear()
{
    Clear_EtherCAT();
    Clear_EtherCAT_Tables();
}

// Size is the Length rule's fixed size, which is 0 for String, Array and unknown texts. The code
// is found by exact text, and is EC_Unset when nothing matches.
quint8 Get_EtherCAT_DataType(const QString &TypeText, int &Size)
{
    static const struct {
        const char *text;
        quint8 code;
    } types[] = {
            {"Bool", EC_Bool},     {"Int8", EC_Int8},     {"Int16", EC_Int16},   {"Int32", EC_Int32},
            {"UInt8", EC_UInt8},   {"UInt16", EC_UInt16}, {"UInt32", EC_UInt32}, {"Float32", EC_Float32},
            {"String", EC_String}, {"Array", EC_Array},
    };
    Size = EtherCAT_Length_Rule(TypeText).fixed_size;
    for (const auto &t : types)
        if (TypeText == QLatin1String(t.text))
            return t.code;
    return EC_Unset;
}

// Clears the slot's init value first. Empty text or an unset type stores nothing and returns
// Address unchanged. It leaves init_value_Add at 0, which both size counts and Save_EtherCAT take
// to mean no init value.
quint32 Get_EtherCAT_InitValue(const QString &Text, int Index, quint32 Address, bool SlaveToMaster)
{
    TEtherCAT_pd &e = Table(SlaveToMaster)[size_t(Index)];
    e.init_value.fill(0);
    e.init_value_Add = 0;
    if (Text.isEmpty() || e.Data_Type == EC_Unset)
        return Address;
    int n = 0;
    switch (e.Data_Type) {
    case EC_Bool: {
        // Only the lowest bit counts: "3" gives 1 and "2" gives 0.
        e.init_value[0] = quint8(Int64_Or_Zero(Text) & 1);
        n = 1;
        break;
    }
    case EC_Int8:
    case EC_UInt8:
    case EC_Int16:
    case EC_UInt16:
    case EC_Int32:
    case EC_UInt32: {
        // The low bytes of the 64-bit pattern, little-endian, as many as the entry's length: "300"
        // for UInt8 gives 0x2C, and "-1" for Int16 gives FF FF.
        const quint64 v = quint64(Int64_Or_Zero(Text));
        n = e.length;
        for (int i = 0; i < n; ++i)
            e.init_value[size_t(i)] = quint8(v >> (8 * i));
        break;
    }
    case EC_Float32: {
        float f = 0.0f;
        // Parsed with '.' as the decimal point; text that fails to parse gives 0.0, which is
        // stored little-endian.
        if (!Try_Str_To_Float_Dec(QLatin1Char('.'), Text, f))
            f = 0.0f;
        qToLittleEndian<float>(f, e.init_value.data());
        n = 4;
        break;
    }
    case EC_String:
        // Reserves the entry's full length whatever the text's length is. Each character keeps
        // only its low byte, and a shorter text leaves zeros.
        n = e.length;
        for (int i = 0; i < n && i < Text.size(); ++i)
            e.init_value[size_t(i)] = quint8(Text.at(i).unicode() & 0xFF);
        break;
    // Two hex digits make each byte: "0A1" with length 2 gives 0A, 00, ignoring the lone last
    // digit. A pair with a bad digit leaves its byte 0.
    case EC_Array:
        n = e.length;
        for (int i = 0; i < n; ++i) {
            if (2 * i + 1 >= Text.size())
                break;
            const int hi = Hex_Digit(Text.at(2 * i)), lo = Hex_Digit(Text.at(2 * i + 1));
            if (hi >= 0 && lo >= 0)
                e.init_value[size_t(i)] = quint8(hi * 16 + lo);
        }
        break;
    default: break;
    }
    e.init_value_Add = Address;
    return Address + quint32(n);
}

// Returns the first group whose running sum exceeds N: with sums 3, 5, N = 3 gives 1 and N = 5
// gives -1.
int Find_Group_Index(int N, bool SlaveToMaster)
{
    const QVector<qint64> &sums = SlaveToMaster ? Group_Sums_In : Group_Sums_Out;
    for (int i = 0; i < sums.size(); ++i)
        if (sums[i] > N)
            return i;
    return -1;
}

// Each file is loaded once. A file that exists but cannot be read stops with text 3785, naming the
// file and the reason; a missing file goes on with no rows. The group views are taken only when
// the variables pass.
bool EtherCAT_Read_Files(TEtherCAT_Variables &vars, QVector<TGroup> &in_groups, QVector<TGroup> &out_groups,
                         QString *error)
{
    TEtherCAT_Slave_File var_file;
    TEtherCAT_Group_File group_file;
    for (const auto &[r, path] : {std::pair{var_file.Load(EtherCAT_Slave_File), EtherCAT_Slave_File},
                                  std::pair{group_file.Load(EtherCAT_Slave_Group_File), EtherCAT_Slave_Group_File}})
        if (r.exists && !r.read) {
            if (error)
                *error = LT(3785).arg(Native(path), r.error);
            return false;
        }
    return EtherCAT_Enabled_Variables(var_file, EtherCAT_Slave_File, vars, error)
           && EtherCAT_Image_Groups(group_file, EtherCAT_Slave_Group_File, in_groups, out_groups, error);
}

// A failed read throws before anything is cleared, leaving the tables of the last build in place.
void Read_EtherCAT_Slave(quint32 Base)
{
    TEtherCAT_Variables vars;
    QVector<TGroup> in_groups, out_groups;
    QString why;
    if (!EtherCAT_Read_Files(vars, in_groups, out_groups, &why))
        throw Image_Build_Error(why);

    Clear_EtherCAT_Tables();
    TEtherCAT_Slave_Config &c = EtherCAT_Slave_Config;
    c.pd_In_Add = Base + EtherCAT_pd_In_Offset;
    c.pd_Out_Add = Base + EtherCAT_pd_Out_Offset;
    c.group_add = Base + EtherCAT_Group_Offset;
    const quint32 empty_name = Base + EtherCAT_Empty_Name_Offset;
    quint32 name_cursor = Base + EtherCAT_Fixed_Size;

    // The init values follow every name.
    quint32 init_cursor = name_cursor;
    // Init values start after the room that every variable and group name takes, the same sum
    // EtherCAT_Section_Size adds before its init values.
    for (const QVector<TEtherCAT_Variable> *d : {&vars.s2m, &vars.m2s})
        for (const TEtherCAT_Variable &v : *d)
            init_cursor += Stored_String_Size(v.Name);
    for (const QVector<TGroup> *d : {&in_groups, &out_groups})
        for (const TGroup &g : *d)
            init_cursor += Stored_String_Size(g.Name);

    // These must be set before Read_Variables, whose group indexes come from them.
    Group_Sums_In = Group_Sums(in_groups);
    Group_Sums_Out = Group_Sums(out_groups);

    Read_Variables(vars.s2m, true, empty_name, name_cursor, init_cursor);
    // Master-to-slave entries hold no init values, so their cursor is thrown away.
    quint32 no_init = 0;
    Read_Variables(vars.m2s, false, empty_name, name_cursor, no_init);

    TEtherCAT_Group &g = EtherCAT_Groups;
    // Group names take their addresses after all variable names, each its UTF-8 size plus one,
    // named or not; "Pump" takes 5 bytes.
    for (int i = 0; i < in_groups.size(); ++i) {
        g.group_In_Str[size_t(i)] = in_groups[i].Name;
        g.group_In_Add[size_t(i)] = name_cursor;
        name_cursor += UTF8_Size(in_groups[i].Name) + 1;
    }
    g.Num_In = quint8(in_groups.size());
    for (int i = 0; i < out_groups.size(); ++i) {
        g.group_Out_Str[size_t(i)] = out_groups[i].Name;
        g.group_Out_Add[size_t(i)] = name_cursor;
        name_cursor += UTF8_Size(out_groups[i].Name) + 1;
    }
    g.Num_Out = quint8(out_groups.size());
}

// Sizes the section from the files' views before the tables are built. It counts the fixed part,
// every stored name, and the entry length of each slave-to-master variable with an init text and a
// known type. Example: a UInt16 with init "5" adds 2, while a String without an init adds nothing.
quint64 EtherCAT_Section_Size(const TEtherCAT_Variables &vars, const QVector<TGroup> &in_groups,
                              const QVector<TGroup> &out_groups)
{
    quint64 size = EtherCAT_Fixed_Size;
    for (const QVector<TEtherCAT_Variable> *d : {&vars.s2m, &vars.m2s})
        for (const TEtherCAT_Variable &v : *d)
            size += Stored_String_Size(v.Name);
    for (const QVector<TGroup> *d : {&in_groups, &out_groups})
        for (const TGroup &g : *d)
            size += Stored_String_Size(g.Name);
    for (const TEtherCAT_Variable &v : vars.s2m) {
        quint8 code = 0, length = 0;
        Entry_Type(v, code, length);
        if (!v.InitValue.isEmpty() && code != EC_Unset)
            size += length;
    }
    return size;
}

// The same sum taken from the built tables, counting an init value wherever init_value_Add is not
// 0.
quint64 EtherCAT_Section_Size()
{
    quint64 size = EtherCAT_Fixed_Size;
    for (const TEtherCAT_pd_Table *t : {&EtherCAT_S2M, &EtherCAT_M2S})
        for (const TEtherCAT_pd &e : *t)
            size += Stored_String_Size(e.name);
    for (int i = 0; i < EtherCAT_Groups.Num_In; ++i)
        size += Stored_String_Size(EtherCAT_Groups.group_In_Str[size_t(i)]);
    for (int i = 0; i < EtherCAT_Groups.Num_Out; ++i)
        size += Stored_String_Size(EtherCAT_Groups.group_Out_Str[size_t(i)]);
    for (const TEtherCAT_pd &e : EtherCAT_S2M)
        if (e.init_value_Add != 0)
            size += e.length;
    return size;
}

quint32 Save_EtherCAT(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    const quint64 size = EtherCAT_Section_Size();
    // Max is the last usable byte, so room is Max + 1 - Offset: Offset 100 and Max 199 give 100.
    // An Offset past Max + 1 gives 0.
    const quint64 room = quint64(Max) + 1 > Offset ? quint64(Max) + 1 - Offset : 0;
    if (size > room)
        throw Image_Build_Error(LT(3780).arg(QString::number(size), QString::number(room)));
    const quint64 end = quint64(Offset) + size;
    // Grows the buffer with zeros so it holds the whole section.
    if (quint64(Buffer.size()) < end)
        Buffer.resize(qsizetype(end), '\0');

    // Configuration block.
    const TEtherCAT_Slave_Config &c = EtherCAT_Slave_Config;
    // Zeroed first so that every byte of the fixed part not written below is 0.
    std::memset(Buffer.data() + Offset, 0, EtherCAT_Fixed_Size);
    std::memcpy(Buffer.data() + Offset, c.eeprom_config.data(), c.eeprom_config.size());
    Put_U16(Buffer, Offset + 14, c.node_address);
    Buffer[qsizetype(Offset + 16)] = char(c.clear_data);
    Put_U32(Buffer, Offset + 20, c.group_add);
    Put_U32(Buffer, Offset + 24, c.revision_number);
    Put_U16(Buffer, Offset + 28, c.num_pd_In);
    Put_U16(Buffer, Offset + 30, c.num_pd_Out);
    Put_U32(Buffer, Offset + 32, c.pd_In_Add);
    Put_U32(Buffer, Offset + 36, c.pd_Out_Add);

    // Entries.
    for (int j = 0; j < EtherCAT_Max_Variables; ++j) {
        Put_Entry(Buffer, Offset + EtherCAT_pd_In_Offset + EtherCAT_Entry_Size * quint32(j), EtherCAT_S2M[size_t(j)]);
        Put_Entry(Buffer, Offset + EtherCAT_pd_Out_Offset + EtherCAT_Entry_Size * quint32(j), EtherCAT_M2S[size_t(j)]);
    }

    // Group block; the byte at 16556 stays 0.
    const TEtherCAT_Group &g = EtherCAT_Groups;
    for (int i = 0; i < EtherCAT_Max_Groups; ++i) {
        Put_U32(Buffer, Offset + EtherCAT_Group_Offset + 4 * quint32(i), g.group_In_Add[size_t(i)]);
        // The out-group addresses start 64 bytes after the in-group ones.
        Put_U32(Buffer, Offset + EtherCAT_Group_Offset + 64 + 4 * quint32(i), g.group_Out_Add[size_t(i)]);
    }
    Buffer[qsizetype(Offset + EtherCAT_Group_Offset + 128)] = char(g.Num_In);
    Buffer[qsizetype(Offset + EtherCAT_Group_Offset + 129)] = char(g.Num_Out);
    Buffer[qsizetype(Offset + EtherCAT_Group_Offset + 130)] = char(g.Spare[0]);
    Buffer[qsizetype(Offset + EtherCAT_Group_Offset + 131)] = char(g.Spare[1]);

    // Names, then init values.
    quint32 at = Offset + EtherCAT_Fixed_Size;
    // Names are written in the same order in which Read_EtherCAT_Slave gave their addresses. The
    // init values follow in slot order, as Read_Variables placed them, and the return value is the
    // byte after the last one written.
    for (const TEtherCAT_pd_Table *t : {&EtherCAT_S2M, &EtherCAT_M2S})
        for (const TEtherCAT_pd &e : *t)
            at = Save_String_UTF8(e.name, at, Buffer, Max);
    for (int i = 0; i < g.Num_In; ++i)
        at = Save_String_UTF8(g.group_In_Str[size_t(i)], at, Buffer, Max);
    for (int i = 0; i < g.Num_Out; ++i)
        at = Save_String_UTF8(g.group_Out_Str[size_t(i)], at, Buffer, Max);
    for (const TEtherCAT_pd &e : EtherCAT_S2M)
        if (e.init_value_Add != 0) {
            std::memcpy(Buffer.data() + at, e.init_value.data(), e.length);
            at += e.length;
        }
    return at;
}
