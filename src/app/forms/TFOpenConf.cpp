#include "app/forms/TFOpenConf.h"

TFOpenConf *FOpenConf = nullptr;

TFOpenConf::TFOpenConf(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FOpenConf"));
    Set_Lang();
}

void TFOpenConf::Set_Lang()
{
}
