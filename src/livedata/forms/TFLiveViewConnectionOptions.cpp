#include "livedata/forms/TFLiveViewConnectionOptions.h"
#include "common/lang_texts.h"

#include <QLineEdit>

TFLiveViewConnectionOptions *FLiveViewConnectionOptions = nullptr;

TFLiveViewConnectionOptions::TFLiveViewConnectionOptions(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FLiveViewConnectionOptions"));
    QLineEdit **edits[] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
    for (int i = 0; i < 4; ++i) {
        *edits[i] = new QLineEdit(this);
        (*edits[i])->setObjectName(QStringLiteral("E_IP%1").arg(i + 1));
        (*edits[i])->setGeometry(16 + 48 * i, 16, 40, 21);
    }
    Set_Lang();
}

void TFLiveViewConnectionOptions::Set_Lang()
{
    // The form's own texts (block from 5200) come with its editor.
    setWindowTitle(LT(5200));
}
