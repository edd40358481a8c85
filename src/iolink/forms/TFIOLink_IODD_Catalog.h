#pragma once
#include "common/forms/base_form.h"

class TFIOLink_IODD_Catalog : public TBaseForm {
    Q_OBJECT
public:
    explicit TFIOLink_IODD_Catalog(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFIOLink_IODD_Catalog *FIOLink_IODD_Catalog;
