/*
 * Builds the display texts and the edit and visibility rules for the lower panels of one IO-Link
 * port, from the port object's settings and the facts of its decoded IODD. The variable and
 * process-data builders emit one row for the whole entry, then one per record item or array
 * element. Each row starts as an empty list of the grid's column count, so cells are filled by
 * column index. Which place columns are shown, sized or locked depends on the edition and, for the
 * master family, on the fieldbus protocol.
 */
#include "iolink/iolink_panels.h"

#include "common/numbers.h"
#include "common/product_tables.h"
#include "iolink/exchange_positions.h"
#include "iolink/iodd_reader.h"

namespace {

// Text of the check-box columns and of the I/O "Invert" cell.
QString YN(bool b) { return b ? QStringLiteral("Y") : QStringLiteral("N"); }

// Columns "Position" to "Read Time (ms)" are shown.
bool Places_Shown(int edition, int protocol)
{
    switch (edition) {
    case Edition::Modbus_RTU_Slave:
    case Edition::Modbus_TCP_Slave:
    case Edition::BACnet_Slave:
    case Edition::CAN:
    case Edition::CANopen:
    case Edition::PROFINET:
    case Edition::SNMP_Agent:
    case Edition::EtherCAT: return true;
    default:
        // Protocols 1 to 4 are PROFINET, EtherNetIP, Modbus TCP and EtherCAT, so every
        // master-family protocol but None shows the places.
        return Is_Master_Family(edition) && protocol >= IOLink_Protocol::PROFINET
               && protocol <= IOLink_Protocol::EtherCAT;
    }
}

bool On_CMD_Hidden(int edition, int protocol)
{
    // These two editions hide "On CMD" whatever the protocol; in the master family only Modbus TCP
    // and None keep it.
    if (edition == Edition::PROFINET || edition == Edition::EtherCAT)
        return true;
    return Is_Master_Family(edition)
           && (protocol == IOLink_Protocol::PROFINET || protocol == IOLink_Protocol::EtherNetIP
               || protocol == IOLink_Protocol::EtherCAT);
}

// The places of the variables are computed, their cells locked.
bool Var_Places_Locked(int edition, int protocol)
{
    // When true, the four place cells (write and read position and start bit) become read-only in
    // IOLink_Var_Cell_Read_Only.
    if (edition == Edition::EtherCAT)
        return true;
    return Is_Master_Family(edition)
           && (protocol == IOLink_Protocol::PROFINET || protocol == IOLink_Protocol::EtherCAT);
}

bool Place_Widths(int edition, int protocol)
{
    // The same editions as Places_Shown except PROFINET and EtherCAT, which show the place columns
    // at the grid's default width.
    switch (edition) {
    case Edition::Modbus_RTU_Slave:
    case Edition::Modbus_TCP_Slave:
    case Edition::BACnet_Slave:
    case Edition::CAN:
    case Edition::CANopen:
    case Edition::SNMP_Agent: return true;
    default: return Is_Master_Family(edition) && protocol == IOLink_Protocol::Modbus_TCP;
    }
}

// The settings columns of a variable row from the port object.
void Settings_Cells(QStringList &cells, const TChannel_IOLink &port, const QString &index, const QString &sub)
{
    // One look-up for the row (the port's getters each search the list); a
    // variable the list does not hold shows "N" and empty cells, as they give.
    using namespace IOLink_Var_Col;
    // A negative index means the list has no entry for this index and sub-index, and v stays null.
    const int i = port.Get_Index(index, sub);
    const TVarObjValue *v = i < 0 ? nullptr : &port.Var_List[i];
    // Pointer to a QString member, so one lambda serves each text column and gives an empty string
    // when v is null.
    auto text = [v](QString TVarObjValue::*field) { return v ? v->*field : QString(); };
    cells[Enable] = YN(v && v->Enable);
    cells[Value] = text(&TVarObjValue::Value);
    cells[Position] = text(&TVarObjValue::Position);
    cells[Start_Bit] = text(&TVarObjValue::Bit);
    cells[On_CMD] = YN(v && v->On_CMD);
    cells[On_Change] = YN(v && v->On_Change);
    cells[On_Timer] = YN(v && v->On_Timer);
    cells[Time] = text(&TVarObjValue::Time);
    cells[Read_Pos] = text(&TVarObjValue::ReadPos);
    cells[Read_Start_Bit] = text(&TVarObjValue::ReadBit);
    cells[Read_Time] = text(&TVarObjValue::ReadTime);
}

// Callers assign cells by column constant, so every list must already hold n entries; n of 0 or
// less gives an empty list.
QStringList Empty_Cells(int n)
{
    QStringList l;
    l.reserve(n);
    for (int i = 0; i < n; ++i)
        l << QString();
    return l;
}

} // namespace

