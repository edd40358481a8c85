// The IO-Link channel editor's checks before saving.
#include "iolink/iolink_editor_state.h"

#include <cmath>

#include "common/messages.h"
#include "common/numbers.h"
#include "common/product_tables.h"
#include "iolink/iodd_reader.h"

namespace {

// Parses text as a decimal; false when it is not a number or lies outside lo..hi inclusive. The
// value is written only on success, so on failure the caller's variable keeps what it held. For
// example, "8" with 0..7 fails.
bool In_Range(const QString &text, qint64 lo, qint64 hi, qint64 *value = nullptr)
{
    qint64 v = 0;
    if (!Decimal_To_Int64(text, v) || v < lo || v > hi)
        return false;
    if (value)
        *value = v;
    return true;
}

// Used where an unparsable or empty text must fall to a marker: -1 for a sub-index that should
// match no array element, 0 for "not an item".
qint64 Int_Or(const QString &text, qint64 def)
{
    qint64 v = 0;
    return Decimal_To_Int64(text, v) ? v : def;
}

} // namespace

// Boolean accepts only 0 or 1. UInteger accepts 0..2^BitLength-1, for example 0..255 for 8 bits.
// Integer accepts -2^(BitLength-1)..2^(BitLength-1)-1, for example -128..127 for 8 bits. The
// bounds are computed in double, so large bit lengths need no integer shift. Float32 only has to
// parse with the separator. Every other type passes. A null dec_sep means the system separator.
bool Check_SimpleDataType(const TSimpleDataType &aSimpleDT, const QString &Value, QChar dec_sep)
{
    const QChar sep = dec_sep.isNull() ? Get_Decimal_Separator() : dec_sep;
    qint64 v = 0;
    switch (aSimpleDT.ActualSimpleDataType) {
    case asdtBooleanT: return Decimal_To_Int64(Value, v) && (v == 0 || v == 1);
    case asdtUIntegerT:
        return Decimal_To_Int64(Value, v) && v >= 0 && double(v) <= std::pow(2.0, aSimpleDT.BitLength) - 1;
    case asdtIntegerT: {
        if (!Decimal_To_Int64(Value, v))
            return false;
        const double half = std::pow(2.0, aSimpleDT.BitLength - 1);
        return double(v) >= -half && double(v) <= half - 1;
    }
    case asdtFloat32T: {
        double d = 0;
        return Str_To_Float_Sep(Value, sep, d);
    }
    default: return true;
    }
}

