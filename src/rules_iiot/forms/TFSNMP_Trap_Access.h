#pragma once
// The SNMP agent's variable and trap tables (edition 18): SNMP_Trap.xml, a
// read table and a write table of 256 rows on two pages. Column 0 numbers
// the enabled rows only (Index_Row_Build): that number is the variable's
// index in the MIB module and its entry in the image. The file is read,
// checked and written through its document (rules_iiot/snmp_trap_file.h),
// which the image section and the MIB writer read too. The file holds the
// community names, the agent's shared secrets: it is written readable by
// its owner only.
#include "common/forms/rule_editor.h"

class TFSNMP_Trap_Access : public TRuleEditor {
    Q_OBJECT
public:
    explicit TFSNMP_Trap_Access(QWidget *parent = nullptr);
    void Set_Lang() override;

    TRuleGrid *ACG_SNMP_Read = nullptr;
    TRuleGrid *ACG_SNMP_Write = nullptr;
    QWidget *TS_SNMP_Read = nullptr;
    QWidget *TS_SNMP_Write = nullptr;

    int NByte_IN = 0;
    int NByte_OUT = 0;
    // Descriptions of the enabled rows met by the last validation.
    mutable QStringList SL_Check_Desc;

    bool Do_Copy_In_Read() const { return Do_Copy(0); }
    bool Do_Copy_In_Write() const { return Do_Copy(1); }
    const QStringList &Hint_SNMP_Read() const { return Hints(0); }
    const QStringList &Hint_SNMP_Write() const { return Hints(1); }

    // True when str holds a character that is not allowed (see the core).
    static bool Check_Error_CommName_Desc(const QString &str, int Check_Type);
    // Numbers the enabled rows of the grid in column 0; other rows show "".
    static void Index_Row_Build(TRuleGrid *app_SGA);

protected:
    void Create_Tables() override;
    QString File_Path() const override;
    QString Root_Name() const override;
    QString File_Version() const override;
    int Error_Row_Text_Id() const override;
    int Delete_Question_Id() const override;
    TRule_File_Read Read_Tables(const QString &path, QVector<TRule_Rows> &tables) override;
    TRule_Failure Check(const QVector<TRule_Rows> &tables) const override;
    bool Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const override;
    void Prepare_Show() override;
    void Reset_Table(int table) override;
    void After_Load() override;
    bool Owner_Only_File() const override { return true; }

private:
    void ACG_SNMP_ReadCheckBoxClick(TRuleGrid *grid, int col);
};

extern TFSNMP_Trap_Access *FSNMP_Trap_Access;
