/*
 * Declares the download progress form, its empty language hook and its global pointer.
 */
#pragma once
#include "common/forms/base_form.h"

class TFDownloadProgress : public TBaseForm {
    Q_OBJECT
public:
    explicit TFDownloadProgress(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFDownloadProgress *FDownloadProgress;
