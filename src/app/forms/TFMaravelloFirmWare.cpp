#include "app/forms/TFMaravelloFirmWare.h"
#include "common/forms/base_form.h"
#include "common/lang_texts.h"

TFMaravelloFirmWare *FMaravelloFirmWare = nullptr;

TFMaravelloFirmWare::TFMaravelloFirmWare(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FMaravelloFirmWare"));
    Apply_Form_Style(this);
    Load_Default_Texts();
    resize(694, 440);
    Set_Lang();
}

void TFMaravelloFirmWare::Set_Lang()
{
}

void TFMaravelloFirmWare::Change_Language()
{
    Set_Lang();
}
