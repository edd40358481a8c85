#include "livedata/forms/TFDataLiveView.h"

TFDataLiveView *FDataLiveView = nullptr;

TFDataLiveView::TFDataLiveView(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FDataLiveView"));
    Set_Lang();
}

void TFDataLiveView::Set_Lang()
{
}
