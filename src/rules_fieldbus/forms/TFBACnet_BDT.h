#pragma once
// The broadcast distribution table of the BACnet slave (edition 5):
// BACnet_BDT.xml, ten rows, read, checked and written through the file's
// document (rules_fieldbus/bacnet_bdt.h).
#include "common/forms/rule_editor.h"

class TFBACnet_BDT : public TRuleEditor {
    Q_OBJECT
public:
    explicit TFBACnet_BDT(QWidget *parent = nullptr);
    void Set_Lang() override;

    TRuleGrid *ACG = nullptr;
    bool Do_Copy() const { return TRuleEditor::Do_Copy(0); }
    const QStringList &Hint_BDT() const { return Hints(0); }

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

extern TFBACnet_BDT *FBACnet_BDT;
