#pragma once
// What each edition's parameters form holds: the panels it shows and their
// order, the groups of ParGen.xml it writes (and checks) in document order,
// the octet-edit chains of the "." key, and the hub family's selection lists.
//
// Panels are named by their object name ("CP_PROFINET"). A panel that owns
// elements owns exactly one group of the document; the group table below
// gives the groups' order and which editions write them. Checks run in the
// same order, each only while its panel is shown.
#include <QString>
#include <QStringList>

bool ParGen_Is_Hub(int edition); // 10000, 11000, 20000

// The state the panel lists depend on.
struct ParGen_Layout_State {
    int bacnet_slave_type = -1;   // index of CB_BACnet_Slave_Type (edition 5)
    int fieldbus_code = 0;        // hub: code of the selected protocol
    int iiot_code = 0;            // hub: code of the selected IIoT protocol
};

// Panels shown, top to bottom.
QStringList ParGen_Shown_Panels(int edition, const ParGen_Layout_State &state);

// Panels whose re-layout routine runs, in order (every panel the edition can show).
QStringList ParGen_Layout_Panels(int edition, const ParGen_Layout_State &state);

// Panels whose group the edition writes, in document order (also the order of
// the checks).
QStringList ParGen_Written_Panels(int edition);

// Every panel name, in document order of its group, then the panels without
// a group.
QStringList ParGen_All_Panels();

// Caption text id of a panel (0 when it has none).
int ParGen_Panel_Caption_Id(const QString &panel);

// Chains of octet edits through which "." moves the focus.
QList<QStringList> ParGen_Octet_Chains(int edition);

// Hub family.
QStringList ParGen_Hub_Devices(int edition);
QStringList ParGen_Protocols_M();    // "PROFINET Slave", "EtherNet/IP Slave", "Modbus TCP Slave"
QStringList ParGen_Protocols_E();    // "EtherCAT Slave"
QStringList ParGen_IIoT_Protocols(); // "None", "MQTT", "OPC UA Client", "OPC UA Server"
bool ParGen_Is_M_Model(const QString &model);
bool ParGen_Is_E_Model(const QString &model);
int ParGen_Fieldbus_Code(const QString &text); // exact: 1..4, else 0
int ParGen_IIoT_Code(const QString &text);     // exact: 1..3, else 0

// Hardware model code of an edition ("QB41226" for 16, "" for 19 and 20000).
QString ParGen_HW_Model_Code(int edition);

// The IO-Link variants of editions below 10000. `bacnet_type` is the index
// of the edition's BACnet type combo (editions 4 and 5; -1 when none).
QStringList ParGen_IOLink_Devices(int edition, int bacnet_type);
