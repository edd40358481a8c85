#pragma once
#include "common/forms/base_form.h"

class TFReceiveNMEA : public TBaseForm {
    Q_OBJECT
public:
    explicit TFReceiveNMEA(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFReceiveNMEA *FReceiveNMEA;
