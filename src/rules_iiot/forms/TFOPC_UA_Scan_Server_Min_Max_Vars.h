#pragma once
#include "common/forms/base_form.h"

class TFOPC_UA_Scan_Server_Min_Max_Vars : public TBaseForm {
    Q_OBJECT
public:
    explicit TFOPC_UA_Scan_Server_Min_Max_Vars(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFOPC_UA_Scan_Server_Min_Max_Vars *FOPC_UA_Scan_Server_Min_Max_Vars;
