/*
 * Builds the live view's parameter and process-data tables from a decoded IODD. ShowDataSection
 * walks a menu and the submenus whose condition holds. Each variable or record-item reference
 * becomes a text row in TLive_Table and a TRowObject in RowList, with its value choices, range and
 * the current value text taken from the IODD's menu set. PrepareProcessData picks the process-data
 * description, builds input and output row objects per simple type, record item or array element,
 * and then applies gradient, offset and unit from menu references to V_ProcessDataInput and
 * V_ProcessDataOutput. The number helpers format and parse with the view's decimal separator.
 */
#include "livedata/live_tables.h"

#include <QSet>

#include <climits>
#include <cmath>

#include "common/numbers.h"
#include "iolink/iodd_units.h"

namespace {

// Rows of an array: elements are addressed by an 8-bit subindex (the role
// menu set keeps no more either), and process data hold at most 32 bytes.
constexpr int Max_Array_Rows = 255;
constexpr int Max_PD_Array_Rows = 256;

const QString V_PD_Input = QStringLiteral("V_ProcessDataInput");
const QString V_PD_Output = QStringLiteral("V_ProcessDataOutput");

// TMenuCollection::GetVariable takes non-const collections, so the const IODD is cast for that
// lookup.
TIODD *Mutable(const TIODD *a) { return const_cast<TIODD *>(a); }

// The StdVariableRef entry of the IODD with that id, or none.
const TVariable *Std_Ref(const QString &id, const TIODD *a)
{
    // Linear search; the first entry with that id wins.
    for (const auto &r : a->ProfileBody.DeviceFunction.VariableCollection.StdVar_List)
        if (r->Id == id)
            return r.get();
    return nullptr;
}

// A menu-set value against an integer, as the condition checks compare them.
bool Value_Equals(const QVariant &v, qint64 n)
{
    // Compared by the stored type: an unsigned value above LLONG_MAX never equals, e.g. 2^63;
    // floats compare with n as double; a string counts only when IODD_To_Int64 parses it; every
    // other type is unequal.
    switch (v.typeId()) {
    case QMetaType::Bool: return qint64(v.toBool()) == n;
    case QMetaType::ULongLong: return v.toULongLong() <= quint64(LLONG_MAX) && qint64(v.toULongLong()) == n;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: return v.toLongLong() == n;
    case QMetaType::Float:
    case QMetaType::Double: return v.toDouble() == double(n);
    case QMetaType::QString: {
        bool ok = false;
        const qint64 x = IODD_To_Int64(v.toString(), &ok);
        return ok && x == n;
    }
    default: return false;
    }
}

bool Condition_Holds(const TMenuref &mr, const TIODD *a, int not_a_number)
{
    if (!mr.ConditionPresent)
        return true;
    // A missing or non-numeric CondValue becomes not_a_number. ShowDataSection passes 0 and
    // SearchGradientOffset -1, so the same unreadable condition can hold on one walk and not on
    // the other.
    return CheckVarValue(mr.CondVarId, mr.CondSubInd, a, Str_To_Int_Def(mr.CondValue, not_a_number));
}

// A length of 0 bits shows an empty cell instead of "0".
QString Bits_Text(int bits) { return bits == 0 ? QString() : QString::number(bits); }

// Walks a menu and the menus it refers to whose condition holds, in order,
// without recursion; a menu already entered on this walk (a menu shared by
// two references, or a cycle) is not entered again.
template <class Visit> void Walk_Menu(const QString &MenuStr, const TIODD *a, int not_a_number, Visit &&visit)
{
    // Each frame holds a menu and the index of its next item; a submenu's items are visited before
    // the rest of its parent's, the order a recursive walk would give.
    const TMenuCollection &mc = a->ProfileBody.DeviceFunction.UserInterface.MenuCollection;
    struct Frame {
        const TMenu *menu;
        size_t next;
    };
    std::vector<Frame> stack;
    QSet<const TMenu *> entered;
    auto open = [&](const QString &id) {
        const TMenu *m = mc.Find_Menu(id);
        // Unknown menu ids are skipped silently.
        if (!m || entered.contains(m))
            return;
        entered.insert(m);
        stack.push_back({m, 0});
    };
    open(MenuStr);
    while (!stack.empty()) {
        // f is taken again on each pass and not used after open, whose push_back may move the
        // frames.
        Frame &f = stack.back();
        if (f.next >= f.menu->MenuVariableRef_List.size()) {
            stack.pop_back();
            continue;
        }
        // The index advances before the item is handled, so the frame resumes after it when a
        // submenu opened here is done.
        const TIODDObject *item = f.menu->MenuVariableRef_List[f.next++].get();
        if (auto *mr = dynamic_cast<const TMenuref *>(item)) {
            if (Condition_Holds(*mr, a, not_a_number))
                open(mr->MenuId);
        } else {
            visit(item);
        }
    }
}

// Holds the state of one ShowDataSection call; Numvar counts rows across calls, so table row
// Numvar - 1 and RowList's entry stay in step.
struct Row_Builder {
    const TIODD *a;
    TLive_Table &t;
    int &Numvar;
    TRowList &RowList;
    QChar DecSep;

