#include "iolink/iolink_setaccess_file.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamWriter>
#include <cfloat>
#include <cmath>

#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"

QString IOLink_SetAccess_Version(int device_type)
{
    // The edition's built-in version (the one table of version texts).
    QString v = Version_About(device_type);
    if (v.isEmpty())
        v = QStringLiteral("1.000");
    return QStringLiteral("SW_VERSION = ") + v;
}

QChar System_Decimal_Separator()
{
    const QString dp = QLocale::system().decimalPoint();
    if (dp == QLatin1String(".") || dp == QLatin1String(","))
        return dp.at(0);
    return QLatin1Char(',');
}

QString Format_Float_General(double value, QChar decimal_sep)
{
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? QStringLiteral("0") : QString::number(value);
    // 15 significant digits: mantissa d.dddddddddddddd and a decimal exponent.
    const QString e = QString::number(value, 'e', 14);
    const int epos = e.indexOf(QLatin1Char('e'));
    QString mant = e.left(epos);
    const int exp = e.mid(epos + 1).toInt();
    const bool neg = mant.startsWith(QLatin1Char('-'));
    if (neg)
        mant.remove(0, 1);
    QString digits = mant;
    digits.remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString out;
    if (exp >= 15 || std::fabs(value) < 0.00001) {
        out = digits.left(1);
        if (digits.size() > 1)
            out += decimal_sep + digits.mid(1);
        out += QLatin1Char('E') + QString::number(exp);
    } else if (exp >= 0) {
        QString intpart = digits.left(exp + 1);
        while (intpart.size() < exp + 1)
            intpart += QLatin1Char('0');
        const QString frac = digits.mid(exp + 1);
        out = intpart;
        if (!frac.isEmpty())
            out += decimal_sep + frac;
    } else {
        out = QStringLiteral("0") + decimal_sep + QString(-exp - 1, QLatin1Char('0')) + digits;
    }
    return neg ? QLatin1Char('-') + out : out;
}

bool Parse_Float_Any_Sep(const QString &text, double &value)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    if (ok)
        value = d;
    return ok;
}

