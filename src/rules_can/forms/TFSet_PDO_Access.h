/*
 * Declares the PDO editor form, its language hook and the global FSet_PDO_Access pointer.
 */
#pragma once
#include "common/forms/base_form.h"

class TFSet_PDO_Access : public TBaseForm {
    Q_OBJECT
public:
    explicit TFSet_PDO_Access(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFSet_PDO_Access *FSet_PDO_Access;
