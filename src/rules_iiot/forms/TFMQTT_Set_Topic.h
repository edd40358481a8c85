#pragma once
#include "common/forms/base_form.h"

class TFMQTT_Set_Topic : public TBaseForm {
    Q_OBJECT
public:
    explicit TFMQTT_Set_Topic(QWidget *parent = nullptr);
    void Set_Lang() override;
};

extern TFMQTT_Set_Topic *FMQTT_Set_Topic;
