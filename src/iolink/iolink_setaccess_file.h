#pragma once
// IOLink_SetAccess.xml: the IO-Link channel configuration of a configuration
// folder, and the one place that knows its element and attribute names.
//
// The channel editor writes the file from its port objects. Every reader
// (the editor's restore, the image's IO-Link section and its process-image
// sizing, the GSDML writer, the EtherCAT import) takes it through one
// document, TIOLink_SetAccess_File: read once into a pugixml tree through
// the project-file layer (conformance, depth and DOCTYPE checks), then
// indexed, each attribute kept as the text the file carries, a missing one
// told apart from an empty one. The readers differ in what a missing or
// unconvertible value gives; each applies its own defaults to these texts.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QVector>
#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include "common/numbers.h"
#include "iolink/channel_iolink.h"

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace IOLink_File {

// Attributes of IODD_File: the port's settings.
enum class Port_Attr {
    FileName,
    VendorID,
    VendorName,
    DeviceID,
    DeviceName,
    Pin4Mode,
    Type,
    ReadPin2,
    Pin2Pos,
    Pin2Bit,
    Pin2Inv,
    Pin2InType,
    Pin2Mne,
    Pin4Pos,
    Pin4Bit,
    Pin4Inv,
    Pin4Mne,
    TimeOut,
    MaxCurrent,
    ResetOnInvalidData,
    Count
};

// Attributes of a Variable.
enum class Var_Attr {
    Enable,
    Index,
    SubIndex,
    Value,
    Position,
    Bit,
    Time,
    On_CMD,
    On_Change,
    On_Timer,
    Length,
    Access,
    ReadTime,
    ReadPos,
    ReadBit,
    Total_bit_length,
    SubindexAccessSupported,
    Bit_offset,
    Name,
    VarType,
    Count
};

// Attributes of a process-data record (PD_Record).
enum class PD_Attr {
    VariableId,
    SubIndex,
    BitLength,
    Gradient,
    Offset,
    UnitCode,
    Position,
    Bit,
    BitOffset,
    Name,
    VarType,
    Count
};

// Attributes of a value or value range of a process-data record.
enum class Range_Attr { ValueType, Value, LowerValue, UpperValue, Name, Count };

// Attributes of an Event.
enum class Event_Attr { Enable, Code, TimeOut, Position, Bit, Mnemonic, Name, Count };

// Elements that messages name.
enum class Element { IODD_File, Variable, ProcessDataIn, ProcessDataOut, PD_Record, Event, IO_Link_Channels };

// The names as the file spells them.
const char *Name(Port_Attr a);
const char *Name(Var_Attr a);
const char *Name(PD_Attr a);
const char *Name(Range_Attr a);
const char *Name(Event_Attr a);
const char *Name(Element e);

} // namespace IOLink_File

// One element of the file: its attributes as the file carries them (UTF-8
// texts owned by the document that made the row).
template <class A> class TIOLink_File_Row {
public:
    bool Has(A a) const { return values_[size_t(a)] != nullptr; }
    // The attribute's text; `missing` when the element lacks it.
    QString Text(A a, const QString &missing = QString()) const
    {
        const char *v = values_[size_t(a)];
        return v ? QString::fromUtf8(v) : missing;
    }
    // True when the attribute is present and is exactly `text`.
    bool Is(A a, const char *text) const
    {
        const char *v = values_[size_t(a)];
        return v && std::strcmp(v, text) == 0;
    }
    // The attribute read by Str_To_Int_Def: `missing` when the element lacks
    // it, `bad` when its text is not an integer.
    int Int(A a, int missing, int bad) const
    {
        const char *v = values_[size_t(a)];
        return v ? Str_To_Int_Def(QString::fromUtf8(v), bad) : missing;
    }
    // The element's name as the file has it (the readers do not compare the
    // names of list entries).
    const char *Element() const { return element_; }

private:
    friend class TIOLink_SetAccess_File;
    std::array<const char *, size_t(A::Count)> values_{};
    const char *element_ = "";
};

using TIOLink_File_Settings = TIOLink_File_Row<IOLink_File::Port_Attr>;
using TIOLink_File_Variable = TIOLink_File_Row<IOLink_File::Var_Attr>;
using TIOLink_File_Event = TIOLink_File_Row<IOLink_File::Event_Attr>;

// A value (PD_RangeValue_Bool) or value range (PD_RangeValue_Integer,
// PD_RangeValue_Float) of a process-data record; other elements are not kept.
struct TIOLink_File_Range : TIOLink_File_Row<IOLink_File::Range_Attr> {
    TValueRangeCopy::Kind Kind = TValueRangeCopy::Integer;
};

struct TIOLink_File_PD_Record : TIOLink_File_Row<IOLink_File::PD_Attr> {
    QVector<TIOLink_File_Range> Ranges; // the children of its PD_RangeValues
};

