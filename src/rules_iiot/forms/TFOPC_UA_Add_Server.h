#pragma once
#include "common/forms/base_form.h"

class TFOPC_UA_Add_Server : public TBaseForm {
    Q_OBJECT
public:
    explicit TFOPC_UA_Add_Server(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFOPC_UA_Add_Server *FOPC_UA_Add_Server;