// ---------------------------------------------------------------- variables grid

const int IOLink_Var_Header_Ids[IOLink_Var_Col::Count] = {1247, 1218, 1219, 1220, 1221, 1222, 1223, 1224,
                                                          1294, 1295, 1296, 1225, 1226, 1271, 1272, 1273,
                                                          1274, 1275, 1276, 1734, 1737, 1729, 1227};

bool IOLink_Var_Is_Check_Column(int col)
{
    using namespace IOLink_Var_Col;
    return col == Enable || col == On_CMD || col == On_Change || col == On_Timer;
}

// Example: master family with Modbus TCP (3) passes Places_Shown and is not in On_CMD_Hidden, so
// columns 13 to 21 all show; with PROFINET (1) column 15 alone is hidden.
bool IOLink_Var_Column_Shown(int edition, int protocol, int col)
{
    using namespace IOLink_Var_Col;
    if (col < Position || col > Read_Time)
        return true;
    if (!Places_Shown(edition, protocol))
        return false;
    return !(col == On_CMD && On_CMD_Hidden(edition, protocol));
}

int IOLink_Var_Column_Width(int edition, int protocol, int col)
{
    // facts covers columns 0 to 12 (Enable to Value) and places covers 13 to 21, so their lengths
    // must track the column constants. Example: Read_Time (21) gives places[8] = 70.
    static const int facts[] = {45, 40, 64, 100, 200, 64, 70, 50, 80, 80, 80, 80, 64};
    static const int places[] = {55, 55, 50, 70, 60, 50, 55, 55, 70};
    using namespace IOLink_Var_Col;
    if (col >= 0 && col < Position)
        return facts[col];
    if (col >= Position && col <= Read_Time)
        return Place_Widths(edition, protocol) ? places[col - Position] : 0;
    // Any column outside 0 to 22 also gets 0.
    return col == Description ? 100 : 0;
}

bool IOLink_Var_Is_Fact_Column(int col)
{
    using namespace IOLink_Var_Col;
    return (col >= Index && col <= Default_Value) || col == Description;
}

// Checks run in order: facts first, then locked places, then the access text, which is compared
// exactly. Example: a "Read Only" row locks Value to Time (12-18) but leaves the read places
// (19-21) editable. Enable (0) is never locked, and any other access text leaves every settings
// cell editable.
bool IOLink_Var_Cell_Read_Only(int edition, int protocol, const QString &access, int col)
{
    using namespace IOLink_Var_Col;
    if (IOLink_Var_Is_Fact_Column(col))
        return true;
    if ((col == Position || col == Start_Bit || col == Read_Pos || col == Read_Start_Bit)
        && Var_Places_Locked(edition, protocol))
        return true;
    if (access == QLatin1String("Read Only"))
        return col >= Value && col <= Time;
    if (access == QLatin1String("Write Only"))
        return col >= Read_Pos && col <= Read_Time;
    return false;
}

