#pragma once
#include "common/forms/base_form.h"

class TFBoot : public TBaseForm {
    Q_OBJECT
public:
    explicit TFBoot(QWidget *parent = nullptr);
    void Set_Lang() override;

    int Form_Type = 0;  // 1: update over Ethernet
    int BACnetType = 0; // BACnet type of the configuration (editions 4 and 5)

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFBoot *FBoot;
