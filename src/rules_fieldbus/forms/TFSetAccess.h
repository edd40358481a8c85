#pragma once
// The request tables of the Modbus RTU master (edition 0):
// ModbusM_SetAccess.xml.
#include "rules_fieldbus/forms/modbus_master_editor.h"

class TFSetAccess : public TModbus_Master_Editor {
    Q_OBJECT
public:
    explicit TFSetAccess(QWidget *parent = nullptr);
    void Set_Lang() override;

protected:
    QString File_Path() const override;
};

extern TFSetAccess *FSetAccess;
