#include "app/forms/TFSoftOptions.h"

TFSoftOptions *FSoftOptions = nullptr;

TFSoftOptions::TFSoftOptions(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FSoftOptions"));
    Set_Lang();
}

void TFSoftOptions::Set_Lang()
{
}
