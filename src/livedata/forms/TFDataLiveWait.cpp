/*
 * Defines the global FDataLiveWait pointer and a form whose Set_Lang sets no texts.
 */
#include "livedata/forms/TFDataLiveWait.h"

TFDataLiveWait *FDataLiveWait = nullptr;

TFDataLiveWait::TFDataLiveWait(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FDataLiveWait"));
    Set_Lang();
}

void TFDataLiveWait::Set_Lang()
{
}
