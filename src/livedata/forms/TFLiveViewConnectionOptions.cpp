#include "livedata/forms/TFLiveViewConnectionOptions.h"

TFLiveViewConnectionOptions *FLiveViewConnectionOptions = nullptr;

TFLiveViewConnectionOptions::TFLiveViewConnectionOptions(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FLiveViewConnectionOptions"));
    Set_Lang();
}

void TFLiveViewConnectionOptions::Set_Lang()
{
}
