/*
 * Computes where the main window's step buttons go for an edition and returns this as data for the
 * window to apply. rows_of gives the rows after step 3 for converter editions, and rows_of_41x
 * gives them for the 41X group from the configuration's fieldbus and IIoT codes.
 * Compute_Wizard_Layout stacks those rows 44 pixels apart. It then places the create-binary
 * button, the web label and the separator, adds the tools row for the master family, and sizes the
 * client area from the lowest button. Read_Configuration_QB41X supplies the codes that the 41X
 * layout needs.
 */
#include "app/wizard.h"
#include "common/code_tables.h"
#include "common/numbers.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "params/pargen_document.h"

#include <algorithm>

const QStringList Wizard_Step_Buttons = {
    "Btn_New", "Btn_Open", "Btn_Prm_Gen", "Btn_IOLink_Set_Access", "Btn_CreateBin",
    "Btn_Modbus_Set_Access", "Btn_PROFINET_XML", "Btn_BACnet_SetAccess", "Btn_BACnet_EDE_File",
    "Btn_BACnet_BDT_Access", "Btn_CAN_Rec_Frame", "Btn_CAN_Send_Frame", "Btn_SDO_Server_CANopen",
    "Btn_SDO_Client_CANopen", "Btn_PDO_CANopen", "Btn_CANopen_EDS", "Btn_SNMP_Trap", "Btn_SNMP_MIB",
    "Btn_MQTT_Set_Topic", "Btn_NMEA0183_Access", "Btn_EtherCAT_Set_Access", "Btn_EtherCAT_Set_Group",
    "Btn_EtherCAT_ESI_File", "Btn_OPC_UA_Server_Access", "Btn_OPC_UA_Client_Access",
    "Btn_DataLiveView", "Btn_IO_Set_Access"};

namespace {

constexpr int kLeft1 = 80;
constexpr int kLeft2 = 258;
constexpr int kClientWidth = 694;

// Rows after step 3 of the converter editions: each row holds one or two buttons.
using Row = QStringList;

// Keyed by converter edition number. Editions with no rows go straight from step 3 to the
// create-binary step.
QList<Row> rows_of(int d)
{
    switch (d) {
    case 0: case 2: return {{"Btn_Modbus_Set_Access"}};
    case 1: case 3: case 9: case 11: return {};
    case 5: return {{"Btn_BACnet_SetAccess", "Btn_BACnet_BDT_Access"}, {"Btn_BACnet_EDE_File"}};
    case 6: case 12: case 15: return {{"Btn_CAN_Rec_Frame"}, {"Btn_CAN_Send_Frame"}};
    case 7:
        return {{"Btn_SDO_Server_CANopen"}, {"Btn_SDO_Client_CANopen"}, {"Btn_PDO_CANopen"},
                {"Btn_CANopen_EDS"}};
    case 13: return {{"Btn_MQTT_Set_Topic"}};
    case 14: return {{"Btn_NMEA0183_Access"}};
    case 16: return {{"Btn_PROFINET_XML"}};
    case 18: return {{"Btn_SNMP_Trap"}, {"Btn_SNMP_MIB"}};
    case 19: return {{"Btn_EtherCAT_Set_Group", "Btn_EtherCAT_Set_Access"}, {"Btn_EtherCAT_ESI_File"}};
    default: return {};
    }
}

// The IIoT button comes before the PROFINET file, between the two EtherCAT rows, or alone for
// codes 2 and 3. An iiot value outside 1..3 adds nothing, and an unknown protocol gives no rows
// even when an IIoT choice is set.
QList<Row> rows_of_41x(int protocol, int iiot)
{
    QStringList iiot_button;
    if (iiot == 1) iiot_button << "Btn_MQTT_Set_Topic";
    if (iiot == 2) iiot_button << "Btn_OPC_UA_Client_Access";
    if (iiot == 3) iiot_button << "Btn_OPC_UA_Server_Access";
    QList<Row> rows;
    switch (protocol) {
    case 1:
        if (!iiot_button.isEmpty()) rows << iiot_button;
        rows << Row{"Btn_PROFINET_XML"};
        break;
    case 2: case 3:
        if (!iiot_button.isEmpty()) rows << iiot_button;
        break;
    case 4:
        rows << Row{"Btn_EtherCAT_Set_Group", "Btn_EtherCAT_Set_Access"};
        if (!iiot_button.isEmpty()) rows << iiot_button;
        rows << Row{"Btn_EtherCAT_ESI_File"};
        break;
    default:
        break;
    }
    return rows;
}

// Editions without a layout keep the fixed positions set at the top of Compute_Wizard_Layout.
bool has_layout(int d)
{
    if (Is_41X_Group(d))
        return true;
    return Is_Converter_Edition(d) && d != Edition::BACnet_Master && d != Edition::DeviceNet_Master
           && d != Edition::EtherNetIP_Master && d != Edition::SNMP_Manager;
}

} // namespace

