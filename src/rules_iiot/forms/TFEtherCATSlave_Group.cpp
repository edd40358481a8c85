#include "rules_iiot/forms/TFEtherCATSlave_Group.h"
#include "common/lang_texts.h"

TFEtherCATSlave_Group *FEtherCATSlave_Group = nullptr;

TFEtherCATSlave_Group::TFEtherCATSlave_Group(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FEtherCATSlave_Group"));
    Set_Lang();
}

void TFEtherCATSlave_Group::Set_Lang()
{
    // The form's own texts (block from 3800) come with its editor.
    setWindowTitle(LT(3800));
}
