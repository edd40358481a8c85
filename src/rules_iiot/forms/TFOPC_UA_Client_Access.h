#pragma once
#include "common/forms/base_form.h"

class TFOPC_UA_Client_Access : public TBaseForm {
    Q_OBJECT
public:
    explicit TFOPC_UA_Client_Access(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFOPC_UA_Client_Access *FOPC_UA_Client_Access;
