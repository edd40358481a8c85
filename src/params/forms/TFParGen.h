#pragma once
#include "common/forms/base_form.h"

class TFParGen : public TBaseForm {
    Q_OBJECT
public:
    explicit TFParGen(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFParGen *FParGen;
