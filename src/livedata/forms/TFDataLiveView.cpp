#include "livedata/forms/TFDataLiveView.h"
#include "common/lang_texts.h"

#include <QComboBox>
#include <QLabel>

TFDataLiveView *FDataLiveView = nullptr;

TFDataLiveView::TFDataLiveView(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FDataLiveView"));
    resize(1084, 555);
    PConnect_Channels = new QWidget(this);
    PConnect_Channels->setObjectName(QStringLiteral("PConnect_Channels"));
    PConnect_Channels->setGeometry(0, 69, 1084, 41);
    L_SelChannel = new QLabel(PConnect_Channels);
    L_SelChannel->setObjectName(QStringLiteral("L_SelChannel"));
    L_SelChannel->setGeometry(8, 12, 120, 18);
    CB_Channels = new QComboBox(PConnect_Channels);
    CB_Channels->setObjectName(QStringLiteral("CB_Channels"));
    CB_Channels->setGeometry(136, 9, 400, 22);
    SetNumChannels(8);
    Set_Lang();
}

void TFDataLiveView::Set_Lang()
{
    // The form's own texts (block from 5000) come with its editor.
    setWindowTitle(LT(5000));
}

void TFDataLiveView::SetNumChannels(int N)
{
    if (!Channels.Set_Num_Channels(N))
        return;
    CB_Channels->clear();
    for (int c = 1; c <= N; ++c)
        CB_Channels->addItem(TLive_Channels::Channel_Text(c));
    CB_Channels->setCurrentIndex(0);
}
