// CAN-family panels (CAN, CANopen, DeviceNet master and slave, J1939,
// NMEA 2000) and the serial panels (RS485 - 1 of edition 14; RS232 and
// RS485 - 2, which no edition shows).
#include "params/forms/pargen_panel_iiot.h"
#include "params/pargen_check_fieldbus.h"
#include "params/pargen_names.h"

namespace {

// Builds the CAN-family and serial setting panels as fixed rows of labels, edits, combos and
// option boxes, and ties most controls to named ParGen parameters through Bind_Edit, Bind_Index
// and Bind_Box. Panels are reached only through the factory functions at the end. Each constructor
// lays out and binds its widgets, Set_Lang fills captions and hints from numbered texts, Check
// passes the panel's values to a per-protocol check, and RePosition sizes the panel from its
// lowest control. CAN, J1939 and NMEA 2000 share CAN_Items, so editing that list changes the rate
// behind every index bound to it.
const QStringList CAN_Items = {"10K", "20K", "50K", "62.5K", "100K", "125K", "250K", "500K", "800K", "1000K"};
// The tenth item is empty: an index of 9 stays selectable and is written back.
const QStringList CANopen_Items = {"10K", "20K", "50K", "100K", "125K", "250K", "500K", "800K", "1000K", ""};
// Shared by both DeviceNet panels. It has three entries, so only indexes 0 to 2 select an item.
const QStringList DeviceNet_Items = {"125K", "250K", "500K"};

using TPanel_CAN_Family = TRowPanel;

// ---------------------------------------------------------------------------

class TPanel_CAN : public TPanel_CAN_Family {
public:
    // Lays out one labelled combo on row 1 and binds its index to CAN_BAUDRATE. The string "9"
    // given to the binding lines up with item 9 of CAN_Items, "1000K", when it is read as an
    // index.
    explicit TPanel_CAN(TFParGen *f) : TPanel_CAN_Family(f, QStringLiteral("CP_CAN"))
    {
        Row_Label("L_CAN_Baudrate", 1);
        Row_Combo("CB_CAN_Baudrate", 1, CAN_Items);
        Bind_Index(PG::CAN_BAUDRATE, "CB_CAN_Baudrate", "9");
    }
    // Only the label text and the combo hint are set; the combo items are rate strings and stay
    // the same in every language.
    void Set_Lang() override
    {
        Text("L_CAN_Baudrate", 619);
        Hint("CB_CAN_Baudrate", 620);
    }
    // This panel has no Check override, so it keeps the base panel's Check. The combo is the only
    // and lowest control, so it sets the height.
    void RePosition(int) override { Set_Height_From(W<QComboBox>("CB_CAN_Baudrate")); }
};

// ---------------------------------------------------------------------------

class TPanel_CANopen : public TPanel_CAN_Family {
public:
    // Packs six controls into five rows. The network-start option and its delay edit share row 4,
    // with the delay edit placed at x 313 and width 116 beside the option.
    explicit TPanel_CANopen(TFParGen *f) : TPanel_CAN_Family(f, QStringLiteral("CP_CANopen"))
    {
        Row_Label("L_CANopen_IDDevice", 1);
        Row_Edit("E_CANopen_IDDevice", 1);
        Row_Label("L_CANopen_Baudrate", 2);
        Row_Combo("CB_CANopen_Baudrate", 2, CANopen_Items);
        Row_Option("CB_CANopen_SetOpe", 3);
        Row_Option("CB_CANopen_NetOpe", 4, 293);
        Edit("E_CANopen_NetOpe_Delay", 313, Control_Top(4), 116);
        // The SDO timeout label is resized to 236 by 16, and its edit starts at x 252 with width
        // 177. The pair therefore ends at x 429 and does not use the row's standard columns.
        Row_Label("L_CANopen_SDO_Timeout", 5)->resize(236, 16);
        Edit("E_CANopen_SDO_Timeout", 252, Control_Top(5), 177);

        Bind_Edit(PG::CANopen_IDDev, "E_CANopen_IDDevice", "1");
        // Read as an index into CANopen_Items, "5" picks "250K".
        Bind_Index(PG::CANopen_BAUDRATE, "CB_CANopen_Baudrate", "5");
        Bind_Box(PG::CANopen_Set_Operational, "CB_CANopen_SetOpe");
        Bind_Box(PG::CANopen_Network_Start, "CB_CANopen_NetOpe");
        Bind_Edit(PG::CANopen_Delay, "E_CANopen_NetOpe_Delay", "0");
        Bind_Edit(PG::CANopen_SDO_TimeOut, "E_CANopen_SDO_Timeout", "10000");
    }
    void Set_Lang() override
    {
        Text("L_CANopen_IDDevice", 622);
        Hint("E_CANopen_IDDevice", 623);
        Text("L_CANopen_Baudrate", 624);
        Hint("CB_CANopen_Baudrate", 625);
        Text("CB_CANopen_SetOpe", 626);
        Hint("CB_CANopen_SetOpe", 627);
        Text("CB_CANopen_NetOpe", 628);
        Hint("CB_CANopen_NetOpe", 629);
        Hint("E_CANopen_NetOpe_Delay", 630);
        Text("L_CANopen_SDO_Timeout", 631);
        Hint("E_CANopen_SDO_Timeout", 632);
    }
    // The edition argument is ignored; only the panel's values reach Check_CANopen.
    ParGen_Failure Check(int) const override { return Check_CANopen(Values()); }
    // The SDO timeout edit is on row 5, the last row, so it sets the panel height.
    void RePosition(int) override { Set_Height_From(W<QLineEdit>("E_CANopen_SDO_Timeout")); }
};

// ---------------------------------------------------------------------------

class TPanel_DeviceNet_Master : public TPanel_CAN_Family {
public:
    // Differs from the slave panel in its ID default, "0" against "10", and has no byte-count
    // rows.
    explicit TPanel_DeviceNet_Master(TFParGen *f) : TPanel_CAN_Family(f, QStringLiteral("CP_DeviceNet_Master"))
    {
        Row_Label("L_DeviceNet_Master_IDDevice", 1);
        Row_Edit("E_DeviceNet_Master_IDDevice", 1);
        Row_Label("L_DeviceNet_Master_Baudrate", 2);
        Row_Combo("CB_DeviceNet_Master_Baudrate", 2, DeviceNet_Items);
        Bind_Edit(PG::DNETM_ID_DEV, "E_DeviceNet_Master_IDDevice", "0");
        // DeviceNet_Items has three entries, so "2" read as an index picks "500K", the last rate.
        Bind_Index(PG::DNETM_BAUDRATE, "CB_DeviceNet_Master_Baudrate", "2");
    }
    void Set_Lang() override
    {
        Text("L_DeviceNet_Master_IDDevice", 643);
        Hint("E_DeviceNet_Master_IDDevice", 644);
        Text("L_DeviceNet_Master_Baudrate", 645);
        Hint("CB_DeviceNet_Master_Baudrate", 646);
    }
    ParGen_Failure Check(int) const override { return Check_DeviceNet_Master(Values()); }
    void RePosition(int) override { Set_Height_From(W<QComboBox>("CB_DeviceNet_Master_Baudrate")); }
};

class TPanel_DeviceNet_Slave : public TPanel_CAN_Family {
public:
    // Adds two byte-count rows below the ID and rate rows. Both counts are bound with "455", and
    // Check_DeviceNet_Slave receives all four values together.
    explicit TPanel_DeviceNet_Slave(TFParGen *f) : TPanel_CAN_Family(f, QStringLiteral("CP_DeviceNet_Slave"))
    {
        Row_Label("L_DeviceNet_Slave_IDDevice", 1);
        Row_Edit("E_DeviceNet_Slave_IDDevice", 1);
        Row_Label("L_DeviceNet_Slave_Baudrate", 2);
        Row_Combo("CB_DeviceNet_Slave_Baudrate", 2, DeviceNet_Items);
        Row_Label("L_DeviceNet_Slave_NumByteIn", 3);
        Row_Edit("E_DeviceNet_Slave_NumByteIn", 3);
        Row_Label("L_DeviceNet_Slave_NumByteOut", 4);
        Row_Edit("E_DeviceNet_Slave_NumByteOut", 4);
        Bind_Edit(PG::DNETS_ID_DEV, "E_DeviceNet_Slave_IDDevice", "10");
        Bind_Index(PG::DNETS_BAUDRATE, "CB_DeviceNet_Slave_Baudrate", "2");
        Bind_Edit(PG::DNETS_NB_IN, "E_DeviceNet_Slave_NumByteIn", "455");
        Bind_Edit(PG::DNETS_NB_OUT, "E_DeviceNet_Slave_NumByteOut", "455");
    }
    void Set_Lang() override
    {
        Text("L_DeviceNet_Slave_IDDevice", 648);
        Hint("E_DeviceNet_Slave_IDDevice", 649);
        Text("L_DeviceNet_Slave_Baudrate", 650);
        Hint("CB_DeviceNet_Slave_Baudrate", 651);
        Text("L_DeviceNet_Slave_NumByteIn", 652);
        Hint("E_DeviceNet_Slave_NumByteIn", 653);
        Text("L_DeviceNet_Slave_NumByteOut", 654);
        Hint("E_DeviceNet_Slave_NumByteOut", 655);
    }
    // As with the other CAN panels, the edition is not passed on to the check.
    ParGen_Failure Check(int) const override { return Check_DeviceNet_Slave(Values()); }
    void RePosition(int) override { Set_Height_From(W<QLineEdit>("E_DeviceNet_Slave_NumByteOut")); }
};

// ---------------------------------------------------------------------------

class TPanel_J1939 : public TPanel_CAN_Family {
public:
    // Reuses CAN_Items, so "6" read as an index picks "250K". The peer-to-peer box is bound
    // through Bind_Box, which is given no default string here.
    explicit TPanel_J1939(TFParGen *f) : TPanel_CAN_Family(f, QStringLiteral("CP_J1939"))
    {
        Row_Label("L_J1939_Baudrate", 1);
        Row_Combo("CB_J1939_Baudrate", 1, CAN_Items);
        Row_Label("L_J1939_TimeOut", 2);
        Row_Edit("E_J1939_TimeOut", 2);
        Row_Option("CB_J1939_Enable_Peer_To_Peer", 3);
        Row_Label("L_J1939_ID_Device", 4);
        Row_Edit("E_J1939_ID_Device", 4);
        Bind_Index(PG::J1939_BAUDRATE, "CB_J1939_Baudrate", "6");
        Bind_Edit(PG::J1939_TIMEOUT, "E_J1939_TimeOut", "0");
        Bind_Box(PG::J1939_PEER_TO_PEER, "CB_J1939_Enable_Peer_To_Peer");
        Bind_Edit(PG::J1939_Device_ID, "E_J1939_ID_Device", "0");
    }
    void Set_Lang() override
    {
        Text("L_J1939_Baudrate", 634);
        Hint("CB_J1939_Baudrate", 635);
        Text("L_J1939_TimeOut", 636);
        Hint("E_J1939_TimeOut", 637);
        Text("CB_J1939_Enable_Peer_To_Peer", 638);
        Hint("CB_J1939_Enable_Peer_To_Peer", 639);
        Text("L_J1939_ID_Device", 640);
        Hint("E_J1939_ID_Device", 641);
    }
    ParGen_Failure Check(int) const override { return Check_J1939(Values()); }
    void RePosition(int) override { Set_Height_From(W<QLineEdit>("E_J1939_ID_Device")); }
};

class TPanel_NMEA2000 : public TPanel_CAN_Family {
public:
    // Uses the same rate list and the same "6" as J1939, which also resolves to "250K", but this
    // panel has no device ID row.
    explicit TPanel_NMEA2000(TFParGen *f) : TPanel_CAN_Family(f, QStringLiteral("CP_NMEA2000"))
    {
        Row_Label("L_NMEA2000_Baudrate", 1);
        Row_Combo("CB_NMEA2000_Baudrate", 1, CAN_Items);
        Row_Label("L_NMEA2000_TimeOut", 2);
        Row_Edit("E_NMEA2000_TimeOut", 2);
        Row_Option("CB_NMEA2000_Peer_To_Peer", 3);
        Bind_Index(PG::NMEA2000_BAUDRATE, "CB_NMEA2000_Baudrate", "6");
        Bind_Edit(PG::NMEA2000_TIMEOUT, "E_NMEA2000_TimeOut", "0");
        Bind_Box(PG::NMEA2000_PEER_TO_PEER, "CB_NMEA2000_Peer_To_Peer");
    }
    void Set_Lang() override
    {
        Text("L_NMEA2000_Baudrate", 711);
        Hint("CB_NMEA2000_Baudrate", 712);
        Text("L_NMEA2000_TimeOut", 713);
        Hint("E_NMEA2000_TimeOut", 714);
        Text("CB_NMEA2000_Peer_To_Peer", 715);
        Hint("CB_NMEA2000_Peer_To_Peer", 716);
    }
    ParGen_Failure Check(int) const override { return Check_NMEA2000(Values()); }
    // Row 3 holds a check box rather than an edit, so the height comes from that box.
    void RePosition(int) override { Set_Height_From(W<QCheckBox>("CB_NMEA2000_Peer_To_Peer")); }
};

// ---------------------------------------------------------------------------
// Serial port RS485 / RS422 of the NMEA 0183 converter. Its settings are not
// part of ParGen.xml: the controls start from their initial values and keep
// the user's choice while the program runs.

class TPanel_RS485_1 : public TPanel_CAN_Family {
public:
    // No Bind call covers these combos, and the panel has no Check override. setCurrentIndex(7)
    // opens the baud combo on "115200", the eighth and last of its rates.
    explicit TPanel_RS485_1(TFParGen *f) : TPanel_CAN_Family(f, QStringLiteral("CP_RS485_1"))
    {
        Row_Option("CB_RS485_1_Enable", 1);
        Row_Label("L_RS485_1_Baud", 2);
        Row_Combo("CB_RS485_1_Baud", 2, {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"})
            ->setCurrentIndex(7);
        Row_Label("L_RS485_1_Parity", 3);
        // Parity and stop bits get no setCurrentIndex, so they start wherever Row_Combo leaves
        // them.
        Row_Combo("CB_RS485_1_Parity", 3, {"NONE", "ODD", "EVEN"});
        Row_Label("L_RS485_1_Stop_Bits", 4);
        Row_Combo("CB_RS485_1_Stop_Bits", 4, {"1 bit", "2 bits"});
    }
    void Set_Lang() override
    {
        Text("CB_RS485_1_Enable", 1053);
        Hint("CB_RS485_1_Enable", 1057);
        Text("L_RS485_1_Baud", 1054);
        Hint("CB_RS485_1_Baud", 1058);
        Text("L_RS485_1_Parity", 1055);
        Hint("CB_RS485_1_Parity", 1059);
        Text("L_RS485_1_Stop_Bits", 1056);
        Hint("CB_RS485_1_Stop_Bits", 1060);
    }
    // The stop-bits combo on row 4 is the lowest control.
    void RePosition(int) override { Set_Height_From(W<QComboBox>("CB_RS485_1_Stop_Bits")); }
};

// Shown by no edition; present so that every panel of the form exists.
class TPanel_Unused_Serial : public TPanel_CAN_Family {
public:
    // Adds no rows. Set_Lang, Check and RePosition all come from the base panel, and only the
    // panel name passed in tells the instances apart.
    TPanel_Unused_Serial(TFParGen *f, const QString &name) : TPanel_CAN_Family(f, name) {}
};

} // namespace

// Each factory allocates a new panel on every call and keeps no reference to it, so the returned
// pointer is the only handle this file gives out.
TParPanel *New_Panel_CAN(TFParGen *f) { return new TPanel_CAN(f); }
TParPanel *New_Panel_CANopen(TFParGen *f) { return new TPanel_CANopen(f); }
TParPanel *New_Panel_DeviceNet_Master(TFParGen *f) { return new TPanel_DeviceNet_Master(f); }
TParPanel *New_Panel_DeviceNet_Slave(TFParGen *f) { return new TPanel_DeviceNet_Slave(f); }
TParPanel *New_Panel_J1939(TFParGen *f) { return new TPanel_J1939(f); }
TParPanel *New_Panel_NMEA2000(TFParGen *f) { return new TPanel_NMEA2000(f); }
TParPanel *New_Panel_RS485_1(TFParGen *f) { return new TPanel_RS485_1(f); }
// RS232 and RS485 - 2 share one class and differ only in the panel name passed here.
TParPanel *New_Panel_RS232(TFParGen *f) { return new TPanel_Unused_Serial(f, QStringLiteral("CP_RS232")); }
TParPanel *New_Panel_RS485_2(TFParGen *f) { return new TPanel_Unused_Serial(f, QStringLiteral("CP_RS485_2")); }
