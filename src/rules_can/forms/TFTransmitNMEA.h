#pragma once
#include "common/forms/base_form.h"

class TFTransmitNMEA : public TBaseForm {
    Q_OBJECT
public:
    explicit TFTransmitNMEA(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFTransmitNMEA *FTransmitNMEA;