// Returns the message for the first problem found, or nothing when the value fits or there is
// nothing to check. The messages carry the 1-based channel number and the entry's index and
// sub-index.
std::optional<TIOLink_Check_Message> TIOLink_Editor_State::Var_Value_Error(const QString &Value, int Ind_Chan,
                                                                           int Ind_Var) const
{
    const int n = Ind_Chan + 1;
    const TIODD *iodd = IODD(Ind_Chan);
    if (!iodd || Ind_Chan >= Channels.size())
        return TIOLink_Check_Message{IOLink_Text::Channel_Not_Exists, {n}};
    const auto &vars = Channels[Ind_Chan].Var_List;
    if (Ind_Var < 0 || Ind_Var >= vars.size())
        return TIOLink_Check_Message{IOLink_Text::Var_Not_Exists, {n, QString(), QString()}};
    const TVarObjValue &entry = vars[Ind_Var];
    auto fail = [&](int id) { return TIOLink_Check_Message{id, {n, entry.Index, entry.SubIndex}}; };
    // Trimmed so that surrounding spaces do not make the number parsing fail.
    const QString value = Value.trimmed();

    const TVariable *var =
            iodd->ProfileBody.DeviceFunction.VariableCollection.Get_Variables(entry.Index, entry.SubIndex, iodd);
    if (!var)
        return fail(IOLink_Text::Var_Not_Exists);
    bool standard = false;
    // A standard reference is replaced by the standard variable with the same Id; the loop has no
    // break, so with duplicate Ids the last one wins. The standard flag makes the type resolve
    // against the standard definitions.
    if (var->VarType == vtStdVarRef) {
        const TVariable *sd = nullptr;
        for (const auto &s : iodd->SD_VariableCollection.Var_List)
            if (s->Id == var->Id)
                sd = s.get();
        if (!sd)
            return fail(IOLink_Text::Var_Not_Exists);
        var = sd;
        standard = true;
    }
    // The types as the port's rows were built from them: a reference (of
    // the variable, or of a record item) is the type it names, and one that
    // names nothing leaves nothing to check.
    const TDataType *dt = var->Resolved_DataType(iodd, standard);
    if (!dt)
        return std::nullopt;
    // A missing simple type counts as fitting.
    const auto value_fits = [&](const TSimpleDataType *simple) {
        return !simple || Check_SimpleDataType(*simple, value, DecSep);
    };
    if (dt->IsSimpleDataType) {
        if (!value_fits(dt->SimpleDataType.get()))
            return fail(IOLink_Text::Var_Value_Error);
        return std::nullopt;
    }
    const TComplexDataType *c = Complex_Of(dt);
    if (!c)
        return std::nullopt;
    // -1 when the entry's sub-index is empty or not a number, which the array test below rejects.
    const qint64 sub = Int_Or(entry.SubIndex.trimmed(), -1);
    // For a record, the value is checked against the type of the first item whose sub-index equals
    // the entry's.
    if (c->Is_Record()) {
        const auto items = c->RecordItems();
        if (items.empty())
            return fail(IOLink_Text::Var_Type_Not_Exists);
        const TRecordItem *found = nullptr;
        for (const TRecordItem *item : items)
            if (item->SubIndex == sub) {
                found = item;
                break;
            }
        if (!found)
            return fail(IOLink_Text::Var_SubIndex_Not_Exists);
        if (!value_fits(found->Resolved_Type(iodd, standard)))
            return fail(IOLink_Text::Var_Value_Error);
    } else if (c->ActualComplexDataType == acdtArrayT) {
        const TSimpleDataType *element = c->ArrayElement();
        if (!element)
            return fail(IOLink_Text::Var_Type_Not_Exists);
        // The elements are numbered 0 .. Count - 1, as the list builder numbers them.
        if (sub < 0 || sub >= c->Count)
            return fail(IOLink_Text::Var_SubIndex_Not_Exists);
        // The element must be present, but the value is checked against the resolved element type.
        // Other complex kinds are not checked.
        if (!value_fits(c->Resolved_Element(iodd, standard)))
            return fail(IOLink_Text::Var_Value_Error);
    }
    return std::nullopt;
}

// Reports the first problem as an error dialog; true when there is none.
bool TIOLink_Editor_State::VarInRange(const QString &Value, int Ind_Chan, int Ind_Var)
{
    if (const auto e = Var_Value_Error(Value, Ind_Chan, Ind_Var)) {
        Message_Dlg(e->Text(), MsgKind::Error, Msg_Ok);
        return false;
    }
    return true;
}

