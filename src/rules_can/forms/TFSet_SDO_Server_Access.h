#pragma once
// The application objects of the CANopen converter's own dictionary, as its
// SDO server offers them: objects the master reads (sga) and objects it
// writes (sgb), 500 each, in SDO_Server_CANopen.xml. Checks and file
// layout: rules_can/canopen_files.h.
#include "common/forms/rule_editor.h"

class TFSet_SDO_Server_Access : public TRuleEditor {
    Q_OBJECT
public:
    explicit TFSet_SDO_Server_Access(QWidget *parent = nullptr);
    void Set_Lang() override;

    TRuleGrid *sga = nullptr;
    TRuleGrid *sgb = nullptr;
    // Sizes of the exchange arrays, set at every showing.
    int PROFINET_NByte_IN = 0;
    int PROFINET_NByte_OUT = 0;

    bool Do_Copy_SDO_Read() const { return Do_Copy(0); }
    bool Do_Copy_SDO_Write() const { return Do_Copy(1); }
    const QStringList &Hint_SDO_Client_Read() const { return Hints(0); }
    const QStringList &Hint_SDO_Client_Write() const { return Hints(1); }

protected:
    void Create_Tables() override;
    QString File_Path() const override;
    QString Root_Name() const override;
    QString File_Version() const override;
    int Error_Row_Text_Id() const override;
    int Delete_Question_Id() const override;
    TRule_Failure Check(const QVector<TRule_Rows> &tables) const override;
    void Prepare_Show() override;
    TRule_File_Read Read_Tables(const QString &path, QVector<TRule_Rows> &tables) override;
    bool Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const override;
};

extern TFSet_SDO_Server_Access *FSet_SDO_Server_Access;
