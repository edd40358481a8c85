/*
 * Implements the accessors of the IODD object model: number parsing of description texts, type
 * resolution for variables, record items, array elements and process data, text lookup by id, and
 * menu, scaling and physical-layer helpers. Every type accessor ends in Resolve, which looks an id
 * up in the standard definitions' collection or the description's, chosen by VarRef, and then in
 * the other one. The text getters only name or measure what that resolution gives. TExtTextCol
 * keeps a case-folded hash index beside its parallel id and value lists while every entry arrived
 * through Add, and searches linearly otherwise. Process-data scaling is read from the menu entries
 * that name V_ProcessDataInput or V_ProcessDataOutput.
 */
#include "iolink/iodd_model.h"

#include "common/numbers.h"
#include "iolink/iodd_reader.h"

QString Access_Rights_Str(TAccessRights a)
{
    switch (a) {
    case arRO: return QStringLiteral("Read Only");
    case arRW: return QStringLiteral("Read Write");
    case arWO: return QStringLiteral("Write Only");
    }
    // Reached only for a value outside the three enumerators, which gives an empty text.
    return QString();
}

qint64 IODD_To_Int64(const QString &text, bool *ok)
{
    const QString s = text.trimmed();
    bool good = false;
    qint64 v = 0;
    // "$1F", "0x1F" and "0X1F" are all read as base 16 after their prefix, giving 31; any other
    // text is read as decimal.
    if (s.startsWith(QLatin1Char('$')))
        v = s.mid(1).toLongLong(&good, 16);
    else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = s.mid(2).toLongLong(&good, 16);
    else
        v = s.toLongLong(&good, 10);
    if (ok)
        *ok = good;
    // On failure the result is 0 whatever was parsed, and ok, when given, is False.
    return good ? v : 0;
}

double IODD_To_Float(const QString &text, bool *ok)
{
    // QString::toDouble always reads the C locale's form (a point).
    bool good = false;
    const double d = text.trimmed().toDouble(&good);
    if (ok)
        *ok = good;
    return good ? d : 0.0;
}

namespace {

// The one rule that follows a reference: the definition an id names in the
// collection the referring object belongs to (the standard definitions'
// for VarRef True, the description's otherwise), else in the other one;
// nil when neither holds it.
TDataType *Resolve(const TIODD *a, bool VarRef, const QString &id)
{
    // Without a description nothing resolves, whatever the id.
    if (!a)
        return nullptr;
    const TDataTypeCollection &sd = a->SD_DataTypeCollection;
    const TDataTypeCollection &own = a->ProfileBody.DeviceFunction.DataTypeCollection;
    if (TDataType *dt = (VarRef ? sd : own).Get_DataType(id))
        return dt;
    // Reached only when the preferred collection lacks the id. An id defined in both collections
    // yields the standard one for VarRef True and the description's for False.
    return (VarRef ? own : sd).Get_DataType(id);
}

// A declared type (a definition, or a DatatypeRef) as resolved.
const TDataType *Resolve_Declared(const TIODD *a, bool VarRef, const TDataType *declared)
{
    if (!declared)
        return nullptr;
    // Only a DatatypeRef is followed. A definition in place is returned as is, even when it has no
    // type object.
    return declared->IsDataTypeRef ? Resolve(a, VarRef, declared->Ref_DataTypeId) : declared;
}

QString Simple_Type_Name(TActualSimpleDataType t)
{
    switch (t) {
    case asdtNONE: return QStringLiteral("None");
    case asdtBooleanT: return QStringLiteral("BooleanT");
    case asdtUIntegerT: return QStringLiteral("UIntegerT");
    case asdtIntegerT: return QStringLiteral("IntegerT");
    case asdtFloat32T: return QStringLiteral("Float32T");
    case asdtStringT: return QStringLiteral("StringT");
    case asdtOctetStringT: return QStringLiteral("OctetStringT");
    case asdtTimeT: return QStringLiteral("TimeT");
    case asdtTimeSpanT: return QStringLiteral("TimeSpanT");
    }
    return QString();
}

// Results are bit counts. For example, UIntegerT with BitLength 16 gives 16, and StringT with
// FixedLength 80 gives 80, because FixedLength already holds bits.
int Simple_Bits(const TSimpleDataType &s)
{
    switch (s.ActualSimpleDataType) {
    case asdtBooleanT: return 1;
    case asdtUIntegerT:
    case asdtIntegerT: return s.BitLength;
    case asdtFloat32T: return 32;
    case asdtStringT:
    case asdtOctetStringT: return s.FixedLength;
    case asdtTimeT: return IODD_TimeT_BitLength;
    case asdtTimeSpanT: return 64;
    case asdtNONE: return 0;
    }
    return 0;
}

QString Simple_Length_Text(const TSimpleDataType &s)
{
    // A type with no simple kind shows no length at all, rather than "0".
    if (s.ActualSimpleDataType == asdtNONE)
        return QString();
    return QString::number(Simple_Bits(s));
}

// The type name of a definition (a resolved type); "" for none.
QString Type_Name(const TDataType *dt)
{
    if (!dt)
        return QString();
    // A simple definition without its type object names nothing. A complex one of kind acdtNONE
    // names "None", not "".
    if (dt->IsSimpleDataType)
        return dt->SimpleDataType ? Simple_Type_Name(dt->SimpleDataType->ActualSimpleDataType) : QString();
    return dt->ComplexDataType ? dt->ComplexDataType->Get_ActualComplexDataType() : QString();
}

} // namespace

