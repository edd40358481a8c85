#pragma once
#include "common/forms/base_form.h"

class TFOpenConf : public TBaseForm {
    Q_OBJECT
public:
    explicit TFOpenConf(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFOpenConf *FOpenConf;