// One child element of IO-Link_Channels (port k+1 for the k-th), whatever
// its name. Of each named child the first one counts.
struct TIOLink_File_Port {
    bool Has_Settings = false; // an IODD_File child
    TIOLink_File_Settings Settings;
    bool Has_Variables = false;
    QVector<TIOLink_File_Variable> Variables;
    bool Has_Process_Data = false;
    bool Has_Condition = false; // processDataCondition under ProcessData
    QString Condition;          // its text
    bool Has_PD_In = false;     // ProcessDataIn under ProcessData
    bool Has_PD_Out = false;
    QVector<TIOLink_File_PD_Record> PD_In, PD_Out;
    bool Has_Events = false;
    QVector<TIOLink_File_Event> Events;

    bool Has_PD(bool in) const { return in ? Has_PD_In : Has_PD_Out; }
    const QVector<TIOLink_File_PD_Record> &PD(bool in) const { return in ? PD_In : PD_Out; }
};

// The file read once. The root is the document's first element, whatever
// its name; the ports are the child elements of its IO-Link_Channels.
class TIOLink_SetAccess_File {
public:
    TIOLink_SetAccess_File();
    ~TIOLink_SetAccess_File();
    TIOLink_SetAccess_File(TIOLink_SetAccess_File &&) noexcept;
    TIOLink_SetAccess_File &operator=(TIOLink_SetAccess_File &&) noexcept;

    // Reads the file (Path := path). False, with the reason, when it cannot
    // be read or is refused by the project-file layer (not well-formed, a
    // DOCTYPE, nested too deep); the document is then empty.
    bool Load(const QString &path, QString *error = nullptr);
    bool Parse(const QByteArray &data, QString *error = nullptr);

    QString Path;
    bool Has_Channels = false; // the root has IO-Link_Channels
    QVector<TIOLink_File_Port> Ports;

private:
    void Reset();
    bool Indexed(bool read);
    void Index(const pugi::xml_node &channels);
    template <class A> static void Fill(TIOLink_File_Row<A> &row, const pugi::xml_node &element);
    std::unique_ptr<pugi::xml_document> tree_;
};

// Text of the "SW_VERSION = ..." comment of the file for an edition.
QString IOLink_SetAccess_Version(int device_type);

// Floating-point text as the file stores it: general format, at most 15
// significant digits, trailing zeros removed, scientific form (1E20, 1.5E-7)
// for more than 15 integer digits or a magnitude below 0.00001; zero is "0".
QString Format_Float_General(double value, QChar decimal_sep);

// Decimal separator of the user's regional settings ("," or ".").
QChar System_Decimal_Separator();

// Number text read independently of the locale: "," and "." both act as the
// decimal separator. False when the text is not a number.
bool Parse_Float_Any_Sep(const QString &text, double &value);

// Text for the name of a value range of port `port` (0-based): the primary
// language text of the id from the port's IODD, or the id itself.
using TRangeNameText = std::function<QString(int port, const QString &id)>;

// The whole file as bytes. `decimal_sep` is used for float range values.
// Empty (with the reason, naming the field) when a value holds a character
// XML cannot hold.
QByteArray Write_IOLink_SetAccess(const TChannels &channels, int device_type, const TRangeNameText &range_text = {},
                                  QChar decimal_sep = System_Decimal_Separator(), QString *error = nullptr);

// Writes the file atomically (the old file stays whole on failure; an old
// file that cannot be read is kept as IOLink_SetAccess.xml.unreadable first).
bool Save_IOLink_SetAccess(const QString &path, const TChannels &channels, int device_type,
                           const TRangeNameText &range_text = {}, QString *error = nullptr);

// The file's values as port objects, one per port of the document (at most
// max_ports), every value as the file stores it; a missing attribute keeps
// the port object's own start value. A port without IODD_File stays as
// created. False (with a message) when the file is missing or refused.
void IOLink_File_Channels(const TIOLink_SetAccess_File &file, TChannels &channels, int max_ports = 8);

// The user's choices a saved variable holds (enable, value, write and read
// placement and timing) into a port's entry; a missing attribute gives an
// empty text or False.
void IOLink_File_Variable_Choices(const TIOLink_File_Variable &saved, TVarObjValue &entry);
bool Read_IOLink_SetAccess_Channels(const QString &path, TChannels &channels, QString *error = nullptr,
                                    int max_ports = 8);
bool Parse_IOLink_SetAccess_Channels(const QByteArray &data, TChannels &channels, QString *error = nullptr,
                                     int max_ports = 8);

// Path of a port's IODD copy in the open configuration's IODD folder, or
// empty when the name is empty, not one bare file name, or the copy is
// missing. A copy that is a symbolic link, or lies in an IODD folder that is
// one, counts as missing; `refused` then holds the reason (text 5480).
QString IODD_Copy_Path(const QString &file_name, QString *refused = nullptr);
