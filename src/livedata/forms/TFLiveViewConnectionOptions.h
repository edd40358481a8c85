#pragma once
#include "common/forms/base_form.h"

class TFLiveViewConnectionOptions : public TBaseForm {
    Q_OBJECT
public:
    explicit TFLiveViewConnectionOptions(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFLiveViewConnectionOptions *FLiveViewConnectionOptions;
