// The specialist role menu set: the four role menus and the flat list of
// values the live view reads and writes, with their default values.
#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>

#include "common/numbers.h"
#include "iolink/iodd_model.h"
#include "iolink/iodd_reader.h"

namespace {

// Integer text with the shared parser; -1 when it is not a number.
int Sub_Index_Int(const QString &t)
{
    return Str_To_Int_Def(t, -1);
}

bool Sub_Access_Unsupported(const TComplexDataType *c)
{
    // True only when the description states the attribute and it is false; an absent attribute
    // leaves the entry's defaults.
    return c->SubIndexAccessSupPresent && !c->SubIndexAccessSup;
}

} // namespace

// A standard-variable reference with the id hands back the standard definitions' variable of that
// id, after copying into it the reference's non-empty default and non-zero fixed length; with
// SDVarCol null, or no such definition, the device's own variables are searched. Null when VarCol
// is null or nothing matches.
TVariable *TMenuCollection::GetVariable(const QString &VariableID, TVariableCollection *VarCol,
                                        TVariableCollection *SDVarCol)
{
    if (!VarCol)
        return nullptr;
    for (const auto &r : VarCol->StdVar_List) {
        if (r->Id != VariableID || !SDVarCol)
            continue;
        for (const auto &s : SDVarCol->Var_List) {
            if (s->Id == VariableID) {
                if (!r->DefaultValue.isEmpty())
                    s->DefaultValue = r->DefaultValue;
                if (r->FixedLengthRestriction != 0)
                    s->FixedLengthRestriction = r->FixedLengthRestriction;
                return s.get();
            }
        }
    }
    for (const auto &v : VarCol->Var_List)
        if (v->Id == VariableID)
            return v.get();
    return nullptr;
}

// A variable's types are resolved as everywhere else: in the collection the
// variable belongs to first (the standard definitions' for a standard
// variable), then in the other.
const TDataType *TMenuCollection::GetDataType(const TVariable *V, const TIODD *a)
{
    return V ? V->Resolved_DataType(a, V->Is_Standard(a)) : nullptr;
}

const TSimpleDataType *TMenuCollection::GetSimpleDataType(const TVariable *V, int SubIndex, const TIODD *a)
{
    const TDataType *dt = GetDataType(V, a);
    if (!dt)
        return nullptr;
    // A simple type serves every sub-index.
    if (dt->IsSimpleDataType)
        return dt->SimpleDataType.get();
    const bool standard = V->Is_Standard(a);
    const TComplexDataType *c = Complex_Of(dt);
    if (!c)
        return nullptr;
    // Every array element shares one type, so SubIndex is not looked at.
    if (c->ActualComplexDataType == acdtArrayT)
        return c->Resolved_Element(a, standard);
    // For a record, the item whose SubIndex matches; null when none does, as for -1.
    if (const TComplexDataType *record = Record_Of(dt)) {
        for (const TRecordItem *ri : record->RecordItems())
            if (ri->SubIndex == SubIndex)
                return ri->Resolved_Type(a, standard);
    }
    return nullptr;
}

int TMenuCollection::GetIndexVar(const TMenuSetVar *AVar, const std::vector<std::unique_ptr<TMenuSetVar>> &ListVar)
{
    // Linear search on the (VariableID, SubIndex) pair; first match, -1 when absent. Walk keeps a
    // hash with the same answer.
    for (size_t i = 0; i < ListVar.size(); ++i)
        if (ListVar[i]->VariableID == AVar->VariableID && ListVar[i]->SubIndex == AVar->SubIndex)
            return int(i);
    return -1;
}

void TMenuCollection::RecorsiveMenuCollectionVar(const QString &MenuName, TMenuSet &Set,
                                                 std::vector<TIODDObject *> &ListObj, bool ReadVar,
                                                 TVariableCollection *VarCol, TVariableCollection *SDVarCol,
                                                 TIODD *a, bool ObservePD) const
{
    Walk(MenuName, Set, ListObj, ReadVar, VarCol, SDVarCol, a, ObservePD);
}

