#pragma once
#include "common/forms/base_form.h"

class TFProfinetFileName : public TBaseForm {
    Q_OBJECT
public:
    explicit TFProfinetFileName(QWidget *parent = nullptr);
    void Set_Lang() override;

    QString Name_File_XML; // the composed description file name (result on OK)
};

extern TFProfinetFileName *FProfinetFileName;
