#pragma once
// The request tables of the Modbus TCP master (edition 2), each rule with
// its slave's IP address and port: ModbusTCPM_SetAccess.xml.
#include "rules_fieldbus/forms/modbus_master_editor.h"

class TFModbus_TCP_Master_Set_Access : public TModbus_Master_Editor {
    Q_OBJECT
public:
    explicit TFModbus_TCP_Master_Set_Access(QWidget *parent = nullptr);
    void Set_Lang() override;

    // True when the text is NOT a valid address (see Modbus_TCP_Check_IP_Address).
    static bool Check_IP_Address(const QString &ip_address) { return Modbus_TCP_Check_IP_Address(ip_address); }

protected:
    QString File_Path() const override;
};

extern TFModbus_TCP_Master_Set_Access *FModbus_TCP_Master_Set_Access;
