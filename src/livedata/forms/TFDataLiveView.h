#pragma once
// The live view of the ports of an IO-Link master: the channel list so far.
#include "common/forms/base_form.h"
#include "livedata/live_channels.h"

class QComboBox;
class QLabel;
class QWidget;

class TFDataLiveView : public TBaseForm {
    Q_OBJECT
public:
    explicit TFDataLiveView(QWidget *parent = nullptr);
    void Set_Lang() override;

    // Sets the number of channels (8 or 4): CB_Channels gets "Channel 1" to
    // "Channel N" with the first selected, and every channel's IODD is
    // released. The same number again changes nothing.
    void SetNumChannels(int N);
    int NumChannels() const { return Channels.fNumChannels; }

    QString IP_Address_Device; // address of the converter to watch ("" when none)
    TLive_Channels Channels;   // fNumChannels and Channel_List

    QWidget *PConnect_Channels = nullptr;
    QLabel *L_SelChannel = nullptr;
    QComboBox *CB_Channels = nullptr;
};

extern TFDataLiveView *FDataLiveView;
