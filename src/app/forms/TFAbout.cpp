#include "app/forms/TFAbout.h"

TFAbout *FAbout = nullptr;

TFAbout::TFAbout(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FAbout"));
    Set_Lang();
}

void TFAbout::Set_Lang()
{
}
