#pragma once
#include "common/forms/base_form.h"

class TFLiveView : public TBaseForm {
    Q_OBJECT
public:
    explicit TFLiveView(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFLiveView *FLiveView;
