/*
 * Builds a port's variable, process-data and event lists from its decoded IODD, and later writes
 * names and type strings into them. IOLink_Build_Port_Lists empties the lists, then appends one
 * entry per variable followed by one per array element or record item, the items of the port's
 * process-data variant with byte and bit positions counted up from a caller's first free byte, and
 * the events packed one bit each after the input process data. The naming pass walks the IODD in
 * the same order and finds rows by counting, so it only fits lists built from the same IODD.
 */
#include "iolink/port_lists.h"

#include <algorithm>

#include "common/numbers.h"
#include "iolink/iodd_reader.h"

namespace {

// Reads a length for byte counting, passing 1 as the default to Str_To_Int_Def; with that default,
// (len + 7) / 8 gives (1 + 7) / 8 = 1 byte.
int Int_Or_One(const QString &text) { return Str_To_Int_Def(text, 1); }

// Returns null when the IODD defines no process data, which callers treat as "nothing to add". The
// empty check must come first: IOLink_PD_Variant returns 0 even for an empty list, and list[0]
// would then be read past the end.
const TProcessData *Variant_Of(const TChannel_IOLink &port, const TIODD &iodd)
{
    const auto &list = iodd.ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List;
    if (list.empty())
        return nullptr;
    return list[size_t(IOLink_PD_Variant(port, iodd))].get();
}

// The scaling of the process data's items comes from the menus' entries for
// the menu variable. The entries are gathered once per process data (a
// device's menus can hold thousands of entries), in menu order, so the first
// fitting entry is the one taken. An entry that scales without an offset (or
// without a gradient) has none: the item takes the default, as without an
// entry.
template <class Ref> void Scaling_Of(const Ref *ref, TProcDataObjValue &item)
{
    // Ref is either menu entry class; both supply Gradient, Offset and UnitCode. A null ref gives
    // gradient "1", offset "0" and an empty unit, which leaves the raw value unscaled.
    item.gradient = ref && !ref->Gradient.isEmpty() ? ref->Gradient : QStringLiteral("1");
    item.offset = ref && !ref->Offset.isEmpty() ? ref->Offset : QStringLiteral("0");
    item.unitCode = ref ? ref->UnitCode : QString();
}

// An array's items: the first variable entry with a gradient, an offset or
// a unit.
const TMenuVariableRef *Array_Scaling_Ref(const TIODD &iodd, const QString &menu_var)
{
    // Menus and their entries are scanned in order and the first match wins; dynamic_cast skips
    // entries of any other class, record-item entries among them.
    for (const auto &menu : iodd.ProfileBody.DeviceFunction.UserInterface.MenuCollection.Menu_List)
        for (const auto &entry : menu->MenuVariableRef_List) {
            const auto *ref = dynamic_cast<const TMenuVariableRef *>(entry.get());
            if (ref && ref->VariableId == menu_var
                && (!ref->Gradient.isEmpty() || !ref->Offset.isEmpty() || !ref->UnitCode.isEmpty()))
                return ref;
        }
    // No fitting entry: every element of the array takes the default scaling.
    return nullptr;
}

// A record's items: the record-item entries with a gradient or an offset;
// each item takes the first one of its subindex.
QVector<const TMenuRecordItemRef *> Record_Scaling_Refs(const TIODD &iodd, const QString &menu_var)
{
    // Unlike the array case, every match is kept, because each record item needs the entry for its
    // own subindex; Record_Scaling then searches this list once per item.
    QVector<const TMenuRecordItemRef *> refs;
    for (const auto &menu : iodd.ProfileBody.DeviceFunction.UserInterface.MenuCollection.Menu_List)
        for (const auto &entry : menu->MenuVariableRef_List) {
            const auto *ref = dynamic_cast<const TMenuRecordItemRef *>(entry.get());
            if (ref && ref->VariableId == menu_var && (!ref->Gradient.isEmpty() || !ref->Offset.isEmpty()))
                refs.append(ref);
        }
    return refs;
}

void Record_Scaling(const QVector<const TMenuRecordItemRef *> &refs, TProcDataObjValue &item)
{
    // Linear search in menu order, so the first entry with the item's subindex wins. item.SubIndex
    // must already be set when this runs, which Insert_ProcessData does before calling it.
    const auto it = std::find_if(refs.begin(), refs.end(),
                                 [&item](const TMenuRecordItemRef *r) { return r->SubIndex == item.SubIndex; });
    Scaling_Of(it == refs.end() ? nullptr : *it, item);
}

// The length of a Boolean whose type gives none is one bit.
QString Bool_Length(const TSimpleDataType *t, const QString &len)
{
    // Only a Boolean whose type gives no BitLength is changed; a null type or any other type
    // passes the given length through unchanged.
    if (t && t->BitLength == 0 && t->ActualSimpleDataType == asdtBooleanT)
        return QStringLiteral("1");
    return len;
}

// The single values and ranges of an item's type as resolved.
void Copy_Values(TProcDataObjValue &item, const TSimpleDataType *t)
{
    // An unresolved (null) type leaves the item's value list as it was, which is empty for a fresh
    // item.
    if (t)
        CopyValueRangeList(item.ValueRangeList, t->SingleValueRange);
}

} // namespace

