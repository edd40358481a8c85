/*
 * Describes each edition's parameters form. Group_Table fixes the document order of the groups:
 * ParGen_Written_Panels filters it by each row's predicate, and ParGen_All_Panels lists it whole,
 * then appends the three panels that have no group. The shown and layout lists come from
 * hub_panels for the three hub editions and from edition_panels for the rest. The two calls differ
 * only in `all`, which adds panels that must be laid out even while hidden. Octet chains and the
 * hub device and protocol lists depend on the edition alone, never on the layout state.
 */
#include "params/pargen_editions.h"
#include "common/code_tables.h"
#include "common/product_tables.h"

#include <QHash>
#include <initializer_list>
#include "params/pargen_names.h"

namespace {

// Linear search of a short literal list, used for the editions that are listed by number.
bool in(int e, std::initializer_list<int> list)
{
    for (int x : list)
        if (x == e)
            return true;
    return false;
}

// Editions 0 to 19 inclusive. Only the IO-Link group uses this range.
bool editions_0_19(int e) { return e >= 0 && e <= 19; }

// One group of the document: the panel that owns it and whether an edition writes it. Rows come in
// document order, so where a new row is placed decides where its elements land in the file.
// Connection, WebServer and PLC are written by every edition.
struct Group_Row {
    const char *panel;
    bool (*writes)(int edition);
};

// Document order of the groups (one per panel that owns elements).
const Group_Row Group_Table[] = {
        {"CP_Select_Device", [](int e) { return ParGen_Is_Hub(e); }},
        {"CP_Select_Protocol", [](int e) { return ParGen_Is_Hub(e); }},
        {"CP_Select_IIoT_Protocol", [](int e) { return ParGen_Is_Hub(e); }},
        {"CP_Ethernet_Connection", [](int) { return true; }},
        {"CP_IOLink", [](int e) { return editions_0_19(e); }},
        {"CP_Ethernet",
         [](int e) {
             // Twelve editions plus the hubs write this group. BACnet_Slave always writes it, even
             // while edition_panels hides the panel for BACnet type index 0.
             return in(e, {Edition::Modbus_RTU_Master, Edition::Modbus_RTU_Slave, Edition::BACnet_Slave, Edition::CAN,
                           Edition::CANopen, Edition::DeviceNet_Master, Edition::DeviceNet_Slave, Edition::J1939,
                           Edition::MQTT, Edition::NMEA0183, Edition::NMEA2000, Edition::EtherCAT})
                    || ParGen_Is_Hub(e);
         }},
        {"CP_Modbus_Master", [](int e) { return e == Edition::Modbus_RTU_Master; }},
        {"CP_Modbus_Slave", [](int e) { return e == Edition::Modbus_RTU_Slave; }},
        {"CP_Modbus_TCP_Master", [](int e) { return e == Edition::Modbus_TCP_Master; }},
        {"CP_Modbus_TCP_Slave", [](int e) { return e == Edition::Modbus_TCP_Slave || ParGen_Is_Hub(e); }},
        {"CP_BACnet_Master", [](int e) { return e == Edition::BACnet_Master; }},
        {"CP_BACnet_Slave", [](int e) { return e == Edition::BACnet_Slave; }},
        {"CP_CAN", [](int e) { return e == Edition::CAN; }},
        {"CP_CANopen", [](int e) { return e == Edition::CANopen; }},
        {"CP_DeviceNet_Master", [](int e) { return e == Edition::DeviceNet_Master; }},
        {"CP_DeviceNet_Slave", [](int e) { return e == Edition::DeviceNet_Slave; }},
        {"CP_EtherNetIP", [](int e) { return e == Edition::EtherNetIP || ParGen_Is_Hub(e); }},
        {"CP_J1939", [](int e) { return e == Edition::J1939; }},
        {"CP_MQTT", [](int e) { return e == Edition::MQTT || ParGen_Is_Hub(e); }},
        {"CP_WiFi", [](int e) { return e == Edition::MQTT; }},
        {"CP_TLS", [](int e) { return e == Edition::MQTT || ParGen_Is_Hub(e); }},
        {"CP_NTP", [](int e) { return e == Edition::MQTT || ParGen_Is_Hub(e); }},
        {"CP_NMEA2000", [](int e) { return e == Edition::NMEA2000; }},
        {"CP_PROFINET", [](int e) { return e == Edition::PROFINET || ParGen_Is_Hub(e); }},
        {"CP_SNMP_Manager", [](int e) { return e == Edition::SNMP_Manager; }},
        {"CP_SNMP_Agent", [](int e) { return e == Edition::SNMP_Agent; }},
        {"CP_EtherCAT_Slave",
         [](int e) {
             // The two IO-Link master editions write the EtherCAT group, but IO_Hub does not.
             return in(e, {Edition::EtherCAT, Edition::IOLink_Master, Edition::IOLink_Master_Private});
         }},
        {"CP_OPC_UA_Client", [](int e) { return ParGen_Is_Hub(e); }},
        {"CP_OPC_UA_Server", [](int e) { return ParGen_Is_Hub(e); }},
        {"CP_WebServer", [](int) { return true; }},
        {"CP_PLC", [](int) { return true; }},
};

const QHash<QString, int> &caption_ids()
{
    // CP_RS232 and CP_RS485_2 map to 0 explicitly, which is the same answer an unknown name gets
    // from value(panel, 0).
    static const QHash<QString, int> ids = {
        {"CP_Select_Device", 1136}, {"CP_Select_Protocol", 1138}, {"CP_Select_IIoT_Protocol", 1140},
        {"CP_Ethernet_Connection", 1085}, {"CP_IOLink", 1040}, {"CP_Ethernet", 433},
        {"CP_Modbus_Master", 552}, {"CP_Modbus_Slave", 586}, {"CP_Modbus_TCP_Master", 565},
        {"CP_Modbus_TCP_Slave", 599}, {"CP_BACnet_Master", 817}, {"CP_BACnet_Slave", 774},
        {"CP_CAN", 618}, {"CP_CANopen", 621}, {"CP_DeviceNet_Master", 642},
        {"CP_DeviceNet_Slave", 647}, {"CP_EtherNetIP", 656}, {"CP_J1939", 633}, {"CP_MQTT", 406},
        {"CP_WiFi", 456}, {"CP_TLS", 532}, {"CP_NTP", 547}, {"CP_RS485_1", 1052},
        {"CP_NMEA2000", 710}, {"CP_PROFINET", 682}, {"CP_SNMP_Manager", 756},
        {"CP_SNMP_Agent", 717}, {"CP_EtherCAT_Slave", 1104}, {"CP_OPC_UA_Client", 1142},
        {"CP_OPC_UA_Server", 1171}, {"CP_WebServer", 1070}, {"CP_PLC", 1130},
        {"CP_RS232", 0}, {"CP_RS485_2", 0},
    };
    return ids;
}

QStringList hub_panels(int edition, const ParGen_Layout_State &s, bool all)
{
    const int P = s.fieldbus_code;
    const int I = s.iiot_code;
    QStringList out = {"CP_Select_Device", "CP_Select_Protocol", "CP_Select_IIoT_Protocol",
                       "CP_Ethernet_Connection"};
    // For hubs the IO-Link panel is only ever laid out, never shown.
    if (all)
        out << "CP_IOLink";
    auto add = [&](const char *name, bool cond) {
        if (cond)
            out << QString::fromLatin1(name);
    };
    add("CP_PROFINET", P == 1);
    add("CP_EtherNetIP", P == 2);
    add("CP_Modbus_TCP_Slave", P == 3);
    add("CP_EtherCAT_Slave", P == 4);
    add("CP_MQTT", I == 1);
    add("CP_OPC_UA_Client", I == 2);
    add("CP_OPC_UA_Server", I == 3);
    // Panels are appended in this fixed order, so the Ethernet panel follows the OPC UA panels on
    // screen, unlike its place in the document order.
    add("CP_Ethernet", P == 4 || I == 1);
    add("CP_TLS", I == 1);
    add("CP_NTP", I >= 1 && I <= 3);
    // The private-label master and IO_Hub reach the WebServer panel only through the layout list.
    add("CP_WebServer", all || edition == Edition::IOLink_Master);
    add("CP_PLC", true);
    return out;
}

QStringList edition_panels(int edition, const ParGen_Layout_State &s, bool all)
{
    // Each non-hub edition has a single protocol panel. NMEA0183 uses CP_RS485_1, which owns no
    // group in Group_Table. An edition with no case here gets an empty list, with no connection,
    // WebServer or PLC panel either.
    const QString protocol = [edition]() -> QString {
        switch (edition) {
        case Edition::Modbus_RTU_Master: return "CP_Modbus_Master";
        case Edition::Modbus_RTU_Slave: return "CP_Modbus_Slave";
        case Edition::Modbus_TCP_Master: return "CP_Modbus_TCP_Master";
        case Edition::Modbus_TCP_Slave: return "CP_Modbus_TCP_Slave";
        case Edition::BACnet_Master: return "CP_BACnet_Master";
        case Edition::BACnet_Slave: return "CP_BACnet_Slave";
        case Edition::CAN: return "CP_CAN";
        case Edition::CANopen: return "CP_CANopen";
        case Edition::DeviceNet_Master: return "CP_DeviceNet_Master";
        case Edition::DeviceNet_Slave: return "CP_DeviceNet_Slave";
        case Edition::EtherNetIP: return "CP_EtherNetIP";
        case Edition::J1939: return "CP_J1939";
        case Edition::MQTT: return "CP_MQTT";
        case Edition::NMEA0183: return "CP_RS485_1";
        case Edition::NMEA2000: return "CP_NMEA2000";
        case Edition::PROFINET: return "CP_PROFINET";
        case Edition::SNMP_Manager: return "CP_SNMP_Manager";
        case Edition::SNMP_Agent: return "CP_SNMP_Agent";
        case Edition::EtherCAT: return "CP_EtherCAT_Slave";
        default: return QString();
        }
    }();
    if (protocol.isEmpty())
        return {};
    // The order is Connection, IO-Link, the protocol panel, then the Ethernet and MQTT extras,
    // then WebServer and PLC.
    QStringList out = {"CP_Ethernet_Connection", "CP_IOLink", protocol};
    // BACnet_Slave gets the Ethernet panel in the layout list always, but in the shown list only
    // when its type index is not 0. The default state (-1) therefore shows it, while index 0 hides
    // it.
    const bool ethernet = in(edition, {0, 1, 6, 7, 8, 9, 12, 13, 14, 15, 19}) ||
                          (edition == Edition::BACnet_Slave && (all || s.bacnet_slave_type != 0));
    if (ethernet)
        out << "CP_Ethernet";
    if (edition == Edition::MQTT)
        out << "CP_WiFi" << "CP_TLS" << "CP_NTP";
    out << "CP_WebServer" << "CP_PLC";
    return out;
}

// Twelve names in this order: stem + Suffix_IP + "1".."4", then the same with Suffix_SM, then with
// Suffix_GAT. "." thus runs from the last IP octet into the first mask octet.
QStringList address_chain(const QString &stem)
{
    QStringList c;
    for (const char *suffix : {PG::Suffix_IP, PG::Suffix_SM, PG::Suffix_GAT})
        for (int i = 1; i <= 4; ++i)
            c << stem + QLatin1String(suffix) + QString::number(i);
    return c;
}

// stem + from .. stem + to, by default 1..4. from greater than to gives an empty list.
QStringList numbered(const QString &stem, int from = 1, int to = 4)
{
    QStringList c;
    for (int i = from; i <= to; ++i)
        c << stem + QString::number(i);
    return c;
}

} // namespace

