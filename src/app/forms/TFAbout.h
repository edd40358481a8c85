#pragma once
#include "common/forms/base_form.h"

class TFAbout : public TBaseForm {
    Q_OBJECT
public:
    explicit TFAbout(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFAbout *FAbout;
