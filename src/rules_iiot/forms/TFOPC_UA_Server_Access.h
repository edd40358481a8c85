#pragma once
// Editor of the variables the converter's own OPC UA server offers
// (OPC_UA_Server.xml, read, checked and written through its document in
// rules_iiot/opcua_server_rules.h), on the rule-editor frame: one grid ASG
// of 250 rows.
#include "common/forms/rule_editor.h"

class TFOPC_UA_Server_Access : public TRuleEditor {
    Q_OBJECT
public:
    explicit TFOPC_UA_Server_Access(QWidget *parent = nullptr);
    void Set_Lang() override;

    TRuleGrid *ASG = nullptr;

    // The Length cell of a row by the type (read-only for fixed sizes) and an
    // empty R/W cell set to "Read/Write".
    void VarSetLength(const QString &ASelection, int ACol, int ARow);
    // Paste Row keeping the pasted Length.
    void Btn_PasteRowClick_Keep_Length();

protected:
    void Create_Tables() override;
    QString File_Path() const override;
    QString Root_Name() const override;
    QString File_Version() const override;
    int Error_Row_Text_Id() const override;
    int Delete_Question_Id() const override;
    TRule_Failure Check(const QVector<TRule_Rows> &tables) const override;
    void Reset_Table(int table) override;
    void After_Load() override;
    TRule_File_Read Read_Tables(const QString &path, QVector<TRule_Rows> &tables) override;
    bool Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const override;
};

extern TFOPC_UA_Server_Access *FOPC_UA_Server_Access;