bool ParGen_Is_Hub(int edition)
{
    return edition == Edition::IOLink_Master || edition == Edition::IOLink_Master_Private || edition == Edition::IO_Hub;
}

QStringList ParGen_Shown_Panels(int edition, const ParGen_Layout_State &state)
{
    if (ParGen_Is_Hub(edition))
        return hub_panels(edition, state, false);
    return edition_panels(edition, state, false);
}

QStringList ParGen_Layout_Panels(int edition, const ParGen_Layout_State &state)
{
    if (ParGen_Is_Hub(edition)) {
        // The selection, connection, IO-Link, WebServer and PLC routines
        // always run; the protocol panels follow the selection.
        return hub_panels(edition, state, true);
    }
    return edition_panels(edition, state, true);
}

// Walks Group_Table in table order, so the result keeps document order, which is also the order of
// the checks.
QStringList ParGen_Written_Panels(int edition)
{
    QStringList out;
    for (const Group_Row &g : Group_Table)
        if (g.writes(edition))
            out << QString::fromLatin1(g.panel);
    return out;
}

QStringList ParGen_All_Panels()
{
    QStringList out;
    for (const Group_Row &g : Group_Table)
        out << QString::fromLatin1(g.panel);
    // These three have no group row, so they are appended here. CP_RS485_1 is the panel NMEA0183
    // shows.
    out << "CP_RS232" << "CP_RS485_1" << "CP_RS485_2";
    return out;
}

