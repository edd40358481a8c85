#pragma once
// What each wizard button does, as data: the main window's dispatch looks the
// action up here and only maps it onto its forms and commands.
#include <QString>

class TDescription_File_Writer;

enum class Wizard_Action {
    None,
    // Without a configuration.
    New_Configuration,
    Open_Configuration,
    Close_Program,
    About,
    Options,
    // With a configuration open.
    Parameters,
    IOLink_Channels,
    Modbus_RTU_Master,
    Modbus_TCP_Master,
    BACnet_Objects,
    BACnet_BDT,
    CAN_Receive,
    CAN_Transmit,
    J1939_Receive,
    J1939_Transmit,
    NMEA2000_Receive,
    NMEA2000_Transmit,
    CANopen_PDO,
    CANopen_SDO_Client,
    CANopen_SDO_Server,
    SNMP_Tables,
    MQTT_Topics,
    NMEA0183_Listener,
    EtherCAT_Variables,
    EtherCAT_Groups,
    OPC_UA_Server,
    OPC_UA_Client,
    Live_Data,
    Update_Device,
    // Description files.
    GSDML_File,
    EDE_File,
    EDS_File,
    MIB_File,
    ESI_File,
};

// The action of a button (object name) in an edition; None for a button that
// does nothing.
Wizard_Action Wizard_Action_Of(int device_type, const QString &button);

// True for the actions that need an open configuration (a button without an
// action too: it answers that no configuration is open).
bool Needs_Configuration(Wizard_Action action);

// The writer of a description-file action; nullptr for other actions. Tests
// may install their own; nullptr restores the built-in one.
const TDescription_File_Writer *Description_Writer(Wizard_Action action);
void Set_Description_Writer(Wizard_Action action, const TDescription_File_Writer *writer);
