// The panels of the parameters form. One line per panel: its factory, which
// lives in the panel's own file. Which editions show a panel, in which order,
// and which write its group is in params/pargen_editions.cpp.
#include "params/forms/pargen_panel.h"

// Declared here, with f passed through unchanged, so that this file needs no header of any single
// panel to call its factory.
TParPanel *New_Panel_Select_Device(TFParGen *f);
TParPanel *New_Panel_Select_Protocol(TFParGen *f);
TParPanel *New_Panel_Select_IIoT_Protocol(TFParGen *f);
TParPanel *New_Panel_Ethernet_Connection(TFParGen *f);
TParPanel *New_Panel_IOLink(TFParGen *f);
TParPanel *New_Panel_Ethernet(TFParGen *f);
TParPanel *New_Panel_WebServer(TFParGen *f);
TParPanel *New_Panel_PLC(TFParGen *f);
TParPanel *New_Panel_PROFINET(TFParGen *f);
TParPanel *New_Panel_EtherNetIP(TFParGen *f);
TParPanel *New_Panel_MQTT(TFParGen *f);
TParPanel *New_Panel_WiFi(TFParGen *f);
TParPanel *New_Panel_TLS(TFParGen *f);
TParPanel *New_Panel_NTP(TFParGen *f);
TParPanel *New_Panel_SNMP_Manager(TFParGen *f);
TParPanel *New_Panel_SNMP_Agent(TFParGen *f);
TParPanel *New_Panel_EtherCAT_Slave(TFParGen *f);
TParPanel *New_Panel_OPC_UA_Client(TFParGen *f);
TParPanel *New_Panel_OPC_UA_Server(TFParGen *f);
TParPanel *New_Panel_Modbus_Master(TFParGen *f);
TParPanel *New_Panel_Modbus_Slave(TFParGen *f);
TParPanel *New_Panel_Modbus_TCP_Master(TFParGen *f);
TParPanel *New_Panel_Modbus_TCP_Slave(TFParGen *f);
TParPanel *New_Panel_BACnet_Master(TFParGen *f);
TParPanel *New_Panel_BACnet_Slave(TFParGen *f);
TParPanel *New_Panel_CAN(TFParGen *f);
TParPanel *New_Panel_CANopen(TFParGen *f);
TParPanel *New_Panel_DeviceNet_Master(TFParGen *f);
TParPanel *New_Panel_DeviceNet_Slave(TFParGen *f);
TParPanel *New_Panel_J1939(TFParGen *f);
TParPanel *New_Panel_NMEA2000(TFParGen *f);
TParPanel *New_Panel_RS232(TFParGen *f);
TParPanel *New_Panel_RS485_1(TFParGen *f);
TParPanel *New_Panel_RS485_2(TFParGen *f);

// Builds all 34 panels in one go, one factory call each, every one given the same form f. A second
// call runs every factory again. The index of a panel in the returned list is its place in the
// braces, from the device selection first to the second RS-485 panel last.
QList<TParPanel *> Create_ParGen_Panels(TFParGen *f)
{
    // Elements of a braced list are evaluated left to right, so the factories also run in this
    // order. A new panel needs both a declaration above and a call at its place here.
    return {
        New_Panel_Select_Device(f),
        New_Panel_Select_Protocol(f),
        New_Panel_Select_IIoT_Protocol(f),
        New_Panel_Ethernet_Connection(f),
        New_Panel_IOLink(f),
        New_Panel_Ethernet(f),
        New_Panel_WebServer(f),
        New_Panel_PLC(f),
        New_Panel_PROFINET(f),
        New_Panel_EtherNetIP(f),
        New_Panel_MQTT(f),
        New_Panel_WiFi(f),
        New_Panel_TLS(f),
        New_Panel_NTP(f),
        New_Panel_SNMP_Manager(f),
        New_Panel_SNMP_Agent(f),
        New_Panel_EtherCAT_Slave(f),
        New_Panel_OPC_UA_Client(f),
        New_Panel_OPC_UA_Server(f),
        New_Panel_Modbus_Master(f),
        New_Panel_Modbus_Slave(f),
        New_Panel_Modbus_TCP_Master(f),
        New_Panel_Modbus_TCP_Slave(f),
        New_Panel_BACnet_Master(f),
        New_Panel_BACnet_Slave(f),
        New_Panel_CAN(f),
        New_Panel_CANopen(f),
        New_Panel_DeviceNet_Master(f),
        New_Panel_DeviceNet_Slave(f),
        New_Panel_J1939(f),
        New_Panel_NMEA2000(f),
        New_Panel_RS232(f),
        New_Panel_RS485_1(f),
        New_Panel_RS485_2(f),
    };
}
