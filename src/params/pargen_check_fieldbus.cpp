/*
 * Validates the Modbus, BACnet, CANopen, DeviceNet, J1939 and NMEA 2000 panel values through a
 * small chaining Checker. Each check builds a Checker over the values, calls its rules in panel
 * order and returns the failure it ends up holding. Once a rule fails, the later rules see ok() as
 * false and do nothing, so the first failing id is kept. Each range, port, octet, stop-bit and
 * name rule stamps a fixed failure id. The BACnet checks branch on the link type, so only the
 * chosen link's rows are looked at.
 */
#include "params/pargen_check_fieldbus.h"

#include "common/numbers.h"
#include "params/pargen_names.h"

namespace {

// Runs the checks in order; the first failure wins.
struct Checker {
    // A reference: a Checker must not outlive the values it was built on, and each check here uses
    // it within one function.
    const ParGen_Values &v;
    // Stays empty until a rule fails; every rule here leaves the second member empty.
    ParGen_Failure f;

    bool ok() const { return !f.failed(); }
    Checker &range(const char *element, int lo, int hi, int id)
    {
        // Both bounds are inclusive; range(..., 1, 247, 880) accepts 1 and 247 and fails on 0 or
        // 248.
        if (ok() && !ParGen_In_Range(v.value(QLatin1String(element)), lo, hi))
            f = {id, {}};
        return *this;
    }
    Checker &port(const char *element, std::initializer_list<int> forbidden, int id)
    {
        if (!ok())
            return *this;
        // Port 0 is allowed; the negative test also rejects the -1 that ParGen_Number passes as
        // its default.
        const int n = ParGen_Number(v.value(QLatin1String(element)));
        bool bad = n < 0 || n > 65535;
        // Each forbidden port is compared in turn: the BACnet slave forbids 10000 and 10001, the
        // other callers forbid only 10000.
        for (int x : forbidden)
            bad = bad || n == x;
        if (bad)
            f = {id, {}};
        return *this;
    }
    Checker &octets(const QString &stem, int first_id)
    {
        // ParGen_Check_Octets numbers failures by octet position, so octet 3 of this stem fails
        // with first_id + 2.
        if (ok())
            f = ParGen_Check_Octets(v, ParGen_Octet_Names(stem), first_id);
        return *this;
    }
    // IP and mask octets of <stem>_IP and <stem>_SM, then <stem>_GAT while
    // <stem>_EN_GAT is ticked; four failure ids each from first_id on.
    Checker &address(const QString &stem, int first_id)
    {
        // Ids run in blocks of four. For the Modbus TCP master (881), the IP is 881-884, the mask
        // 885-888 and the gateway 889-892, which leaves 893 for the timeout that follows.
        octets(stem + PG::Suffix_IP, first_id);
        octets(stem + PG::Suffix_SM, first_id + 4);
        // The gateway is looked at only when its box holds exactly "1", and only if the IP and the
        // mask passed.
        if (ok() && v.value(stem + PG::Suffix_EN_GAT) == QLatin1String("1"))
            octets(stem + PG::Suffix_GAT, first_id + 8);
        return *this;
    }
    Checker &stop_bits(const char *parity, const char *stop, int id)
    {
        if (ok() && !ParGen_Stop_Bits_Valid(v.value(QLatin1String(parity)), v.value(QLatin1String(stop))))
            f = {id, {}};
        return *this;
    }
    Checker &name(const char *element, int id)
    {
        // Check_Device_Name returns true for a bad name, so a true result is the failure here.
        if (ok() && Check_Device_Name(v.value(QLatin1String(element))))
            f = {id, {}};
        return *this;
    }
};

} // namespace

bool ParGen_Stop_Bits_Valid(const QString &parity_index, const QString &stop_bits_index)
{
    // Fails only when both indexes are above 0. Parity "2" with stop bits "1" fails, while parity
    // "0" with "1", or parity "2" with "0", passes. A "-1" for no selection is not above 0 and so
    // never fails.
    return !(Str_To_Int_Def(stop_bits_index, 0) > 0 && Str_To_Int_Def(parity_index, 0) > 0);
}

ParGen_Failure Check_Modbus_Master(const ParGen_Values &v)
{
    return Checker{v, {}}
        .stop_bits(PG::ModbusM_PARITY, PG::ModbusM_STOPBITS, 876)
        .range(PG::ModbusM_TIMEOUT, 0, 100000, 877)
        .range(PG::ModbusM_CYCLIC, 0, 10000, 878)
        .f;
}

ParGen_Failure Check_Modbus_Slave(const ParGen_Values &v)
{
    return Checker{v, {}}
        .stop_bits(PG::MODBUS_SLAVE_PARITY, PG::MODBUS_SLAVE_STOPBITS, 879)
        .range(PG::MODBUS_SLAVE_IDDEVICE, 1, 247, 880)
        .f;
}

ParGen_Failure Check_Modbus_TCP_Master(const ParGen_Values &v)
{
    return Checker{v, {}}
        .address(PG::Modbus_TCP_Master, 881)
        .range(PG::Modbus_TCP_Master_TimeOut, 0, 100000, 893)
        .range(PG::Modbus_TCP_Master_Cyclic, 0, 10000, 894)
        .f;
}

