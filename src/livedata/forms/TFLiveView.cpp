#include "livedata/forms/TFLiveView.h"
#include "common/lang_texts.h"

TFLiveView *FLiveView = nullptr;

TFLiveView::TFLiveView(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FLiveView"));
    Set_Lang();
}

void TFLiveView::Set_Lang()
{
    // The form's own texts (block from 5000) come with its editor.
    setWindowTitle(LT(5000));
}
