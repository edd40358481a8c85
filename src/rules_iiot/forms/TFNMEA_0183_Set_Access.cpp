#include "rules_iiot/forms/TFNMEA_0183_Set_Access.h"
#include "common/lang_texts.h"

TFNMEA_0183_Set_Access *FNMEA_0183_Set_Access = nullptr;

TFNMEA_0183_Set_Access::TFNMEA_0183_Set_Access(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FNMEA_0183_Set_Access"));
    Set_Lang();
}

void TFNMEA_0183_Set_Access::Set_Lang()
{
    // The form's own texts (block from 3500) come with its editor.
    setWindowTitle(LT(3500));
}