ParGen_Failure Check_Modbus_TCP_Slave(const ParGen_Values &v)
{
    return Checker{v, {}}
        .address(PG::Modbus_TCP_Slave, 895)
        .port(PG::Modbus_TCP_Slave_Port, {10000}, 907)
        .f;
}

bool Check_Device_Name(const QString &name)
{
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // Only ASCII digits and letters pass; "Dev_1" stops at '_' and reports true. An empty name
        // never enters the loop and gives false.
        const bool good = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        if (!good)
            return true;
    }
    return false;
}

bool ParGen_BACnet_Is_IP(const QString &type_index)
{
    // -1 as the default keeps an unreadable index from equalling 0, so it falls to MS/TP.
    return Str_To_Int_Def(type_index, -1) == 0;
}

ParGen_Failure Check_BACnet_Master(const ParGen_Values &v)
{
    // Ids follow the call order, not numeric order: the instance (926) is checked before the
    // polling timeout (922). 921 and 926 are also used by the MS/TP branch. 4194303 is the largest
    // 22-bit value.
    if (ParGen_BACnet_Is_IP(v.value(PG::BACnet_Master_Type)))
        return Checker{v, {}}
            .address(PG::BACnet_Master, 908)
            .port(PG::BACnet_Master_Port, {10000}, 920)
            .name(PG::BACnet_Master_IP_Device_Name, 921)
            .range(PG::BACnet_Master_Dev_Instance, 0, 4194303, 926)
            .range(PG::BACnet_Master_TimeOut_Polling, 0, 1000000000, 922)
            .f;
    // The MS/TP branch has no address or port rows.
    return Checker{v, {}}
        .name(PG::BACnet_Master_Ser_Device_Name, 921)
        .range(PG::BACnet_Master_Ser_MAC_Address, 0, 127, 923)
        .range(PG::BACnet_Master_Ser_Max_Master, 1, 127, 924)
        .range(PG::BACnet_Master_Ser_Max_Info_Frames, 1, 100, 925)
        .range(PG::BACnet_Master_Ser_Dev_Instance, 0, 4194303, 926)
        .f;
}

ParGen_Failure Check_BACnet_Slave(const ParGen_Values &v)
{
    // IP branch: ids 927-938 cover the address blocks, then 939 covers a port that may be neither
    // 10000 nor 10001.
    if (ParGen_BACnet_Is_IP(v.value(PG::BACnet_Type)))
        return Checker{v, {}}
            .address(PG::BACnet, 927)
            .port(PG::BACnet_PORT, {10000, 10001}, 939)
            .name(PG::BACnet_NAME_STA, 940)
            .range(PG::BACnet_DEV_IDE, 0, 4194303, 941)
            .f;
    // The device name is checked ahead of the MAC address.
    return Checker{v, {}}
        .name(PG::BACnet_Ser_NAME_STA, 940)
        .range(PG::BACnet_Ser_ID, 0, 127, 942)
        .range(PG::BACnet_Ser_Max_Master, 1, 127, 943)
        .range(PG::BACnet_Ser_Max_Info_Frames, 1, 100, 944)
        .range(PG::BACnet_Ser_DEV_IDE, 0, 4194303, 945)
        .range(PG::BACnet_Ser_Network, 1, 65534, 946)
        .f;
}

ParGen_Failure Check_CANopen(const ParGen_Values &v)
{
    Checker c{v, {}};
    c.range(PG::CANopen_IDDev, 1, 127, 947);
    // The delay is checked only when network start holds "1". The returned reference is dropped
    // because c itself is changed.
    if (v.value(PG::CANopen_Network_Start) == QLatin1String("1"))
        c.range(PG::CANopen_Delay, 0, 255, 948);
    // If the node id already failed, this check and the delay check leave f as it is.
    return c.range(PG::CANopen_SDO_TimeOut, 0, 100000, 949).f;
}

ParGen_Failure Check_DeviceNet_Master(const ParGen_Values &v)
{
    return Checker{v, {}}.range(PG::DNETM_ID_DEV, 0, 63, 950).f;
}

ParGen_Failure Check_DeviceNet_Slave(const ParGen_Values &v)
{
    // The input and output counts each allow 0 to 455.
    return Checker{v, {}}
        .range(PG::DNETS_ID_DEV, 0, 63, 951)
        .range(PG::DNETS_NB_IN, 0, 455, 952)
        .range(PG::DNETS_NB_OUT, 0, 455, 953)
        .f;
}

ParGen_Failure Check_J1939(const ParGen_Values &v)
{
    return Checker{v, {}}.range(PG::J1939_TIMEOUT, 0, 100000, 970).range(PG::J1939_Device_ID, 0, 255, 971).f;
}

ParGen_Failure Check_NMEA2000(const ParGen_Values &v)
{
    return Checker{v, {}}.range(PG::NMEA2000_TIMEOUT, 0, 100000, 999).f;
}
