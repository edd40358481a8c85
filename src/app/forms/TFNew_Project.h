#pragma once
#include "common/forms/base_form.h"

class TFNew_Project : public TBaseForm {
    Q_OBJECT
public:
    explicit TFNew_Project(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFNew_Project *FNew_Project;
