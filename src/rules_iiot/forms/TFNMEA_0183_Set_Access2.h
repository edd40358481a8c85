#pragma once
#include "common/forms/base_form.h"

class TFNMEA_0183_Set_Access2 : public TBaseForm {
    Q_OBJECT
public:
    explicit TFNMEA_0183_Set_Access2(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFNMEA_0183_Set_Access2 *FNMEA_0183_Set_Access2;
