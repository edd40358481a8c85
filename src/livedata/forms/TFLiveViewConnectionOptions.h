#pragma once
#include "common/forms/base_form.h"

class QLineEdit;

class TFLiveViewConnectionOptions : public TBaseForm {
    Q_OBJECT
public:
    explicit TFLiveViewConnectionOptions(QWidget *parent = nullptr);
    void Set_Lang() override;

    // The four octets of the converter's IPv4 address.
    QLineEdit *E_IP1 = nullptr;
    QLineEdit *E_IP2 = nullptr;
    QLineEdit *E_IP3 = nullptr;
    QLineEdit *E_IP4 = nullptr;
};

extern TFLiveViewConnectionOptions *FLiveViewConnectionOptions;
