#pragma once
// The BACnet object editor of the BACnet slave (edition 5): the read table
// ("BACnet in Read", objects in the input exchange array) and the write
// table ("BACnet in Write", the output array), saved as
// BACnet_Slave_SetAccess.xml, read, checked and written through the file's
// document (rules_fieldbus/bacnet_objects.h). Each table offers 1000 rows with the
// 32-character descriptions of ParGen.xml, else 2000; a double click on an
// Eng. Unit cell opens the unit picker; choosing a Data Type in the write
// table presets its Length.
#include "common/forms/rule_editor.h"

class TFBACnetSlaveSetAccess : public TRuleEditor {
    Q_OBJECT
public:
    explicit TFBACnetSlaveSetAccess(QWidget *parent = nullptr);
    void Set_Lang() override;

    TRuleGrid *ACG_BACnet_in_Read = nullptr;
    TRuleGrid *ACG_BACnet_in_Write = nullptr;

    bool Desc_Lenght = false; // 32-character descriptions: 1000 objects
    int NByte_IN = 0;
    int NByte_OUT = 0;
    bool Do_Copy_Read() const { return Do_Copy(0); }
    bool Do_Copy_Write() const { return Do_Copy(1); }

    // The unit picker on the Eng. Unit cell of a row (double click).
    void Eng_Unit_DblClick(TRuleGrid *grid, int row);
    // The Length preset of the write table for the Data Type of a row.
    void ACG_BACnet_in_WriteComboChange(int col, int row);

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

extern TFBACnetSlaveSetAccess *FBACnetSlaveSetAccess;