// ---------------------------------------------------------------- data types

const TSimpleDataType *TSimpleDataType::Resolved(const TIODD *aIODD, bool VarRef) const
{
    // A type in place returns itself without consulting aIODD, so this works even with a null
    // description.
    if (!IsSimpleDataRef)
        return this;
    const TDataType *dt = Resolve(aIODD, VarRef, DataTypeId);
    // A reference that names a complex definition, or nothing, yields nil rather than that
    // definition.
    if (!dt || !dt->IsSimpleDataType || !dt->SimpleDataType)
        return nullptr;
    return dt->SimpleDataType.get();
}

QString TSimpleDataType::Get_ActualSimpleDataType(const TIODD *aIODD, bool VarRef) const
{
    const TSimpleDataType *s = Resolved(aIODD, VarRef);
    return s ? Simple_Type_Name(s->ActualSimpleDataType) : QString();
}

QString TSimpleDataType::Get_Length(const TIODD *aIODD, bool VarRef) const
{
    const TSimpleDataType *s = Resolved(aIODD, VarRef);
    return s ? Simple_Length_Text(*s) : QString();
}

int TSimpleDataType::GetLengthData() const { return Simple_Bits(*this); }

QString TRecordItem::GetAccessRightRestrictionStr() const { return Access_Rights_Str(AccessRightRestriction); }

const TSimpleDataType *TRecordItem::Resolved_Type(const TIODD *aIODD, bool VarRef) const
{
    return SimpleTD ? SimpleTD->Resolved(aIODD, VarRef) : nullptr;
}

QString TRecordItem::Get_ActualSimpleDataType(const TIODD *aIODD, bool VarRef) const
{
    return SimpleTD ? SimpleTD->Get_ActualSimpleDataType(aIODD, VarRef) : QString();
}

QString TRecordItem::Get_Length(const TIODD *aIODD, bool VarRef) const
{
    return SimpleTD ? SimpleTD->Get_Length(aIODD, VarRef) : QString();
}

QString TComplexDataType::Get_ActualComplexDataType() const
{
    switch (ActualComplexDataType) {
    case acdtArrayT: return QStringLiteral("ArrayT");
    case acdtRecordT: return QStringLiteral("RecordT");
    case acdtNONE: break;
    }
    // acdtNONE, and any value outside the enumerators, fall through to "None".
    return QStringLiteral("None");
}

