#pragma once
// The NMEA 0183 listener table (NMEA 0183 edition): which data field of which
// sentence, heard on which serial channel, goes to which position of the
// exchange array (NMEA_0183_Set_Access.xml). Choosing a sentence or a data
// field places the rule right after the enabled rule above it. The sentence
// and data-field tables are the core's (rules_iiot/nmea0183_rules.h); the
// file is read, checked and written through its document
// (rules_iiot/nmea0183_set_access_file.h).
#include "common/forms/rule_editor.h"
#include "rules_iiot/nmea0183_set_access_file.h"

#include <QStringList>

class TFNMEA_0183_Set_Access2 : public TRuleEditor {
    Q_OBJECT
public:
    explicit TFNMEA_0183_Set_Access2(QWidget *parent = nullptr);
    void Set_Lang() override;

    TRuleGrid *ASG() const { return Table_Count() ? Grid(0) : nullptr; }
    const QStringList &Hint_Sentence() const { return Hints(0); }
    using TRuleEditor::Do_Copy;
    bool Do_Copy() const { return Do_Copy(0); }

    QStringList PostOpe_SL;
    QStringList SerialChannel_SL;

    // Writes the automatic position of ARow for its sentence and data field.
    void Set_Position(int ARow, const QString &Sentence, const QString &DataField);
    // A pick list of row ARow was changed to another item.
    void ASGComboChange(int ACol, int ARow);

protected:
    void Create_Tables() override;
    QString File_Path() const override;
    QString Root_Name() const override { return NMEA0183_Names::Root; }
    QString File_Version() const override { return NMEA0183_Names::Version; }
    int Error_Row_Text_Id() const override { return 3633; }
    int Delete_Question_Id() const override { return 3639; }
    TRule_File_Read Read_Tables(const QString &path, QVector<TRule_Rows> &tables) override;
    TRule_Failure Check(const QVector<TRule_Rows> &tables) const override;
    void Reset_Table(int table) override;
    void After_Load() override;
    bool Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const override;

private:
    // The Index cell of a row is edited only for GSV, XDR and $PJELA.
    void Set_Index_Editable(int row);
};

extern TFNMEA_0183_Set_Access2 *FNMEA_0183_Set_Access2;
