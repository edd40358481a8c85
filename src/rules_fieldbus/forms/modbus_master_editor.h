#pragma once
// The two Modbus master editors share this form: TFSetAccess (RTU master,
// ModbusM_SetAccess.xml) and TFModbus_TCP_Master_Set_Access (TCP master,
// ModbusTCPM_SetAccess.xml). Each holds a read table and a write table of
// 512 rows on two pages. The file is read, checked and written through its
// document (rules_fieldbus/modbus_master_file.h); the read rows' topic index
// is the document's first column after the grid's.
#include "common/forms/rule_editor.h"
#include "rules_fieldbus/modbus_master_file.h"

class TModbus_Master_Editor : public TRuleEditor {
    Q_OBJECT
public:
    TRuleGrid *ACG_Modbus_Read = nullptr;
    TRuleGrid *ACG_Modbus_Write = nullptr;

    int Working_Mode = 0;
    int NByte_IN = 0;
    int NByte_OUT = 0;
    QStringList List_Publish_Topic; // topics of the Topic column; never filled
    QVector<int> ComboItem_Topic;   // topic index per read row (RTU master)

    bool Do_Copy_In_Read() const { return Do_Copy(0); }
    bool Do_Copy_In_Write() const { return Do_Copy(1); }
    const QStringList &Hint_Modbus_Set_Access_Read() const { return Hints(0); }
    const QStringList &Hint_Modbus_Set_Access_Write() const { return Hints(1); }

    // Entry Index of List_Publish_Topic, or "" when Index is outside it.
    QString Get_Topic_From_Index(int index) const;
    // Index of the topic: `index` when its entry equals it, else the first
    // equal entry; -1 when there is none.
    int Get_Index_From_Topic(const QString &topic, int index = -1) const;

protected:
    TModbus_Master_Editor(const TModbus_Master_Variant &variant, const QString &name, int client_width,
                          QWidget *parent);

    void Create_Tables() override;
    int Error_Row_Text_Id() const override { return v_.error_row; }
    int Delete_Question_Id() const override { return v_.delete_question; }
    QString Root_Name() const override { return v_.root; }
    QString File_Version() const override { return Modbus_File_Version; }
    TRule_Failure Check(const QVector<TRule_Rows> &tables) const override;
    void Prepare_Show() override;
    TRule_File_Read Read_Tables(const QString &path, QVector<TRule_Rows> &tables) override;
    bool Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const override;
    void After_Load() override;

    const TModbus_Master_Variant &v_;
};
