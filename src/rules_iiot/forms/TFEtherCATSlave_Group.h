#pragma once
// The EtherCAT slave's variable groups: up to 16 named groups per direction,
// each taking the next Num Variables enabled variables of its direction
// (EtherCAT_Slave_Group.xml, read, checked and written through its document
// in rules_iiot/ethercat_files.h).
#include "common/forms/rule_editor.h"

class TFEtherCATSlave_Group : public TRuleEditor {
    Q_OBJECT
public:
    explicit TFEtherCATSlave_Group(QWidget *parent = nullptr);
    void Set_Lang() override;

    TRuleGrid *ACG_Group_StoM = nullptr;
    TRuleGrid *ACG_Group_MtoS = nullptr;
    bool Do_Copy_StM() const { return Do_Copy(0); }
    bool Do_Copy_MtS() const { return Do_Copy(1); }

protected:
    void Create_Tables() override;
    QString File_Path() const override;
    QString Root_Name() const override;
    QString File_Version() const override;
    int Error_Row_Text_Id() const override;
    int Delete_Question_Id() const override;
    TRule_Failure Check(const QVector<TRule_Rows> &tables) const override;
    TRule_File_Read Read_Tables(const QString &path, QVector<TRule_Rows> &tables) override;
    bool Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const override;
};

extern TFEtherCATSlave_Group *FEtherCATSlave_Group;
