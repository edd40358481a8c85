#pragma once
#include "common/forms/base_form.h"

class TFReceiveCAN : public TBaseForm {
    Q_OBJECT
public:
    explicit TFReceiveCAN(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFReceiveCAN *FReceiveCAN;