// Walks the channels in order and returns at the first error. NextIn and NextOut hold the first
// free byte after the previous ports: each port's process data must start at or after it. For
// example, an input item of 16 bits at position 0 on port 1 gives EndIn 2, so port 2's lowest
// input position must be at least 2. The highest allowed position is the protocol limit minus one.
TIOLink_Check_Result TIOLink_Editor_State::Check() const
{
    using namespace IOLink_Text;
    TIOLink_Check_Result result;
    auto fail = [&](int id, const TFormat_Args &args) {
        result.Error = TIOLink_Check_Message{id, args};
        return result;
    };
    const bool master = Is_Master_Family(Edition);
    // Low positions raise no warning for EtherCAT.
    const bool warn_positions = Edition != Edition::EtherCAT;
    const qint64 max_in = qint64(Protocol_Max_Byte_In) - 1;
    const qint64 max_out = qint64(Protocol_Max_Byte_Out) - 1;
    qint64 NextIn = 0, NextOut = 0, MinIn = 0, EndIn = 0, MinOut = 0, EndOut = 0;
    bool Warn = false;

    for (int i = 0; i < Channels.size(); ++i) {
        const TChannel_IOLink &c = Channels[i];
        const int n = i + 1;
        // Disabled ports and ports without a mode are not checked and take no bytes.
        if (c.Pin4Mode == QLatin1String("Disable") || c.Pin4Mode.isEmpty())
            continue;
        const bool pin2 = c.TypeA && c.ReadPin2 == QLatin1String("Y");
        // Digital pin modes only need pin positions within the input range and bits 0..7. They do
        // not move NextIn or NextOut.
        if (c.Pin4Mode != QLatin1String("IO-Link")) {
            if (pin2) {
                if (!In_Range(c.Pin2_Pos, 0, max_in))
                    return fail(Pin2_Position, {n, max_in});
                if (!In_Range(c.Pin2_Bit, 0, 7))
                    return fail(Pin2_Bit, {n});
            }
            if (!In_Range(c.Pin4_Pos, 0, max_in))
                return fail(Pin4_Position, {n, max_in});
            if (!In_Range(c.Pin4_Bit, 0, 7))
                return fail(Pin4_Bit, {n});
            continue;
        }

        if (c.IODD_File.isEmpty())
            return fail(No_IODD_File, {n});
        if (!c.TimeOut.isEmpty() && !In_Range(c.TimeOut, 0, 65000))
            return fail(Port_TimeOut, {n});
        // On the master family, a type B port needs a maximum current.
        if (master && !c.TypeA && c.MaxCurrent.isEmpty())
            return fail(Max_Current, {n});

        for (int k = 0; k < c.Var_List.size(); ++k) {
            const TVarObjValue &v = c.Var_List[k];
            if (!v.Enable)
                continue;
            // Read-only variables need no value. Writable ones need a non-empty value that fits
            // the variable's type.
            if (v.Access != QLatin1String("Read Only")) {
                const QString value = v.Value.trimmed();
                if (value.isEmpty())
                    return fail(Var_Value_Empty, {n, v.Index, v.SubIndex});
                if (const auto e = Var_Value_Error(value, i, k)) {
                    result.Error = *e;
                    return result;
                }
            }
            qint64 p = 0;
            const QString pos = v.Position.trimmed();
            if (!pos.isEmpty()) {
                if (!In_Range(pos, 0, max_out, &p))
                    return fail(Var_Position, {n, v.Index, v.SubIndex, max_out});
                // Any position up to 511 raises the warning shown after a successful check.
                if (p <= 511 && warn_positions)
                    Warn = true;
            }
            const QString read_time = v.ReadTime.trimmed();
            if (!read_time.isEmpty() && !In_Range(read_time, 0, 65535))
                return fail(Var_ReadTime, {n, v.Index, v.SubIndex});
            const QString read_pos = v.ReadPos.trimmed();
            if (!read_pos.isEmpty()) {
                if (!In_Range(read_pos, 0, max_in, &p))
                    return fail(Var_ReadPos, {n, v.Index, v.SubIndex, max_in});
                if (p <= 511 && warn_positions)
                    Warn = true;
            }
        }

        // Records without sub-index access: their items are all enabled or none.
        for (int g = 0; g < c.Var_List.size();) {
            int e = g;
            bool on = false, off = false;
            for (; e < c.Var_List.size() && c.Var_List[e].Index == c.Var_List[g].Index; ++e) {
                const TVarObjValue &v = c.Var_List[e];
                if (v.SubindexAccSupPresent && v.subindexAccessSupported == QLatin1String("0")
                    && Int_Or(v.SubIndex.trimmed(), 0) != 0)
                    (v.Enable ? on : off) = true;
            }
            if (on && off)
                return fail(Record_Selection, {n, c.Var_List[g].Index});
            g = e;
        }

        struct Direction {
            int gradient, offset, position, bit;
        };
        // min_pos starts at 100000, so an empty list never fails the start test. end is one past
        // the last byte used, position plus whole bytes: position 4 with BitLength 12 gives 4 +
        // (12+7)/8 = 6. On error, fail stores the message in result and the caller returns it.
        auto process_data = [&](const QVector<TProcDataObjValue> &list, const Direction &d, qint64 max, qint64 &min_pos,
                                qint64 &end) -> bool {
            min_pos = 100000;
            end = 0;
            for (const TProcDataObjValue &p : list) {
                float g = 0;
                if (!Str_To_Float_Dec(p.gradient, DecSep, g)) {
                    fail(d.gradient, {n, p.variableId, p.SubIndex});
                    return false;
                }
                if (!In_Range(p.offset, -32768, 32767)) {
                    fail(d.offset, {n, p.variableId, p.SubIndex});
                    return false;
                }
                qint64 pos = 0;
                if (!In_Range(p.position, 0, max, &pos)) {
                    fail(d.position, {n, p.variableId, p.SubIndex, max});
                    return false;
                }
                min_pos = qMin(min_pos, pos);
                end = qMax(end, pos + (Int_Or(p.BitLength, 0) + 7) / 8);
                if (!In_Range(p.bit, 0, 7)) {
                    fail(d.bit, {n, p.variableId, p.SubIndex});
                    return false;
                }
            }
            return true;
        };
        if (c.ProcDataIn_List) {
            if (!process_data(*c.ProcDataIn_List, {PD_In_Gradient, PD_In_Offset, PD_In_Position, PD_In_Bit}, max_in,
                              MinIn, EndIn))
                return result;
            // Only the process data's lowest input position is compared with the end of the
            // previous ports.
            if (MinIn < NextIn)
                return fail(PD_In_Start, {n, NextIn});
        }
        if (c.ProcDataOut_List) {
            if (!process_data(*c.ProcDataOut_List, {PD_Out_Gradient, PD_Out_Offset, PD_Out_Position, PD_Out_Bit},
                              max_out, MinOut, EndOut))
                return result;
            if (MinOut < NextOut)
                return fail(PD_Out_Start, {n, NextOut});
            // NextOut moves only for a port that has an output list.
            NextOut = EndOut;
        }

        // Each event takes one input byte at its position, widening the port's input span.
        for (const TEventObjValue &e : c.Event_List) {
            if (!In_Range(e.TimeOut, 0, 100000000))
                return fail(Event_TimeOut, {n, e.Code});
            qint64 pos = 0;
            if (!In_Range(e.Position, 0, max_in, &pos))
                return fail(Event_Position, {n, e.Code, max_in});
            MinIn = qMin(MinIn, pos);
            EndIn = qMax(EndIn, pos + 1);
        }
        // Pin 2 of an IO-Link port also takes one input byte.
        if (pin2) {
            qint64 pos = 0;
            if (!In_Range(c.Pin2_Pos, 0, max_in, &pos))
                return fail(Pin2_Position, {n, max_in});
            EndIn = qMax(EndIn, pos + 1);
            if (!In_Range(c.Pin2_Bit, 0, 7))
                return fail(Pin2_Bit, {n});
        }
        // The next port's input must start after this port's inputs, events and pin 2.
        NextIn = EndIn;
    }

    // NextIn and NextOut are the byte counts used by all the ports, compared with the protocol
    // limits.
    if (NextIn > Protocol_Max_Byte_In)
        return fail(PD_In_Too_Many, {NextIn});
    if (NextOut > Protocol_Max_Byte_Out)
        return fail(PD_Out_Too_Many, {NextOut});
    // The warning also needs an edition other than PROFINET, and is left out for the master family
    // with Protocol 1 or 4.
    result.Warning = Warn && Edition != Edition::PROFINET && !(master && (Protocol == 1 || Protocol == 4));
    return result;
}

// An error stops with false. A warning is only shown, and the result is still true.
bool TIOLink_Editor_State::Check_Configuration()
{
    const TIOLink_Check_Result r = Check();
    if (r.Error) {
        Message_Dlg(r.Error->Text(), MsgKind::Error, Msg_Ok);
        return false;
    }
    if (r.Warning)
        Message_Dlg(Format_Lang(IOLink_Text::Var_Position_Warning, {}), MsgKind::Warning, Msg_Ok);
    return true;
}