int ParGen_Panel_Caption_Id(const QString &panel)
{
    // 0 for CP_RS232, for CP_RS485_2 and for any name not in the map.
    return caption_ids().value(panel, 0);
}

QList<QStringList> ParGen_Octet_Chains(int edition)
{
    QList<QStringList> chains;
    // Every edition gets one chain of eight: the primary DNS octets 1..4, then the secondary 1..4.
    // "." on the last primary octet therefore moves to the first secondary one.
    chains << numbered("E_EthConn_Pri_DNS_IP") + numbered("E_EthConn_Sec_DNS_IP");
    // The hub editions follow the chains of every address they show.
    const bool hub = ParGen_Is_Hub(edition);
    if (in(edition, {0, 1, 5, 6, 7, 8, 9, 12, 13, 14, 15, 19}) || hub)
        chains << address_chain("E_Ethernet");
    if (edition == Edition::MQTT) {
        // MQTT gets a sixteen-edit chain (IP, mask, gateway and DNS, four each) and a separate
        // eight-edit DHCP chain.
        chains << numbered("E_WiFi_IP") + numbered("E_WiFi_SM") + numbered("E_WiFi_GAT") +
                      numbered("E_WiFi_DNS");
        chains << numbered("E_WiFi_DHCP_First_IP") + numbered("E_WiFi_DHCP_SM");
    }
    if (edition == Edition::Modbus_TCP_Master)
        chains << address_chain("E_ModbusTCPMaster");
    if (edition == Edition::Modbus_TCP_Slave || hub)
        chains << address_chain("E_ModbusTCPSlave");
    if (edition == Edition::EtherNetIP || hub)
        chains << address_chain("E_EtherNetIP");
    if (edition == Edition::PROFINET || hub)
        chains << address_chain("E_PROFINET");
    if (edition == Edition::SNMP_Agent)
        chains << address_chain("E_SNMP_Agent");
    if (edition == Edition::SNMP_Manager)
        chains << address_chain("E_SNMP_Manager");
    if (edition == Edition::BACnet_Slave)
        chains << address_chain("E_BACnet_IP_Slave");
    if (edition == Edition::BACnet_Master)
        chains << address_chain("E_BACnet_IP_Master");
    // The chains do not depend on the selected protocols, so a hub always has the chains of every
    // protocol panel it can show, whether shown or not.
    if (hub) {
        chains << address_chain("E_OPC_UA_Server");
        chains << address_chain("E_OPC_UA_Client");
    }
    return chains;
}

