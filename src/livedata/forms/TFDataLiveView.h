#pragma once
#include "common/forms/base_form.h"

class TFDataLiveView : public TBaseForm {
    Q_OBJECT
public:
    explicit TFDataLiveView(QWidget *parent = nullptr);
    void Set_Lang() override;

    QString IP_Address_Device; // address of the converter to watch ("" when none)
};

extern TFDataLiveView *FDataLiveView;
