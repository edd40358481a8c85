#pragma once
#include "common/forms/base_form.h"

class TFBACnet_Eng_Unit : public TBaseForm {
    Q_OBJECT
public:
    explicit TFBACnet_Eng_Unit(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFBACnet_Eng_Unit *FBACnet_Eng_Unit;