QStringList ParGen_Hub_Devices(int edition)
{
    // Each master label offers eight models, IO_Hub offers one, and any other edition offers none.
    switch (edition) {
    case Edition::IOLink_Master:
        return {"QB41X8MK", "QB41X8MB", "QB41X4MK", "QB41X4MB", "QB41X8EK", "QB41X8EB", "QB41X4EK", "QB41X4EB"};
    case Edition::IOLink_Master_Private:
        return {"VTQ-8M-31K", "VTQ-8M-52S", "VTQ-4M-31K", "VTQ-4M-52S",
                "VTQ-8E-31K", "VTQ-8E-52S", "VTQ-4E-31K", "VTQ-4E-52S"};
    case Edition::IO_Hub:
        return {"QB41M02-A1-8AI-8DI"};
    default:
        return {};
    }
}

QStringList ParGen_Protocols_M()
{
    return {"PROFINET Slave", "EtherNet/IP Slave", "Modbus TCP Slave"};
}

QStringList ParGen_Protocols_E()
{
    return {"EtherCAT Slave"};
}

QStringList ParGen_IIoT_Protocols()
{
    return {"None", "MQTT", "OPC UA Client", "OPC UA Server"};
}

bool ParGen_Is_M_Model(const QString &model)
{
    // The two labels' model names share one list, and a name found in neither list is neither an M
    // nor an E model.
    static const QStringList m = {"QB41X8MK", "QB41X8MB", "QB41X4MK", "QB41X4MB",
                                  "VTQ-8M-31K", "VTQ-8M-52S", "VTQ-4M-31K", "VTQ-4M-52S"};
    return m.contains(model);
}

