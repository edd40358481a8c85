#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "common/lang_texts.h"

TFIO_Link_Set_Access *FIO_Link_Set_Access = nullptr;

TFIO_Link_Set_Access::TFIO_Link_Set_Access(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FIO_Link_Set_Access"));
    Set_Lang();
}

void TFIO_Link_Set_Access::Set_Lang()
{
    // The form's own texts (block from 1200) come with its editor.
    setWindowTitle(LT(1200));
}