namespace {

QString TF(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

void Write_PD_List(TXml_Writer &w, const QString &name, const QVector<TProcDataObjValue> &list,
                   int port, const TRangeNameText &range_text, QChar sep)
{
    auto text = [&](const QString &id) { return range_text ? range_text(port, id) : id; };
    w.writeStartElement(name);
    for (const auto &p : list) {
        w.writeStartElement(QStringLiteral("PD_Record"));
        w.writeAttribute(QStringLiteral("VariableId"), p.variableId);
        w.writeAttribute(QStringLiteral("SubIndex"), p.SubIndex);
        w.writeAttribute(QStringLiteral("BitLength"), p.BitLength);
        w.writeAttribute(QStringLiteral("Gradient"), p.gradient);
        w.writeAttribute(QStringLiteral("Offset"), p.offset);
        w.writeAttribute(QStringLiteral("UnitCode"), p.unitCode);
        w.writeAttribute(QStringLiteral("Position"), p.position);
        w.writeAttribute(QStringLiteral("Bit"), p.bit);
        w.writeAttribute(QStringLiteral("BitOffset"), p.BitOffset);
        w.writeAttribute(QStringLiteral("Name"), p.Name);
        w.writeAttribute(QStringLiteral("VarType"), p.VarType);
        if (!p.ValueRangeList.isEmpty()) {
            w.writeStartElement(QStringLiteral("PD_RangeValues"));
            for (const auto &r : p.ValueRangeList) {
                switch (r.kind) {
                case TValueRangeCopy::Boolean:
                    w.writeStartElement(QStringLiteral("PD_RangeValue_Bool"));
                    w.writeAttribute(QStringLiteral("Value"), TF(r.BoolValue));
                    break;
                case TValueRangeCopy::Integer:
                    w.writeStartElement(QStringLiteral("PD_RangeValue_Integer"));
                    w.writeAttribute(QStringLiteral("ValueType"), TF(r.ValueType));
                    w.writeAttribute(QStringLiteral("Value"), QString::number(r.Value));
                    w.writeAttribute(QStringLiteral("LowerValue"), QString::number(r.LowerValue));
                    w.writeAttribute(QStringLiteral("UpperValue"), QString::number(r.UpperValue));
                    break;
                case TValueRangeCopy::Float32:
                    w.writeStartElement(QStringLiteral("PD_RangeValue_Float"));
                    w.writeAttribute(QStringLiteral("ValueType"), TF(r.ValueType));
                    w.writeAttribute(QStringLiteral("Value"), Format_Float_General(r.FValue, sep));
                    w.writeAttribute(QStringLiteral("LowerValue"), Format_Float_General(r.FLowerValue, sep));
                    w.writeAttribute(QStringLiteral("UpperValue"), Format_Float_General(r.FUpperValue, sep));
                    break;
                }
                w.writeAttribute(QStringLiteral("Name"), text(r.Name));
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

} // namespace

QByteArray Write_IOLink_SetAccess(const TChannels &channels, int device_type,
                                  const TRangeNameText &range_text, QChar decimal_sep, QString *error)
{
    const bool master = Is_Master_Family(device_type);
    QByteArray out;
    TXml_Writer w(&out);
    w.setAutoFormatting(false);
    w.writeStartElement(QStringLiteral("IO-Link"));
    w.writeStartElement(QStringLiteral("IO-Link_Channels"));
    for (int port = 0; port < channels.size(); ++port) {
        const TChannel_IOLink &c = channels[port];
        w.writeStartElement(QStringLiteral("Channel"));
        w.writeStartElement(QStringLiteral("IODD_File"));
        w.writeAttribute(QStringLiteral("FileName"), c.IODD_File);
        w.writeAttribute(QStringLiteral("VendorID"), c.VendorID);
        w.writeAttribute(QStringLiteral("VendorName"), c.VendorName);
        w.writeAttribute(QStringLiteral("DeviceID"), c.DeviceID);
        w.writeAttribute(QStringLiteral("DeviceName"), c.DeviceName);
        w.writeAttribute(QStringLiteral("Pin4Mode"), c.Pin4Mode);
        if (master)
            w.writeAttribute(QStringLiteral("Type"), c.TypeA ? QStringLiteral("1") : QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("ReadPin2"), c.ReadPin2);
        w.writeAttribute(QStringLiteral("Pin2Pos"), c.Pin2_Pos);
        w.writeAttribute(QStringLiteral("Pin2Bit"), c.Pin2_Bit);
        w.writeAttribute(QStringLiteral("Pin2Inv"), c.Pin2_Inv);
        w.writeAttribute(QStringLiteral("Pin2InType"), c.Pin2_In_Type);
        w.writeAttribute(QStringLiteral("Pin2Mne"), c.Pin2_Mne);
        w.writeAttribute(QStringLiteral("Pin4Pos"), c.Pin4_Pos);
        w.writeAttribute(QStringLiteral("Pin4Bit"), c.Pin4_Bit);
        w.writeAttribute(QStringLiteral("Pin4Inv"), c.Pin4_Inv);
        w.writeAttribute(QStringLiteral("Pin4Mne"), c.Pin4_Mne);
        w.writeAttribute(QStringLiteral("TimeOut"), c.TimeOut);
        if (master) {
            w.writeAttribute(QStringLiteral("MaxCurrent"), c.MaxCurrent);
            w.writeAttribute(QStringLiteral("ResetOnInvalidData"), c.ResetOnInvalidData);
        }
        w.writeEndElement(); // IODD_File
        if (!c.IODD_File.isEmpty()) {
            w.writeStartElement(QStringLiteral("Variables"));
            for (const auto &v : c.Var_List) {
                w.writeStartElement(QStringLiteral("Variable"));
                w.writeAttribute(QStringLiteral("Enable"), TF(v.Enable));
                w.writeAttribute(QStringLiteral("Index"), v.Index);
                w.writeAttribute(QStringLiteral("SubIndex"), v.SubIndex);
                w.writeAttribute(QStringLiteral("Value"), v.Value);
                w.writeAttribute(QStringLiteral("Position"), v.Position);
                w.writeAttribute(QStringLiteral("Bit"), v.Bit);
                w.writeAttribute(QStringLiteral("Time"), v.Time);
                w.writeAttribute(QStringLiteral("On_CMD"), TF(v.On_CMD));
                w.writeAttribute(QStringLiteral("On_Change"), TF(v.On_Change));
                w.writeAttribute(QStringLiteral("On_Timer"), TF(v.On_Timer));
                w.writeAttribute(QStringLiteral("Length"), v.Dimension);
                w.writeAttribute(QStringLiteral("Access"), v.Access);
                w.writeAttribute(QStringLiteral("ReadTime"), v.ReadTime);
                w.writeAttribute(QStringLiteral("ReadPos"), v.ReadPos);
                w.writeAttribute(QStringLiteral("ReadBit"), v.ReadBit);
                w.writeAttribute(QStringLiteral("Total_bit_length"), v.total_bit_length);
                w.writeAttribute(QStringLiteral("SubindexAccessSupported"), v.subindexAccessSupported);
                w.writeAttribute(QStringLiteral("Bit_offset"), v.bit_offset);
                w.writeAttribute(QStringLiteral("Name"), v.Name);
                w.writeAttribute(QStringLiteral("VarType"), v.VarType);
                w.writeEndElement();
            }
            w.writeEndElement(); // Variables
            w.writeStartElement(QStringLiteral("ProcessData"));
            w.writeTextElement(QStringLiteral("processDataCondition"), QString::number(c.ProcDataCondition));
            if (c.ProcDataIn_List)
                Write_PD_List(w, QStringLiteral("ProcessDataIn"), *c.ProcDataIn_List, port, range_text, decimal_sep);
            if (c.ProcDataOut_List)
                Write_PD_List(w, QStringLiteral("ProcessDataOut"), *c.ProcDataOut_List, port, range_text, decimal_sep);
            w.writeEndElement(); // ProcessData
            w.writeStartElement(QStringLiteral("Events"));
            for (const auto &e : c.Event_List) {
                w.writeStartElement(QStringLiteral("Event"));
                w.writeAttribute(QStringLiteral("Enable"), TF(e.Enable));
                w.writeAttribute(QStringLiteral("Code"), QString::number(e.RealCode));
                w.writeAttribute(QStringLiteral("TimeOut"), e.TimeOut);
                w.writeAttribute(QStringLiteral("Position"), e.Position);
                w.writeAttribute(QStringLiteral("Bit"), e.Bit);
                w.writeAttribute(QStringLiteral("Mnemonic"), e.Mnemonic);
                w.writeAttribute(QStringLiteral("Name"), e.Name);
                w.writeEndElement();
            }
            w.writeEndElement(); // Events
        }
        w.writeEndElement(); // Channel
    }
    w.writeEndElement(); // IO-Link_Channels
    w.writeEndElement(); // IO-Link
    w.writeComment(IOLink_SetAccess_Version(device_type));
    if (!w.Ok()) {
        if (error)
            *error = w.Error_Text();
        return QByteArray();
    }
    return out;
}

bool Save_IOLink_SetAccess(const QString &path, const TChannels &channels, int device_type,
                           const TRangeNameText &range_text, QString *error)
{
    const QByteArray data = Write_IOLink_SetAccess(channels, device_type, range_text, System_Decimal_Separator(), error);
    if (data.isEmpty())
        return false;
    return Save_Project_Xml(path, data, false, error);
}

namespace {

QString Attr(const QDomElement &e, const char *name, const QString &def = QString())
{
    const QString n = QLatin1String(name);
    return e.hasAttribute(n) ? e.attribute(n) : def;
}

bool Flag(const QDomElement &e, const char *name) { return e.attribute(QLatin1String(name)) == QLatin1String("True"); }

// Float attribute in either decimal separator; 0 when missing or not a number.
float Float_Attr(const QDomElement &e, const char *name)
{
    double d = 0;
    if (!Parse_Float_Any_Sep(Attr(e, name), d))
        return 0.0f;
    // 15 digits of the largest single value read back lie just above it.
    return std::isfinite(d) ? float(qBound(-double(FLT_MAX), d, double(FLT_MAX))) : float(d);
}

void Read_PD_List(const QDomElement &parent, QVector<TProcDataObjValue> &list)
{
    for (QDomElement r = parent.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        TProcDataObjValue p;
        p.variableId = Attr(r, "VariableId");
        p.SubIndex = Attr(r, "SubIndex");
        p.BitLength = Attr(r, "BitLength", p.BitLength);
        p.gradient = Attr(r, "Gradient", p.gradient);
        p.offset = Attr(r, "Offset", p.offset);
        p.unitCode = Attr(r, "UnitCode", p.unitCode);
        p.position = Attr(r, "Position", p.position);
        p.bit = Attr(r, "Bit", p.bit);
        p.BitOffset = Attr(r, "BitOffset", p.BitOffset);
        p.Name = Attr(r, "Name");
        p.VarType = Attr(r, "VarType");
        const QDomElement ranges = r.firstChildElement(QStringLiteral("PD_RangeValues"));
        for (QDomElement v = ranges.firstChildElement(); !v.isNull(); v = v.nextSiblingElement()) {
            TValueRangeCopy c;
            const QString tag = v.tagName();
            c.Name = Attr(v, "Name");
            c.ValueType = Flag(v, "ValueType");
            if (tag == QLatin1String("PD_RangeValue_Bool")) {
                c.kind = TValueRangeCopy::Boolean;
                c.BoolValue = Flag(v, "Value");
            } else if (tag == QLatin1String("PD_RangeValue_Integer")) {
                c.kind = TValueRangeCopy::Integer;
                c.Value = Attr(v, "Value").trimmed().toLongLong();
                c.LowerValue = Attr(v, "LowerValue").trimmed().toLongLong();
                c.UpperValue = Attr(v, "UpperValue").trimmed().toLongLong();
            } else if (tag == QLatin1String("PD_RangeValue_Float")) {
                c.kind = TValueRangeCopy::Float32;
                c.FValue = Float_Attr(v, "Value");
                c.FLowerValue = Float_Attr(v, "LowerValue");
                c.FUpperValue = Float_Attr(v, "UpperValue");
            } else {
                continue;
            }
            p.ValueRangeList.append(c);
        }
        list.append(p);
    }
}

} // namespace

bool Parse_IOLink_SetAccess_Channels(const QByteArray &data, TChannels &channels, QString *error, int max_ports)
{
    channels.clear();
    QDomDocument doc;
    if (!Parse_Xml(data, doc, error))
        return false;
    const QDomElement list = doc.documentElement().firstChildElement(QStringLiteral("IO-Link_Channels"));
    int k = 0;
    for (QDomElement ch = list.firstChildElement(); !ch.isNull() && k < max_ports; ch = ch.nextSiblingElement(), ++k) {
        TChannel_IOLink c;
        const QDomElement f = ch.firstChildElement(QStringLiteral("IODD_File"));
        if (f.isNull()) {
            channels.append(c);
            continue;
        }
        c.IODD_File = Attr(f, "FileName");
        c.VendorID = Attr(f, "VendorID");
        c.VendorName = Attr(f, "VendorName");
        c.DeviceID = Attr(f, "DeviceID");
        c.DeviceName = Attr(f, "DeviceName");
        c.Pin4Mode = Attr(f, "Pin4Mode");
        if (f.hasAttribute(QStringLiteral("Type")))
            c.TypeA = f.attribute(QStringLiteral("Type")) == QLatin1String("1");
        c.ReadPin2 = Attr(f, "ReadPin2", c.ReadPin2);
        c.Pin2_Pos = Attr(f, "Pin2Pos");
        c.Pin2_Bit = Attr(f, "Pin2Bit");
        c.Pin2_Inv = Attr(f, "Pin2Inv", c.Pin2_Inv);
        c.Pin2_In_Type = Attr(f, "Pin2InType", c.Pin2_In_Type);
        c.Pin2_Mne = Attr(f, "Pin2Mne");
        c.Pin4_Pos = Attr(f, "Pin4Pos");
        c.Pin4_Bit = Attr(f, "Pin4Bit");
        c.Pin4_Inv = Attr(f, "Pin4Inv", c.Pin4_Inv);
        c.Pin4_Mne = Attr(f, "Pin4Mne");
        c.TimeOut = Attr(f, "TimeOut");
        c.MaxCurrent = Attr(f, "MaxCurrent");
        c.ResetOnInvalidData = Attr(f, "ResetOnInvalidData", c.ResetOnInvalidData);

        const QDomElement vars = ch.firstChildElement(QStringLiteral("Variables"));
        for (QDomElement v = vars.firstChildElement(); !v.isNull(); v = v.nextSiblingElement()) {
            TVarObjValue o;
            o.Enable = Flag(v, "Enable");
            o.Index = Attr(v, "Index");
            o.SubIndex = Attr(v, "SubIndex");
            o.Value = Attr(v, "Value");
            o.Position = Attr(v, "Position");
            o.Bit = Attr(v, "Bit");
            o.Time = Attr(v, "Time");
            o.On_CMD = Flag(v, "On_CMD");
            o.On_Change = Flag(v, "On_Change");
            o.On_Timer = Flag(v, "On_Timer");
            o.Dimension = Attr(v, "Length", o.Dimension);
            o.Access = Attr(v, "Access");
            o.ReadTime = Attr(v, "ReadTime");
            o.ReadPos = Attr(v, "ReadPos");
            o.ReadBit = Attr(v, "ReadBit");
            o.total_bit_length = Attr(v, "Total_bit_length");
            o.subindexAccessSupported = Attr(v, "SubindexAccessSupported");
            o.bit_offset = Attr(v, "Bit_offset");
            o.Name = Attr(v, "Name");
            o.VarType = Attr(v, "VarType");
            c.Var_List.append(o);
        }
        const QDomElement pd = ch.firstChildElement(QStringLiteral("ProcessData"));
        if (!pd.isNull()) {
            c.ProcDataCondition =
                Str_To_Int_Def(pd.firstChildElement(QStringLiteral("processDataCondition")).text(), 0);
            const QDomElement in = pd.firstChildElement(QStringLiteral("ProcessDataIn"));
            if (!in.isNull())
                Read_PD_List(in, c.PD_List(true));
            const QDomElement out = pd.firstChildElement(QStringLiteral("ProcessDataOut"));
            if (!out.isNull())
                Read_PD_List(out, c.PD_List(false));
        }
        const QDomElement evs = ch.firstChildElement(QStringLiteral("Events"));
        for (QDomElement e = evs.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            TEventObjValue o;
            o.Enable = Flag(e, "Enable");
            o.RealCode = Str_To_Int_Def(Attr(e, "Code"), -1);
            o.Code = QString::number(o.RealCode);
            o.TimeOut = Attr(e, "TimeOut", o.TimeOut);
            o.Position = Attr(e, "Position", o.Position);
            o.Bit = Attr(e, "Bit", o.Bit);
            o.Mnemonic = Attr(e, "Mnemonic");
            o.Name = Attr(e, "Name");
            c.Event_List.append(o);
        }
        channels.append(c);
    }
    return true;
}

bool Read_IOLink_SetAccess_Channels(const QString &path, TChannels &channels, QString *error, int max_ports)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        channels.clear();
        if (error)
            *error = f.errorString();
        return false;
    }
    return Parse_IOLink_SetAccess_Channels(f.readAll(), channels, error, max_ports);
}

QString IODD_Copy_Path(const QString &file_name, QString *refused)
{
    if (refused)
        refused->clear();
    if (file_name.isEmpty() || !Is_Bare_Name(file_name) || Project_Path.isEmpty())
        return QString();
    const QString path = Path_Join(Path_Join(Project_Path, QStringLiteral("IODD")), file_name);
    if (!QFileInfo(path).isFile())
        return QString();
    if (!Is_Link_Free(path, Project_Path)) {
        if (refused)
            *refused = LT(5480).arg(QDir::toNativeSeparators(path));
        return QString();
    }
    return path;
}
