// Modbus panels: RTU master (edition 0), RTU slave (1), TCP master (2) and
// TCP slave (3 and the hub family).
#include "params/forms/pargen_panel_iiot.h"
#include "params/pargen_check_fieldbus.h"
#include "params/pargen_names.h"

namespace {

// The combo lists are bound by index, so an item's position is the value that gets saved; the
// defaults 0, 7, 0, 0 in Bind_Serial_Rows select RS232, 115200, NONE and 1 Stop Bits.
const QStringList Serial_Items = {"RS232", "RS485"};
const QStringList Baud_Items = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
const QStringList Parity_Items = {"NONE", "ODD", "EVEN"};
const QStringList Stop_Items = {"1 Stop Bits", "2 Stop Bits"};

// ---------------------------------------------------------------------------
// Modbus RTU master and slave share their serial rows 1 to 4: interface,
// baud rate, parity and stop bits.

class TPanel_Modbus_RTU : public TRowPanel {
public:
    using TRowPanel::TRowPanel;

protected:
    // Name parts shared by creation, binding and texts. Entry i also pairs with item list i and
    // default i, so all four arrays must keep the same order.
    static constexpr const char *Serial_Rows[4] = {"Serial", "Baudrate", "Parity", "StopBits"};

    void Create_Serial_Rows(const QString &stem)
    {
        const QStringList *items[4] = {&Serial_Items, &Baud_Items, &Parity_Items, &Stop_Items};
        for (int i = 0; i < 4; ++i) {
            // Row i + 1 (1-based) gets label L_<stem>_<part> and combo CB_<stem>_<part>, which
            // leaves rows 5 onwards for the subclass.
            Row_Label("L_" + stem + "_" + QLatin1String(Serial_Rows[i]), i + 1);
            Row_Combo("CB_" + stem + "_" + QLatin1String(Serial_Rows[i]), i + 1, *items[i]);
        }
    }
    // Binds the four lists to the elements of interface, baud rate, parity
    // and stop bits.
    void Bind_Serial_Rows(const char *const (&elements)[4], const QString &stem)
    {
        const char *values[4] = {"0", "7", "0", "0"};
        for (int i = 0; i < 4; ++i)
            Bind(QLatin1String(elements[i]), W<QComboBox>("CB_" + stem + "_" + QLatin1String(Serial_Rows[i])),
                 ParEnc::ComboIndex, QLatin1String(values[i]), QLatin1String(values[i]));
    }
    // Label texts and hints from `first` on, two ids a row.
    void Set_Serial_Lang(const QString &stem, int first)
    {
        // Labels and hints alternate across eight ids, so with first = 553 the serial rows use
        // 553..560 and the master's timeout label follows at 561.
        for (int i = 0; i < 4; ++i) {
            Text("L_" + stem + "_" + QLatin1String(Serial_Rows[i]), first + 2 * i);
            Hint("CB_" + stem + "_" + QLatin1String(Serial_Rows[i]), first + 2 * i + 1);
        }
    }
};

// ---------------------------------------------------------------------------

class TPanel_Modbus_Master : public TPanel_Modbus_RTU {
public:
    explicit TPanel_Modbus_Master(TFParGen *f) : TPanel_Modbus_RTU(f, QStringLiteral("CP_Modbus_Master"))
    {
        // The serial rows take rows 1 to 4, so the timeout and cyclic delay go into rows 5 and 6.
        Create_Serial_Rows(QStringLiteral("ModbusMaster"));
        Row_Label("L_ModbusMaster_TimeOut", 5);
        Row_Edit("E_ModbusMaster_TimeOut", 5);
        Row_Label("L_ModbusMaster_CyclicDelay", 6);
        Row_Edit("E_ModbusMaster_CyclicDelay", 6);

        Bind_Serial_Rows({PG::ModbusM_SERIAL, PG::ModbusM_BAUDRATE, PG::ModbusM_PARITY, PG::ModbusM_STOPBITS},
                         QStringLiteral("ModbusMaster"));
        // A new file and a file missing the element both get 1000 for the timeout and 100 for the
        // cyclic delay.
        Bind(PG::ModbusM_TIMEOUT, W<QLineEdit>("E_ModbusMaster_TimeOut"), ParEnc::Edit, "1000", "1000");
        Bind(PG::ModbusM_CYCLIC, W<QLineEdit>("E_ModbusMaster_CyclicDelay"), ParEnc::Edit, "100", "100");
    }

    void Set_Lang() override
    {
        Set_Serial_Lang(QStringLiteral("ModbusMaster"), 553);
        Text("L_ModbusMaster_TimeOut", 561);
        Hint("E_ModbusMaster_TimeOut", 562);
        Text("L_ModbusMaster_CyclicDelay", 563);
        Hint("E_ModbusMaster_CyclicDelay", 564);
    }

