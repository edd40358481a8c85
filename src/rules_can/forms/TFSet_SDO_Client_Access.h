/*
 * Declares the SDO client editor form and the global FSet_SDO_Client_Access pointer.
 */
#pragma once
#include "common/forms/base_form.h"

class TFSet_SDO_Client_Access : public TBaseForm {
    Q_OBJECT
public:
    explicit TFSet_SDO_Client_Access(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFSet_SDO_Client_Access *FSet_SDO_Client_Access;
