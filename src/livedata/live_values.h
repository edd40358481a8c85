#pragma once
// Values of the live view: checking what the user typed into a parameter or
// process-data-out cell, turning it into the raw value the device gets
// (gradient and offset undone), packing process data out, and showing
// process data in. Plain values in, plain values out; the live view's form
// fills the structures below from its row objects and grids.
//
// Numbers: typed values accept "." or "," as the decimal separator. Integer
// rows are read as 64-bit integers and scaled in double precision; a whole
// number with gradient 1 and offset 0 is taken exactly, so every value an
// integer type can hold is written unchanged. Raw integers are rounded to the
// nearest integer (ties to even) and must fit the type's bit length. A
// gradient of 0, or one that is not a number, counts as 1.0; an offset that
// is not a number as 0.0.
//
// Bit addressing of process data: bit b of a buffer is bit (b mod 8) of byte
// (b div 8), bit 0 being a byte's least significant bit; a field of n bits at
// offset b has its least significant bit at b.
#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

#include "common/lang_format.h"
#include "iolink/iodd_model.h"

class TIODD;
struct TRowValues;
class TRowPDObject;

// Text ids of the checks.
namespace Live_Text {
inline constexpr int Bool_Sub = 5067, Bool = 5068;
inline constexpr int Int_Range_Sub = 5069, Int_Range = 5070;
inline constexpr int Float_Range_Sub = 5071, Float_Range = 5072;
inline constexpr int Not_Number_Sub = 5073, Not_Number = 5074;
inline constexpr int Empty_Sub = 5075, Empty = 5076;
inline constexpr int Ask_Button_Write = 5077;
inline constexpr int Ask_Bus_Active = 5078;
inline constexpr int Ask_Write = 5079;
inline constexpr int Nothing_To_Write = 5080;
inline constexpr int PD_Bool = 5081, PD_Int_Range = 5082, PD_Float_Range = 5083, PD_Not_Number = 5084, PD_Empty = 5085,
                     PD_Missing = 5086;
} // namespace Live_Text

// What the checks, the write values and the packing need of one table row:
// its simple type, its single values (names in StrDicretoFinal, values in the
// array of the type's kind, same order) and its value range.
struct TLive_Value_Row {
    TActualSimpleDataType Type = asdtNONE;
    int BitLength = 0;   // UIntegerT, IntegerT
    int FixedLength = 0; // StringT, OctetStringT: in bytes
    QString Encoding;    // StringT
    QList<bool> BoolValue;
    QList<qint64> IntValue;
    QList<float> FloatValue;
    QStringList StrDicretoFinal;
    bool MinMaxExist = false;
    qint64 MinInt = 0, MaxInt = 0;
    float MinFloat = 0, MaxFloat = 0;
    int BitOffset = 0; // process-data rows: position in the buffer

    bool isBoolean() const { return Type == asdtBooleanT; }
    bool isInteger() const { return Type == asdtUIntegerT || Type == asdtIntegerT; }
    bool isFloat() const { return Type == asdtFloat32T; }
    // Index of the single-value name equal to `text` (exact, untrimmed), or -1.
    int Name_Index(const QString &text) const;

    // The row's type taken from the IODD model (fixed length in bytes).
    void Set_Type(const TSimpleDataType &sdt);
};

// The row of a table's row object; a process-data row with its bit offset.
TLive_Value_Row Live_Value_Row(const TRowValues &o);
TLive_Value_Row Live_Value_Row(const TRowPDObject &o);

// Scaling of a row: shown value = raw × Gradient + Offset.
struct TLive_Scale {
    double Gradient = 1.0;
    double Offset = 0.0;

    // From the texts of a menu reference (either separator; a gradient that is
    // no number or 0 gives 1.0, an offset that is no number 0.0).
    static TLive_Scale From_Texts(const QString &gradient, const QString &offset);
    // From the stored numbers of a process-data row (a gradient of 0 gives 1.0).
    static TLive_Scale From_Numbers(double gradient, double offset);
    bool Is_Identity() const { return Gradient == 1.0 && Offset == 0.0; }
};

// Result of a check: 0 when it passed, else the text id and its arguments.
struct TLive_Check {
    int Text_Id = 0;
    TFormat_Args Args;
    bool Ok() const { return Text_Id == 0; }
    // The message text (the language text with its arguments).
    QString Text() const;
};

// A typed number: blanks around, optional sign, digits with at most one "."
// or ",", optional exponent. False for anything else.
bool Live_Read_Number(const QString &text, double &value);

// One edited cell of a parameter table.
struct TLive_Param_Cell {
    TLive_Value_Row Row;
    QString Gradient, Offset; // texts of the menu reference
    QString VarID;            // column 0
    QString SubIndex;         // column 2; empty for a whole variable
    QString Text;             // column 4 as typed
    bool ValueChange = false;
};

