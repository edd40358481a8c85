/*
 * Maps a wizard button's object name and the edition to a Wizard_Action, and maps a
 * description-file action to the writer that produces the file. Wizard_Action_Of checks the
 * edition-specific entries first, then the fallback for those buttons, then the fixed table, so a
 * button listed in more than one of them resolves to the most specific entry. Each writer slot
 * holds a built-in writer and an optional installed one that replaces it until it is set back to
 * nullptr.
 */
#include "app/wizard_actions.h"

#include "common/product_tables.h"
#include "rules_can/eds_file.h"
#include "rules_fieldbus/ede_file.h"
#include "rules_fieldbus/gsdml_file.h"
#include "rules_iiot/esi_file.h"
#include "rules_iiot/mib_file.h"

#include <QHash>

namespace {

using A = Wizard_Action;

// Buttons whose action is the same in every edition.
const QHash<QString, Wizard_Action> &fixed_actions()
{
    // A function-local static, built on the first call and shared by every later lookup.
    static const QHash<QString, Wizard_Action> t = {
        {QStringLiteral("Btn_New"), A::New_Configuration},
        {QStringLiteral("Btn_Open"), A::Open_Configuration},
        {QStringLiteral("Btn_Close"), A::Close_Program},
        {QStringLiteral("Btn_Info"), A::About},
        {QStringLiteral("Btn_Opz"), A::Options},
        {QStringLiteral("Btn_Prm_Gen"), A::Parameters},
        {QStringLiteral("Btn_IOLink_Set_Access"), A::IOLink_Channels},
        {QStringLiteral("Btn_PROFINET_XML"), A::GSDML_File},
        {QStringLiteral("Btn_BACnet_SetAccess"), A::BACnet_Objects},
        {QStringLiteral("Btn_BACnet_EDE_File"), A::EDE_File},
        {QStringLiteral("Btn_BACnet_BDT_Access"), A::BACnet_BDT},
        {QStringLiteral("Btn_PDO_CANopen"), A::CANopen_PDO},
        {QStringLiteral("Btn_SDO_Client_CANopen"), A::CANopen_SDO_Client},
        {QStringLiteral("Btn_SDO_Server_CANopen"), A::CANopen_SDO_Server},
        {QStringLiteral("Btn_CANopen_EDS"), A::EDS_File},
        {QStringLiteral("Btn_SNMP_Trap"), A::SNMP_Tables},
        {QStringLiteral("Btn_SNMP_MIB"), A::MIB_File},
        {QStringLiteral("Btn_MQTT_Set_Topic"), A::MQTT_Topics},
        {QStringLiteral("Btn_NMEA0183_Access"), A::NMEA0183_Listener},
        {QStringLiteral("Btn_EtherCAT_Set_Access"), A::EtherCAT_Variables},
        {QStringLiteral("Btn_EtherCAT_Set_Group"), A::EtherCAT_Groups},
        {QStringLiteral("Btn_EtherCAT_ESI_File"), A::ESI_File},
        {QStringLiteral("Btn_OPC_UA_Server_Access"), A::OPC_UA_Server},
        {QStringLiteral("Btn_OPC_UA_Client_Access"), A::OPC_UA_Client},
        {QStringLiteral("Btn_DataLiveView"), A::Live_Data},
        {QStringLiteral("Btn_CreateBin"), A::Update_Device},
    };
    return t;
}

// Buttons whose action depends on the edition.
struct TEdition_Action {
    const char *button;
    int device_type;
    Wizard_Action action;
};

// Example: Btn_CAN_Rec_Frame gives J1939_Receive in J1939, NMEA2000_Receive in NMEA2000 and
// CAN_Receive in any other edition.
const TEdition_Action Edition_Actions[] = {
    {"Btn_Modbus_Set_Access", Edition::Modbus_TCP_Master, A::Modbus_TCP_Master},
    {"Btn_CAN_Rec_Frame", Edition::J1939, A::J1939_Receive},
    {"Btn_CAN_Rec_Frame", Edition::NMEA2000, A::NMEA2000_Receive},
    {"Btn_CAN_Send_Frame", Edition::J1939, A::J1939_Transmit},
    {"Btn_CAN_Send_Frame", Edition::NMEA2000, A::NMEA2000_Transmit},
};

// The action of those buttons in every other edition.
const TEdition_Action Other_Editions[] = {
    {"Btn_Modbus_Set_Access", -1, A::Modbus_RTU_Master},
    {"Btn_CAN_Rec_Frame", -1, A::CAN_Receive},
    {"Btn_CAN_Send_Frame", -1, A::CAN_Transmit},
};

// builtin is a function, so the built-in writer is fetched only when it is asked for; installed,
// when set, takes its place.
struct TWriter_Slot {
    Wizard_Action action;
    const TDescription_File_Writer *(*builtin)();
    const TDescription_File_Writer *installed;
};

TWriter_Slot Writers[] = {
    {A::GSDML_File, [] { return &GSDML_File_Writer(); }, nullptr},
    {A::EDE_File, [] { return &EDE_File_Writer(); }, nullptr},
    {A::EDS_File, [] { return &EDS_File_Writer(); }, nullptr},
    {A::MIB_File, [] { return &MIB_File_Writer(); }, nullptr},
    {A::ESI_File, [] { return &ESI_File_Writer(); }, nullptr},
};

} // namespace

Wizard_Action Wizard_Action_Of(int device_type, const QString &button)
{
    // The edition entries must be searched first. The fallback loop ignores device_type and would
    // otherwise answer for J1939, NMEA2000 and Modbus TCP Master too.
    for (const TEdition_Action &e : Edition_Actions)
        if (e.device_type == device_type && button == QLatin1String(e.button))
            return e.action;
    for (const TEdition_Action &e : Other_Editions)
        if (button == QLatin1String(e.button))
            return e.action;
    // Unknown names, including an empty one, give None.
    return fixed_actions().value(button, A::None);
}

bool Needs_Configuration(Wizard_Action action)
{
    switch (action) {
    case A::New_Configuration:
    case A::Open_Configuration:
    case A::Close_Program:
    case A::About:
    case A::Options: return false;
    // None lands here too, so a button without an action still asks for a configuration.
    default: return true;
    }
}

const TDescription_File_Writer *Description_Writer(Wizard_Action action)
{
    for (const TWriter_Slot &w : Writers)
        if (w.action == action)
            return w.installed ? w.installed : w.builtin();
    // Actions without a slot, such as Parameters, get nullptr.
    return nullptr;
}

void Set_Description_Writer(Wizard_Action action, const TDescription_File_Writer *writer)
{
    for (TWriter_Slot &w : Writers)
        if (w.action == action)
            w.installed = writer;
}