int IOLink_PD_Variant(const TChannel_IOLink &port, const TIODD &iodd)
{
    const auto n = int(iodd.ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List.size());
    // An out-of-range condition falls back to the first variant. For example, with 3 variants a
    // ProcDataCondition of 5 or -1 gives 0 and 2 gives 2. With no variants at all, n is 0 and 0 is
    // still returned.
    return port.ProcDataCondition >= 0 && port.ProcDataCondition < n ? port.ProcDataCondition : 0;
}

void CopyValueRangeList(QVector<TValueRangeCopy> &NewList,
                        const std::vector<std::unique_ptr<TIODDObject>> &ExistentList)
{
    if (ExistentList.empty())
        return;
    NewList.clear();
    for (const auto &o : ExistentList) {
        TValueRangeCopy c;
        // Each entry is tested against the three classes in turn. The kind tag records which group
        // of fields (BoolValue, Value/Lower/Upper or the F-prefixed floats) holds meaning.
        if (const auto *b = dynamic_cast<const TBooleanValueT *>(o.get())) {
            c.kind = TValueRangeCopy::Boolean;
            c.BoolValue = b->Value;
            c.Name = b->Name;
        } else if (const auto *i = dynamic_cast<const TIntegerValueRangeT *>(o.get())) {
            c.kind = TValueRangeCopy::Integer;
            c.ValueType = i->ValueType;
            c.Value = i->Value;
            c.LowerValue = i->LowerValue;
            c.UpperValue = i->UpperValue;
            c.Name = i->Name;
        } else if (const auto *f = dynamic_cast<const TFloat32ValueRangeT *>(o.get())) {
            c.kind = TValueRangeCopy::Float32;
            c.ValueType = f->ValueType;
            c.FValue = f->Value;
            c.FLowerValue = f->LowerValue;
            c.FUpperValue = f->UpperValue;
            c.Name = f->Name;
        } else {
            continue;
        }
        NewList.append(c);
    }
}