    struct Row_Texts {
        QString SubIndex, Name, Default, Access, Description;
        int Bits = 0;
    };

    void Add(TVariable *V, const TSimpleDataType *SDT, const Row_Texts &r, const QString &Gradient,
             const QString &Offset, const QString &UnitCode, const TMenuVariableRef *MVR,
             const TMenuRecordItemRef *MRIR)
    {
        // Numvar is incremented first and so is the new row's number counted from 1;
        // PrintDataTable grows the table to that many rows.
        ++Numvar;
        PrintDataTable(t, Numvar, V->Id, QString::number(V->Index), r.SubIndex, r.Name);
        auto row = std::make_unique<TRowObject>();
        DecodeRow(*row, SDT, V, MVR, MRIR, a);
        row->SubIndex = r.SubIndex;
        row->Gradient = Gradient;
        row->Offset = Offset;
        QStringList &cells = t.Rows[size_t(Numvar - 1)];
        cells[Live_Col::Unit] = UnitCode_To_Str(UnitCode);
        cells[Live_Col::Default] = r.Default;
        cells[Live_Col::Dim] = Bits_Text(r.Bits);
        cells[Live_Col::Access] = r.Access;
        cells[Live_Col::Min] = row->Min_Text(DecSep);
        cells[Live_Col::Max] = row->Max_Text(DecSep);
        cells[Live_Col::Description] = r.Description;
        // The value text comes after DecodeRow because it looks the value up among the row's
        // decoded choices.
        row->ValueOnRead = GetVarValueText(V->Id, r.SubIndex, a, *row, Gradient, Offset, DecSep);
        cells[Live_Col::Value] = row->ValueOnRead;
        RowList.push_back(std::move(row));
    }

    static QString Restriction(const QString &text, const QString &access)
    {
        // The reference's access text is used only when its restriction attribute is not blank; an
        // empty result means the caller falls back to another access text.
        return text.trimmed().isEmpty() ? QString() : access;
    }