QVector<TIOLink_Var_Row> IOLink_Var_Rows(const TChannel_IOLink &port, const TVariable &aVar, const TVariable *refVar,
                                         bool VarRef, const TIODD &iodd)
{
    using namespace IOLink_Var_Col;
    QVector<TIOLink_Var_Row> rows;
    const QString index = QString::number(aVar.Index);

    // The whole-variable row has no sub-index, so its settings come from the list entry with an
    // empty sub-index.
    TIOLink_Var_Row main;
    main.Cells = Empty_Cells(Count);
    QStringList &m = main.Cells;
    Settings_Cells(m, port, index, QString());
    m[Index] = index;
    m[Id] = aVar.Id;
    m[Name] = iodd.GetDesc_ExtTextCol(VarRef, aVar.Name);
    m[Type] = aVar.Get_DataType(&iodd, VarRef);
    m[Access] = aVar.Get_AccessRights();
    m[Length] = aVar.Get_Length(&iodd, VarRef);
    m[SindAccSupp] = aVar.Get_SubIndAccSup(&iodd, VarRef);
    // The whole variable's total bit length is its own length, at bit offset 0.
    m[TotBitLen] = m[Length];
    m[BitOff] = QStringLiteral("0");
    // A standard variable shown through a reference takes the reference's default value.
    m[Default_Value] = refVar ? refVar->DefaultValue : aVar.DefaultValue;
    m[Description] = iodd.GetDesc_ExtTextCol(VarRef, aVar.Description);

    // Every row's "Enable" shows the entry's flag, the whole variable's too:
    // the editor never sets it on a whole array or record whose elements or
    // items have rows of their own, so it is set there only when a file
    // holds it, and the user sees it and can clear it.
    const TDataType *dt = aVar.Resolved_DataType(&iodd, VarRef);
    // main is copied into rows but stays in scope, so m remains valid for item_row and the array
    // branch below.
    rows.append(main);

    // Sub-rows inherit Access, SindAccSupp and TotBitLen from the whole variable and look up their
    // settings by their own sub-index.
    auto item_row = [&](const QString &sub) {
        TIOLink_Var_Row r;
        r.Cells = Empty_Cells(Count);
        Settings_Cells(r.Cells, port, index, sub);
        r.Cells[Index] = index;
        r.Cells[SubIndex] = sub;
        r.Cells[Id] = aVar.Id;
        r.Cells[Access] = m[Access];
        r.Cells[SindAccSupp] = m[SindAccSupp];
        r.Cells[TotBitLen] = m[TotBitLen];
        r.Cells[BitOff] = QStringLiteral("0");
        return r;
    };
    if (const TComplexDataType *record = Record_Of(dt)) {
        for (const TRecordItem *item : record->RecordItems()) {
            TIOLink_Var_Row r = item_row(QString::number(item->SubIndex));
            QStringList &t = r.Cells;
            t[Name] = iodd.GetDesc_ExtTextCol(VarRef, item->Name);
            t[Type] = item->Get_ActualSimpleDataType(&iodd, VarRef);
            t[Length] = item->Get_Length(&iodd, VarRef);
            // The item's access restriction replaces the inherited access only when the IODD gives
            // one, which in turn changes which cells IOLink_Var_Cell_Read_Only locks.
            if (item->AccessRightResPresent)
                t[Access] = item->GetAccessRightRestrictionStr();
            t[BitOff] = QString::number(item->BitOffset);
            // The first info entry with the item's sub-index supplies the default; with none, the
            // cell stays empty.
            for (const auto &info : aVar.RecordItemInfoList)
                if (info->Subindex == item->SubIndex) {
                    t[Default_Value] = info->DefaultValue;
                    break;
                }
            t[Description] = iodd.GetDesc_ExtTextCol(VarRef, item->Description);
            rows.append(r);
        }
    } else if (const TComplexDataType *array = Element_Array_Of(dt)) {
        const TSimpleDataType *elem = array->ArrayElement();
        for (int k = 0; k < array->Count; ++k) {
            TIOLink_Var_Row r = item_row(QString::number(k));
            QStringList &t = r.Cells;
            t[Name] = m[Name];
            t[Type] = elem->Get_ActualSimpleDataType(&iodd, VarRef);
            t[Length] = elem->Get_Length(&iodd, VarRef);
            t[Description] = m[Description];
            rows.append(r);
        }
    }
    return rows;
}