// The walk is iterative (a stack of menus being read, no recursion, so a
// long chain of references cannot exhaust the stack) and enters each menu at
// most once per page: a menu that several menus refer to, or a reference
// cycle, adds its entries once. Look-ups of menus and of entries already in
// ListVar go through hash tables, so the walk stays linear in the menus'
// size.
void TMenuCollection::Walk(const QString &MenuName, TMenuSet &Set, std::vector<TIODDObject *> &ListObj,
                           bool ReadVar, TVariableCollection *VarCol, TVariableCollection *SDVarCol,
                           TIODD *a, bool ObservePD) const
{
    // The first menu of each id wins, as a linear search would find it.
    QHash<QString, const TMenu *> menus;
    for (const auto &m : Menu_List)
        if (!menus.contains(m->Id))
            menus.insert(m->Id, m.get());
    // The NUL separator keeps pairs apart that would join to the same text: id "V_1" with sub "2"
    // and id "V_" with sub "12" both make "V_12" without it.
    const auto key = [](const QString &id, const QString &sub) { return id + QChar(0) + sub; };
    QHash<QString, int> index_of;
    // Entries already in ListVar are indexed first, because each page walks the same Set and
    // reuses entries earlier pages made; the first index of a key wins, as in GetIndexVar.
    for (size_t i = 0; i < Set.ListVar.size(); ++i) {
        const QString k = key(Set.ListVar[i]->VariableID, Set.ListVar[i]->SubIndex);
        if (!index_of.contains(k))
            index_of.insert(k, int(i));
    }
    const auto index_var = [&](const TMenuSetVar *v) { return index_of.value(key(v->VariableID, v->SubIndex), -1); };
    // Keeps index_of in step with ListVar; a key already present keeps its earlier index.
    const auto add_var = [&](std::unique_ptr<TMenuSetVar> v) {
        const QString k = key(v->VariableID, v->SubIndex);
        if (!index_of.contains(k))
            index_of.insert(k, int(Set.ListVar.size()));
        Set.ListVar.push_back(std::move(v));
    };

    // Enters a filled-in candidate; `fill` completes a new entry before it is appended.
    auto enter = [&](std::unique_ptr<TMenuSetVar> cand, const TMenuButton *B, auto &&fill) {
        // A new key is filled and appended; a known one is reused unfilled. Without a button the
        // entry itself goes on the page list; with one, a TMenuBtnVar holding the entry's index
        // goes both on the page and in ListBtn, so several buttons on one variable share one
        // ListVar entry.
        int idx = index_var(cand.get());
        if (idx < 0) {
            fill(*cand);
            add_var(std::move(cand));
            idx = int(Set.ListVar.size()) - 1;
            if (!B)
                ListObj.push_back(Set.ListVar.back().get());
        } else if (!B) {
            ListObj.push_back(Set.ListVar[size_t(idx)].get());
        }
        if (B) {
            auto btn = std::make_unique<TMenuBtnVar>();
            btn->IndexVar = idx;
            btn->btnValue = B->GetBtnValue();
            ListObj.push_back(btn.get());
            Set.ListBtn.push_back(std::move(btn));
        }
    };
    auto candidate = [](const QString &id, const QString &sub) {
        auto c = std::make_unique<TMenuSetVar>();
        c->VariableID = id;
        c->SubIndex = sub;
        return c;
    };
    auto wanted = [&](const QString &varId) {
        if (!ReadVar)
            return false;
        // Variable and record-item references are taken only when ReadVar is set; with ObservePD
        // also set, only the two process-data variables pass.
        return !ObservePD || varId == QLatin1String("V_ProcessDataInput")
               || varId == QLatin1String("V_ProcessDataOutput");
    };

    // Each frame holds a menu and the position of its next entry, so the walk resumes there after
    // a sub-menu ends, in the order recursion would give.
    struct Frame {
        const TMenu *menu;
        size_t next;
    };
    std::vector<Frame> stack;
    QSet<const TMenu *> entered;
    const auto open = [&](const QString &id) {
        const TMenu *m = menus.value(id, nullptr);
        // entered lives for one Walk call, so a menu can be entered again on another page.
        if (!m || entered.contains(m))
            return;   // unknown menu, or entered already on this page
        entered.insert(m);
        stack.push_back({m, 0});
    };
    open(MenuName);
    while (!stack.empty()) {
        Frame &frame = stack.back();
        if (frame.next >= frame.menu->MenuVariableRef_List.size()) {
            stack.pop_back();
            continue;
        }
        const auto &entry = frame.menu->MenuVariableRef_List[frame.next++];
        // A menu reference with a condition adds its condition variable as an entry flagged
        // Condition but puts nothing on the page list; an entry that exists already is only
        // flagged.
        if (auto *mr = dynamic_cast<const TMenuref *>(entry.get())) {
            if (mr->ConditionPresent) {
                auto c = candidate(mr->CondVarId, mr->CondSubInd);
                c->Condition = true;
                const int idx = index_var(c.get());
                if (idx < 0) {
                    c->RealVar = GetVariable(mr->CondVarId, VarCol, SDVarCol);
                    c->SDT = GetSimpleDataType(c->RealVar, Sub_Index_Int(mr->CondSubInd), a);
                    add_var(std::move(c));
                } else {
                    Set.ListVar[size_t(idx)]->Condition = true;
                }
            }
            // The sub-menu is pushed on top, so its entries come before the rest of the current
            // menu.
            open(mr->MenuId);
        } else if (auto *vr = dynamic_cast<const TMenuVariableRef *>(entry.get())) {
            if (!wanted(vr->VariableId))
                continue;
            TVariable *V = GetVariable(vr->VariableId, VarCol, SDVarCol);
            const TDataType *DT = GetDataType(V, a);
            const bool standard = V && V->Is_Standard(a);
            const TMenuButton *B = vr->Button.get();
            // A simple type gives one entry with an empty SubIndex.
            if (DT && DT->IsSimpleDataType) {
                enter(candidate(vr->VariableId, QString()), B, [&](TMenuSetVar &e) {
                    e.RealVar = V;
                    e.SDT = DT->SimpleDataType.get();
                });
            } else if (DT && DT->ComplexDataType && DT->ComplexDataType->ActualComplexDataType != acdtArrayT) {
                const TComplexDataType *c = DT->ComplexDataType.get();
                for (TRecordItem *ri : c->RecordItems()) {
                    enter(candidate(vr->VariableId, QString::number(ri->SubIndex)), B, [&](TMenuSetVar &e) {
                        e.RealVar = V;
                        e.SDT = ri->Resolved_Type(a, standard);
                        if (Sub_Access_Unsupported(c)) {
                            e.SubIndexAccessSup = false;
                            e.SubIndexAccessSupLen = (c->BitLength + 7) / 8;
                            e.SubIndexAccSupBitOffset = ri->BitOffset;
                        }
                    });
                }
            } else if (DT && DT->ComplexDataType) {   // ArrayT
                const TComplexDataType *c = DT->ComplexDataType.get();
                const TSimpleDataType *E = c->Resolved_Element(a, standard);
                // Elements are addressed by an 8-bit sub-index: no more than 255 exist.
                const int n = std::min(V->FixedLengthRestriction > 0 ? V->FixedLengthRestriction : c->Count, 255);
                int w = 0;
                // For string types the width is the fixed length, for others the bit length; the
                // element's entries share it.
                if (E)
                    w = (E->ActualSimpleDataType == asdtStringT || E->ActualSimpleDataType == asdtOctetStringT)
                            ? E->FixedLength : E->BitLength;
                for (int k = 1; k <= n; ++k) {
                    enter(candidate(vr->VariableId, QString::number(k)), B, [&](TMenuSetVar &e) {
                        e.RealVar = V;
                        e.SDT = E;
                        // Without sub-index access, each element carries the length of the whole
                        // array and its own offset: width 16 and 4 elements give ((16 + 7) / 8) *
                        // 4 = 8, and element 3 starts at 16 * 2 = 32.
                        if (Sub_Access_Unsupported(c)) {
                            e.SubIndexAccessSup = false;
                            e.SubIndexAccessSupLen = ((w + 7) / 8) * n;
                            e.SubIndexAccSupBitOffset = w * (k - 1);
                        }
                    });
                }
            } else {
                // A variable whose type does not resolve is still entered; the look-up with
                // sub-index -1 finds no record item, so SDT stays null unless the type is simple.
                enter(candidate(vr->VariableId, QString()), B, [&](TMenuSetVar &e) {
                    e.RealVar = GetVariable(vr->VariableId, VarCol, SDVarCol);
                    e.SDT = GetSimpleDataType(e.RealVar, -1, a);
                });
            }
        } else if (auto *rr = dynamic_cast<const TMenuRecordItemRef *>(entry.get())) {
            if (!wanted(rr->VariableId))
                continue;
            // The entry is keyed by the sub-index text as written, while the type and bit offset
            // use its number; the offset stays 0 when no item has that number.
            enter(candidate(rr->VariableId, rr->SubIndex), rr->Button.get(), [&](TMenuSetVar &e) {
                e.RealVar = GetVariable(rr->VariableId, VarCol, SDVarCol);
                const int sub = Sub_Index_Int(rr->SubIndex);
                e.SDT = GetSimpleDataType(e.RealVar, sub, a);
                const TComplexDataType *c = Complex_Of(GetDataType(e.RealVar, a));
                if (c && Sub_Access_Unsupported(c)) {
                    e.SubIndexAccessSup = false;
                    e.SubIndexAccessSupLen = (c->BitLength + 7) / 8;
                    e.SubIndexAccSupBitOffset = 0;
                    for (TRecordItem *ri : c->RecordItems())
                        if (ri->SubIndex == sub) {
                            e.SubIndexAccSupBitOffset = ri->BitOffset;
                            break;
                        }
                }
            });
        }
    }
}

