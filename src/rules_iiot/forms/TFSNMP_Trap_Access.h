#pragma once
#include "common/forms/base_form.h"

class TFSNMP_Trap_Access : public TBaseForm {
    Q_OBJECT
public:
    explicit TFSNMP_Trap_Access(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFSNMP_Trap_Access *FSNMP_Trap_Access;