// Standard-variable references come first: only entries of type vtStdVarRef whose standard
// variable resolves are kept, with aVar the standard variable and refVar the reference. Then come
// own variables of type vtVariable.
QVector<TIOLink_Var_Entry> IOLink_Var_Entries(const TIODD &iodd)
{
    QVector<TIOLink_Var_Entry> out;
    const auto &vc = iodd.ProfileBody.DeviceFunction.VariableCollection;
    for (const auto &ref : vc.StdVar_List) {
        if (ref->VarType != vtStdVarRef)
            continue;
        if (const TVariable *std_var = ref->Get_Index_Var_Ref(&iodd))
            out.append(TIOLink_Var_Entry{std_var, ref.get(), true});
    }
    for (const auto &v : vc.Var_List)
        if (v->VarType == vtVariable)
            out.append(TIOLink_Var_Entry{v.get(), nullptr, false});
    return out;
}

bool IOLink_Has_Own_Variables(const TIODD &iodd)
{
    return !iodd.ProfileBody.DeviceFunction.VariableCollection.Var_List.empty();
}

// ---------------------------------------------------------------- process data

const int IOLink_PD_In_Header_Ids[IOLink_PD_Col::Count] = {1251, 1252, 1253, 1254, 1255, 1256, 1257, 1259, 1260, 1743};
const int IOLink_PD_Out_Header_Ids[IOLink_PD_Col::Count] = {1261, 1262, 1263, 1264, 1265, 1266, 1267, 1269, 1270, 1744};

QString IOLink_Modbus_Add(const QString &position)
{
    // Example: "7" gives "3" and "1" gives "0"; "abc" becomes -1 through the default and, like
    // "-4", gives "".
    const int p = Str_To_Int_Def(position, -1);
    return p < 0 ? QString() : QString::number(p / 2);
}

bool IOLink_Modbus_Add_Shown(int edition, int protocol)
{
    return Is_Master_Family(edition) && protocol == IOLink_Protocol::Modbus_TCP;
}

QVector<QStringList> IOLink_PD_Rows(const TChannel_IOLink &port, const TProcessDataInOut &aPD, bool PdIn,
                                    const TIODD &iodd)
{
    using namespace IOLink_PD_Col;
    QVector<QStringList> rows;
    // Settings come from the port by process-data id and sub-index text, so each row reads its own
    // place, gradient and offset.
    auto row = [&](const QString &sub) {
        QStringList r = Empty_Cells(Count);
        r[Id] = aPD.Id;
        r[SubIndex] = sub;
        r[Gradient] = port.PD_Get_Gradient(PdIn, aPD.Id, sub);
        r[Offset] = port.PD_Get_Offset(PdIn, aPD.Id, sub);
        r[Position] = port.PD_Get_Position(PdIn, aPD.Id, sub);
        r[Start_Bit] = port.PD_Get_Bit(PdIn, aPD.Id, sub);
        return r;
    };
    const TDataType *dt = aPD.Resolved_DataType(&iodd);
    // A simple type gives a single row with an empty sub-index and the length from BitLength.
    if (!Complex_Of(dt)) {
        QStringList r = row(QString());
        r[Name] = iodd.GetDesc_ExtTextCol(false, aPD.Name);
        r[Type] = aPD.Get_DataTypeStr(&iodd);
        r[Length] = QString::number(aPD.BitLength);
        rows.append(r);
    } else if (const TComplexDataType *record = Record_Of(dt)) {
        for (const TRecordItem *item : record->RecordItems()) {
            QStringList r = row(QString::number(item->SubIndex));
            r[Name] = iodd.GetDesc_ExtTextCol(false, item->Name);
            r[Type] = item->Get_ActualSimpleDataType(&iodd, false);
            r[Length] = item->Get_Length(&iodd, false);
            rows.append(r);
        }
    } else if (const TComplexDataType *c = Element_Array_Of(dt)) {
        const TSimpleDataType *elem = c->ArrayElement();
        const QString name = iodd.GetDesc_ExtTextCol(false, aPD.Name);
        const QString type = elem->Get_ActualSimpleDataType(&iodd, false);
        const QString length = elem->Get_Length(&iodd, false);
        for (int k = 0; k < c->Count; ++k) {
            // Element k shows sub-index k+1 but takes its place from the array getters by the
            // zero-based k. Those places replace the ones looked up by sub-index.
            QStringList r = row(QString::number(k + 1));
            r[Name] = name;
            r[Type] = type;
            r[Length] = length;
            r[Position] = port.PD_Get_Position_Arr(PdIn, aPD.Id, k);
            r[Start_Bit] = port.PD_Get_Bit_Arr(PdIn, aPD.Id, k);
            rows.append(r);
        }
    }
    // Runs after every place is final, so "Modbus Add" always matches the Position cell shown.
    for (QStringList &r : rows)
        r[Modbus_Add] = IOLink_Modbus_Add(r[Position]);
    return rows;
}

