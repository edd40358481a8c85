#include "rules_iiot/forms/TFNMEA_0183_Set_Access2.h"
#include "common/lang_texts.h"

TFNMEA_0183_Set_Access2 *FNMEA_0183_Set_Access2 = nullptr;

TFNMEA_0183_Set_Access2::TFNMEA_0183_Set_Access2(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FNMEA_0183_Set_Access2"));
    Set_Lang();
}

void TFNMEA_0183_Set_Access2::Set_Lang()
{
    // The form's own texts (block from 3600) come with its editor.
    setWindowTitle(LT(3600));
}