void Insert_Variable(TChannel_IOLink &port, const TVariable &aVar, bool VarRef, const TIODD &iodd)
{
    TVarObjValue whole;
    whole.Index = QString::number(aVar.Index);
    whole.Dimension = aVar.Get_Length(&iodd, VarRef);
    whole.Access = aVar.Get_AccessRights();
    // The whole variable's length is also its total length, and every element or item entry copies
    // it, so each entry carries the size of the variable it belongs to.
    whole.total_bit_length = whole.Dimension;
    // The sub-index access of the variable's type, a type by reference
    // resolved like one in place: the file stores it, the all-or-none rule
    // of the checks reads it, and the image hands it to the converter.
    const TDataType *dt = aVar.Resolved_DataType(&iodd, VarRef);
    const TComplexDataType *c = Complex_Of(dt);
    // Default for simple types and for complex types that do not state the attribute; only a
    // stated attribute sets the present flag.
    whole.subindexAccessSupported = QStringLiteral("0");
    if (c && c->SubIndexAccessSupPresent) {
        whole.subindexAccessSupported = c->SubIndexAccessSup ? QStringLiteral("1") : QStringLiteral("0");
        whole.SubindexAccSupPresent = true;
    }
    // The index is remembered rather than a reference, because the appends below can reallocate
    // Var_List; it is used at the end to set SubIndex_Present.
    const qsizetype whole_at = port.Var_List.size();
    port.Var_List.append(whole);

    // Copies the fields every element or item entry shares with the whole variable's entry.
    auto entry = [&]() {
        TVarObjValue e;
        e.Index = whole.Index;
        e.Access = whole.Access;
        e.total_bit_length = whole.Dimension;
        e.subindexAccessSupported = whole.subindexAccessSupported;
        e.SubindexAccSupPresent = whole.SubindexAccSupPresent;
        return e;
    };
    if (const TComplexDataType *array = Element_Array_Of(dt)) {
        const QString len = array->ArrayElement()->Get_Length(&iodd, VarRef);
        // Array elements are numbered from 0 here, unlike process-data array items, which start at
        // 1. Each element has the element's length and bit offset 0; a Count of 0 adds no entries.
        for (int k = 0; k < array->Count; ++k) {
            TVarObjValue e = entry();
            e.SubIndex = QString::number(k);
            e.Dimension = len;
            e.bit_offset = QStringLiteral("0");
            port.Var_List.append(e);
        }
    } else if (const TComplexDataType *record = Record_Of(dt)) {
        for (const TRecordItem *item : record->RecordItems()) {
            TVarObjValue e = entry();
            e.SubIndex = QString::number(item->SubIndex);
            e.Dimension = item->Get_Length(&iodd, VarRef);
            e.bit_offset = QString::number(item->BitOffset);
            // An item's own access restriction replaces the variable's access for that item's
            // entry only.
            if (item->AccessRightResPresent)
                e.Access = item->GetAccessRightRestrictionStr();
            port.Var_List.append(e);
        }
    }
    // The whole variable's entry of an array or record whose elements or
    // items have entries (and rows) of their own: the type as resolved
    // decides, a reference to a record as much as a record in place, since
    // the grid shows the rows of the resolved type. Such an entry is never
    // enabled from the grid.
    port.Var_List[whole_at].SubIndex_Present = port.Var_List.size() > whole_at + 1;
}

void Create_List_Variables(TChannel_IOLink &port, const TIODD &iodd)
{
    const auto &vc = iodd.ProfileBody.DeviceFunction.VariableCollection;
    // Standard variables come first, then the device's own. Add_Name_to_Configuration_Variables
    // walks the same two lists in the same order, so row counts line up; a reference whose
    // variable is not found adds no row in either pass.
    for (const auto &ref : vc.StdVar_List) {
        if (ref->VarType != vtStdVarRef)
            continue;
        if (const TVariable *std_var = ref->Get_Index_Var_Ref(&iodd))
            Insert_Variable(port, *std_var, true, iodd);
    }
    for (const auto &v : vc.Var_List)
        if (v->VarType == vtVariable)
            Insert_Variable(port, *v, false, iodd);
}