    void Variable_Ref(const TMenuVariableRef &vr)
    {
        TVariable *V =
                TMenuCollection::GetVariable(vr.VariableId, &Mutable(a)->ProfileBody.DeviceFunction.VariableCollection,
                                             &Mutable(a)->SD_VariableCollection);
        if (!V)
            return;
        // std_var selects the standard definitions for both the type and the description texts.
        const bool std_var = V->Is_Standard(a);
        const TDataType *DT = V->Resolved_DataType(a, std_var);
        if (!DT)
            return;
        QString access = Restriction(vr.AccessRightRestriction, vr.Get_AccessRights());
        if (access.isEmpty())
            access = V->Get_AccessRights();
        const QString name = a->GetDesc_ExtTextCol2(V->Name);
        const QString description = a->GetDesc_ExtTextCol(std_var, V->Description);
        if (DT->IsSimpleDataType) {
            const TSimpleDataType *S = DT->SimpleDataType.get();
            if (!S)
                return;
            Row_Texts r;
            r.Name = name;
            r.Description = description;
            r.Access = access;
            r.Default = V->DefaultValue;
            // For a standard variable a non-blank default of its StdVariableRef overrides the
            // variable's own default.
            if (std_var) {
                const TVariable *ref = Std_Ref(vr.VariableId, a);
                if (ref && !ref->DefaultValue.trimmed().isEmpty())
                    r.Default = ref->DefaultValue;
            }
            if (r.Default.trimmed().isEmpty())
                r.Default.clear();
            r.Bits = S->GetLengthData();
            // String and octet-string types with a fixed length count 8 bits per byte, e.g.
            // FixedLengthRestriction 16 gives 128.
            if ((S->ActualSimpleDataType == asdtStringT || S->ActualSimpleDataType == asdtOctetStringT)
                && V->FixedLengthRestriction > 0)
                r.Bits = 8 * V->FixedLengthRestriction;
            Add(V, S, r, vr.Gradient, vr.Offset, vr.UnitCode, &vr, nullptr);
            return;
        }
        const TComplexDataType *c = Complex_Of(DT);
        if (!c)
            return;
        if (c->ActualComplexDataType == acdtRecordT) {
            const TVariable *ref = std_var ? Std_Ref(vr.VariableId, a) : nullptr;
            // One row per record item whose type resolves; items without one are skipped and the
            // rest still get rows.
            for (const TRecordItem *ri : c->RecordItems()) {
                const TSimpleDataType *S = ri->Resolved_Type(a, std_var);
                if (!S)
                    continue;
                Row_Texts r;
                r.SubIndex = QString::number(ri->SubIndex);
                r.Name = a->GetDesc_ExtTextCol2(ri->Name);
                r.Description = a->GetDesc_ExtTextCol(std_var, ri->Description);
                // The item's default comes from the StdVariableRef for standard variables and from
                // the variable's own item list otherwise; the first entry with the item's subindex
                // wins, and none leaves the default empty.
                if (std_var) {
                    if (ref)
                        for (const auto &info : ref->StdRecordItemRefList)
                            if (info->Subindex == ri->SubIndex) {
                                r.Default = info->DefaultValue;
                                break;
                            }
                } else {
                    for (const auto &info : V->RecordItemInfoList)
                        if (info->Subindex == ri->SubIndex) {
                            r.Default = info->DefaultValue;
                            break;
                        }
                }
                // An item's own access restriction wins over the variable's access.
                r.Access = ri->AccessRightResPresent ? ri->GetAccessRightRestrictionStr() : access;
                r.Bits = S->GetLengthData();
                Add(V, S, r, vr.Gradient, vr.Offset, vr.UnitCode, &vr, nullptr);
            }
        } else if (c->ActualComplexDataType == acdtArrayT) {
            const TSimpleDataType *E = c->Resolved_Element(a, std_var);
            if (!E)
                return;
            // Standard variables with a fixed length use that as the row count, others the array's
            // Count; either is capped at 255, e.g. Count 300 gives 255 rows and a count of 0 gives
            // none.
            const int n = std::min(std_var && V->FixedLengthRestriction > 0 ? V->FixedLengthRestriction : c->Count,
                                   Max_Array_Rows);
            for (int k = 1; k <= n; ++k) {
                Row_Texts r;
                r.SubIndex = QString::number(k);
                r.Name = name;
                r.Description = description;
                r.Access = access;
                r.Bits = E->GetLengthData();
                Add(V, E, r, vr.Gradient, vr.Offset, vr.UnitCode, &vr, nullptr);
            }
        }
    }

