#include "app/forms/TFNew_Project.h"

TFNew_Project *FNew_Project = nullptr;

TFNew_Project::TFNew_Project(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FNew_Project"));
    Set_Lang();
}

void TFNew_Project::Set_Lang()
{
}
