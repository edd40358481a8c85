#pragma once
#include "common/forms/base_form.h"

class TFEtherCATSlave_Group : public TBaseForm {
    Q_OBJECT
public:
    explicit TFEtherCATSlave_Group(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFEtherCATSlave_Group *FEtherCATSlave_Group;