// ---------------------------------------------------------------- TIODD parts

bool TIODD::Read_ProfileBody_DeviceFunction_UserInterface_SpecialistRoleMenuSet(pugi::xml_node UserInt)
{
    // A new, empty set replaces the old one at each call, even when the description has no
    // SpecialistRoleMenuSet; the result is true in both cases.
    MenuSRSet = std::make_unique<TMenuSet>();
    pugi::xml_node set;
    for (pugi::xml_node c = UserInt.first_child(); c; c = c.next_sibling()) {
        const char *n = c.name();
        // Compares the local name, after any namespace prefix; the first matching child wins.
        const char *colon = strchr(n, ':');
        if (strcmp(colon ? colon + 1 : n, "SpecialistRoleMenuSet") == 0) {
            set = c;
            break;
        }
    }
    if (!set)
        return true;
    auto take = [&](const char *child, QString &target) {
        for (pugi::xml_node c = set.first_child(); c; c = c.next_sibling()) {
            const char *n = c.name();
            const char *colon = strchr(n, ':');
            if (strcmp(colon ? colon + 1 : n, child) == 0) {
                // Only the first child of each name is read; without a menuId attribute the menu
                // id stays as it was.
                if (pugi::xml_attribute at = c.attribute("menuId"))
                    target = QString::fromUtf8(at.value());
                return;
            }
        }
    };
    take("IdentificationMenu", MenuSRSet->Ident_MenuId);
    take("ParameterMenu", MenuSRSet->Param_MenuId);
    take("ObservationMenu", MenuSRSet->Obser_MenuId);
    take("DiagnosisMenu", MenuSRSet->Diagn_MenuId);
    return true;
}