QStringList IOLink_PD_Condition_Items(const TIODD &iodd)
{
    QStringList items;
    const TDeviceFunction &df = iodd.ProfileBody.DeviceFunction;
    for (const auto &pd : df.ProcessDataCollection.ProcessData_List) {
        const TCondition *cond = pd->Condition.get();
        const QString id = cond ? cond->VariableId : QString();
        const QString sub = cond ? cond->SubIndex : QString();
        // Without a condition the value is 0 and id and sub-index are empty, so the item reads "
        // 0".
        const QString value = QString::number(cond ? cond->Value : 0);
        // The variable is looked up only when there is a condition, so the named form needs both a
        // condition and a variable with that id.
        const TVariable *var = cond ? df.VariableCollection.Get_Variables_IDs(id) : nullptr;
        if (var)
            items << QStringLiteral("Var Name : ") + iodd.GetDesc_ExtTextCol(false, var->Name)
                             + QStringLiteral(", SubIndex : ") + sub + QStringLiteral(", Value : ") + value;
        else
            items << id + QLatin1Char(' ') + sub + QLatin1Char(' ') + value;
    }
    return items;
}

// ---------------------------------------------------------------- events

const int IOLink_Event_Header_Ids[IOLink_Event_Col::Count] = {1717, 1718, 1719, 1720, 1721, 1722, 1723, 1724};

QVector<QStringList> IOLink_Event_Rows(const TChannel_IOLink &port)
{
    using namespace IOLink_Event_Col;
    QVector<QStringList> rows;
    for (const TEventObjValue &e : port.Event_List) {
        QStringList r = Empty_Cells(Count);
        r[Enable] = YN(e.Enable);
        r[Code] = e.Code;
        r[Name] = e.Name;
        r[Type] = e.EventType;
        r[TimeOut] = e.TimeOut;
        r[Position] = e.Position;
        r[Start_Bit] = e.Bit;
        r[Mnemonic] = e.Mnemonic;
        rows.append(r);
    }
    // A placeholder row with Enable "N" keeps the grid from being empty when the port has no
    // events.
    if (rows.isEmpty()) {
        QStringList r = Empty_Cells(Count);
        r[Enable] = YN(false);
        rows.append(r);
    }
    return rows;
}

// ---------------------------------------------------------------- identity, transport