    void Record_Item_Ref(const TMenuRecordItemRef &rr)
    {
        // A subindex that is not a number, or below 1, adds no row.
        const int sub = Str_To_Int_Def(rr.SubIndex, 0);
        if (sub < 1)
            return;
        TVariable *V =
                TMenuCollection::GetVariable(rr.VariableId, &Mutable(a)->ProfileBody.DeviceFunction.VariableCollection,
                                             &Mutable(a)->SD_VariableCollection);
        if (!V)
            return;
        const bool std_var = V->Is_Standard(a);
        const TDataType *DT = V->Resolved_DataType(a, std_var);
        const TComplexDataType *record = Record_Of(DT);
        if (!record)
            return;
        for (const TRecordItem *ri : record->RecordItems()) {
            // Only the first item with that subindex is used; if its type does not resolve, no
            // later item is tried.
            if (ri->SubIndex != sub)
                continue;
            const TSimpleDataType *S = ri->Resolved_Type(a, std_var);
            if (!S)
                return;
            Row_Texts r;
            r.SubIndex = rr.SubIndex;
            r.Name = a->GetDesc_ExtTextCol2(ri->Name);
            r.Description = a->GetDesc_ExtTextCol(std_var, ri->Description);
            // Access order: the reference's restriction, then the item's restriction, then the
            // variable's access rights.
            r.Access = Restriction(rr.AccessRightRestriction, rr.Get_AccessRights());
            if (r.Access.isEmpty())
                r.Access = ri->AccessRightResPresent ? ri->GetAccessRightRestrictionStr() : V->Get_AccessRights();
            r.Bits = S->GetLengthData();
            Add(V, S, r, rr.Gradient, rr.Offset, rr.UnitCode, nullptr, &rr);
            return;
        }
    }
};

// Fills a row's choices and range from the type's single values. Named values become choices and
// unnamed integer or float entries are ranges whose bounds overwrite the previous range's. The
// first choice decides the cell: a combo with editing when a range came before it, else a plain
// list. Booleans always make a list. MinMaxExist needs exactly one range, so two ranges show no
// bounds. The boolean, integer and float flags follow the simple type, not the entries.
template <class Row> void Decode_Values(Row &row, const TSimpleDataType *SDT, const TIODD *a, bool pd)
{
    row.isBoolean = row.isInteger = row.isFloat = false;
    row.CellType = ctEdit;
    int ranges = 0;
    bool decided = false;
    if (SDT) {
        for (const auto &entry : SDT->SingleValueRange) {
            if (auto *b = dynamic_cast<const TBooleanValueT *>(entry.get())) {
                row.BoolValue.push_back(b->Value);
                // A process-data boolean without a name gets "True" or "False" as both its text
                // and its id.
                if (pd && b->Name.isEmpty()) {
                    const QString t = b->Value ? QStringLiteral("True") : QStringLiteral("False");
                    row.StrDicretoFinal << t;
                    row.StrDicretoId << t;
                } else {
                    row.StrDicretoFinal << a->GetDesc_ExtTextCol2(b->Name);
                    row.StrDicretoId << b->Name;
                }
                if (!decided)
                    row.CellType = ctComboList;
                decided = true;
            } else if (auto *i = dynamic_cast<const TIntegerValueRangeT *>(entry.get())) {
                if (!i->ValueType) {
                    row.MinInt = i->LowerValue;
                    row.MaxInt = i->UpperValue;
                    ++ranges;
                    continue;
                }
                row.IntValue.push_back(i->Value);
                row.StrDicretoFinal << a->GetDesc_ExtTextCol2(i->Name);
                row.StrDicretoId << i->Name;
                if (!decided)
                    row.CellType = ranges > 0 ? ctComboEdit : ctComboList;
                decided = true;
            } else if (auto *f = dynamic_cast<const TFloat32ValueRangeT *>(entry.get())) {
                if (!f->ValueType) {
                    row.MinFloat = f->LowerValue;
                    row.MaxFloat = f->UpperValue;
                    ++ranges;
                    continue;
                }
                row.FloatValue.push_back(f->Value);
                row.StrDicretoFinal << a->GetDesc_ExtTextCol2(f->Name);
                row.StrDicretoId << f->Name;
                if (!decided)
                    row.CellType = ranges > 0 ? ctComboEdit : ctComboList;
                decided = true;
            }
        }
    }
    row.MinMaxExist = ranges == 1;
    const TActualSimpleDataType t = SDT ? SDT->ActualSimpleDataType : asdtNONE;
    row.isBoolean = t == asdtBooleanT;
    row.isInteger = t == asdtUIntegerT || t == asdtIntegerT;
    row.isFloat = t == asdtFloat32T;
}

} // namespace

