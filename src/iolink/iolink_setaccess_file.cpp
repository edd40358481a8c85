/*
 * Writes and reads the IO-Link channel XML file. Writing walks the port objects in order and emits
 * one Channel element per port: the settings attributes, then, only for ports that name an IODD
 * file, the variables, the process-data lists with their value ranges, and the events, followed by
 * a version comment after the root. Reading parses the bytes into a pugixml tree owned by
 * TIOLink_SetAccess_File and indexes it into rows of attribute pointers into that tree.
 * IOLink_File_Channels then turns those rows into port objects, applying each field's own default.
 * The name tables here and the enumerations in the header must keep the same order, because Name
 * and Fill both index by enumerator.
 */
#include "iolink/iolink_setaccess_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamWriter>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>
#include <pugixml.hpp>

#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"

namespace IOLink_File {

namespace {

// The element names of the file.
constexpr const char *Root = "IO-Link";
constexpr const char *Channels = "IO-Link_Channels";
constexpr const char *Channel = "Channel";
constexpr const char *Settings = "IODD_File";
constexpr const char *Variables = "Variables";
constexpr const char *Variable = "Variable";
constexpr const char *Process_Data = "ProcessData";
// A leaf element whose text is the process-data condition as a decimal integer; the reader takes
// its text, not an attribute.
constexpr const char *Condition = "processDataCondition";
constexpr const char *PD_In = "ProcessDataIn";
constexpr const char *PD_Out = "ProcessDataOut";
constexpr const char *Record = "PD_Record";
// Wrapper around a record's value ranges; the reader looks only at the first such child of each
// PD_Record.
constexpr const char *Ranges = "PD_RangeValues";
constexpr const char *Range_Bool = "PD_RangeValue_Bool";
constexpr const char *Range_Integer = "PD_RangeValue_Integer";
constexpr const char *Range_Float = "PD_RangeValue_Float";
constexpr const char *Events = "Events";
constexpr const char *Event = "Event";

// The attribute names, in the order of the enumerations (and of writing).
constexpr const char *Port_Names[] = {"FileName", "VendorID",   "VendorName", "DeviceID",   "DeviceName",
                                      "Pin4Mode", "Type",       "ReadPin2",   "Pin2Pos",    "Pin2Bit",
                                      "Pin2Inv",  "Pin2InType", "Pin2Mne",    "Pin4Pos",    "Pin4Bit",
                                      "Pin4Inv",  "Pin4Mne",    "TimeOut",    "MaxCurrent", "ResetOnInvalidData"};
constexpr const char *Var_Names[] = {"Enable",
                                     "Index",
                                     "SubIndex",
                                     "Value",
                                     "Position",
                                     "Bit",
                                     "Time",
                                     "On_CMD",
                                     "On_Change",
                                     "On_Timer",
                                     "Length",
                                     "Access",
                                     "ReadTime",
                                     "ReadPos",
                                     "ReadBit",
                                     "Total_bit_length",
                                     "SubindexAccessSupported",
                                     "Bit_offset",
                                     "Name",
                                     "VarType"};
constexpr const char *PD_Names[] = {"VariableId", "SubIndex", "BitLength", "Gradient", "Offset", "UnitCode",
                                    "Position",   "Bit",      "BitOffset", "Name",     "VarType"};
constexpr const char *Range_Names[] = {"ValueType", "Value", "LowerValue", "UpperValue", "Name"};
constexpr const char *Event_Names[] = {"Enable", "Code", "TimeOut", "Position", "Bit", "Mnemonic", "Name"};

// Each table must have exactly one name per enumerator; adding an enumerator without adding its
// name here fails the build instead of shifting every later name.
static_assert(std::size(Port_Names) == size_t(Port_Attr::Count));
static_assert(std::size(Var_Names) == size_t(Var_Attr::Count));
static_assert(std::size(PD_Names) == size_t(PD_Attr::Count));
static_assert(std::size(Range_Names) == size_t(Range_Attr::Count));
static_assert(std::size(Event_Names) == size_t(Event_Attr::Count));

} // namespace

// The enumerator is used directly as the table index, so only values below Count are valid.
const char *Name(Port_Attr a) { return Port_Names[size_t(a)]; }
const char *Name(Var_Attr a) { return Var_Names[size_t(a)]; }
const char *Name(PD_Attr a) { return PD_Names[size_t(a)]; }
const char *Name(Range_Attr a) { return Range_Names[size_t(a)]; }
const char *Name(Event_Attr a) { return Event_Names[size_t(a)]; }

// Only elements that messages name are mapped; Channel, Variables, ProcessData and the range
// elements have no entry.
const char *Name(Element e)
{
    switch (e) {
    case Element::IODD_File: return Settings;
    case Element::Variable: return Variable;
    case Element::ProcessDataIn: return PD_In;
    case Element::ProcessDataOut: return PD_Out;
    case Element::PD_Record: return Record;
    case Element::Event: return Event;
    case Element::IO_Link_Channels: return Channels;
    }
    // Reached only for a value outside the listed enumerators, which gives an empty name.
    return "";
}

} // namespace IOLink_File

