#include "iolink/forms/TFIO_Set_Access.h"

TFIO_Set_Access *FIO_Set_Access = nullptr;

TFIO_Set_Access::TFIO_Set_Access(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FIO_Set_Access"));
    Set_Lang();
}

void TFIO_Set_Access::Set_Lang()
{
}