bool TComplexDataType::Is_Element_Array() const
{
    // Exactly one entry is required, and it must be a TSimpleDataType. An array with two entries,
    // or with one of another class, is not an element array.
    return ActualComplexDataType == acdtArrayT && Arr_RecItem.size() == 1 && ArrayElement();
}

TSimpleDataType *TComplexDataType::ArrayElement() const
{
    if (ActualComplexDataType != acdtArrayT || Arr_RecItem.empty())
        return nullptr;
    // Only the first entry is examined. An entry of another class gives nil through the cast.
    return dynamic_cast<TSimpleDataType *>(Arr_RecItem.front().get());
}

const TSimpleDataType *TComplexDataType::Resolved_Element(const TIODD *aIODD, bool VarRef) const
{
    const TSimpleDataType *e = ArrayElement();
    return e ? e->Resolved(aIODD, VarRef) : nullptr;
}

RefList<TRecordItem> TComplexDataType::RecordItems() const
{
    RefList<TRecordItem> r;
    // Keeps the order of Arr_RecItem and skips entries of other classes. An array's element, being
    // a TSimpleDataType, is skipped, so an array gives an empty list.
    for (const auto &o : Arr_RecItem)
        if (auto *ri = dynamic_cast<TRecordItem *>(o.get()))
            r.push_back(ri);
    return r;
}

QString TDataType::Id() const
{
    // IsSimpleDataType selects which part supplies the id; the other part is ignored even when
    // set.
    if (IsSimpleDataType)
        return SimpleDataType ? SimpleDataType->Id : QString();
    return ComplexDataType ? ComplexDataType->Id : QString();
}

// Depends only on whether SimpleDataType is set, not on IsSimpleDataType.
int TDataType::GetLengthData() const { return SimpleDataType ? SimpleDataType->GetLengthData() : 0; }

const TComplexDataType *Complex_Of(const TDataType *dt)
{
    // A definition flagged simple gives nil even when a ComplexDataType object is present.
    return dt && !dt->IsSimpleDataType ? dt->ComplexDataType.get() : nullptr;
}

const TComplexDataType *Record_Of(const TDataType *dt)
{
    const TComplexDataType *c = Complex_Of(dt);
    return c && c->Is_Record() ? c : nullptr;
}

const TComplexDataType *Element_Array_Of(const TDataType *dt)
{
    const TComplexDataType *c = Complex_Of(dt);
    return c && c->Is_Element_Array() ? c : nullptr;
}

int TDataTypeCollection::GetDTIndex(const QString &id) const
{
    // Linear scan with a case-sensitive comparison, so the first of equal ids wins.
    for (size_t i = 0; i < ListDataType.size(); ++i)
        if (ListDataType[i]->Id() == id)
            return int(i);
    return -1;
}

TDataType *TDataTypeCollection::Get_DataType(const QString &id) const
{
    const int i = GetDTIndex(id);
    return i >= 0 ? ListDataType[size_t(i)].get() : nullptr;
}

// ---------------------------------------------------------------- variables

TVariable *TVariable::Get_Index_Var_Ref(const TIODD *aIODD) const
{
    if (VarType != vtStdVarRef || !aIODD)
        return nullptr;
    // Matches the reference's own Id against the standard variables by text; the first match is
    // returned.
    for (const auto &v : aIODD->SD_VariableCollection.Var_List)
        if (v->Id == Id)
            return v.get();
    return nullptr;
}

bool TVariable::Is_Standard(const TIODD *aIODD) const
{
    if (!aIODD)
        return false;
    // Compares object identity, not ids: a description variable sharing a standard variable's id
    // is not standard.
    for (const auto &v : aIODD->SD_VariableCollection.Var_List)
        if (v.get() == this)
            return true;
    return false;
}

TDataType *TVariable::GetDataTypeRef(const TIODD *aIODD, bool VarRef) const
{
    if (!DataType)
        return nullptr;
    // Looks up Ref_DataTypeId directly. Unlike Resolved_DataType, it never returns a definition
    // given in place.
    return Resolve(aIODD, VarRef, DataType->Ref_DataTypeId);
}