TIOLink_Identity_Texts IOLink_Identity_Texts(const TIODD &iodd)
{
    const TDeviceIdentity &d = iodd.ProfileBody.DeviceIdentity;
    // Every identity text goes through the IODD's text lookup, so text ids show as their texts and
    // plain values as themselves.
    auto text = [&](const QString &x) { return iodd.GetDesc_ExtTextCol(false, x); };
    TIOLink_Identity_Texts t;
    t.VendorId = text(d.VendorId);
    t.VendorName = text(d.VendorName);
    t.DeviceId = text(d.DeviceId);
    t.VendorText = text(d.VendorText);
    t.VendorUrl = text(d.VendorUrl);
    t.DeviceName = text(d.DeviceName);
    t.DeviceFamily = text(d.DeviceFamily);
    for (const auto &v : d.DeviceVariant_List)
        t.Variants.append(QStringList{text(v->ProductId), text(v->Name), text(v->Description)});
    return t;
}

TIOLink_Transport_Texts IOLink_Transport_Texts(const TIODD &iodd)
{
    const TPhysicalLayer &p = iodd.PhysicalLayer;
    TIOLink_Transport_Texts t;
    t.BitRate = iodd.GetDesc_ExtTextCol(false, p.BitRate);
    t.MinCycleTime = iodd.GetDesc_ExtTextCol(false, p.MinCycleTime);
    // The flag is shown as "True" or "False".
    t.SIOSupported = p.SIOSupported ? QStringLiteral("True") : QStringLiteral("False");
    t.MSequenceCapability = iodd.GetDesc_ExtTextCol(false, p.MSequenceCapability);
    return t;
}

// ---------------------------------------------------------------- I/O options

const int IOLink_IO_Header_Ids[IOLink_IO_Col::Count] = {1710, 1711, 1712, 1713, 1714, 1733, 1715};

QStringList IOLink_Input_Types()
{
    // The DIn pin 4 row below uses the second item's exact text, so the two must stay equal.
    return {QStringLiteral("None"), QStringLiteral("PNP (Pull Down)"), QStringLiteral("NPN (Pull UP)")};
}

TIOLink_IO_Options IOLink_IO_Options(const TChannel_IOLink &port, int edition, int protocol)
{
    TIOLink_IO_Options o;
    o.Place_Read_Only = IOLink_Auto_Placement(edition, protocol);
    // Both rows start as empty lists of the column count, so the branch that fills neither row
    // still has cells to write into.
    o.Rows[0] = o.Rows[1] = Empty_Cells(IOLink_IO_Col::Count);
    const QStringList pin2 = {QStringLiteral("Pin 2"), QStringLiteral("Read Only"), port.Pin2_Pos, port.Pin2_Bit,
                              port.Pin2_Inv,           port.Pin2_In_Type,           port.Pin2_Mne};
    // Pin 2 is shown only for a type A port whose ReadPin2 is "Y".
    const bool pin2_shown = port.TypeA && port.ReadPin2 == QLatin1String("Y");
    const QString &mode = port.Pin4Mode;
    const bool din = mode == QLatin1String("DIn");
    // In DIn and DOut modes both rows are filled and pin 4 stays shown. Its access is "Read" for
    // DIn and "Write" for DOut, and its input type is "PNP (Pull Down)" for DIn and empty for
    // DOut.
    if (din || mode == QLatin1String("DOut")) {
        o.Rows[0] = pin2;
        o.Rows[1] = {QStringLiteral("Pin 4"),
                     din ? QStringLiteral("Read") : QStringLiteral("Write"),
                     port.Pin4_Pos,
                     port.Pin4_Bit,
                     port.Pin4_Inv,
                     din ? QStringLiteral("PNP (Pull Down)") : QString(),
                     port.Pin4_Mne};
        o.Shown[0] = pin2_shown;
        o.Pin4_Input_Read_Only = true; // pin 4's input type is fixed by its mode
    } else if (mode == QLatin1String("IO-Link") && port.ReadPin2 == QLatin1String("Y")) {
        o.Rows[0] = pin2;
        o.Shown[0] = pin2_shown;
        o.Shown[1] = false;
    } else {
        o.Rows[0][IOLink_IO_Col::Invert] = YN(false);
        o.Shown[1] = false;
        o.Pin_Read_Only = true;
    }
    return o;
}
