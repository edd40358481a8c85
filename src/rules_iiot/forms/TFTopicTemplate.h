#pragma once
#include "common/forms/base_form.h"

class TFTopicTemplate : public TBaseForm {
    Q_OBJECT
public:
    explicit TFTopicTemplate(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFTopicTemplate *FTopicTemplate;
