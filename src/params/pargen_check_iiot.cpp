/*
 * Validates the NTP, Wi-Fi, SNMP, EtherCAT slave and OPC UA panels with plain early returns, each
 * giving the first failing id or an empty failure. Address groups go through check_address, which
 * checks the IP and the mask as one eight-octet run and the gateway only while its box is ticked.
 * Ports go through port_valid. The EtherCAT revision is read by ParGen_Number64, a 64-bit reader
 * of the same integer syntax, because its range reaches past int.
 */
#include "params/pargen_check_iiot.h"

#include <limits>
#include "params/pargen_names.h"

namespace {

bool on(const ParGen_Values &v, const char *name)
{
    // A box counts as ticked only for exactly "1"; "0", an empty text or any other text is off.
    return v.value(QLatin1String(name)) == QLatin1String("1");
}

bool port_valid(const QString &text)
{
    // Port 0 passes and 10000 is the only port excluded; the -1 default of ParGen_Number falls
    // below 0.
    const int port = ParGen_Number(text);
    return port >= 0 && port <= 65535 && port != 10000;
}

// IP, mask, then the gateway while its box is ticked.
ParGen_Failure check_address(const ParGen_Values &v, const QString &stem, const char *gateway_box, int ip_id,
                             int gateway_id)
{
    // The two stems are joined into one list of eight names, so ids ip_id to ip_id+7 cover the IP
    // and then the mask. For the SNMP manager the IP is 1016-1019, the mask 1020-1023 and the
    // gateway 1024-1027.
    ParGen_Failure f =
        ParGen_Check_Octets(v, ParGen_Octet_Names(stem + PG::Suffix_IP) + ParGen_Octet_Names(stem + PG::Suffix_SM), ip_id);
    if (f.failed() || !on(v, gateway_box))
        return f;
    return ParGen_Check_Octets(v, ParGen_Octet_Names(stem + PG::Suffix_GAT), gateway_id);
}

} // namespace

qint64 ParGen_Number64(const QString &text)
{
    // Same syntax as the shared parser: leading blanks, optional sign, decimal
    // digits or hexadecimal digits after "$", "x", "X", "0x", "0X".
    int i = 0;
    // Only spaces are skipped, and only in front; a trailing blank later fails the digit test.
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    QString rest = text.mid(i);
    int base = 10;
    // For example, " -$1F" skips the blank, takes the minus, strips "$" and switches to base 16,
    // which reads 31 and returns -31.
    for (const char *prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.startsWith(QLatin1String(prefix))) {
            rest = rest.mid(int(qstrlen(prefix)));
            base = 16;
            break;
        }
    }
    // A bare sign or a bare prefix, such as "+" or "0x", leaves nothing and gives -1.
    if (rest.isEmpty())
        return -1;
    for (QChar c : rest) {
        // unicode() < 128 keeps out digits of other scripts that isDigit alone accepts; the
        // letters a-f and A-F pass only in base 16.
        const bool digit = c.isDigit() && c.unicode() < 128;
        const bool hex = base == 16 && ((c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                                        (c >= QLatin1Char('A') && c <= QLatin1Char('F')));
        if (!digit && !hex)
            return -1;
    }
    bool ok = false;
    const qulonglong value = rest.toULongLong(&ok, base);
    // Values above the qint64 maximum, and any text toULongLong cannot convert, give -1. A text of
    // "-1" therefore reads the same as an unreadable one, and the callers here reject every
    // negative value.
    if (!ok || value > qulonglong(std::numeric_limits<qint64>::max()))
        return -1;
    return negative ? -qint64(value) : qint64(value);
}

ParGen_Failure Check_NTP(const ParGen_Values &v)
{
    if (!ParGen_In_Range(v.value(PG::NTP_Poll_Time), 0, 10000000))
        return {998, {}};
    return {};
}

