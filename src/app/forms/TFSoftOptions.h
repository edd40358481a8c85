#pragma once
#include "common/forms/base_form.h"

class TFSoftOptions : public TBaseForm {
    Q_OBJECT
public:
    explicit TFSoftOptions(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFSoftOptions *FSoftOptions;