int Insert_ProcessData(TChannel_IOLink &port, const TProcessDataInOut &aProccData, bool ProcessDataIN,
                       const TIODD &iodd, int add_Data)
{
    // Items go into the input or output list of the port. The menu variable whose entries give the
    // scaling is fixed per direction.
    QVector<TProcDataObjValue> &list = port.PD_List(ProcessDataIN);
    const QString menu_var =
            ProcessDataIN ? QStringLiteral("V_ProcessDataInput") : QStringLiteral("V_ProcessDataOutput");
    // Every field an item takes from a type (length, Boolean packing, value
    // list) comes from the type as resolved: an item, an element or the
    // whole process data by reference is the type it names.
    const TDataType *dt = aProccData.Resolved_DataType(&iodd);

    // Boolean array elements are packed eight per byte, starting at add_Data; every other element
    // takes whole bytes of its own.
    if (const TComplexDataType *c = Element_Array_Of(dt)) {
        const TSimpleDataType *elem = c->Resolved_Element(&iodd, false);
        const bool boolean = elem && elem->ActualSimpleDataType == asdtBooleanT;
        const QString len = c->ArrayElement()->Get_Length(&iodd, false);
        const TMenuVariableRef *scaling = Array_Scaling_Ref(iodd, menu_var);
        const int start = add_Data;
        // Example: a Boolean array of 10 starting at byte 4 puts elements 0..7 on byte 4, bits
        // 0..7, and elements 8..9 on byte 5, bits 0..1, and returns 4 + 17 / 8 = 6. A 16-bit array
        // of 3 starting at byte 4 gets positions 4, 6 and 8 and returns 10.
        for (int k = 0; k < c->Count; ++k) {
            TProcDataObjValue item;
            item.variableId = aProccData.Id;
            item.SubIndex = QString::number(k + 1);
            item.BitLength = len;
            item.BitOffset = QStringLiteral("0");
            if (boolean) {
                item.position = QString::number(start + k / 8);
                item.bit = QString::number(k % 8);
            } else {
                item.position = QString::number(add_Data);
                item.bit = QStringLiteral("0");
                add_Data += (Int_Or_One(len) + 7) / 8;
            }
            Scaling_Of(scaling, item);
            Copy_Values(item, elem);
            list.append(item);
        }
        // The Boolean branch never advances add_Data inside the loop, so the packed bytes are
        // added here; an empty array returns the start unchanged.
        if (boolean && c->Count > 0)
            add_Data = start + (c->Count + 7) / 8;
        return add_Data;
    }
    // Positions come from the items' order and lengths, not from BitOffset, which is only stored.
    // Consecutive BooleanT items share a byte, counting bits up to 7 and then moving on to the
    // next byte. Any other item starts after the whole bytes of the item before it. prev_len holds
    // those bytes until the next non-packed item, or the end, adds them.
    if (const TComplexDataType *c = Record_Of(dt)) {
        int bit = 0;
        QString prev_type;
        int prev_len = 0;
        const QVector<const TMenuRecordItemRef *> scaling = Record_Scaling_Refs(iodd, menu_var);
        for (const TRecordItem *ri : c->RecordItems()) {
            TProcDataObjValue item;
            item.variableId = aProccData.Id;
            item.SubIndex = QString::number(ri->SubIndex);
            const TSimpleDataType *t = ri->Resolved_Type(&iodd, false);
            const QString type = ri->Get_ActualSimpleDataType(&iodd, false);
            const QString len = Bool_Length(t, ri->Get_Length(&iodd, false));
            Copy_Values(item, t);
            item.BitLength = len;
            item.BitOffset = QString::number(ri->BitOffset);
            // Example from byte 0: UInt8, Bool, Bool, UInt16. UInt8 is at 0.0 with prev_len 1. The
            // first Bool differs from the previous type and goes to 1.0. The second Bool goes to
            // 1.1. UInt16 adds prev_len 1 and goes to 2.0 with prev_len 2. After the loop, 2 more
            // bytes give a return value of 4.
            if (type == prev_type && type == QLatin1String("BooleanT")) {
                if (++bit == 8) {
                    bit = 0;
                    ++add_Data;
                }
            } else {
                add_Data += prev_len;
                bit = 0;
            }
            item.position = QString::number(add_Data);
            item.bit = QString::number(bit);
            prev_type = type;
            prev_len = (Int_Or_One(len) + 7) / 8;
            Record_Scaling(scaling, item);
            list.append(item);
        }
        // The last item's bytes are added after the loop. An empty record returns add_Data
        // unchanged, since prev_len is still 0.
        add_Data += prev_len;
        return add_Data;
    }
    // Simple process data (also an unresolved type): one item, no scaling.
    TProcDataObjValue item;
    item.variableId = aProccData.Id;
    // A Boolean type without its own length gets length 1 through Bool_Length. A 16-bit item takes
    // (16 + 7) / 8 = 2 bytes; a length of "0" takes none.
    item.BitLength = QString::number(aProccData.BitLength);
    const TSimpleDataType *sdt = dt && dt->IsSimpleDataType ? dt->SimpleDataType.get() : nullptr;
    item.BitLength = Bool_Length(sdt, item.BitLength);
    item.BitOffset = QStringLiteral("0");
    item.position = QString::number(add_Data);
    item.bit = QStringLiteral("0");
    add_Data += (Int_Or_One(item.BitLength) + 7) / 8;
    Copy_Values(item, sdt);
    list.append(item);
    return add_Data;
}