void TIODD::Read_ProfileBody_DeviceFunction_UserInterface_SRMS_GetVar()
{
    if (!MenuSRSet)
        return;
    TMenuSet &s = *MenuSRSet;
    const TMenuCollection &mc = ProfileBody.DeviceFunction.UserInterface.MenuCollection;
    TVariableCollection *VarCol = &ProfileBody.DeviceFunction.VariableCollection;
    struct Page { QString id; std::vector<TIODDObject *> *list; bool read; bool observe; };
    // All pages fill the same Set, so a variable shown on several pages has one ListVar entry;
    // only the observation page walks with ObservePD and without ReadVar.
    const Page pages[] = {
        {s.Ident_MenuId, &s.ListObjIdent, true, false},
        {s.Param_MenuId, &s.ListObjParam, true, false},
        {s.Obser_MenuId, &s.ListObjObser, false, true},
        {s.Diagn_MenuId, &s.ListObjDiagn, true, false},
    };
    for (const Page &p : pages)
        if (!p.id.isEmpty())
            mc.RecorsiveMenuCollectionVar(p.id, s, *p.list, p.read, VarCol, &SD_VariableCollection, this, p.observe);
}

namespace {

QVariant Convert_Default(const QString &t, const TSimpleDataType &S)
{
    switch (S.ActualSimpleDataType) {
    case asdtBooleanT: {
        bool ok = false;
        const qint64 n = IODD_To_Int64(t, &ok);
        // "true" in any letter case, or a number equal to 1, gives true; anything else gives
        // false.
        return QVariant(t.toUpper() == QLatin1String("TRUE") || (ok && n == 1));
    }
    case asdtUIntegerT:
    case asdtIntegerT:
        return QVariant(IODD_To_Int64(t, nullptr));
    case asdtFloat32T: {
        // XML Schema number: a point, whatever the machine's locale.
        return QVariant(IODD_To_Float(t));
    }
    case asdtStringT:
        return QVariant(t);
    // Other types, such as octet strings and times, get a null value.
    default:
        return QVariant();
    }
}

} // namespace

