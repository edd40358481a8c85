#pragma once
// The MQTT topic tables: publish (ACG_Pub) and subscribe (ACG_Sub), 1024 rows
// each, saved in MQTT_Set_Topic.xml. The file is read, checked and written
// through its document (rules_iiot/mqtt_set_topic_file.h), which the image
// section reads too. A double click on a Template cell opens the template
// editor FTopicTemplate on it.
#include "common/forms/rule_editor.h"
#include "rules_iiot/mqtt_set_topic_file.h"

class TFMQTT_Set_Topic : public TRuleEditor {
    Q_OBJECT
public:
    explicit TFMQTT_Set_Topic(QWidget *parent = nullptr);
    void Set_Lang() override;

    TRuleGrid *ACG_Pub = nullptr;
    TRuleGrid *ACG_Sub = nullptr;
    int Byte_IN = MQTT_Array_Size;
    int Byte_OUT = MQTT_Array_Size;

    bool Do_Copy_Pub() const { return Do_Copy(0); }
    bool Do_Copy_Sub() const { return Do_Copy(1); }
    const QStringList &Hint_MQTT_Set_Topic_Pub() const { return Hints(0); }
    const QStringList &Hint_MQTT_Set_Topic_Sub() const { return Hints(1); }

    // Opens the template editor on the cell (ACol, ARow) of Sender and puts
    // the edited text back on OK.
    void Show_Form_Topic(TRuleGrid *Sender, int ARow, int ACol);
    // A double click on a cell of either grid.
    void ACG_MQTT_DblClickCell(TRuleGrid *Sender, int ARow, int ACol);

protected:
    void Create_Tables() override;
    QString File_Path() const override;
    QString Root_Name() const override { return MQTT_Names::Root; }
    QString File_Version() const override { return MQTT_Names::Version; }
    int Error_Row_Text_Id() const override { return 3351; }
    int Delete_Question_Id() const override { return 3323; }
    TRule_File_Read Read_Tables(const QString &path, QVector<TRule_Rows> &tables) override;
    TRule_Failure Check(const QVector<TRule_Rows> &tables) const override;
    bool Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const override;
    void Prepare_Show() override;
};

extern TFMQTT_Set_Topic *FMQTT_Set_Topic;
