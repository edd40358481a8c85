#pragma once
#include "common/forms/base_form.h"

class TFTransmitCAN : public TBaseForm {
    Q_OBJECT
public:
    explicit TFTransmitCAN(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFTransmitCAN *FTransmitCAN;
