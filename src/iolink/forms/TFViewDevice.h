#pragma once
#include "common/forms/base_form.h"

class TFViewDevice : public TBaseForm {
    Q_OBJECT
public:
    explicit TFViewDevice(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFViewDevice *FViewDevice;
