#pragma once
#include "common/forms/base_form.h"

class TFBACnet_BDT : public TBaseForm {
    Q_OBJECT
public:
    explicit TFBACnet_BDT(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFBACnet_BDT *FBACnet_BDT;
