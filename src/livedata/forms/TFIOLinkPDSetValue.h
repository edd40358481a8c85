#pragma once
#include "common/forms/base_form.h"

class TFIOLinkPDSetValue : public TBaseForm {
    Q_OBJECT
public:
    explicit TFIOLinkPDSetValue(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFIOLinkPDSetValue *FIOLinkPDSetValue;
