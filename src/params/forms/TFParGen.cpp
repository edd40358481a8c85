#include "params/forms/TFParGen.h"

TFParGen *FParGen = nullptr;

TFParGen::TFParGen(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FParGen"));
    Set_Lang();
}

void TFParGen::Set_Lang()
{
}
