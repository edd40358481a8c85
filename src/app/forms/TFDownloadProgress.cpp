/*
 * Creates the download progress form, names it, and applies its captions, of which there are none.
 */
#include "app/forms/TFDownloadProgress.h"

TFDownloadProgress *FDownloadProgress = nullptr;

TFDownloadProgress::TFDownloadProgress(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FDownloadProgress"));
    Set_Lang();
}

void TFDownloadProgress::Set_Lang()
{
}