bool ParGen_Is_E_Model(const QString &model)
{
    static const QStringList e = {"QB41X8EK", "QB41X8EB", "QB41X4EK", "QB41X4EB",
                                  "VTQ-8E-31K", "VTQ-8E-52S", "VTQ-4E-31K", "VTQ-4E-52S"};
    return e.contains(model);
}

int ParGen_Fieldbus_Code(const QString &text)
{
    return Get_Fieldbus_Protocol_Code(text);
}

int ParGen_IIoT_Code(const QString &text)
{
    return Get_IIoT_Protocol_Code(text);
}

QString ParGen_HW_Model_Code(int edition)
{
    return Get_HW_Model_Code_Of(edition);
}

QStringList ParGen_IOLink_Devices(int edition, int bacnet_type)
{
    // Each variant is the edition's model code followed by a suffix. An edition whose code is
    // empty gets the bare suffixes, such as "-A1-4A".
    const QString code = ParGen_HW_Model_Code(edition);
    QStringList suffixes = {"-A1-4A", "-A1-2A", "-A1-2A-2B", "-A1-2B"};
    // The long list has ten suffixes and the short list seven. BACnet master and slave take the
    // long list only with bacnet_type 0, so -1 or 1 gives the short list.
    const bool long_list = in(edition, {2, 3, 10, 11, 13, 16, 17, 18, 19}) ||
                           ((edition == Edition::BACnet_Master || edition == Edition::BACnet_Slave) && bacnet_type == 0);
    if (long_list)
        suffixes << "-A1-4B" << "-A1-4A-4B" << "-A1-8A" << "-A1-6A" << "-A1-2A-4B" << "-A1-4A-2B";
    else
        suffixes << "-A1-4B" << "-A1-2A-4B" << "-A1-6A";
    QStringList out;
    for (const QString &s : suffixes)
        out << code + s;
    if (edition == Edition::Modbus_TCP_Slave)
        out << QStringLiteral("QZ41PLX-4-M");
    return out;
}
