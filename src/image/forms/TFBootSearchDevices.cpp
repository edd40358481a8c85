/*
 * Defines the form's global pointer and its constructor. Set_Lang sets no texts yet.
 */
#include "image/forms/TFBootSearchDevices.h"

TFBootSearchDevices *FBootSearchDevices = nullptr;

TFBootSearchDevices::TFBootSearchDevices(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FBootSearchDevices"));
    Set_Lang();
}

void TFBootSearchDevices::Set_Lang()
{
}
