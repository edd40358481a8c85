/*
 * Builds the IO-Link section of the device image from the saved SetAccess file. IOLink_Read_Tables
 * turns each port's settings, enabled variables, process data and enabled events into a port
 * record and its lists. Numbers a field cannot hold end the build with Image_Build_Error.
 * Read_IOLink_SetAccess fills the global tables this way; IOLink_Section_Refusal runs the same
 * reading on local tables only to get the first refusal text. IOLink_Section_Size and
 * Save_IOLink_Channels then work from the filled globals: the first sizes the section, the second
 * assigns addresses and writes headers, lists and string data little-endian into the image buffer.
 */
#include "iolink/iolink_image.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "common/code_tables.h"
#include "common/field_numbers.h"
#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "iolink/iolink_setaccess_file.h"

// Entry i holds port i+1. Read_IOLink_SetAccess fills these tables, and Save_IOLink_Channels adds
// the addresses and writes them out.
std::array<TIO_Link_Port, IOLink_Max_Ports> IOLink_Ports;
std::array<TIO_Link_List_Param_ProcessData, IOLink_Max_Ports> IOLink_Lists;

namespace {

using namespace IOLink_File;

// The channel's number (from 1) as the messages show it: two digits.
QString Channel_Text(int port) { return QString::number(port + 1).rightJustified(2, QLatin1Char('0')); }

// The header keeps num_param, num_pd_in and num_pd_out in 8 bits, so a list of 256 entries or more
// ends the build with text 5461 naming the channel, the list (text what_id) and the count.
void Check_Count(int port, int count, int what_id)
{
    if (count > 255)
        throw Image_Build_Error(LT(5461).arg(Channel_Text(port), LT(what_id), QString::number(count)));
}

// The numbers of one port of the file as the section's fields take them: a
// missing attribute or a text that is no integer gives the field's default;
// a whole number the field cannot hold ends the build, naming the file, the
// port, the entry and the attribute.
class TField_Reader {
public:
    // The file path and port only label refusal messages; the entry is set later with At.
    TField_Reader(const QString &file, int port) : file_(file), port_(port) {}
    // The entry the next numbers belong to ("Variable 3").
    void At(const QString &entry) { entry_ = entry; }
    // The element's name followed by index+1, so file entry 2 shows as number 3.
    void At(Element list, int index)
    {
        entry_ = QLatin1String(Name(list)) + QLatin1Char(' ') + QString::number(index + 1);
    }

    // A field of `bits` bits: 0 .. 2^bits - 1, or from -2^(bits-1) when the
    // field holds a signed value in two's complement (`sign`).
    template <class A>
    qint64 Get(const TIOLink_File_Row<A> &row, A a, int bits, bool sign = false, int missing = 0, int bad = 0) const
    {
        // Three outcomes: a missing attribute gives `missing`, a text that is no integer gives
        // `bad`, and a number outside the field's range throws through Refuse.
        return row.Has(a) ? Number(row.Text(a), QLatin1String(Name(a)), bits, sign, bad) : missing;
    }

    qint64 Number(const QString &text, const QString &what, int bits, bool sign, int bad) const
    {
        // Read once (Field_Number: whole numbers beyond the system's 32 bits
        // too, to be refused or taken by a 32-bit field).
        const TField_Range range = Field_Bits(bits, sign);
        // The range keeps the unsigned top 2^bits-1 even when signed. For bits 16 with sign,
        // -32768 .. 65535 pass, and -1 cast to quint16 becomes 0xFFFF.
        const TField_Value v = Read_Field(text, range.lo, range.hi);
        if (v.state == TField_Value::Not_A_Number)
            return bad;
        if (v.state == TField_Value::Outside)
            Refuse(what, text.trimmed(), range.lo, range.hi);
        return v.value;
    }