const TDataType *TVariable::Resolved_DataType(const TIODD *aIODD, bool VarRef) const
{
    return Resolve_Declared(aIODD, VarRef, DataType.get());
}

QString TVariable::Get_DataType(const TIODD *aIODD, bool VarRef) const
{
    return Type_Name(Resolved_DataType(aIODD, VarRef));
}

QString TVariable::Get_Length(const TIODD *aIODD, bool VarRef) const
{
    const TDataType *dt = Resolved_DataType(aIODD, VarRef);
    if (!dt)
        return QString();
    if (dt->IsSimpleDataType)
        return dt->SimpleDataType ? Simple_Length_Text(*dt->SimpleDataType) : QString();
    // A record gives its declared BitLength, so 48 gives "48". Arrays and other complex types give
    // "".
    const TComplexDataType *record = Record_Of(dt);
    return record ? QString::number(record->BitLength) : QString();
}

QString TVariable::Get_AccessRights() const { return Access_Rights_Str(AccessRights); }

QString TVariable::Get_SubIndAccSup(const TIODD *aIODD, bool VarRef) const
{
    const TComplexDataType *c = Complex_Of(Resolved_DataType(aIODD, VarRef));
    // "True" only when the attribute was present and set. A simple or unresolved type gives
    // "False".
    return c && c->SubIndexAccessSupPresent && c->SubIndexAccessSup ? QStringLiteral("True") : QStringLiteral("False");
}

TVariable *TVariableCollection::Get_Variables(const QString &Index, const QString &SubIndex, const TIODD *IODD) const
{
    Q_UNUSED(SubIndex);
    // An Index text that does not parse becomes -1.
    const int n = Str_To_Int_Def(Index, -1);
    // References are tried before own variables. If a reference's standard variable and an own
    // variable both have index 16, the reference entry itself is returned, not the standard
    // variable. A reference whose standard variable is not found is skipped.
    for (const auto &r : StdVar_List) {
        const TVariable *s = r->Get_Index_Var_Ref(IODD);
        if (s && s->Index == n)
            return r.get();
    }
    for (const auto &v : Var_List)
        if (v->Index == n)
            return v.get();
    return nullptr;
}

TVariable *TVariableCollection::Get_Variables_IDs(const QString &VarIDs) const
{
    // References come before own variables here too, with ids compared exactly.
    for (const auto &r : StdVar_List)
        if (r->Id == VarIDs)
            return r.get();
    for (const auto &v : Var_List)
        if (v->Id == VarIDs)
            return v.get();
    return nullptr;
}

// ---------------------------------------------------------------- texts

void TExtTextCol::Erase_All()
{
    List_Ids.clear();
    PriLang_Values.clear();
    Index.clear();
    // Resetting Indexed together with the now-empty lists lets the next Add rebuild the index from
    // position 0.
    Indexed = 0;
    while (!OtherLang.empty())
        OtherLang.pop_back();
}

void TExtTextCol::Share(const TExtTextCol &other)
{
    // OtherLang is emptied and not taken from other. Index and Indexed are copied so that Find_ID
    // keeps using the hash when other was fully indexed.
    Erase_All();
    Lang_Code_Primary = other.Lang_Code_Primary;
    List_Ids = other.List_Ids;
    PriLang_Values = other.PriLang_Values;
    Index = other.Index;
    Indexed = other.Indexed;
}

