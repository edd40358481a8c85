#pragma once
// The two CAN frame editors share this form: TFReceiveCAN (frames the
// converter receives, CAN_Rec_Frames.xml) and TFTransmitCAN (frames it
// sends, CAN_Send_Frames.xml), one table of 512 frames each. The file is read
// and written through its document, and checked by its check
// (rules_can/can_frames_file.h).
#include "common/forms/rule_editor.h"
#include "rules_can/can_frames_file.h"

class TCAN_Frame_Editor : public TRuleEditor {
    Q_OBJECT
public:
    // Size of the exchange array, set at every showing.
    int MAX_Byte = CAN_Frame_Max_Byte;

    using TRuleEditor::Do_Copy;
    // A row of the table was copied since the showing.
    bool Do_Copy() const { return Do_Copy(0); }

protected:
    TCAN_Frame_Editor(const TCAN_Frame_Variant &variant, const QString &name, const QString &grid_name,
                      int client_width, QWidget *parent);

    void Create_Tables() override;
    QString Root_Name() const override { return v_.root; }
    QString File_Version() const override;
    int Error_Row_Text_Id() const override { return v_.error_row; }
    int Delete_Question_Id() const override { return v_.delete_question; }
    TRule_Failure Check(const QVector<TRule_Rows> &tables) const override;
    void Prepare_Show() override;
    TRule_File_Read Read_Tables(const QString &path, QVector<TRule_Rows> &tables) override;
    bool Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const override;

    TRuleGrid *Frames = nullptr;
    const TCAN_Frame_Variant &v_;

private:
    QString grid_name_;
};