    // Text 5466 with the file, the two-digit channel, the current entry, the attribute, the
    // trimmed value and the allowed range.
    [[noreturn]] void Refuse(const QString &what, const QString &value, qint64 lo, qint64 hi) const
    {
        throw Image_Build_Error(Field_Range_Text(5466, {file_, Channel_Text(port_), entry_, what, value}, lo, hi));
    }

private:
    QString file_;
    int port_;
    QString entry_;
};

// rd is a copy, so the entry names set here do not reach the caller's reader. Every record is
// read; process data has no Enable attribute.
void Read_Process_Data(TField_Reader rd, Element list_name, const QVector<TIOLink_File_PD_Record> &records,
                       QVector<TIO_Link_Process_Data> &list)
{
    for (int k = 0; k < records.size(); ++k) {
        const TIOLink_File_PD_Record &r = records[k];
        rd.At(QLatin1String(Name(list_name)) + QLatin1Char('/') + QLatin1String(Name(Element::PD_Record))
              + QLatin1Char(' ') + QString::number(k + 1));
        TIO_Link_Process_Data d;
        // A BitLength that is no number gives 1, while a missing one gives 0.
        d.bit_length = quint32(rd.Get(r, PD_Attr::BitLength, 32, false, 0, 1));
        if (!r.Has(PD_Attr::Gradient))
            d.gradient = 0.0f;
        else
            Str_To_Float_Dec(r.Text(PD_Attr::Gradient), Get_Decimal_Separator(), d.gradient);
        // Signed 32-bit values are kept in two's complement, so an Offset of -5 is stored as
        // 0xFFFFFFFB.
        d.offset = quint32(rd.Get(r, PD_Attr::Offset, 32, true));
        d.unit_code = quint16(rd.Get(r, PD_Attr::UnitCode, 16, true));
        d.Position = quint16(rd.Get(r, PD_Attr::Position, 16));
        d.Bit = quint16(rd.Get(r, PD_Attr::Bit, 16));
        d.BitOffset = quint32(rd.Get(r, PD_Attr::BitOffset, 32));
        d.options = 0;
        list.append(d);
    }
}

// A parameter's Length in bits: the record keeps it in 16 bits, so a longer
// one cannot be a parameter of the device. Refused before anything is sized
// from it.
int Parameter_Length(const TField_Reader &rd, const TIOLink_File_Variable &v, int port)
{
    // Read as signed 32 bits so that a negative Length still parses and reaches the range test
    // below, instead of turning into the default.
    const qint64 len = rd.Get(v, Var_Attr::Length, 32, true);
    // Example: Length 70000 throws text 5484 with 70000, the variable's Index text, the channel
    // and 65535.
    if (len > 0xFFFF)
        throw Image_Build_Error(LT(5484).arg(QString::number(len), v.Text(Var_Attr::Index), Channel_Text(port),
                                             QString::number(0xFFFF)));
    if (len < 0)
        rd.Refuse(QLatin1String(Name(Var_Attr::Length)), QString::number(len), 0, 0xFFFF);
    return int(len);
}

// Length is checked first, so an oversized Length is refused before the octet buffer below is
// sized from it.
void Read_Parameter(const TField_Reader &rd, const TIOLink_File_Variable &v, int port, TIO_Link_Parameter &p,
                    TIO_Link_Param_Str &s)
{
    const int length = Parameter_Length(rd, v, port);
    p.index = quint16(rd.Get(v, Var_Attr::Index, 16));
    p.subindex = quint8(rd.Get(v, Var_Attr::SubIndex, 8));
    p.position_write = quint16(rd.Get(v, Var_Attr::Position, 16));
    p.bit_address_write = quint8(rd.Get(v, Var_Attr::Bit, 8));
    p.position_read = quint16(rd.Get(v, Var_Attr::ReadPos, 16));
    p.bit_address_read = quint8(rd.Get(v, Var_Attr::ReadBit, 8));
    // Time is 0 when missing but 1000 when the text is no number.
    p.time = quint32(rd.Get(v, Var_Attr::Time, 32, false, 0, 1000));
    // Option bits: 0x01 on change, 0x02 on command, 0x04 on timer, 0x08 writable.
    // Save_IOLink_Channels later adds 0x10 or 0x20 for string values.
    if (v.Is(Var_Attr::On_Change, "True"))
        p.options |= 0x01;
    if (v.Is(Var_Attr::On_CMD, "True"))
        p.options |= 0x02;
    if (v.Is(Var_Attr::On_Timer, "True"))
        p.options |= 0x04;
    p.bit_length = quint16(length);
    p.readtime = quint16(rd.Get(v, Var_Attr::ReadTime, 16));
    p.total_bit_length = quint32(rd.Get(v, Var_Attr::Total_bit_length, 32));
    p.subindexAccessSupported = quint8(rd.Get(v, Var_Attr::SubindexAccessSupported, 8));
    p.bit_offset = quint32(rd.Get(v, Var_Attr::Bit_offset, 32));
    // Trimmed and upper-cased, so "read write" and " Write Only " also set 0x08.
    const QString access = v.Text(Var_Attr::Access).trimmed().toUpper();
    if (access == QLatin1String("READ WRITE") || access == QLatin1String("WRITE ONLY"))
        p.options |= 0x08;
    p.counter = 0;
    p.spare = 0;

    const QString value = v.Text(Var_Attr::Value);
    const QString what = QLatin1String(Name(Var_Attr::Value));
    // StringT keeps the text itself. Save_IOLink_Channels later replaces p.value with the text's
    // address in the section.
    if (v.Is(Var_Attr::VarType, "StringT")) {
        s.IsStr = 1;
        s.ValueStr = value;
    } else if (v.Is(Var_Attr::VarType, "OctetStringT")) {
        s.IsStr = 2;
        s.ValueOctStr.clear();
        if (v.Has(Var_Attr::Value)) {
            // One byte per started 8 bits: Length 20 gives 3 bytes.
            const int count = length > 0 ? (length + 7) / 8 : 0;
            s.ValueOctStr = QByteArray(count, '\0');
            // Comma-separated items fill the bytes in order. Missing items leave 0, items beyond
            // count are ignored, a text that is no integer gives 0, and each item must lie in -128
            // .. 255.
            const QStringList items = value.split(QLatin1Char(','));
            for (int k = 0; k < count && k < items.size(); ++k)
                s.ValueOctStr[k] = char(rd.Number(items[k], what, 8, true, 0) & 0xFF);
        }
    } else if (v.Is(Var_Attr::VarType, "Float32T")) {
        s.IsStr = 0;
        float f = 0.0f;
        // A missing or unreadable value gives 0.0; the float's raw 32 bits become the parameter
        // value.
        if (!v.Has(Var_Attr::Value) || !Str_To_Float_Dec(value, Get_Decimal_Separator(), f))
            f = 0.0f;
        quint32 bits;
        std::memcpy(&bits, &f, 4);
        p.value = bits;
    } else {
        // A signed integer in two's complement, or an unsigned one up to
        // 4294967295 (32-bit unsigned parameters).
        s.IsStr = 0;
        // An unsigned value up to 4294967295 passes because the signed range keeps the unsigned
        // top.
        p.value = quint32(rd.Get(v, Var_Attr::Value, 32, true));
    }
}

// Writes at `at` and advances it. Put16 and Put32 build on it low byte first, so Put16 of 0x1234
// writes 0x34 then 0x12.
void Put8(QByteArray &b, quint32 &at, quint32 v) { b[int(at++)] = char(v & 0xFF); }
void Put16(QByteArray &b, quint32 &at, quint32 v)
{
    Put8(b, at, v);
    Put8(b, at, v >> 8);
}
void Put32(QByteArray &b, quint32 &at, quint32 v)
{
    Put16(b, at, v);
    Put16(b, at, v >> 16);
}

// In the master family every port gets a header. Otherwise only ports that IOLink_Read_Tables gave
// a number from 1 are written.
bool Port_Active(int i) { return IOLink_Ports[i].port_number >= 1 || Is_Master_Family(Device_Type); }

} // namespace

