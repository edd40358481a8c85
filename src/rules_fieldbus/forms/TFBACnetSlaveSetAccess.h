#pragma once
#include "common/forms/base_form.h"

class TFBACnetSlaveSetAccess : public TBaseForm {
    Q_OBJECT
public:
    explicit TFBACnetSlaveSetAccess(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFBACnetSlaveSetAccess *FBACnetSlaveSetAccess;