namespace {

// The key of the look-up index: the id case-folded. Ids are nearly always
// ASCII, whose folding is its lower case.
QString Fold_Id(const QString &id)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(id.constData());
    const qsizetype n = id.size();
    qsizetype i = 0;
    // char16_t(p[i] - u'A') < 26 is true only for 'A' to 'Z'. For 'a', 0x61 - 0x41 = 32; for '@',
    // the subtraction wraps to 0xFFFF. The scan stops at the first capital or non-ASCII character.
    for (; i < n && p[i] < 0x80; ++i)
        if (char16_t(p[i] - u'A') < 26)
            break;
    if (i == n)
        return id; // ASCII without capitals
    // Lowercases ASCII capitals into a new buffer, so "ParamX" gives "paramx". Any non-ASCII
    // character drops the buffer in favour of full Unicode case folding.
    QString key(n, Qt::Uninitialized);
    char16_t *q = reinterpret_cast<char16_t *>(key.data());
    for (qsizetype j = 0; j < n; ++j) {
        if (p[j] >= 0x80)
            return id.toCaseFolded();
        q[j] = char16_t(p[j] - u'A') < 26 ? char16_t(p[j] + (u'a' - u'A')) : p[j];
    }
    return key;
}

} // namespace

void TExtTextCol::Reserve(qsizetype n)
{
    List_Ids.reserve(n);
    PriLang_Values.reserve(n);
    Index.reserve(n);
}

void TExtTextCol::Add(const QString &ID, const QString &Value)
{
    // The index is extended only while every entry so far came through Add. Once the public lists
    // are changed directly, Indexed lags behind, Add stops indexing and Find_ID searches linearly.
    if (Indexed == List_Ids.size()) {
        // Stores position + 1, so the 0 that operator[] inserts marks a new key. The first "T1",
        // at position 0, stores 1; a later "t1" leaves it at 1, and Find_ID then gives 0.
        int &slot = Index[Fold_Id(ID)];
        if (slot == 0) // the first of equal ids is the one found
            slot = int(List_Ids.size()) + 1;
        ++Indexed;
    }
    List_Ids.append(ID);
    PriLang_Values.append(Value);
}