// "Disable" and any other text give -1, and IOLink_Read_Tables then skips the port.
int Get_IOLink_Pin4Mode(const QString &text)
{
    if (text == QLatin1String("IO-Link"))
        return 0;
    if (text == QLatin1String("DIn"))
        return 1;
    if (text == QLatin1String("DOut"))
        return 2;
    return -1;
}

void Clear_IOLink_Channels()
{
    for (auto &p : IOLink_Ports)
        p = TIO_Link_Port();
    for (auto &l : IOLink_Lists)
        l = TIO_Link_List_Param_ProcessData();
}

// Returns false without error when no file is named or the path is no file. A file that fails to
// load throws text 5462 with the loader's error.
bool IOLink_Load_SetAccess(TIOLink_SetAccess_File &file)
{
    if (IOLink_SetAccess_File.isEmpty() || !QFileInfo(IOLink_SetAccess_File).isFile())
        return false;
    QString error;
    if (!file.Load(IOLink_SetAccess_File, &error))
        throw Image_Build_Error(LT(5462).arg(error));
    return true;
}

// Only the first IOLink_Max_Ports ports of the file are read. A port without settings, or with a
// Pin 4 mode other than IO-Link, DIn or DOut, keeps its record unchanged.
void IOLink_Read_Tables(const TIOLink_SetAccess_File &file, std::array<TIO_Link_Port, IOLink_Max_Ports> &ports,
                        std::array<TIO_Link_List_Param_ProcessData, IOLink_Max_Ports> &tables, bool physical_layer)
{
    const bool master = Is_Master_Family(Device_Type);
    const QString path = QDir::toNativeSeparators(file.Path);
    for (int i = 0; i < file.Ports.size() && i < IOLink_Max_Ports; ++i) {
        const TIOLink_File_Port &ch = file.Ports[i];
        if (!ch.Has_Settings)
            continue;
        const TIOLink_File_Settings &f = ch.Settings;
        TIO_Link_Port &port = ports[i];
        TIO_Link_List_Param_ProcessData &lists = tables[i];
        TField_Reader rd(path, i);
        rd.At(QLatin1String(Name(Element::IODD_File)));
        const int mode = Get_IOLink_Pin4Mode(f.Text(Port_Attr::Pin4Mode));
        if (mode < 0)
            continue;
        port.pin4_mode = quint8(mode);
        port.port_number = i + 1;
        port.pin4_position = quint16(rd.Get(f, Port_Attr::Pin4Pos, 16));
        port.pin4_bit = quint16(rd.Get(f, Port_Attr::Pin4Bit, 16));
        port.pin4_invert = f.Is(Port_Attr::Pin4Inv, "Y") ? 1 : 0;
        if (f.Is(Port_Attr::ReadPin2, "Y"))
            port.flags |= 0x01;
        port.pin2_position = quint16(rd.Get(f, Port_Attr::Pin2Pos, 16));
        port.pin2_bit = quint16(rd.Get(f, Port_Attr::Pin2Bit, 16));
        port.pin2_invert = f.Is(Port_Attr::Pin2Inv, "Y") ? 1 : 0;
        // "PNP (Pull Down)" gives 1, "NPN (Pull UP)" gives 2, and any other text gives 0.
        port.pin2_in_type = f.Is(Port_Attr::Pin2InType, "PNP (Pull Down)") ? 1
                            : f.Is(Port_Attr::Pin2InType, "NPN (Pull UP)") ? 2
                                                                           : 0;
        if (master) {
            // The low nibble holds the current index, and 0x10 marks a Type of "0".
            port.max_current = quint8(Get_Max_Current_Index(f.Text(Port_Attr::MaxCurrent)) & 0x0F);
            if (f.Is(Port_Attr::Type, "0"))
                port.max_current |= 0x10;
            if (f.Is(Port_Attr::ResetOnInvalidData, "Y"))
                port.flags |= 0x02;
        }
        // DIn and DOut ports stop after the pin settings; only IO-Link ports (mode 0) get a
        // timeout, an IODD and lists.
        if (port.pin4_mode != 0)
            continue;
        port.timeout = quint16(rd.Get(f, Port_Attr::TimeOut, 16));

        QString refused;
        const QString copy = IODD_Copy_Path(f.Text(Port_Attr::FileName), &refused);
        // A non-empty refusal text from IODD_Copy_Path ends the build with that text. An empty
        // copy path leaves the port without lists.
        if (!refused.isEmpty())
            throw Image_Build_Error(refused);
        if (copy.isEmpty())
            continue;
        // Only the image build reads bit rate and cycle time; IOLink_Section_Refusal passes false.
        if (physical_layer)
            IOLink_Read_Physical_Layer(copy, port.bit_rate, port.min_cycle_time);

        for (int k = 0; k < ch.Variables.size(); ++k) {
            const TIOLink_File_Variable &v = ch.Variables[k];
            if (!v.Is(Var_Attr::Enable, "True"))
                continue;
            // The number in messages is the file position k+1, so disabled variables are counted
            // too.
            rd.At(Element::Variable, k);
            TIO_Link_Parameter p;
            TIO_Link_Param_Str s;
            Read_Parameter(rd, v, i, p, s);
            lists.List_Param.append(p);
            lists.List_Param_Str.append(s);
        }
        Check_Count(i, lists.List_Param.size(), 5463);
        port.num_param = quint8(lists.List_Param.size());

        // Both counts are checked even without a process-data element; they are then 0.
        if (ch.Has_Process_Data) {
            Read_Process_Data(rd, Element::ProcessDataIn, ch.PD_In, lists.List_ProDataIn);
            Read_Process_Data(rd, Element::ProcessDataOut, ch.PD_Out, lists.List_ProDataOut);
        }
        Check_Count(i, lists.List_ProDataIn.size(), 5464);
        Check_Count(i, lists.List_ProDataOut.size(), 5465);
        port.num_pd_in = quint8(lists.List_ProDataIn.size());
        port.num_pd_out = quint8(lists.List_ProDataOut.size());

        for (int k = 0; k < ch.Events.size(); ++k) {
            const TIOLink_File_Event &e = ch.Events[k];
            if (!e.Is(Event_Attr::Enable, "True"))
                continue;
            rd.At(Element::Event, k);
            TIO_Link_Event ev;
            ev.code = quint16(rd.Get(e, Event_Attr::Code, 16));
            ev.time = quint32(rd.Get(e, Event_Attr::TimeOut, 32));
            ev.position = quint16(rd.Get(e, Event_Attr::Position, 16));
            ev.bit_address = quint8(rd.Get(e, Event_Attr::Bit, 8));
            lists.List_Events.append(ev);
        }
        // num_events is a 32-bit field, so the event count has no 255 limit.
        port.num_events = quint32(lists.List_Events.size());
    }
}