// ---------------------------------------------------------------- numbers

QString Float_To_Str_General(double value, QChar DecSep)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Fifteen significant digits, and the exponent rewritten with "E", no "+" and no leading
    // zeros, e.g. "1.5e-07" becomes "1.5E-7" and "1e+20" becomes "1E20"; the separator is replaced
    // last.
    QString s = QString::number(value, 'g', 15);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        const bool neg = exp.startsWith(QLatin1Char('-'));
        if (exp.startsWith(QLatin1Char('+')) || neg)
            exp.remove(0, 1);
        while (exp.size() > 1 && exp.startsWith(QLatin1Char('0')))
            exp.remove(0, 1);
        s = mant + QLatin1Char('E') + (neg ? QStringLiteral("-") : QString()) + exp;
    }
    if (DecSep != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), DecSep);
    return s;
}

double StrToFloatDefSep(const QString &text, double def, QChar DecSep)
{
    // With a separator other than '.' every '.' becomes ','; with '.' every ',' becomes '.'. E.g.
    // "1,5" with '.' parses as 1.5. A failed parse returns def.
    QString t = text;
    if (DecSep != QLatin1Char('.'))
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    else
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    double v = def;
    if (!Str_To_Float_Sep(t, DecSep, v))
        return def;
    return v;
}

int TRowValues::Single_Value_Index(const QVariant &value) const
{
    // An invalid or null value matches nothing. Each search below stops at the number of choice
    // texts, so a value without a text is never returned.
    if (!value.isValid() || value.isNull())
        return -1;
    const qsizetype names = StrDicretoFinal.size();
    if (isBoolean) {
        for (size_t j = 0; j < BoolValue.size() && qsizetype(j) < names; ++j)
            if (BoolValue[j] == value.toBool())
                return int(j);
    } else if (isInteger) {
        bool ok = false;
        qint64 v = value.toLongLong(&ok);
        // Integer rows accept whole doubles only, e.g. 3.0 matches 3 while 3.5 gives -1.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double d = value.toDouble();
            if (d != std::floor(d))
                return -1;
            v = qint64(d);
            ok = true;
        }
        if (!ok)
            return -1;
        for (size_t j = 0; j < IntValue.size() && qsizetype(j) < names; ++j)
            if (IntValue[j] == v)
                return int(j);
    } else if (isFloat) {
        bool ok = false;
        // Float rows compare as float, so a double is rounded to float precision first.
        const float v = value.toFloat(&ok);
        if (!ok)
            return -1;
        for (size_t j = 0; j < FloatValue.size() && qsizetype(j) < names; ++j)
            if (FloatValue[j] == v)
                return int(j);
    }
    return -1;
}

QString TRowValues::Min_Text(QChar DecSep) const
{
    // Bounds show only with exactly one range; float rows use the general float format, others the
    // integer bounds.
    if (!MinMaxExist)
        return QString();
    return isFloat ? Float_To_Str_General(MinFloat, DecSep) : QString::number(MinInt);
}

QString TRowValues::Max_Text(QChar DecSep) const
{
    if (!MinMaxExist)
        return QString();
    return isFloat ? Float_To_Str_General(MaxFloat, DecSep) : QString::number(MaxInt);
}

// A missing type counts as 0 bits.
int Simple_Type_Bits(const TSimpleDataType *s) { return s ? s->GetLengthData() : 0; }

// ---------------------------------------------------------------- values

bool CheckVarValue(const QString &VarID, const QString &SubIndex, const TIODD *a, int Value)
{
    // False without an IODD, without its menu set or without an entry for that variable and
    // subindex.
    if (!a || !a->MenuSRSet)
        return false;
    const TMenuSetVar *e = a->MenuSRSet->Find_Var(VarID, SubIndex);
    return e && Value_Equals(e->Value, Value);
}

