#include "iolink/iolink_image.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "common/code_tables.h"
#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "iolink/iolink_setaccess_file.h"

std::array<TIO_Link_Port, IOLink_Max_Ports> IOLink_Ports;
std::array<TIO_Link_List_Param_ProcessData, IOLink_Max_Ports> IOLink_Lists;

namespace {

int Int_Attr(const QDomElement &e, const char *name, int missing = 0, int bad = 0)
{
    const QString n = QLatin1String(name);
    if (!e.hasAttribute(n))
        return missing;
    return Str_To_Int_Def(e.attribute(n), bad);
}

bool Is_Y(const QDomElement &e, const char *name) { return e.attribute(QLatin1String(name)) == QLatin1String("Y"); }
bool Is_True(const QDomElement &e, const char *name)
{
    return e.attribute(QLatin1String(name)) == QLatin1String("True");
}

void Check_Count(int port, int count, int what_id)
{
    if (count > 255)
        throw Image_Build_Error(LT(5461).arg(port + 1, 2, 10, QLatin1Char('0')).arg(LT(what_id)).arg(count));
}

void Read_Process_Data(const QDomElement &parent, QVector<TIO_Link_Process_Data> &list)
{
    for (QDomElement r = parent.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        TIO_Link_Process_Data d;
        d.bit_length = quint32(Int_Attr(r, "BitLength", 0, 1));
        if (!r.hasAttribute(QStringLiteral("Gradient")))
            d.gradient = 0.0f;
        else
            Str_To_Float_Dec(r.attribute(QStringLiteral("Gradient")), Get_Decimal_Separator(), d.gradient);
        d.offset = quint32(Int_Attr(r, "Offset"));
        d.unit_code = quint16(Int_Attr(r, "UnitCode"));
        d.Position = quint16(Int_Attr(r, "Position"));
        d.Bit = quint16(Int_Attr(r, "Bit"));
        d.BitOffset = quint32(Int_Attr(r, "BitOffset"));
        d.options = 0;
        list.append(d);
    }
}

// A parameter's value as its 32 bits: a signed integer in two's complement,
// or an unsigned decimal up to 4294967295 (32-bit unsigned parameters).
quint32 Value_32(const QString &text)
{
    const int v = Str_To_Int_Def(text, 0);
    if (v != 0)
        return quint32(v);
    bool ok = false;
    const qulonglong u = text.trimmed().toULongLong(&ok, 10);
    return ok && u <= 0xFFFFFFFFull ? quint32(u) : 0u;
}

// A parameter's Length in bits: the record keeps it in 16 bits, so a longer
// one cannot be a parameter of the device. Refused before anything is sized
// from it.
int Parameter_Length(const QDomElement &v, int port)
{
    const qint64 len = Int_Attr(v, "Length");
    if (len > 0xFFFF)
        throw Image_Build_Error(LT(5484)
                                    .arg(len)
                                    .arg(v.attribute(QStringLiteral("Index")))
                                    .arg(port + 1, 2, 10, QLatin1Char('0'))
                                    .arg(0xFFFF));
    return int(len);
}

void Read_Parameter(const QDomElement &v, int port, TIO_Link_Parameter &p, TIO_Link_Param_Str &s)
{
    const int length = Parameter_Length(v, port);
    p.index = quint16(Int_Attr(v, "Index"));
    p.subindex = quint8(Int_Attr(v, "SubIndex"));
    p.position_write = quint16(Int_Attr(v, "Position"));
    p.bit_address_write = quint8(Int_Attr(v, "Bit"));
    p.position_read = quint16(Int_Attr(v, "ReadPos"));
    p.bit_address_read = quint8(Int_Attr(v, "ReadBit"));
    p.time = quint32(Int_Attr(v, "Time", 0, 1000));
    if (Is_True(v, "On_Change"))
        p.options |= 0x01;
    if (Is_True(v, "On_CMD"))
        p.options |= 0x02;
    if (Is_True(v, "On_Timer"))
        p.options |= 0x04;
    p.bit_length = quint16(length);
    p.readtime = quint16(Int_Attr(v, "ReadTime"));
    p.total_bit_length = quint32(Int_Attr(v, "Total_bit_length"));
    p.subindexAccessSupported = quint8(Int_Attr(v, "SubindexAccessSupported"));
    p.bit_offset = quint32(Int_Attr(v, "Bit_offset"));
    const QString access = v.attribute(QStringLiteral("Access")).trimmed().toUpper();
    if (access == QLatin1String("READ WRITE") || access == QLatin1String("WRITE ONLY"))
        p.options |= 0x08;
    p.counter = 0;
    p.spare = 0;

    const QString type = v.attribute(QStringLiteral("VarType"));
    const bool has_value = v.hasAttribute(QStringLiteral("Value"));
    const QString value = v.attribute(QStringLiteral("Value"));
    if (type == QLatin1String("StringT")) {
        s.IsStr = 1;
        s.ValueStr = value;
    } else if (type == QLatin1String("OctetStringT")) {
        s.IsStr = 2;
        s.ValueOctStr.clear();
        if (has_value) {
            const int count = length > 0 ? (length + 7) / 8 : 0;
            s.ValueOctStr = QByteArray(count, '\0');
            const QStringList items = value.split(QLatin1Char(','));
            for (int k = 0; k < count && k < items.size(); ++k)
                s.ValueOctStr[k] = char(Str_To_Int_Def(items[k], 0) & 0xFF);
        }
    } else if (type == QLatin1String("Float32T")) {
        s.IsStr = 0;
        float f = 0.0f;
        if (!has_value || !Str_To_Float_Dec(value, Get_Decimal_Separator(), f))
            f = 0.0f;
        quint32 bits;
        std::memcpy(&bits, &f, 4);
        p.value = bits;
    } else {
        s.IsStr = 0;
        p.value = Value_32(value);
    }
}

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

bool Port_Active(int i)
{
    return IOLink_Ports[i].port_number >= 1 || Is_Master_Family(Device_Type);
}

} // namespace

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