void Read_IOLink_SetAccess()
{
    const bool master = Is_Master_Family(Device_Type);
    // Sets only port_number: 0 for the master family, -1 otherwise, so Port_Active skips
    // non-master ports the file does not enable.
    for (auto &p : IOLink_Ports)
        p.port_number = master ? 0 : -1;
    TIOLink_SetAccess_File file;
    if (IOLink_Load_SetAccess(file))
        IOLink_Read_Tables(file, IOLink_Ports, IOLink_Lists, true);
}

QString IOLink_Section_Refusal(const TIOLink_SetAccess_File &file)
{
    // Local tables keep the globals untouched. The physical layer is skipped because only a
    // refusal is wanted; an empty result means no refusal.
    std::array<TIO_Link_Port, IOLink_Max_Ports> ports{};
    std::array<TIO_Link_List_Param_ProcessData, IOLink_Max_Ports> lists;
    try {
        IOLink_Read_Tables(file, ports, lists, false);
    } catch (const Image_Build_Error &e) {
        return e.message();
    }
    return QString();
}

quint32 IOLink_Section_Size()
{
    quint64 size = 0;
    for (int i = 0; i < IOLink_Max_Ports; ++i) {
        if (!Port_Active(i))
            continue;
        const auto &l = IOLink_Lists[i];
        // Per active port: the header, the fixed-size records, then each StringT text plus one
        // terminator byte and each OctetStringT's bytes.
        size += IOLink_Port_Header_Size + IOLink_Parameter_Size * quint64(l.List_Param.size())
                + IOLink_Process_Data_Size * quint64(l.List_ProDataIn.size() + l.List_ProDataOut.size())
                + IOLink_Event_Size * quint64(l.List_Events.size());
        for (const auto &s : l.List_Param_Str) {
            if (s.IsStr == 1)
                size += quint64(s.ValueStr.size()) + 1;
            else if (s.IsStr == 2)
                size += quint64(s.ValueOctStr.size());
        }
    }
    // Capped at 0xFFFFFFFF so the 32-bit result cannot wrap.
    return size > 0xFFFFFFFFull ? 0xFFFFFFFFu : quint32(size);
}