// Steps lie 44 pixels apart from 112, so step 3 is at 200 and step 8 at 420; each label lies 16
// pixels lower.
int Step_Button_Top(int k) { return 112 + 44 * (k - 1); }
int Step_Label_Top(int k) { return 128 + 44 * (k - 1); }

Wizard_Layout Compute_Wizard_Layout(int d, int protocol, int iiot)
{
    Wizard_Layout l;
    l.buttons.insert("Btn_New", {kLeft1, 112});
    l.buttons.insert("Btn_Open", {kLeft2, 112});
    l.buttons.insert("Btn_Prm_Gen", {kLeft1, 156});
    // Fixed layout: only four buttons, and has_layout stays false.
    if (!has_layout(d)) {
        l.buttons.insert("Btn_CreateBin", {kLeft1, 332});
        l.client = QSize(1429, 718);
        return l;
    }
    l.has_layout = true;
    l.buttons.insert(d == Edition::IO_Hub ? "Btn_IO_Set_Access" : "Btn_IOLink_Set_Access",
                     {kLeft1, Step_Button_Top(3)});
    const QList<Row> rows = Is_41X_Group(d) ? rows_of_41x(protocol, iiot) : rows_of(d);
    // k starts at 4 because steps 1 to 3 are the new/open row, the parameters and the channel
    // access.
    int k = 4;
    for (const Row &row : rows) {
        for (int i = 0; i < row.size(); ++i)
            l.buttons.insert(row.at(i), {i == 0 ? kLeft1 : kLeft2, Step_Button_Top(k)});
        ++k;
    }
    // One step label per row: with an unknown fieldbus no IIoT button is
    // placed, so no label of its own is shown either (it would stand under
    // the separator line, beside the tools row).
    const int bin_top = Step_Button_Top(k);
    // The create-binary step follows the last row. Example: protocol 4 with iiot 1 gives three
    // rows, so k ends at 7 and the button top is 112 + 44 * 6 = 376.
    l.buttons.insert("Btn_CreateBin", {kLeft1, bin_top});
    l.steps = k;
    l.brivak_visible = true;
    l.brivak = QPoint(565, Step_Label_Top(k));
    // The separator lies 51 pixels below the create-binary button, at 427 in the example above.
    l.shape1_top = bin_top + 51;
    int last_top = bin_top;
    if (Is_Master_Family(d)) {
        l.tools_row = true;
        l.tools_label_top = bin_top + 77;
        const int live_top = bin_top + 66;
        l.buttons.insert("Btn_DataLiveView", {kLeft1, live_top});
        l.shape3_top = live_top + 51;
        last_top = live_top;
    }
    // The height is the lowest button's top plus 152. In the example that is 376 + 152 = 528
    // without the tools row, or 376 + 66 + 152 = 594 with it.
    l.client = QSize(kClientWidth, last_top + 152);
    return l;
}

QStringList Wizard_Button_Order(const Wizard_Layout &layout)
{
    // keys() comes in alphabetical order; the stable sort keeps that order only for buttons at the
    // same point.
    QStringList names = layout.buttons.keys();
    std::stable_sort(names.begin(), names.end(), [&layout](const QString &a, const QString &b) {
        const QPoint pa = layout.buttons.value(a), pb = layout.buttons.value(b);
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return names;
}

void Read_Configuration_QB41X(int &Protocol, int &IIoT_Protocol)
{
    ParGen_Reader pargen;
    // Without an open project the reader is never loaded, and the two getters give their defaults.
    if (!Project_Path.isEmpty())
        pargen.Load_Configuration(); // a damaged file answers the defaults
    Protocol = Get_Fieldbus_Protocol_Code(pargen.Fieldbus_Protocol());
    IIoT_Protocol = Get_IIoT_Protocol_Code(pargen.IIoT_Protocol());
}

int Get_Type_BACnet()
{
    ParGen_Reader pargen;
    // No project, or a file that fails to load, gives 0.
    if (Project_Path.isEmpty() || !pargen.Load_Configuration())
        return 0;
    return pargen.BACnet_Type(Device_Type);
}