int Create_List_ProcessDataIn(TChannel_IOLink &port, const TIODD &iodd, int add_Data)
{
    const TProcessData *pd = Variant_Of(port, iodd);
    if (!pd)
        return add_Data;
    // The resolved index is written back, so a condition outside the IODD's variants is stored as
    // 0. The naming pass then picks the same variant.
    port.ProcDataCondition = IOLink_PD_Variant(port, iodd);
    if (!pd->ProcessDataIn)
        return add_Data;
    return Insert_ProcessData(port, *pd->ProcessDataIn, true, iodd, add_Data);
}

int Create_List_ProcessDataOut(TChannel_IOLink &port, const TIODD &iodd, int add_Data)
{
    const TProcessData *pd = Variant_Of(port, iodd);
    if (!pd)
        return add_Data;
    port.ProcDataCondition = IOLink_PD_Variant(port, iodd);
    if (!pd->ProcessDataOut)
        return add_Data;
    return Insert_ProcessData(port, *pd->ProcessDataOut, false, iodd, add_Data);
}

void Insert_Event(TChannel_IOLink &port, const TEventData &aEvent, bool EventRef, const TIODD &iodd, int &add_Data,
                  int &Bit)
{
    // Each call takes the bit at add_Data.Bit, then moves to the next bit. add_Data and Bit are
    // shared by reference across all calls of one Create_List_Event, so events fill bytes bit by
    // bit.
    TEventObjValue e;
    e.RealCode = aEvent.Code;
    e.Code = QString::number(aEvent.Code);
    e.Enable = false;
    e.Name = iodd.GetDesc_ExtTextCol(EventRef, aEvent.Name);
    e.Description = iodd.GetDesc_ExtTextCol(EventRef, aEvent.Description);
    e.EventType = aEvent.EventType;
    e.TimeOut = QStringLiteral("0");
    e.Position = QString::number(add_Data);
    e.Bit = QString::number(Bit);
    port.Event_List.append(e);
    // Example: from byte 10 bit 0, nine events take bits 0..7 of byte 10 and bit 0 of byte 11,
    // leaving Bit at 1.
    if (++Bit > 7) {
        Bit = 0;
        ++add_Data;
    }
}

int Create_List_Event(TChannel_IOLink &port, const TIODD &iodd, int add_Data)
{
    int bit = 0;
    const auto &ec = iodd.ProfileBody.DeviceFunction.EventCollection;
    // Standard events first, then the device's own; null entries are skipped and take no bit.
    for (const TEventData *e : ec.StdEventRef_List)
        if (e)
            Insert_Event(port, *e, true, iodd, add_Data, bit);
    for (const auto &e : ec.Event_List)
        if (e)
            Insert_Event(port, *e, false, iodd, add_Data, bit);
    // A partly used byte counts whole: nine events from byte 10 return 12. Eight events have
    // already moved add_Data on to 11 with Bit back at 0, so no extra byte is added.
    if (bit > 0)
        ++add_Data;
    return add_Data;
}

void IOLink_Build_Port_Lists(TChannel_IOLink &port, const TIODD &iodd, int in_free, int out_free)
{
    // Emptied first, so building again for a new IODD does not append to the previous lists.
    port.Var_List.clear();
    port.ProcessData_Erase();
    port.Event_List.clear();
    Create_List_Variables(port, iodd);
    // Events are placed in the input area right after the input process data. The output call's
    // next free byte is not needed and is dropped.
    const int in_next = Create_List_ProcessDataIn(port, iodd, in_free);
    Create_List_ProcessDataOut(port, iodd, out_free);
    Create_List_Event(port, iodd, in_next);
}

