#pragma once
#include "common/forms/base_form.h"

class TFSetAccess : public TBaseForm {
    Q_OBJECT
public:
    explicit TFSetAccess(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFSetAccess *FSetAccess;
