#include "iolink/forms/TFViewDevice.h"

TFViewDevice *FViewDevice = nullptr;

TFViewDevice::TFViewDevice(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FViewDevice"));
    Set_Lang();
}

void TFViewDevice::Set_Lang()
{
}
