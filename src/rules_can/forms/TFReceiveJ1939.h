#pragma once
#include "common/forms/base_form.h"

class TFReceiveJ1939 : public TBaseForm {
    Q_OBJECT
public:
    explicit TFReceiveJ1939(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFReceiveJ1939 *FReceiveJ1939;