using namespace IOLink_File;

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
    // QLocale returns the separator as a string; only the two separators the reader understands
    // are taken from it.
    const QString dp = QLocale::system().decimalPoint();
    if (dp == QLatin1String(".") || dp == QLatin1String(","))
        return dp.at(0);
    // Any other regional separator falls back to a comma, which Parse_Float_Any_Sep also accepts.
    return QLatin1Char(',');
}

QString Format_Float_General(double value, QChar decimal_sep)
{
    // Zero, including negative zero, becomes "0", and infinities and NaN take Qt's default text,
    // because the exponent split below needs a finite non-zero mantissa.
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? QStringLiteral("0") : QString::number(value);
    // 15 significant digits: mantissa d.dddddddddddddd and a decimal exponent.
    const QString e = QString::number(value, 'e', 14);
    const int epos = e.indexOf(QLatin1Char('e'));
    QString mant = e.left(epos);
    // The exponent text keeps its sign and leading zero ("+02", "-04"), and toInt reads both,
    // giving 2 and -4.
    const int exp = e.mid(epos + 1).toInt();
    const bool neg = mant.startsWith(QLatin1Char('-'));
    if (neg)
        mant.remove(0, 1);
    QString digits = mant;
    digits.remove(QLatin1Char('.'));
    // Trailing zeros are dropped but one digit always stays; for 123.45 the digits
    // "123450000000000" shrink to "12345".
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString out;
    // Scientific form for 15 or more integer digits or tiny magnitudes; 1e20 gives digits "1" and
    // "1E20", and 1.5e-7 with a comma separator gives "1,5E-7".
    if (exp >= 15 || std::fabs(value) < 0.00001) {
        out = digits.left(1);
        if (digits.size() > 1)
            out += decimal_sep + digits.mid(1);
        out += QLatin1Char('E') + QString::number(exp);
    } else if (exp >= 0) {
        // The first exp+1 digits form the integer part, padded with zeros when fewer are left;
        // 1200 has digits "12" and exp 3, so "12" is padded to "1200" with no fraction.
        QString intpart = digits.left(exp + 1);
        while (intpart.size() < exp + 1)
            intpart += QLatin1Char('0');
        // For 123.45 and a comma, integer part "123" and fraction "45" give "123,45".
        const QString frac = digits.mid(exp + 1);
        out = intpart;
        if (!frac.isEmpty())
            out += decimal_sep + frac;
    } else {
        // A negative exponent needs -exp-1 zeros after the separator; 0.00012 has exp -4, so three
        // zeros and "12" give "0,00012".
        out = QStringLiteral("0") + decimal_sep + QString(-exp - 1, QLatin1Char('0')) + digits;
    }
    // The minus was stripped from the mantissa so digit counting ignored it, and is put back here.
    return neg ? QLatin1Char('-') + out : out;
}

bool Parse_Float_Any_Sep(const QString &text, double &value)
{
    QString t = text.trimmed();
    // Any comma becomes a point before parsing in the C locale, so "1,5" and "1.5" both give 1.5;
    // a text holding both separators, such as "1.000,5", is not read as a number.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    // On failure `value` is left untouched, so callers can preset a default.
    if (ok)
        value = d;
    return ok;
}