QString GetVarValueText(const QString &VarID, const QString &SubIndex, const TIODD *a, const TRowObject &RowObj,
                        const QString &GradientText, const QString &OffsetText, QChar DecSep)
{
    if (!a || !a->MenuSRSet)
        return QString();
    const TMenuSetVar *e = a->MenuSRSet->Find_Var(VarID, SubIndex);
    if (!e)
        return QString();
    const QVariant &v = e->Value;
    // Value text order: a matching named choice, then for numeric rows the scaled value raw *
    // gradient + offset, then booleans as True or False, byte arrays as upper-case hex and
    // anything else as its string. E.g. raw 250, gradient "0.1" and an empty offset give 25 and
    // show "25".
    const int j = RowObj.Single_Value_Index(v);
    if (j >= 0)
        return RowObj.StrDicretoFinal.at(j);
    if ((RowObj.isInteger || RowObj.isFloat) && v.isValid() && !v.isNull()) {
        bool ok = false;
        // Unsigned 64-bit values are read with toULongLong; a value that does not convert falls
        // through to the plain texts below.
        const double raw = v.typeId() == QMetaType::ULongLong ? double(v.toULongLong(&ok)) : v.toDouble(&ok);
        if (ok) {
            // A gradient or offset that does not parse counts as 1 or 0, leaving the value
            // unscaled.
            const double g = StrToFloatDefSep(GradientText, 1.0, DecSep);
            const double o = StrToFloatDefSep(OffsetText, 0.0, DecSep);
            return Float_To_Str_General(raw * g + o, DecSep);
        }
    }
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray().toHex().toUpper());
    default: return v.toString();
    }
}

// ---------------------------------------------------------------- rows

void PrintDataTable(TLive_Table &t, int Numvar, const QString &VarID, const QString &VarIndex,
                    const QString &VarSubIndex, const QString &VarName)
{
    // Row numbers count from 1; 0 or less changes nothing. Missing rows are added with t.Columns
    // empty cells each.
    if (Numvar < 1)
        return;
    while (int(t.Rows.size()) < Numvar) {
        QStringList empty;
        for (int c = 0; c < t.Columns; ++c)
            empty << QString();
        t.Rows.push_back(empty);
    }
    QStringList &cells = t.Rows[size_t(Numvar - 1)];
    cells[Live_Col::VarID] = VarID;
    cells[Live_Col::Index] = VarIndex;
    cells[Live_Col::SubIndex] = VarSubIndex;
    cells[Live_Col::Name] = VarName;
    // The value cell is emptied here and filled by the caller once the row is decoded.
    cells[Live_Col::Value].clear();
}

void DecodeRow(TRowObject &RowObj, const TSimpleDataType *SDT, TVariable *Variable, const TMenuVariableRef *MVR,
               const TMenuRecordItemRef *MRIR, const TIODD *a)
{
    RowObj.SDT = SDT;
    RowObj.Variable = Variable;
    Decode_Values(RowObj, SDT, a, false);
    // A record item reference's button wins over a variable reference's; without a button the row
    // stays a plain value row.
    const TMenuButton *B = MRIR ? MRIR->Button.get() : MVR ? MVR->Button.get() : nullptr;
    if (!B)
        return;
    RowObj.Value = B->buttonValue;
    RowObj.Button = true;
    // A button with a description shows that text; otherwise the caption is the choice text
    // matching the button value.
    if (!B->Description.isEmpty()) {
        RowObj.ButtonCaption = a->GetDesc_ExtTextCol2(B->Description);
        return;
    }
    QVariant v;
    if (RowObj.isBoolean) {
        const QString u = B->buttonValue.toUpper();
        // Only "TRUE" or "1", in any letter case, count as true; any other text is false.
        v = u == QLatin1String("TRUE") || u == QLatin1String("1");
    } else if (RowObj.isInteger) {
        bool ok = false;
        const qint64 n = IODD_To_Int64(B->buttonValue, &ok);
        if (ok)
            v = n;
    } else if (RowObj.isFloat) {
        bool ok = false;
        const double d = IODD_To_Float(B->buttonValue, &ok);
        if (ok)
            v = float(d);
    }
    // A button value that does not parse or matches no choice leaves the caption empty.
    const int j = RowObj.Single_Value_Index(v);
    RowObj.ButtonCaption = j >= 0 ? RowObj.StrDicretoFinal.at(j) : QString();
}

