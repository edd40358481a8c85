#pragma once
#include "common/forms/base_form.h"

class TFProfinetFileName : public TBaseForm {
    Q_OBJECT
public:
    explicit TFProfinetFileName(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFProfinetFileName *FProfinetFileName;