// One row of the process-data-out table.
struct TLive_PD_Cell {
    TLive_Value_Row Row;
    TLive_Scale Scale;
    QString Text; // column 1 as typed
};

// The checks of one changed parameter cell, in order: empty (5075/5076),
// strings pass, a single-value name passes, Boolean (5067/5068), number
// (5073/5074), integer range and type bounds (5069/5070), float range
// (5071/5072). The forms with the sub-index are used when SubIndex is not
// empty.
TLive_Check Check_Param_Cell(const TLive_Param_Cell &cell);
// Every changed cell counts one in Count and is checked in order; the first
// failure is returned (Count then holds the cells counted up to it).
TLive_Check CheckParamTable(const std::vector<TLive_Param_Cell> &cells, int &Count);

// The value a checked parameter cell writes; false when the row writes
// nothing (a single value of no known kind, an octet string without a byte,
// a type without a write value).
bool Param_Write_Value(const TLive_Param_Cell &cell, QVariant &WriteValue);

// FindMenuSetVar over a menu set: the first entry with that variable id and
// sub-index text, or none.
TMenuSetVar *FindMenuSetVar(const TMenuSet &set, const QString &VarID, const QString &SubIndex);
// WriteVar cleared on every entry.
void ClearWriteFlags(TMenuSet &set);
// Marks for writing the entry of every changed cell (cells without an entry
// are passed over).
void SetWriteValues(const std::vector<TLive_Param_Cell> &cells, TMenuSet &set);
// The value a row's button writes: Boolean "1" or "TRUE" (any case); an
// integer read as a 64-bit number (0 when it is none), unsigned for
// UIntegerT. False for any other type.
bool Button_Write_Value(TActualSimpleDataType type, const QString &value, QVariant &WriteValue);

// Pairs of hexadecimal digits from the left; a pair that is not one is
// skipped; a last single digit counts as one byte.
QByteArray HexToByteArray(const QString &text);
// n bytes: the trimmed text's pairs as above, at most n of them, the rest 0.
QByteArray HexToBytes(const QString &text, int n);
// n bytes: the text encoded with the named character set, cut to n, the rest
// 0. An unknown character set gives n zero bytes.
QByteArray StringToBytes(const QString &text, const QString &encoding, int n);
// n bits of Source (bit i = bit i mod 8 of byte i div 8; bits past its end
// read 0) into Data from byte Byte, bit Bit upwards; bits past Data's end are
// dropped.
void PutBits(QByteArray &Data, const QByteArray &Source, int Byte, int Bit, int n);
// Byte size of process data of type DT whose (first or element) simple type
// is SDT: simple BooleanT 1, integers (bits + 7) div 8, Float32T 4, strings
// their fixed length, TimeSpanT 8; arrays of n by element; records by their
// bit length. 0 for anything else.
int GetByteLength(const TDataType *DT, const TSimpleDataType *SDT);

// The checks of the process-data-out rows (grid row = index + 1): none
// (5086), empty (5085), a name passes, Boolean (5081), strings pass, number
// (5084), integer range and type bounds (5082), float range (5083).
TLive_Check CheckProcessDataOut(const std::vector<TLive_PD_Cell> &cells);
// The bytes to send: `length` zero bytes with every row packed at its bit
// offset. A value that cannot be read leaves its field 0.
QByteArray BuildProcessDataOut(const std::vector<TLive_PD_Cell> &cells, int length);

// Text of one process-data-in item read from the buffer at the row's bit
// offset (the single-value name of an equal raw value, else the scaled
// value in the shortest general format, a single's shortest text; strings
// decoded, octet strings as upper-case hexadecimal; other types empty).
// DecSep is the decimal separator shown.
QString GetPDValue(const TLive_Value_Row &row, const TLive_Scale &scale, const QByteArray &ProcessDataIn, QChar DecSep);
// ------------------------------------------------------------ process-data sizes

// Byte counts of process data in and out of the variant the tables show
// (Select_Process_Data; 0 for a direction that is missing).
void ReadConfigurationProcessData(const TIODD &a, int &BytePDIn, int &BytePDOut);

// ------------------------------------------------------------ protocols status

// State of the master's fieldbus and IIoT protocols. An unanswered request
// counts as unknown: a write then asks first, as for an active bus.
struct TProtocols_Status {
    bool Answered = false;
    bool Field = false;
    bool IIoT = false;
    bool Ask_Before_Write() const { return !Answered || Field || IIoT; }
};
// Label texts and colours (0xRRGGBB: red when active, green when idle).
QString Proto_Field_Text(bool active);
QString Proto_IIoT_Text(bool active);
quint32 Proto_Colour(bool active);