quint32 Save_IOLink_Channels(quint32 Base, quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    int active = 0;
    for (int i = 0; i < IOLink_Max_Ports; ++i)
        if (Port_Active(i))
            ++active;

    const quint64 size = IOLink_Section_Size();
    // Max is the last usable byte, inclusive: Max 0xFFFF with Offset 0xFF00 leaves room 0x100.
    // Offset beyond Max+1 gives room 0.
    const quint64 room = quint64(Max) + 1 > Offset ? quint64(Max) + 1 - Offset : 0;
    if (size > room)
        throw Image_Build_Error(LT(5460).arg(QString::number(size), QString::number(room)));

    // Addresses of the lists, then of the string data.
    quint32 addr = Base + IOLink_Port_Header_Size * quint32(active);
    for (int i = 0; i < IOLink_Max_Ports; ++i) {
        if (!Port_Active(i))
            continue;
        auto &p = IOLink_Ports[i];
        const auto &l = IOLink_Lists[i];
        p.param_address = addr;
        addr += IOLink_Parameter_Size * quint32(l.List_Param.size());
        p.pd_in_address = addr;
        addr += IOLink_Process_Data_Size * quint32(l.List_ProDataIn.size());
        p.pd_out_address = addr;
        addr += IOLink_Process_Data_Size * quint32(l.List_ProDataOut.size());
        p.events_address = addr;
        addr += IOLink_Event_Size * quint32(l.List_Events.size());
    }
    // String data follows all lists in port and parameter order. Each string parameter's value
    // becomes its data address.
    for (int i = 0; i < IOLink_Max_Ports; ++i) {
        if (!Port_Active(i))
            continue;
        auto &l = IOLink_Lists[i];
        for (int k = 0; k < l.List_Param.size(); ++k) {
            const auto &s = l.List_Param_Str[k];
            auto &p = l.List_Param[k];
            if (s.IsStr == 1) {
                p.value = addr;
                p.options |= 0x10;
                addr += quint32(s.ValueStr.size()) + 1;
            } else if (s.IsStr == 2) {
                p.value = addr;
                p.options |= 0x20;
                addr += quint32(s.ValueOctStr.size());
            }
        }
    }

    // Grows the buffer zero-filled so every write below lands inside it.
    if (quint64(Buffer.size()) < quint64(Offset) + size)
        Buffer.resize(int(quint64(Offset) + size), '\0');
    quint32 at = Offset;
    for (int i = 0; i < IOLink_Max_Ports; ++i) {
        if (!Port_Active(i))
            continue;
        const auto &p = IOLink_Ports[i];
        // Each header is 56 bytes in this order and must match IOLink_Port_Header_Size, or the
        // addresses computed above would point wrong.
        Put8(Buffer, at, p.bit_rate);
        Put8(Buffer, at, p.num_param);
        Put8(Buffer, at, p.num_pd_in);
        Put8(Buffer, at, p.num_pd_out);
        Put8(Buffer, at, p.pin2_in_type);
        for (int r = 0; r < 8; ++r)
            Put8(Buffer, at, 0);
        Put8(Buffer, at, p.max_current);
        Put16(Buffer, at, p.timeout);
        Put32(Buffer, at, p.min_cycle_time);
        Put32(Buffer, at, p.param_address);
        Put32(Buffer, at, p.pd_in_address);
        Put32(Buffer, at, p.pd_out_address);
        Put32(Buffer, at, quint32(p.port_number));
        Put8(Buffer, at, p.flags);
        Put8(Buffer, at, p.pin4_mode);
        Put16(Buffer, at, p.pin2_position);
        Put16(Buffer, at, p.pin4_position);
        Put16(Buffer, at, p.pin2_bit);
        Put16(Buffer, at, p.pin4_bit);
        Put8(Buffer, at, p.pin2_invert);
        Put8(Buffer, at, p.pin4_invert);
        Put32(Buffer, at, p.num_events);
        Put32(Buffer, at, p.events_address);
    }
    for (int i = 0; i < IOLink_Max_Ports; ++i) {
        if (!Port_Active(i))
            continue;
        const auto &l = IOLink_Lists[i];
        // 36 bytes per parameter, matching IOLink_Parameter_Size.
        for (const auto &p : l.List_Param) {
            Put16(Buffer, at, p.index);
            Put8(Buffer, at, p.subindex);
            Put8(Buffer, at, p.options);
            Put32(Buffer, at, p.value);
            Put16(Buffer, at, p.position_read);
            Put8(Buffer, at, p.bit_address_read);
            Put8(Buffer, at, p.bit_address_write);
            Put16(Buffer, at, p.position_write);
            Put16(Buffer, at, p.bit_length);
            Put32(Buffer, at, p.time);
            Put32(Buffer, at, p.counter);
            Put32(Buffer, at, p.total_bit_length);
            Put8(Buffer, at, p.subindexAccessSupported);
            Put8(Buffer, at, p.spare);
            Put16(Buffer, at, p.readtime);
            Put32(Buffer, at, p.bit_offset);
        }
        for (const auto *list : {&l.List_ProDataIn, &l.List_ProDataOut}) {
            // 24 bytes per record, in and out lists alike, matching IOLink_Process_Data_Size.
            for (const auto &d : *list) {
                quint32 g;
                std::memcpy(&g, &d.gradient, 4);
                Put32(Buffer, at, g);
                Put16(Buffer, at, d.unit_code);
                Put16(Buffer, at, d.options);
                Put32(Buffer, at, d.BitOffset);
                Put32(Buffer, at, d.offset);
                Put32(Buffer, at, d.bit_length);
                Put16(Buffer, at, d.Position);
                Put16(Buffer, at, d.Bit);
            }
        }
        for (const auto &e : l.List_Events) {
            // 12 bytes per event, the last three zero.
            Put32(Buffer, at, e.time);
            Put16(Buffer, at, e.code);
            Put16(Buffer, at, e.position);
            Put8(Buffer, at, e.bit_address);
            Put8(Buffer, at, 0);
            Put8(Buffer, at, 0);
            Put8(Buffer, at, 0);
        }
    }
    for (int i = 0; i < IOLink_Max_Ports; ++i) {
        if (!Port_Active(i))
            continue;
        for (const auto &s : IOLink_Lists[i].List_Param_Str) {
            if (s.IsStr == 1) {
                // Only the low 8 bits of each UTF-16 unit are written, one byte per character plus
                // the terminator, as IOLink_Section_Size counted.
                for (const QChar ch : s.ValueStr)
                    Put8(Buffer, at, ch.unicode());
                Put8(Buffer, at, 0);
            } else if (s.IsStr == 2) {
                for (const char b : s.ValueOctStr)
                    Put8(Buffer, at, quint8(b));
            }
        }
    }
    // The count of ports given a header. The return value is the offset just past the section,
    // Offset plus size.
    Parameters.Set_U32(Par::IOLink_Port_Count, quint32(active));
    return at;
}
