/*
 * Declares a TBaseForm subclass with an empty language hook and its global instance pointer.
 */
#pragma once
#include "common/forms/base_form.h"

class TFDataLiveWait : public TBaseForm {
    Q_OBJECT
public:
    explicit TFDataLiveWait(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFDataLiveWait *FDataLiveWait;
