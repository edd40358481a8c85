#include "iolink/forms/TFIOLink_IODD_Catalog.h"
#include "common/lang_texts.h"

TFIOLink_IODD_Catalog *FIOLink_IODD_Catalog = nullptr;

TFIOLink_IODD_Catalog::TFIOLink_IODD_Catalog(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FIOLink_IODD_Catalog"));
    Set_Lang();
}

void TFIOLink_IODD_Catalog::Set_Lang()
{
    // The form's own texts (block from 1300) come with its editor.
    setWindowTitle(LT(1300));
}
