/*
 * Lookups over an IO-Link channel's variable list, its two optional process-data lists (in and
 * out) and its event list. Variables match on index and subindex, process-data entries on variable
 * id and subindex, and events on code; each search takes the first match. The getters go through
 * Find_Var or Find_PD and return a fixed default when nothing matches. A process-data list stays
 * absent until PD_List creates it, and ProcessData_Erase makes both lists absent again.
 */
#include "iolink/channel_iolink.h"

// Returns the address of the matching element inside Var_List, or null. Callers read it at once.
const TVarObjValue *TChannel_IOLink::Find_Var(const QString &index, const QString &subindex) const
{
    const int i = Get_Index(index, subindex);
    return i < 0 ? nullptr : &Var_List[i];
}

// Linear search with exact, case-sensitive text comparison. If two entries share an index and
// subindex, the later one is never found.
int TChannel_IOLink::Get_Index(const QString &index, const QString &subindex) const
{
    for (int i = 0; i < Var_List.size(); ++i)
        if (Var_List[i].Index == index && Var_List[i].SubIndex == subindex)
            return i;
    return -1;
}

// A missing variable counts as disabled, and the same holds for the On_ flags below.
bool TChannel_IOLink::Get_Enable(const QString &index, const QString &subindex) const
{
    const auto *v = Find_Var(index, subindex);
    return v && v->Enable;
}

// A missing variable gives an empty text. The other text getters below do the same.
QString TChannel_IOLink::Get_Value(const QString &index, const QString &subindex) const
{
    const auto *v = Find_Var(index, subindex);
    return v ? v->Value : QString();
}

QString TChannel_IOLink::Get_Position(const QString &index, const QString &subindex) const
{
    const auto *v = Find_Var(index, subindex);
    return v ? v->Position : QString();
}

QString TChannel_IOLink::Get_Bit(const QString &index, const QString &subindex) const
{
    const auto *v = Find_Var(index, subindex);
    return v ? v->Bit : QString();
}

QString TChannel_IOLink::Get_Time(const QString &index, const QString &subindex) const
{
    const auto *v = Find_Var(index, subindex);
    return v ? v->Time : QString();
}

QString TChannel_IOLink::Get_Read_Position(const QString &index, const QString &subindex) const
{
    const auto *v = Find_Var(index, subindex);
    return v ? v->ReadPos : QString();
}

QString TChannel_IOLink::Get_Read_Bit(const QString &index, const QString &subindex) const
{
    const auto *v = Find_Var(index, subindex);
    return v ? v->ReadBit : QString();
}

QString TChannel_IOLink::Get_ReadTime(const QString &index, const QString &subindex) const
{
    const auto *v = Find_Var(index, subindex);
    return v ? v->ReadTime : QString();
}

bool TChannel_IOLink::Get_On_CMD(const QString &index, const QString &subindex) const
{
    const auto *v = Find_Var(index, subindex);
    return v && v->On_CMD;
}

bool TChannel_IOLink::Get_On_Change(const QString &index, const QString &subindex) const
{
    const auto *v = Find_Var(index, subindex);
    return v && v->On_Change;
}

bool TChannel_IOLink::Get_On_Timer(const QString &index, const QString &subindex) const
{
    const auto *v = Find_Var(index, subindex);
    return v && v->On_Timer;
}

// An absent list (never created, or erased) and an unmatched entry both give -1.
int TChannel_IOLink::PD_Get_Index(bool PdIn, const QString &VarId, const QString &SubIndex) const
{
    const auto &list = PD_List_Opt(PdIn);
    if (!list)
        return -1;
    for (int i = 0; i < list->size(); ++i)
        if ((*list)[i].variableId == VarId && (*list)[i].SubIndex == SubIndex)
            return i;
    return -1;
}

// PD_List_Opt is read a second time, which is valid here because a found index means the list
// exists.
const TProcDataObjValue *TChannel_IOLink::Find_PD(bool PdIn, const QString &VarId, const QString &SubIndex) const
{
    const int i = PD_Get_Index(PdIn, VarId, SubIndex);
    return i < 0 ? nullptr : &(*PD_List_Opt(PdIn))[i];
}

// Without a matching entry, the gradient defaults to "1" and the offset to "0", not to empty text.
QString TChannel_IOLink::PD_Get_Gradient(bool PdIn, const QString &VarId, const QString &SubIndex) const
{
    const auto *p = Find_PD(PdIn, VarId, SubIndex);
    return p ? p->gradient : QStringLiteral("1");
}

QString TChannel_IOLink::PD_Get_Offset(bool PdIn, const QString &VarId, const QString &SubIndex) const
{
    const auto *p = Find_PD(PdIn, VarId, SubIndex);
    return p ? p->offset : QStringLiteral("0");
}

QString TChannel_IOLink::PD_Get_UnitCode(bool PdIn, const QString &VarId, const QString &SubIndex) const
{
    const auto *p = Find_PD(PdIn, VarId, SubIndex);
    return p ? p->unitCode : QString();
}

QString TChannel_IOLink::PD_Get_Position(bool PdIn, const QString &VarId, const QString &SubIndex) const
{
    const auto *p = Find_PD(PdIn, VarId, SubIndex);
    return p ? p->position : QString();
}

QString TChannel_IOLink::PD_Get_Bit(bool PdIn, const QString &VarId, const QString &SubIndex) const
{
    const auto *p = Find_PD(PdIn, VarId, SubIndex);
    return p ? p->bit : QString();
}

// The name argument is ignored. SubIndex is used as the position in the list, so 0 is the first
// entry, and a value out of range gives empty text.
QString TChannel_IOLink::PD_Get_Position_Arr(bool PdIn, const QString &, int SubIndex) const
{
    const auto &list = PD_List_Opt(PdIn);
    if (!list || SubIndex < 0 || SubIndex >= list->size())
        return QString();
    return (*list)[SubIndex].position;
}

QString TChannel_IOLink::PD_Get_Bit_Arr(bool PdIn, const QString &, int SubIndex) const
{
    const auto &list = PD_List_Opt(PdIn);
    if (!list || SubIndex < 0 || SubIndex >= list->size())
        return QString();
    return (*list)[SubIndex].bit;
}

// Matches on RealCode and returns the position of the first match, or -1.
int TChannel_IOLink::Event_Get_Index(int Code) const
{
    for (int i = 0; i < Event_List.size(); ++i)
        if (Event_List[i].RealCode == Code)
            return i;
    return -1;
}

// Resets both lists to absent rather than emptying them, so PD_Get_Index returns -1 until PD_List
// creates them again.
void TChannel_IOLink::ProcessData_Erase()
{
    ProcDataIn_List.reset();
    ProcDataOut_List.reset();
}

// Creates an empty list on first use, which lets callers append through the returned reference.
QVector<TProcDataObjValue> &TChannel_IOLink::PD_List(bool PdIn)
{
    auto &list = PdIn ? ProcDataIn_List : ProcDataOut_List;
    if (!list)
        list.emplace();
    return *list;
}