int TExtTextCol::Find_ID(const QString &ID) const
{
    if (Indexed == List_Ids.size()) {
        const auto it = Index.constFind(Fold_Id(ID));
        return it == Index.constEnd() ? -1 : it.value() - 1;
    }
    // The fallback compares case-insensitively in list order, giving the first match as the index
    // does.
    for (qsizetype i = 0; i < List_Ids.size(); ++i)
        if (List_Ids.at(i).compare(ID, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool TExtTextCol::Get_Value_From_ID(const QString &ID, QString &Value) const
{
    Value.clear();
    const int i = Find_ID(ID);
    if (i < 0)
        return false;
    // An id found without a parallel value still returns true, with an empty Value.
    Value = i < PriLang_Values.size() ? PriLang_Values.at(i) : QString();
    return true;
}

// ---------------------------------------------------------------- menus

qint64 TMenuButton::GetBtnValue() const
{
    // "true" and "false" in any case give 1 and 0. Other text is read as an integer, so "5" gives
    // 5 and unparsable text gives 0.
    const QString u = buttonValue.toUpper();
    if (u == QLatin1String("TRUE"))
        return 1;
    if (u == QLatin1String("FALSE"))
        return 0;
    return qint64(Str_To_Int_Def(buttonValue, 0));
}

namespace {
QString Restriction_Str(const QString &r)
{
    // Trimmed and uppercased, so " ro " gives "Read Only". Any other text gives "".
    const QString u = r.trimmed().toUpper();
    if (u == QLatin1String("RO"))
        return Access_Rights_Str(arRO);
    if (u == QLatin1String("RW"))
        return Access_Rights_Str(arRW);
    if (u == QLatin1String("WO"))
        return Access_Rights_Str(arWO);
    return QString();
}
} // namespace

QString TMenuVariableRef::Get_AccessRights() const { return Restriction_Str(AccessRightRestriction); }
QString TMenuRecordItemRef::Get_AccessRights() const { return Restriction_Str(AccessRightRestriction); }

TMenu *TMenuCollection::Find_Menu(const QString &Id) const
{
    for (const auto &m : Menu_List)
        if (m->Id == Id)
            return m.get();
    return nullptr;
}

TMenuSetVar *TMenuSet::Find_Var(const QString &VariableID, const QString &SubIndex) const
{
    // The sub-index is compared as text, so "1" and "01" are different entries.
    for (const auto &v : ListVar)
        if (v->VariableID == VariableID && v->SubIndex == SubIndex)
            return v.get();
    return nullptr;
}

// ---------------------------------------------------------------- process data

QString TProcessDataInOut::Get_DataTypeStr(const TIODD *aIODD) const { return Type_Name(Resolved_DataType(aIODD)); }

// Process data belong to the description: its collection first.
const TDataType *TProcessDataInOut::Resolved_DataType(const TIODD *aIODD) const
{
    // VarRef False: process data look in the description's collection first.
    return Resolve_Declared(aIODD, false, DataType.get());
}

namespace {
enum class Scale { Gradient, Offset, UnitCode };

// The last matching entry decides; one that leaves the attribute out gives
// the attribute's default (a gradient of 1, an offset of 0, no unit), as
// when nothing matches: a menu that scales without an offset has none.
QString Find_Scale(const TIODD *a, Scale what, bool simple, bool in, const QString &sub)
{
    const QString fallback = what == Scale::Gradient ? QStringLiteral("1")
                             : what == Scale::Offset ? QStringLiteral("0")
                                                     : QString();
    QString r = fallback;
    if (!a)
        return r;
    // An empty attribute resets r to the default, overriding earlier matches. A Gradient of "0.1"
    // followed by a later match without a Gradient gives "1".
    const auto take = [&](const auto &v) {
        const QString &t = what == Scale::Gradient ? v.Gradient : what == Scale::Offset ? v.Offset : v.UnitCode;
        r = t.isEmpty() ? fallback : t;
    };
    const QString name = in ? QStringLiteral("V_ProcessDataInput") : QStringLiteral("V_ProcessDataOutput");
    // Every menu in Menu_List is scanned in order, whether or not a role page reaches it.
    for (const auto &m : a->ProfileBody.DeviceFunction.UserInterface.MenuCollection.Menu_List) {
        for (const auto &e : m->MenuVariableRef_List) {
            // In simple mode only TMenuVariableRef entries count and sub is ignored. Otherwise
            // only TMenuRecordItemRef entries with the same sub-index text count. TMenuref entries
            // never match.
            if (simple) {
                if (auto *v = dynamic_cast<const TMenuVariableRef *>(e.get()); v && v->VariableId == name)
                    take(*v);
            } else {
                if (auto *v = dynamic_cast<const TMenuRecordItemRef *>(e.get());
                    v && v->VariableId == name && v->SubIndex == sub)
                    take(*v);
            }
        }
    }
    return r;
}
} // namespace

// The three getters differ only in the attribute. The object itself is not consulted; input or
// output comes from the argument.
QString TProcessDataInOut::Get_Gradient(const TIODD *a, bool s, bool in, const QString &sub) const
{
    return Find_Scale(a, Scale::Gradient, s, in, sub);
}
QString TProcessDataInOut::Get_Offset(const TIODD *a, bool s, bool in, const QString &sub) const
{
    return Find_Scale(a, Scale::Offset, s, in, sub);
}
QString TProcessDataInOut::Get_UnitCode(const TIODD *a, bool s, bool in, const QString &sub) const
{
    return Find_Scale(a, Scale::UnitCode, s, in, sub);
}

int TPhysicalLayer::Get_BitRate() const
{
    // Case and spaces do not matter: "com 3" gives 3 and "COM2" gives 2. Text without "COM", or
    // with an unparsable remainder, gives 0.
    const QString s = BitRate.trimmed().toUpper();
    const qsizetype p = s.indexOf(QLatin1String("COM"));
    if (p < 0)
        return 0;
    QString rest = s.mid(p + 3);
    rest.remove(QLatin1Char(' '));
    return Str_To_Int_Def(rest, 0);
}

// Text that does not parse as an integer gives 0.
int TPhysicalLayer::Get_MinCycleTime() const { return Str_To_Int_Def(MinCycleTime, 0); }
