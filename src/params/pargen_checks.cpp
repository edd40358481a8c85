/*
 * Holds the shared reading and range helpers that the panel checks build on, plus the checks of
 * the Ethernet connection, Ethernet, PROFINET and EtherNet/IP panels. ParGen_Number reads a text,
 * ParGen_In_Range compares the result with inclusive bounds, and ParGen_Check_Octets walks the
 * names built by ParGen_Octet_Names, giving each position its own failure id. Each panel check
 * returns on the first failure; the size checks also put the limit, as text, in the second member.
 */
#include "params/pargen_checks.h"

#include "common/numbers.h"
#include "params/pargen_editions.h"
#include "params/pargen_names.h"

int ParGen_Number(const QString &text)
{
    // -1 is passed as the default; every lower bound given to ParGen_In_Range here is 0 or more,
    // so that value never passes a range.
    return Str_To_Int_Def(text, -1);
}

bool ParGen_In_Range(const QString &text, int lo, int hi)
{
    const int n = ParGen_Number(text);
    // Both bounds are inclusive; an empty range such as 0 to -3 rejects every value.
    return n >= lo && n <= hi;
}

QStringList ParGen_Octet_Names(const QString &stem)
{
    // The stem "X_IP" gives X_IP1 to X_IP4, the octets in address order.
    return {stem + "1", stem + "2", stem + "3", stem + "4"};
}

ParGen_Failure ParGen_Check_Octets(const ParGen_Values &v, const QStringList &names, int first_id)
{
    // The id is first_id plus the name's position, so with the IP and mask joined into eight
    // names, the mask's second octet fails as first_id + 5.
    for (int i = 0; i < names.size(); ++i)
        if (!ParGen_In_Range(v.value(names.at(i)), 0, 255))
            return {first_id + i, {}};
    return {};
}

ParGen_Failure Check_Ethernet_Connection(const ParGen_Values &v)
{
    // The DNS rows are looked at only when the box holds exactly "1"; the primary uses ids
    // 1113-1116 and the secondary 1117-1120.
    if (v.value(PG::Eth_Conn_Enable_DNS) != QLatin1String("1"))
        return {};
    return ParGen_Check_Octets(v, ParGen_Octet_Names(PG::Eth_Conn_Primary_DNS) + ParGen_Octet_Names(PG::Eth_Conn_Secondary_DNS),
                               1113);
}

ParGen_Failure Check_Ethernet(const ParGen_Values &v)
{
    // The IP and mask use 858-865, then the gateway uses 866-869, checked only while its box holds
    // "1".
    ParGen_Failure f = ParGen_Check_Octets(v, ParGen_Octet_Names(PG::Ethernet_IP) + ParGen_Octet_Names(PG::Ethernet_SM), 858);
    if (f.failed() || v.value(PG::Ethernet_EN_GAT) != QLatin1String("1"))
        return f;
    return ParGen_Check_Octets(v, ParGen_Octet_Names(PG::Ethernet_GAT), 866);
}

bool ParGen_Tunnel_Port_Valid(const QString &text)
{
    const int port = ParGen_Number(text);
    // Unlike port_valid in the IIoT checks, this rule refuses port 0.
    if (port < 1 || port > 65535)
        return false;
    // Six ports are refused besides the ones outside the range.
    for (int forbidden : {34962, 34963, 34964, 10000, 10001, 5000})
        if (port == forbidden)
            return false;
    return true;
}

ParGen_Failure Check_PROFINET(const ParGen_Values &v, int edition)
{
    ParGen_Failure f = ParGen_Check_Octets(v, ParGen_Octet_Names(PG::PROFINET_IP) + ParGen_Octet_Names(PG::PROFINET_SM), 1000);
    if (f.failed())
        return f;
    if (v.value(PG::PROFINET_EN_GAT) == QLatin1String("1")) {
        f = ParGen_Check_Octets(v, ParGen_Octet_Names(PG::PROFINET_GAT), 1008);
        if (f.failed())
            return f;
    }
    // The tunnel port is checked only when ParGen_Is_Hub reports false for the edition.
    if (!ParGen_Is_Hub(edition) && !ParGen_Tunnel_Port_Valid(v.value(PG::PROFINET_PORT)))
        return {1012, {}};
    if (!ParGen_In_Range(v.value(PG::PROFINET_NB_IN), 0, 1438))
        return {1013, QStringLiteral("1438")};
    if (!ParGen_In_Range(v.value(PG::PROFINET_NB_OUT), 0, 1438))
        return {1014, QStringLiteral("1438")};
    if (v.value(PG::PROFINET_ENABLE_DIAGNOSTIC) == QLatin1String("1")) {
        // The diagnostic address must stay 8 below the output count: with 100 outputs it may be 0
        // to 92. Fewer than 8 outputs make the bound negative, so every address fails; 5 outputs
        // give the bound -3 and the failure text "-3".
        const int bound = ParGen_Number(v.value(PG::PROFINET_NB_OUT)) - 8;
        if (!ParGen_In_Range(v.value(PG::PROFINET_DIAGNOSTIC_ADDRESS), 0, bound))
            return {1015, QString::number(bound)};
    }
    return {};
}

ParGen_Failure Check_EtherNetIP(const ParGen_Values &v)
{
    ParGen_Failure f = ParGen_Check_Octets(v, ParGen_Octet_Names(PG::EtherNetIP_IP) + ParGen_Octet_Names(PG::EtherNetIP_SM), 954);
    if (f.failed())
        return f;
    if (v.value(PG::EtherNetIP_EN_GAT) == QLatin1String("1")) {
        f = ParGen_Check_Octets(v, ParGen_Octet_Names(PG::EtherNetIP_GAT), 962);
        if (f.failed())
            return f;
    }
    // The input and output counts allow 0 to 496, and each failure carries "496".
    if (!ParGen_In_Range(v.value(PG::EtherNetIP_NB_Input), 0, 496))
        return {967, QStringLiteral("496")};
    if (!ParGen_In_Range(v.value(PG::EtherNetIP_NB_Output), 0, 496))
        return {968, QStringLiteral("496")};
    return {};
}
