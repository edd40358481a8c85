#pragma once
// The editors over the rule-editor frame as rows of a test table: each one's
// edition, its file in the configuration and how to make one (forms tests
// of tests/common/forms).
#include "common/forms/rule_editor.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "rules_can/forms/TFReceiveCAN.h"
#include "rules_can/forms/TFReceiveJ1939.h"
#include "rules_can/forms/TFSet_PDO_Access.h"
#include "rules_can/forms/TFSet_SDO_Server_Access.h"
#include "rules_fieldbus/forms/TFBACnetSlaveSetAccess.h"
#include "rules_fieldbus/forms/TFBACnet_BDT.h"
#include "rules_fieldbus/forms/TFModbus_TCP_Master_Set_Access.h"
#include "rules_fieldbus/forms/TFSetAccess.h"
#include "rules_iiot/forms/TFEtherCATSlave.h"
#include "rules_iiot/forms/TFMQTT_Set_Topic.h"
#include "rules_iiot/forms/TFOPC_UA_Server_Access.h"
#include "rules_iiot/forms/TFSNMP_Trap_Access.h"
#include "support/test_env.h"
#include "support/user_keys.h"

#include <QDir>
#include <QMap>
#include <QString>
#include <QTest>

#include <memory>

enum Rule_Editor_Kind {
    Modbus_RTU,
    Modbus_TCP,
    BACnet_Objects,
    BACnet_BDT,
    CAN_Receive,
    CANopen_PDO,
    SDO_Server,
    J1939_Receive,
    SNMP,
    MQTT,
    EtherCAT_Variables,
    OPC_UA_Server,
};

struct Rule_Editor_Setup {
    int device_type;
    QString *file;
    const char *file_name;
};

inline Rule_Editor_Setup Rule_Editor_Setup_Of(int e)
{
    switch (e) {
    case Modbus_RTU: return {0, &ModbusM_SetAccess_File, "ModbusM_SetAccess.xml"};
    case Modbus_TCP: return {2, &ModbusTCPM_SetAccess_File, "ModbusTCPM_SetAccess.xml"};
    case BACnet_Objects: return {5, &BACnet_Slave_SetAccess_File, "BACnet_Slave_SetAccess.xml"};
    case BACnet_BDT: return {5, &BACnet_BDT_File, "BACnet_BDT.xml"};
    case CAN_Receive: return {6, &CAN_Rec_Frames_File, "CAN_Rec_Frames.xml"};
    case CANopen_PDO: return {7, &PDO_CANopen_File, "PDO_CANopen.xml"};
    case SDO_Server: return {7, &SDO_Server_CANopen_File, "SDO_Server_CANopen.xml"};
    case J1939_Receive: return {12, &J1939_Rec_Frames_File, "J1939_Rec_Frames.xml"};
    case SNMP: return {18, &SNMP_Trap_File, "SNMP_Trap.xml"};
    case MQTT: return {13, &MQTT_Set_Topic_File, "MQTT_Set_Topic.xml"};
    case EtherCAT_Variables: return {19, &EtherCAT_Slave_File, "EtherCAT_Slave.xml"};
    default: return {10000, &OPC_UA_Server_File, "OPC_UA_Server.xml"};
    }
}

inline std::unique_ptr<TRuleEditor> Make_Rule_Editor(int e)
{
    switch (e) {
    case Modbus_RTU: return std::make_unique<TFSetAccess>();
    case Modbus_TCP: return std::make_unique<TFModbus_TCP_Master_Set_Access>();
    case BACnet_Objects: return std::make_unique<TFBACnetSlaveSetAccess>();
    case BACnet_BDT: return std::make_unique<TFBACnet_BDT>();
    case CAN_Receive: return std::make_unique<TFReceiveCAN>();
    case CANopen_PDO: return std::make_unique<TFSet_PDO_Access>();
    case SDO_Server: return std::make_unique<TFSet_SDO_Server_Access>();
    case J1939_Receive: return std::make_unique<TFReceiveJ1939>();
    case SNMP: return std::make_unique<TFSNMP_Trap_Access>();
    case MQTT: return std::make_unique<TFMQTT_Set_Topic>();
    case EtherCAT_Variables: return std::make_unique<TFEtherCATSlave>();
    default: return std::make_unique<TFOPC_UA_Server_Access>();
    }
}

// The editor for its edition, its file in the configuration (Project_Path
// set by the caller), made and not yet shown.
inline std::unique_ptr<TRuleEditor> Make_Rule_Editor_For_Edition(int e)
{
    const Rule_Editor_Setup s = Rule_Editor_Setup_Of(e);
    Device_Type = s.device_type;
    *s.file = Project_Path + QLatin1Char('/') + QLatin1String(s.file_name);
    return Make_Rule_Editor(e);
}

// The editor for its edition, made so and shown as the active window; null
// when it did not become active.
inline std::unique_ptr<TRuleEditor> open_editor(int e)
{
    std::unique_ptr<TRuleEditor> f = Make_Rule_Editor_For_Edition(e);
    if (!Show_Active(f.get()))
        return nullptr;
    return f;
}

// A program folder with one open configuration, "P1", for the editors of a
// test: its ParGen.xml, IOLink_SetAccess.xml and EtherCAT group file paths
// set, the Enter jump off and the row clipboard empty. The edition goes
// back to the build's when it ends.
struct Rule_Editor_Configuration {
    TempProgramDir dir;
    Rule_Editor_Configuration()
    {
        Project_Path = Projects_Path + QStringLiteral("/P1");
        QDir().mkpath(Project_Path);
        ParGen_File = Project_Path + QStringLiteral("/ParGen.xml");
        IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
        EtherCAT_Slave_Group_File = Project_Path + QStringLiteral("/EtherCAT_Slave_Group.xml");
        Enable_Jump_Field_Tables = false;
        Row_Clipboard.clear();
    }
    ~Rule_Editor_Configuration() { Device_Type = 16; }
};