    // Validation is left to Check_Modbus_Master on the panel's bound values, and the edition is
    // ignored.
    ParGen_Failure Check(int) const override { return Check_Modbus_Master(Values()); }
    // The cyclic delay edit is in the last row, so its bottom sets the panel height.
    void RePosition(int) override { Set_Height_From(W<QLineEdit>("E_ModbusMaster_CyclicDelay")); }
};

// ---------------------------------------------------------------------------

class TPanel_Modbus_Slave : public TPanel_Modbus_RTU {
public:
    explicit TPanel_Modbus_Slave(TFParGen *f) : TPanel_Modbus_RTU(f, QStringLiteral("CP_Modbus_Slave"))
    {
        Create_Serial_Rows(QStringLiteral("ModbusSlave"));
        Row_Label("L_ModbusSlave_IDDevice", 5);
        Row_Edit("E_ModbusSlave_IDDevice", 5);
        // Option boxes span the panel width and sit at the label top of rows 6 and 7.
        Row_Option("CB_ModbusSlave_ReadInput", 6);
        // A fixed text of the form, not from the language table.
        Row_Option("CB_ModbusSlave_EndLineRes", 7)->setText(QStringLiteral("Enable End-Line Resistor"));

        Bind_Serial_Rows({PG::MODBUS_SLAVE_SERIAL, PG::MODBUS_SLAVE_BAUDRATE, PG::MODBUS_SLAVE_PARITY,
                          PG::MODBUS_SLAVE_STOPBITS},
                         QStringLiteral("ModbusSlave"));
        Bind(PG::MODBUS_SLAVE_IDDEVICE, W<QLineEdit>("E_ModbusSlave_IDDevice"), ParEnc::Edit, "10", "10");
        // Reading input registers starts ticked for both new and missing values; the TCP slave's
        // box starts unticked.
        Bind(PG::MODBUS_SLAVE_READ_INPUT_REGISTER, W<QCheckBox>("CB_ModbusSlave_ReadInput"), ParEnc::Check, "1", "1");
        // A new configuration ticks the end-line resistor, as a file without
        // the element does.
        Bind(PG::MODBUS_SLAVE_READ_END_LINE_RES, W<QCheckBox>("CB_ModbusSlave_EndLineRes"), ParEnc::Check, "1", "1");
    }

    void Set_Lang() override
    {
        // The serial rows use ids 587..594, so the device id row continues at 595.
        Set_Serial_Lang(QStringLiteral("ModbusSlave"), 587);
        Text("L_ModbusSlave_IDDevice", 595);
        Hint("E_ModbusSlave_IDDevice", 596);
        // With no label for this row, Text sets the check box's own caption; the end-line box gets
        // its caption in the constructor instead.
        Text("CB_ModbusSlave_ReadInput", 597);
        Hint("CB_ModbusSlave_ReadInput", 598);
    }

    ParGen_Failure Check(int) const override { return Check_Modbus_Slave(Values()); }
    // The end-line resistor box is in row 7, the lowest row.
    void RePosition(int) override { Set_Height_From(W<QCheckBox>("CB_ModbusSlave_EndLineRes")); }
};

// ---------------------------------------------------------------------------
// Modbus TCP master and slave share their address rows.

class TPanel_Modbus_TCP : public TRowPanel {
public:
    TPanel_Modbus_TCP(TFParGen *f, const QString &panel, const QString &stem, const QString &element)
        : TRowPanel(f, panel), stem_(stem)
    {
        // Rows 1 to 3 hold IP, mask and gateway on the 1-based grid. The gateway box is narrowed
        // to Label_Width so it takes the label's place, and the subclasses add their own rows from
        // row 4.
        Row_Label("L_" + stem + "_IP", 1);
        Row_Octets("E_" + stem + "_IP", 1);
        Row_Label("L_" + stem + "_SM", 2);
        Row_Octets("E_" + stem + "_SM", 2);
        Row_Option("CB_" + stem + "_En_GAT", 3, Label_Width);
        Row_Octets("E_" + stem + "_GAT", 3);

        // Bind_Address_Rows puts E_ in front of the stem itself, which matches the edit names made
        // above; the IP defaults to 192.168.0.5.
        Bind_Address_Rows(element, stem, "CB_" + stem + "_En_GAT", {"192", "168", "0", "5"});
    }

    // Label, octet hints and gateway texts from `first` (the IP label's id).
    void Set_Address_Lang(int first) { TRowPanel::Set_Address_Lang(stem_, "CB_" + stem_ + "_En_GAT", first); }