void IOLink_Read_Physical_Layer(const QString &iodd_path, quint8 &bit_rate, quint32 &min_cycle_time);

QDomElement Load_IOLink_SetAccess_Channels(QDomDocument &doc)
{
    if (IOLink_SetAccess_File.isEmpty() || !QFileInfo(IOLink_SetAccess_File).isFile())
        return QDomElement();
    QFile file(IOLink_SetAccess_File);
    if (!file.open(QIODevice::ReadOnly))
        throw Image_Build_Error(LT(5462).arg(file.errorString()));
    QString error;
    if (!Parse_Xml(file.readAll(), doc, &error))
        throw Image_Build_Error(LT(5462).arg(error));
    return doc.documentElement().firstChildElement(QStringLiteral("IO-Link_Channels"));
}

void Read_IOLink_SetAccess()
{
    const bool master = Is_Master_Family(Device_Type);
    for (auto &p : IOLink_Ports)
        p.port_number = master ? 0 : -1;
    QDomDocument doc;
    const QDomElement channels = Load_IOLink_SetAccess_Channels(doc);
    int i = 0;
    for (QDomElement ch = channels.firstChildElement(); !ch.isNull() && i < IOLink_Max_Ports;
         ch = ch.nextSiblingElement(), ++i) {
        const QDomElement f = ch.firstChildElement(QStringLiteral("IODD_File"));
        if (f.isNull())
            continue;
        TIO_Link_Port &port = IOLink_Ports[i];
        TIO_Link_List_Param_ProcessData &lists = IOLink_Lists[i];
        const QString file_name = f.attribute(QStringLiteral("FileName"));
        const int mode = Get_IOLink_Pin4Mode(f.attribute(QStringLiteral("Pin4Mode")));
        if (mode < 0)
            continue;
        port.pin4_mode = quint8(mode);
        port.port_number = i + 1;
        port.pin4_position = quint16(Int_Attr(f, "Pin4Pos"));
        port.pin4_bit = quint16(Int_Attr(f, "Pin4Bit"));
        port.pin4_invert = Is_Y(f, "Pin4Inv") ? 1 : 0;
        if (Is_Y(f, "ReadPin2"))
            port.flags |= 0x01;
        port.pin2_position = quint16(Int_Attr(f, "Pin2Pos"));
        port.pin2_bit = quint16(Int_Attr(f, "Pin2Bit"));
        port.pin2_invert = Is_Y(f, "Pin2Inv") ? 1 : 0;
        const QString in_type = f.attribute(QStringLiteral("Pin2InType"));
        port.pin2_in_type = in_type == QLatin1String("PNP (Pull Down)")  ? 1
                            : in_type == QLatin1String("NPN (Pull UP)") ? 2
                                                                          : 0;
        if (master) {
            port.max_current = quint8(Get_Max_Current_Index(f.attribute(QStringLiteral("MaxCurrent"))) & 0x0F);
            if (f.attribute(QStringLiteral("Type")) == QLatin1String("0"))
                port.max_current |= 0x10;
            if (Is_Y(f, "ResetOnInvalidData"))
                port.flags |= 0x02;
        }
        if (port.pin4_mode != 0)
            continue;
        port.timeout = quint16(Int_Attr(f, "TimeOut"));

        QString refused;
        const QString copy = IODD_Copy_Path(file_name, &refused);
        if (!refused.isEmpty())
            throw Image_Build_Error(refused);
        if (copy.isEmpty())
            continue;
        IOLink_Read_Physical_Layer(copy, port.bit_rate, port.min_cycle_time);

        const QDomElement vars = ch.firstChildElement(QStringLiteral("Variables"));
        for (QDomElement v = vars.firstChildElement(); !v.isNull(); v = v.nextSiblingElement()) {
            if (!Is_True(v, "Enable"))
                continue;
            TIO_Link_Parameter p;
            TIO_Link_Param_Str s;
            Read_Parameter(v, i, p, s);
            lists.List_Param.append(p);
            lists.List_Param_Str.append(s);
        }
        Check_Count(i, lists.List_Param.size(), 5463);
        port.num_param = quint8(lists.List_Param.size());

        const QDomElement pd = ch.firstChildElement(QStringLiteral("ProcessData"));
        if (!pd.isNull()) {
            Read_Process_Data(pd.firstChildElement(QStringLiteral("ProcessDataIn")), lists.List_ProDataIn);
            Read_Process_Data(pd.firstChildElement(QStringLiteral("ProcessDataOut")), lists.List_ProDataOut);
        }
        Check_Count(i, lists.List_ProDataIn.size(), 5464);
        Check_Count(i, lists.List_ProDataOut.size(), 5465);
        port.num_pd_in = quint8(lists.List_ProDataIn.size());
        port.num_pd_out = quint8(lists.List_ProDataOut.size());

        const QDomElement evs = ch.firstChildElement(QStringLiteral("Events"));
        for (QDomElement e = evs.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (!Is_True(e, "Enable"))
                continue;
            TIO_Link_Event ev;
            ev.code = quint16(Int_Attr(e, "Code"));
            ev.time = quint32(Int_Attr(e, "TimeOut"));
            ev.position = quint16(Int_Attr(e, "Position"));
            ev.bit_address = quint8(Int_Attr(e, "Bit"));
            lists.List_Events.append(ev);
        }
        port.num_events = quint32(lists.List_Events.size());
    }
}

