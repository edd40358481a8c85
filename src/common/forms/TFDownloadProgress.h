#pragma once
#include "common/forms/base_form.h"
#include "common/net_transport.h"

class QProgressBar;

// Progress window of the PLC tool download.
class TFDownloadProgress : public TBaseForm {
    Q_OBJECT
public:
    explicit TFDownloadProgress(QWidget *parent = nullptr);
    void Set_Lang() override;

    // Progress of a download: moves the bar by the download's progress rule
    // and lets the windows repaint.
    void HttpWork(const THttp_Headers &ASender, qint64 AWorkCount);

    QProgressBar *ProgressBar1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
};

extern TFDownloadProgress *FDownloadProgress;

// Downloads the PLC tool setup archive into a file the user chooses, with
// the progress window. Called by the parameters form's PLC panel.
void Download_PLC_Setup();
