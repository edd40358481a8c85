#pragma once
#include "common/forms/base_form.h"

class TFIO_Set_Access : public TBaseForm {
    Q_OBJECT
public:
    explicit TFIO_Set_Access(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFIO_Set_Access *FIO_Set_Access;