    // Enable_Address takes the full E_ stem. While the form reports a DHCP cable, the twelve octet
    // edits and the gateway box are disabled; otherwise they are enabled.
    void Enable_By_DHCP() { Enable_Address("E_" + stem_, "CB_" + stem_ + "_En_GAT", !Form()->DHCP_Cable()); }

private:
    QString stem_;
};

class TPanel_Modbus_TCP_Master : public TPanel_Modbus_TCP {
public:
    explicit TPanel_Modbus_TCP_Master(TFParGen *f)
        : TPanel_Modbus_TCP(f, QStringLiteral("CP_Modbus_TCP_Master"), QStringLiteral("ModbusTCPMaster"),
                            QLatin1String(PG::Modbus_TCP_Master))
    {
        Row_Label("L_ModbusTCPMaster_TimeOut", 4);
        Row_Edit("E_ModbusTCPMaster_TimeOut", 4);
        Row_Label("L_ModbusTCPMaster_CyclicDelay", 5);
        Row_Edit("E_ModbusTCPMaster_CyclicDelay", 5);
        Bind(PG::Modbus_TCP_Master_TimeOut, W<QLineEdit>("E_ModbusTCPMaster_TimeOut"), ParEnc::Edit, "1000", "1000");
        Bind(PG::Modbus_TCP_Master_Cyclic, W<QLineEdit>("E_ModbusTCPMaster_CyclicDelay"), ParEnc::Edit, "100", "100");
    }

    void Set_Lang() override
    {
        // Ids 566..581 cover the address rows, so the timeout label uses 582.
        Set_Address_Lang(566);
        Text("L_ModbusTCPMaster_TimeOut", 582);
        Hint("E_ModbusTCPMaster_TimeOut", 583);
        Text("L_ModbusTCPMaster_CyclicDelay", 584);
        Hint("E_ModbusTCPMaster_CyclicDelay", 585);
    }

    ParGen_Failure Check(int) const override { return Check_Modbus_TCP_Master(Values()); }
    void RePosition(int) override
    {
        // Enabling is done again on each reposition, so it follows the form's DHCP state whenever
        // the layout is refreshed.
        Enable_By_DHCP();
        Set_Height_From(W<QLineEdit>("E_ModbusTCPMaster_CyclicDelay"));
    }
};

class TPanel_Modbus_TCP_Slave : public TPanel_Modbus_TCP {
public:
    explicit TPanel_Modbus_TCP_Slave(TFParGen *f)
        : TPanel_Modbus_TCP(f, QStringLiteral("CP_Modbus_TCP_Slave"), QStringLiteral("ModbusTCPSlave"),
                            QLatin1String(PG::Modbus_TCP_Slave))
    {
        Row_Label("L_ModbusTCPSlave_Port", 4);
        Row_Edit("E_ModbusTCPSlave_Port", 4);
        Row_Option("CB_ModbusTCPSlave_ReadInput", 5);
        // Port 502 and an unticked read-input box apply to both new and missing values.
        Bind(PG::Modbus_TCP_Slave_Port, W<QLineEdit>("E_ModbusTCPSlave_Port"), ParEnc::Edit, "502", "502");
        Bind(PG::Modbus_TCP_Slave_Read_Input_Register, W<QCheckBox>("CB_ModbusTCPSlave_ReadInput"), ParEnc::Check, "0",
             "0");
    }

    void Set_Lang() override
    {
        // Ids 600..615 go to the address rows, so the port row uses 616.
        Set_Address_Lang(600);
        Text("L_ModbusTCPSlave_Port", 616);
        Hint("E_ModbusTCPSlave_Port", 617);
        // The read-input box takes ids outside the panel's 600 range.
        Text("CB_ModbusTCPSlave_ReadInput", 1075);
        Hint("CB_ModbusTCPSlave_ReadInput", 1076);
    }

    ParGen_Failure Check(int) const override { return Check_Modbus_TCP_Slave(Values()); }
    void RePosition(int) override
    {
        Enable_By_DHCP();
        Set_Height_From(W<QCheckBox>("CB_ModbusTCPSlave_ReadInput"));
    }
};

} // namespace

TParPanel *New_Panel_Modbus_Master(TFParGen *f) { return new TPanel_Modbus_Master(f); }
TParPanel *New_Panel_Modbus_Slave(TFParGen *f) { return new TPanel_Modbus_Slave(f); }
TParPanel *New_Panel_Modbus_TCP_Master(TFParGen *f) { return new TPanel_Modbus_TCP_Master(f); }
TParPanel *New_Panel_Modbus_TCP_Slave(TFParGen *f) { return new TPanel_Modbus_TCP_Slave(f); }
