#pragma once
#include "common/forms/base_form.h"

class TFBoot : public TBaseForm {
    Q_OBJECT
public:
    explicit TFBoot(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFBoot *FBoot;
