#pragma once
// The four PGN editors share this form: TFReceiveJ1939 and TFTransmitJ1939
// (J1939 edition, 512 rules each), TFReceiveNMEA and TFTransmitNMEA (NMEA
// 2000 edition, 62 rules each). One table each; the file is read (with the
// defaults of what a row lacks) and written through its document, and
// checked by its check (rules_can/pgn_frames_file.h).
#include "common/forms/rule_editor.h"
#include "rules_can/pgn_frames_file.h"

class TPGN_Frame_Editor : public TRuleEditor {
    Q_OBJECT
public:
    // The byte budget of all rules together, set at every showing.
    int Max_Bytes = 0;

    TRuleGrid *sga() const { return Frames; }
    const QStringList &Hint_List() const { return Hints(0); }
    using TRuleEditor::Do_Copy;
    // A row of the table was copied since the showing.
    bool Do_Copy() const { return Do_Copy(0); }
    const TPGN_Variant &Variant() const { return v_; }

    void Set_Lang() override;

protected:
    TPGN_Frame_Editor(const TPGN_Variant &variant, const QString &name, int client_width, const QString *file,
                      QWidget *parent);

    void Create_Tables() override;
    QString File_Path() const override { return *file_; }
    QString Root_Name() const override { return v_.root; }
    QString File_Version() const override { return v_.version; }
    int Error_Row_Text_Id() const override { return PGN_Error_Row_Text(v_); }
    int Delete_Question_Id() const override { return v_.delete_question; }
    TRule_Failure Check(const QVector<TRule_Rows> &tables) const override;
    void Prepare_Show() override;
    TRule_File_Read Read_Tables(const QString &path, QVector<TRule_Rows> &tables) override;
    bool Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const override;

    TRuleGrid *Frames = nullptr;

private:
    const TPGN_Variant &v_;
    const QString *file_;
};
