#pragma once
// Numbers of the project files as the fields of the configuration image and
// of the description files take them: a number is read once from the text
// the file holds and checked against the range its field can hold (8, 16 or
// 32 bits, signed or not), and is never narrowed into the field later. A
// value outside its field is refused with a message naming the file, the row
// and the field; each area keeps its own message text, filled here.
//
// The rule files' documents (Modbus, BACnet, the CAN family, SNMP, MQTT,
// EtherCAT, OPC UA), the IO-Link section and the description-file writers
// read their numbers through this unit. The editors' own checks keep their
// reading (Rule_Int, Rule_In_Range of common/rule_file.h).
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// How eight hexadecimal digits without a sign read: as the system's parser
// gives them ("$FFFFFFFF" is -1), or as the unsigned 32-bit pattern
// ("$FFFFFFFF" is 4294967295).
enum class THex_Pattern { Signed, Unsigned };

// A whole number: what the system's integer parser reads (Str_To_Int_Def:
// leading blanks, a sign, decimal digits or hexadecimal ones after $, x, X,
// 0x, 0X), or a decimal number beyond its signed 32-bit range (blanks around
// it allowed). A number too large for the parser is still a number, so that
// its field refuses it instead of its reader taking a default for it. None
// for any other text.
std::optional<qint64> Field_Number(const QString &text, THex_Pattern hex = THex_Pattern::Signed);

// The range of a field of `bits` bits: 0 .. 2^bits - 1, or from -2^(bits-1)
// when it holds a signed value in two's complement (up to 2^bits - 1 still:
// its bit pattern written as an unsigned number).
struct TField_Range {
    qint64 lo = 0;
    qint64 hi = 0;
    bool Holds(qint64 v) const { return v >= lo && v <= hi; }
};
TField_Range Field_Bits(int bits, bool sign = false);

// A field's text read once.
struct TField_Value {
    enum State { Not_A_Number, Outside, Fits };
    State state = Not_A_Number;
    qint64 value = 0; // the number read (Outside and Fits)
    bool Is_Number() const { return state != Not_A_Number; }
};
TField_Value Read_Field(const QString &text, qint64 lo, qint64 hi, THex_Pattern hex = THex_Pattern::Signed);

// True when the text is no number (its reader gives the field its default)
// or a number from lo to hi.
bool Field_Fits(const QString &text, qint64 lo, qint64 hi, THex_Pattern hex = THex_Pattern::Signed);

// The message of a value outside its field: language text `text_id` with its
// places %1, %2, ... filled in one pass (no value acts as a place of its
// own) with `place` (what names the file, the row, the field and the value,
// in the order of the text), then lo and hi.
QString Field_Range_Text(int text_id, const QStringList &place, qint64 lo, qint64 hi);
