#pragma once
#include "common/forms/base_form.h"

class TFBootSearchDevices : public TBaseForm {
    Q_OBJECT
public:
    explicit TFBootSearchDevices(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFBootSearchDevices *FBootSearchDevices;