namespace {

// Follows the row layout of Insert_Variable: one row for the whole variable, then one per array
// element (sharing the variable's name, with the element's type) or per record item (with the
// item's own name and type). Num_Row advances even past the list's end, where rows are skipped
// rather than written, and the next row number is returned for the following variable.
int Add_Name_to_Configuration_Var(TChannel_IOLink &port, int Num_Row, const TVariable &aVar, bool VarRef,
                                  const TIODD &iodd)
{
    auto &list = port.Var_List;
    const QString name = iodd.GetDesc_ExtTextCol(VarRef, aVar.Name);
    if (Num_Row < list.size()) {
        list[Num_Row].Name = name;
        list[Num_Row].VarType = aVar.Get_DataType(&iodd, VarRef);
    }
    ++Num_Row;
    const TDataType *dt = aVar.Resolved_DataType(&iodd, VarRef);
    if (const TComplexDataType *array = Element_Array_Of(dt)) {
        const QString type = array->ArrayElement()->Get_ActualSimpleDataType(&iodd, VarRef);
        for (int k = 0; k < array->Count; ++k, ++Num_Row)
            if (Num_Row < list.size()) {
                list[Num_Row].Name = name;
                list[Num_Row].VarType = type;
            }
    } else if (const TComplexDataType *record = Record_Of(dt)) {
        for (const TRecordItem *item : record->RecordItems()) {
            if (Num_Row < list.size()) {
                list[Num_Row].Name = iodd.GetDesc_ExtTextCol(VarRef, item->Name);
                list[Num_Row].VarType = item->Get_ActualSimpleDataType(&iodd, VarRef);
            }
            ++Num_Row;
        }
    }
    return Num_Row;
}

// Row 0 is the list's first item, matching a list filled by a single Insert_ProcessData call: one
// item per element or record item, or a single item for simple data. Writing stops at the list's
// end.
void Add_Name_PD(QVector<TProcDataObjValue> &list, const TProcessDataInOut &pd, const TIODD &iodd)
{
    const TDataType *dt = pd.Resolved_DataType(&iodd);
    const QString pd_name = iodd.GetDesc_ExtTextCol(false, pd.Name);
    int row = 0;
    if (const TComplexDataType *array = Element_Array_Of(dt)) {
        const QString type = array->ArrayElement()->Get_ActualSimpleDataType(&iodd, false);
        for (int k = 0; k < array->Count && row < list.size(); ++k, ++row) {
            list[row].Name = pd_name;
            list[row].VarType = type;
        }
    } else if (const TComplexDataType *record = Record_Of(dt)) {
        for (const TRecordItem *item : record->RecordItems()) {
            if (row >= list.size())
                break;
            list[row].Name = iodd.GetDesc_ExtTextCol(false, item->Name);
            list[row].VarType = item->Get_ActualSimpleDataType(&iodd, false);
            ++row;
        }
    } else if (!list.isEmpty()) {
        list[0].Name = pd_name;
        list[0].VarType = pd.Get_DataTypeStr(&iodd);
    }
}

} // namespace

void Add_Name_to_Configuration_Variables(TChannel_IOLink &port, const TIODD &iodd)
{
    // The row counter is threaded through the same walk as Create_List_Variables, so each
    // variable's names land on the rows that pass created for it.
    int row = 0;
    const auto &vc = iodd.ProfileBody.DeviceFunction.VariableCollection;
    for (const auto &ref : vc.StdVar_List) {
        if (ref->VarType != vtStdVarRef)
            continue;
        if (const TVariable *std_var = ref->Get_Index_Var_Ref(&iodd))
            row = Add_Name_to_Configuration_Var(port, row, *std_var, true, iodd);
    }
    for (const auto &v : vc.Var_List)
        if (v->VarType == vtVariable)
            row = Add_Name_to_Configuration_Var(port, row, *v, false, iodd);
}

void Add_Name_to_Configuration_ProcessData(TChannel_IOLink &port, const TIODD &iodd)
{
    const TProcessData *pd = Variant_Of(port, iodd);
    if (!pd)
        return;
    // A direction is named only when both the IODD's variant defines it and the port has a list
    // for it.
    if (pd->ProcessDataIn && port.ProcDataIn_List)
        Add_Name_PD(*port.ProcDataIn_List, *pd->ProcessDataIn, iodd);
    if (pd->ProcessDataOut && port.ProcDataOut_List)
        Add_Name_PD(*port.ProcDataOut_List, *pd->ProcessDataOut, iodd);
}