ParGen_Failure Check_WiFi(const ParGen_Values &v)
{
    const int type = ParGen_Number(v.value(PG::WiFi_Type)); // 0 Access Point, 1 Client Mode, 2 WiFi Direct
    ParGen_Failure f;
    // Client Mode with an automatic address has no address of its own.
    if (type != 1 || !on(v, PG::WiFi_IP_Auto)) {
        // The ids run on without gaps: IP and mask 972-979, gateway 980-983, DNS 984-987, port
        // 988, DHCP first IP and mask 989-996, lease time 997.
        f = ParGen_Check_Octets(v, ParGen_Octet_Names(PG::WiFi_IP) + ParGen_Octet_Names(PG::WiFi_SM), 972);
        if (!f.failed() && on(v, PG::WiFi_EN_Gateway))
            f = ParGen_Check_Octets(v, ParGen_Octet_Names(PG::WiFi_GAT), 980);
        if (!f.failed() && on(v, PG::WiFi_EN_DNS))
            f = ParGen_Check_Octets(v, ParGen_Octet_Names(PG::WiFi_DNS), 984);
        if (f.failed())
            return f;
    }
    // The port is checked for every type, Client Mode with an automatic address included.
    if (!port_valid(v.value(PG::WiFi_Port)))
        return {988, {}};
    // The access point always serves addresses by DHCP; other types only when asked.
    if (type == 0 || on(v, PG::WiFi_EN_DHCP)) {
        f = ParGen_Check_Octets(v, ParGen_Octet_Names(PG::WiFi_DHCP_First_IP) + ParGen_Octet_Names(PG::WiFi_DHCP_SM), 989);
        if (f.failed())
            return f;
        if (!ParGen_In_Range(v.value(PG::WiFi_Lease_Time), 1, 99999999))
            return {997, {}};
    }
    return {};
}

ParGen_Failure Check_SNMP_Manager(const ParGen_Values &v)
{
    return check_address(v, PG::SNMP_Manager, PG::SNMP_Manager_EN_GAT, 1016, 1024);
}

ParGen_Failure Check_SNMP_Agent(const ParGen_Values &v)
{
    return check_address(v, PG::SNMP_Agent, PG::SNMP_Agent_EN_GAT, 1028, 1036);
}

ParGen_Failure Check_EtherCAT_Slave(const ParGen_Values &v)
{
    const qint64 revision = ParGen_Number64(v.value(PG::EtherCAT_Slave_Revision_Number));
    // The revision must fit in 32 unsigned bits, 0 to 0xFFFFFFFF, which int cannot hold. Any
    // negative result fails, -1 from an unreadable text included.
    if (revision < 0 || revision > qint64(0xFFFFFFFFLL))
        return {1121, {}};
    // A name made only of blanks counts as empty.
    if (v.value(PG::EtherCAT_Slave_Name).trimmed().isEmpty())
        return {1122, {}};
    if (!ParGen_In_Range(v.value(PG::EtherCAT_Slave_Node_Address), 1, 192))
        return {1123, {}};
    return {};
}

ParGen_Failure Check_OPC_UA_Client(const ParGen_Values &v)
{
    return check_address(v, PG::OPC_UA_Client, PG::OPC_UA_Client_EN_GAT, 1159, 1167);
}

ParGen_Failure Check_OPC_UA_Server(const ParGen_Values &v)
{
    // The gateway block is numbered 4000-4003, apart from the address block at 1192-1199, and the
    // port follows at 4004.
    ParGen_Failure f = check_address(v, PG::OPC_UA_Server, PG::OPC_UA_Server_EN_GAT, 1192, 4000);
    if (f.failed())
        return f;
    if (!port_valid(v.value(PG::OPC_UA_Server_Port)))
        return {4004, {}};
    // The inactivity time, 1 to 60000, is checked only while its box holds "1".
    if (on(v, PG::OPC_UA_Server_Reset_Inactivity) &&
        !ParGen_In_Range(v.value(PG::OPC_UA_Server_Reset_Inactivity_Time), 1, 60000))
        return {4005, {}};
    return {};
}
