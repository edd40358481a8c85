#pragma once
// The EtherCAT slave's variables: the slave-to-master and the master-to-slave
// table (256 rows each) with their exchange positions computed as the user
// types, the group of each variable, row moves and the import from the
// IO-Link channels (EtherCAT_Slave.xml, read and written through its
// document in rules_iiot/ethercat_files.h; logic in rules_iiot/ethercat_rules.h).
#include "common/forms/rule_editor.h"
#include "rules_iiot/ethercat_rules.h"

class QPushButton;

class TFEtherCATSlave : public TRuleEditor {
    Q_OBJECT
public:
    explicit TFEtherCATSlave(QWidget *parent = nullptr);
    void Set_Lang() override;

    TRuleGrid *ASG_SlaveMaster = nullptr;
    TRuleGrid *ASG_MasterSlave = nullptr;
    QPushButton *Btn_MoveUp = nullptr;
    QPushButton *Btn_MoveDown = nullptr;
    QPushButton *Btn_Import_IO_Link = nullptr;

    QVector<TGroup> Group_StoM;
    QVector<TGroup> Group_MtoS;
    bool Do_Copy_StM() const { return Do_Copy(0); }
    bool Do_Copy_MtS() const { return Do_Copy(1); }
    const QStringList &Hint_StM() const { return Hints(0); }
    const QStringList &Hint_MtS() const { return Hints(1); }
    QStringList VarType;

    // Positions and start bits of every row of the grid's table.
    void Calc_Position_Bit(TRuleGrid *grid, bool SlaveMaster);
    // The Group column from the groups of the direction.
    void Show_Group(TRuleGrid *grid, bool SlaveMaster);
    // Length cell of row ARow (text and editability) for the type ASelection.
    void VarSetLength(TRuleGrid *Sender, const QString &ASelection, int ACol, int ARow);
    // Swaps row Num_Row with the row above (MoveRowUp) or below it; the
    // current cell goes with the row, in its column.
    void MoveRow_ASG(int Num_Row, TRuleGrid *ASG, bool MoveRowUp);

    void Btn_MoveUpClick();
    void Btn_MoveDownClick();
    void Btn_Import_IO_LinkClick();

protected:
    void Create_Tables() override;
    QString File_Path() const override;
    QString Root_Name() const override;
    QString File_Version() const override;
    int Error_Row_Text_Id() const override;
    int Delete_Question_Id() const override;
    TRule_Failure Check(const QVector<TRule_Rows> &tables) const override;
    void Prepare_Show() override;
    void Reset_Table(int table) override;
    void After_Load() override;
    TRule_File_Read Read_Tables(const QString &path, QVector<TRule_Rows> &tables) override;
    bool Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const override;
    void showEvent(QShowEvent *event) override;

private:
    bool Is_StM(TRuleGrid *grid) const { return grid == ASG_SlaveMaster; }
    void Refresh(TRuleGrid *grid); // Show_Group and Calc_Position_Bit
    void Length_Editable(TRuleGrid *grid, int row);
    void Delete_Row();
    void Insert_Row();
    void Paste_Row();
};

extern TFEtherCATSlave *FEtherCATSlave;
