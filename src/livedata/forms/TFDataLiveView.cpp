#include "livedata/forms/TFDataLiveView.h"
#include "common/lang_texts.h"

TFDataLiveView *FDataLiveView = nullptr;

TFDataLiveView::TFDataLiveView(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FDataLiveView"));
    Set_Lang();
}

void TFDataLiveView::Set_Lang()
{
    // The form's own texts (block from 5000) come with its editor.
    setWindowTitle(LT(5000));
}
