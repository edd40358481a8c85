#include "rules_fieldbus/forms/TFProfinetFileName.h"

TFProfinetFileName *FProfinetFileName = nullptr;

TFProfinetFileName::TFProfinetFileName(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FProfinetFileName"));
    Set_Lang();
}

void TFProfinetFileName::Set_Lang()
{
}