void DecodePDRow(TRowPDObject &RowPDObj, const TSimpleDataType *SDT, const TIODD *a)
{
    RowPDObj.SDT = SDT;
    Decode_Values(RowPDObj, SDT, a, true);
}

void ShowDataSection(const QString &MenuStr, const TIODD *a, TLive_Table &t, int &Numvar, TRowList &RowList,
                     QChar DecSep)
{
    if (!a)
        return;
    Row_Builder b{a, t, Numvar, RowList, DecSep};
    Walk_Menu(MenuStr, a, 0, [&](const TIODDObject *item) {
        if (auto *vr = dynamic_cast<const TMenuVariableRef *>(item))
            b.Variable_Ref(*vr);
        else if (auto *rr = dynamic_cast<const TMenuRecordItemRef *>(item))
            b.Record_Item_Ref(*rr);
    });
}

// ---------------------------------------------------------------- process data

const TProcessData *Select_Process_Data(const TIODD *a)
{
    if (!a)
        return nullptr;
    const auto &list = a->ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List;
    if (list.empty())
        return nullptr;
    // A single description is used whatever its condition says.
    if (list.size() < 2)
        return list.front().get();
    // The first description without condition or whose condition holds wins; when none does, the
    // first one is used.
    for (const auto &pd : list) {
        if (!pd->Condition)
            return pd.get();
        if (CheckVarValue(pd->Condition->VariableId, pd->Condition->SubIndex, a, pd->Condition->Value))
            return pd.get();
    }
    return list.front().get();
}

void PrepareProcessData(const QString &MenuStr, const TIODD *a, TRowPDList &RowIn, TRowPDList &RowOut, QChar DecSep)
{
    const TProcessData *pd = Select_Process_Data(a);
    if (!pd)
        return;
    // Builds the rows of one direction into `rows`; a missing direction or unresolved type adds
    // none.
    auto direction = [&](const TProcessDataInOut *io, TRowPDList &rows, TAccessCell access) {
        if (!io)
            return;
        const TDataType *DT = io->Resolved_DataType(a);
        if (!DT)
            return;
        auto add = [&](const TSimpleDataType *S, int sub, int bit_offset, const QString &name,
                       const QString &description) {
            auto row = std::make_unique<TRowPDObject>();
            row->DT = DT;
            row->SubIndex = sub;
            row->BitOffset = bit_offset;
            row->AccessCell = access;
            row->CellType = ctEdit;
            row->Name = name;
            row->Description = description;
            DecodePDRow(*row, S, a);
            rows.push_back(std::move(row));
        };
        // A simple type gives one row with subindex 0 and bit offset 0, named after the
        // direction's element.
        if (DT->IsSimpleDataType) {
            if (const TSimpleDataType *S = DT->SimpleDataType.get())
                add(S, 0, 0, a->GetDesc_ExtTextCol2(io->Name), QString());
            return;
        }
        const TComplexDataType *c = Complex_Of(DT);
        if (!c)
            return;
        if (c->ActualComplexDataType == acdtRecordT) {
            for (const TRecordItem *ri : c->RecordItems()) {
                // Record items resolve without the standard definitions; items without a type are
                // skipped.
                const TSimpleDataType *S = ri->Resolved_Type(a, false);
                if (S)
                    add(S, ri->SubIndex, ri->BitOffset, a->GetDesc_ExtTextCol2(ri->Name),
                        a->GetDesc_ExtTextCol2(ri->Description));
            }
        } else if (c->ActualComplexDataType == acdtArrayT) {
            const TSimpleDataType *E = c->Resolved_Element(a, false);
            if (!E)
                return;
            const int bits = E->GetLengthData();
            const QString name = a->GetDesc_ExtTextCol2(io->Name);
            // Element k sits at bit offset (k - 1) * bits and is named name_k, e.g. 8-bit elements
            // put k = 3 at offset 16 as "name_3"; at most 256 rows.
            const int n = std::min(c->Count, Max_PD_Array_Rows);
            for (int k = 1; k <= n; ++k)
                add(E, k, (k - 1) * bits, name + QLatin1Char('_') + QString::number(k), QString());
        }
    };
    // Input rows are read-only and output rows write-only; gradient and offset are searched only
    // when a menu is given.
    direction(pd->ProcessDataIn.get(), RowIn, acReadOnly);
    direction(pd->ProcessDataOut.get(), RowOut, acWriteOnly);
    if (!MenuStr.isEmpty())
        SearchGradientOffset(MenuStr, a, RowIn, RowOut, DecSep);
}