quint32 IOLink_Section_Size()
{
    quint64 size = 0;
    for (int i = 0; i < IOLink_Max_Ports; ++i) {
        if (!Port_Active(i))
            continue;
        const auto &l = IOLink_Lists[i];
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
    return size > 0xFFFFFFFFull ? 0xFFFFFFFFu : quint32(size);
}

quint32 Save_IOLink_Channels(quint32 Base, quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    int active = 0;
    for (int i = 0; i < IOLink_Max_Ports; ++i)
        if (Port_Active(i))
            ++active;

    const quint64 size = IOLink_Section_Size();
    const quint64 room = quint64(Max) + 1 > Offset ? quint64(Max) + 1 - Offset : 0;
    if (size > room)
        throw Image_Build_Error(LT(5460).arg(size).arg(room));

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

    if (quint64(Buffer.size()) < quint64(Offset) + size)
        Buffer.resize(int(quint64(Offset) + size), '\0');
    quint32 at = Offset;
    for (int i = 0; i < IOLink_Max_Ports; ++i) {
        if (!Port_Active(i))
            continue;
        const auto &p = IOLink_Ports[i];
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
                for (const QChar ch : s.ValueStr)
                    Put8(Buffer, at, ch.unicode());
                Put8(Buffer, at, 0);
            } else if (s.IsStr == 2) {
                for (const char b : s.ValueOctStr)
                    Put8(Buffer, at, quint8(b));
            }
        }
    }
    Parameters.Set_U32(Par::IOLink_Port_Count, quint32(active));
    return at;
}
