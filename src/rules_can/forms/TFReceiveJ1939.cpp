#include "rules_can/forms/TFReceiveJ1939.h"
#include "common/lang_texts.h"

TFReceiveJ1939 *FReceiveJ1939 = nullptr;

TFReceiveJ1939::TFReceiveJ1939(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FReceiveJ1939"));
    Set_Lang();
}

void TFReceiveJ1939::Set_Lang()
{
    // The form's own texts (block from 2800) come with its editor.
    setWindowTitle(LT(2800));
}