namespace {

// The readers compare these texts exactly and case-sensitively, so any other spelling reads back
// as False.
QString TF(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

QString L(const char *name) { return QString::fromLatin1(name); }

// The attribute enum's type picks the matching Name overload, so one helper serves all five
// element kinds.
template <class A> void Put(TXml_Writer &w, A a, const QString &value) { w.writeAttribute(L(Name(a)), value); }

void Write_PD_List(TXml_Writer &w, const char *name, const QVector<TProcDataObjValue> &list, int port,
                   const TRangeNameText &range_text, QChar sep)
{
    // Without a callback the stored range name is the IODD id itself.
    auto text = [&](const QString &id) { return range_text ? range_text(port, id) : id; };
    w.writeStartElement(L(name));
    for (const auto &p : list) {
        w.writeStartElement(L(Record));
        Put(w, PD_Attr::VariableId, p.variableId);
        Put(w, PD_Attr::SubIndex, p.SubIndex);
        Put(w, PD_Attr::BitLength, p.BitLength);
        Put(w, PD_Attr::Gradient, p.gradient);
        Put(w, PD_Attr::Offset, p.offset);
        Put(w, PD_Attr::UnitCode, p.unitCode);
        Put(w, PD_Attr::Position, p.position);
        Put(w, PD_Attr::Bit, p.bit);
        Put(w, PD_Attr::BitOffset, p.BitOffset);
        Put(w, PD_Attr::Name, p.Name);
        Put(w, PD_Attr::VarType, p.VarType);
        if (!p.ValueRangeList.isEmpty()) {
            w.writeStartElement(L(Ranges));
            for (const auto &r : p.ValueRangeList) {
                // Each range kind writes its own element; a boolean has only Value, while integer
                // and float ranges also carry ValueType and both bounds.
                switch (r.kind) {
                case TValueRangeCopy::Boolean:
                    w.writeStartElement(L(Range_Bool));
                    Put(w, Range_Attr::Value, TF(r.BoolValue));
                    break;
                case TValueRangeCopy::Integer:
                    w.writeStartElement(L(Range_Integer));
                    Put(w, Range_Attr::ValueType, TF(r.ValueType));
                    Put(w, Range_Attr::Value, QString::number(r.Value));
                    Put(w, Range_Attr::LowerValue, QString::number(r.LowerValue));
                    Put(w, Range_Attr::UpperValue, QString::number(r.UpperValue));
                    break;
                case TValueRangeCopy::Float32:
                    w.writeStartElement(L(Range_Float));
                    Put(w, Range_Attr::ValueType, TF(r.ValueType));
                    // Float bounds use the caller's separator; integer bounds above use plain
                    // QString::number with no separator.
                    Put(w, Range_Attr::Value, Format_Float_General(r.FValue, sep));
                    Put(w, Range_Attr::LowerValue, Format_Float_General(r.FLowerValue, sep));
                    Put(w, Range_Attr::UpperValue, Format_Float_General(r.FUpperValue, sep));
                    break;
                }
                // Every range kind ends with its Name attribute before the element is closed.
                Put(w, Range_Attr::Name, text(r.Name));
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

} // namespace

QByteArray Write_IOLink_SetAccess(const TChannels &channels, int device_type, const TRangeNameText &range_text,
                                  QChar decimal_sep, QString *error)
{
    // Only master-family editions write Type, MaxCurrent and ResetOnInvalidData; on read these are
    // taken only when present, so files from other editions keep the port object's start values.
    const bool master = Is_Master_Family(device_type);
    QByteArray out;
    TXml_Writer w(&out);
    w.setAutoFormatting(false);
    w.writeStartElement(L(Root));
    w.writeStartElement(L(IOLink_File::Channels));
    // The 0-based position here is the port number passed to range_text, and on read the k-th
    // Channel becomes the k-th port again.
    for (int port = 0; port < channels.size(); ++port) {
        const TChannel_IOLink &c = channels[port];
        w.writeStartElement(L(Channel));
        w.writeStartElement(L(Settings));
        Put(w, Port_Attr::FileName, c.IODD_File);
        Put(w, Port_Attr::VendorID, c.VendorID);
        Put(w, Port_Attr::VendorName, c.VendorName);
        Put(w, Port_Attr::DeviceID, c.DeviceID);
        Put(w, Port_Attr::DeviceName, c.DeviceName);
        Put(w, Port_Attr::Pin4Mode, c.Pin4Mode);
        if (master)
            Put(w, Port_Attr::Type, c.TypeA ? QStringLiteral("1") : QStringLiteral("0"));
        Put(w, Port_Attr::ReadPin2, c.ReadPin2);
        Put(w, Port_Attr::Pin2Pos, c.Pin2_Pos);
        Put(w, Port_Attr::Pin2Bit, c.Pin2_Bit);
        Put(w, Port_Attr::Pin2Inv, c.Pin2_Inv);
        Put(w, Port_Attr::Pin2InType, c.Pin2_In_Type);
        Put(w, Port_Attr::Pin2Mne, c.Pin2_Mne);
        Put(w, Port_Attr::Pin4Pos, c.Pin4_Pos);
        Put(w, Port_Attr::Pin4Bit, c.Pin4_Bit);
        Put(w, Port_Attr::Pin4Inv, c.Pin4_Inv);
        Put(w, Port_Attr::Pin4Mne, c.Pin4_Mne);
        Put(w, Port_Attr::TimeOut, c.TimeOut);
        if (master) {
            Put(w, Port_Attr::MaxCurrent, c.MaxCurrent);
            Put(w, Port_Attr::ResetOnInvalidData, c.ResetOnInvalidData);
        }
        w.writeEndElement(); // IODD_File
        // A port with no IODD file writes only its settings; a reader then finds no Variables,
        // ProcessData or Events children for it.
        if (!c.IODD_File.isEmpty()) {
            w.writeStartElement(L(Variables));
            for (const auto &v : c.Var_List) {
                w.writeStartElement(L(Variable));
                Put(w, Var_Attr::Enable, TF(v.Enable));
                Put(w, Var_Attr::Index, v.Index);
                Put(w, Var_Attr::SubIndex, v.SubIndex);
                Put(w, Var_Attr::Value, v.Value);
                Put(w, Var_Attr::Position, v.Position);
                Put(w, Var_Attr::Bit, v.Bit);
                Put(w, Var_Attr::Time, v.Time);
                Put(w, Var_Attr::On_CMD, TF(v.On_CMD));
                Put(w, Var_Attr::On_Change, TF(v.On_Change));
                Put(w, Var_Attr::On_Timer, TF(v.On_Timer));
                Put(w, Var_Attr::Length, v.Dimension);
                Put(w, Var_Attr::Access, v.Access);
                Put(w, Var_Attr::ReadTime, v.ReadTime);
                Put(w, Var_Attr::ReadPos, v.ReadPos);
                Put(w, Var_Attr::ReadBit, v.ReadBit);
                Put(w, Var_Attr::Total_bit_length, v.total_bit_length);
                Put(w, Var_Attr::SubindexAccessSupported, v.subindexAccessSupported);
                Put(w, Var_Attr::Bit_offset, v.bit_offset);
                Put(w, Var_Attr::Name, v.Name);
                Put(w, Var_Attr::VarType, v.VarType);
                w.writeEndElement();
            }
            w.writeEndElement(); // Variables
            w.writeStartElement(L(Process_Data));
            w.writeTextElement(L(Condition), QString::number(c.ProcDataCondition));
            // Either list may be absent and is then skipped, leaving ProcessData with just the
            // condition element.
            if (c.ProcDataIn_List)
                Write_PD_List(w, PD_In, *c.ProcDataIn_List, port, range_text, decimal_sep);
            if (c.ProcDataOut_List)
                Write_PD_List(w, PD_Out, *c.ProcDataOut_List, port, range_text, decimal_sep);
            w.writeEndElement(); // ProcessData
            w.writeStartElement(L(Events));
            for (const auto &e : c.Event_List) {
                w.writeStartElement(L(Event));
                Put(w, Event_Attr::Enable, TF(e.Enable));
                // The numeric RealCode is written, not the Code text; the reader rebuilds Code
                // from it.
                Put(w, Event_Attr::Code, QString::number(e.RealCode));
                Put(w, Event_Attr::TimeOut, e.TimeOut);
                Put(w, Event_Attr::Position, e.Position);
                Put(w, Event_Attr::Bit, e.Bit);
                Put(w, Event_Attr::Mnemonic, e.Mnemonic);
                Put(w, Event_Attr::Name, e.Name);
                w.writeEndElement();
            }
            w.writeEndElement(); // Events
        }
        w.writeEndElement(); // Channel
    }
    w.writeEndElement(); // IO-Link_Channels
    w.writeEndElement(); // IO-Link
    // The version comment goes after the closing root element, which XML allows at document level.
    w.writeComment(IOLink_SetAccess_Version(device_type));
    // The writer's state is checked once at the end; any failure along the way discards all
    // output, so a non-empty result always means a complete document.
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
    const QByteArray data =
            Write_IOLink_SetAccess(channels, device_type, range_text, System_Decimal_Separator(), error);
    // An empty result can only mean a writer failure, because a successful write always contains
    // at least the root element.
    if (data.isEmpty())
        return false;
    return Save_Project_Xml(path, data, false, error);
}

// ---- the document ----

namespace {

// Exact, case-sensitive comparison of element names.
bool Named(const pugi::xml_node &e, const char *name) { return std::strcmp(e.name(), name) == 0; }

// The element children of an element, in order.
template <class F> void For_Elements(const pugi::xml_node &parent, F &&f)
{
    // Text, comment and processing-instruction children are skipped; iterating a null pugixml node
    // yields nothing, so a missing parent is harmless.
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            f(c);
}

// The text of a leaf element.
QString Element_Text(const pugi::xml_node &e)
{
    // Text and CDATA children are joined and everything else is ignored, so "1<!--x-->2" gives
    // "12".
    QByteArray text;
    for (pugi::xml_node n = e.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            text += n.value();
    return QString::fromUtf8(text);
}

} // namespace

// Defined here because pugi::xml_document is only declared in the header, and destroying or moving
// the unique_ptr needs the complete type.
TIOLink_SetAccess_File::TIOLink_SetAccess_File() = default;
TIOLink_SetAccess_File::~TIOLink_SetAccess_File() = default;
TIOLink_SetAccess_File::TIOLink_SetAccess_File(TIOLink_SetAccess_File &&) noexcept = default;
TIOLink_SetAccess_File &TIOLink_SetAccess_File::operator=(TIOLink_SetAccess_File &&) noexcept = default;

template <class A> void TIOLink_SetAccess_File::Fill(TIOLink_File_Row<A> &row, const pugi::xml_node &element)
{
    // Attributes with no slot in A are skipped; a repeated attribute overwrites the earlier value,
    // so the last one wins.
    constexpr int count = int(A::Count);
    row.element_ = element.name();
    // The writer's order first; any other order is found all the same.
    int next = 0;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        int slot = -1;
        // With attributes in writer order each lookup costs one comparison; for example, a
        // Variable whose attributes are Index then Enable first searches and finds slot 1, then,
        // expecting slot 2, searches again and finds Enable at 0.
        if (next < count && std::strcmp(a.name(), Name(A(next))) == 0) {
            slot = next;
        } else {
            for (int i = 0; i < count && slot < 0; ++i)
                if (std::strcmp(a.name(), Name(A(i))) == 0)
                    slot = i;
        }
        if (slot < 0)
            continue;
        // Only the pointer is stored; it points into tree_, so every row is valid only while the
        // document that made it keeps that tree.
        row.values_[size_t(slot)] = a.value();
        next = slot + 1;
    }
}

void TIOLink_SetAccess_File::Index(const pugi::xml_node &channels)
{
    // Every element child becomes a port whatever its name, so the port number follows the child's
    // position.
    For_Elements(channels, [this](const pugi::xml_node &ch) {
        TIOLink_File_Port port;
        For_Elements(ch, [&](const pugi::xml_node &part) {
            // The Has_ flags make the first child of each name count, and later duplicates fall
            // through every branch and are ignored.
            if (!port.Has_Settings && Named(part, Settings)) {
                port.Has_Settings = true;
                Fill(port.Settings, part);
            } else if (!port.Has_Variables && Named(part, Variables)) {
                port.Has_Variables = true;
                For_Elements(part, [&](const pugi::xml_node &v) {
                    port.Variables.append(TIOLink_File_Variable());
                    Fill(port.Variables.last(), v);
                });
            } else if (!port.Has_Process_Data && Named(part, Process_Data)) {
                port.Has_Process_Data = true;
                For_Elements(part, [&](const pugi::xml_node &pd) {
                    if (!port.Has_Condition && Named(pd, Condition)) {
                        port.Has_Condition = true;
                        port.Condition = Element_Text(pd);
                        return;
                    }
                    // The first ProcessDataIn goes to PD_In; otherwise the element is skipped
                    // unless it is the first ProcessDataOut, so later duplicates of either are
                    // ignored.
                    const bool in = !port.Has_PD_In && Named(pd, PD_In);
                    if (!in && (port.Has_PD_Out || !Named(pd, PD_Out)))
                        return;
                    (in ? port.Has_PD_In : port.Has_PD_Out) = true;
                    QVector<TIOLink_File_PD_Record> &list = in ? port.PD_In : port.PD_Out;
                    For_Elements(pd, [&](const pugi::xml_node &r) {
                        list.append(TIOLink_File_PD_Record());
                        TIOLink_File_PD_Record &record = list.last();
                        Fill(record, r);
                        // A record without PD_RangeValues gives a null child, which yields no
                        // ranges.
                        For_Elements(r.child(Ranges), [&](const pugi::xml_node &v) {
                            TIOLink_File_Range range;
                            if (Named(v, Range_Bool))
                                range.Kind = TValueRangeCopy::Boolean;
                            else if (Named(v, Range_Integer))
                                range.Kind = TValueRangeCopy::Integer;
                            else if (Named(v, Range_Float))
                                range.Kind = TValueRangeCopy::Float32;
                            else
                                return;
                            // The kind comes from the element name, and unknown range elements
                            // returned before reaching here.
                            Fill(range, v);
                            record.Ranges.append(range);
                        });
                    });
                });
            } else if (!port.Has_Events && Named(part, Events)) {
                port.Has_Events = true;
                For_Elements(part, [&](const pugi::xml_node &e) {
                    port.Events.append(TIOLink_File_Event());
                    Fill(port.Events.last(), e);
                });
            }
        });
        // Ports with no recognised children are still appended, so positions stay aligned with
        // channel numbers.
        Ports.append(std::move(port));
    });
}

bool TIOLink_SetAccess_File::Parse(const QByteArray &data, QString *error)
{
    // Path is left as it was; only Load sets it.
    Reset();
    return Indexed(Parse_Xml(data, *tree_, error));
}

bool TIOLink_SetAccess_File::Load(const QString &path, QString *error)
{
    // Path is set before reading, so it names the file even when loading fails.
    Path = path;
    Reset();
    return Indexed(Load_Xml_File(path, *tree_, error));
}

void TIOLink_SetAccess_File::Reset()
{
    Has_Channels = false;
    Ports.clear();
    // Ports are cleared together with the tree, since their rows hold pointers into the old tree.
    tree_ = std::make_unique<pugi::xml_document>();
}

bool TIOLink_SetAccess_File::Indexed(bool read)
{
    // On a failed read Ports stays empty from Reset, and Has_Channels is false.
    if (!read)
        return false;
    // The root is taken whatever its name; a missing channels element gives a null node, which
    // indexes to no ports.
    const pugi::xml_node channels = tree_->document_element().child(IOLink_File::Channels);
    Has_Channels = bool(channels);
    Index(channels);
    return true;
}

// ---- the file's values as port objects ----

namespace {

// Float range value in either decimal separator; 0 when missing or not a number.
float Float_Value(const TIOLink_File_Range &r, Range_Attr a)
{
    double d = 0;
    if (!Parse_Float_Any_Sep(r.Text(a), d))
        return 0.0f;
    // 15 digits of the largest single value read back lie just above it.
    return std::isfinite(d) ? float(qBound(-double(FLT_MAX), d, double(FLT_MAX))) : float(d);
}

void PD_Objects(const QVector<TIOLink_File_PD_Record> &records, QVector<TProcDataObjValue> &list)
{
    for (const TIOLink_File_PD_Record &r : records) {
        TProcDataObjValue p;
        p.variableId = r.Text(PD_Attr::VariableId);
        p.SubIndex = r.Text(PD_Attr::SubIndex);
        // Fields given a second argument keep the fresh object's start value when the attribute is
        // missing; the others become empty text.
        p.BitLength = r.Text(PD_Attr::BitLength, p.BitLength);
        p.gradient = r.Text(PD_Attr::Gradient, p.gradient);
        p.offset = r.Text(PD_Attr::Offset, p.offset);
        p.unitCode = r.Text(PD_Attr::UnitCode, p.unitCode);
        p.position = r.Text(PD_Attr::Position, p.position);
        p.bit = r.Text(PD_Attr::Bit, p.bit);
        p.BitOffset = r.Text(PD_Attr::BitOffset, p.BitOffset);
        p.Name = r.Text(PD_Attr::Name);
        p.VarType = r.Text(PD_Attr::VarType);
        for (const TIOLink_File_Range &v : r.Ranges) {
            TValueRangeCopy c;
            c.kind = v.Kind;
            c.Name = v.Text(Range_Attr::Name);
            // ValueType and a boolean Value are true only for the exact text "True".
            c.ValueType = v.Is(Range_Attr::ValueType, "True");
            switch (v.Kind) {
            case TValueRangeCopy::Boolean: c.BoolValue = v.Is(Range_Attr::Value, "True"); break;
            case TValueRangeCopy::Integer:
                // toLongLong gives 0 for text that is not an integer, and a missing bound also
                // reads as empty text and so as 0.
                c.Value = v.Text(Range_Attr::Value).trimmed().toLongLong();
                c.LowerValue = v.Text(Range_Attr::LowerValue).trimmed().toLongLong();
                c.UpperValue = v.Text(Range_Attr::UpperValue).trimmed().toLongLong();
                break;
            case TValueRangeCopy::Float32:
                c.FValue = Float_Value(v, Range_Attr::Value);
                c.FLowerValue = Float_Value(v, Range_Attr::LowerValue);
                c.FUpperValue = Float_Value(v, Range_Attr::UpperValue);
                break;
            }
            p.ValueRangeList.append(c);
        }
        list.append(p);
    }
}

} // namespace

void IOLink_File_Variable_Choices(const TIOLink_File_Variable &saved, TVarObjValue &entry)
{
    entry.Value = saved.Text(Var_Attr::Value);
    entry.Enable = saved.Is(Var_Attr::Enable, "True");
    entry.Position = saved.Text(Var_Attr::Position);
    entry.Bit = saved.Text(Var_Attr::Bit);
    entry.Time = saved.Text(Var_Attr::Time);
    entry.On_CMD = saved.Is(Var_Attr::On_CMD, "True");
    entry.On_Change = saved.Is(Var_Attr::On_Change, "True");
    entry.On_Timer = saved.Is(Var_Attr::On_Timer, "True");
    entry.ReadTime = saved.Text(Var_Attr::ReadTime);
    entry.ReadPos = saved.Text(Var_Attr::ReadPos);
    entry.ReadBit = saved.Text(Var_Attr::ReadBit);
}

void IOLink_File_Channels(const TIOLink_SetAccess_File &file, TChannels &channels, int max_ports)
{
    channels.clear();
    // Ports beyond max_ports are dropped, and channels is cleared first, so a failed read leaves
    // it empty.
    for (int k = 0; k < file.Ports.size() && k < max_ports; ++k) {
        const TIOLink_File_Port &port = file.Ports[k];
        TChannel_IOLink c;
        // A port without settings is appended as created, so later ports keep their positions.
        if (!port.Has_Settings) {
            channels.append(c);
            continue;
        }
        const TIOLink_File_Settings &f = port.Settings;
        c.IODD_File = f.Text(Port_Attr::FileName);
        c.VendorID = f.Text(Port_Attr::VendorID);
        c.VendorName = f.Text(Port_Attr::VendorName);
        c.DeviceID = f.Text(Port_Attr::DeviceID);
        c.DeviceName = f.Text(Port_Attr::DeviceName);
        c.Pin4Mode = f.Text(Port_Attr::Pin4Mode);
        // Type is assigned only when present, so a file without it keeps TypeA's start value; any
        // text other than "1" gives false.
        if (f.Has(Port_Attr::Type))
            c.TypeA = f.Is(Port_Attr::Type, "1");
        c.ReadPin2 = f.Text(Port_Attr::ReadPin2, c.ReadPin2);
        c.Pin2_Pos = f.Text(Port_Attr::Pin2Pos);
        c.Pin2_Bit = f.Text(Port_Attr::Pin2Bit);
        c.Pin2_Inv = f.Text(Port_Attr::Pin2Inv, c.Pin2_Inv);
        c.Pin2_In_Type = f.Text(Port_Attr::Pin2InType, c.Pin2_In_Type);
        c.Pin2_Mne = f.Text(Port_Attr::Pin2Mne);
        c.Pin4_Pos = f.Text(Port_Attr::Pin4Pos);
        c.Pin4_Bit = f.Text(Port_Attr::Pin4Bit);
        c.Pin4_Inv = f.Text(Port_Attr::Pin4Inv, c.Pin4_Inv);
        c.Pin4_Mne = f.Text(Port_Attr::Pin4Mne);
        c.TimeOut = f.Text(Port_Attr::TimeOut);
        c.MaxCurrent = f.Text(Port_Attr::MaxCurrent);
        c.ResetOnInvalidData = f.Text(Port_Attr::ResetOnInvalidData, c.ResetOnInvalidData);

        for (const TIOLink_File_Variable &v : port.Variables) {
            TVarObjValue o;
            // The user's choices come from the shared helper; the rest of the variable's
            // description is copied here.
            IOLink_File_Variable_Choices(v, o);
            o.Index = v.Text(Var_Attr::Index);
            o.SubIndex = v.Text(Var_Attr::SubIndex);
            o.Dimension = v.Text(Var_Attr::Length, o.Dimension);
            o.Access = v.Text(Var_Attr::Access);
            o.total_bit_length = v.Text(Var_Attr::Total_bit_length);
            o.subindexAccessSupported = v.Text(Var_Attr::SubindexAccessSupported);
            o.bit_offset = v.Text(Var_Attr::Bit_offset);
            o.Name = v.Text(Var_Attr::Name);
            o.VarType = v.Text(Var_Attr::VarType);
            c.Var_List.append(o);
        }
        if (port.Has_Process_Data) {
            // A missing or non-integer condition gives 0; ProcessData without a condition element
            // leaves Condition empty and so also reads as 0.
            c.ProcDataCondition = Str_To_Int_Def(port.Condition, 0);
            for (bool in : {true, false})
                if (port.Has_PD(in))
                    PD_Objects(port.PD(in), c.PD_List(in));
        }
        for (const TIOLink_File_Event &e : port.Events) {
            TEventObjValue o;
            o.Enable = e.Is(Event_Attr::Enable, "True");
            // A missing or non-integer code gives -1, and Code is rebuilt from the number, so its
            // text is always the decimal form of RealCode.
            o.RealCode = e.Int(Event_Attr::Code, -1, -1);
            o.Code = QString::number(o.RealCode);
            o.TimeOut = e.Text(Event_Attr::TimeOut, o.TimeOut);
            o.Position = e.Text(Event_Attr::Position, o.Position);
            o.Bit = e.Text(Event_Attr::Bit, o.Bit);
            o.Mnemonic = e.Text(Event_Attr::Mnemonic);
            o.Name = e.Text(Event_Attr::Name);
            c.Event_List.append(o);
        }
        channels.append(c);
    }
}

bool Parse_IOLink_SetAccess_Channels(const QByteArray &data, TChannels &channels, QString *error, int max_ports)
{
    TIOLink_SetAccess_File file;
    // The channels are rebuilt even when parsing fails; the document is then empty, so channels
    // ends up empty.
    const bool ok = file.Parse(data, error);
    IOLink_File_Channels(file, channels, max_ports);
    return ok;
}

bool Read_IOLink_SetAccess_Channels(const QString &path, TChannels &channels, QString *error, int max_ports)
{
    TIOLink_SetAccess_File file;
    const bool ok = file.Load(path, error);
    IOLink_File_Channels(file, channels, max_ports);
    return ok;
}

QString IODD_Copy_Path(const QString &file_name, QString *refused)
{
    // Cleared up front so callers see a reason only for the refusal below.
    if (refused)
        refused->clear();
    // Without an open configuration there is no IODD folder to look in.
    if (file_name.isEmpty() || !Is_Bare_Name(file_name) || Project_Path.isEmpty())
        return QString();
    const QString path = Path_Join(Path_Join(Project_Path, QStringLiteral("IODD")), file_name);
    if (!QFileInfo(path).isFile())
        return QString();
    // Is_Link_Free decides the refusal for the path checked against the configuration folder; the
    // message shows the path with native separators.
    if (!Is_Link_Free(path, Project_Path)) {
        if (refused)
            *refused = LT(5480).arg(QDir::toNativeSeparators(path));
        return QString();
    }
    return path;
}
