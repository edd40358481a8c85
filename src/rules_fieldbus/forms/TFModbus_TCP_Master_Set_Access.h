#pragma once
#include "common/forms/base_form.h"

class TFModbus_TCP_Master_Set_Access : public TBaseForm {
    Q_OBJECT
public:
    explicit TFModbus_TCP_Master_Set_Access(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFModbus_TCP_Master_Set_Access *FModbus_TCP_Master_Set_Access;