void SearchGradientOffset(const QString &MenuStr, const TIODD *a, TRowPDList &RowIn, TRowPDList &RowOut, QChar DecSep)
{
    if (!a)
        return;
    Walk_Menu(MenuStr, a, -1, [&](const TIODDObject *item) {
        if (auto *vr = dynamic_cast<const TMenuVariableRef *>(item)) {
            // A reference to the whole variable sets the row with subindex 0, which only the
            // simple-type case builds.
            if (vr->VariableId == V_PD_Input)
                SetGradOffUnit(RowIn, 0, vr->Gradient, vr->Offset, vr->UnitCode, DecSep);
            else if (vr->VariableId == V_PD_Output)
                SetGradOffUnit(RowOut, 0, vr->Gradient, vr->Offset, vr->UnitCode, DecSep);
        } else if (auto *rr = dynamic_cast<const TMenuRecordItemRef *>(item)) {
            // A subindex that is not a number becomes -1.
            const int sub = Str_To_Int_Def(rr->SubIndex, -1);
            if (rr->VariableId == V_PD_Input)
                SetGradOffUnit(RowIn, sub, rr->Gradient, rr->Offset, rr->UnitCode, DecSep);
            else if (rr->VariableId == V_PD_Output)
                SetGradOffUnit(RowOut, sub, rr->Gradient, rr->Offset, rr->UnitCode, DecSep);
        }
    });
}

void SetGradOffUnit(TRowPDList &Rows, int SubIndex, const QString &Gradient, const QString &Offset,
                    const QString &UnitCode, QChar DecSep)
{
    // Only the first row with that subindex is changed; the unit is set only when UnitCode parses
    // as a decimal integer.
    for (auto &row : Rows) {
        if (row->SubIndex != SubIndex)
            continue;
        Try_Str_To_Float_Dec(DecSep, Gradient, row->Gradient);
        Try_Str_To_Float_Dec(DecSep, Offset, row->Offset);
        qint64 unit = 0;
        if (Decimal_To_Int64(UnitCode, unit))
            row->UnitCode = unit;
        return;
    }
}

QStringList PD_Row_Cells(const TRowPDObject &row, QChar DecSep)
{
    QStringList cells;
    for (int c = 0; c < Live_Col::PD_Count; ++c)
        cells << QString();
    cells[Live_Col::PD_Name] = row.Name;
    // A unit code outside the int range leaves the unit cell empty.
    cells[Live_Col::PD_Unit] =
            row.UnitCode >= INT_MIN && row.UnitCode <= INT_MAX ? UnitCode_To_Str_Int(int(row.UnitCode)) : QString();
    // Unlike the parameter table, the length is always shown as a number, "0" when the row has no
    // type.
    cells[Live_Col::PD_Dim] = QString::number(Simple_Type_Bits(row.SDT));
    cells[Live_Col::PD_Min] = row.Min_Text(DecSep);
    cells[Live_Col::PD_Max] = row.Max_Text(DecSep);
    cells[Live_Col::PD_Description] = row.Description;
    return cells;
}
