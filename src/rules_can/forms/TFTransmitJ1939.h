#pragma once
#include "common/forms/base_form.h"

class TFTransmitJ1939 : public TBaseForm {
    Q_OBJECT
public:
    explicit TFTransmitJ1939(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFTransmitJ1939 *FTransmitJ1939;
