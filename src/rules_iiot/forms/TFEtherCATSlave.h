#pragma once
#include "common/forms/base_form.h"

class TFEtherCATSlave : public TBaseForm {
    Q_OBJECT
public:
    explicit TFEtherCATSlave(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFEtherCATSlave *FEtherCATSlave;
