#include "livedata/forms/TFLiveView.h"

TFLiveView *FLiveView = nullptr;

TFLiveView::TFLiveView(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FLiveView"));
    Set_Lang();
}

void TFLiveView::Set_Lang()
{
}