void TIODD::Read_ProfileBody_DeviceFunction_UserInterface_Variables_Default()
{
    if (!MenuSRSet)
        return;
    for (const auto &e : MenuSRSet->ListVar) {
        const TVariable *V = e->RealVar;
        // These entries keep their Value and BitLenght untouched.
        if (!V || V->VarType == vtStdVarRef || !V->DataType)
            continue;
        const bool standard = V->Is_Standard(this);
        const TDataType *DT = V->Resolved_DataType(this, standard);
        if (!DT)
            continue;
        if (DT->IsSimpleDataType) {
            const TSimpleDataType *S = DT->SimpleDataType.get();
            if (!S)
                continue;
            // V_SystemCommand is always given 8 bits, whatever its type's bit length.
            e->BitLenght = e->VariableID == QLatin1String("V_SystemCommand") ? 8 : S->BitLength;
            // An empty default leaves Value unset, while BitLenght is still filled.
            if (!V->DefaultValue.isEmpty())
                e->Value = Convert_Default(V->DefaultValue, *S);
            continue;
        }
        const TComplexDataType *c = Complex_Of(DT);
        // A complex type needs a numeric sub-index; an empty or non-numeric one is skipped.
        if (!c || e->SubIndex.isEmpty())
            continue;
        const int sub = Str_To_Int_Def(e->SubIndex, -1);
        if (sub < 0)
            continue;
        if (c->ActualComplexDataType == acdtRecordT) {
            QString D;
            bool found = false;
            // A record's default comes from the first record item info with the same subindex;
            // without one, or when it is empty, nothing is set.
            for (const auto &info : V->RecordItemInfoList)
                if (info->Subindex == sub) {
                    D = info->DefaultValue;
                    found = true;
                    break;
                }
            if (!found || D.isEmpty())
                continue;
            // Every item with that sub-index sets the length and value, so the last one wins.
            for (const TRecordItem *ri : c->RecordItems()) {
                const TSimpleDataType *S = ri->SubIndex == sub ? ri->Resolved_Type(this, standard) : nullptr;
                if (!S)
                    continue;
                e->BitLenght = S->BitLength;
                e->Value = Convert_Default(D, *S);
            }
        } else if (const TSimpleDataType *E = c->Resolved_Element(this, standard)) {
            switch (E->ActualSimpleDataType) {
            case asdtBooleanT: e->BitLenght = 1; break;
            case asdtUIntegerT:
            case asdtIntegerT: e->BitLenght = E->BitLength; break;
            case asdtFloat32T: e->BitLenght = 32; break;
            case asdtStringT:
            case asdtOctetStringT: e->BitLenght = E->FixedLength; break;
            case asdtTimeT: e->BitLenght = IODD_TimeT_BitLength; break;
            case asdtTimeSpanT: e->BitLenght = 64; break;
            case asdtNONE: break;
            }
        }
    }
}
